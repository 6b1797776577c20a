// The Project Manager's and Project Properties' rules, without windows: the
// OK checks in order, the characters of code and mask, the directories as
// stored and compared, the key filters, the list order and the selection
// after New and Remove, the request for the details dialog, and finding the
// current project again after removals.
#include "common/projects_ini.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "projects/details_checks.h"
#include "projects/details_request.h"
#include "projects/key_filters.h"
#include "projects/program_context.h"
#include "projects/project_list.h"
#include "projects/project_paths.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

using namespace vs;

// Both enums serve as test data columns, and addColumn and QFETCH accept only types known to Qt's
// meta-type system. The macro has to stand at global scope, hence the qualified names and its
// place ahead of the anonymous namespace.
Q_DECLARE_METATYPE(vs::DetailsFocus)
Q_DECLARE_METATYPE(vs::DetailsMode)

namespace {

// Projects 1 Web (WEB) and 2 Intranet (INT).
const QByteArray kTwoProjects = ProjectsIni({ "WEB", "INT" }, 1, { "Web", "Intranet" });

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, where there is one. Tests that need a project table build their own temporary
// program directory and ProgramContext, so no table carries over. The process's current directory
// is shared, so the two tests that change it put it back.
class TestProjectRules : public QObject {
    Q_OBJECT
private slots:
    void checksRunInOrder_data();
    void checksRunInOrder();
    void checksTrimNameAndCodeOnlyOnceReached();
    void laterChecksAreNotAskedAfterAFailure();
    void codeAndMaskFollowTheKeyRules_data();
    void codeAndMaskFollowTheKeyRules();
    void acceptedDirectoriesAreAbsolute();
    void backupComparisons_data();
    void backupComparisons();
    void backupComparisonsOnDisk_data();
    void backupComparisonsOnDisk();
    void codeFilter_data();
    void codeFilter();
    void maskFilter_data();
    void maskFilter();
    void listSortsWithoutRegardToCase();
    void currentProjectFoundAgainByCode();
    void removedCurrentProjectFallsBackToProjectOne();
    void onlyTheFirstRemovalOfAnOpeningIsRemembered();
    void tableFullRefusesNew();
    void selectionAfterNewAndRemove();
    void detailsAreRequestedInAMode_data();
    void detailsAreRequestedInAMode();
};

// Each row gives the typed entries, the answers of the two probes (maskOk, dirOk) and the expected
// outcome. The failed column is the number of the first check that refuses, or 0 when all pass. An
// editedRow of 0 stands for a new project, so no row of the table is exempt from the duplicate
// checks.
void TestProjectRules::checksRunInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<bool>("includeSubs");
    QTest::addColumn<int>("editedRow");
    QTest::addColumn<bool>("maskOk");
    QTest::addColumn<bool>("dirOk");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<vs::DetailsFocus>("focus");

