// Project Properties driven as a user drives it: activation in both modes,
// the ten checks of OK with their messages and focus (also for text that
// came past the key filters, and for directories reached through symlinks),
// the directories stored absolute, the key filters for typed and pasted
// text, the box limits, Refresh, Browse and Cancel.
#include "common/modal_driver.h"
#include "common/program_fixture.h"
#include "filelist/build_list_ui.h"
#include "filelist/file_mask.h"
#include "projects/details_request.h"
#include "projects/project_properties_dialog.h"
#include "widgets/browse_dialog.h"
#include "widgets/window_helpers_ui.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using namespace vs;

namespace {

// Puts Project Properties together with its directory browser on a loaded fixture. The dialog asks
// for the row through a callback that reads "row" at the time of the call, so a test can change
// "row" and call open() again to switch between a new project and an edit. The callbacks capture
// this object, so it must stay where it was built, and the fixture must outlive it.
struct Dialog {
    explicit Dialog(ProjectsFixture& f, int editRow = 0, frmDetails::ScreenCheck screen = {})
        : fixture(f)
        , browser(*f.context)
        // The program's own preview: Refresh builds the list as the project files dialog does.
        , details(
              *f.context, [this] { return row; }, [this]() -> frmBrowse& { return browser; },
              ProjectPreviewFor(*f.context), nullptr, screen)
        , row(editRow)
    {
    }

    // Opens the dialog as its openers do: new project (row 0) or edit of `row`.
    void open()
    {
        // The request comes before show(), because the dialog picks up the mode when it is
        // activated. Row 0 means a new project; other values are 1-based rows of the project
        // table.
        RequestDetails(*fixture.context, row == 0 ? DetailsMode::New : DetailsMode::Edit);
        details.show();
        details.activateWindow();
        // Waiting for activation matters here: the fields are filled at that point and the focus
        // checks need an active window. If it fails, the helper returns but the test goes on.
        QVERIFY(QTest::qWaitForWindowActive(&details));
    }

    QLineEdit* box(const char* name) { return Child<QLineEdit>(&details, name); }
    QPushButton* button(const char* name) { return Child<QPushButton>(&details, name); }
    QCheckBox* subs() { return Child<QCheckBox>(&details, "chkIncludeSubs"); }
    QListWidget* preview() { return Child<QListWidget>(&details, "lstFileList"); }
    QString caption() { return Child<QGroupBox>(&details, "frameFiles")->title(); }
    // Asks the dialog for its own focus widget, not the application, and gives an empty name when
    // there is none.
    QString focused() { return details.focusWidget() ? details.focusWidget()->objectName() : QString(); }
    // Sets the five text boxes in one go, so a backup directory that is not given is emptied, not
    // kept. The subdirectories box is left alone; tests that depend on it set it themselves.
    void fill(const QString& name, const QString& code, const QString& dir, const QString& backup = {},
        const QString& mask = QStringLiteral("*.htm*"))
    {
        box("txtProject")->setText(name);
        box("txtCode")->setText(code);
        box("txtDirectory")->setText(dir);
        box("txtBackupTo")->setText(backup);
        box("txtMask")->setText(mask);
    }

    ProjectsFixture& fixture;
    frmBrowse browser;
    frmDetails details;
    int row;
};

// The box is cleared first, so what it holds afterwards comes from the paste alone. The clipboard
// may not work on some platforms, so the caller has to check that it took the text.
void paste(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->clear();
    box->paste();
}

// As on-screen keyboards, dictation and input methods set text: past the key filter.
void setAccessibleText(QLineEdit* box, const QString& text)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible && accessible->editableTextInterface());
    // Replaces everything from position 0 to the end of the present text. The comparison after it
    // proves that the text arrived unchanged; otherwise a test could pass without the unfiltered
    // text ever being in the box.
    accessible->editableTextInterface()->replaceText(0, int(box->text().size()), text);
    QCOMPARE(box->text(), text);
}

} // namespace

// The slots build their own fixture and dialog, but the current directory and the clipboard belong
// to the process and outlast a slot. A slot that depends on the current directory therefore sets
// it itself.
class TestProjectProperties : public QObject {
    Q_OBJECT
private slots:
    void newModeStartsClear();
    void editModeShowsTheRowAndRefreshes();
    void siteFileOfTheDirectoryIsNoticed();
    void newProjectIsSavedTrimmed();
    void okChecks_data();
    void okChecks();
    void invalidMaskTakesTheFocusToTheMask();
    void textPastTheKeyFiltersIsCheckedOnOk_data();
    void textPastTheKeyFiltersIsCheckedOnOk();
    void relativeDirectoriesAreStoredAbsolute();
    void editingKeepsOwnNameAndCarriedFields();
    void changedCodeReplacesTheSection();
    void longestDirectoryIsKeptWhole();
    void typedKeysAreFiltered();
    void pastedTextIsFilteredAndLimited_data();
    void pastedTextIsFilteredAndLimited();
    void changesInvalidateThePreviewEvenOnCancel();
    void refreshReportsBadMaskAndDirectory();
    void browseChoosesTheDirectory();
    void browseOkTakesTheHighlightedDirectory();
    void browseCancelKeepsTheField();
    void browseFallsBackToTheCurrentDirectory();
    void browseBackupDoesNotRefresh();
    void previewHeightOn1024x768();
    void closeBoxCancelsAndHelpShowsTopic();
};

