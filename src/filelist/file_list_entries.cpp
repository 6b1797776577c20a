#include "filelist/file_list_entries.h"

#include <algorithm>

namespace vs {

AddOutcome FileListEntries::add(const QString& path)
{
    if (index_.contains(path))
        return AddOutcome::AlreadyListed;
    if (paths_.size() >= capacity_)
        return AddOutcome::ListFull;
    index_.insert(path, int(paths_.size()));
    paths_.append(path);
    return AddOutcome::Added;
}

void FileListEntries::clear()
{
    paths_.clear();
    index_.clear();
}

QStringList FileListEntries::sortedForDisplay() const
{
    QStringList sorted = paths_;
    SortForDisplay(sorted);
    return sorted;
}

bool DisplayLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void SortForDisplay(QStringList& paths)
{
    std::sort(paths.begin(), paths.end(), DisplayLess);
}

} // namespace vs
