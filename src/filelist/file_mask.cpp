/*
 * Turns a mask into patterns, checks them and matches file names against them. ParseMask does the
 * splitting, and ValidateMask puts each part it returns through IsUsablePattern. MaskMatcher sorts
 * each pattern once, when it is made, into one of three kinds: match everything, a direct
 * character loop, or a Qt expression. Patterns keep their order, so a position in the list given
 * to the constructor is also the index that matches takes.
 */
#include "filelist/file_mask.h"

#include "base/desktop.h"
#include "base/program_translation.h"

namespace vs {

namespace {

// Qt anchors the expression it makes from a wildcard, so a name must match from end to end, as it
// must in globMatch.
QRegularExpression wildcardExpression(const QString& pattern)
{
    return QRegularExpression(
        QRegularExpression::wildcardToRegularExpression(pattern), QRegularExpression::CaseInsensitiveOption);
}

bool isSimpleWildcard(const QString& pattern)
{
    // Brackets form character sets in Qt's wildcards, which globMatch does not know: "[ab]*.htm"
    // has to take the expression.
    for (QChar c : pattern) {
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

char16_t fold(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u;
    return QChar::toCaseFolded(u);
}

// "*" any run of characters, "?" one character; the pattern is case-folded,
// the name is folded as it is read (no copy per name).
bool globMatch(QStringView pattern, QStringView name)
{
    // Only the latest star is ever retried: starP is its place and starN the end of its run. With
    // "*.htm" and "a.b.htm" the first dot matches, "h" then fails against "b", and the star grows
    // until it covers "a.b".
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
            && (pattern[p] == QLatin1Char('?') || pattern[p].unicode() == fold(name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over may stand for nothing, so "*.htm*" accepts "a.htm".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

QStringList ParseMask(const QString& mask)
{
    QStringList patterns;
    for (const QString& part : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (part == kAllFilesPattern)
            return { kAllFilesPattern };
        if (!patterns.contains(part, Qt::CaseInsensitive))
            patterns << part;
    }
    if (patterns.isEmpty())
        return { kAllFilesPattern };
    return patterns;
}

bool IsUsablePattern(const QString& pattern)
{
    if (pattern.contains(QLatin1Char('/')) || pattern.contains(QChar(0)))
        return false;
    if (pattern.trimmed().isEmpty())
        return false;
    return wildcardExpression(pattern).isValid();
}

bool ValidateMask(Desktop& desktop, const QString& mask)
{
    QString trimmed = mask.trimmed();
    if (trimmed.isEmpty())
        trimmed = kAllFilesPattern;
    for (const QString& pattern : ParseMask(trimmed)) {
        if (!IsUsablePattern(pattern)) {
            ShowWarning(desktop, TranslatedText("vs::FileMask", kInvalidMaskMessage));
            return false;
        }
    }
    return true;
}

MaskMatcher::MaskMatcher(const QStringList& patterns)
{
    for (const QString& text : patterns) {
        Pattern pattern;
        // Kept apart because globMatch would demand a dot, while "*.*" must also accept a name
        // such as "README".
        if (text == kAllFilesPattern)
            pattern.all = true;
        else if (isSimpleWildcard(text)) {
            pattern.simple = true;
            pattern.folded = text.toCaseFolded();
        } else {
            pattern.expression = wildcardExpression(text);
        }
        patterns_.push_back(std::move(pattern));
    }
}

bool MaskMatcher::matches(int index, const QString& name) const
{
    const Pattern& pattern = patterns_[size_t(index)];
    if (pattern.all)
        return true;
    if (pattern.simple)
        return globMatch(pattern.folded, name);
    // A pattern without a valid expression matches no name.
    return pattern.expression.isValid() && pattern.expression.match(name).hasMatch();
}

bool MaskMatcher::matchesAny(const QString& name) const
{
    for (int i = 0; i < patternCount(); ++i) {
        if (matches(i, name))
            return true;
    }
    return false;
}

} // namespace vs
