#include "filelist/file_exclusion.h"

#include "filelist/file_list_entries.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace vs {

namespace {

// Moves one file between lists kept in display order; gives the rows to
// select in the list it left and in the one it went to.
std::pair<int, int> moveOne(QStringList& from, QStringList& to, int row)
{
    const QString path = from.takeAt(row);
    const auto at = std::lower_bound(to.begin(), to.end(), path, DisplayLess);
    const int inserted = int(at - to.begin());
    to.insert(inserted, path);
    const int next = from.isEmpty() ? -1 : std::min(row, int(from.size()) - 1);
    return { next, inserted };
}

// Both lists are in display order already: a merge, not a sort.
void moveAll(QStringList& from, QStringList& to)
{
    QStringList merged;
    merged.reserve(from.size() + to.size());
    std::merge(to.cbegin(), to.cend(), from.cbegin(), from.cend(), std::back_inserter(merged), DisplayLess);
    from.clear();
    to = std::move(merged);
}

} // namespace

void FileExclusion::reset(QStringList sortedFiles)
{
    included_ = std::move(sortedFiles);
    excluded_.clear();
}

void FileExclusion::chooseOther(const QString& path)
{
    included_ = QStringList { path };
}

ExclusionMove FileExclusion::exclude(int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= included_.size())
        return { true, std::nullopt, std::nullopt };
    const auto [next, inserted] = moveOne(included_, excluded_, selectedRow);
    return { false, next, inserted };
}

ExclusionMove FileExclusion::include(int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= excluded_.size())
        return { true, std::nullopt, std::nullopt };
    const auto [next, inserted] = moveOne(excluded_, included_, selectedRow);
    return { false, inserted, next };
}

// Even on a beep the list moved into gets its first entry selected.
ExclusionMove FileExclusion::excludeAll()
{
    const bool beep = included_.isEmpty();
    if (!beep)
        moveAll(included_, excluded_);
    return { beep, -1, excluded_.isEmpty() ? -1 : 0 };
}

ExclusionMove FileExclusion::includeAll()
{
    const bool beep = excluded_.isEmpty();
    if (!beep)
        moveAll(excluded_, included_);
    return { beep, included_.isEmpty() ? -1 : 0, -1 };
}

QString FileExclusion::includedCaption() const
{
    return QCoreApplication::translate("vs::FileExclusion", "&Files Selected: %1").arg(included_.size());
}

QString FileExclusion::excludedCaption() const
{
    return QCoreApplication::translate("vs::FileExclusion", "Files to E&xclude: %1").arg(excluded_.size());
}

} // namespace vs
