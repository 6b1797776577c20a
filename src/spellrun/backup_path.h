#pragma once

#include <QString>

namespace vs {

// Where the run keeps the backup of `filePath`. A file inside the project
// directory keeps its path relative to the project under `backupDir`
// (site/a/b.htm -> backup/a/b.htm). A file outside the project (chosen with
// Other...) goes under backupDir/"Other Files"/ followed by its absolute path
// without the leading separator, so the backup says where it came from and
// two different files never share one backup path. The result always lies
// inside backupDir; an empty string when no such path can be formed.
QString BackupPathFor(const QString& filePath, const QString& projectDir, const QString& backupDir);

} // namespace vs
