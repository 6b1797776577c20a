#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vs {

// One page a run modified: where it is, where its backup went, and the size
// and SHA-256 of the bytes the run wrote and of the backup it made. Restored
// holds when the backup was put back (empty until then).
struct RecordedPage {
    QString page;
    QString backup; // empty when the run kept no backups
    qint64 size = 0;
    QByteArray sha256; // hex
    qint64 backupSize = 0;
    QByteArray backupSha256; // hex
    QDateTime restored;
};

// A run that modified pages, as kept in the records folder of the program's
// data directory: one JSON file per run, written through the strict writer.
struct RunRecord {
    QString file; // the record's own file; empty until written
    QDateTime date;
    QString projectCode;
    QString projectName;
    QList<RecordedPage> pages;
};

// The folder of the run records below the data directory.
QString RunRecordsFolder(const QString& dataDir);

// What a page recorded with `written` (the run's bytes) and `backup` (the
// bytes backed up; empty path when none) looks like in a record.
RecordedPage RecordPage(
    const QString& page, const QByteArray& written, const QString& backupPath, const QByteArray& backupBytes);

// Writes the record (a new file named by its date and project the first
// time, its own file after); empty, or why not.
QString WriteRunRecord(const QString& folder, RunRecord& record);

// Every record that can be read, newest first; unreadable ones are left out.
QList<RunRecord> ReadRunRecords(const QString& folder);

// Where a recorded page stands now.
enum class PageState {
    AsWritten, // the page is what the run wrote; its backup is there
    ChangedSince, // the page is no longer what the run wrote
    Restored, // the backup was put back already
    NoBackup, // the run kept no backup of it
    BackupChanged, // the backup is gone or no longer what the run saved
};
PageState CheckRecordedPage(const RecordedPage& page);
QString PageStateText(PageState state, const RecordedPage& page);

// What Restore did, one line per page.
struct RestoreResult {
    int restored = 0;
    QStringList lines;
};

// Puts back the backups of the chosen pages (indices into record.pages)
// through the strict writer: a page as the run wrote it always, a page
// changed since only with `includeChanged`; a page already restored, without
// a backup or with a backup that changed is left alone. Restored pages are
// marked and the record is written again.
RestoreResult RestorePages(
    const QString& folder, RunRecord& record, const QList<int>& chosen, bool includeChanged);

} // namespace vs
