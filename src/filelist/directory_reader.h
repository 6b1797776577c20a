#pragma once

#include <QByteArray>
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
// nor FIFOs, sockets, devices or dangling links. Two kinds are left out but
// noted, so the user can be told: names that are not valid UTF-8 (no path
// built from them could be opened again) and symlinks whose target lies
// outside the project directory (the walk stays inside the project). The
// noted file names are for matching against the mask only; a name that is
// not UTF-8 is given as Latin-1.
struct DirectoryContents {
    QStringList files;
    std::vector<Subdirectory> subdirectories;
    QStringList invalidFileNames;
    QStringList outsideFileLinks;
    int invalidDirectoryNames = 0;
    int outsideDirectoryLinks = 0;
};

enum class ReadStatus { Ok, Missing, Unreadable };

// `projectRoot` is the real path (symlinks resolved) of the project
// directory; a symlink is followed only when its real target lies inside it.
ReadStatus ReadDirectory(
    const QString& directory, const QByteArray& projectRoot, DirectoryContents& contents);

// The real path of a directory, to hand to ReadDirectory; the path as it
// stands when it cannot be resolved.
QByteArray RealDirectoryPath(const QString& directory);

// The directory's own identity, to recognise it when a symlink leads back.
bool DirectoryIdentity(const QString& directory, dev_t& device, ino_t& inode);

// True when the (trimmed) path names a directory that can be listed.
bool IsDirAccessible(const QString& path);

} // namespace vs