    const auto name = DetailsFocus::Name, code = DetailsFocus::Code;
    QTest::newRow("1 blank name") << "   "
                                  << "ABC"
                                  << "/site"
                                  << "" << false << 0 << true << true << 1
                                  << "The project name is missing. Each defined project must have a name."
                                  << name;
    // The reserved name is compared without regard to case, and the message shows its fixed
    // spelling rather than what was typed.
    QTest::newRow("2 reserved name, small letters")
        << "new project"
        << "ABC"
        << "/site"
        << "" << false << 0 << true << true << 2
        << "The project name New Project is a reserved name. Please enter a different one." << name;
    // The entry is trimmed first and then compared without regard to case, so " wEB " collides
    // with Web in row 1.
    QTest::newRow("3 duplicate name, other case")
        << " wEB "
        << "ABC"
        << "/site"
        << "" << false << 0 << true << true << 3
        << "The project name you entered already exists. Each defined project name must be unique." << name;
    // Name, code and directory are all blank and both probes would refuse, so several checks could
    // fail here. Only the lowest number may be reported.
    QTest::newRow("1 before 4") << ""
                                << ""
                                << ""
                                << "" << false << 0 << false << false << 1
                                << "The project name is missing. Each defined project must have a name."
                                << name;
    QTest::newRow("4 blank code") << "Site"
                                  << "  "
                                  << "/site"
                                  << "" << false << 0 << true << true << 4
                                  << "The project code is missing. Each defined project must have a code."
                                  << code;
    QTest::newRow("5 reserved code, small letters")
        << "Site"
        << "newpr"
        << "/site"
        << "" << false << 0 << true << true << 5
        << "The project code NEWPR is a reserved code. Please enter a different one." << code;
    QTest::newRow("6 duplicate code, other case")
        << "Site"
        << "int"
        << "/site"
        << "" << false << 0 << true << true << 6
        << "The project code you entered already exists. Each defined project code must be unique." << code;
    // Row 1 holds Web and WEB itself, so the duplicate checks must leave out the row being edited.
    // Without that, no project could be saved under its own name.
    QTest::newRow("editing a project keeps its own name and code")
        << "Web"
        << "WEB"
        << "/web"
        << "" << true << 1 << true << true << 0 << "" << DetailsFocus::Unchanged;
    // Only the edited row is exempt. INT is row 2's own code, but Web belongs to row 1, so check 3
    // refuses.
    QTest::newRow("editing another row still sees the duplicate")
        << "Web"
        << "INT"
        << "/web"
        << "" << true << 2 << true << true << 3
        << "The project name you entered already exists. Each defined project name must be unique." << name;
    // The expected message is empty because the mask probe refuses here, and it is the probe that
    // tells the user why. A mask that breaks the key rules also gives 7, but with a text; see
    // codeAndMaskFollowTheKeyRules.
    QTest::newRow("7 invalid mask shows its own message, focus goes to the mask")
        << "Site"
        << "S1"
        << "/site"
        << "" << false << 0 << false << true << 7 << "" << DetailsFocus::Mask;
    QTest::newRow("8 directory not accessible") << "Site"
                                                << "S1"
                                                << "/missing"
                                                << "" << false << 0 << true << false << 8
                                                << "Unable to access the specified directory. Make sure that "
                                                   "the full path of an existing directory is "
                                                   "specified."
                                                << DetailsFocus::Directory;
    // Blanks around the one path and the trailing separator of the other must not hide that both
    // are /site. Include subdirectories is off, so check 9 applies without it.
    QTest::newRow("9 backup equals directory")
        << "Site"
        << "S1"
        << " /site "
        << "/site/" << false << 0 << true << true << 9
        << "The backup directory must be different from the project directory." << DetailsFocus::Backup;
    // This row and the next one differ only in includeSubs: the same /site/Old is refused with it
    // and accepted without it.
    QTest::newRow("10 backup below directory with subdirectories")
        << "Site"
        << "S1"
        << "/site"
        << "/site/Old" << true << 0 << true << true << 10
        << "The backup directory may not exist below the project directory when Include subdirectories is "
           "selected."
        << DetailsFocus::Backup;
    QTest::newRow("backup below directory without subdirectories")
        << "Site"
        << "S1"
        << "/site"
        << "/site/Old" << false << 0 << true << true << 0 << "" << DetailsFocus::Unchanged;
    QTest::newRow("backup beside directory")
        << "Site"
        << "S1"
        << "/site"
        << "/website" << true << 0 << true << true << 0 << "" << DetailsFocus::Unchanged;
    // A backup entry of blanks alone counts as no backup, so checks 9 and 10 have nothing to
    // compare even with subdirectories included.
    QTest::newRow("no backup") << "Site"
                               << "S1"
                               << "/site"
                               << "  " << true << 0 << true << true << 0 << "" << DetailsFocus::Unchanged;
}

