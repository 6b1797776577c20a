#include "filelist/list_builder.h"

#include "base/desktop.h"
#include "base/path_utils.h"
#include "base/program_translation.h"
#include "filelist/directory_reader.h"
#include "filelist/file_list_entries.h"
#include "filelist/file_mask.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <set>
#include <utility>

namespace vs {

namespace {

// Adds the directory's matching files, pattern after pattern as the listing
// would return them; false when the list refused an entry. `added` gets, for
// each file of the listing, its entry in the list (or -1).
bool addMatchingFiles(const QString& directory, const DirectoryContents& contents, const MaskMatcher& matcher,
    FileListEntries& list, int& intFound, std::vector<int>* added = nullptr)
{
    if (added)
        added->assign(size_t(contents.files.size()), -1);
    for (int pattern = 0; pattern < matcher.patternCount(); ++pattern) {
        for (qsizetype i = 0; i < contents.files.size(); ++i) {
            const QString& name = contents.files[i];
            if (!matcher.matches(pattern, name))
                continue;
            switch (list.add(directory + name)) {
            case AddOutcome::Added:
                ++intFound;
                if (added)
                    (*added)[size_t(i)] = list.count() - 1;
                break;
            case AddOutcome::AlreadyListed:
                break;
            case AddOutcome::ListFull:
                return false;
            }
        }
    }
    return true;
}

// Counts what the listing left out that the mask would have taken.
void noteLeftOut(
    const DirectoryContents& contents, const MaskMatcher& matcher, bool withFolders, LeftOut& leftOut)
{
    const auto matching = [&matcher](const QStringList& names) {
        return int(std::count_if(names.cbegin(), names.cend(), [&matcher](const QString& name) {
            for (int pattern = 0; pattern < matcher.patternCount(); ++pattern) {
                if (matcher.matches(pattern, name))
                    return true;
            }
            return false;
        }));
    };
    leftOut.outsideLinks += matching(contents.outsideFileLinks);
    leftOut.invalidNames += matching(contents.invalidFileNames);
    if (!withFolders)
        return;
    leftOut.outsideLinks += contents.outsideDirectoryLinks;
    leftOut.invalidNames += contents.invalidDirectoryNames;
}

// One visited directory, as much as the display order needs of it.
struct VisitedDirectory {
    std::vector<int> files; // entries added from it, in display order
    std::vector<std::pair<QString, size_t>> children; // name, visited directory
};

class TreeWalk {
public:
    TreeWalk(const MaskMatcher& matcher, FileListEntries& list, const ServeWalk& serve, LeftOut& leftOut)
        : matcher_(matcher)
        , list_(list)
        , serve_(serve)
        , leftOut_(leftOut)
    {
    }

    BuildStatus run(const QString& top)
    {
        root_ = RealDirectoryPath(top);
        dev_t device = 0;
        ino_t inode = 0;
        if (DirectoryIdentity(top, device, inode))
            visited_.insert({ device, inode });
        return visit(top);
    }

    bool visitedAny() const { return !nodes_.empty(); }
    // Whether the list still holds what the walk added (and what it had
    // before): a Cancel empties it from inside `serve`.
    bool listIntact(int countBefore) const { return list_.count() == countBefore + intFound_; }

    // The entries under a visited directory in display order. The names of
    // a directory are already sorted, and every path below a subdirectory
    // "s" compares as "s/" does against its siblings, so the subtrees merge
    // in without sorting the whole list; only subdirectories whose names
    // differ just in letter case are sorted together.
    void appendDisplayOrder(size_t node, QStringList& out) const
    {
        const VisitedDirectory& dir = nodes_[node];
        struct Group {
            QString key;
            std::vector<size_t> nodes;
        };
        std::vector<Group> groups;
        for (const auto& [name, child] : dir.children) {
            QString key = name.toCaseFolded() + kSeparator;
            auto it
                = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
            if (it == groups.end())
                groups.push_back({ std::move(key), { child } });
            else
                it->nodes.push_back(child);
        }
        std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.key < b.key; });
        size_t file = 0;
        for (const Group& group : groups) {
            while (file < dir.files.size() && fileBefore(dir.files[file], group.key))
                out << list_.at(dir.files[file++]);
            if (group.nodes.size() == 1) {
                appendDisplayOrder(group.nodes.front(), out);
                continue;
            }
            QStringList together;
            for (size_t child : group.nodes)
                appendDisplayOrder(child, together);
            SortForDisplay(together);
            out << together;
        }
        while (file < dir.files.size())
            out << list_.at(dir.files[file++]);
    }

private:
    // Whether the entry's file name sorts before the subdirectory key "s/".
    bool fileBefore(int entry, const QString& key) const
    {
        const QString& path = list_.at(entry);
        const QStringView name = QStringView(path).mid(path.lastIndexOf(kSeparator) + 1);
        return name.compare(QStringView(key), Qt::CaseInsensitive) < 0;
    }

