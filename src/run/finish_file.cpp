/*
 * Ends the checking of one file by turning its result into a backup, a replaced page and report
 * lines, and answers the questions the run has to settle around that step. FinishFile picks the
 * backup path, gives the bytes read, their snapshot and the new bytes to ReplaceHtmlFile, and
 * translates the outcome into lines. CheckBackupDirectory and AskGoOnWithoutChanges put choices to
 * the person but store nothing: BackupSettings is read-only here, so an answer takes effect only
 * through the settings passed to later calls.
 */
#include "run/finish_file.h"

#include "base/desktop.h"
#include "base/file_writer.h"
#include "base/path_utils.h"
#include "run/backup_path.h"
#include "run/file_replace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace vs {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Only marks the text for extraction; each use must still call translate with the same context.
const char* const kNotModified
    = QT_TRANSLATE_NOOP("vs::FinishFile", "    0 changes made. File not modified.");
const char* const kBackedUp = QT_TRANSLATE_NOOP("vs::FinishFile", "    File successfully backed up.");

QString ModifiedLine(int changes)
{
    if (changes == 1)
        return QCoreApplication::translate("vs::FinishFile", "    File modified: 1 change made.") + kCrLf;
    return QCoreApplication::translate("vs::FinishFile", "    File modified: ") + QString::number(changes)
        + QCoreApplication::translate("vs::FinishFile", " changes made.") + kCrLf;
}

// Error 13 with the reason "open: Permission denied" becomes "13 (open: Permission denied)".
QString ErrorCode(const ReplaceResult& result)
{
    QString code = QString::number(result.error);
    if (!result.reason.isEmpty())
        code += QStringLiteral(" (") + result.reason + QLatin1Char(')');
    return code;
}

// Only the last line ends in CR LF, since the two lines form one block.
QStringList BackupFailedLines(const ReplaceResult& result)
{
    return { QCoreApplication::translate("vs::FinishFile", "    Unable to backup file. Error code: ")
            + ErrorCode(result),
        QCoreApplication::translate("vs::FinishFile", kNotModified) + kCrLf };
}

} // namespace

QStringList NotTextReportLines()
{
    return { QCoreApplication::translate("vs::FinishFile", "    Not a text file. File not modified.")
        + kCrLf };
}

void RemoveStaleRunTemporaries(const QStringList& files, const BackupSettings& backups)
{
    QStringList paths = files;
    if (backups.makeBackups) {
        // A backup is written through a temporary beside it too, so these paths must come from the
        // same function and settings that FinishFile uses.
        for (const QString& file : files) {
            const QString backup = BackupPathFor(file, backups.projectDir, backups.backupDir);
            if (!backup.isEmpty())
                paths << backup;
        }
    }
    // Old enough that a writer has not just closed it before its rename.
    RemoveStaleTemporaries(paths, 10);
}

// Compares twice: first the paths as written, then with all links resolved. Only a file inside by
// the first test and outside by the second leads out.
bool LeadsOutsideProject(const QString& path, const QString& projectDir)
{
    if (projectDir.trimmed().isEmpty())
        return false;
    const QString project = QDir::cleanPath(QFileInfo(projectDir).absoluteFilePath());
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added separator keeps /site2/a.htm from counting as inside /site. The root needs its own
    // case, because "//" would match no cleaned path.
    const auto inside = [](const QString& p, const QString& dir) {
        return dir == QStringLiteral("/") || p.startsWith(dir + QLatin1Char('/'));
    };
    if (!inside(file, project))
        return false; // chosen from elsewhere on purpose (Other...)
    // The project is resolved as well, so a project directory that is itself reached through a
    // link does not make its own files look outside.
    const QString realProject = QFileInfo(project).canonicalFilePath();
    const QString realFile = QFileInfo(file).canonicalFilePath();
    if (realProject.isEmpty() || realFile.isEmpty())
        return false; // the reader reports what is missing
    return !inside(realFile, realProject);
}

QStringList OutsideProjectReportLines()
{
    return { QCoreApplication::translate(
                 "vs::FinishFile", "    The file is a link leading outside the project. File not modified.")
        + kCrLf };
}

