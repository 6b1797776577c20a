#include "base/file_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vs {

namespace {

WriteResult failure(const char* step, int err)
{
    return { false, err,
        QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(err))) };
}

// The file a write lands in: a symlink's final target, else the path itself.
QString resolveTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        return info.symLinkTarget();
    }
    return info.absoluteFilePath();
}

QByteArray temporaryPattern(const QString& target)
{
    const QFileInfo info(target);
    return QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
}

// The names of a file's extended attributes; empty where the file system
// has none.
bool listAttributes(const QByteArray& path, int fd, QList<QByteArray>* names, int* err)
{
    names->clear();
    QByteArray buffer;
    for (;;) {
        const ssize_t size
            = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(path.constData(), nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP)
                return true;
            *err = errno;
            return false;
        }
        buffer.resize(size);
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, buffer.data(), size_t(size))
                                    : ::listxattr(path.constData(), buffer.data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0) {
            *err = errno;
            return false;
        }
        buffer.truncate(got);
        break;
    }
    for (const QByteArray& name : buffer.split('\0')) {
        if (!name.isEmpty())
            names->append(name);
    }
    return true;
}

bool readAttribute(const QByteArray& path, const QByteArray& name, QByteArray* value, int* err)
{
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0) {
            *err = errno;
            return false;
        }
        value->resize(size);
        const ssize_t got = ::getxattr(path.constData(), name.constData(), value->data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0) {
            *err = errno;
            return false;
        }
        value->truncate(got);
        return true;
    }
}

bool sameAttribute(int fd, const QByteArray& name, const QByteArray& value)
{
    QByteArray current(value.size() + 1, Qt::Uninitialized);
    const ssize_t got = ::fgetxattr(fd, name.constData(), current.data(), size_t(current.size()));
    return got == value.size() && current.left(got) == value;
}

// Gives the temporary file exactly the target's extended attributes, POSIX
// ACLs (system.posix_acl_*) included: the rename would drop them otherwise,
// and the mode alone, whose group bits are an ACL's mask, would widen what
// the owning group may do. An attribute inherited from the directory that
// the target lacks is removed again.
WriteResult copyAttributes(const QByteArray& target, int fd)
{
    QList<QByteArray> names, present;
    int err = 0;
    if (!listAttributes(target, -1, &names, &err))
        return failure("read extended attributes", err);
    if (!listAttributes({}, fd, &present, &err))
        return failure("read extended attributes", err);
    for (const QByteArray& name : present) {
        if (!names.contains(name) && ::fremovexattr(fd, name.constData()) != 0)
            return failure("remove inherited attribute", errno);
    }
    for (const QByteArray& name : names) {
        QByteArray value;
        if (!readAttribute(target, name, &value, &err))
            return failure("read extended attributes", err);
        // One the new file already carries alike (a security label given by
        // the directory) needs no privilege to keep.
        if (present.contains(name) && sameAttribute(fd, name, value))
            continue;
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0) {
            const int e = errno;
            return { false, e,
                QCoreApplication::translate("vs::FileWriter", "keep extended attribute %1: %2")
                    .arg(QString::fromUtf8(name), QString::fromLocal8Bit(std::strerror(e))) };
        }
    }
    return {};
}

// Whether the file at `name` still is what stillAsRead expects.
bool looksUnchanged(const QByteArray& name, const StillAsRead& stillAsRead)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool same = stillAsRead(fd);
    ::close(fd);
    return same;
}

WriteResult changedMeanwhile()
{
    WriteResult result { false, 0,
        QCoreApplication::translate("vs::FileWriter", "the file was changed by another program meanwhile") };
    result.changedMeanwhile = true;
    return result;
}

