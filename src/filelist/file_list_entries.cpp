#include "filelist/file_list_entries.h"

#include <algorithm>
#include <vector>

namespace vs {

FileListEntries::FileListEntries(int capacity) : capacity_(capacity) {}

AddOutcome FileListEntries::add(const QString& path)
{
    // One look-up for the common case; a slot holds the entry's index + 1.
    const HashedPath key(path);
    int& slot = index_[key];
    if (slot != 0)
        return AddOutcome::AlreadyListed;
    if (paths_.size() >= capacity_) {
        index_.remove(key);
        return AddOutcome::ListFull;
    }
    slot = int(paths_.size()) + 1;
    paths_.append(path);
    displayOrderValid_ = false;
    return AddOutcome::Added;
}

void FileListEntries::clear()
{
    paths_.clear();
    index_.clear();
    displayOrder_.clear();
    displayOrderValid_ = false;
}

void FileListEntries::setDisplayOrder(QStringList sorted)
{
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
        keys.push_back({paths[i].toCaseFolded(), i});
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
    if (std::all_of(paths.cbegin(), paths.cend(), isAscii)) {
        std::sort(paths.begin(), paths.end(), asciiDisplayLess);
        return;
    }
    sortFolded(paths);
}

} // namespace vs