QStringList FinishFile(const FinishedFile& file, const BackupSettings& backups, ReplaceOutcome* outcome)
{
    // Tested before changesOff, so an unchanged file gets its usual line and leaves outcome alone.
    if (file.intFileChanges <= 0)
        return { QCoreApplication::translate("vs::FinishFile", kNotModified) + kCrLf };
    if (backups.changesOff) {
        if (outcome)
            *outcome = ReplaceOutcome::BackupFailed;
        return { QCoreApplication::translate(
                     "vs::FinishFile", "    Changes not saved: no backups can be made. File not modified.")
            + kCrLf };
    }
    QString backupPath;
    if (backups.makeBackups) {
        backupPath = BackupPathFor(file.path, backups.projectDir, backups.backupDir);
        // Must stop here: ReplaceHtmlFile takes an empty backup path to mean that no backup is
        // wanted, and would replace the page without one.
        if (backupPath.isEmpty()) {
            if (outcome)
                *outcome = ReplaceOutcome::BackupFailed;
            return BackupFailedLines({ ReplaceOutcome::BackupFailed,
                QCoreApplication::translate("vs::FinishFile", "No backup path for the file"), EINVAL });
        }
    }
    const ReplaceResult result = ReplaceHtmlFile(
        file.path, file.readBytes, file.readSnapshot, file.newBytes, backupPath, backups.backupDir);
    if (outcome)
        *outcome = result.outcome;
    switch (result.outcome) {
    case ReplaceOutcome::Replaced:
        if (backups.makeBackups)
            return { QCoreApplication::translate("vs::FinishFile", kBackedUp),
                ModifiedLine(file.intFileChanges) };
        return { ModifiedLine(file.intFileChanges) };
    case ReplaceOutcome::ChangedOnDisk:
        return { QCoreApplication::translate(
                     "vs::FinishFile", "    File changed on disk during the check. File not modified.")
            + kCrLf };
    case ReplaceOutcome::BackupFailed:
        return BackupFailedLines(result);
    case ReplaceOutcome::HardLinkedNoBackup:
        return { QCoreApplication::translate("vs::FinishFile",
                     "    The file has several hard links and no backup is kept. File not modified.")
            + kCrLf };
    // The backup comes before the replacement, so at this point it has succeeded if one was asked
    // for, and the report can say so.
    case ReplaceOutcome::WriteFailed:
        break;
    }
    QStringList lines;
    if (backups.makeBackups)
        lines << QCoreApplication::translate("vs::FinishFile", kBackedUp);
    lines << QCoreApplication::translate("vs::FinishFile", "    Unable to modify file. Error code: ")
            + ErrorCode(result) + kCrLf;
    return lines;
}

QString GetParentPath(const QString& path)
{
    // Starting at size - 2 skips a trailing separator, and index 0 is not looked at: "/a/b.htm"
    // gives "/a/", while "/b.htm" or an empty path gives the fallback text.
    for (qsizetype i = path.size() - 2; i >= 1; --i) {
        if (path[i] == QLatin1Char('/') || path[i] == QLatin1Char('\\'))
            return path.left(i + 1);
    }
    return QStringLiteral("invalid reference to ");
}

BackupCheck CheckBackupDirectory(const BackupSettings& backups, Desktop& desktop)
{
    const QString bak = AddBackslash(backups.backupDir);
    // The problem's text is tested only for being empty; the person is shown the directory, not
    // the reason.
    if (BackupDirectoryProblem(backups.backupDir, backups.projectDir).isEmpty())
        return BackupCheck::Usable;
    PointerDefault(desktop);
    const QString prompt = QCoreApplication::translate("vs::FinishFile",
                               "The backup directory specified for this project is invalid: ")
        + bak
        + QCoreApplication::translate(
            "vs::FinishFile", "\r\rDo you want to continue even though no backups will be kept?");
    return AskYesNo(desktop, prompt) ? BackupCheck::WithoutBackups : BackupCheck::EndRun;
}

bool AskGoOnWithoutChanges(const QString& path, Desktop& desktop)
{
    PointerDefault(desktop);
    return AskYesNo(desktop,
        QCoreApplication::translate("vs::FinishFile", "The file ") + path
            + QCoreApplication::translate("vs::FinishFile",
                " could not be backed up and was not modified.\r\rDo you want to continue "
                "checking the remaining files without modifying any of them?"));
}

} // namespace vs
