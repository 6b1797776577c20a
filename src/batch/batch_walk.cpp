/*
 * Turns the paths of a WalkRequest into one flat list of files, gathering errors beside it instead
 * of stopping at the first. CollectFiles sorts out standard input, plain files and directories,
 * hands directories to WalkOne, and drops files it has already listed. ProjectWalkRequest fills
 * the same kind of request from a stored project, and MaskError tells whether its mask can be
 * used; CollectFiles does not check the mask itself. Files are kept as absolute paths, while
 * messages use the name as given or the short form from DisplayPath.
 */
#include "batch/batch_walk.h"

#include "base/desktop.h"
#include "base/path_utils.h"
#include "base/settings_store.h"
#include "batch/batch_options.h"
#include "filelist/directory_reader.h"
#include "filelist/file_list_entries.h"
#include "filelist/file_mask.h"
#include "filelist/list_builder.h"
#include "projects/project_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace vs {

namespace {

// A site may hold more pages than the window's list can show.
constexpr int kMaxBatchFiles = INT_MAX / 4;

// Gives different spellings of a path one form, which the duplicate check in CollectFiles relies
// on: from /site, "a/../b.htm" and "b.htm" both become "/site/b.htm". Links are not resolved, so a
// link and its target count as two files.
QString AbsoluteClean(const QString& path)
{
    // Qt takes a name starting with ':' for one of its resources.
    const QString onDisk = path.startsWith(QLatin1Char(':')) ? QStringLiteral("./") + path : path;
    return QDir::cleanPath(QFileInfo(onDisk).absoluteFilePath());
}

// The system's reason, as the messages write it: "no such file or directory".
QString Reason(int error)
{
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

// Appends the matching files below `directory` (named `named`) and the errors met.
void WalkOne(const QString& directory, const QString& named, const WalkRequest& request, Desktop& desktop,
    const QString& currentDir, QStringList& files, QList<WalkError>& errors)
{
    // Reported under the name the user gave, since nothing below the directory has been looked at
    // yet.
    if (!IsDirAccessible(directory)) {
        errors.append(
            { named, named + QCoreApplication::translate("vs::BatchWalk", ": directory cannot be read") });
        return;
    }
    FileListEntries list(kMaxBatchFiles);
    LeftOut leftOut;
    // Both ways fill `list` and `leftOut` alike, so what follows need not know whether one level
    // or the whole tree was read.
    const BuildStatus status = request.subdirectories
        ? WalkDirectoryTree(
            desktop, directory, request.mask, list, [](int) { return true; }, &leftOut)
        : ListFilesByMask(desktop, directory, request.mask, list, &leftOut);
    // Taken over before the errors are looked at: a walk that met trouble still hands on the pages
    // it found.
    files << list.sortedForDisplay();
    // Folders the walk could not read, and names it cannot hand on, hold pages left unchecked.
    for (const auto& [folder, error] : std::as_const(leftOut.unreadable)) {
        const QString shown = DisplayPath(QDir::cleanPath(folder), currentDir);
        errors.append({ shown,
            shown + QCoreApplication::translate("vs::BatchWalk", ": directory cannot be read: ")
                + QString::fromLocal8Bit(std::strerror(error)) });
    }
    // These names are only counted, so the error is tied to the directory named and not to a file.
    if (leftOut.invalidNames > 0) {
        errors.append({ named,
            named
                + (leftOut.invalidNames == 1 ? QCoreApplication::translate(
                       "vs::BatchWalk", ": 1 name that is not valid UTF-8 cannot be checked")
                                             : QCoreApplication::translate("vs::BatchWalk",
                                                 ": %1 names that are not valid UTF-8 cannot be checked")
                                                   .arg(leftOut.invalidNames)) });
    }
    if (status != BuildStatus::Complete)
        errors.append({ named,
            named
                + QCoreApplication::translate(
                    "vs::BatchWalk", ": the directory could not be walked to its end") });
}

} // namespace

WalkResult CollectFiles(const WalkRequest& request, Desktop& desktop, const QString& currentDir)
{
    WalkResult result;
    // Shared by all the named paths: with "site" and "site/index.htm" both given, the page is
    // listed once, at the place where it came first.
    QSet<QString> seen;
    for (const QString& named : request.paths) {
        // Comes first because the decoded text no longer holds the bytes of the real name, so
        // looking it up on disk would ask for a different file.
        if (request.notUtf8.contains(named)) {
            result.errors.append({ named,
                named
                    + QCoreApplication::translate(
                        "vs::BatchWalk", ": a name that is not valid UTF-8 is not checked") });
            continue;
        }
        // Must come before AbsoluteClean, which would make "-" a file in the current directory. A
        // real file of that name can still be given as "./-".
        if (named == kStandardInputName) {
            if (!seen.contains(named)) {
                seen.insert(named);
                result.files << named;
            }
            continue;
        }
        const QString path = AbsoluteClean(named);
        struct stat st { };
        // stat follows links, so a link to a page is checked as a page, and a link that leads
        // nowhere is reported as missing.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
            result.errors.append({ named, named + QStringLiteral(": ") + Reason(errno) });
            continue;
        }
        QStringList files;
        if (S_ISDIR(st.st_mode)) {
            WalkOne(path, named, request, desktop, currentDir, files, result.errors);
        } else if (S_ISREG(st.st_mode)) {
            // Taken without a look at the mask, which applies to directories alone.
            files << path;
        } else {
            result.errors.append(
                { named, named + QCoreApplication::translate("vs::BatchWalk", ": not a regular file") });
        }
        for (const QString& file : std::as_const(files)) {
            if (!seen.contains(file)) {
                seen.insert(file);
                result.files << file;
            }
        }
    }
    return result;
}