void TestProjectProperties::newModeStartsClear()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    Dialog d(f, 1);
    d.open(); // edit first, so that new mode has something to clear
    d.details.hide();
    // The same dialog object is used again, so what the edit of row 1 left in its boxes, preview
    // and caption has to be cleared by the second activation.
    d.row = 0;
    d.open();
    for (const char* name : { "txtProject", "txtCode", "txtDirectory", "txtBackupTo" })
        QCOMPARE(d.box(name)->text(), QString());
    QCOMPARE(d.box("txtMask")->text(), QStringLiteral("*.htm*"));
    QVERIFY(d.subs()->isChecked());
    QCOMPARE(d.preview()->count(), 0);
    QCOMPARE(d.caption(), QStringLiteral("&Files in Project Directories: 0"));
    // Two projects are defined, so a new one is to go into row 3.
    QCOMPARE(d.details.intEditRow, 3);
    QCOMPARE(d.focused(), QStringLiteral("txtProject"));
    // The request flag is down again after activation, so a request is used up by the opening it
    // was made for.
    QVERIFY(!f.context->booDetailsInit);
}

void TestProjectProperties::editModeShowsTheRowAndRefreshes()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    Dialog d(f, 1);
    d.open();
    QCOMPARE(d.box("txtProject")->text(), QStringLiteral("Web"));
    QCOMPARE(d.box("txtCode")->text(), QStringLiteral("WEB"));
    QCOMPARE(d.box("txtDirectory")->text(), f.site());
    QVERIFY(d.subs()->isChecked()); // "yes" in small letters
    // Refresh runs by itself in edit mode. The list holds full paths in sorted order and includes
    // the file in "sub", as the subdirectories box is checked.
    const QStringList expected { f.site() + "/a.htm", f.site() + "/b.html", f.site() + "/sub/c.htm" };
    QCOMPARE(f.context->files.strFileList, expected);
    QCOMPARE(d.preview()->count(), 3);
    QCOMPARE(d.caption(), QStringLiteral("&Files in Project Directories: 3"));
    // The number found is also stored in the shared project table under the edited row, where the
    // rest of the program reads it.
    QCOMPARE(f.context->projects.intFileCount.value(1), 3);
    // The pointer must be back to normal when the listing is done.
    QCOMPARE(f.desktop.pointer, PointerShape::Default);
}

// The notice follows the directory: shown for the project's, hidden while
// the directory is being changed, and told again by Refresh.
void TestProjectProperties::siteFileOfTheDirectoryIsNoticed()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    // The search for the site file goes up from the project directory and ends at the directory
    // holding .git. Marking the site as that end keeps a file further up in the tree from
    // affecting the test.
    QVERIFY(QDir(f.site()).mkpath(QStringLiteral(".git")));
    QVERIFY(f.program.write(QStringLiteral("site/words.txt"), "zorblax\n"));
    // The word list is named relative to the site file, and the notice is expected to show it with
    // its full path.
    QVERIFY(f.program.write(QStringLiteral("site/veriscribe.ini"), "[Veriscribe]\nWords=words.txt\n"));
    Dialog d(f, 1);
    d.open();
    auto* notice = Child<QLabel>(&d.details, "lblSiteFile");
    const QString siteFile = f.site() + QStringLiteral("/veriscribe.ini");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(),
        QStringLiteral(
            "The site file %1 holds settings for this project and names the word list %2; its runs "
            "use both.")
            .arg(siteFile, f.site() + QStringLiteral("/words.txt")));

    QVERIFY(f.program.write(QStringLiteral("site/veriscribe.ini"), "[Veriscribe]\nMake Backups=No\n"));
    // "sub" has no site file of its own, so after Refresh the notice must name the one in the
    // parent directory.
    d.box("txtDirectory")->setText(f.site() + QStringLiteral("/sub"));
    QVERIFY(!notice->isVisible());
    d.button("cmdRefresh")->click();
    QVERIFY(notice->isVisible());
    QVERIFY2(
        notice->text().contains(siteFile + QStringLiteral(":2: 'Make Backups' belongs to the program's")),
        qPrintable(notice->text()));
    // One key that does not belong in a site file is enough to set the file aside: the runs then
    // fall back to the program's settings.
    QVERIFY(notice->text().endsWith(QStringLiteral("runs of this project use the program's settings.")));

    // Now "sub" holds .git itself, so the search ends there and no longer reaches the site file
    // above it.
    QVERIFY(QDir(f.site() + QStringLiteral("/sub")).mkpath(QStringLiteral(".git")));
    d.button("cmdRefresh")->click();
    QVERIFY(!notice->isVisible());
}

