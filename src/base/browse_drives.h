#pragma once

#include <QHash>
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

// The last directory the browser showed on each drive: Linux has no current
// directory per drive, so this stands in for it.
class DriveDirectories {
public:
    // Records `path` as the last directory of its drive among `drives` and
    // returns that drive; empty (and nothing recorded) when none holds it.
    QString Remember(const QStringList& drives, const QString& path);
    // Where choosing `drive` opens: its last directory while that can still
    // be listed, else the drive's root.
    QString DirectoryFor(const QString& drive) const;

private:
    QHash<QString, QString> directories_;
};

} // namespace vs
