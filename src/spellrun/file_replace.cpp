/*
 * Replaces a page on disk in a fixed order: confirm that the file is still the one that was read,
 * back up the original bytes if a path was given, then write the new ones. A step runs only when
 * the one before it succeeded, so a failure before the last step leaves the page as it was. An
 * empty result means success, and a failure carries its outcome and a reason.
 */
#include "spellrun/file_replace.h"

#include "shell/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace vs {
namespace {

ReplaceResult Failed(ReplaceOutcome outcome, const QString& reason)
{
    return { outcome, reason };
}

bool ReadsBack(const QString& path, const QByteArray& expected)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == expected && file.error() == QFileDevice::NoError;
}

ReplaceResult WriteBackup(const QString& backupPath, const QByteArray& originalBytes)
{
    const QString dir = QFileInfo(backupPath).absolutePath();
    if (!QDir().mkpath(dir))
        return Failed(ReplaceOutcome::BackupFailed, QStringLiteral("Cannot create the directory ") + dir);
    const WriteResult written = WriteFileAtomically(backupPath, originalBytes);
    if (!written.ok)
        return Failed(ReplaceOutcome::BackupFailed, written.message);
    // Checked before the page is touched: an in-place write that stops halfway can only be undone
    // from this backup.
    if (!ReadsBack(backupPath, originalBytes))
        return Failed(
            ReplaceOutcome::BackupFailed, QStringLiteral("The backup did not read back as written"));
    return {};
}

nlink_t LinkCount(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
}

// Keeps every name of a hard-linked page: the same inode gets the new bytes.
ReplaceResult WriteInPlace(const QString& path, const QByteArray& newBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return Failed(ReplaceOutcome::WriteFailed, file.errorString());
    // Opening for ReadWrite keeps the old content, so the resize has to cut its tail: 90 bytes
    // written over 100 would leave 10 old ones at the end. The flush makes a late write error show
    // up here.
    if (file.write(newBytes) != newBytes.size() || !file.resize(newBytes.size()) || !file.flush())
        return Failed(ReplaceOutcome::WriteFailed, file.errorString());
    return {};
}

} // namespace

ReplaceResult ReplaceHtmlFile(const QString& path, const QByteArray& originalBytes,
    const FileSnapshot& readAs, const QByteArray& newBytes, const QString& backupPath)
{
    if (!FileUnchangedSince(path, readAs))
        return Failed(ReplaceOutcome::ChangedOnDisk, QStringLiteral("File changed on disk during the check"));
    const bool hardLinked = LinkCount(path) > 1;
    if (hardLinked && backupPath.isEmpty())
        return Failed(ReplaceOutcome::HardLinkedNoBackup, QStringLiteral("The file has several hard links"));
    if (!backupPath.isEmpty()) {
        const ReplaceResult backup = WriteBackup(backupPath, originalBytes);
        // Replaced only means that the backup succeeded here, since WriteBackup returns the same
        // empty result.
        if (backup.outcome != ReplaceOutcome::Replaced)
            return backup;
    }
    if (hardLinked)
        return WriteInPlace(path, newBytes);
    const WriteResult written = WriteFileAtomically(path, newBytes);
    if (!written.ok)
        return Failed(ReplaceOutcome::WriteFailed, written.message);
    return {};
}

} // namespace vs
