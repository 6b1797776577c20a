// Whole flows from the main window, as a new user goes through them: create
// two projects, switch between them, change a code, remove one, and edit the
// current project from the project files dialog. The settings file is
// checked after each step.
#include "app/app_composition_ui.h"
#include "app/main_window.h"
#include "common/modal_driver.h"
#include "common/program_fixture.h"
#include "filelist/files_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace vs;

namespace {

// Runs the real main window on a temporary settings file and works it as a user would, by clicking
// buttons and filling in the dialogs they open. App shows the window, reads its labels and opens
// the Project Manager; the free functions below act inside the dialogs. A click that opens a modal
// dialog returns only after the dialog has closed, so the handler for it is always registered
// first. Handlers nest in the same way when one dialog opens another. The fixture must outlive
// App, which keeps a reference to it and builds its composition on the fixture's context.
struct App {
    explicit App(ProjectsFixture& f)
        : fixture(f)
        , composition(*f.context)
    {
        main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
    }

    frmMain& main() { return composition.mainWindow(); }
    QString project() { return Child<QLabel>(&main(), "lblProject")->text(); }
    QString files() { return Child<QLabel>(&main(), "lblFiles")->text(); }

    // Opens the Project Manager from the main window and runs `step` in it.
    void inProjectManager(std::function<void(QDialog*)> step)
    {
        // Proves that the step was carried out. Without it, a button that opened nothing would
        // skip the checks inside the step and the test could still pass.
        bool ran = false;
        WhenModal(QStringLiteral("frmProject"), [&](QDialog* pm) {
            ran = true;
            step(pm);
        });
        Child<QPushButton>(&main(), "cmdProject")->click();
        QVERIFY(ran);
    }

    ProjectsFixture& fixture;
    AppComposition composition;
};

// Entries read "Name (CODE)" and must match in full. Requiring exactly one match catches a missing
// entry as well as a duplicate before first() is used.
void choose(QDialog* pm, const QString& entry)
{
    auto* list = Child<QListWidget>(pm, "lstProjects");
    const auto found = list->findItems(entry, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->setCurrentItem(found.first());
}

// The code is typed key by key so that it passes through the box's own input handling, which
// setText() would bypass. The other two fields are simply set. The box is cleared first because
// typed keys are inserted into the text already there.
void fillDetails(QDialog* details, const QString& name, const QString& code, const QString& dir)
{
    Child<QLineEdit>(details, "txtProject")->setText(name);
    auto* codeBox = Child<QLineEdit>(details, "txtCode");
    codeBox->clear();
    QTest::keyClicks(codeBox, code);
    Child<QLineEdit>(details, "txtDirectory")->setText(dir);
}

// New... in the Project Manager, filled and confirmed; then Select.
void createAndSelect(QDialog* pm, const QString& name, const QString& code, const QString& dir)
{
    WhenModal(QStringLiteral("frmDetails"), [&](QDialog* details) {
        fillDetails(details, name, code, dir);
        Child<QPushButton>(details, "cmdOK")->click();
    });
    Child<QPushButton>(pm, "cmdNew")->click();
    // No entry is chosen in between: New leaves the created project selected, so Select makes it
    // the current one.
    Child<QPushButton>(pm, "cmdSelect")->click();
}

} // namespace

class TestProjectFlows : public QObject {
    Q_OBJECT
private slots:
    void newUserManagesProjectsFromTheWindows();
    void modifyProjectFromTheFilesDialog();
};

// The steps build on one another through one settings file, so their order is fixed. Web becomes
// project 1 and Intranet project 2, until removing Web moves Intranet down to 1.
void TestProjectFlows::newUserManagesProjectsFromTheWindows()
{
    ProjectsFixture f;
    App app(f);
    QVERIFY(Child<QPushButton>(&app.main(), "cmdProject")->isEnabled());
    QCOMPARE(app.project(), QStringLiteral("New Project"));

    // The first project replaces the placeholder of an empty settings file.
    app.inProjectManager([&](QDialog* pm) {
        QCOMPARE(Child<QListWidget>(pm, "lstProjects")->count(), 1);
        // Registered here, but it runs only when Modify opens the details dialog further down.
        WhenModal(QStringLiteral("frmDetails"), [&](QDialog* details) {
            fillDetails(details, QStringLiteral("Web"), QStringLiteral("web"), f.site());
            Child<QPushButton>(details, "cmdOK")->click();
        });
        choose(pm, QStringLiteral("New Project (NEWPR)"));
        Child<QPushButton>(pm, "cmdModify")->click();
        Child<QPushButton>(pm, "cmdSelect")->click();
    });
    QCOMPARE(app.project(), QStringLiteral("Web"));
    // Still one project: the placeholder was modified in place, so no second entry was added. The
    // code typed as "web" is stored as "WEB" and names the project's section.
    QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("1"));
    QCOMPARE(f.read("Projects", "Project1"), QStringLiteral("WEB"));
    QCOMPARE(f.read("Project:WEB", "Directory"), f.site());
    QCOMPARE(f.read("Settings", "Current Project"), QStringLiteral("1"));

