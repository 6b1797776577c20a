#include "run/file_replace.h"

#include "base/file_writer.h"
#include "run/backup_path.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vs {
namespace {

ReplaceResult Failed(ReplaceOutcome outcome, const QString& reason, int error)
{
    return { outcome, reason, error };
}

ReplaceResult Failed(ReplaceOutcome outcome, const char* step, int error)
{
    return Failed(outcome,
        QLatin1String(step) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)), error);
}

ReplaceResult Failed(ReplaceOutcome outcome, const WriteResult& written)
{
    return Failed(outcome, written.message, written.error);
}

ReplaceResult ChangedOnDisk()
{
    return Failed(ReplaceOutcome::ChangedOnDisk,
        QCoreApplication::translate("vs::FileReplace", "File changed on disk during the check"), 0);
}

bool ReadsBack(const QString& path, const QByteArray& expected)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == expected && file.error() == QFileDevice::NoError;
}

bool IsTheFile(const QString& backupPath, const FileSnapshot& page)
{
    struct stat st { };
    return ::stat(QFile::encodeName(backupPath).constData(), &st) == 0 && quint64(st.st_ino) == page.inode
        && quint64(st.st_dev) == page.device;
}

mode_t ModeOf(const QString& path, mode_t otherwise)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : otherwise;
}

// Whether two paths name one file.
bool SameFile(const QString& a, const QString& b)
{
    struct stat sa { };
    struct stat sb { };
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0
        && ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_ino == sb.st_ino
        && sa.st_dev == sb.st_dev;
}

// The page as read, already whole on disk, becomes the backup under a second
// name: nothing is written but a directory entry, no file is made, and the
// replacement, which takes the page's name from it, leaves it the backup's
// alone. Only for a page with one name, whose owner may write it (as a copied
// backup) and with no special mode bits; false, with nothing changed, where
// the page is no longer what was read or the file system cannot link (the
// backup on another one), and the caller copies instead.
bool LinkBackup(const QString& path, const QString& backupPath, const QByteArray& originalBytes,
    const FileSnapshot& readAs)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    // The old bytes must be on disk before a name depends on them.
    const bool usable = ::fstat(fd, &st) == 0 && st.st_nlink == 1 && (st.st_mode & S_IWUSR)
        && (st.st_mode & 07000) == 0 && SameMetadata(TakeSnapshotOfOpenFile(fd), readAs)
        && HoldsExactly(fd, originalBytes) && ::fdatasync(fd) == 0;
    const bool linked = usable && LinkAtomically(fd, backupPath).ok;
    ::close(fd);
    // Linked, but the directory's fsync failed: the copy takes its place.
    if (!linked && usable && SameFile(path, backupPath))
        ::unlink(QFile::encodeName(backupPath).constData());
    return linked;
}

// After a linked backup, a page that was not replaced must not share its
// file with its backup: the backup becomes a copy of the bytes read.
void SeparateBackup(const QString& path, const QString& backupPath, const QByteArray& originalBytes)
{
    if (SameFile(path, backupPath))
        WriteFileAtomically(backupPath, originalBytes, {}, int(ModeOf(path, 0600) | 0200), 2);
}

// The backup is open to no more people than the page, and a folder made for
// it to no more than the page's folder. *linked tells a backup made by
// LinkBackup.
ReplaceResult WriteBackup(const QString& path, const QString& backupPath, const QString& backupDir,
    const QByteArray& originalBytes, const FileSnapshot& page, bool* linked)
{
    const QString root = backupDir.isEmpty() ? QFileInfo(backupPath).absolutePath() : backupDir;
    const WriteResult prepared
        = PrepareBackupPath(backupPath, root, ModeOf(QFileInfo(path).absolutePath(), 0700));
    if (!prepared.ok)
        return Failed(ReplaceOutcome::BackupFailed, prepared);
    if (IsTheFile(backupPath, page))
        return Failed(ReplaceOutcome::BackupFailed,
            QCoreApplication::translate("vs::FileReplace", "The backup would be the file itself"), EINVAL);
    *linked = LinkBackup(path, backupPath, originalBytes, page);
    if (*linked)
        return {};
    // Its owner may write it, so that a read-only page's backup can be
    // replaced by the next one.
    const WriteResult written
        = WriteFileAtomically(backupPath, originalBytes, {}, int(ModeOf(path, 0600) | 0200));
    if (!written.ok)
        return Failed(ReplaceOutcome::BackupFailed, written);
    if (!ReadsBack(backupPath, originalBytes))
        return Failed(ReplaceOutcome::BackupFailed,
            QCoreApplication::translate("vs::FileReplace", "The backup did not read back as written"), EIO);
    return {};
}

