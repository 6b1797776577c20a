#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vs {

// What a move asks of the dialog: a beep when there was nothing to move, and
// the row to select in each list afterwards (-1: no selection; no value:
// leave the selection as it is).
struct ExclusionMove {
    bool beep = false;
    std::optional<int> includedRow;
    std::optional<int> excludedRow;
};

// The two lists of the project files dialog: the files that will be checked
// and the files left out, each in display order (without regard to case).
// A move takes the row the user selected (-1 for none) and says what to
// select next: the moved file in the list it went to, and in the list it
// left the file that took its place, or the new last one.
class FileExclusion {
public:
    // A freshly built list: every file included, nothing excluded.
    void reset(QStringList sortedFiles);
    // Other...: the chosen file becomes the whole file list.
    void chooseOther(const QString& path);

    const QStringList& included() const { return included_; }
    const QStringList& excluded() const { return excluded_; }
    // OK (and Exclude Files >>) need at least one file to hand over.
    bool canConfirm() const { return !included_.isEmpty(); }

    ExclusionMove exclude(int selectedRow);
    ExclusionMove include(int selectedRow);
    ExclusionMove excludeAll();
    ExclusionMove includeAll();

    QString includedCaption() const;
    QString excludedCaption() const;

private:
    QStringList included_;
    QStringList excluded_;
};

} // namespace vs
