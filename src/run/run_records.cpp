/*
 * Keeps a JSON record of the pages each run wrote and puts their backups back on request.
 * RecordPage notes the size and hash of a page and its backup, WriteRunRecord stores them, and
 * ReadRunRecords brings them back, newest first. CheckRecordedPage compares those figures with the
 * files on disk, and RestorePages acts only on the state it finds. A restored page is stamped with
 * the time and the record written back to its own file, so that it is not restored twice.
 */
#include "run/run_records.h"

#include "base/file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <openssl/evp.h>

#include <algorithm>
#include <optional>

namespace vs {
namespace {

// Records are small; anything larger is no record of ours.
constexpr qint64 kMaxRecordBytes = 64LL * 1024 * 1024;

// A run hashes every page it wrote and its backup: libcrypto uses the
// processor's SHA instructions, some seven times faster than Qt's own code.
QByteArray Sha256(const QByteArray& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        return {}; // matches no recorded hash
    // The 32 bytes become 64 hex digits, the form kept in the records, so hashes are compared as
    // text.
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
}

std::optional<QByteArray> ReadWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading fails midway; without this check a partial
    // file could be hashed or put back. An empty file is a valid result, distinct from nullopt.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool Matches(const QString& path, qint64 size, const QByteArray& sha256)
{
    const QFileInfo info(path);
    // The size is compared first, so a file of another length is told apart without being read.
    if (!info.isFile() || info.size() != size)
        return false;
    const std::optional<QByteArray> bytes = ReadWhole(path);
    return bytes && Sha256(*bytes) == sha256;
}

QJsonObject ToJson(const RecordedPage& page)
{
    QJsonObject o;
    o[QStringLiteral("page")] = page.page;
    o[QStringLiteral("backup")] = page.backup;
    // JSON numbers are doubles, which hold whole sizes exactly up to 2^53 bytes.
    o[QStringLiteral("size")] = double(page.size);
    o[QStringLiteral("sha256")] = QString::fromLatin1(page.sha256);
    o[QStringLiteral("backupSize")] = double(page.backupSize);
    o[QStringLiteral("backupSha256")] = QString::fromLatin1(page.backupSha256);
    // The key is left out until the page is restored; PageFromJson then reads an invalid time,
    // which means not restored.
    if (page.restored.isValid())
        o[QStringLiteral("restored")] = page.restored.toString(Qt::ISODate);
    return o;
}

RecordedPage PageFromJson(const QJsonObject& o)
{
    // Missing keys give empty strings, zero sizes and an invalid time instead of an error. An
    // entry without a backup path, for one, is later reported as having no backup.
    RecordedPage page;
    page.page = o[QStringLiteral("page")].toString();
    page.backup = o[QStringLiteral("backup")].toString();
    page.size = qint64(o[QStringLiteral("size")].toDouble());
    page.sha256 = o[QStringLiteral("sha256")].toString().toLatin1();
    page.backupSize = qint64(o[QStringLiteral("backupSize")].toDouble());
    page.backupSha256 = o[QStringLiteral("backupSha256")].toString().toLatin1();
    page.restored = QDateTime::fromString(o[QStringLiteral("restored")].toString(), Qt::ISODate);
    return page;
}

std::optional<RunRecord> ReadRecord(const QString& path)
{
    // Checked before reading, so that an oversized file is not loaded into memory.
    if (QFileInfo(path).size() > kMaxRecordBytes)
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadWhole(path);
    if (!bytes)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    RunRecord record;
    // Remembered so that WriteRunRecord updates this same file instead of choosing a new name.
    record.file = path;
    record.date = QDateTime::fromString(o[QStringLiteral("date")].toString(), Qt::ISODate);
    record.projectCode = o[QStringLiteral("project")].toString();
    record.projectName = o[QStringLiteral("projectName")].toString();
    for (const QJsonValue& v : o[QStringLiteral("pages")].toArray())
        record.pages << PageFromJson(v.toObject());
    // A JSON object without a valid date or with no pages is not taken as a record; the date is
    // also what ReadRunRecords sorts by.
    if (!record.date.isValid() || record.pages.isEmpty())
        return std::nullopt;
    return record;
}

// A file name from the date and the project code, with nothing a file
// system could take for a separator.
QString RecordName(const RunRecord& record, int attempt)
{
    QString code = record.projectCode;
    // Letters and digits of any script stay, the rest becomes an underscore: "a/b 1" gives
    // "a_b_1". Different codes may thus share a name, which the attempt number resolves.
    for (QChar& c : code) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    }
    QString name = record.date.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-') + code;
    if (attempt > 0)
        name += QLatin1Char('-') + QString::number(attempt);
    return name + QStringLiteral(".json");
}

} // namespace

