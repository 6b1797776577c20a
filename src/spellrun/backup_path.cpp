/*
 * Maps a file to its backup path by comparing cleaned absolute paths as text, without resolving
 * symbolic links.
 */
#include "spellrun/backup_path.h"

#include <QDir>
#include <QFileInfo>

namespace vs {

QString BackupPathFor(const QString& filePath, const QString& projectDir, const QString& backupDir)
{
    if (backupDir.isEmpty() || filePath.isEmpty())
        return {};
    const QString file = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
    const QString backup = QDir::cleanPath(QFileInfo(backupDir).absoluteFilePath());
    QString relative;
    if (!projectDir.isEmpty()) {
        const QString project = QDir::cleanPath(QFileInfo(projectDir).absoluteFilePath());
        const QString rel = QDir(project).relativeFilePath(file);
        // The slash in "../" matters: a project file named "..notes" still counts as inside. An
        // absolute result means another Windows drive.
        if (!rel.startsWith(QStringLiteral("../")) && rel != QStringLiteral("..")
            && !QDir::isAbsolutePath(rel))
            relative = rel;
    }
    if (relative.isEmpty())
        relative = QStringLiteral("Other Files/") + file.mid(1);
    const QString result = QDir::cleanPath(backup + QLatin1Char('/') + relative);
    // The added slash keeps /bak2/a from passing as inside /bak.
    if (!result.startsWith(backup + QLatin1Char('/')))
        return {};
    return result;
}

} // namespace vs
