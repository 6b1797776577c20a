/*
 * Keeps a list of distinct paths in the order they were added, with a hash table beside it for
 * quick lookup, and sorts paths for display. A slot holds the path's hash in its upper 32 bits and
 * its index plus one in the lower 32, so 0 means free. add() grows the table before it probes;
 * indexOf() probes only when a table exists. Any successful add() makes a stored display order
 * invalid.
 */
#include "filelist/file_list_entries.h"

#include <algorithm>
#include <vector>

namespace vs {

namespace {

quint32 hashOf(const QString& path)
{
    return quint32(qHash(path, 0));
}

} // namespace

FileListEntries::FileListEntries(int capacity)
    : capacity_(capacity)
{
}

// The slot holding the path, or the free slot where it belongs.
size_t FileListEntries::findSlot(const QString& path, quint32 hash) const
{
    // The table size is 64 or a doubling of it, so the mask replaces a modulo. The table must not
    // be empty, and it needs a free slot for an unsuccessful search to end.
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint64 slot = slots_[i];
        if (slot == 0)
            return i;
        if (quint32(slot >> 32) == hash && paths_[qsizetype(quint32(slot) - 1)] == path)
            return i;
    }
}

// Kept at most half full, so that probes stay short.
void FileListEntries::grow()
{
    std::vector<quint64> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), 0);
    const size_t mask = slots_.size() - 1;
    for (quint64 slot : old) {
        if (slot == 0)
            continue;
        // The stored hash gives the new position, so no path is hashed again. Entries are already
        // distinct and need no comparison.
        size_t i = size_t(slot >> 32) & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

int FileListEntries::indexOf(const QString& path) const
{
    if (slots_.empty())
        return -1;
    const quint64 slot = slots_[findSlot(path, hashOf(path))];
    return slot == 0 ? -1 : int(quint32(slot) - 1);
}

AddOutcome FileListEntries::add(const QString& path)
{
    // The 32nd path still fits 64 slots (64 > 64 is false); the 33rd makes it 66 > 64 and doubles
    // the table. Growing moves the slots, so it has to come before findSlot().
    if ((paths_.size() + 1) * 2 > qsizetype(slots_.size()))
        grow();
    const quint32 hash = hashOf(path);
    const size_t at = findSlot(path, hash);
    // Tested before the capacity, so a full list still answers AlreadyListed for a path it holds.
    if (slots_[at] != 0)
        return AddOutcome::AlreadyListed;
    if (paths_.size() >= capacity_)
        return AddOutcome::ListFull;
    paths_.append(path);
    slots_[at] = (quint64(hash) << 32) | quint64(paths_.size());
    displayOrderValid_ = false;
    return AddOutcome::Added;
}

void FileListEntries::clear()
{
    paths_.clear();
    slots_.clear();
    displayOrder_.clear();
    displayOrderValid_ = false;
}

void FileListEntries::setDisplayOrder(QStringList sorted)
{
    // Only the count is compared; the caller must pass the same paths, already sorted.
    if (sorted.size() != paths_.size())
        return;
    displayOrder_ = std::move(sorted);
    displayOrderValid_ = true;
}

QStringList FileListEntries::sortedForDisplay() const
{
    if (displayOrderValid_)
        return displayOrder_;
    QStringList sorted = paths_;
    SortForDisplay(sorted);
    return sorted;
}

bool DisplayLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Case decides only between otherwise equal names: "README" comes before "readme", yet "a"
    // comes before "Z". Only identical strings tie.
    return c != 0 ? c < 0 : a < b;
}

namespace {

bool isAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char16_t asciiFold(char16_t c)
{
    // Folding must go to lower case to agree with DisplayLess: "_" (95) then sorts before "a"
    // (97), whereas against "A" (65) it would sort after.
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}

// DisplayLess for ASCII text, without the general folding tables.
bool asciiDisplayLess(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t fx = asciiFold(x[i]), fy = asciiFold(y[i]);
        if (fx != fy)
            return fx < fy;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// Each path folded once rather than in every comparison.
void sortFolded(QStringList& paths)
{
    struct Keyed {
        QString folded;
        qsizetype index;
    };
    std::vector<Keyed> keys;
    keys.reserve(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        keys.push_back({ paths[i].toCaseFolded(), i });
    std::sort(keys.begin(), keys.end(), [&paths](const Keyed& a, const Keyed& b) {
        const int c = QStringView(a.folded).compare(QStringView(b.folded));
        return c != 0 ? c < 0 : paths[a.index] < paths[b.index];
    });
    QStringList sorted;
    sorted.reserve(paths.size());
    for (const Keyed& key : keys)
        sorted.append(paths[key.index]);
    paths = std::move(sorted);
}

} // namespace

void SortForDisplay(QStringList& paths)
{
    if (paths.size() < 2)
        return;
    // A single path with a non-ASCII character sends the whole list to sortFolded(), so one sort
    // never mixes two comparisons.
    if (std::all_of(paths.cbegin(), paths.cend(), isAscii)) {
        std::sort(paths.begin(), paths.end(), asciiDisplayLess);
        return;
    }
    sortFolded(paths);
}

} // namespace vs