void TestProjectProperties::newProjectIsSavedTrimmed()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    Dialog d(f);
    d.open();
    // The name, both directories and the mask have blanks around them. They must be gone from the
    // boxes and from the file, as a directory stored with blanks would not be found again.
    d.fill(QStringLiteral(" My Site "), QStringLiteral("MS1"), QStringLiteral(" ") + f.site() + " ",
        QStringLiteral(" /backups "), QStringLiteral(" *.htm "));
    d.button("cmdOK")->click();
    QVERIFY(f.desktop.messages.isEmpty());
    QVERIFY(!d.details.isVisible());
    QVERIFY(!f.context->booDetailsCancelled);
    QCOMPARE(d.box("txtProject")->text(), QStringLiteral("My Site"));
    QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("3"));
    QCOMPARE(f.read("Projects", "Project3"), QStringLiteral("MS1"));
    QCOMPARE(f.read("Project:MS1", "Name"), QStringLiteral("My Site"));
    QCOMPARE(f.read("Project:MS1", "Directory"), f.site());
    QCOMPARE(f.read("Project:MS1", "Backup To"), QStringLiteral("/backups"));
    QCOMPARE(f.read("Project:MS1", "Include Subdirectories"), QStringLiteral("Yes"));
    QCOMPARE(f.read("Project:MS1", "Only Scan Linked Files"), QStringLiteral("No"));
    // A key that is not there reads as "<missing>", so the empty string shows that the key was
    // written without a value.
    QCOMPARE(f.read("Project:MS1", "Home Page"), QString());
    QCOMPARE(f.read("Project:MS1", "File Mask"), QStringLiteral("*.htm"));
    QCOMPARE(f.context->projects.intProjectCount, 3);
    // Saving a new project adds row 3 but does not make it the current one.
    QCOMPARE(f.context->projects.intCurrentProject, 1);
}

// The number in a row's name is the check it aims at. The checks stop at the first failure, so the
// other values in a row are chosen to pass the checks before it. Rows with an empty message must
// be accepted and saved.
void TestProjectProperties::okChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dir"); // "@" stands for the site
    QTest::addColumn<QString>("backup");
    QTest::addColumn<bool>("subs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // Two blanks count as no name, because the name is trimmed before it is checked.
    QTest::newRow("1 name missing") << "  "
                                    << "X1"
                                    << "@"
                                    << "" << true
                                    << "The project name is missing. Each defined project must have a name."
                                    << "txtProject";
    // The reserved name is compared without regard to case, so capitals do not get round it.
    QTest::newRow("2 reserved name in capitals")
        << "NEW PROJECT"
        << "X1"
        << "@"
        << "" << true << "The project name New Project is a reserved name. Please enter a different one."
        << "txtProject";
    // Matches the existing "Intranet" after trimming and without regard to case.
    QTest::newRow("3 duplicate name") << " intranet "
                                      << "X1"
                                      << "@"
                                      << "" << true
                                      << "The project name you entered already exists. Each defined project "
                                         "name must be unique."
                                      << "txtProject";
    QTest::newRow("4 code missing") << "Site"
                                    << ""
                                    << "@"
                                    << "" << true
                                    << "The project code is missing. Each defined project must have a code."
                                    << "txtCode";
    QTest::newRow("5 reserved code")
        << "Site"
        << "NEWPR"
        << "@"
        << "" << true << "The project code NEWPR is a reserved code. Please enter a different one."
        << "txtCode";
    // INT is the code of the second project in the loaded ini file. Codes name the [Project:...]
    // sections, so two projects with one code would share a section.
    QTest::newRow("6 duplicate code") << "Site"
                                      << "INT"
                                      << "@"
                                      << "" << true
                                      << "The project code you entered already exists. Each defined project "
                                         "code must be unique."
                                      << "txtCode";
    const QString noAccess
        = QStringLiteral("Unable to access the specified directory. Make sure that the full "
                         "path of an existing directory is specified.");
    QTest::newRow("8 missing directory") << "Site"
                                         << "X1"
                                         << "@/missing"
                                         << "" << true << noAccess << "txtDirectory";
    // The path exists but is a file, so checking for mere existence would not be enough.
    QTest::newRow("8 a file, not a directory") << "Site"
                                               << "X1"
                                               << "@/a.htm"
                                               << "" << true << noAccess << "txtDirectory";
    // An empty path must be refused as it stands. Resolved like other relative paths, it would
    // turn into the current directory and pass.
    QTest::newRow("8 empty directory") << "Site"
                                       << "X1"
                                       << ""
                                       << "" << true << noAccess << "txtDirectory";
    // The trailing slash makes the two texts differ although they name one directory, so the paths
    // have to be cleaned before they are compared. Subdirectories are off to keep check 10 out of
    // it.
    QTest::newRow("9 backup is the directory")
        << "Site"
        << "X1"
        << "@"
        << "@/" << false << "The backup directory must be different from the project directory."
        << "txtBackupTo";
    // "Old" lies inside the project, so a run with subdirectories would take the backup copies for
    // project files.
    QTest::newRow("10 backup below, with subdirectories")
        << "Site"
        << "X1"
        << "@"
        << "@/Old" << true
        << "The backup directory may not exist below the project directory when Include subdirectories is "
           "selected."
        << "txtBackupTo";
    // "%" stands for a symlink to the site.
    QTest::newRow("9 backup is the directory through a symlink")
        << "Site"
        << "X1"
        << "@"
        << "%" << false << "The backup directory must be different from the project directory."
        << "txtBackupTo";
    // The project is given through the link and the backup through the real path, so the texts
    // share no beginning. The backup does not exist yet, and Qt gives no canonical path for a
    // missing file, so the part that does exist has to be resolved.
    QTest::newRow("10 backup not made yet, below through a symlink")
        << "Site"
        << "X1"
        << "%"
        << "@/new/old" << true
        << "The backup directory may not exist below the project directory when Include subdirectories is "
           "selected."
        << "txtBackupTo";
    // The same pair of directories as in check 10. With subdirectories off the backup is never
    // scanned, so it is allowed.
    QTest::newRow("backup below, without subdirectories") << "Site"
                                                          << "X1"
                                                          << "@"
                                                          << "@/Old" << false << ""
                                                          << "";
    // "@2" becomes the site path with a 2 after it, such as /x/site2 beside /x/site. It begins
    // with the same characters but is not below the site, so a comparison by prefix has to include
    // the slash.
    QTest::newRow("backup beside the directory") << "Site"
                                                 << "X1"
                                                 << "@"
                                                 << "@2" << true << ""
                                                 << "";
}

