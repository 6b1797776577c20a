#pragma once

#include <QString>

namespace vs {

// An advisory lock on a directory, held for as long as this lives: two runs
// of the program over one project never write its pages at once. It is an
// flock on the directory itself, so it leaves nothing in the directory, ends
// with the process however that ends, and binds only programs that ask for
// it. A file system that keeps no such locks gives no protection and no
// refusal either.
class DirectoryLock {
public:
    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // False only when another holder has the directory locked; a directory
    // that cannot be opened or locked otherwise is let through.
    bool TryLock(const QString& dir);
    void Unlock();

private:
    int fd_ = -1;
};

} // namespace vs
