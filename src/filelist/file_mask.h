#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace vs {

class Desktop;

inline const QString kAllFilesPattern = QStringLiteral("*.*");
inline const QString kInvalidMaskMessage = QStringLiteral(QT_TRANSLATE_NOOP("vs::FileMask",
    "The HTML file mask defined for this project is invalid. At least one must be entered. Separate multiple "
    "masks with a semicolon (;)."));

// The patterns of a mask, in order: cut at ";", empty parts skipped, a part
// equal to an earlier one (any letter case) dropped; "*.*" anywhere, or no
// pattern at all, gives the single pattern "*.*".
QStringList ParseMask(const QString& mask);

// Whether the listing can use the pattern: no "/" or NUL (a pattern names no
// path), not only blanks, and a wildcard Qt can turn into a valid expression.
bool IsUsablePattern(const QString& pattern);

// True when every pattern of the (trimmed) mask is usable; otherwise shows
// the invalid-mask message and returns false. An empty mask means every file.
bool ValidateMask(Desktop& desktop, const QString& mask);

// File-name matching for one parsed mask, without regard to case. "*" and
// "?" are matched directly (the common case, and fast); anything else goes
// through Qt's wildcard expression.
class MaskMatcher {
public:
    explicit MaskMatcher(const QStringList& patterns);

    int patternCount() const { return int(patterns_.size()); }
    bool matches(int pattern, const QString& name) const;
    bool matchesAny(const QString& name) const;

private:
    struct Pattern {
        bool all = false;
        bool simple = false;
        QString folded; // simple patterns, case-folded
        QRegularExpression expression;
    };
    std::vector<Pattern> patterns_;
};

} // namespace vs