void TestProjectProperties::okChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, dir);
    QFETCH(QString, backup);
    QFETCH(bool, subs);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    const QByteArray before = f.projectData();
    const QString link = f.program.path(QStringLiteral("sitelink"));
    // The link lies next to the site, outside the project directory, and gives the rows with "%" a
    // second path to the same place.
    QVERIFY(QFile::link(f.site(), link));
    Dialog d(f);
    d.open();
    // replace() changes the local copies fetched above. Paths without a mark, such as an empty
    // one, go through as they are.
    d.fill(name, code, dir.replace("@", f.site()).replace("%", link),
        backup.replace("@", f.site()).replace("%", link));
    // Set after fill(), which does not touch this box; a new project starts with it checked.
    d.subs()->setChecked(subs);
    d.button("cmdOK")->click();

    if (message.isEmpty()) {
        QVERIFY(f.desktop.messages.isEmpty());
        QVERIFY(!d.details.isVisible());
        QCOMPARE(f.context->projects.intProjectCount, 3);
        return;
    }
    // Comparing the whole list shows that just one check reported, even if a later one would have
    // failed too.
    QCOMPARE(f.desktop.texts(), QStringList { message });
    QCOMPARE(f.desktop.messages.first().title, QStringLiteral("HTML Veriscribe"));
    QCOMPARE(f.desktop.messages.first().icon, MsgIcon::Warning);
    QCOMPARE(d.focused(), focus);
    QVERIFY(d.details.isVisible());
    QCOMPARE(f.projectData(), before); // nothing saved
    QCOMPARE(f.context->projects.intProjectCount, 2);
    // The box holds the trimmed name even though OK was refused, so trimming happens before the
    // checks.
    QCOMPARE(d.box("txtProject")->text(), name.trimmed());
}

void TestProjectProperties::invalidMaskTakesTheFocusToTheMask()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    const QByteArray before = f.projectData();
    Dialog d(f);
    d.open();
    // The first mask in the list is valid and the second has a slash, so one bad part is enough to
    // refuse the whole text.
    d.fill(QStringLiteral("Site"), QStringLiteral("X1"), f.site(), {}, QStringLiteral("*.htm;a/b"));
    // The focus is put elsewhere first, and click() does not move it. The mask box can then have
    // it afterwards only because the failed check sent it there.
    d.box("txtBackupTo")->setFocus();
    d.button("cmdOK")->click();
    QCOMPARE(f.desktop.texts(), QStringList { kInvalidMaskMessage });
    QCOMPARE(d.focused(), QStringLiteral("txtMask"));
    QVERIFY(d.details.isVisible());
    QCOMPARE(f.projectData(), before);
}

void TestProjectProperties::textPastTheKeyFiltersIsCheckedOnOk_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // The code becomes part of a section header, and "[Project:A]B]" would end at the first
    // bracket when read back.
    QTest::newRow("a code with a bracket")
        << "A]B"
        << "*.htm"
        << "The project code may contain only the letters A to Z and the digits 0 to 9."
        << "txtCode";
    // The mask box refuses a blank when it is typed, so this text can reach OK only by a way round
    // the keys.
    QTest::newRow("a mask with a blank")
        << "X1"
        << "*.htm *.html"
        << "The HTML file mask may not contain blanks, line breaks or any of the characters < > \" \\ / : |."
        << "txtMask";
    // Small letters are not refused but turned into capitals on saving, as the key filter does
    // while typing.
    QTest::newRow("a code in small letters is saved in capitals") << "x1"
                                                                  << "*.htm"
                                                                  << ""
                                                                  << "";
}