// Runs CheckDetails against Web and Intranet, with probes that answer as the row says and record
// what they were asked. This shows which check stopped the run and also what the probes were
// given.
void TestProjectRules::checksRunInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, directory);
    QFETCH(QString, backup);
    QFETCH(bool, includeSubs);
    QFETCH(int, editedRow);
    QFETCH(bool, maskOk);
    QFETCH(bool, dirOk);
    QFETCH(int, failed);
    QFETCH(QString, message);
    QFETCH(vs::DetailsFocus, focus);

    RecordingDesktop desktop;
    TempProgramDir dir;
    // The file has to be there before LoadProjects fills the table from it, otherwise the
    // duplicate rows would have nothing to collide with.
    dir.write(QStringLiteral("htmlquil.ini"), kTwoProjects);
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.LoadProjects();

    QStringList asked;
    DetailsProbes probes { [&](const QString& m) {
                              asked << "mask:" + m;
                              return maskOk;
                          },
        [&](const QString& d) {
            asked << "dir:" + d;
            return dirOk;
        } };
    // The mask is padded with blanks on purpose: the comparison of the recorded questions below
    // expects "*.htm", so it must be trimmed before the probe sees it.
    DetailsEntries entries { name, code, directory, backup, QStringLiteral(" *.htm "), includeSubs };
    const DetailsCheckResult result = CheckDetails(ctx.projects, editedRow, entries, probes);
    QCOMPARE(result.failedCheck, failed);
    QCOMPARE(result.message, message);
    QCOMPARE(result.focus, focus);
    // Both probes have been asked only when everything passed or when the failure came at check 8
    // or later. The order of the list also proves that the mask is asked before the directory.
    // Trimming is enough for the expected path because the rows that get this far use absolute
    // directories without a trailing separator.
    if (failed == 0 || failed >= 8)
        QCOMPARE(asked, QStringList({ "mask:*.htm", "dir:" + directory.trimmed() }));
}

// CheckDetails changes the entries it is given: each field is trimmed in place when its own checks
// begin. After an early failure the later fields therefore still hold what was typed, and
// codeChecked() tells whether the code was reached.
void TestProjectRules::checksTrimNameAndCodeOnlyOnceReached()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.LoadProjects();
    const DetailsProbes pass { [](const QString&) { return true; }, [](const QString&) { return true; } };

    DetailsEntries reserved { QStringLiteral("  New Project "), QStringLiteral(" AB "), "/x", "", "", false };
    QCOMPARE(CheckDetails(ctx.projects, 0, reserved, pass).failedCheck, 2);
    QCOMPARE(reserved.name, QStringLiteral("New Project"));
    QCOMPARE(reserved.code, QStringLiteral(" AB ")); // the code's checks were not reached
    // The second call starts from the name already trimmed by the first and stops at check 2
    // again, so the code is still unchecked.
    QVERIFY(!CheckDetails(ctx.projects, 0, reserved, pass).codeChecked());

    DetailsEntries good { QStringLiteral(" Site "), QStringLiteral(" AB "), "/x", "", "", false };
    QVERIFY(CheckDetails(ctx.projects, 0, good, pass).passed());
    QCOMPARE(good.name, QStringLiteral("Site"));
    QCOMPARE(good.code, QStringLiteral("AB"));

    // Here the code itself fails, yet codeChecked() is true: it means that the code's checks were
    // reached and the entry rewritten, not that the code was accepted. The three blanks have
    // become an empty string.
    DetailsEntries missingCode { QStringLiteral("Site"), QStringLiteral("   "), "/x", "", "", false };
    const DetailsCheckResult missing = CheckDetails(ctx.projects, 0, missingCode, pass);
    QCOMPARE(missing.failedCheck, 4);
    QVERIFY(missing.codeChecked());
    QCOMPARE(missingCode.code, QString());
}

// A forbidden character in the code gives the same number, 4, as a missing code, so the message is
// what tells the two apart. The checkedCode column is the code as the check leaves it in the
// entries, after trimming and capitalising.
void TestProjectRules::codeAndMaskFollowTheKeyRules_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("checkedCode");

    const QString codeRule
        = QStringLiteral("The project code may contain only the letters A to Z and the digits 0 to 9.");
    const QString maskRule = QStringLiteral(
        "The HTML file mask may not contain blanks, line breaks or any of the characters < > \" \\ / : |.");
    // Trimming and capitalising come before the character rule, so " web2 " is judged as WEB2 and
    // passes.
    QTest::newRow("small letters become capitals") << " web2 "
                                                   << "*.htm" << 0 << ""
                                                   << "WEB2";
    QTest::newRow("a bracket would end the section name") << "A]B"
                                                          << "*.htm" << 4 << codeRule << "A]B";
    // Trimming removes only the outer blanks. One between letters stays and is refused, not
    // silently dropped.
    QTest::newRow("an inner blank") << "A B"
                                    << "*.htm" << 4 << codeRule << "A B";
    // U+00C9 is a capital letter in Unicode, so a general letter test would let it through. The
    // rule admits only the ASCII letters A to Z.
    QTest::newRow("a letter beyond ASCII")
        << QStringLiteral("\u00c91") << "*.htm" << 4 << codeRule << QStringLiteral("\u00c91");
    QTest::newRow("a reserved code in small letters is still refused as reserved")
        << "newpr"
        << "*.htm" << 5 << "The project code NEWPR is a reserved code. Please enter a different one."
        << "NEWPR";
    // The mask probe accepts everything in this test, so a 7 here can come only from the rule on
    // characters, which has a message of its own.
    QTest::newRow("mask with an inner blank") << "M1"
                                              << "*.htm *.html" << 7 << maskRule << "M1";
    QTest::newRow("mask with a line break") << "M1"
                                            << "*.htm\n*.html" << 7 << maskRule << "M1";
    QTest::newRow("mask with a colon") << "M1"
                                       << "c:*.htm" << 7 << maskRule << "M1";
    QTest::newRow("mask with blanks around passes") << "M1"
                                                    << "  *.htm;*.html " << 0 << ""
                                                    << "M1";
}