    app.inProjectManager([&](QDialog* pm) {
        createAndSelect(pm, QStringLiteral("Intranet"), QStringLiteral("int"), f.site() + "/sub");
    });
    QCOMPARE(app.project(), QStringLiteral("Intranet"));
    // A project just created has no file list yet, so the label shows this text instead of a
    // number.
    QCOMPARE(app.files(), QStringLiteral("(not refreshed)"));
    QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("2"));
    QCOMPARE(f.read("Projects", "Project2"), QStringLiteral("INT"));
    QCOMPARE(f.read("Settings", "Current Project"), QStringLiteral("2"));

    // Switch back; the list shows Intranet above Web, Intranet selected.
    app.inProjectManager([&](QDialog* pm) {
        auto* list = Child<QListWidget>(pm, "lstProjects");
        // The list runs from the newest project to the oldest, so Project2 is at row 0.
        QCOMPARE(list->item(0)->text(), QStringLiteral("Intranet (INT)"));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Intranet (INT)"));
        choose(pm, QStringLiteral("Web (WEB)"));
        Child<QPushButton>(pm, "cmdSelect")->click();
    });
    QCOMPARE(app.project(), QStringLiteral("Web"));
    QCOMPARE(f.read("Settings", "Current Project"), QStringLiteral("1"));

    // Change Intranet's code.
    app.inProjectManager([&](QDialog* pm) {
        choose(pm, QStringLiteral("Intranet (INT)"));
        WhenModal(QStringLiteral("frmDetails"), [&](QDialog* details) {
            auto* code = Child<QLineEdit>(details, "txtCode");
            code->clear();
            QTest::keyClicks(code, QStringLiteral("lan"));
            Child<QPushButton>(details, "cmdOK")->click();
        });
        Child<QPushButton>(pm, "cmdModify")->click();
        QCOMPARE(Child<QListWidget>(pm, "lstProjects")->item(0)->text(), QStringLiteral("Intranet (LAN)"));
        // The manager is cancelled, yet the new code is kept: OK in the details dialog has already
        // stored it.
        Child<QPushButton>(pm, "cmdCancel")->click();
    });
    // The section is renamed, not copied: the old header is gone and the directory is found under
    // the new code. The project keeps its number 2.
    QVERIFY(f.ini().contains("[Project:LAN]"));
    QVERIFY(!f.ini().contains("[Project:INT]"));
    QCOMPARE(f.read("Projects", "Project2"), QStringLiteral("LAN"));
    QCOMPARE(f.read("Project:LAN", "Directory"), f.site() + "/sub");
    QCOMPARE(app.project(), QStringLiteral("Web"));

    // Remove the current project; the main window follows the one selected next.
    app.inProjectManager([&](QDialog* pm) {
        choose(pm, QStringLiteral("Web (WEB)"));
        Child<QPushButton>(pm, "cmdRemove")->click();
        // Once the current project is removed, Cancel is disabled, so the user has to select
        // another project before leaving.
        QVERIFY(!Child<QPushButton>(pm, "cmdCancel")->isEnabled());
        choose(pm, QStringLiteral("Intranet (LAN)"));
        Child<QPushButton>(pm, "cmdSelect")->click();
    });
    QCOMPARE(f.desktop.texts().count(QStringLiteral("Are you sure?")), 1);
    QCOMPARE(app.project(), QStringLiteral("Intranet"));
    QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("1"));
    QCOMPARE(f.read("Projects", "Project1"), QStringLiteral("LAN"));
    // The numbering has no gaps: Intranet moves from Project2 to Project1, the old key is deleted
    // and the current project number is 1.
    QCOMPARE(f.read("Projects", "Project2"), QStringLiteral("<missing>"));
    QVERIFY(!f.ini().contains("[Project:WEB]"));
    QCOMPARE(f.read("Settings", "Current Project"), QStringLiteral("1"));
}

void TestProjectFlows::modifyProjectFromTheFilesDialog()
{
    ProjectsFixture f;
    // The settings are loaded before App is built, because the main window takes its first state
    // from them.
    f.load(TwoProjectsIni(f.site()));
    App app(f);
    QStringList before, after;
    WhenModal(
        QStringLiteral("frmFiles"),
        [&](QDialog* files) {
            // The same model is read before and after Modify, so the second reading shows that the
            // open dialog's list was rebuilt, not just that a later opening would be right.
            const QAbstractItemModel* list = Child<QAbstractItemView>(files, "lstFileList")->model();
            for (int i = 0; i < list->rowCount(); ++i)
                before << list->index(i, 0).data().toString();
            QString shown;
            WhenModal(QStringLiteral("frmDetails"), [&](QDialog* details) {
                shown = Child<QLineEdit>(details, "txtProject")->text();
                Child<QLineEdit>(details, "txtMask")->setText(QStringLiteral("*.txt"));
                Child<QPushButton>(details, "cmdOK")->click();
            });
            // Returns after the details dialog has been confirmed, so the list can be read again
            // at once while the files dialog is still open.
            Child<QPushButton>(files, "cmdModify")->click();
            QCOMPARE(shown, QStringLiteral("Web"));
            for (int i = 0; i < list->rowCount(); ++i)
                after << list->index(i, 0).data().toString();
            Child<QPushButton>(files, "cmdOK")->click();
        },
        [](QDialog* files) {
            // The dialog is modal before its list is built.
            return qobject_cast<vs::frmFiles*>(files)->timesBuilt() > 0;
        });
    Child<QPushButton>(&app.main(), "cmdFiles")->click();
    QCOMPARE(before.size(), 3);
    // The new mask leaves one of the three files, and the main window's label follows with "1"
    // once the dialog is confirmed.
    QCOMPARE(after, QStringList { f.site() + "/notes.txt" });
    QCOMPARE(f.read("Project:WEB", "File Mask"), QStringLiteral("*.txt"));
    QCOMPARE(app.files(), QStringLiteral("1"));
}

QTEST_MAIN(TestProjectFlows)
#include "tst_project_flows.moc"
