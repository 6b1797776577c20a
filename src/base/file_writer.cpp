#include "base/file_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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

void syncDirectory(const QByteArray& dir)
{
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return;
    ::fsync(dfd);
    ::close(dfd);
}

} // namespace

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

WriteResult WriteFileAtomically(const QString& path, const QByteArray& data)
{
    const QString target = resolveTarget(path);
    const QByteArray targetBytes = QFile::encodeName(target);
    const QByteArray dirBytes = QFile::encodeName(QFileInfo(target).absolutePath());

    struct stat old { };
    const bool exists = ::stat(targetBytes.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return failure("not a regular file", EINVAL);
    if (exists && old.st_nlink > 1)
        return { false, EMLINK,
            QCoreApplication::translate(
                "vs::FileWriter", "the file has %1 hard links, which replacing it would cut off")
                .arg(old.st_nlink) };
    // The rename needs only the directory's permission; a file its owner made
    // read-only must stay as it is all the same.
    if (exists && ::faccessat(AT_FDCWD, targetBytes.constData(), W_OK, AT_EACCESS) != 0)
        return failure("the file is read-only", errno);

    QByteArray tmpName = temporaryPattern(target);
    const int fd = ::mkstemp(tmpName.data());
    if (fd < 0)
        return failure("create temporary file", errno);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    auto abandon = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(tmpName.constData());
        return failure(step, err);
    };

    int err = 0;
    if (!WriteAll(fd, data, &err))
        return abandon("write", err);

    if (exists) {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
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
    const QStringList names
        = dir.entryList({ prefix + QStringLiteral("??????") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QFileInfo temp(dir.filePath(name));
        // Exactly the names mkstemp makes: the prefix and six more characters.
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix) || temp.isSymLink())
            continue;
        if (temp.lastModified().toUTC() > cutoff)
            continue;
        if (QFile::remove(temp.filePath()))
            ++removed;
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