// The name is fixed and valid, so each row gets as far as the code, and codeChecked() must hold
// even where the mask is what fails.
void TestProjectRules::codeAndMaskFollowTheKeyRules()
{
    QFETCH(QString, code);
    QFETCH(QString, mask);
    QFETCH(int, failed);
    QFETCH(QString, message);
    QFETCH(QString, checkedCode);

    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.LoadProjects();
    const DetailsProbes pass { [](const QString&) { return true; }, [](const QString&) { return true; } };
    DetailsEntries entries { QStringLiteral("Site"), code, "/x", "", mask, false };
    const DetailsCheckResult result = CheckDetails(ctx.projects, 0, entries, pass);
    QCOMPARE(result.failedCheck, failed);
    QCOMPARE(result.message, message);
    QVERIFY(result.codeChecked());
    QCOMPARE(entries.code, checkedCode);
}

// When all checks pass, the directories are written back to the entries as clean absolute paths,
// resolved against the current directory. The probe is asked about the resolved path too, not the
// typed one.
void TestProjectRules::acceptedDirectoriesAreAbsolute()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.LoadProjects();
    const QString before = QDir::currentPath();
    // The current directory belongs to the whole process, and a failing QVERIFY or QCOMPARE
    // returns at once, so a guard restores it on every way out. Declared after dir, it runs before
    // dir is destroyed, so the process has left the temporary directory by then.
    auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(dir.appPath()));
    // Read back instead of reusing dir.appPath(), because the system may report the same directory
    // under another spelling, for instance when the temporary path leads through a symlink.
    const QString root = QDir::currentPath();
    QStringList asked;
    const DetailsProbes probes { [](const QString&) { return true; },
        [&](const QString& d) {
            asked << d;
            return true;
        } };

    // Traced with root as current directory: " site/./ " becomes root/site, and "old//../backups/"
    // becomes root/backups. The dot segments are resolved on the text, since no directory named
    // old was made here.
    DetailsEntries entries { QStringLiteral("Site"), QStringLiteral("S1"), QStringLiteral(" site/./ "),
        QStringLiteral("old//../backups/"), QStringLiteral("*.htm"), true };
    QVERIFY(CheckDetails(ctx.projects, 0, entries, probes).passed());
    QCOMPARE(asked, QStringList { root + "/site" });
    QCOMPARE(entries.directory, root + "/site");
    QCOMPARE(entries.backupTo, root + "/backups");

    // A blank backup must come back empty. Resolved like other relative paths, it would turn into
    // the current directory.
    DetailsEntries noBackup { QStringLiteral("Site"), QStringLiteral("S1"), QStringLiteral("/srv/web/"),
        QStringLiteral("  "), QStringLiteral("*.htm"), true };
    QVERIFY(CheckDetails(ctx.projects, 0, noBackup, probes).passed());
    QCOMPARE(noBackup.directory, QStringLiteral("/srv/web"));
    QCOMPARE(noBackup.backupTo, QString());

    // A failed check leaves the entries as typed.
    DetailsEntries refused { QStringLiteral("Site"), QStringLiteral("S1"), QStringLiteral("site"),
        QStringLiteral("site"), QStringLiteral("*.htm"), true };
    // Both relative entries resolve to root/site, so check 9 refuses them. The directory still
    // reads "site" afterwards, because the absolute paths are stored only once the checks have
    // passed.
    QCOMPARE(CheckDetails(ctx.projects, 0, refused, probes).failedCheck, 9);
    QCOMPARE(refused.directory, QStringLiteral("site"));
}

