/*
 * Takes paths apart, probes files and makes directories, the last two through direct POSIX calls
 * on names encoded by QFile::encodeName. Splitting off a file name accepts both separators, while
 * the parent lookup and directory creation split at kSeparator alone. AddBackslash gives
 * MakeDirectoryPath the closing separator its loop relies on.
 */
#include "base/path_utils.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vs {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

bool isDirectory(const QByteArray& path)
{
    struct stat st { };
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

QString AddBackslash(const QString& path)
{
    if (path.trimmed().isEmpty())
        return {};
    if (path.endsWith(kSeparator))
        return path;
    return path + kSeparator;
}

int TestFileOpen(const QString& file)
{
    // A null character would end the name early in the C call, so another file would be probed.
    if (file.isEmpty() || file.contains(QChar(0)))
        return 2;
    const QByteArray name = QFile::encodeName(file);
    // Non-blocking, so that a FIFO never stalls the probe.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Opening a directory for reading succeeds too, so the type of the open file decides between 0
    // and 2.
    if (fd >= 0) {
        struct stat st { };
        const bool dir = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        ::close(fd);
        return dir ? 2 : 0;
    }
    switch (errno) {
    case ENOENT: {
        // For "/a/b.txt" the cut is 2 and the parent "/a"; a bare name is looked up in the current
        // directory.
        const qsizetype cut = file.lastIndexOf(kSeparator);
        const QString parent = cut < 0 ? QStringLiteral(".")
            : cut == 0                 ? QStringLiteral("/")
                                       : file.left(cut);
        return isDirectory(QFile::encodeName(parent)) ? 1 : 2;
    }
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case ENAMETOOLONG:
    case EISDIR:
    case ELOOP:
    case EINVAL:
        return 2;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EROFS:
        return 3;
    default:
        return 4;
    }
}

QString GetFileNamePart(const QString& path)
{
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\')))
        return path.trimmed();
    // A path that ends in a separator names a directory: it has no file-name part.
    if (isSeparator(path.back()))
        return {};
    for (qsizetype i = path.size() - 2; i >= 0; --i) {
        if (isSeparator(path[i]))
            return path.mid(i + 1).trimmed();
    }
    return {};
}

bool MakeDirectoryPath(const QString& path)
{
    if (path.size() <= 1 || !path.startsWith(kSeparator) || isSeparator(path[1]))
        return false;
    const QString rest = AddBackslash(path);
    QString built;
    qsizetype start = 0;
    while (true) {
        const qsizetype next = rest.indexOf(kSeparator, start + 1);
        if (next < 0)
            break;
        // "/a/b/" is cut at 2 and 4, so built grows from "/a" to "/a/b".
        built += rest.mid(start, next - start);
        start = next;
        const QByteArray name = QFile::encodeName(built);
        struct stat st { };
        // An existing entry is passed over even when it is a file; a file in the middle then makes
        // the next mkdir fail.
        if (::lstat(name.constData(), &st) == 0)
            continue;
        // EEXIST means that something else made the entry since the lstat.
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    // A last component that exists as a file is no directory made.
    return isDirectory(QFile::encodeName(built));
}

} // namespace vs
