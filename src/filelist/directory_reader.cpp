/*
 * Reads one directory at a time and sorts its entries into what a file-list walk may use and what
 * it must leave out. ReadDirectory settles each entry's type, following symlinks, then tests links
 * against the project root and decodes names. The root is compared byte by byte with realpath
 * results, so it should come from RealDirectoryPath. The remaining functions give a directory's
 * device and inode, and test whether it can be listed.
 */
#include "filelist/directory_reader.h"

#include "base/path_utils.h"
#include "filelist/file_list_entries.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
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
        // Where char is signed, a byte such as 0xC3 is negative and would pass as ASCII without
        // the cast.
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
    // Stateless makes a sequence cut off at the end of the name an error; otherwise the decoder
    // would hold its bytes for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(QByteArrayView(name, qsizetype(length)));
    if (decoder.hasError())
        return {};
    return text;
}

// Whether the link's real target lies in the project (the root itself or below it).
bool leadsInside(const QByteArray& directory, const char* name, const QByteArray& projectRoot)
{
    char resolved[PATH_MAX];
    if (!::realpath((directory + '/' + name).constData(), resolved))
        return false;
    const QByteArrayView target(resolved);
    if (projectRoot == "/" || target == projectRoot)
        return true;
    // The slash test keeps siblings out: with root /srv/site, /srv/site/a passes, but /srv/site2/a
    // has a 2 where the slash must be.
    return target.startsWith(projectRoot) && target.size() > projectRoot.size()
        && target[projectRoot.size()] == '/';
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

ReadStatus ReadDirectory(const QString& directory, const QByteArray& projectRoot, DirectoryContents& contents)
{
    contents = DirectoryContents();
    const QByteArray path = QFile::encodeName(directory);
    std::unique_ptr<DIR, DirCloser> dir(::opendir(path.constData()));
    if (!dir)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
    // The descriptor belongs to the stream and is closed with it, so it must not be closed
    // separately.
    const int fd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        // This also drops "." and "..", which would send a walk round in circles.
        if (entry->d_name[0] == '.')
            continue;
        unsigned char type = entry->d_type;
        struct stat st { };
        bool statted = false;
        bool link = type == DT_LNK;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // Some file systems report no type. This first call looks at the entry itself, only to
            // learn whether it is a link; the next one overwrites st with the target's data.
            if (type == DT_UNKNOWN && ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                link = S_ISLNK(st.st_mode);
            // Follow the link; a dangling one or a loop fails here and is left out.
            if (::fstatat(fd, entry->d_name, &st, 0) != 0)
                continue;
            statted = true;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type != DT_REG && type != DT_DIR)
            continue;
        // Only links pay for the realpath call; ordinary entries are taken as inside.
        const bool outside = link && !leadsInside(path, entry->d_name, projectRoot);
        QString name = decodeName(entry->d_name);
        if (type == DT_REG) {
            // The name is tested before the target, so a badly named link leading outside is noted
            // once, as invalid.
            if (name.isNull())
                contents.invalidFileNames.append(QString::fromLatin1(entry->d_name));
            else if (outside)
                contents.outsideFileLinks.append(std::move(name));
            else
                contents.files.append(std::move(name));
            continue;
        }
        if (name.isNull()) {
            ++contents.invalidDirectoryNames;
            continue;
        }
        if (outside) {
            ++contents.outsideDirectoryLinks;
            continue;
        }
        // A directory whose type came from readdir has no device and inode yet. One that vanished
        // in the meantime fails here and is skipped.
        if (!statted && ::fstatat(fd, entry->d_name, &st, 0) != 0)
            continue;
        contents.subdirectories.push_back({ std::move(name), st.st_dev, st.st_ino });
    }
    SortForDisplay(contents.files);
    std::sort(contents.subdirectories.begin(), contents.subdirectories.end(),
        [](const Subdirectory& a, const Subdirectory& b) { return DisplayLess(a.name, b.name); });
    return ReadStatus::Ok;
}

QByteArray RealDirectoryPath(const QString& directory)
{
    const QByteArray path = QFile::encodeName(directory);
    char resolved[PATH_MAX];
    if (!::realpath(path.constData(), resolved))
        return path;
    return QByteArray(resolved);
}

bool DirectoryIdentity(const QString& directory, dev_t& device, ino_t& inode)
{
    struct stat st { };
    // stat follows links, so a link and its target give the same identity. On failure the outputs
    // stay untouched.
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