// Both probes refuse and count their calls, so a check that ran too far would show in the count
// even if the reported number were right.
void TestProjectRules::laterChecksAreNotAskedAfterAFailure()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    dir.write(QStringLiteral("htmlquil.ini"), kTwoProjects);
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.LoadProjects();
    int asked = 0;
    const DetailsProbes probes { [&](const QString&) {
                                    ++asked;
                                    return false;
                                },
        [&](const QString&) {
            ++asked;
            return false;
        } };
    DetailsEntries duplicate { QStringLiteral("Intranet"), QStringLiteral("X"), "", "", "", false };
    QCOMPARE(CheckDetails(ctx.projects, 0, duplicate, probes).failedCheck, 3);
    // The empty mask breaks no character rule, so it reaches the probe, which refuses it. The
    // empty directory would fail next but must not be asked about.
    DetailsEntries badMask { QStringLiteral("Site"), QStringLiteral("X"), "", "", "", false };
    QCOMPARE(CheckDetails(ctx.projects, 0, badMask, probes).failedCheck, 7);
    QCOMPARE(asked, 1); // the mask only; the directory was not looked at
}

// Compares paths purely as written; the directories need not exist. A path that is the same also
// counts as below, so in CheckDetails it is the order, check 9 before 10, that gives the more
// exact message.
void TestProjectRules::backupComparisons_data()
{
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("below");

    QTest::newRow("trailing separator") << "/web/"
                                        << "/web" << true << true;
    QTest::newRow("blanks around") << "  /web "
                                   << "/web/ " << true << true;
    // These expectations hold for file systems where case matters, as the row's name says; the
    // comparison must not fold case as the name and code checks do.
    QTest::newRow("other case is another directory here") << "/Web"
                                                          << "/web" << false << false;
    QTest::newRow("below") << "/web/old"
                           << "/web" << false << true;
    QTest::newRow("dot segment") << "/web/./"
                                 << "/web" << true << true;
    QTest::newRow("double separator below") << "/web//old"
                                            << "/web" << false << true;
    // "/website" begins with the text "/web", so a plain prefix test would be wrong. The match has
    // to end at a separator.
    QTest::newRow("prefix of a name is not below") << "/website"
                                                   << "/web" << false << false;
    QTest::newRow("above") << "/"
                           << "/web" << false << false;
    // An empty backup is neither the same nor below. It must not be read as the current directory.
    QTest::newRow("empty backup") << ""
                                  << "/web" << false << false;
}

void TestProjectRules::backupComparisons()
{
    QFETCH(QString, backup);
    QFETCH(QString, directory);
    QFETCH(bool, same);
    QFETCH(bool, below);
    QCOMPARE(BackupIsProjectDirectory(backup, directory), same);
    QCOMPARE(BackupLiesBelowProject(backup, directory), below);
}

// Here real directories and symlinks exist, so the comparison has to follow links as well as read
// the text. Rows without "@" are relative and depend on the test making root the current
// directory.
void TestProjectRules::backupComparisonsOnDisk_data()
{
    QTest::addColumn<QString>("backup"); // "@" stands for a temporary directory
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("below");

    // @/site/old and @/elsewhere exist; @/sitelink -> site, @/site/outlink -> ../elsewhere.
    QTest::newRow("backup is the project through a symlink") << "@/sitelink"
                                                             << "@/site" << true << true;
    QTest::newRow("project through a symlink, backup below it") << "@/site/old"
                                                                << "@/sitelink" << false << true;
    // Neither new nor deeper exists, so the whole path cannot be resolved. The part that exists,
    // @/sitelink, must be resolved to @/site and the rest joined on, which puts the backup below
    // the project.
    QTest::newRow("backup still to be made, below through a symlink") << "@/sitelink/new/deeper"
                                                                      << "@/site" << false << true;
    QTest::newRow("backup still to be made, beside") << "@/elsewhere/new"
                                                     << "@/site" << false << false;
    // The link leads to @/elsewhere, so the resolved path alone would say no. The path as written
    // lies below the project, and that is enough to count.
    QTest::newRow("written below the project, a symlink out of it: walked all the same")
        << "@/site/outlink"
        << "@/site" << false << true;
    // Resolved, this compares @/elsewhere/new with @/site/old, and as written @/site/outlink/new
    // is not below @/sitelink/old either. With neither form below, the answer is no.
    QTest::newRow("a symlink to a directory beside the project") << "@/site/outlink/new"
                                                                 << "@/sitelink/old" << false << false;
    QTest::newRow("relative backup below") << "site/old"
                                           << "@/sitelink" << false << true;
    QTest::newRow("relative project, the same") << "@/site"
                                                << "sitelink/" << true << true;
}