void TestProjectProperties::textPastTheKeyFiltersIsCheckedOnOk()
{
    QFETCH(QString, code);
    QFETCH(QString, mask);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    const QByteArray before = f.projectData();
    Dialog d(f);
    d.open();
    // The code starts empty and is set on the next line through the accessibility interface, as is
    // the mask.
    d.fill(QStringLiteral("Site"), QString(), f.site());
    setAccessibleText(d.box("txtCode"), code);
    setAccessibleText(d.box("txtMask"), mask);
    d.box("txtBackupTo")->setFocus();
    d.button("cmdOK")->click();

    // What was written reads back: every project is there after a restart.
    f.context->projects.LoadProjects();
    // The table has just been read again from the file, so the counts below speak for what was
    // stored and not for what the dialog left in memory.
    if (!message.isEmpty()) {
        QCOMPARE(f.desktop.texts(), QStringList { message });
        QCOMPARE(d.focused(), focus);
        QVERIFY(d.details.isVisible());
        QCOMPARE(f.projectData(), before);
        QCOMPARE(f.context->projects.intProjectCount, 2);
        return;
    }
    QVERIFY(f.desktop.messages.isEmpty());
    QVERIFY(!d.details.isVisible());
    QCOMPARE(f.context->projects.intProjectCount, 3);
    QCOMPARE(f.context->projects.field(colCode, 3), QStringLiteral("X1"));
    QCOMPARE(f.context->projects.field(colName, 3), QStringLiteral("Site"));
    QCOMPARE(f.context->projects.field(colDirectory, 3), f.site());
}

void TestProjectProperties::relativeDirectoriesAreStoredAbsolute()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    const QString before = QDir::currentPath();
    // The current directory is shared by the whole process, so it is put back even when a failed
    // check leaves the test early.
    auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(f.program.appPath()));
    // Read back after the change instead of taking appPath(), since the system may report the
    // directory in another form, for instance with links resolved.
    const QString root = QDir::currentPath();
    Dialog d(f);
    d.open();
    // "site" must become root/site. In "old/../backups/" the step up cancels "old" and the last
    // slash is dropped, leaving root/backups.
    d.fill(QStringLiteral("Site"), QStringLiteral("S1"), QStringLiteral("site"),
        QStringLiteral("old/../backups/"));
    d.subs()->setChecked(false);
    d.button("cmdRefresh")->click();
    QCOMPARE(d.preview()->item(0)->text(), root + "/site/a.htm"); // full paths in the preview
    d.button("cmdOK")->click();
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(f.read("Project:S1", "Directory"), root + "/site");
    QCOMPARE(f.read("Project:S1", "Backup To"), root + "/backups");

    // Wherever the current directory goes next, the project stays where it is.
    QVERIFY(QDir::setCurrent(root + "/site/sub"));
    f.context->projects.LoadProjects();
    QCOMPARE(f.context->projects.field(colDirectory, 3), root + "/site");
}

// Saves row 1 without a change. The checks for duplicates have to leave out the edited row, or a
// project would collide with its own name and code. The home page and the linked files setting
// must be carried over from the table, as OK writes the section anew.
void TestProjectProperties::editingKeepsOwnNameAndCarriedFields()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    Dialog d(f, 1);
    d.open();
    d.button("cmdOK")->click();
    QVERIFY(f.desktop.messages.isEmpty());
    QVERIFY(!d.details.isVisible());
    QCOMPARE(f.read("Project:WEB", "Home Page"), QStringLiteral("start.htm"));
    QCOMPARE(f.read("Project:WEB", "Only Scan Linked Files"), QStringLiteral("Yes"));
    // The file held "yes" in small letters; saving writes it in the program's own form.
    QCOMPARE(f.read("Project:WEB", "Include Subdirectories"), QStringLiteral("Yes"));
    QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("2"));
}

// The code is part of the section name, so changing it means writing [Project:LAN] and taking out
// [Project:INT]. The project keeps row 2, and the entry Project2 has to follow, or it would point
// to a section that is gone.
void TestProjectProperties::changedCodeReplacesTheSection()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    Dialog d(f, 2);
    d.open();
    d.box("txtCode")->setText(QStringLiteral("LAN"));
    d.button("cmdOK")->click();
    QVERIFY(!d.details.isVisible());
    const QByteArray ini = f.ini();
    QVERIFY(ini.contains("[Project:LAN]"));
    QVERIFY(!ini.contains("[Project:INT]"));
    QCOMPARE(f.read("Projects", "Project2"), QStringLiteral("LAN"));
    QCOMPARE(f.read("Project:LAN", "Name"), QStringLiteral("Intranet"));
    QCOMPARE(f.context->projects.field(colCode, 2), QStringLiteral("LAN"));
}

