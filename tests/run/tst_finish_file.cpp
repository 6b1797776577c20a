/*
 * Checks how a page is finished: backed up, given its new bytes and reported on, judged by the
 * report lines and by what is left on disk. Site supplies the tree, and its readPage captures the
 * page as a run would, so whatever a test does to the page between that call and FinishFile counts
 * as happening during the check. Failed calls, kills and edits in mid-step are produced in a
 * helper process under a fault shim, whose printed lines are compared in the same way. Tests that
 * need a mount or the immutable flag skip themselves where the system refuses it.
 */
#include "html/file_snapshot.h"
#include "run/file_replace.h"
#include "run/finish_file.h"
#include "run/run_records.h"

#include "common/fault_injection.h"
#include "common/temp_program_dir.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both texts have 16 bytes, so the size alone cannot tell an old page from a new one and the tests
// compare contents.
const QByteArray kOld("<p>Teh cat</p>\r\n");
const QByteArray kNew("<p>The cat</p>\r\n");

// Follows symbolic links, so a linked page yields the mode, inode and link count of its target.
struct stat StatOf(const QString& path)
{
    // Zeroed because the result of stat is not looked at: a path that cannot be examined then
    // shows a link count of 0, which no comparison here expects.
    struct stat st { };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A site and a backup directory in a temporary directory, and the finishing
// of one of its pages as the run does it: read, then finish with new bytes.
struct Site {
    // Has to stay the first member, since the initialisers of site and bak call it and members are
    // built in the order they are declared.
    TempProgramDir dir;
    QString site = dir.path("site");
    QString bak = dir.path("bak");

    // The backup directory is deliberately not made, so tests can see whether finishing a page
    // creates it.
    Site() { QDir().mkpath(site); }
    QString page(const QString& name = "a/b.htm") const { return site + "/" + name; }
    bool writePage(const QByteArray& bytes, const QString& name = "a/b.htm") const
    {
        return dir.write("site/" + name, bytes);
    }
    QByteArray read(const QString& path) const
    {
        QFile f(path);
        // A file that cannot be opened gives a marker instead of an empty array, so a missing page
        // cannot pass for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // Takes the bytes and the snapshot that FinishFile later compares with the disk. Call it after
    // the page has its starting content and mode, and before the disturbance under test. The count
    // of one change is a default that tests may overwrite.
    vs::FinishedFile readPage(const QString& path) const
    {
        vs::FinishedFile file;
        file.path = path;
        file.readBytes = read(path);
        file.readSnapshot = vs::TakeSnapshot(path);
        file.newBytes = kNew;
        file.intFileChanges = 1;
        return file;
    }
    // The paths are filled in even when backups are off, so a backup made against the switch would
    // turn up where the tests look.
    vs::BackupSettings backups(bool on) const { return { on, site, bak }; }
};

// A report line as expected: an "Error code: N" line may go on with the reason.
void CompareReport(const QStringList& actual, const QStringList& expected)
{
    const QString both = "\nactual:   " + actual.join(" | ") + "\nexpected: " + expected.join(" | ");
    // The sizes have to agree before the loop, which uses one index for both lists.
    QVERIFY2(actual.size() == expected.size(), qPrintable(both));
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const QString& want = expected[i];
        if (want.contains("Error code: ") && !want.endsWith("\r\n")) {
            // The opening " (" is part of the match so that a number cannot match a longer one:
            // "Error code: 2" accepts "Error code: 2 (reason)" but not "Error code: 28".
            QVERIFY2(actual[i] == want || actual[i].startsWith(want + " ("), qPrintable(both));
        } else if (want.contains("Error code: ")) {
            // Here the reason stands before the line end, so the two characters "\r\n" are taken
            // off both sides before the stems are compared.
            const QString stem = want.chopped(2);
            QVERIFY2(actual[i].endsWith("\r\n"), qPrintable(both));
            const QString line = actual[i].chopped(2);
            QVERIFY2(line == stem || (line.startsWith(stem + " (") && line.endsWith(")")), qPrintable(both));
        } else {
            QVERIFY2(actual[i] == want, qPrintable(both));
        }
    }
}

// The numbers behind the errno names differ between systems, so expected lines are built from the
// names at run time.
QString Code(int err)
{
    return QString::number(err);
}

const QString kNotModified = QStringLiteral("    0 changes made. File not modified.\r\n");
// Unlike its neighbours it has no line end, which is also how FinishFile returns it. It can
// therefore be compared directly with a line from the helper as well.
const QString kBackedUp = QStringLiteral("    File successfully backed up.");
const QString kChanged = QStringLiteral("    File changed on disk during the check. File not modified.\r\n");

} // namespace

