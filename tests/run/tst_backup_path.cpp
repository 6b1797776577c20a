/*
 * Checks how a page is mapped to its backup path, how the directories for a backup are made, how a
 * parent path is cut out of a string, and how a backup setting is judged before a run. Each _data
 * slot fills a table, and the slot of the same name is called afresh for each row, fetching its
 * columns by name. The mapping tests need no files at the paths they name, while the tests on
 * directories build a real tree in a TempProgramDir, since links, misplaced files and immutable
 * directories decide their results.
 */
#include "run/backup_path.h"
#include "run/finish_file.h"

#include "common/fault_injection.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <cerrno>

class TestBackupPath : public QObject {
    Q_OBJECT

private slots:
    void backupPathFor_data();
    void backupPathFor();
    void differentFilesNeverShareABackup();
    void prepareStaysInsideTheBackupDirectory_data();
    void prepareStaysInsideTheBackupDirectory();
    void getParentPath_data();
    void getParentPath();
    void checkBackupDirectory_data();
    void checkBackupDirectory();
};

// clang-format off
void TestBackupPath::backupPathFor_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("expected");

    QTest::newRow("mirrors the project tree") << "/srv/site/a/b.htm" << "/srv/site" << "/bak" << "/bak/a/b.htm";
    QTest::newRow("trailing separators") << "/srv/site/a.htm" << "/srv/site/" << "/bak/" << "/bak/a.htm";
    QTest::newRow("outside the project") << "/home/u/x.htm" << "/srv/site" << "/bak" << "/bak/Other Files/home/u/x.htm";
    // "/srv/site2" begins with the text "/srv/site" but is another directory, so the project test
    // has to match whole path components and not a bare string prefix.
    QTest::newRow("a sibling with the same prefix") << "/srv/site2/a.htm" << "/srv/site" << "/bak"
                                                    << "/bak/Other Files/srv/site2/a.htm";
    // The dot-dot is resolved before the project test: "/srv/site/../etc/passwd" becomes
    // "/srv/etc/passwd", which lies outside "/srv/site" and so is filed under Other Files.
    QTest::newRow("dot-dot leaves the project") << "/srv/site/../etc/passwd" << "/srv/site" << "/bak"
                                                << "/bak/Other Files/srv/etc/passwd";
    // Mirrored like other project pages, this one would get "/bak/Other Files/home/u/x.htm", the
    // backup path of the outside file "/home/u/x.htm". Filing it under its full path keeps the two
    // apart.
    QTest::newRow("project file under Other Files") << "/srv/site/Other Files/home/u/x.htm" << "/srv/site" << "/bak"
                                                    << "/bak/Other Files/srv/site/Other Files/home/u/x.htm";
    QTest::newRow("no project directory") << "/srv/a.htm" << "" << "/bak" << "/bak/Other Files/srv/a.htm";
    // The root already ends in its separator, so joining must not add another: the result is
    // "/a.htm", not "//a.htm".
    QTest::newRow("backup directory is the root") << "/srv/site/a.htm" << "/srv/site" << "/" << "/a.htm";
    // An empty result means that no backup path can be formed; a missing file name gives the same.
    QTest::newRow("no backup directory") << "/srv/site/a.htm" << "/srv/site" << "" << "";
    QTest::newRow("no file") << "" << "/srv/site" << "/bak" << "";
}
// clang-format on

void TestBackupPath::backupPathFor()
{
    QFETCH(QString, file);
    QFETCH(QString, project);
    QFETCH(QString, backup);
    QFETCH(QString, expected);
    QCOMPARE(vs::BackupPathFor(file, project, backup), expected);
}

void TestBackupPath::differentFilesNeverShareABackup()
{
    // The names are picked to collide under simpler schemes. For example,
    // "/srv/site/srv/site2/a.htm" mirrors to "/bak/srv/site2/a.htm", which only the Other Files
    // level keeps apart from the backup of "/srv/site2/a.htm".
    const QStringList files = { "/srv/site/a.htm", "/srv/site/sub/a.htm", "/srv/site/Other Files",
        "/srv/site/Other Files/home/u/x.htm", "/home/u/x.htm", "/srv/site/Other Files/srv/site/a.htm",
        "/srv/site2/a.htm", "/srv/site/srv/site2/a.htm", "/a.htm", "/srv/site/Other Filesx/a.htm" };
    // Maps each backup path to the file that took it first, so that a collision can be reported
    // with both names.
    QHash<QString, QString> owner;
    for (const QString& file : files) {
        const QString backup = vs::BackupPathFor(file, "/srv/site", "/bak");
        QVERIFY2(backup.startsWith("/bak/"), qPrintable(file));
        QVERIFY2(!owner.contains(backup), qPrintable(file + " and " + owner.value(backup) + " -> " + backup));
        owner.insert(backup, file);
    }
}