void TestProjectProperties::longestDirectoryIsKeptWhole()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    // A directory whose path is exactly 250 characters.
    QString deep = f.site();
    // Adds 9 characters at a time and stops between 240 and 248, which leaves room for a slash and
    // at least one more character.
    while (deep.size() < 240)
        deep += QStringLiteral("/dddddddd");
    // The right side is worked out before anything is appended. From a length of 243, for example,
    // it adds a slash and 6 letters: 243 + 1 + 6 = 250.
    deep += QLatin1Char('/') + QString(249 - deep.size(), QLatin1Char('e'));
    QCOMPARE(deep.size(), 250);
    QVERIFY(QDir().mkpath(deep));

    Dialog d(f);
    d.open();
    d.fill(QStringLiteral("Deep"), QStringLiteral("DEEP"), deep);
    QCOMPARE(d.box("txtDirectory")->text(), deep);
    d.button("cmdOK")->click();
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(f.read("Project:DEEP", "Directory"), deep);
    QCOMPARE(f.context->projects.field(colDirectory, 3), deep);
}

void TestProjectProperties::typedKeysAreFiltered()
{
    ProjectsFixture f;
    Dialog d(f);
    d.open();
    // The letters turn into capitals as they are typed, and the blank is refused with one beep.
    QTest::keyClicks(d.box("txtCode"), QStringLiteral("web 1"));
    QCOMPARE(d.box("txtCode")->text(), QStringLiteral("WEB1"));
    QCOMPARE(f.desktop.beeps, 1);
    // Backspace arrives as a key press too, so the filter has to let it through.
    QTest::keyClick(d.box("txtCode"), Qt::Key_Backspace);
    QCOMPARE(d.box("txtCode")->text(), QStringLiteral("WEB"));
    // The box has room for two more, so "z" is dropped. This makes no beep: the count is still 1
    // before the hyphen adds the second.
    QTest::keyClicks(d.box("txtCode"), QStringLiteral("xyz")); // full at five
    QCOMPARE(d.box("txtCode")->text(), QStringLiteral("WEBXY"));
    QTest::keyClicks(d.box("txtCode"), QStringLiteral("-")); // refused even when full
    QCOMPARE(f.desktop.beeps, 2);

    f.desktop.beeps = 0;
    d.box("txtMask")->clear();
    // The blank, the colon and the bar are refused with a beep apiece, while the "l" between them
    // is kept, which gives "*.html".
    QTest::keyClicks(d.box("txtMask"), QStringLiteral("*.htm l:|"));
    QCOMPARE(d.box("txtMask")->text(), QStringLiteral("*.html"));
    QCOMPARE(f.desktop.beeps, 3);
}

void TestProjectProperties::pastedTextIsFilteredAndLimited_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("beeps");

    // Two characters are refused, the hyphen and the blank, but the paste beeps once. The rest is
    // turned into capitals as with typed keys.
    QTest::newRow("code: refused characters") << "txtCode"
                                              << "w-b 1"
                                              << "WB1" << 1;
    // Cutting at the limit is silent; a beep stands for refused characters.
    QTest::newRow("code: five at most") << "txtCode"
                                        << "abcdefgh"
                                        << "ABCDE" << 0;
    // The colon and both backslashes go, again with a single beep, and what is left is joined
    // together.
    QTest::newRow("mask: refused characters") << "txtMask"
                                              << "C:\\web\\*.htm"
                                              << "Cweb*.htm" << 1;
    QTest::newRow("mask: 120 at most") << "txtMask" << QString(130, 'm') << QString(120, 'm') << 0;
    QTest::newRow("name: 20 at most") << "txtProject" << QString(30, 'n') << QString(20, 'n') << 0;
    QTest::newRow("directory: 250 at most") << "txtDirectory" << QString(300, 'd') << QString(250, 'd') << 0;
    // One character over the limit, to catch a limit that is off by one.
    QTest::newRow("backup: 250 at most") << "txtBackupTo" << QString(251, 'b') << QString(250, 'b') << 0;
}

void TestProjectProperties::pastedTextIsFilteredAndLimited()
{
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(int, beeps);

    ProjectsFixture f;
    Dialog d(f);
    d.open();
    QLineEdit* target = d.box(box.toLatin1().constData());
    paste(target, pasted);
    // Asked after the paste, because paste() is what fills the clipboard. Where the platform does
    // not keep the text, the test is skipped, as the comparison would say nothing about the
    // filter.
    if (QGuiApplication::clipboard()->text() != pasted)
        QSKIP("no clipboard on this platform");
    QCOMPARE(target->text(), kept);
    QCOMPARE(f.desktop.beeps, beeps);
}

