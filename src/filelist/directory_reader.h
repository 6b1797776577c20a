#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <vector>

namespace vs {

struct Subdirectory {
    QString name;
    dev_t device = 0;
    ino_t inode = 0;
};

// What a listing offers the file-list builders: regular files (and symlinks
// to them) and directories (and symlinks to them), both sorted by name
// without regard to case. Hidden names (a leading ".") are never offered,
// nor names that are not valid UTF-8 (no path built from them could be
// opened again), nor FIFOs, sockets, devices or dangling links.
struct DirectoryContents {
    QStringList files;
    std::vector<Subdirectory> subdirectories;
};

enum class ReadStatus { Ok, Missing, Unreadable };

ReadStatus ReadDirectory(const QString& directory, DirectoryContents& contents);

// The directory's own identity, to recognise it when a symlink leads back.
bool DirectoryIdentity(const QString& directory, dev_t& device, ino_t& inode);

// True when the (trimmed) path names a directory that can be listed.
bool IsDirAccessible(const QString& path);

} // namespace vs