class TestFinishFile : public QObject {
    Q_OBJECT

private slots:
    void reportCases_data();
    void reportCases();
    void notTextLine();
    void changedOnDisk_data();
    void changedOnDisk();
    void hardLinkedPage_data();
    void hardLinkedPage();
    void symlinkedPageRewrittenAtItsTarget();
    void keepsModeAndOwner();
    void backupIsNoWiderThanItsPage_data();
    void backupIsNoWiderThanItsPage();
    void pageWithNoWriteBitIsRefused_data();
    void pageWithNoWriteBitIsRefused();
    void backupThatWouldLeaveTheBackupDirectory();
    void fullDisk_data();
    void fullDisk();
    void immutable_data();
    void immutable();
    void failedStepLeavesThePage_data();
    void failedStepLeavesThePage();
    void editDuringTheReplacementIsKept_data();
    void editDuringTheReplacementIsKept();
    void editDuringARestoreIsKept();
    void killAtEachStep_data();
    void killAtEachStep();
};

void TestFinishFile::reportCases_data()
{
    QTest::addColumn<int>("changes");
    QTest::addColumn<bool>("backups");
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<bool>("replaced");

    // With nothing to change there is no backup either, although backups are on.
    QTest::newRow("no change") << 0 << true << "" << QStringList { kNotModified } << false;
    QTest::newRow("skipped without changes") << -1 << false << "" << QStringList { kNotModified } << false;
    QTest::newRow("one change, backups off")
        << 1 << false << "" << QStringList { "    File modified: 1 change made.\r\n" } << true;
    QTest::newRow("two changes, backups on")
        << 2 << true << "" << QStringList { kBackedUp, "    File modified: 2 changes made.\r\n" } << true;
    // The earlier backup is longer than the page, so writing over it without cutting it to size
    // would leave a tail of old text.
    QTest::newRow("earlier backup replaced")
        << 12 << true << "earlier-backup"
        << QStringList { kBackedUp, "    File modified: 12 changes made.\r\n" } << true;
    // A run stopped after linking the backup left the page a second name.
    QTest::newRow("backup link left by a stopped run")
        << 1 << true << "left-link" << QStringList { kBackedUp, "    File modified: 1 change made.\r\n" }
        << true;
    QTest::newRow("backup directory is a file")
        << 2 << true << "bak-file"
        << QStringList { "    Unable to backup file. Error code: " + Code(ENOTDIR), kNotModified } << false;
    // The page would be its own backup here: "a/b.htm" below the site is the page itself. It is
    // refused with EINVAL before anything is written.
    QTest::newRow("backup directory is the project directory")
        << 2 << true << "bak-is-site"
        << QStringList { "    Unable to backup file. Error code: " + Code(EINVAL), kNotModified } << false;
}

void TestFinishFile::reportCases()
{
    QFETCH(int, changes);
    QFETCH(bool, backups);
    QFETCH(QString, arrange);
    QFETCH(QStringList, report);
    QFETCH(bool, replaced);

    Site s;
    QVERIFY(s.writePage(kOld));
    // Read before the tree is arranged. In the "left-link" case the page thus gains its second
    // name after the snapshot, and that must not be taken for an edit.
    vs::FinishedFile file = s.readPage(s.page());
    file.intFileChanges = changes;
    vs::BackupSettings settings = s.backups(backups);
    if (arrange == "earlier-backup")
        QVERIFY(s.dir.write("bak/a/b.htm", "an earlier backup, longer than the page"));
    else if (arrange == "bak-file")
        QVERIFY(s.dir.write("bak", "a file"));
    else if (arrange == "bak-is-site")
        settings.backupDir = s.site;
    else if (arrange == "left-link")
        QVERIFY(QDir().mkpath(s.bak + "/a")
            && ::link(
                   QFile::encodeName(s.page()).constData(), QFile::encodeName(s.bak + "/a/b.htm").constData())
                == 0);

    CompareReport(vs::FinishFile(file, settings), report);
    QCOMPARE(s.read(s.page()), replaced ? kNew : kOld);
    const bool backedUp = report.contains(kBackedUp);
    // An earlier backup is there whatever happens; otherwise a backup may exist only if the report
    // says so.
    QCOMPARE(QFileInfo::exists(s.bak + "/a/b.htm"), backedUp || arrange == "earlier-backup");
    if (backedUp)
        QCOMPARE(s.read(s.bak + "/a/b.htm"), kOld);
    // The backup is a file of its own, whether linked or copied.
    QCOMPARE(StatOf(s.page()).st_nlink, nlink_t(1));
    // With backups off, not even the backup directory may appear.
    if (!backups && arrange.isEmpty())
        QVERIFY(!QFileInfo::exists(s.bak));
}

void TestFinishFile::notTextLine()
{
    QCOMPARE(vs::NotTextReportLines(), QStringList { "    Not a text file. File not modified.\r\n" });
}

void TestFinishFile::changedOnDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("backups");

    for (const bool backups : { false, true }) {
        const char* b = backups ? "backups on" : "backups off";
        QTest::addRow("grown, %s", b) << "size" << backups;
        QTest::addRow("touched, %s", b) << "mtime" << backups;
        QTest::addRow("same size and time, other content, %s", b) << "content" << backups;
        QTest::addRow("replaced by a copy, %s", b) << "inode" << backups;
        QTest::addRow("removed, %s", b) << "removed" << backups;
    }
}