// The file the run is about to replace is still the one it read: the same
// inode, size and time, and the same bytes.
StillAsRead StillTheFileRead(const FileSnapshot& readAs, const QByteArray& originalBytes)
{
    return [&readAs, &originalBytes](int fd) {
        return SameMetadata(TakeSnapshotOfOpenFile(fd), readAs) && HoldsExactly(fd, originalBytes);
    };
}

nlink_t LinkCount(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
}

bool WriteAllFromStart(int fd, const QByteArray& bytes, int* err)
{
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        *err = errno;
        return false;
    }
    return WriteAll(fd, bytes, err);
}

// Puts bytes into the open file from its start and cuts it to their length.
bool OverwriteWhole(int fd, const QByteArray& bytes, const char** step, int* err)
{
    *step = "write";
    if (!WriteAllFromStart(fd, bytes, err))
        return false;
    *step = "truncate";
    if (::ftruncate(fd, off_t(bytes.size())) != 0) {
        *err = errno;
        return false;
    }
    *step = "flush to disk";
    if (::fsync(fd) != 0) {
        *err = errno;
        return false;
    }
    return true;
}

// Keeps every name of a hard-linked page: the same inode gets the new bytes.
// This cannot be atomic, which is why it only happens after a verified
// backup; a failure puts the old bytes back as far as the system lets it.
ReplaceResult WriteInPlace(const QString& path, const QByteArray& originalBytes, const FileSnapshot& readAs,
    const QByteArray& newBytes)
{
    if ((ModeOf(path, 0) & 0222) == 0)
        return Failed(ReplaceOutcome::WriteFailed, "the file is read-only", EACCES);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Failed(ReplaceOutcome::WriteFailed, "open", errno);
    // The last look before the bytes change.
    if (!StillTheFileRead(readAs, originalBytes)(fd)) {
        ::close(fd);
        return ChangedOnDisk();
    }
    const char* step = nullptr;
    int err = 0;
    if (!OverwriteWhole(fd, newBytes, &step, &err)) {
        const char* ignoredStep = nullptr;
        int ignored = 0;
        OverwriteWhole(fd, originalBytes, &ignoredStep, &ignored);
        ::close(fd);
        return Failed(ReplaceOutcome::WriteFailed, step, err);
    }
    if (::close(fd) != 0)
        return Failed(ReplaceOutcome::WriteFailed, "close", errno);
    if (!ReadsBack(path, newBytes))
        return Failed(ReplaceOutcome::WriteFailed,
            QCoreApplication::translate("vs::FileReplace", "The file did not read back as written"), EIO);
    return {};
}

// A run stopped between linking the backup and replacing the page left the
// page a second name, its backup's: dropping that name loses nothing.
bool IsLeftBackupLink(const QString& path, const QString& backupPath, const FileSnapshot& readAs)
{
    struct stat st { };
    return !backupPath.isEmpty() && LinkCount(path) == 2 && IsTheFile(backupPath, readAs)
        && ::lstat(QFile::encodeName(backupPath).constData(), &st) == 0 && S_ISREG(st.st_mode)
        && QFileInfo(backupPath).canonicalFilePath() != QFileInfo(path).canonicalFilePath();
}

} // namespace

ReplaceResult ReplaceHtmlFile(const QString& path, const QByteArray& originalBytes,
    const FileSnapshot& readAs, const QByteArray& newBytes, const QString& backupPath,
    const QString& backupDir)
{
    // The backup is made of originalBytes: they must be what is on disk.
    if (!FileMetadataUnchangedSince(path, readAs) || !ReadsBack(path, originalBytes))
        return ChangedOnDisk();
    if (IsLeftBackupLink(path, backupPath, readAs))
        ::unlink(QFile::encodeName(backupPath).constData());
    const bool hardLinked = LinkCount(path) > 1;
    if (hardLinked && backupPath.isEmpty())
        return Failed(ReplaceOutcome::HardLinkedNoBackup,
            QCoreApplication::translate("vs::FileReplace", "The file has several hard links"), EMLINK);
    bool linked = false;
    if (!backupPath.isEmpty()) {
        const ReplaceResult backup = WriteBackup(path, backupPath, backupDir, originalBytes, readAs, &linked);
        if (backup.outcome != ReplaceOutcome::Replaced)
            return backup;
        // Writing the backup took a while.
        if (!FileMetadataUnchangedSince(path, readAs)) {
            if (linked)
                SeparateBackup(path, backupPath, originalBytes);
            return ChangedOnDisk();
        }
    }
    if (hardLinked)
        return WriteInPlace(path, originalBytes, readAs, newBytes);
    const WriteResult written
        = WriteFileAtomically(path, newBytes, StillTheFileRead(readAs, originalBytes), -1, linked ? 2 : 1);
    if (!written.ok && linked)
        SeparateBackup(path, backupPath, originalBytes);
    if (written.changedMeanwhile)
        return ChangedOnDisk();
    if (!written.ok)
        return Failed(ReplaceOutcome::WriteFailed, written);
    return {};
}

} // namespace vs
