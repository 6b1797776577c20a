#pragma once

#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>

// A file made from the bytes of its name, for names that are not UTF-8. Qt
// cannot name such a file, so the temporary directory holding it could not
// remove it: it removes itself. Declare it after that directory.
class RawNameFile {
public:
    explicit RawNameFile(QByteArray path, const QByteArray& content = {})
        : path_(std::move(path))
    {
        const int fd = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ok_ = fd >= 0 && ::write(fd, content.constData(), size_t(content.size())) == content.size();
        if (fd >= 0)
            ::close(fd);
    }
    ~RawNameFile() { ::unlink(path_.constData()); }
    RawNameFile(const RawNameFile&) = delete;
    RawNameFile& operator=(const RawNameFile&) = delete;

    bool ok() const { return ok_; }

private:
    QByteArray path_;
    bool ok_ = false;
};