// Puts the temporary file in the target's place, leaving the target as it
// was when stillAsRead finds it changed.
WriteResult swapIn(const QByteArray& tmpName, const QByteArray& targetBytes, const StillAsRead& stillAsRead)
{
    if (::renameat2(AT_FDCWD, tmpName.constData(), AT_FDCWD, targetBytes.constData(), RENAME_EXCHANGE) == 0) {
        // tmpName is now the file taken out.
        if (looksUnchanged(tmpName, stillAsRead)) {
            ::unlink(tmpName.constData());
            return {};
        }
        if (::renameat2(AT_FDCWD, tmpName.constData(), AT_FDCWD, targetBytes.constData(), RENAME_EXCHANGE)
            != 0) {
            // The other program's file stays under the temporary name.
            const int e = errno;
            return { false, e,
                QCoreApplication::translate(
                    "vs::FileWriter", "put back the file another program changed meanwhile (kept as %1): %2")
                    .arg(QFile::decodeName(tmpName), QString::fromLocal8Bit(std::strerror(e))) };
        }
        ::unlink(tmpName.constData());
        return changedMeanwhile();
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        const int e = errno;
        ::unlink(tmpName.constData());
        return failure("replace file", e);
    }
    // No swap on this file system: one more look, as late as possible.
    if (!looksUnchanged(targetBytes, stillAsRead)) {
        ::unlink(tmpName.constData());
        return changedMeanwhile();
    }
    if (::rename(tmpName.constData(), targetBytes.constData()) != 0) {
        const int e = errno;
        ::unlink(tmpName.constData());
        return failure("replace file", e);
    }
    return {};
}

// 0, or the errno of what failed.
int syncDirectory(const QByteArray& dir)
{
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return errno;
    const int err = ::fsync(dfd) == 0 ? 0 : errno;
    ::close(dfd);
    return err;
}

} // namespace

bool HoldsExactly(int fd, const QByteArray& expected)
{
    QByteArray buffer(qMax<qsizetype>(expected.size() + 1, 1), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::pread(fd, buffer.data() + done, size_t(buffer.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    return done == expected.size()
        && std::memcmp(buffer.constData(), expected.constData(), size_t(done)) == 0;
}

bool WriteAll(int fd, const QByteArray& data, int* err)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            return false;
        }
        done += n;
    }
    return true;
}

