#include "filelist/list_builder.h"

#include "filelist/directory_reader.h"
#include "filelist/file_list_entries.h"
#include "filelist/file_mask.h"
#include "shell/desktop.h"
#include "shell/path_utils.h"

#include <set>
#include <utility>

namespace vs {

namespace {

// Adds the directory's matching files, pattern after pattern as the listing
// would return them; false when the list refused an entry.
bool addMatchingFiles(const QString& directory, const DirectoryContents& contents, const MaskMatcher& matcher,
                      FileListEntries& list, int& intFound)
{
    for (int pattern = 0; pattern < matcher.patternCount(); ++pattern) {
        for (const QString& name : contents.files) {
            if (!matcher.matches(pattern, name))
                continue;
            switch (list.add(directory + name)) {
            case AddOutcome::Added: ++intFound; break;
            case AddOutcome::AlreadyListed: break;
            case AddOutcome::ListFull: return false;
            }
        }
    }
    return true;
}

class TreeWalk {
public:
    TreeWalk(const MaskMatcher& matcher, FileListEntries& list, const ServeWalk& serve)
        : matcher_(matcher), list_(list), serve_(serve)
    {
    }

    BuildStatus run(const QString& top)
    {
        dev_t device = 0;
        ino_t inode = 0;
        if (DirectoryIdentity(top, device, inode))
            visited_.insert({device, inode});
        return visit(top);
    }

private:
    // ScanDirectory followed by ScanSubdirectories, for one directory.
    BuildStatus visit(const QString& directory)
    {
        DirectoryContents contents;
        if (ReadDirectory(directory, contents) != ReadStatus::Ok)
            return BuildStatus::Complete;
        if (!addMatchingFiles(directory, contents, matcher_, list_, intFound_))
            return BuildStatus::Failed;
        if (!serve_(intFound_))
            return BuildStatus::Cancelled;
        for (const Subdirectory& sub : contents.subdirectories) {
            if (!visited_.insert({sub.device, sub.inode}).second)
                continue;
            const BuildStatus status = visit(directory + sub.name + kSeparator);
            if (status != BuildStatus::Complete)
                return status;
        }
        return BuildStatus::Complete;
    }

    const MaskMatcher& matcher_;
    FileListEntries& list_;
    const ServeWalk& serve_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    int intFound_ = 0;
};

} // namespace

BuildStatus ListFilesByMask(Desktop& desktop, const QString& strBuildDir, const QString& strBuildMask,
                            FileListEntries& list)
{
    PointerHourglass(desktop);
    const QString directory = AddBackslash(strBuildDir);
    // Trimmed as ValidateMask trims it, so a blank mask means every file here too.
    const MaskMatcher matcher(ParseMask(strBuildMask.trimmed()));
    DirectoryContents contents;
    int added = 0;
    const bool read = ReadDirectory(directory, contents) == ReadStatus::Ok;
    if (read && addMatchingFiles(directory, contents, matcher, list, added)) {
        PointerDefault(desktop);
        return BuildStatus::Complete;
    }
    PointerDefault(desktop);
    ShowWarning(desktop, kBuildErrorMessage);
    return BuildStatus::Failed;
}

BuildStatus WalkDirectoryTree(Desktop& desktop, const QString& strBuildDir, const QString& strBuildMask,
                              FileListEntries& list, const ServeWalk& serve)
{
    // Trimmed as ValidateMask trims it, so a blank mask means every file here too.
    const MaskMatcher matcher(ParseMask(strBuildMask.trimmed()));
    TreeWalk walk(matcher, list, serve);
    const BuildStatus status = walk.run(AddBackslash(strBuildDir));
    if (status == BuildStatus::Failed)
        ShowWarning(desktop, kBuildErrorMessage);
    return status;
}

} // namespace vs
