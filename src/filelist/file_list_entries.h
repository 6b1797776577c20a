#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace vs {

// The list counts in 16-bit numbers, so it holds at most this many entries.
inline constexpr int kMaxListEntries = 32767;

enum class AddOutcome { Added, AlreadyListed, ListFull };

// A built file list: full paths in the order they were added, each at most
// once. Paths are compared as the file system compares names (exactly, on
// Linux), through a hash table of (hash, entry) pairs in one array: a probe
// compares hashes and reads a path's text only when they agree, so a look-up
// costs the same in a list of 32,000 as in one of 1,000.
class FileListEntries {
public:
    explicit FileListEntries(int capacity = kMaxListEntries);

    AddOutcome add(const QString& path);
    void clear();

    int count() const { return int(paths_.size()); }
    bool isEmpty() const { return paths_.isEmpty(); }
    const QStringList& inAddedOrder() const { return paths_; }
    const QString& at(int index) const { return paths_[index]; }
    // The paths as the list shows them: sorted without regard to case.
    QStringList sortedForDisplay() const;
    // A builder that knows the display order already (the walk does) hands
    // it over; it holds until the list next changes.
    void setDisplayOrder(QStringList sorted);

    int indexOf(const QString& path) const;

private:
    size_t findSlot(const QString& path, quint32 hash) const;
    void grow();

    QStringList paths_;
    // Slot: hash in the high 32 bits, entry + 1 in the low; 0 is free.
    std::vector<quint64> slots_;
    int capacity_;
    QStringList displayOrder_;
    bool displayOrderValid_ = false;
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
