#pragma once

#include <QString>
#include <QStringList>

namespace vs {

// The "drives" of the directory browser: on Linux "/" and the mounted
// volumes a user keeps files on; on Windows the drive roots.

// False for the kernel's and the system's own mounts (proc, sysfs, cgroups,
// snap images, the tmpfs under /run and /dev...), which hold no web sites.
bool IsUserVolume(const QString& rootPath, const QString& fileSystemType);

// "/" first, then the other user volumes in name order.
QStringList BrowseDrives();

// The drive of `drives` that holds `path`: the longest root that the path
// lies on; empty when none does.
QString DriveOfPath(const QStringList& drives, const QString& path);

// True when the directory exists and can be listed.
bool IsReadableDirectory(const QString& path);

} // namespace vs
