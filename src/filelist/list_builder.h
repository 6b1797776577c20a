#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace vs {

class Desktop;
class FileListEntries;

inline const QString kBuildErrorMessage = QStringLiteral(QT_TRANSLATE_NOOP("vs::ListBuilder",
    "An error has occurred while building the list of files in the current project. This is probably due to "
    "an "
    "incorrectly specified HTML File Mask, or a file list that is too long. The displayed file list will be "
    "incomplete."));

enum class BuildStatus {
    Complete,
    Cancelled, // the serve callback asked to stop
    Failed, // the build-error message has been shown; the list keeps what it had
};

// What a build left out that the user may look for in the list: matching
// files and folders behind symlinks that lead outside the project directory,
// matching files and folders whose names are not valid UTF-8, and folders
// that cannot be read. Hidden names are left out by rule and not counted.
struct LeftOut {
    int outsideLinks = 0;
    int invalidNames = 0;
    int unreadableFolders = 0;
    // Each folder that could not be read, and the system's error number.
    QList<std::pair<QString, int>> unreadable;

    bool any() const { return outsideLinks + invalidNames + unreadableFolders > 0; }
};

// One line for the user, such as "Left out: 2 links leading outside the
// project, 1 folder that cannot be read."; empty when nothing was left out.
QString LeftOutText(const LeftOut& leftOut);

// Adds the matching files of strBuildDir alone to the list (those already
// listed are skipped), under the hourglass.
BuildStatus ListFilesByMask(Desktop& desktop, const QString& strBuildDir, const QString& strBuildMask,
    FileListEntries& list, LeftOut* leftOut = nullptr);

// The walk: strBuildDir's files, then each subdirectory's files followed by
// its own subdirectories, depth first in name order. Hidden directories are
// not entered, a directory reached again through a symlink is not entered
// twice, a symlink whose real target lies outside strBuildDir is not
// followed, and a directory that cannot be read (or has vanished) is left out.
// After the files of each directory and before its subdirectories, `serve`
// gets the number of files added so far; it lets the user interface run and
// returns false to stop the walk. The list is not emptied first.
using ServeWalk = std::function<bool(int intFound)>;
BuildStatus WalkDirectoryTree(Desktop& desktop, const QString& strBuildDir, const QString& strBuildMask,
    FileListEntries& list, const ServeWalk& serve, LeftOut* leftOut = nullptr);

} // namespace vs