void TestFinishFile::changedOnDisk()
{
    QFETCH(QString, change);
    QFETCH(bool, backups);
    Site s;
    QVERIFY(s.writePage(kOld));
    const vs::FinishedFile file = s.readPage(s.page());
    const QByteArray path = QFile::encodeName(s.page());
    // Keeps the original times, so that the cases below can put them back after touching the file.
    const struct stat before = StatOf(s.page());
    QByteArray onDisk = kOld;
    if (change == "size") {
        onDisk = kOld + "<p>added by someone</p>\r\n";
        QVERIFY(s.writePage(onDisk));
    } else if (change == "mtime") {
        // The time goes back by ten seconds, not forward: any difference counts as a change, so a
        // test for "newer" would miss this one.
        const struct timespec times[2] = { before.st_atim, { before.st_mtim.tv_sec - 10, 0 } };
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    } else if (change == "content") {
        // "Thx" is as long as "Teh", and the saved times are put back afterwards, so neither size
        // nor modification time betrays the edit.
        onDisk = QByteArray(kOld).replace("Teh", "Thx");
        QVERIFY(s.writePage(onDisk));
        const struct timespec times[2] = { before.st_atim, before.st_mtim };
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    } else if (change == "inode") {
        QVERIFY(s.dir.write("site/a/copy", kOld));
        const struct timespec times[2] = { before.st_atim, before.st_mtim };
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(s.site + "/a/copy").constData(), times, 0), 0);
        // The rename puts another file under the page's name, with the same bytes, size and
        // modification time. Only its identity differs, and that is enough to leave it alone.
        QCOMPARE(::rename(QFile::encodeName(s.site + "/a/copy").constData(), path.constData()), 0);
    } else if (change == "removed") {
        QVERIFY(QFile::remove(s.page()));
    }

    // All five changes give the same single line, with no backup line before it even when backups
    // are on.
    CompareReport(vs::FinishFile(file, s.backups(backups)), { kChanged });
    if (change == "removed")
        QVERIFY(!QFileInfo::exists(s.page()));
    else
        QCOMPARE(s.read(s.page()), onDisk);
    // A page found changed leaves no backup behind, since what is on disk is no longer what was
    // read.
    QVERIFY(!QFileInfo::exists(s.bak + "/a/b.htm"));
}

void TestFinishFile::hardLinkedPage_data()
{
    QTest::addColumn<bool>("backups");
    QTest::newRow("backups on: rewritten in place") << true;
    QTest::newRow("backups off: not modified") << false;
}

void TestFinishFile::hardLinkedPage()
{
    QFETCH(bool, backups);
    Site s;
    const QByteArray old = kOld + QByteArray(5000, 'x'); // longer than the new bytes: cut to size
    QVERIFY(s.writePage(old));
    const QString other = s.site + "/other-name.htm";
    QVERIFY(::link(QFile::encodeName(s.page()).constData(), QFile::encodeName(other).constData()) == 0);
    // Renaming a new file over the page would give it another inode and leave the second name with
    // the old text. An unchanged inode proves that it was rewritten in place.
    const ino_t inode = StatOf(s.page()).st_ino;

    const QStringList report = vs::FinishFile(s.readPage(s.page()), s.backups(backups));
    if (backups) {
        CompareReport(report, { kBackedUp, "    File modified: 1 change made.\r\n" });
        QCOMPARE(s.read(s.bak + "/a/b.htm"), old);
    } else {
        // Writing in place destroys the old bytes as it goes, so without a backup there would be
        // nothing to recover from, and the page is refused.
        CompareReport(
            report, { "    The file has several hard links and no backup is kept. File not modified.\r\n" });
    }
    const QByteArray expected = backups ? kNew : old;
    QCOMPARE(s.read(s.page()), expected);
    // Both names must show the same text, changed or not, which together with the link count of 2
    // shows that the link survived.
    QCOMPARE(s.read(other), expected);
    QCOMPARE(StatOf(s.page()).st_ino, inode);
    QCOMPARE(StatOf(s.page()).st_nlink, nlink_t(2));
}

void TestFinishFile::symlinkedPageRewrittenAtItsTarget()
{
    Site s;
    QVERIFY(s.dir.write("real/page.htm", kOld));
    QVERIFY(QDir().mkpath(s.site + "/a"));
    // A relative target is resolved from the link's own directory: from "site/a", two levels up is
    // the temporary directory, and "real/page.htm" lies below that.
    QVERIFY(QFile::link("../../real/page.htm", s.page()));

    CompareReport(vs::FinishFile(s.readPage(s.page()), s.backups(true)),
        { kBackedUp, "    File modified: 1 change made.\r\n" });
    // A rename onto the link's own path would have replaced the link with a plain file and left
    // the target unchanged.
    QVERIFY(QFileInfo(s.page()).isSymLink());
    QCOMPARE(s.read(s.dir.path("real/page.htm")), kNew);
    QCOMPARE(s.read(s.bak + "/a/b.htm"), kOld);
    // The backup holds the target's bytes as a real file; a copied link would show the new text as
    // soon as the page was changed.
    QVERIFY(!QFileInfo(s.bak + "/a/b.htm").isSymLink());
}

