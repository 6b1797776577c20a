#pragma once

#include "html/file_snapshot.h"

#include <QByteArray>
#include <QString>

namespace vs {

enum class ReplaceOutcome {
    Replaced, // the file holds newBytes (and the backup, when asked, holds the old bytes)
    ChangedOnDisk, // the file is no longer what was read: nothing was written
    BackupFailed, // the backup could not be written or verified: the file is untouched
    HardLinkedNoBackup, // several hard links and no backup asked: the file is untouched
    WriteFailed // the replacement failed: the file is as it was (or, rewritten in place, in its backup)
};

struct ReplaceResult {
    ReplaceOutcome outcome = ReplaceOutcome::Replaced;
    QString reason; // the failing step and the system's text, for the report
    int error = 0; // errno of the failing step
};

// Replaces a checked page with its corrected bytes, never leaving it empty,
// cut short or mixed. In order: the file on disk must still be what was read
// (the size, time and inode of `readAs`, and the content `originalBytes`; a
// direct comparison, cheaper than hashing the file again); when `backupPath` is
// not empty, the page's own file, checked to hold `originalBytes`, is given
// that name as well (a hard link, whose directory is fsynced), or where it
// cannot be linked `originalBytes` are written there through the strict
// writer and read back to verify; only then is the page replaced through the strict
// writer (a symlink is followed, mode and owner are kept), which swaps the new
// page in and puts the old one back when it is no longer what was read, so
// that another program's change made meanwhile is kept (ChangedOnDisk). A
// page with several hard links is rewritten in place, and only after a
// verified backup and one more look at what it holds. A page that is not
// replaced after all never shares its file with its backup: that is copied.
//
// The missing levels of the backup's directory are created; below
// `backupDir` (by default the backup's own directory) none may be a link.
ReplaceResult ReplaceHtmlFile(const QString& path, const QByteArray& originalBytes,
    const FileSnapshot& readAs, const QByteArray& newBytes, const QString& backupPath,
    const QString& backupDir = {});

} // namespace vs
