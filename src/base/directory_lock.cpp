/*
 * Holds an flock through an open directory descriptor, where fd_ is -1 whenever nothing is locked.
 */
#include "base/directory_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vs {

DirectoryLock::~DirectoryLock()
{
    Unlock();
}

bool DirectoryLock::TryLock(const QString& dir)
{
    // A lock held before is given up first, even if the new attempt then fails.
    Unlock();
    if (dir.isEmpty())
        return true;
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read before close, which may overwrite errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    fd_ = fd;
    return true;
}

void DirectoryLock::Unlock()
{
    if (fd_ < 0)
        return;
    ::close(fd_); // releases the lock
    fd_ = -1;
}

} // namespace vs