void TestFinishFile::keepsModeAndOwner()
{
    Site s;
    QVERIFY(s.writePage(kOld));
    const QByteArray path = QFile::encodeName(s.page());
    // A file made by mkstemp has mode 0600, so finding 0640 afterwards shows that the page's mode
    // was carried over to its replacement.
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QCOMPARE(::chown(path.constData(), 65534, 65534), 0);

    CompareReport(
        vs::FinishFile(s.readPage(s.page()), s.backups(false)), { "    File modified: 1 change made.\r\n" });
    QCOMPARE(s.read(s.page()), kNew);
    const struct stat st = StatOf(s.page());
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    // Placed after the check of the mode, so that an ordinary user still gets that part tested.
    if (!root)
        QSKIP("only root can give a file away: the owner was not tried");
    QCOMPARE(st.st_uid, uid_t(65534));
    QCOMPARE(st.st_gid, gid_t(65534));
}

void TestFinishFile::backupIsNoWiderThanItsPage_data()
{
    QTest::addColumn<int>("pageMode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("earlierBackup"); // a wider backup of an earlier run is there
    QTest::newRow("private page") << 0600 << 0700 << false;
    QTest::newRow("group page") << 0640 << 0750 << false;
    // The earlier backup is open to everyone at 0644. Reusing its mode would expose a page that is
    // private at 0600.
    QTest::newRow("private page, earlier open backup") << 0600 << 0755 << true;
}

// Whatever the umask, a backup is readable by no more people than its page,
// and the folders made for it are no wider than the page's folder.
void TestFinishFile::backupIsNoWiderThanItsPage()
{
    QFETCH(int, pageMode);
    QFETCH(int, folderMode);
    QFETCH(bool, earlierBackup);
    Site s;
    QVERIFY(s.writePage(kOld));
    if (earlierBackup) {
        QVERIFY(s.dir.write("bak/a/b.htm", "earlier"));
        QCOMPARE(::chmod(QFile::encodeName(s.bak + "/a/b.htm").constData(), 0644), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(s.page()).constData(), mode_t(pageMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(s.site + "/a").constData(), mode_t(folderMode)), 0);
    // With a umask of 0 the system takes away no bits, so the modes seen are those the code asked
    // for. The umask belongs to the whole process, hence the guard that puts it back for later
    // tests.
    const mode_t mask = ::umask(0);
    auto restore = qScopeGuard([mask] { ::umask(mask); });
    CompareReport(vs::FinishFile(s.readPage(s.page()), s.backups(true)),
        { kBackedUp, "    File modified: 1 change made.\r\n" });
    QCOMPARE(s.read(s.bak + "/a/b.htm"), kOld);
    // The backup may have the owner's write bit in addition to the page's mode. The modes in the
    // table already contain it, so 0640 is expected as 0640.
    QCOMPARE(StatOf(s.bak + "/a/b.htm").st_mode & 07777, mode_t(pageMode | 0200));
    if (!earlierBackup) {
        // Only bits that the page's folder lacks count. With a folder of 0750, a made folder of
        // 0755 leaves 0005 and fails, while 0700 leaves 0 and passes.
        for (const QString& made : { s.bak, s.bak + "/a" })
            QCOMPARE(StatOf(made).st_mode & 07777 & ~mode_t(folderMode), mode_t(0));
    }
}

void TestFinishFile::pageWithNoWriteBitIsRefused_data()
{
    QTest::addColumn<bool>("hardLinked");
    QTest::newRow("page") << false;
    QTest::newRow("hard-linked page") << true;
}

// Its owner made it read-only: refused as an editor would, even to root,
// whom the mode refuses nothing.
void TestFinishFile::pageWithNoWriteBitIsRefused()
{
    QFETCH(bool, hardLinked);
    Site s;
    QVERIFY(s.writePage(kOld));
    if (hardLinked)
        QCOMPARE(
            ::link(QFile::encodeName(s.page()).constData(), QFile::encodeName(s.site + "/link").constData()),
            0);
    QCOMPARE(::chmod(QFile::encodeName(s.page()).constData(), 0444), 0);
    // The backup is made before the refusal, so its success line comes first and the error is the
    // EACCES of the second step.
    CompareReport(vs::FinishFile(s.readPage(s.page()), s.backups(true)),
        { kBackedUp, "    Unable to modify file. Error code: " + Code(EACCES) + "\r\n" });
    QCOMPARE(s.read(s.page()), kOld);
    QCOMPARE(StatOf(s.page()).st_mode & 07777, mode_t(0444));
    // Made writable again, the page is changed, its backup replaced.
    QCOMPARE(::chmod(QFile::encodeName(s.page()).constData(), 0644), 0);
    // The backup from the refused attempt is still there and must not stand in the way of the new
    // one.
    CompareReport(vs::FinishFile(s.readPage(s.page()), s.backups(true)),
        { kBackedUp, "    File modified: 1 change made.\r\n" });
}

void TestFinishFile::backupThatWouldLeaveTheBackupDirectory()
{
    Site s;
    QVERIFY(s.writePage(kOld));
    QVERIFY(QDir().mkpath(s.bak));
    QVERIFY(QDir().mkpath(s.dir.path("elsewhere")));
    // The level "a" of the backup path leads out of the backup directory, so the backup is
    // refused, and without a backup the page is not touched.
    QVERIFY(QFile::link(s.dir.path("elsewhere"), s.bak + "/a"));

    CompareReport(vs::FinishFile(s.readPage(s.page()), s.backups(true)),
        { "    Unable to backup file. Error code: " + Code(ELOOP), kNotModified });
    QCOMPARE(s.read(s.page()), kOld);
    QVERIFY(QDir(s.dir.path("elsewhere")).isEmpty());
}

void TestFinishFile::fullDisk_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("at the backup") << "bak";
    QTest::newRow("at the replacement") << "site";
}

void TestFinishFile::fullDisk()
{
    QFETCH(QString, where);
    Site s;
    const QString disk = where == "bak" ? s.bak : s.site;
    QVERIFY(QDir().mkpath(disk));
    // Mounted before the page is written, so that in the "site" case the page itself lies on the
    // small disk. The backup then lies on another file system, where no hard link can reach. Being
    // declared after s, the mount goes away before the temporary directory does.
    Mount mount(disk, { "-t", "tmpfs", "-o", "size=64k", "tmpfs" });
    if (!mount.mounted())
        QSKIP(qPrintable("a small tmpfs cannot be mounted here: " + mount.error()));
    // Old and new bytes are long enough to need space of their own, which FillDisk has used up
    // after the page was stored.
    const QByteArray old = kOld + QByteArray(8000, 'o');
    QVERIFY(s.writePage(old));
    QVERIFY(FillDisk(disk));
    vs::FinishedFile file = s.readPage(s.page());
    file.newBytes = kNew + QByteArray(8000, 'n');

    const QStringList report = vs::FinishFile(file, s.backups(true));
    if (where == "bak")
        CompareReport(report, { "    Unable to backup file. Error code: " + Code(ENOSPC), kNotModified });
    else
        CompareReport(
            report, { kBackedUp, "    Unable to modify file. Error code: " + Code(ENOSPC) + "\r\n" });
    // CompareReport accepts a missing reason; here the system's text for the error is required.
    QVERIFY2(
        report.join("").contains(QString::fromLocal8Bit(strerror(ENOSPC))), qPrintable(report.join("|")));
    QCOMPARE(s.read(s.page()), old);
    if (where == "site")
        QCOMPARE(s.read(s.bak + "/a/b.htm"), old);
    // Hidden files are listed too, so a temporary file left over from the failed replacement would
    // show up.
    QCOMPARE(QDir(s.site + "/a").entryList(QDir::Files | QDir::Hidden), QStringList { "b.htm" });
}

void TestFinishFile::immutable_data()
{
    QTest::addColumn<QString>("what"); // made immutable
    QTest::addColumn<QStringList>("report");
    const QString perm = Code(EPERM);
    // An immutable directory takes no new entries and lets none be replaced, so neither a link nor
    // a copy can be put there.
    QTest::newRow("backup directory")
        << "bak/a" << QStringList { "    Unable to backup file. Error code: " + perm, kNotModified };
    QTest::newRow("earlier backup") << "bak/a/b.htm"
                                    << QStringList { "    Unable to backup file. Error code: " + perm,
                                           kNotModified };
    // Linux gives an immutable file no further hard link, so this backup can succeed only as a
    // copy.
    QTest::newRow("page") << "site/a/b.htm"
                          << QStringList { kBackedUp,
                                 "    Unable to modify file. Error code: " + perm + "\r\n" };
    // The page itself could still be written, but no new file can be made beside it or renamed
    // over it. The page is not rewritten in place as a way round that.
    QTest::newRow("page's directory")
        << "site/a" << QStringList { kBackedUp, "    Unable to modify file. Error code: " + perm + "\r\n" };
}

void TestFinishFile::immutable()
{
    QFETCH(QString, what);
    QFETCH(QStringList, report);
    Site s;
    QVERIFY(s.writePage(kOld));
    const QByteArray earlier("earlier backup");
    // Present in all rows: two of them need the path for chattr, and the last check uses its text
    // to tell a kept backup from a replaced one.
    QVERIFY(s.dir.write("bak/a/b.htm", earlier));
    const QString target = s.dir.path(what);
    QString out;
    if (!RunProgram("chattr", { "+i", target }, &out))
        QSKIP(qPrintable("chattr +i is not allowed here: " + out.trimmed()));
    // Clears the flag before s is destroyed, since guards and objects go in the reverse order of
    // their declaration.
    auto cleanup = qScopeGuard([&] { RunProgram("chattr", { "-i", target }); });

    CompareReport(vs::FinishFile(s.readPage(s.page()), s.backups(true)), report);
    QCOMPARE(s.read(s.page()), kOld);
    // A failed backup must leave the earlier one whole; a reported one must hold the page's old
    // bytes.
    QCOMPARE(s.read(s.bak + "/a/b.htm"), report.first() == kBackedUp ? kOld : earlier);
}

namespace {

struct HelperRun {
    // Set when the process ended by a signal. An ordinary exit leaves it false, even one with an
    // error code.
    bool killed = false;
    QStringList lines;
    QString output;
};

// Finishes the page in a process of its own, because a kill must not take the test down with it.
// The fault settings travel in the environment, and the report comes back as printed lines.
HelperRun RunHelper(const Site& s, const QMap<QString, QString>& fault, bool backups)
{
    QProcess helper;
    helper.setProcessEnvironment(FaultShimEnvironment(fault));
    // The order of the arguments matters: page, new bytes, project directory, then the backup
    // directory. Leaving out the last one runs without backups.
    QStringList args { s.page(), QString::fromLatin1(kNew), s.site };
    if (backups)
        args << s.bak;
    helper.start(VS_FINISH_HELPER, args);
    HelperRun result;
    // After 30 seconds the result comes back with no lines and killed still false; the helper is
    // ended when the QProcess object is destroyed.
    if (!helper.waitForFinished(30000)) {
        result.output = "helper did not finish";
        return result;
    }
    result.output = QString::fromLocal8Bit(helper.readAllStandardOutput() + helper.readAllStandardError());
    result.killed = helper.exitStatus() == QProcess::CrashExit;
    for (const QString& line : result.output.split('\n', Qt::SkipEmptyParts)) {
        // Takes off the six characters of "line: " and keeps the four spaces with which a report
        // line itself begins. Other output stays in the full text for failure messages.
        if (line.startsWith("line: "))
            result.lines << line.mid(6);
    }
    return result;
}

} // namespace

void TestFinishFile::failedStepLeavesThePage_data()
{
    QTest::addColumn<QString>("dir"); // where the shim strikes: site or bak
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("hardLinked");
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("links"); // false: the backup is copied, as on another file system

    // These texts have no line ends, because the helper's output is split into lines before it is
    // compared.
    const QString backupFailed = "    Unable to backup file. Error code: " + Code(ENOSPC);
    const QString modifyFailed = "    Unable to modify file. Error code: " + Code(ENOSPC);
    const QString modified = "    File modified: 1 change made.";
    // Backup faults are tried with links off, since a linked backup would get by without most of
    // the copying steps. Replacement faults strike below the site only, so the backup before them
    // succeeds.
    for (const QString op : { "write", "fsync", "rename", "mkstemp" }) {
        QTest::addRow("backup %s fails", qPrintable(op))
            << "bak" << op << "fail" << false
            << QStringList { backupFailed, "    0 changes made. File not modified." } << false << false;
        QTest::addRow("replacement %s fails", qPrintable(op))
            << "site" << op << "fail" << false
            << QStringList { "    File successfully backed up.", modifyFailed } << false << true;
    }
    // A backup that cannot be linked, or whose link may not be on disk, is copied.
    for (const QString op : { "link", "fsync" })
        QTest::addRow("backup %s fails, linked", qPrintable(op))
            << "bak" << op << "fail" << false << QStringList { "    File successfully backed up.", modified }
            << true << true;
    // A hard-linked page is overwritten directly, so a failure here may hit a page already partly
    // changed, which then has to be put back.
    QTest::newRow("in-place write fails")
        << "site"
        << "write"
        << "fail" << true << QStringList { "    File successfully backed up.", modifyFailed } << false
        << true;
    QTest::newRow("in-place fsync fails")
        << "site"
        << "fsync"
        << "fail" << true << QStringList { "    File successfully backed up.", modifyFailed } << false
        << true;
    // A short write stores fewer bytes than asked and is not an error: the writer has to go on
    // with the rest, so success is expected.
    QTest::newRow("in-place short writes")
        << "site"
        << "write"
        << "short" << true << QStringList { "    File successfully backed up.", modified } << true << true;
    QTest::newRow("short writes to the backup")
        << "bak"
        << "write"
        << "short" << false << QStringList { "    File successfully backed up.", modified } << true << false;
}

// A failure at any step is reported with the system's number, and the page
// is as it was: the backup is verified before the page is touched.
void TestFinishFile::failedStepLeavesThePage()
{
    QFETCH(QString, dir);
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(bool, hardLinked);
    QFETCH(QStringList, report);
    QFETCH(bool, replaced);
    QFETCH(bool, links);
    Site s;
    // The old page is 3000 bytes longer than the new one, so a half-done rewrite or an incomplete
    // undo shows in the length as well.
    const QByteArray old = kOld + QByteArray(3000, 'o');
    QVERIFY(s.writePage(old));
    if (hardLinked)
        QCOMPARE(
            ::link(QFile::encodeName(s.page()).constData(), QFile::encodeName(s.site + "/link").constData()),
            0);
    // Made beforehand because canonicalPath gives an empty string for a directory that does not
    // exist, which would leave the shim with "/" as its directory.
    QVERIFY(QDir().mkpath(s.bak));
    const QString faultDir = QDir(dir == "bak" ? s.bak : s.site).canonicalPath() + "/";
    // The shim fails one call; a failed in-place write is then undone.
    QMap<QString, QString> plan { { "VS_FAULT_DIR", faultDir }, { "VS_FAULT_OP", op },
        { "VS_FAULT_MODE", mode }, { "VS_FAULT_TIMES", mode == "short" ? "-1" : "1" } };
    // Forces the backup to be copied even though both directories are on one file system.
    if (!links)
        plan.insert("VS_NO_LINKS", "1");
    const HelperRun result = RunHelper(s, plan, true);
    QVERIFY2(!result.killed, qPrintable(result.output));
    CompareReport(result.lines, report);
    QCOMPARE(s.read(s.page()), replaced ? kNew : old);
    // Undoing an in-place write has to restore the one file behind both names.
    if (hardLinked)
        QCOMPARE(s.read(s.site + "/link"), replaced ? kNew : old);
    if (report.first() == kBackedUp)
        QCOMPARE(s.read(s.bak + "/a/b.htm"), old);
    // Whatever failed, the page shares its file with no backup.
    QCOMPARE(StatOf(s.page()).st_nlink, nlink_t(hardLinked ? 2 : 1));
}

void TestFinishFile::editDuringTheReplacementIsKept_data()
{
    QTest::addColumn<bool>("backups");
    QTest::addColumn<bool>("byRename"); // the other program saves by a rename, as many editors do
    QTest::newRow("written over, no backups") << false << false;
    QTest::newRow("renamed over, no backups") << false << true;
    QTest::newRow("written over, backups on") << true << false;
    QTest::newRow("renamed over, backups on") << true << true;
}

// Another program's edit that lands after the last check before writing,
// while the new page is being written and flushed, is what the page holds
// afterwards, and the report does not claim the page was modified.
void TestFinishFile::editDuringTheReplacementIsKept()
{
    QFETCH(bool, backups);
    QFETCH(bool, byRename);
    Site s;
    QVERIFY(s.writePage(kOld));
    const QByteArray edit("<p>Their edit</p>\n");
    // The shim makes the edit when the fsync comes, so the edit falls between the check before
    // writing and the moment the new page takes its place. That leaves a second check as the only
    // way to notice it.
    QMap<QString, QString> plan { { "VS_FAULT_DIR", QDir(s.site).canonicalPath() + "/" },
        { "VS_FAULT_MODE", "edit" }, { "VS_FAULT_TIMES", "1" },
        { "VS_EDIT_PATH", QDir(s.site).canonicalPath() + "/a/b.htm" }, { "VS_EDIT_BYTES", edit },
        // The flush of the new page, after the last look before writing it
        // (the backup lies outside the site).
        { "VS_FAULT_OP", "fsync" } };
    // A write keeps the page's inode and changes its bytes, while a rename brings in another file.
    // Both kinds have to be noticed.
    if (byRename)
        plan.insert("VS_EDIT_RENAME", "1");
    const HelperRun result = RunHelper(s, plan, backups);
    QVERIFY2(!result.killed, qPrintable(result.output));
    QCOMPARE(s.read(s.page()), edit);
    QVERIFY2(!result.lines.join("|").contains("File modified"), qPrintable(result.lines.join("|")));
    // Only the last line is compared, because with backups on the line about the backup comes
    // before it. The two characters taken off are the line end that the helper's lines lack.
    QCOMPARE(result.lines.last(), kChanged.chopped(2));
    // The backup was finished before the edit came, so it holds the page as it was read and not
    // the other program's text.
    if (backups)
        QCOMPARE(s.read(s.bak + "/a/b.htm"), kOld);
}

// Restore puts a backup back over a page only while the page is what it
// looked at: an edit another program saves while the backup is written is
// what the page holds afterwards.
void TestFinishFile::editDuringARestoreIsKept()
{
    Site s;
    // The tree is set up as a finished run leaves it: new text in the page, old text in the
    // backup, and a record that ties the two together.
    QVERIFY(s.writePage(kNew));
    QVERIFY(s.dir.write("bak/a/b.htm", kOld));
    const QString records = s.dir.path("Runs");
    vs::RunRecord record;
    record.date = QDateTime::currentDateTime();
    record.projectCode = "WEB";
    // The bytes given here equal those on disk, so the page counts as unchanged when the restore
    // starts and only the edit made by the shim can stop it.
    record.pages << vs::RecordPage(s.page(), kNew, s.bak + "/a/b.htm", kOld);
    QVERIFY(vs::WriteRunRecord(records, record).isEmpty());

    const QByteArray edit("<p>Their edit</p>\n");
    QMap<QString, QString> plan { { "VS_FAULT_DIR", QDir(s.site).canonicalPath() + "/" },
        { "VS_FAULT_MODE", "edit" }, { "VS_FAULT_TIMES", "1" },
        { "VS_EDIT_PATH", QDir(s.site).canonicalPath() + "/a/b.htm" }, { "VS_EDIT_BYTES", edit },
        { "VS_FAULT_OP", "fsync" } };
    QProcess helper;
    helper.setProcessEnvironment(FaultShimEnvironment(plan));
    helper.start(VS_FINISH_HELPER, { "--restore", records });
    QVERIFY(helper.waitForFinished(30000));
    const QString output
        = QString::fromLocal8Bit(helper.readAllStandardOutput() + helper.readAllStandardError());
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(s.read(s.page()), edit);
    // Both conditions are needed: the page must be reported as left alone, and no page may be
    // claimed as restored.
    QVERIFY2(output.contains("left alone") && !output.contains(": restored."), qPrintable(output));
    // The backup has to outlive a restore that was called off, as it is still the only copy of the
    // old text.
    QCOMPARE(s.read(s.bak + "/a/b.htm"), kOld);
}

void TestFinishFile::killAtEachStep_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("backups");
    QTest::addColumn<bool>("hardLinked");
    for (const QString op : { "write", "fsync", "rename", "close", "mkstemp" }) {
        QTest::addRow("%s, backups off", qPrintable(op)) << op << false << false;
        QTest::addRow("%s, backups on", qPrintable(op)) << op << true << false;
        // There is no hard-linked case with backups off, since such a page is refused before any
        // of these steps.
        QTest::addRow("%s, backups on, hard-linked", qPrintable(op)) << op << true << true;
    }
    // Only a page with one name gets its backup as a link.
    QTest::newRow("link, backups on") << "link" << true << false;
}

