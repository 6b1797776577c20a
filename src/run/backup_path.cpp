/*
 * Decides where the backup of a file goes and makes the directories for it. BackupDirectoryProblem
 * judges the backup directory itself and returns an empty string when it finds nothing wrong.
 * BackupPathFor works on path text alone and mirrors the project's tree below the backup
 * directory, with files from elsewhere under "Other Files". PrepareBackupPath then creates the
 * missing levels of such a path, and refuses symbolic links below the backup directory so that a
 * backup does not land somewhere else.
 */
#include "run/backup_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vs {
namespace {

const QString kOtherFiles = QStringLiteral("Other Files");

// Relative paths are taken from the current directory. The result has no trailing slash except for
// "/" itself, which the prefix tests below rely on.
QString CleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString WithSeparator(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

WriteResult Refused(const QString& what, int err)
{
    return { false, err, what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)) };
}

// One level of the backup tree: made when missing, else it must be a directory.
// Levels below the backup directory are looked at without following links.
WriteResult EnsureDirectory(const QString& dir, bool followLinks, unsigned dirMode)
{
    const QByteArray name = QFile::encodeName(dir);
    struct stat st { };
    const int rc = followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    if (rc == 0) {
        // Only lstat reports a link. With followLinks set, stat looks at the target, so a link to
        // a directory passes.
        if (S_ISLNK(st.st_mode))
            return Refused(
                QCoreApplication::translate("vs::BackupPath", "symbolic link in the backup directory ") + dir,
                ELOOP);
        if (!S_ISDIR(st.st_mode))
            return Refused(QCoreApplication::translate("vs::BackupPath", "not a directory ") + dir, ENOTDIR);
        return {};
    }
    if (errno != ENOENT)
        return Refused(QCoreApplication::translate("vs::BackupPath", "cannot reach ") + dir, errno);
    // Only the nine permission bits are used, and the process's umask still applies: 02775 becomes
    // 0775, and 0755 under a umask of 022.
    if (::mkdir(name.constData(), mode_t(dirMode & 0777)) != 0 && errno != EEXIST)
        return Refused(
            QCoreApplication::translate("vs::BackupPath", "cannot create the directory ") + dir, errno);
    return {};
}

// The path as the file system finds it: the deepest existing level with its
// links resolved, and the missing rest as written.
QString RealPath(const QString& path, QString* existing)
{
    QString head = CleanAbsolute(path);
    QString tail;
    // Moves one level at a time from head to tail until head exists. If "/mnt/b" links to "/data"
    // and "new/x" is missing, "/mnt/b/new/x" ends with head "/mnt/b" and tail "/new/x", giving
    // "/data/new/x". If nothing on the way exists, "/" is the existing level.
    while (head.size() > 1) {
        const QString real = QFileInfo(head).canonicalFilePath();
        if (!real.isEmpty()) {
            *existing = head;
            return QDir::cleanPath(real + tail);
        }
        const qsizetype cut = head.lastIndexOf(QLatin1Char('/'));
        tail.prepend(head.mid(cut));
        head = cut > 0 ? head.left(cut) : QStringLiteral("/");
    }
    *existing = QStringLiteral("/");
    return QDir::cleanPath(QStringLiteral("/") + tail);
}

// Both paths must be cleaned first. The separator keeps neighbours apart: "/web/site2" starts with
// "/web/site" but not with "/web/site/".
bool SameOrInside(const QString& path, const QString& dir)
{
    return path == dir || path.startsWith(WithSeparator(dir));
}

} // namespace