QString RunRecordsFolder(const QString& dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("Runs"));
}

RecordedPage RecordPage(
    const QString& page, const QByteArray& written, const QString& backupPath, const QByteArray& backupBytes)
{
    // The bytes passed in are hashed, not the files, so they must be exactly what was put on disk;
    // otherwise the page counts as changed from the start. An empty backup path means no backup,
    // and its size and hash are then left unset.
    RecordedPage recorded;
    recorded.page = page;
    recorded.size = written.size();
    recorded.sha256 = Sha256(written);
    recorded.backup = backupPath;
    if (!backupPath.isEmpty()) {
        recorded.backupSize = backupBytes.size();
        recorded.backupSha256 = Sha256(backupBytes);
    }
    return recorded;
}

QString WriteRunRecord(const QString& folder, RunRecord& record)
{
    // The result is empty on success and otherwise a message for the user.
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("vs::RunRecords", "%1 cannot be created").arg(folder);
    QString path = record.file;
    // Runs only for a record without a file. The first try is the plain name, then "-1", "-2" and
    // so on, so two runs of one project within the same second get separate files.
    for (int attempt = 0; path.isEmpty(); ++attempt) {
        const QString candidate = QDir(folder).filePath(RecordName(record, attempt));
        if (!QFileInfo::exists(candidate))
            path = candidate;
    }
    QJsonObject o;
    o[QStringLiteral("date")] = record.date.toString(Qt::ISODate);
    o[QStringLiteral("project")] = record.projectCode;
    o[QStringLiteral("projectName")] = record.projectName;
    QJsonArray pages;
    for (const RecordedPage& page : std::as_const(record.pages))
        pages.append(ToJson(page));
    o[QStringLiteral("pages")] = pages;
    const WriteResult written = WriteFileAtomically(path, QJsonDocument(o).toJson());
    if (!written.ok)
        return written.message;
    // Set only once the write has succeeded; a later call with this record then overwrites the
    // same file.
    record.file = path;
    return {};
}

QList<RunRecord> ReadRunRecords(const QString& folder)
{
    QList<RunRecord> records;
    const QFileInfoList files
        = QDir(folder).entryInfoList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        // Files that cannot be read as records are left out without a message.
        if (std::optional<RunRecord> record = ReadRecord(info.filePath()))
            records << *record;
    }
    // Stable, so that runs with equal dates keep the name order in which the folder was listed.
    std::stable_sort(records.begin(), records.end(),
        [](const RunRecord& a, const RunRecord& b) { return a.date > b.date; });
    return records;
}

PageState CheckRecordedPage(const RecordedPage& page)
{
    // The order of these checks matters. A restored page is reported as such without touching the
    // disk, and the backup is checked before the page, so AsWritten and ChangedSince both imply a
    // backup that matched. A page that is missing or unreadable fails Matches and counts as
    // ChangedSince.
    if (page.restored.isValid())
        return PageState::Restored;
    if (page.backup.isEmpty())
        return PageState::NoBackup;
    if (!Matches(page.backup, page.backupSize, page.backupSha256))
        return PageState::BackupChanged;
    return Matches(page.page, page.size, page.sha256) ? PageState::AsWritten : PageState::ChangedSince;
}

QString PageStateText(PageState state, const RecordedPage& page)
{
    switch (state) {
    case PageState::AsWritten:
        return QCoreApplication::translate("vs::RunRecords", "As the run wrote it");
    case PageState::ChangedSince:
        return QCoreApplication::translate("vs::RunRecords", "Changed since the run");
    case PageState::Restored:
        return QCoreApplication::translate("vs::RunRecords", "Restored ")
            + QLocale().toString(page.restored, QLocale::ShortFormat);
    case PageState::NoBackup:
        return QCoreApplication::translate("vs::RunRecords", "No backup was kept");
    case PageState::BackupChanged:
        // Leaves the switch for the text returned below it.
        break;
    }
    return QCoreApplication::translate("vs::RunRecords", "Backup missing or changed");
}

