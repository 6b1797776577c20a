#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace vs {

// The list counts in 16-bit numbers, so it holds at most this many entries.
inline constexpr int kMaxListEntries = 32767;

enum class AddOutcome { Added, AlreadyListed, ListFull };

// A path with its hash kept beside it: probing the table compares hashes
// first and reads a path's text only when they agree, so a large list
// costs no more per look-up than a small one.
struct HashedPath {
    explicit HashedPath(const QString& path) : hash(qHash(path)), path(path) {}
    size_t hash;
    QString path;
    friend bool operator==(const HashedPath& a, const HashedPath& b)
    {
        return a.hash == b.hash && a.path == b.path;
    }
    friend size_t qHash(const HashedPath& key, size_t seed = 0) noexcept { return key.hash ^ seed; }
};

// A built file list: full paths in the order they were added, each at most
// once. Paths are compared as the file system compares names (exactly, on
// Linux), through a hash, so a look-up does not grow with the list.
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

    int indexOf(const QString& path) const { return index_.value(HashedPath(path), 0) - 1; }

private:
    QStringList paths_;
    QHash<HashedPath, int> index_;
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
