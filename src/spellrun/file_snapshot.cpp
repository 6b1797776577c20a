/*
 * Records what a file was when it was read and later tells whether it is still the same. A
 * snapshot joins the metadata from stat with a hash of bytes that the caller passes in. The later
 * check compares the metadata first and reads the content only when that matches.
 */
#include "spellrun/file_snapshot.h"

#include <QFile>
#include <QHashFunctions>
#include <sys/stat.h>

namespace vs {
namespace {

bool StatFile(const QString& path, struct stat& st)
{
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

FileSnapshot FromStat(const struct stat& st)
{
    FileSnapshot snapshot;
    snapshot.size = st.st_size;
    // Widened to 64 bits before multiplying, so the nanoseconds fit: 2 s and 5 ns give 2000000005.
    snapshot.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    snapshot.inode = st.st_ino;
    snapshot.device = st.st_dev;
    return snapshot;
}

} // namespace

quint64 ContentHash(QByteArrayView bytes)
{
    // A fixed seed: the process's random one would do too, but a fixed one
    // gives the same value in every run.
    return quint64(qHashBits(bytes.data(), size_t(bytes.size()), 0x5eed5eedu));
}

FileSnapshot TakeSnapshot(const QString& path, QByteArrayView bytes)
{
    struct stat st { };
    if (!StatFile(path, st))
        return {};
    FileSnapshot snapshot = FromStat(st);
    snapshot.contentHash = ContentHash(bytes);
    return snapshot;
}

FileSnapshot TakeSnapshotOfOpenFile(int fd, QByteArrayView bytes)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return {};
    FileSnapshot snapshot = FromStat(st);
    snapshot.contentHash = ContentHash(bytes);
    return snapshot;
}

bool SameMetadata(const FileSnapshot& a, const FileSnapshot& b)
{
    // Two failed snapshots have equal fields, so without the IsValid tests they would count as the
    // same file.
    return a.IsValid() && b.IsValid() && a.size == b.size && a.mtimeNs == b.mtimeNs && a.inode == b.inode
        && a.device == b.device;
}

bool FileMetadataUnchangedSince(const QString& path, const FileSnapshot& snapshot)
{
    struct stat st { };
    return snapshot.IsValid() && StatFile(path, st) && SameMetadata(FromStat(st), snapshot);
}

bool FileUnchangedSince(const QString& path, const FileSnapshot& snapshot)
{
    if (!FileMetadataUnchangedSince(path, snapshot))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The content is compared too, because an edit can keep the size and restore the modification
    // time.
    return file.error() == QFileDevice::NoError && bytes.size() == snapshot.size
        && ContentHash(bytes) == snapshot.contentHash;
}

} // namespace vs