void TestProjectProperties::changesInvalidateThePreviewEvenOnCancel()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    const QByteArray before = f.projectData();
    Dialog d(f, 1);
    d.open();
    QCOMPARE(f.context->projects.intFileCount.value(1), 3);

    // The change alone sets the count in the shared table to 0, before anything is saved, since
    // the old 3 was counted for another directory.
    d.box("txtDirectory")->setText(f.site() + "/sub");
    QCOMPARE(f.context->projects.intFileCount.value(1), 0);
    QCOMPARE(d.preview()->count(), 0);
    QCOMPARE(d.caption(), QStringLiteral("&Files in Project Directories: 0"));

    // Refresh lists "sub", which holds one file. A count above 0 is needed again before the next
    // change, or the drop to 0 could not be seen.
    d.button("cmdRefresh")->click();
    QCOMPARE(f.context->projects.intFileCount.value(1), 1);
    d.subs()->click();
    QCOMPARE(f.context->projects.intFileCount.value(1), 0);
    // Subdirectories are off now, and the count is made anew so that the change of the mask has
    // something to reset.
    d.button("cmdRefresh")->click();
    d.box("txtMask")->setText(QStringLiteral("*.txt"));
    QCOMPARE(f.context->projects.intFileCount.value(1), 0);

    d.button("cmdCancel")->click();
    QVERIFY(!d.details.isVisible());
    QVERIFY(f.context->booDetailsCancelled);
    QCOMPARE(f.projectData(), before);
    // Cancel leaves the stored project as it was but does not bring the count back: 0 stands until
    // the files are listed again.
    QCOMPARE(f.context->projects.intFileCount.value(1), 0);
    QCOMPARE(f.context->projects.field(colDirectory, 1), f.site());
}

void TestProjectProperties::refreshReportsBadMaskAndDirectory()
{
    ProjectsFixture f;
    Dialog d(f);
    d.open();
    // The directory is valid, so the mask alone stops the refresh.
    d.fill(QStringLiteral("Site"), QStringLiteral("S"), f.site(), {}, QStringLiteral("a/b"));
    d.button("cmdRefresh")->click();
    QCOMPARE(f.desktop.texts(), QStringList { kInvalidMaskMessage });
    QCOMPARE(d.focused(), QStringLiteral("txtMask"));
    QCOMPARE(d.preview()->count(), 0);

    // Forgets the message about the mask, so that the next check can show that a missing directory
    // is not reported by one.
    f.desktop.clear();
    d.fill(QStringLiteral("Site"), QStringLiteral("S"), f.site() + "/missing", {}, QStringLiteral("*.*"));
    // The focus starts in another box, so finding it in the directory box shows that Refresh moved
    // it. Unlike OK, Refresh gives no message for this.
    d.box("txtProject")->setFocus();
    d.button("cmdRefresh")->click();
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(d.focused(), QStringLiteral("txtDirectory"));
    QCOMPARE(d.caption(), QStringLiteral("&Files in Project Directories: 0"));
    // The pointer must be back to normal on this early way out too, not just after a full listing.
    QCOMPARE(f.desktop.pointer, PointerShape::Default);
}

