#pragma once

#include "html/file_snapshot.h"
#include "run/file_replace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vs {

class Desktop;

// What the run knows of a file whose checking ended normally.
struct FinishedFile {
    QString path;
    int intFileChanges = 0;
    QByteArray newBytes; // the whole corrected file, encoded as the file was
    QByteArray readBytes; // the file exactly as it was read
    FileSnapshot readSnapshot;
};

// Where and whether the run keeps backups.
struct BackupSettings {
    bool makeBackups = false;
    QString projectDir;
    QString backupDir;
    // After a backup failed, the person chose to go on without changing files.
    bool changesOff = false;
};

// Backs up and replaces a finished file when it has changes, and returns the
// report lines of its block after "Processing: " (each as DisplayReport takes
// it; a line ending in CR LF leaves an empty line after the block). An error
// code line gives the system's error number and then, in parentheses, the
// failing step and the system's text. With changesOff a changed file is
// left as it is, and says so. `outcome`, when given, receives what became of
// a file with changes (it is left alone for one without).
QStringList FinishFile(
    const FinishedFile& file, const BackupSettings& backups, ReplaceOutcome* outcome = nullptr);

// At the start of a run: the hidden temporary copies that an earlier run,
// killed while it replaced a page or wrote a backup, left beside the run's
// pages and their backups, which would otherwise be published with the
// site. Only the writer's own names, only when no process has them open.
void RemoveStaleRunTemporaries(const QStringList& files, const BackupSettings& backups);

// The block of a file that the reader found not to be text (kReadNotText).
QStringList NotTextReportLines();

// A listed file inside the project whose path leads, through a symbolic link
// made after the list was built, to a file outside it. The walk leaves such
// links out; the run looks again when it comes to the file, and neither
// checks nor writes it.
bool LeadsOutsideProject(const QString& path, const QString& projectDir);
QStringList OutsideProjectReportLines();

// The directory part of a path, with its final separator; "invalid reference
// to " when the path has none.
QString GetParentPath(const QString& path);

// The start-of-run check of the backup directory (BackupDirectoryProblem):
// it can be used, the person goes on without backups, or the person ends
// the run. Nothing is made: the directory comes with the first backup.
enum class BackupCheck { Usable = 1, WithoutBackups = 2, EndRun = 3 };
BackupCheck CheckBackupDirectory(const BackupSettings& backups, Desktop& desktop);

// After the first backup that failed: true to go on without changing files
// (BackupSettings::changesOff), false to end the run.
bool AskGoOnWithoutChanges(const QString& path, Desktop& desktop);

} // namespace vs
