// Preloaded into the fault helper to make one file operation fail or kill the
// process, so that the tests can prove what a failure at each step leaves on
// disk. Only calls on files under VS_FAULT_DIR are touched.
//
//   VS_FAULT_OP     write | fsync | rename (also renameat2) | close | mkstemp
//                   | fsetxattr | link (linkat)
//   VS_FAULT_MODE   fail (return -1 with VS_FAULT_ERRNO), kill (SIGKILL
//                   before the call), short (write: at most one byte), edit
//                   (another program's edit just before the call, which then
//                   runs: VS_EDIT_BYTES written over VS_EDIT_PATH, or put in
//                   its place by a rename when VS_EDIT_RENAME is set)
//   VS_FAULT_ERRNO  errno for fail (default ENOSPC)
//   VS_FAULT_AFTER  let this many matching calls through first (default 0)
//   VS_FAULT_TIMES  fault this many calls, then pass (default: every one)
//   VS_FREEZE_TIMES 1: stat and fstat report the times first seen for any
//                   file there, as a file system whose clock has not ticked
//   VS_NO_LINKS     1: every linkat there fails with EXDEV, as for a backup
//                   on another file system
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

struct Plan {
    const char* op = nullptr;
    const char* mode = "fail";
    const char* dir = nullptr;
    int err = ENOSPC;
    long after = 0;
    long times = -1;
    long seen = 0;
};

Plan& plan()
{
    static Plan p = [] {
        Plan q;
        q.op = std::getenv("VS_FAULT_OP");
        if (const char* m = std::getenv("VS_FAULT_MODE"))
            q.mode = m;
        q.dir = std::getenv("VS_FAULT_DIR");
        if (const char* e = std::getenv("VS_FAULT_ERRNO"))
            q.err = std::atoi(e);
        if (const char* a = std::getenv("VS_FAULT_AFTER"))
            q.after = std::atol(a);
        if (const char* t = std::getenv("VS_FAULT_TIMES"))
            q.times = std::atol(t);
        return q;
    }();
    return p;
}

bool underDir(const char* path)
{
    const char* dir = plan().dir;
    return dir && path && std::strncmp(path, dir, std::strlen(dir)) == 0;
}

bool fdUnderDir(int fd)
{
    if (fd <= 2)
        return false;
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    return underDir(path);
}

void edit()
{
    const char* path = std::getenv("VS_EDIT_PATH");
    const char* bytes = std::getenv("VS_EDIT_BYTES");
    if (!path || !bytes)
        return;
    const bool byRename = std::getenv("VS_EDIT_RENAME") != nullptr;
    char written[PATH_MAX];
    std::snprintf(written, sizeof written, "%s%s", path, byRename ? ".edit" : "");
    const int fd = ::open(written, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, bytes, std::strlen(bytes)) < 0) { /* the test sees the page unchanged */
    }
    ::close(fd);
    if (byRename)
        ::renameat(AT_FDCWD, written, AT_FDCWD, path);
}

// Whether this call of op is the one to fault; kills the process when asked.
bool strike(const char* op, bool inDir)
{
    Plan& p = plan();
    if (!p.op || !inDir || std::strcmp(p.op, op) != 0)
        return false;
    const long index = p.seen++;
    if (index < p.after || (p.times >= 0 && index >= p.after + p.times))
        return false;
    if (std::strcmp(p.mode, "kill") == 0)
        ::kill(::getpid(), SIGKILL);
    if (std::strcmp(p.mode, "edit") == 0) {
        edit();
        return false;
    }
    return true;
}

template <typename F> F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void freezeTimes(struct stat* st)
{
    static bool frozen = false;
    static struct timespec mtime, ctime;
    if (!frozen) {
        frozen = true;
        mtime = st->st_mtim;
        ctime = st->st_ctim;
    }
    st->st_mtim = mtime;
    st->st_ctim = ctime;
}

bool freezing()
{
    static const bool on = std::getenv("VS_FREEZE_TIMES") != nullptr;
    return on;
}

} // namespace

extern "C" {

int stat(const char* path, struct stat* st)
{
    static auto next = real<int (*)(const char*, struct stat*)>("stat");
    const int rc = next(path, st);
    if (rc == 0 && freezing() && underDir(path))
        freezeTimes(st);
    return rc;
}

int fstat(int fd, struct stat* st)
{
    static auto next = real<int (*)(int, struct stat*)>("fstat");
    const int rc = next(fd, st);
    if (rc == 0 && freezing() && fdUnderDir(fd))
        freezeTimes(st);
    return rc;
}

ssize_t write(int fd, const void* buf, size_t count)
{
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (strike("write", fdUnderDir(fd))) {
        if (std::strcmp(plan().mode, "short") == 0)
            return next(fd, buf, count > 1 ? 1 : count);
        errno = plan().err;
        return -1;
    }
    return next(fd, buf, count);
}

int fsync(int fd)
{
    static auto next = real<int (*)(int)>("fsync");
    if (strike("fsync", fdUnderDir(fd))) {
        errno = plan().err;
        return -1;
    }
    return next(fd);
}

int close(int fd)
{
    static auto next = real<int (*)(int)>("close");
    if (strike("close", fdUnderDir(fd))) {
        // A failed close still releases the descriptor, as on Linux.
        next(fd);
        errno = plan().err;
        return -1;
    }
    return next(fd);
}

int rename(const char* from, const char* to)
{
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if (strike("rename", underDir(to))) {
        errno = plan().err;
        return -1;
    }
    return next(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    static auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (strike("rename", underDir(to))) {
        errno = plan().err;
        return -1;
    }
    return next(fromDir, from, toDir, to, flags);
}

int mkstemp(char* pattern)
{
    static auto next = real<int (*)(char*)>("mkstemp");
    if (strike("mkstemp", underDir(pattern))) {
        errno = plan().err;
        return -1;
    }
    return next(pattern);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    static auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (underDir(to) && std::getenv("VS_NO_LINKS")) {
        errno = EXDEV;
        return -1;
    }
    if (strike("link", underDir(to))) {
        errno = plan().err;
        return -1;
    }
    return next(fromDir, from, toDir, to, flags);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    static auto next = real<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    if (strike("fsetxattr", fdUnderDir(fd))) {
        errno = plan().err;
        return -1;
    }
    return next(fd, name, value, size, flags);
}

} // extern "C"