WriteResult WriteFileAtomically(
    const QString& path, const QByteArray& data, const StillAsRead& stillAsRead, int mode, int links)
{
    const QString target = resolveTarget(path);
    const QByteArray targetBytes = QFile::encodeName(target);
    const QByteArray dirBytes = QFile::encodeName(QFileInfo(target).absolutePath());

    struct stat old { };
    const bool exists = ::stat(targetBytes.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return failure("not a regular file", EINVAL);
    if (exists && old.st_nlink > nlink_t(std::max(links, 1)))
        return { false, EMLINK,
            QCoreApplication::translate(
                "vs::FileWriter", "the file has %1 hard links, which replacing it would cut off")
                .arg(old.st_nlink) };
    // The rename needs only the directory's permission; a file its owner made
    // read-only must stay as it is all the same.
    if (exists && ::faccessat(AT_FDCWD, targetBytes.constData(), W_OK, AT_EACCESS) != 0)
        return failure("the file is read-only", errno);
    if (exists && (old.st_mode & 0222) == 0)
        return failure("the file is read-only", EACCES);

    QByteArray tmpName = temporaryPattern(target);
    const int fd = ::mkstemp(tmpName.data());
    if (fd < 0)
        return failure("create temporary file", errno);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Tells RemoveStaleTemporaries that the file is in use.
    ::flock(fd, LOCK_EX | LOCK_NB);

    auto abandon = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(tmpName.constData());
        return failure(step, err);
    };

    int err = 0;
    if (!WriteAll(fd, data, &err))
        return abandon("write", err);

    if (exists) {
        if (::fchmod(fd, mode >= 0 ? mode_t(mode) & 0777 : old.st_mode & 07777) != 0)
            return abandon("keep file mode", errno);
        // Only a privileged process may give the file away; an ordinary
        // user's own file already has the right owner.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
            return abandon("keep file owner", errno);
        // After the mode: setting an access ACL sets the group bits from its mask.
        const WriteResult attributes = copyAttributes(targetBytes, fd);
        if (!attributes.ok) {
            ::close(fd);
            ::unlink(tmpName.constData());
            return attributes;
        }
    } else if (mode >= 0) {
        ::fchmod(fd, mode_t(mode) & 0777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    if (::fsync(fd) != 0)
        return abandon("flush to disk", errno);
    if (::close(fd) != 0) {
        const int closeErr = errno;
        ::unlink(tmpName.constData());
        return failure("close", closeErr);
    }
    if (exists && stillAsRead) {
        const WriteResult swapped = swapIn(tmpName, targetBytes, stillAsRead);
        if (!swapped.ok)
            return swapped;
    } else if (::rename(tmpName.constData(), targetBytes.constData()) != 0) {
        const int renameErr = errno;
        ::unlink(tmpName.constData());
        return failure("replace file", renameErr);
    }
    syncDirectory(dirBytes);
    return {};
}

WriteResult LinkAtomically(int fd, const QString& path)
{
    // The open file itself, wherever its name has gone meanwhile.
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(fd);
    const QString target = QFileInfo(path).absoluteFilePath();
    const QByteArray targetBytes = QFile::encodeName(target);
    if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, targetBytes.constData(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno != EEXIST)
            return failure("link", errno);
        // A name of the temporary kind, so that one left by a killed process
        // is removed like the writer's own.
        const QByteArray pattern = temporaryPattern(target);
        QByteArray tmpName;
        for (int attempt = 0;; ++attempt) {
            tmpName = pattern;
            tmpName.chop(6);
            tmpName += QByteArray::number(QRandomGenerator::global()->bounded(1 << 30), 36)
                           .rightJustified(6, '0')
                           .right(6);
            if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, tmpName.constData(), AT_SYMLINK_FOLLOW) == 0)
                break;
            if (errno != EEXIST || attempt == 100)
                return failure("link", errno);
        }
        if (::rename(tmpName.constData(), targetBytes.constData()) != 0) {
            const int e = errno;
            ::unlink(tmpName.constData());
            return failure("replace file", e);
        }
    }
    if (const int err = syncDirectory(QFile::encodeName(QFileInfo(target).absolutePath())); err != 0)
        return failure("flush directory to disk", err);
    return {};
}

int RemoveStaleTemporaries(const QString& path, int minAgeSeconds)
{
    return RemoveStaleTemporaries(QStringList { path }, minAgeSeconds);
}

int RemoveStaleTemporaries(const QStringList& paths, int minAgeSeconds)
{
    // The names mkstemp would make for them, by directory.
    QHash<QString, QSet<QString>> prefixes;
    for (const QString& path : paths) {
        const QFileInfo info(resolveTarget(path));
        prefixes[info.absolutePath()].insert(QLatin1Char('.') + info.fileName() + QLatin1Char('.'));
    }
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
    int removed = 0;
    for (auto it = prefixes.cbegin(); it != prefixes.cend(); ++it) {
        const QDir dir(it.key());
        const QStringList names
            = dir.entryList({ QStringLiteral(".*") }, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            // Exactly the names mkstemp makes: a prefix and six more characters.
            if (name.size() <= 7 || !it.value().contains(name.chopped(6)))
                continue;
            const QFileInfo temp(dir.filePath(name));
            if (temp.isSymLink() || temp.lastModified().toUTC() > cutoff)
                continue;
            const QByteArray tempName = QFile::encodeName(temp.filePath());
            const int fd = ::open(tempName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0)
                continue;
            const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (free && ::unlink(tempName.constData()) == 0)
                ++removed;
            ::close(fd);
        }
    }
    return removed;
}

void IgnoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

WriteResult AppendToFile(const QString& path, const QByteArray& data)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return failure("open", errno);
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return failure("open", e);
    }
    int err = 0;
    if (!WriteAll(fd, data, &err)) {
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
