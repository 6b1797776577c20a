/*
 * Works out which roots a directory browser offers and which directory to open on each.
 * BrowseDrives filters the mounted volumes through IsUserVolume, except on Windows, where the
 * system's drive list is taken as it is. DriveOfPath then maps a path back to one of those roots,
 * and DriveDirectories uses that root as the key for the last directory seen there.
 */
#include "base/browse_drives.h"

#include "base/path_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace vs {

namespace {

bool isPseudoFileSystem(const QString& type)
{
    static const QStringList pseudo = {
        QStringLiteral("proc"),
        QStringLiteral("sysfs"),
        QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),
        QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),
        QStringLiteral("securityfs"),
        QStringLiteral("pstore"),
        QStringLiteral("bpf"),
        QStringLiteral("debugfs"),
        QStringLiteral("tracefs"),
        QStringLiteral("configfs"),
        QStringLiteral("fusectl"),
        QStringLiteral("mqueue"),
        QStringLiteral("hugetlbfs"),
        QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"),
        QStringLiteral("nsfs"),
        QStringLiteral("efivarfs"),
        QStringLiteral("ramfs"),
        QStringLiteral("rpc_pipefs"),
        QStringLiteral("selinuxfs"),
        QStringLiteral("squashfs"),
        QStringLiteral("tmpfs"),
        QStringLiteral("overlay"),
        QStringLiteral("fuse.portal"),
        QStringLiteral("fuse.gvfsd-fuse"),
    };
    return pseudo.contains(type, Qt::CaseInsensitive);
}

bool isUnder(const QString& path, const QString& dir)
{
    // The added slash keeps similar names apart: /sys/fs is under /sys, but /system is not.
    return path == dir || path.startsWith(dir + QLatin1Char('/'));
}

bool isSystemPlace(const QString& root)
{
    static const QStringList places = { QStringLiteral("/proc"), QStringLiteral("/sys"),
        QStringLiteral("/dev"), QStringLiteral("/snap"), QStringLiteral("/boot/efi") };
    for (const QString& place : places) {
        if (isUnder(root, place))
            return true;
    }
    // /run holds runtime state, except the removable media mounted below /run/media.
    return isUnder(root, QStringLiteral("/run")) && !isUnder(root, QStringLiteral("/run/media"));
}

} // namespace

bool IsUserVolume(const QString& rootPath, const QString& fileSystemType)
{
    if (rootPath.isEmpty())
        return false;
    // Accepted before the type is looked at: in a container the root itself is often an overlay,
    // which the list above would reject.
    if (rootPath == QStringLiteral("/"))
        return true;
    // Docker's bind mounts of single files (/etc/hosts...) are no place to browse.
    if (!QFileInfo(rootPath).isDir())
        return false;
    return !isPseudoFileSystem(fileSystemType) && !isSystemPlace(rootPath);
}

QStringList BrowseDrives()
{
#ifdef Q_OS_WIN
    QStringList drives;
    for (const QFileInfo& drive : QDir::drives())
        drives << QDir::toNativeSeparators(drive.absolutePath()).left(2);
    return drives;
#else
    QStringList drives { QStringLiteral("/") };
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // A volume can be mounted over the same root twice, and "/" is already in the list, so
        // duplicates are skipped.
        if (IsUserVolume(root, QString::fromLatin1(volume.fileSystemType())) && !drives.contains(root))
            drives << root;
    }
    // Sorting starts at the second entry so that "/" stays first.
    std::sort(drives.begin() + 1, drives.end());
    return drives;
#endif
}

QString DriveOfPath(const QStringList& drives, const QString& path)
{
    QString best;
    for (const QString& drive : drives) {
        const QString root = AddBackslash(drive);
        const bool holds = path == drive || AddBackslash(path).startsWith(root);
        // With drives / and /media/usb, the path /media/usb/site lies on both; the longer root
        // wins, whatever the order of the list.
        if (holds && drive.size() > best.size())
            best = drive;
    }
    return best;
}

bool IsReadableDirectory(const QString& path)
{
    const QFileInfo info(path);
    // On Linux, listing a directory's names takes read permission, and reaching the entries takes
    // execute permission.
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

QString DriveDirectories::Remember(const QStringList& drives, const QString& path)
{
    const QString drive = DriveOfPath(drives, path);
    if (!drive.isEmpty())
        directories_[drive] = path;
    return drive;
}

QString DriveDirectories::DirectoryFor(const QString& drive) const
{
    // A drive with nothing recorded yields an empty string, which fails the check below and so
    // opens the drive itself.
    const QString last = directories_.value(drive);
    return IsReadableDirectory(last) ? last : drive;
}

} // namespace vs