void TestProjectRules::backupComparisonsOnDisk()
{
    QFETCH(QString, backup);
    QFETCH(QString, directory);
    QFETCH(bool, same);
    QFETCH(bool, below);

    TempProgramDir dir;
    // The canonical path keeps symlinks in the temporary location itself out of the comparison, so
    // the only links involved are the two made below.
    const QString root = QDir(dir.appPath()).canonicalPath();
    QVERIFY(QDir().mkpath(root + "/site/old"));
    QVERIFY(QDir().mkpath(root + "/elsewhere"));
    // QFile::link takes the target first and the name of the link second. The directories are made
    // beforehand so that both links lead somewhere, and outlink needs site to exist to be created
    // in it.
    QVERIFY(QFile::link(root + "/site", root + "/sitelink"));
    QVERIFY(QFile::link(root + "/elsewhere", root + "/site/outlink"));
    const QString before = QDir::currentPath();
    auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(root));

    backup.replace("@", root);
    directory.replace("@", root);
    QCOMPARE(BackupIsProjectDirectory(backup, directory), same);
    QCOMPARE(BackupLiesBelowProject(backup, directory), below);
}

// The filter works on the whole text and returns it with the cursor moved back by the number of
// characters dropped before it. The refused column counts all dropped characters, wherever they
// stood; small letters are turned into capitals and not counted.
void TestProjectRules::codeFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<int>("newCursor");
    QTest::addColumn<int>("refused");

    QTest::newRow("typed web 1") << "web 1" << 5 << "WEB1" << 4 << 1;
    QTest::newRow("capitals and digits pass") << "AZ09" << 2 << "AZ09" << 2 << 0;
    // Of the three characters before the cursor, "a-b", two survive, so the cursor goes from 3 to
    // 2. The underscore and the dot after it add to the refused count but do not move it.
    QTest::newRow("pasted punctuation") << "a-b_c.d" << 3 << "ABCD" << 2 << 3;
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("\u00e9t\u00c9") << 3 << "T" << 1 << 2;
    // The dropped character stands after the cursor, so it is counted while the cursor stays at 1.
    QTest::newRow("refusal after the cursor") << "AB!" << 1 << "AB" << 1 << 1;
    QTest::newRow("tab and newline") << "A\tB\nC" << 5 << "ABC" << 3 << 2;
}

void TestProjectRules::codeFilter()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, filtered);
    QFETCH(int, newCursor);
    QFETCH(int, refused);
    const FilteredText result = FilterCodeText(text, cursor);
    QCOMPARE(result.text, filtered);
    QCOMPARE(result.cursor, newCursor);
    QCOMPARE(result.refused, refused);
}

// Unlike the code filter, this one keeps the case of letters and lets wildcards, brackets, dots
// and semicolons through.
void TestProjectRules::maskFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<int>("refused");

    QTest::newRow("blank") << "*.htm *.html"
                           << "*.htm*.html" << 1;
    QTest::newRow("every refused character") << QStringLiteral(" <>\"\\/:|") << "" << 8;
    // The colon and the two backslashes go, which makes 3 refusals, and the rest closes up.
    QTest::newRow("a path") << "C:\\web\\*.htm"
                            << "Cweb*.htm" << 3;
    QTest::newRow("wildcards and semicolons pass") << "*.htm*;?.asp;[ab].x"
                                                   << "*.htm*;?.asp;[ab].x" << 0;
}

