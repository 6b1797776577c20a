/*
 * Replaces a whole file by way of a temporary sibling and a rename, appends to an existing file,
 * and clears out leftover temporaries. A replacement resolves symlinks, refuses targets that a
 * rename would damage, then writes, sets mode and owner, syncs, closes and renames, in that order.
 * Failures come back as a WriteResult that names the step and its errno. The cleanup looks for the
 * names the replacement makes, so the two have to change together.
 */
#include "shell/file_writer.h"

#include <QDateTime>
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

WriteResult failure(const char* step, int err)
{
    return { false, err,
        QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(err))) };
}

bool writeAll(int fd, const char* data, qint64 size, int* err)
{
    qint64 done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done. Empty data succeeds
    // without a call.
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A return of zero sets no errno, so EIO stands in for it.
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// The file a write lands in: a symlink's final target, else the path itself.
QString resolveTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // The canonical path is empty when the link's target does not exist; the link's own target
        // path is then used, and the file is created there.
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        return info.symLinkTarget();
    }
    return info.absoluteFilePath();
}

// The temporary file shares the target's directory because rename cannot cross file systems. For
// /srv/a.html the pattern is /srv/.a.html.XXXXXX.
QByteArray temporaryPattern(const QString& target)
{
    const QFileInfo info(target);
    return QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
}

// A failure here is not reported, since the rename has already taken place.
void syncDirectory(const QByteArray& dir)
{
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return;
    ::fsync(dfd);
    ::close(dfd);
}

} // namespace

WriteResult WriteFileAtomically(const QString& path, const QByteArray& data)
{
    const QString target = resolveTarget(path);
    const QByteArray targetBytes = QFile::encodeName(target);
    const QByteArray dirBytes = QFile::encodeName(QFileInfo(target).absolutePath());

    struct stat old { };
    const bool exists = ::stat(targetBytes.constData(), &old) == 0;
    // A rename over a device or a pipe would put a plain file in its place.
    if (exists && !S_ISREG(old.st_mode))
        return failure("not a regular file", EINVAL);
    if (exists && old.st_nlink > 1)
        return {
            false, EMLINK,
            QStringLiteral("the file has %1 hard links, which replacing it would cut off").arg(old.st_nlink)
        };

    QByteArray tmpName = temporaryPattern(target);
    // mkstemp fills in the X characters in place, so from here on tmpName holds the real name.
    const int fd = ::mkstemp(tmpName.data());
    if (fd < 0)
        return failure("create temporary file", errno);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    // The errno comes in as an argument, so it is read before close and unlink can change it.
    auto abandon = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(tmpName.constData());
        return failure(step, err);
    };

    int err = 0;
    if (!writeAll(fd, data.constData(), data.size(), &err))
        return abandon("write", err);

    if (exists) {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon("keep file mode", errno);
        // Only a privileged process may give the file away; an ordinary
        // user's own file already has the right owner.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
            return abandon("keep file owner", errno);
    } else {
        // The mask can only be read by setting it, so it is put back at once. mkstemp creates the
        // file for its owner alone; with a mask of 022 a new file gets 0644 instead.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(fd) != 0)
        return abandon("flush to disk", errno);
    if (::close(fd) != 0) {
        const int closeErr = errno;
        ::unlink(tmpName.constData());
        return failure("close", closeErr);
    }
    if (::rename(tmpName.constData(), targetBytes.constData()) != 0) {
        const int renameErr = errno;
        ::unlink(tmpName.constData());
        return failure("replace file", renameErr);
    }
    syncDirectory(dirBytes);
    return {};
}

int RemoveStaleTemporaries(const QString& path, int minAgeSeconds)
{
    const QString target = resolveTarget(path);
    const QFileInfo info(target);
    const QString prefix = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    QDir dir(info.absolutePath());
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
    int removed = 0;
    // The file name is read as a wildcard pattern here, so each match is compared with the literal
    // prefix below.
    const QStringList names
        = dir.entryList({ prefix + QStringLiteral("??????") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QFileInfo temp(dir.filePath(name));
        // Exactly the names mkstemp makes: the prefix and six more characters.
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix) || temp.isSymLink())
            continue;
        // A recent temporary may belong to a write still under way. With a minimum age of 60
        // seconds, one changed 30 seconds ago stays.
        if (temp.lastModified().toUTC() > cutoff)
            continue;
        if (QFile::remove(temp.filePath()))
            ++removed;
    }
    return removed;
}

WriteResult AppendToFile(const QString& path, const QByteArray& data)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return failure("open", errno);
    // The size before the write is the point to cut back to if the write fails.
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return failure("open", e);
    }
    int err = 0;
    if (!writeAll(fd, data.constData(), data.size(), &err)) {
        // Leave no half line behind.
        if (::ftruncate(fd, st.st_size) != 0) { /* the write error is the one to report */
        }
        ::close(fd);
        return failure("write", err);
    }
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        return failure("flush to disk", e);
    }
    if (::close(fd) != 0)
        return failure("close", errno);
    return {};
}

} // namespace vs