// The empty result means success. The message leaves out where the mask came from;
// FinishWalkRequest adds that.
QString MaskError(const QString& mask, Desktop& desktop)
{
    if (ValidateMask(desktop, mask))
        return {};
    return QCoreApplication::translate("vs::BatchWalk", "invalid mask '%1'").arg(mask);
}

// On false, `request` is left as it was. The mask is copied unchecked, since a later layer may
// still replace it.
bool ProjectWalkRequest(
    SettingsStore& settings, Desktop& desktop, const QString& code, WalkRequest* request, QString* error)
{
    ProjectTable table(settings, desktop);
    // Must run before the table's flag, count and fields are read.
    table.LoadProjects();
    if (!table.booNoProjects) {
        // Rows count from 1 up to and including the project count. The first code that matches, in
        // upper or lower case, decides, even if its directory turns out empty.
        for (int row = 1; row <= table.intProjectCount; ++row) {
            if (table.field(colCode, row).compare(code, Qt::CaseInsensitive) != 0)
                continue;
            const QString directory = table.field(colDirectory, row).trimmed();
            if (directory.isEmpty()) {
                *error
                    = QCoreApplication::translate("vs::BatchWalk", "project %1 names no directory").arg(code);
                return false;
            }
            request->paths = QStringList { directory };
            request->mask = table.field(colFileMask, row);
            request->subdirectories = table.isYes(colIncludeSubs, row);
            return true;
        }
    }
    *error = QCoreApplication::translate(
        "vs::BatchWalk", "--project %1: the settings file %2 holds no such project")
                 .arg(code, settings.fileName());
    return false;
}

// With "/site/" as the prefix, "/site/a.htm" is shown as "a.htm", while "/site2/a.htm" stays
// whole. A path equal to the prefix also stays whole, as cutting it would leave an empty name.
QString DisplayPath(const QString& absolutePath, const QString& currentDir)
{
    const QString prefix = AddBackslash(currentDir);
    if (!prefix.isEmpty() && absolutePath.startsWith(prefix) && absolutePath.size() > prefix.size())
        return absolutePath.mid(prefix.size());
    return absolutePath;
}

} // namespace vs
