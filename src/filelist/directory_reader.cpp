#include "filelist/directory_reader.h"

#include "filelist/file_list_entries.h"
#include "shell/path_utils.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vs {

namespace {

bool isAscii(const char* name, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(name[i]) >= 0x80)
            return false;
    }
    return true;
}

// Decodes a file name, or gives a null string when it is not valid UTF-8.
QString decodeName(const char* name)
{
    const size_t length = std::strlen(name);
    if (isAscii(name, length))
        return QString::fromLatin1(name, qsizetype(length));
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(QByteArrayView(name, qsizetype(length)));
    if (decoder.hasError())
        return {};
    return text;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

ReadStatus ReadDirectory(const QString& directory, DirectoryContents& contents)
{
    contents.files.clear();
    contents.subdirectories.clear();
    const QByteArray path = QFile::encodeName(directory);
    std::unique_ptr<DIR, DirCloser> dir(::opendir(path.constData()));
    if (!dir)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
    const int fd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue;
        unsigned char type = entry->d_type;
        struct stat st { };
        bool statted = false;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // Follow the link; a dangling one or a loop fails here and is left out.
            if (::fstatat(fd, entry->d_name, &st, 0) != 0)
                continue;
            statted = true;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type != DT_REG && type != DT_DIR)
            continue;
        QString name = decodeName(entry->d_name);
        if (name.isNull())
            continue;
        if (type == DT_REG) {
            contents.files.append(std::move(name));
            continue;
        }
        if (!statted && ::fstatat(fd, entry->d_name, &st, 0) != 0)
            continue;
        contents.subdirectories.push_back({ std::move(name), st.st_dev, st.st_ino });
    }
    SortForDisplay(contents.files);
    std::sort(contents.subdirectories.begin(), contents.subdirectories.end(),
        [](const Subdirectory& a, const Subdirectory& b) { return DisplayLess(a.name, b.name); });
    return ReadStatus::Ok;
}

bool DirectoryIdentity(const QString& directory, dev_t& device, ino_t& inode)
{
    struct stat st { };
    if (::stat(QFile::encodeName(directory).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

bool IsDirAccessible(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return false;
    const int probe = TestFileOpen(AddBackslash(trimmed) + QStringLiteral("anyfile."));
    if (probe != 0 && probe != 1)
        return false;
    // The probe can pass in a directory that may be searched but not read.
    std::unique_ptr<DIR, DirCloser> dir(::opendir(QFile::encodeName(trimmed).constData()));
    return bool(dir);
}

} // namespace vs