// Killed before each call of one kind in turn, the page is always whole, old
// or new; once it is new (or rewritten in place) its backup is whole.
void TestFinishFile::killAtEachStep()
{
    QFETCH(QString, op);
    QFETCH(bool, backups);
    QFETCH(bool, hardLinked);
    const QByteArray old = kOld + QByteArray(3000, 'o');
    int kills = 0;
    // The number of calls let through before the kill: 0 kills before the first call, 1 before the
    // second, and so on. Each round starts from a fresh Site, so nothing is carried over from an
    // earlier kill.
    for (int after = 0; after < 50; ++after) {
        Site s;
        QVERIFY(s.writePage(old));
        if (hardLinked)
            QCOMPARE(::link(QFile::encodeName(s.page()).constData(),
                         QFile::encodeName(s.site + "/link").constData()),
                0);
        const HelperRun result = RunHelper(s,
            { { "VS_FAULT_DIR", QDir(s.dir.appPath()).canonicalPath() + "/" }, { "VS_FAULT_OP", op },
                { "VS_FAULT_MODE", "kill" }, { "VS_FAULT_AFTER", QString::number(after) } },
            backups);
        const QByteArray page = s.read(s.page());
        const QString why = QString("killed before %1 #%2: ").arg(op).arg(after + 1) + result.output;
        // A helper that survives made no more calls of this kind than were let through, so the run
        // was complete and the page must be new.
        if (!result.killed) {
            // Every call of this kind has been tried.
            QVERIFY2(page == kNew, qPrintable(why));
            // Without this, a kind of call that the helper does not make at all would pass without
            // a single kill.
            QVERIFY2(kills > 0, qPrintable(why));
            return;
        }
        ++kills;
        QVERIFY2(
            page == old || page == kNew, qPrintable(why + " page: " + QString::fromLatin1(page.left(40))));
        // As long as the page is old, the backup may be missing or unfinished. Once the page
        // differs, the backup is the only copy of the old text and must be complete.
        if (backups && page != old)
            QVERIFY2(s.read(s.bak + "/a/b.htm") == old, qPrintable(why));
        // Wherever the kill came, the second name must show the same bytes as the page, so the two
        // were not split into separate files.
        if (hardLinked)
            QCOMPARE(s.read(s.site + "/link"), page);
    }
    // The limit ends the test if the kills never stop; a finished run is expected to need fewer
    // calls of one kind.
    QFAIL("the helper was still killed after 50 calls");
}

// Gives this test a main function without a display. A program can have only one main, so each of
// the two test classes is built as a program of its own.
QTEST_GUILESS_MAIN(TestFinishFile)
#include "tst_finish_file.moc"