void TestProjectProperties::browseChoosesTheDirectory()
{
    ProjectsFixture f;
    Dialog d(f);
    d.open();
    d.box("txtDirectory")->setText(f.site());
    d.subs()->setChecked(false);
    QString start;
    // Set up before the click, which does not return until the browser closes. The start path is
    // kept in a variable and compared once the dialog is gone.
    WhenModal(QStringLiteral("frmBrowse"), [&](QDialog* browser) {
        start = d.browser.path();
        auto* dirs = Child<QTreeWidget>(browser, "dirDir1");
        // The tree also shows the directories above the site, so the search has to be recursive,
        // and the count makes sure that "sub" is not found twice.
        const auto found = dirs->findItems(QStringLiteral("sub"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        dirs->setCurrentItem(found.first());
        QTest::keyClick(dirs, Qt::Key_Return); // opens it, does not press OK
        QVERIFY(browser->isVisible());
        Child<QPushButton>(browser, "btnOK")->click();
    });
    d.button("cmdBrowse")->click();
    QCOMPARE(start, f.site());
    QCOMPARE(d.box("txtDirectory")->text(), f.site() + "/sub");
    // Taking a directory from the browser refreshes the preview without a click on Refresh. "sub"
    // holds one file.
    QCOMPARE(d.preview()->count(), 1); // refreshed
    QCOMPARE(d.caption(), QStringLiteral("&Files in Project Directories: 1"));
}

void TestProjectProperties::browseOkTakesTheHighlightedDirectory()
{
    ProjectsFixture f;
    Dialog d(f);
    d.open();
    d.box("txtDirectory")->setText(f.site());
    QString shown;
    WhenModal(QStringLiteral("frmBrowse"), [&](QDialog* browser) {
        auto* dirs = Child<QTreeWidget>(browser, "dirDir1");
        const auto found = dirs->findItems(QStringLiteral("sub"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the tree. A single click highlights the entry but leaves path() at the site.
        QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualItemRect(found.first()).center());
        QCOMPARE(d.browser.path(), f.site()); // highlighted, not opened
        // The label already names the highlighted directory, so what OK will take can be seen
        // beforehand.
        shown = Child<QLabel>(browser, "lblPath")->toolTip();
        Child<QPushButton>(browser, "btnOK")->click();
    });
    d.button("cmdBrowse")->click();
    QCOMPARE(shown, f.site() + "/sub");
    QCOMPARE(d.box("txtDirectory")->text(), f.site() + "/sub");
    QCOMPARE(d.preview()->count(), 1);
}

void TestProjectProperties::browseCancelKeepsTheField()
{
    ProjectsFixture f;
    Dialog d(f);
    d.open();
    d.box("txtDirectory")->setText(f.site());
    WhenModal(QStringLiteral("frmBrowse"), [&](QDialog* browser) {
        auto* dirs = Child<QTreeWidget>(browser, "dirDir1");
        const auto found = dirs->findItems(QStringLiteral("sub"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // A double click opens the directory, so path() has moved before Cancel is pressed.
        emit dirs->itemDoubleClicked(found.first(), 0);
        QCOMPARE(d.browser.path(), f.site() + "/sub");
        Child<QPushButton>(browser, "btnCancel")->click();
    });
    d.button("cmdBrowse")->click();
    // An empty result is how the browser tells its caller that it was cancelled; the caller must
    // then leave the box alone.
    QCOMPARE(d.browser.strBrowseResult, QString());
    QCOMPARE(d.box("txtDirectory")->text(), f.site());
    // Browsing moved the process's current directory, and Cancel leaves it there.
    QCOMPARE(QDir::currentPath(), f.site() + "/sub");
}

void TestProjectProperties::browseFallsBackToTheCurrentDirectory()
{
    ProjectsFixture f;
    Dialog d(f);
    d.open();
    // Set before the browser opens, as this is the directory it is expected to start in when the
    // one in the box does not exist.
    QVERIFY(QDir::setCurrent(f.site()));
    d.box("txtDirectory")->setText(f.site() + "/gone");
    QString start;
    WhenModal(QStringLiteral("frmBrowse"), [&](QDialog* browser) {
        start = d.browser.path();
        // OK without choosing anything takes the starting directory, so the missing path in the
        // box is replaced by an existing one.
        Child<QPushButton>(browser, "btnOK")->click();
    });
    d.button("cmdBrowse")->click();
    QCOMPARE(start, f.site());
    QCOMPARE(d.box("txtDirectory")->text(), f.site());
}

void TestProjectProperties::browseBackupDoesNotRefresh()
{
    ProjectsFixture f;
    Dialog d(f);
    d.open();
    d.box("txtDirectory")->setText(f.site());
    d.button("cmdRefresh")->click();
    const int listed = d.preview()->count();
    // Without files in the preview the comparison at the end could not tell a kept list from an
    // emptied one.
    QVERIFY(listed > 0);
    d.box("txtBackupTo")->setText(f.site() + "/sub");
    WhenModal(QStringLiteral("frmBrowse"), [&](QDialog* browser) {
        QCOMPARE(d.browser.path(), f.site() + "/sub");
        Child<QPushButton>(browser, "btnOK")->click();
    });
    d.button("cmdBrowseBackup")->click();
    // The browser started in the backup directory and not in the project's. Its result goes to the
    // backup box, which has no part in the listing, so the preview stays as it was.
    QCOMPARE(d.box("txtBackupTo")->text(), f.site() + "/sub");
    QCOMPARE(d.preview()->count(), listed);
}

void TestProjectProperties::previewHeightOn1024x768()
{
    ProjectsFixture f;
    // The two dialogs differ just in the answer of the screen check, so the real screen plays no
    // part. They share the fixture and are measured without being opened.
    Dialog small(f, 0, [](const QWidget*) { return true; });
    Dialog other(f, 0, [](const QWidget*) { return false; });
    // The same 1584 twips, 1.1 inches, as for the list of the Project Manager, converted to pixels
    // for this widget.
    const int expected = PixelsFromTwipsY(small.preview(), 1584);
    QCOMPARE(small.preview()->height(), expected);
    QVERIFY(other.preview()->height() > expected);
}

void TestProjectProperties::closeBoxCancelsAndHelpShowsTopic()
{
    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    Dialog d(f, 1);
    d.open();
    d.button("cmdHelp")->click();
    QCOMPARE(f.desktop.helpTopics, QList<int> { 15 });
    d.box("txtProject")->setText(QStringLiteral("Changed"));
    // Put down by hand, so that finding it set below can only come from closing the dialog.
    f.context->booDetailsCancelled = false;
    d.details.close();
    QVERIFY(!d.details.isVisible());
    QVERIFY(f.context->booDetailsCancelled);
    // The new name was in the box alone; neither the table nor the file may have it. The position
    // of the window is still written, as it does not belong to the project.
    QCOMPARE(f.context->projects.field(colName, 1), QStringLiteral("Web"));
    QVERIFY(f.read("Windows", "Details Horiz") != QStringLiteral("<missing>"));
    QVERIFY(!f.ini().contains("Changed"));
}

QTEST_MAIN(TestProjectProperties)
#include "tst_project_properties.moc"