void TestBackupPath::prepareStaysInsideTheBackupDirectory_data()
{
    QTest::addColumn<QString>("arrange"); // what stands in the backup directory
    QTest::addColumn<int>("error");

    QTest::newRow("nothing yet: levels made") << "" << 0;
    // A link may stand for the backup directory itself, but the next two rows refuse one below it,
    // where it could lead a backup out of the directory.
    QTest::newRow("backup directory is a link") << "bak-link" << 0;
    QTest::newRow("a level is a link to elsewhere") << "level-link" << ELOOP;
    QTest::newRow("the backup is a link") << "file-link" << ELOOP;
    QTest::newRow("a level is a file") << "level-file" << ENOTDIR;
    QTest::newRow("backup directory is a file") << "bak-file" << ENOTDIR;
}

void TestBackupPath::prepareStaysInsideTheBackupDirectory()
{
    QFETCH(QString, arrange);
    QFETCH(int, error);
    TempProgramDir dir;
    // Made for all rows: it is the target of the links, and it must still be empty at the end.
    QVERIFY(QDir().mkpath(dir.path("elsewhere")));
    QString bak = dir.path("bak");
    if (arrange == "bak-link") {
        QVERIFY(QDir().mkpath(dir.path("disk2")));
        QVERIFY(QFile::link(dir.path("disk2"), bak));
    } else if (arrange == "level-link") {
        QVERIFY(QDir().mkpath(bak));
        // Making "a/b" through this link would create "elsewhere/b", which the last check of the
        // test would find.
        QVERIFY(QFile::link(dir.path("elsewhere"), bak + "/a"));
    } else if (arrange == "file-link") {
        QVERIFY(QDir().mkpath(bak + "/a/b"));
        // The target does not exist, so a test that follows the link would report nothing there;
        // the link itself has to be looked at.
        QVERIFY(QFile::link(dir.path("elsewhere/c.htm"), bak + "/a/b/c.htm"));
    } else if (arrange == "level-file") {
        QVERIFY(dir.write("bak/a", "not a directory"));
    } else if (arrange == "bak-file") {
        QVERIFY(dir.write("bak", "not a directory"));
    }
    const vs::WriteResult result = vs::PrepareBackupPath(bak + "/a/b/c.htm", bak);
    QCOMPARE(result.error, error);
    QCOMPARE(result.ok, error == 0);
    if (error == 0)
        QVERIFY(QFileInfo(bak + "/a/b").isDir());
    else
        QVERIFY(!result.message.isEmpty());
    QVERIFY(QDir(dir.path("elsewhere")).isEmpty());
}

void TestBackupPath::getParentPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("parent");

    // The error comes back as the returned string itself, without the offending path, so callers
    // have to tell it from a real parent by its text.
    const QString invalid = QStringLiteral("invalid reference to ");
    QTest::newRow("file") << "C:\\web\\sub\\a.htm"
                          << "C:\\web\\sub\\";
    // A directory gives the same parent with or without its closing separator, because the search
    // for the previous one starts before it.
    QTest::newRow("final separator ignored") << "C:\\web\\sub\\"
                                             << "C:\\web\\";
    QTest::newRow("slashes") << "/srv/site/a.htm"
                             << "/srv/site/";
    QTest::newRow("mixed") << "/srv\\site/a.htm"
                           << "/srv\\site/";
    // Once the final separator is ignored, "C:\" has none left to cut at. A file directly in the
    // root is refused as well, so the root is not returned as a parent.
    QTest::newRow("drive root") << "C:\\" << invalid;
    QTest::newRow("file in the root") << "/a.htm" << invalid;
    QTest::newRow("two characters") << "/a" << invalid;
    QTest::newRow("no separator") << "a.htm" << invalid;
    QTest::newRow("empty") << "" << invalid;
}

void TestBackupPath::getParentPath()
{
    QFETCH(QString, path);
    QFETCH(QString, parent);
    QCOMPARE(vs::GetParentPath(path), parent);
}

