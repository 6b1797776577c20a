#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vs {

// What a page was when the run read it. Before the page is replaced, the run
// compares the file on disk with this, so that a page someone changed during
// the check is never overwritten with a corrected copy of the old text.
struct FileSnapshot {
    qint64 size = -1;
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    quint64 contentHash = 0; // of the bytes read (ContentHash)
    bool IsValid() const { return size >= 0; }
};

// The file's metadata now (stat, following symlinks) and the hash of `bytes`,
// the content that was read from it. An invalid snapshot when stat fails.
FileSnapshot TakeSnapshot(const QString& path, QByteArrayView bytes);

// The same from an open descriptor (fstat): the metadata of the very file the
// bytes came from, even when its name was replaced meanwhile.
FileSnapshot TakeSnapshotOfOpenFile(int fd, QByteArrayView bytes);

// Size, modification time, inode and device are the same (the hashes are not compared).
bool SameMetadata(const FileSnapshot& a, const FileSnapshot& b);

// True when the file on disk still has the size, modification time, inode and
// content recorded in `snapshot`.
bool FileUnchangedSince(const QString& path, const FileSnapshot& snapshot);

// The cheap part of FileUnchangedSince: metadata only, the content is not read.
bool FileMetadataUnchangedSince(const QString& path, const FileSnapshot& snapshot);

// A fast 64-bit hash of bytes, as FileSnapshot::contentHash holds it. It only
// has to notice a page that someone else changed, not resist an attacker, and
// the replacement compares the bytes themselves anyway.
quint64 ContentHash(QByteArrayView bytes);

} // namespace vs
