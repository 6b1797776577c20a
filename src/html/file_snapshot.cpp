/*
 * Turns stat results into snapshots and compares them, with a failed stat carried along as an
 * invalid snapshot that matches nothing.
 */
#include "html/file_snapshot.h"

#include <QFile>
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
    // Seconds and nanoseconds go into one number, so two writes within the same second can still
    // differ.
    snapshot.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    snapshot.inode = st.st_ino;
    snapshot.device = st.st_dev;
    return snapshot;
}

} // namespace

FileSnapshot TakeSnapshot(const QString& path)
{
    struct stat st { };
    return StatFile(path, st) ? FromStat(st) : FileSnapshot {};
}

FileSnapshot TakeSnapshotOfOpenFile(int fd)
{
    struct stat st { };
    return ::fstat(fd, &st) == 0 ? FromStat(st) : FileSnapshot {};
}

bool SameMetadata(const FileSnapshot& a, const FileSnapshot& b)
{
    // Validity is asked first: two failed stats have equal fields and would otherwise pass as the
    // same file.
    return a.IsValid() && b.IsValid() && a.size == b.size && a.mtimeNs == b.mtimeNs && a.inode == b.inode
        && a.device == b.device;
}

bool FileMetadataUnchangedSince(const QString& path, const FileSnapshot& snapshot)
{
    struct stat st { };
    return snapshot.IsValid() && StatFile(path, st) && SameMetadata(FromStat(st), snapshot);
}

} // namespace vs