// The cursor is put at the end of the text, so whatever is dropped lies before it and it must end
// up at the end of the filtered text.
void TestProjectRules::maskFilter()
{
    QFETCH(QString, text);
    QFETCH(QString, filtered);
    QFETCH(int, refused);
    const FilteredText result = FilterMaskText(text, int(text.size()));
    QCOMPARE(result.text, filtered);
    QCOMPARE(result.refused, refused);
    QCOMPARE(result.cursor, int(filtered.size()));
}

// Each list entry carries its table row, counted from 1, because the sorted position no longer
// says which project it is. The names mix cases so that a plain comparison, which puts capitals
// first, would leave "alpha" after "Web" and fail.
void TestProjectRules::listSortsWithoutRegardToCase()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    dir.write(QStringLiteral("htmlquil.ini"),
        ProjectsIni({ "B", "Z", "A", "C" }, 1, { "Web", "zeta", "Intranet", "alpha" }));
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.LoadProjects();

    QStringList texts;
    QList<int> rows;
    for (const ProjectListItem& item : ProjectListEntries(ctx.projects)) {
        texts << item.text;
        rows << item.row;
    }
    QCOMPARE(texts, QStringList({ "alpha (C)", "Intranet (A)", "Web (B)", "zeta (Z)" }));
    QCOMPARE(rows, QList<int>({ 4, 3, 1, 2 }));
}

// The current project is kept as a row number, and removing an earlier row shifts the later ones
// up without adjusting it. After row 1 goes, c is in row 2 while the number 3 means D. The lookup
// by code ignores case, since "c" finds C, and sets the number, the file count and the stored
// setting.
void TestProjectRules::currentProjectFoundAgainByCode()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "A", "B", "C", "D" }, 3, { "a", "b", "c", "d" }));
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.LoadProjects();
    ctx.projects.setFileCount(3, 7);

    ctx.projects.RemoveProject(1);
    QCOMPARE(ctx.projects.intCurrentProject, 3); // now names D
    ReestablishCurrentProject(ctx.projects, QStringLiteral("c"), 7);
    QCOMPARE(ctx.projects.intCurrentProject, 2);
    QCOMPARE(ctx.projects.currentName(), QStringLiteral("c"));
    QCOMPARE(ctx.projects.currentFileCount(), 7);
    QCOMPARE(ctx.settings.ReadINI("Settings", "Current Project", ""), QStringLiteral("2"));
}

// With C gone its code is not found, so project 1 takes over. Its file count becomes 0: neither
// the 5 already held for row 1 nor the 4 passed in for the lost project may survive.
void TestProjectRules::removedCurrentProjectFallsBackToProjectOne()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "A", "B", "C" }, 3, { "a", "b", "c" }));
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.LoadProjects();
    ctx.projects.setFileCount(1, 5);

    ctx.projects.RemoveProject(3);
    QCOMPARE(ctx.projects.intCurrentProject, 3); // beyond the last project
    ReestablishCurrentProject(ctx.projects, QStringLiteral("C"), 4);
    QCOMPARE(ctx.projects.intCurrentProject, 1);
    QCOMPARE(ctx.projects.currentFileCount(), 0);
    QCOMPARE(ctx.settings.ReadINI("Settings", "Current Project", ""), QStringLiteral("1"));
}

// Several projects can be removed before the current one is looked up again. Only the first note
// can be relied on, because after the first removal the row number may name another project or
// none.
void TestProjectRules::onlyTheFirstRemovalOfAnOpeningIsRemembered()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "A", "B", "C", "D" }, 4));
    ProgramContext ctx(desktop, dir.appPath());
    ProjectTable& table = ctx.projects;
    table.LoadProjects();
    table.setFileCount(4, 6);
    CurrentBeforeRemovals removals;

    removals.Reestablish(table); // nothing removed: nothing touched
    QCOMPARE(table.intCurrentProject, 4);
    QCOMPARE(table.currentFileCount(), 6);

    // The note has to be taken before RemoveProject, while the current row still holds D and its
    // file count of 6.
    removals.NoteRemoval(table); // D is current
    table.RemoveProject(1);
    removals.NoteRemoval(table); // the current row now names nothing; D is still the one
    table.RemoveProject(1);
    // Two removals from the top leave C and D, so D is found in row 2 and gets its file count
    // back.
    removals.Reestablish(table);
    QCOMPARE(table.intCurrentProject, 2);
    QCOMPARE(table.currentName(), QStringLiteral("Site D"));
    QCOMPARE(table.currentFileCount(), 6);

    // The next opening starts afresh.
    removals.NoteRemoval(table);
    // Forget drops the note just taken. Had it stayed, Reestablish would miss the removed D and
    // fall back to project 1 instead of leaving the number at 2.
    removals.Forget();
    table.RemoveProject(2);
    removals.Reestablish(table);
    QCOMPARE(table.intCurrentProject, 2); // left beyond the last row, as a removal leaves it
}

