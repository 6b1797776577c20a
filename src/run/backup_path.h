#pragma once

#include "base/file_writer.h"

#include <QString>

namespace vs {

// Where the run keeps the backup of `filePath`. A file inside the project
// directory keeps its path relative to the project under `backupDir`
// (site/a/b.htm -> backup/a/b.htm). A file outside the project (chosen with
// Other...) goes under backupDir/"Other Files"/ followed by its absolute path
// without the leading separator, so the backup says where it came from. So
// that two different files never share one backup path, a project file whose
// relative path starts with "Other Files" is placed by its absolute path too.
// The result always lies inside backupDir; an empty string when no such path
// can be formed.
QString BackupPathFor(const QString& filePath, const QString& projectDir, const QString& backupDir);

// Creates the missing directories of `backupPath` (a result of BackupPathFor)
// and checks that writing it stays inside `backupDir`: below backupDir no
// level may be a symbolic link or a file, and the backup itself may not be a
// symbolic link. backupDir itself may be a link (to another disk, say).
// Directories made get at most `dirMode` (the page's folder's), so that a
// backup is never open to more people than its page.
WriteResult PrepareBackupPath(const QString& backupPath, const QString& backupDir, unsigned dirMode = 0777);

// The start-of-run look at the backup directory, which makes nothing: empty
// when the run's backups can go there (it is a directory, or its missing
// levels can be made in one the process may write, and it is neither the
// project directory nor inside it, through a link or not, since the walk
// would list its backups and they would be published with the site);
// otherwise why not.
QString BackupDirectoryProblem(const QString& backupDir, const QString& projectDir);

} // namespace vs