// The directory need not exist yet. The tests then apply to its deepest existing level, where the
// first missing directory would be made.
QString BackupDirectoryProblem(const QString& backupDir, const QString& projectDir)
{
    if (backupDir.trimmed().isEmpty() || !QDir::isAbsolutePath(backupDir))
        return QCoreApplication::translate("vs::BackupPath", "no backup directory is set");
    QString existing;
    const QString real = RealPath(backupDir, &existing);
    struct stat st { };
    const QByteArray name = QFile::encodeName(existing);
    if (::stat(name.constData(), &st) != 0)
        return QCoreApplication::translate("vs::BackupPath", "cannot reach ") + existing;
    if (!S_ISDIR(st.st_mode))
        return QCoreApplication::translate("vs::BackupPath", "not a directory ") + existing;
    // Making an entry in a directory takes both write and search permission. AT_EACCESS asks for
    // the effective user, the one the later mkdir runs as.
    if (::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QCoreApplication::translate("vs::BackupPath", "cannot write in ") + existing
            + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    if (!projectDir.trimmed().isEmpty()) {
        QString ignored;
        const QString project = CleanAbsolute(projectDir);
        // Compared twice, as written and with links resolved: a backup directory "/bk" that links
        // into the project matches only in the second form.
        if (SameOrInside(CleanAbsolute(backupDir), project)
            || SameOrInside(real, RealPath(project, &ignored)))
            return QCoreApplication::translate("vs::BackupPath", "the project directory or inside it");
    }
    return {};
}

// For project "/web/site", "/web/site/a/b.html" gives "a/b.html" below the backup directory, and
// "/etc/x.html" gives "Other Files/etc/x.html". Empty input, or a result that is not below the
// backup directory, returns an empty string.
QString BackupPathFor(const QString& filePath, const QString& projectDir, const QString& backupDir)
{
    if (backupDir.isEmpty() || filePath.isEmpty())
        return {};
    const QString file = CleanAbsolute(filePath);
    const QString backup = CleanAbsolute(backupDir);
    QString relative;
    if (!projectDir.isEmpty()) {
        const QString rel = QDir(CleanAbsolute(projectDir)).relativeFilePath(file);
        if (!rel.startsWith(QStringLiteral("../")) && rel != QStringLiteral("..")
            && !QDir::isAbsolutePath(rel))
            relative = rel;
    }
    // A project's own "Other Files" directory is treated as outside too. Otherwise its
    // "etc/x.html" would get the same backup path as "/etc/x.html".
    if (relative.isEmpty() || relative == kOtherFiles || relative.startsWith(kOtherFiles + QLatin1Char('/')))
        relative = kOtherFiles + QLatin1Char('/') + file.mid(1);
    const QString result = QDir::cleanPath(backup + QLatin1Char('/') + relative);
    // Catches a file path equal to the project directory: its relative path is ".", which cleans
    // to the backup directory itself.
    if (!result.startsWith(WithSeparator(backup)))
        return {};
    return result;
}

// For "/mnt/bk/a/x.html" under "/mnt/bk", it ensures "/mnt" and "/mnt/bk" with links followed,
// then "/mnt/bk/a" without. The first failure ends the work, and levels already made stay.
WriteResult PrepareBackupPath(const QString& backupPath, const QString& backupDir, unsigned dirMode)
{
    const QString root = CleanAbsolute(backupDir);
    const QString target = CleanAbsolute(backupPath);
    const QString prefix = WithSeparator(root);
    if (root.isEmpty() || !target.startsWith(prefix) || target.size() == prefix.size())
        return Refused(
            QCoreApplication::translate("vs::BackupPath", "outside the backup directory ") + backupPath,
            EINVAL);

    // The backup directory as the user named it, each missing level made.
    const QStringList rootParts = root.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Stays empty when the backup directory is "/", so the next loop still starts with a single
    // slash.
    QString built;
    for (const QString& part : rootParts) {
        built += QLatin1Char('/') + part;
        const WriteResult made = EnsureDirectory(built, true, dirMode);
        if (!made.ok)
            return made;
    }
    // Below it, nothing may lead elsewhere.
    const QStringList below = target.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Stops before the last part, which is the backup file itself and must not become a directory.
    for (qsizetype i = 0; i + 1 < below.size(); ++i) {
        built += QLatin1Char('/') + below[i];
        const WriteResult made = EnsureDirectory(built, false, dirMode);
        if (!made.ok)
            return made;
    }
    struct stat st { };
    // Writing through a link in the file's place would change the link's target. A missing file is
    // fine, as the backup is still to be written.
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        return Refused(
            QCoreApplication::translate("vs::BackupPath", "symbolic link in the backup directory ") + target,
            ELOOP);
    return {};
}

} // namespace vs
