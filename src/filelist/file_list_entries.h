#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace vs {

// The list counts in 16-bit numbers, so it holds at most this many entries.
inline constexpr int kMaxListEntries = 32767;

enum class AddOutcome { Added, AlreadyListed, ListFull };

// A built file list: full paths in the order they were added, each at most
// once. Paths are compared as the file system compares names (exactly, on
// Linux), through a hash, so a look-up does not grow with the list.
class FileListEntries {
public:
    explicit FileListEntries(int capacity = kMaxListEntries) : capacity_(capacity) {}

    AddOutcome add(const QString& path);
    void clear();

    int count() const { return int(paths_.size()); }
    bool isEmpty() const { return paths_.isEmpty(); }
    const QStringList& inAddedOrder() const { return paths_; }
    // The paths as the list shows them: sorted without regard to case.
    QStringList sortedForDisplay() const;

    int indexOf(const QString& path) const { return index_.value(path, -1); }

private:
    QStringList paths_;
    QHash<QString, int> index_;
    int capacity_;
};

// The index of the entry equal to the text, or -1 when there is none.
inline int FindListItem(const FileListEntries& list, const QString& text)
{
    return list.indexOf(text);
}

// The display order of file lists: without regard to case, ties broken
// exactly so that the order is total.
bool DisplayLess(const QString& a, const QString& b);
void SortForDisplay(QStringList& paths);

} // namespace vs