// Sets the count directly on a table that was never loaded, as only the limit matters: one below
// kMaxProjects still takes a project, kMaxProjects itself does not.
void TestProjectRules::tableFullRefusesNew()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    ctx.projects.intProjectCount = kMaxProjects - 1;
    QVERIFY(CanAddProject(ctx.projects));
    ctx.projects.intProjectCount = kMaxProjects;
    QVERIFY(!CanAddProject(ctx.projects));
    QVERIFY(TableFullMessage().contains(QStringLiteral("999")));
}

// Positions here are list indexes from 0 in sorted order, while SaveProject and RemoveProject take
// table rows from 1. SelectionAfterNew receives the project count from before the dialog and the
// old selection; an unchanged count means that nothing was added.
void TestProjectRules::selectionAfterNewAndRemove()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    dir.write(
        QStringLiteral("htmlquil.ini"), ProjectsIni({ "B", "Z", "A" }, 1, { "Web", "zeta", "Intranet" }));
    ProgramContext ctx(desktop, dir.appPath());
    ProjectTable& table = ctx.projects;
    table.LoadProjects();
    // Listed as Intranet (row 3), Web (row 1), zeta (row 2).
    QCOMPARE(SelectionAfterNew(table, 3, 1), 1); // cancelled: where it was
    // With no selection before and nothing added, there is still none afterwards.
    QCOMPARE(SelectionAfterNew(table, 3, -1), -1);

    ProjectFields fields;
    fields.name = QStringLiteral("alpha");
    fields.code = QStringLiteral("C");
    table.SaveProject(4, 0, fields);
    // The count has grown from 3 to 4, so the old selection of 2 gives way to the new project. It
    // sits in row 4 but sorts first as alpha, hence index 0.
    QCOMPARE(SelectionAfterNew(table, 3, 2), 0); // the new project, listed first

    // Three entries remain with indexes 0 to 2, so the old index 3 is pulled back to 2, while 1 is
    // still valid and stays.
    table.RemoveProject(2); // zeta, the last entry
    QCOMPARE(SelectionAfterRemove(table, 3), 2); // past the end: the new last entry
    QCOMPARE(SelectionAfterRemove(table, 1), 1);
}

void TestProjectRules::detailsAreRequestedInAMode_data()
{
    QTest::addColumn<vs::DetailsMode>("mode");
    QTest::addColumn<int>("detailsMode");
    QTest::newRow("new") << DetailsMode::New << 0;
    QTest::newRow("edit") << DetailsMode::Edit << 1;
}

void TestProjectRules::detailsAreRequestedInAMode()
{
    QFETCH(vs::DetailsMode, mode);
    QFETCH(int, detailsMode);
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    // Starts from the opposite value, 1 for New and 0 for Edit, so the test fails if
    // RequestDetails leaves the mode alone.
    ctx.intDetailsMode = 1 - detailsMode;

    RequestDetails(ctx, mode);
    QCOMPARE(ctx.intDetailsMode, detailsMode);
    QVERIFY(ctx.booDetailsInit);
    QVERIFY(ctx.booHoldSelection);
    // Releasing the selection clears only the hold. The two flags have separate lifetimes, and the
    // request for a fresh start must outlast the release.
    ReleaseProjectSelection(ctx);
    QVERIFY(!ctx.booHoldSelection);
    QVERIFY(ctx.booDetailsInit); // the dialog clears it when it has started afresh
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProjectRules)
#include "tst_project_rules.moc"
