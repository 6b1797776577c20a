/*
 * Checks run records against real files in a temporary program directory. RecordPage takes down
 * the digests of the page and backup bytes, WriteRunRecord stores the record, CheckRecordedPage
 * compares the files with it, and RestorePages puts the backup in place and marks the stored
 * record. The order matters: the record has to be made while the files are as the run left them,
 * and only then may a test change them.
 */
#include "common/temp_program_dir.h"
#include "run/run_records.h"

#include <QtTest>

using vs::PageState;

// The records Restore reads: where each page stands, and what Restore does
// with it.
class TestRunRecords : public QObject {
    Q_OBJECT
private slots:
    void statesAndRestore_data();
    void statesAndRestore();
    void recordsReadBackNewestFirst();
    void hashesAreSha256InHex();
};

void TestRunRecords::statesAndRestore_data()
{
    QTest::addColumn<QString>("change"); // what happened to the files since the run
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("includeChanged");
    QTest::addColumn<bool>("restored");
    QTest::newRow("as written") << "" << int(PageState::AsWritten) << false << true;
    QTest::newRow("page changed, left alone") << "page" << int(PageState::ChangedSince) << false << false;
    QTest::newRow("page changed, person agreed") << "page" << int(PageState::ChangedSince) << true << true;
    // A missing page has no state of its own. It counts as changed, and with the person's consent
    // it is created again from the backup.
    QTest::newRow("page deleted, person agreed")
        << "delete page" << int(PageState::ChangedSince) << true << true;
    // Consent covers a changed page but not a changed backup, so nothing is restored here even
    // with includeChanged true.
    QTest::newRow("backup replaced by a later run")
        << "backup" << int(PageState::BackupChanged) << true << false;
    QTest::newRow("backup gone") << "delete backup" << int(PageState::BackupChanged) << true << false;
    QTest::newRow("no backup kept") << "no backup" << int(PageState::NoBackup) << true << false;
}

void TestRunRecords::statesAndRestore()
{
    QFETCH(QString, change);
    QFETCH(int, state);
    QFETCH(bool, includeChanged);
    QFETCH(bool, restored);
    TempProgramDir dir;
    const QByteArray original = "<p>Teh cat</p>\r\n", written = "<p>The cat</p>\r\n";
    QVERIFY(dir.write("site/a.htm", written) && dir.write("backup/a.htm", original));
    // The backup file exists in this case too. Only the record lacks its path, and that alone
    // decides the state.
    const QString backup = change == "no backup" ? QString() : dir.path("backup/a.htm");
    vs::RunRecord record;
    record.date = QDateTime::currentDateTime();
    record.projectCode = "WEB";
    // The digests come from the byte arrays passed in, so the edits made to the files below cannot
    // alter them.
    record.pages << vs::RecordPage(dir.path("site/a.htm"), written, backup, original);
    const QString folder = vs::RunRecordsFolder(dir.appPath());
    // An empty result means that the record was written.
    QCOMPARE(vs::WriteRunRecord(folder, record), QString());
    if (change == "page")
        dir.write("site/a.htm", "<p>Edited</p>\r\n");
    if (change == "delete page")
        QFile::remove(dir.path("site/a.htm"));
    // Both texts have the same length, so only the digest can show that the backup was replaced.
    if (change == "backup")
        dir.write("backup/a.htm", written);
    if (change == "delete backup")
        QFile::remove(dir.path("backup/a.htm"));
    QCOMPARE(int(vs::CheckRecordedPage(record.pages[0])), state);

    // Read after the edits, so a refused restore is held against what the person left there, not
    // against what the run wrote.
    const QByteArray before = dir.read("site/a.htm");
    const vs::RestoreResult result = vs::RestorePages(folder, record, { 0 }, includeChanged);
    QCOMPARE(result.restored, restored ? 1 : 0);
    QCOMPARE(dir.read("site/a.htm"), restored ? original : before);
    // There is one line for the page whether or not it was restored.
    QCOMPARE(result.lines.size(), 1);
    // The mark is kept in the record: a second Restore leaves the page alone.
    const QList<vs::RunRecord> again = vs::ReadRunRecords(folder);
    // Still one record: the restore updated the stored one instead of adding another.
    QCOMPARE(again.size(), 1);
    QCOMPARE(again[0].pages[0].restored.isValid(), restored);
    if (restored) {
        vs::RunRecord second = again[0];
        // The mark comes before any comparison with the files.
        QCOMPARE(int(vs::CheckRecordedPage(second.pages[0])), int(PageState::Restored));
        // The page again holds exactly what the run wrote, and the person agrees as well, so only
        // the mark can hold the second restore back.
        dir.write("site/a.htm", written);
        QCOMPARE(vs::RestorePages(folder, second, { 0 }, true).restored, 0);
        QCOMPARE(dir.read("site/a.htm"), written);
    }
}

void TestRunRecords::recordsReadBackNewestFirst()
{
    TempProgramDir dir;
    const QString folder = vs::RunRecordsFolder(dir.appPath());
    // Written in neither rising nor falling order, so the sorting cannot be right by the order of
    // writing.
    for (int days : { 2, 0, 1 }) {
        vs::RunRecord record;
        record.date = QDateTime(QDate(2026, 5, 10 + days), QTime(9, 30));
        // A slash in the code must not turn into a subfolder. The check on record.file below makes
        // sure that the file lies directly in the records folder.
        record.projectCode = "a/b";
        record.projectName = QString::fromUtf8("Caf\xc3\xa9");
        record.pages << vs::RecordPage("/x/" + QString::number(days), "w", QString(), {});
        QCOMPARE(vs::WriteRunRecord(folder, record), QString());
        QVERIFY(QFileInfo(record.file).absolutePath() == QFileInfo(folder).absoluteFilePath());
    }
    // An unreadable record is passed over and does not keep the other three from being read.
    dir.write("Runs/broken.json", "{ not json");
    const QList<vs::RunRecord> records = vs::ReadRunRecords(folder);
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0].date.date(), QDate(2026, 5, 12));
    QCOMPARE(records[2].date.date(), QDate(2026, 5, 10));
    QCOMPARE(records[0].projectName, QString::fromUtf8("Caf\xc3\xa9"));
    // The page path carries the same number as the date, 2 for 12 May, which shows that pages stay
    // with their own record.
    QCOMPARE(records[0].pages[0].page, QString("/x/2"));
}

// Records written by earlier versions keep their hashes: the same digest,
// in lower-case hex.
void TestRunRecords::hashesAreSha256InHex()
{
    // No file is needed at these paths, because size and digests are taken from the bytes handed
    // in.
    const vs::RecordedPage page = vs::RecordPage("/x/a.htm", "abc", "/b/a.htm", {});
    QCOMPARE(page.sha256, QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QCOMPARE(
        page.backupSha256, QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    QCOMPARE(page.size, 3);
}

QTEST_GUILESS_MAIN(TestRunRecords)
#include "tst_run_records.moc"