    // ScanDirectory followed by ScanSubdirectories, for one directory.
    BuildStatus visit(const QString& directory, size_t parent = SIZE_MAX, const QString& name = QString())
    {
        DirectoryContents contents;
        const ReadStatus read = ReadDirectory(directory, root_, contents);
        if (read != ReadStatus::Ok) {
            if (read == ReadStatus::Unreadable) {
                ++leftOut_.unreadableFolders;
                leftOut_.unreadable.append({ directory, errno });
            }
            return BuildStatus::Complete;
        }
        noteLeftOut(contents, matcher_, true, leftOut_);
        const size_t node = nodes_.size();
        nodes_.push_back({});
        if (parent != SIZE_MAX)
            nodes_[parent].children.emplace_back(name, node);
        std::vector<int> added;
        const bool ok = addMatchingFiles(directory, contents, matcher_, list_, intFound_, &added);
        for (int entry : added) {
            if (entry >= 0)
                nodes_[node].files.push_back(entry);
        }
        if (!ok)
            return BuildStatus::Failed;
        if (!serve_(intFound_))
            return BuildStatus::Cancelled;
        for (const Subdirectory& sub : contents.subdirectories) {
            if (!visited_.insert({ sub.device, sub.inode }).second)
                continue;
            const BuildStatus status = visit(directory + sub.name + kSeparator, node, sub.name);
            if (status != BuildStatus::Complete)
                return status;
        }
        return BuildStatus::Complete;
    }

    const MaskMatcher& matcher_;
    FileListEntries& list_;
    const ServeWalk& serve_;
    LeftOut& leftOut_;
    QByteArray root_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<VisitedDirectory> nodes_;
    int intFound_ = 0;
};

} // namespace

QString LeftOutText(const LeftOut& leftOut)
{
    QStringList parts;
    const auto add = [&parts](int count, const char* one, const char* many) {
        if (count > 0)
            parts << QString::number(count) + QLatin1Char(' ')
                    + QCoreApplication::translate("vs::ListBuilder", count == 1 ? one : many);
    };
    add(leftOut.outsideLinks, QT_TRANSLATE_NOOP("vs::ListBuilder", "link leading outside the project"),
        QT_TRANSLATE_NOOP("vs::ListBuilder", "links leading outside the project"));
    add(leftOut.invalidNames, QT_TRANSLATE_NOOP("vs::ListBuilder", "name that is not valid UTF-8"),
        QT_TRANSLATE_NOOP("vs::ListBuilder", "names that are not valid UTF-8"));
    add(leftOut.unreadableFolders, QT_TRANSLATE_NOOP("vs::ListBuilder", "folder that cannot be read"),
        QT_TRANSLATE_NOOP("vs::ListBuilder", "folders that cannot be read"));
    if (parts.isEmpty())
        return {};
    return QCoreApplication::translate("vs::ListBuilder", "Left out: ") + parts.join(QStringLiteral(", "))
        + QLatin1Char('.');
}

BuildStatus ListFilesByMask(Desktop& desktop, const QString& strBuildDir, const QString& strBuildMask,
    FileListEntries& list, LeftOut* leftOut)
{
    PointerHourglass(desktop);
    const QString directory = AddBackslash(strBuildDir);
    // Trimmed as ValidateMask trims it, so a blank mask means every file here too.
    const MaskMatcher matcher(ParseMask(strBuildMask.trimmed()));
    DirectoryContents contents;
    int added = 0;
    const bool read = ReadDirectory(directory, RealDirectoryPath(directory), contents) == ReadStatus::Ok;
    if (read && leftOut)
        noteLeftOut(contents, matcher, false, *leftOut);
    if (read && addMatchingFiles(directory, contents, matcher, list, added)) {
        PointerDefault(desktop);
        return BuildStatus::Complete;
    }
    PointerDefault(desktop);
    ShowWarning(desktop, TranslatedText("vs::ListBuilder", kBuildErrorMessage));
    return BuildStatus::Failed;
}

BuildStatus WalkDirectoryTree(Desktop& desktop, const QString& strBuildDir, const QString& strBuildMask,
    FileListEntries& list, const ServeWalk& serve, LeftOut* leftOut)
{
    // Trimmed as ValidateMask trims it, so a blank mask means every file here too.
    const MaskMatcher matcher(ParseMask(strBuildMask.trimmed()));
    LeftOut ignored;
    TreeWalk walk(matcher, list, serve, leftOut ? *leftOut : ignored);
    const int countBefore = list.count();
    const BuildStatus status = walk.run(AddBackslash(strBuildDir));
    if (walk.visitedAny() && walk.listIntact(countBefore)) {
        // Taken only while it still describes the list (a cancelled walk's
        // list may have been emptied meanwhile).
        QStringList shown;
        shown.reserve(list.count());
        walk.appendDisplayOrder(0, shown);
        list.setDisplayOrder(std::move(shown));
    }
    if (status == BuildStatus::Failed)
        ShowWarning(desktop, TranslatedText("vs::ListBuilder", kBuildErrorMessage));
    return status;
}

} // namespace vs