void TestBackupPath::checkBackupDirectory_data()
{
    QTest::addColumn<QString>("setting"); // relative to the temporary directory; "" = empty setting
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<bool>("yes"); // the answer, when asked
    QTest::addColumn<vs::BackupCheck>("result");

    QTest::newRow("existing directory") << "bak"
                                        << "dir" << true << vs::BackupCheck::Usable;
    // Made at the first backup, not for a run that may back nothing up.
    QTest::newRow("missing levels are not made yet") << "bak/a/b"
                                                     << "" << true << vs::BackupCheck::Usable;
    // The same bad setting is tried with both answers: Yes goes on without backups, No ends the
    // run.
    QTest::newRow("empty setting, Yes") << ""
                                        << "" << true << vs::BackupCheck::WithoutBackups;
    QTest::newRow("empty setting, No") << ""
                                       << "" << false << vs::BackupCheck::EndRun;
    QTest::newRow("a file, Yes") << "bak"
                                 << "file" << true << vs::BackupCheck::WithoutBackups;
    QTest::newRow("a file, No") << "bak"
                                << "file" << false << vs::BackupCheck::EndRun;
    QTest::newRow("below a file") << "bak/sub"
                                  << "file" << false << vs::BackupCheck::EndRun;
    // Its backups would be walked and published with the site.
    QTest::newRow("the project") << "site"
                                 << "" << false << vs::BackupCheck::EndRun;
    // The setting's text lies outside the project; only resolving the link shows that both are the
    // same directory.
    QTest::newRow("the project through a link") << "bak"
                                                << "link to site" << false << vs::BackupCheck::EndRun;
    QTest::newRow("inside the project") << "site/bak"
                                        << "" << false << vs::BackupCheck::EndRun;
    // "bak/old" does not exist yet, so the part of the path that does exist has to be resolved to
    // see that the new directory would land in the site.
    QTest::newRow("inside the project through a link")
        << "bak/old"
        << "link to site" << true << vs::BackupCheck::WithoutBackups;
    // The immutable flag is used because it stops root too, whom mode bits would let through.
    QTest::newRow("in a directory nobody may write") << "bak/new"
                                                     << "immutable dir" << false << vs::BackupCheck::EndRun;
}

void TestBackupPath::checkBackupDirectory()
{
    QFETCH(QString, setting);
    QFETCH(QString, arrange);
    QFETCH(bool, yes);
    QFETCH(vs::BackupCheck, result);
    TempProgramDir dir;
    QVERIFY(QDir().mkpath(dir.path("site")));
    if (arrange == "dir" || arrange == "immutable dir")
        QVERIFY(QDir().mkpath(dir.path("bak")));
    else if (arrange == "file")
        QVERIFY(dir.write("bak", "x"));
    else if (arrange == "link to site")
        QVERIFY(QFile::link(dir.path("site"), dir.path("bak")));
    // Set up before the flag is, so that a skip or a failed check also clears it. Being declared
    // after dir, it runs before dir is destroyed, when the entries of an immutable directory could
    // not be deleted.
    auto cleanup = qScopeGuard([&] {
        if (arrange == "immutable dir")
            RunProgram("chattr", { "-i", dir.path("bak") });
    });
    if (arrange == "immutable dir") {
        QString out;
        if (!RunProgram("chattr", { "+i", dir.path("bak") }, &out))
            QSKIP(qPrintable("chattr +i is not allowed here: " + out.trimmed()));
    }

    vs::BackupSettings backups;
    backups.makeBackups = true;
    backups.projectDir = dir.path("site");
    backups.backupDir = setting.isEmpty() ? QString() : dir.path(setting);
    RecordingDesktop desktop;
    // An answer is queued for the usable rows too; that nothing was asked there is shown by the
    // empty message list.
    desktop.answers.enqueue(yes ? vs::MsgAnswer::Yes : vs::MsgAnswer::No);
    // Starts as something other than Default, so that the last comparison proves the check reset
    // the pointer when it had to ask.
    desktop.pointer = vs::PointerShape::ArrowHourglass;

    QCOMPARE(vs::CheckBackupDirectory(backups, desktop), result);
    if (result == vs::BackupCheck::Usable) {
        QVERIFY(desktop.messages.isEmpty());
        // A usable but missing directory must still be missing after the check.
        QCOMPARE(QFileInfo(backups.backupDir).isDir(), arrange == "dir");
        return;
    }
    // A refused setting must leave nothing behind in the site either.
    QVERIFY(!QFileInfo::exists(dir.path("site/bak")));
    // The message shows the directory with a closing separator, but an empty setting as nothing at
    // all, not as "/".
    const QString shown = setting.isEmpty() ? QString() : backups.backupDir + "/";
    QCOMPARE(desktop.texts(),
        QStringList { "The backup directory specified for this project is invalid: " + shown
            + "\r\rDo you want to continue even though no backups will be kept?" });
    QCOMPARE(desktop.messages.first().icon, vs::MsgIcon::Question);
    QCOMPARE(desktop.messages.first().buttons, vs::MsgButtons::YesNo);
    QCOMPARE(desktop.pointer, vs::PointerShape::Default);
}

QTEST_GUILESS_MAIN(TestBackupPath)
#include "tst_backup_path.moc"