namespace {

// A page Restore leaves alone, as its line in the result says it: the state
// in words that a sentence can follow, translated whole.
QString LeftAloneText(PageState state, const RecordedPage& page)
{
    switch (state) {
    case PageState::Restored:
        return QCoreApplication::translate("vs::RunRecords", "restored ")
            + QLocale().toString(page.restored, QLocale::ShortFormat).toLower()
            + QCoreApplication::translate("vs::RunRecords", ", left alone.");
    case PageState::NoBackup:
        return QCoreApplication::translate("vs::RunRecords", "no backup was kept, left alone.");
    // RestorePages has already dealt with AsWritten and ChangedSince, so what arrives here is
    // BackupChanged.
    default:
        return QCoreApplication::translate("vs::RunRecords", "backup missing or changed, left alone.");
    }
}

} // namespace

RestoreResult RestorePages(
    const QString& folder, RunRecord& record, const QList<int>& chosen, bool includeChanged)
{
    RestoreResult result;
    bool marked = false;
    for (const int i : chosen) {
        // An index outside the record is passed over without a line in the result. One listed
        // twice is restored once: the second time the page's state is Restored.
        if (i < 0 || i >= record.pages.size())
            continue;
        RecordedPage& page = record.pages[i];
        // Worked out afresh, whatever the caller saw earlier, since files may have changed while a
        // question was open.
        const PageState state = CheckRecordedPage(page);
        if (state == PageState::ChangedSince && !includeChanged) {
            result.lines << page.page
                    + QCoreApplication::translate("vs::RunRecords", ": changed since the run, left alone.");
            continue;
        }
        if (state != PageState::AsWritten && state != PageState::ChangedSince) {
            result.lines << page.page + QStringLiteral(": ") + LeftAloneText(state, page);
            continue;
        }
        const std::optional<QByteArray> bytes = ReadWhole(page.backup);
        // Checked again as it is read: what goes back is what the run saved.
        if (!bytes || Sha256(*bytes) != page.backupSha256) {
            result.lines << page.page
                    + QCoreApplication::translate(
                        "vs::RunRecords", ": backup missing or changed, left alone.");
            continue;
        }
        // What the page holds now is what may be replaced: an edit another
        // program makes while the backup is put back is kept.
        // A page deleted since (and agreed to) is simply written anew.
        const bool exists = QFileInfo::exists(page.page);
        const std::optional<QByteArray> now = exists ? ReadWhole(page.page) : std::nullopt;
        // A page that exists but cannot be read is left alone, as its contents could not be
        // compared later. One found as written must still have the recorded hash, or it was edited
        // or deleted since the check above. For a changed page any readable contents will do,
        // because the caller agreed to lose them.
        if ((exists && !now) || (state == PageState::AsWritten && (!now || Sha256(*now) != page.sha256))) {
            result.lines << page.page
                    + QCoreApplication::translate("vs::RunRecords", ": changed since the run, left alone.");
            continue;
        }
        // Stays empty when the page does not exist, as there are no contents to compare.
        StillAsRead unchanged;
        // The lambda holds its own copy of the bytes read and compares them with the open file it
        // is given.
        if (now)
            unchanged = [seen = *now](int fd) { return HoldsExactly(fd, seen); };
        const WriteResult written = WriteFileAtomically(page.page, *bytes, unchanged);
        // Tested before the general failure, so that the user is told that another program changed
        // the page.
        if (written.changedMeanwhile) {
            result.lines << page.page
                    + QCoreApplication::translate(
                        "vs::RunRecords", ": changed by another program while being restored, left alone.");
            continue;
        }
        if (!written.ok) {
            result.lines << page.page
                    + QCoreApplication::translate("vs::RunRecords", ": could not be restored: ")
                    + written.message;
            continue;
        }
        // Set only after the backup is in place; from here on CheckRecordedPage reports the page
        // as Restored.
        page.restored = QDateTime::currentDateTime();
        marked = true;
        ++result.restored;
        result.lines << page.page + QCoreApplication::translate("vs::RunRecords", ": restored.");
    }
    // The record is written once for all pages, and not at all if none was restored. A failure
    // here undoes no page; it adds a line to the result.
    if (marked) {
        const QString error = WriteRunRecord(folder, record);
        if (!error.isEmpty())
            result.lines << QCoreApplication::translate(
                                "vs::RunRecords", "The record of the run could not be updated: ")
                    + error;
    }
    return result;
}

} // namespace vs
