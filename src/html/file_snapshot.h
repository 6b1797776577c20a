#pragma once

#include <QString>

namespace vs {

// What a page was when the run read it. Before the page is replaced, the run
// compares the file on disk with this and with the bytes it kept, so that a
// page someone changed during the check is never overwritten with a
// corrected copy of the old text.
struct FileSnapshot {
    qint64 size = -1;
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool IsValid() const { return size >= 0; }
};

// The file's metadata now (stat, following symlinks). An invalid snapshot
// when stat fails.
FileSnapshot TakeSnapshot(const QString& path);

// The same from an open descriptor (fstat): the metadata of the very file the
// bytes came from, even when its name was replaced meanwhile.
FileSnapshot TakeSnapshotOfOpenFile(int fd);

// Size, modification time, inode and device are the same.
bool SameMetadata(const FileSnapshot& a, const FileSnapshot& b);

// True when the file on disk still has the metadata recorded in `snapshot`.
// Its content is compared with the kept bytes by the replacement itself.
bool FileMetadataUnchangedSince(const QString& path, const FileSnapshot& snapshot);

} // namespace vs
