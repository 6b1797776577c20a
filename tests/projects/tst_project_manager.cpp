// The Project Manager driven as a user drives it: the list and its
// selection, Select, Cancel, New..., Properties, Remove with its refusal and
// effects, leaving after a removal, and the 1024 x 768 rule.
#include "common/modal_driver.h"
#include "common/program_fixture.h"
#include "common/projects_ini.h"
#include "filelist/build_list_ui.h"
#include "projects/project_dialogs_ui.h"
#include "projects/project_list.h"
#include "projects/project_manager_dialog.h"
#include "widgets/window_helpers_ui.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace vs;

namespace {

// Puts the Project Manager on a fixture the test has already loaded and reaches its widgets by
// object name, so a test acts on the list and buttons and then reads the result from the fixture's
// ini file, project table and recorded messages. The fixture is held by reference and must outlive
// this object, so tests declare it first.
struct Manager {
    explicit Manager(ProjectsFixture& f)
        : fixture(f)
        , dialogs(
              *f.context, [] { return nullptr; }, ProjectPreviewFor(*f.context))
    {
    }

    frmProject& pm() { return dialogs.projectManager(); }
    // show() does not block, so the test goes on driving the dialog afterwards. A failed QVERIFY
    // leaves just this helper: the failure is recorded, but the calling test continues. Tests also
    // call this again to reopen the same dialog.
    void open()
    {
        pm().show();
        pm().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pm()));
    }
    QListWidget* list() { return Child<QListWidget>(&pm(), "lstProjects"); }
    QPushButton* button(const char* name) { return Child<QPushButton>(&pm(), name); }
    QStringList entries()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    // Returns a null string when nothing is selected, which keeps first() from running on an empty
    // list.
    QString selected()
    {
        const auto items = list()->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    }
    // Takes the full entry text, name and code, as in "Site B (B)". The count check comes before
    // first(), so a missing entry ends the helper instead of reading from an empty result, and a
    // duplicate is reported too.
    void choose(const QString& text)
    {
        const auto found = list()->findItems(text, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list()->setCurrentItem(found.first());
    }

    ProjectsFixture& fixture;
    ProjectDialogs dialogs;
};

} // namespace

// QtTest runs the private slots in the order they are declared here and calls a slot ending in
// _data beforehand to fill the table of its namesake. The slots build their own fixtures, so no
// project data passes from one to the next.
class TestProjectManager : public QObject {
    Q_OBJECT
private slots:
    void listIsSortedAndShowsTheCurrentProject();
    void selectByDoubleClickMakesCurrent();
    void cancelAndCloseBoxChangeNothing();
    void nothingSelectedDoesNothing();
    void removeRefusesTheLastProject();
    void removeAnsweredNoChangesNothing();
    void removeTakesTheProjectOutAndDisablesCancel();
    void removingTheLastEntrySelectsTheNewLast();
    void leavingAfterRemovalReestablishesTheCurrentProject_data();
    void leavingAfterRemovalReestablishesTheCurrentProject();
    void newCancelledKeepsSelection();
    void newSavedSelectsTheNewProject();
    void newRefusedWhenTheTableIsFull();
    void propertiesEditsTheSelectedProject();
    void listHeightOn1024x768();
    void helpShowsTopic();
};

// The ini file lists B before A, while the dialog sorts by the text shown, so "Intranet (A)" comes
// first.
void TestProjectManager::listIsSortedAndShowsTheCurrentProject()
{
    ProjectsFixture f;
    f.load("[Settings]\r\nNumber of Projects=2\r\nCurrent "
           "Project=1\r\n[Projects]\r\nProject1=B\r\nProject2=A\r\n"
           "[Project:B]\r\nName=Web\r\n[Project:A]\r\nName=Intranet\r\n");
    Manager m(f);
    m.open();
    QCOMPARE(m.entries(), QStringList({ "Intranet (A)", "Web (B)" }));
    QCOMPARE(m.selected(), QStringLiteral("Web (B)"));
    // An entry carries its 1-based row in the project table, which differs from its place in the
    // list: the first entry, Intranet, is Project2 and so holds 2.
    QCOMPARE(m.list()->item(0)->data(Qt::UserRole).toInt(), 2);
    QCOMPARE(m.pm().SelectedRow(), 1);
    QVERIFY(m.button("cmdSelect")->isDefault());
    QCOMPARE(m.pm().windowTitle(), QStringLiteral("Project Manager"));
}

void TestProjectManager::selectByDoubleClickMakesCurrent()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B", "C" }, 1));
    // Gives row 3 a file count of 9 beforehand, so that the 0 expected below shows that selecting
    // the project discards its old count.
    f.context->projects.setFileCount(3, 9);
    Manager m(f);
    m.open();
    m.choose(QStringLiteral("Site C (C)"));
    // The signal is emitted directly, so the test does not depend on where the entry is drawn.
    emit m.list()->itemDoubleClicked(m.list()->currentItem());
    QVERIFY(!m.pm().isVisible());
    QCOMPARE(f.context->projects.intCurrentProject, 3);
    QCOMPARE(f.context->projects.intFileCount.value(3), 0);
    QCOMPARE(f.read("Settings", "Current Project"), QStringLiteral("3"));
}

void TestProjectManager::cancelAndCloseBoxChangeNothing()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B" }, 2));
    // Closing the dialog also leaves its position under [Windows], as the last check shows, so the
    // comparison covers the project data and not the whole file.
    const QByteArray before = f.projectData();
    Manager m(f);
    m.open();
    m.choose(QStringLiteral("Site A (A)"));
    m.button("cmdCancel")->click();
    QVERIFY(!m.pm().isVisible());
    m.open();
    // Reopening drops the abandoned choice of A and goes back to the current project, row 2.
    QCOMPARE(m.selected(), QStringLiteral("Site B (B)"));
    m.choose(QStringLiteral("Site A (A)"));
    m.pm().close();
    QVERIFY(!m.pm().isVisible());
    QCOMPARE(f.context->projects.intCurrentProject, 2);
    QCOMPARE(f.projectData(), before);
    QVERIFY(f.read("Windows", "Projects Horiz") != QStringLiteral("<missing>"));
}

void TestProjectManager::nothingSelectedDoesNothing()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B" }, 1));
    const QByteArray before = f.projectData();
    Manager m(f);
    m.open();
    // In Qt clearSelection() leaves the current item in place, so the three buttons have to go by
    // the selection. Going by the current item would make them act on project A here.
    m.list()->clearSelection();
    m.button("cmdSelect")->click();
    m.button("cmdModify")->click();
    m.button("cmdRemove")->click();
    QVERIFY(m.pm().isVisible());
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(f.projectData(), before);
}

void TestProjectManager::removeRefusesTheLastProject()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A" }, 1));
    const QByteArray before = f.ini();
    Manager m(f);
    m.open();
    // The refusal comes instead of the question: the comparison below expects a single message,
    // and with nothing removed Cancel must stay usable.
    m.button("cmdRemove")->click();
    QCOMPARE(f.desktop.texts(),
        QStringList { "The last defined project cannot be removed. Click Properties to "
                      "change its definitions." });
    QCOMPARE(f.desktop.messages.first().icon, MsgIcon::Warning);
    QCOMPARE(f.ini(), before);
    QCOMPARE(m.entries(), QStringList { "Site A (A)" });
    QVERIFY(m.button("cmdCancel")->isEnabled());
}

void TestProjectManager::removeAnsweredNoChangesNothing()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B" }, 1));
    const QByteArray before = f.ini();
    Manager m(f);
    m.open();
    // The answer has to be queued before the click, because the question is asked and answered
    // while click() is still running.
    f.desktop.answers.enqueue(MsgAnswer::No);
    m.button("cmdRemove")->click();
    QCOMPARE(f.desktop.texts(), QStringList { "Are you sure?" });
    QCOMPARE(f.desktop.messages.first().title, QStringLiteral("HTML Quillforge"));
    QCOMPARE(f.ini(), before);
    QCOMPARE(m.entries().size(), 2);
    QVERIFY(m.button("cmdCancel")->isEnabled());
}

// Removes row 2 of 4. The rows behind it move up to close the gap, so C becomes Project2, D
// becomes Project3 and the key Project4 disappears. The file already shows this while the dialog
// is still open, which is why there is nothing left for Cancel to undo.
void TestProjectManager::removeTakesTheProjectOutAndDisablesCancel()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B", "C", "D" }, 1));
    Manager m(f);
    m.open();
    m.choose(QStringLiteral("Site B (B)"));
    // No answer is queued here and the removal still goes ahead, so the fixture's answer to an
    // unprepared question counts as consent.
    m.button("cmdRemove")->click();
    QCOMPARE(m.entries(), QStringList({ "Site A (A)", "Site C (C)", "Site D (D)" }));
    QCOMPARE(m.selected(), QStringLiteral("Site C (C)")); // the same position
    QVERIFY(!m.button("cmdCancel")->isEnabled());
    QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("3"));
    QCOMPARE(f.read("Projects", "Project2"), QStringLiteral("C"));
    QCOMPARE(f.read("Projects", "Project4"), QStringLiteral("<missing>"));
    QVERIFY(!f.ini().contains("[Project:B]"));

    QTest::keyClick(&m.pm(), Qt::Key_Escape); // Cancel's key does nothing now
    QVERIFY(m.pm().isVisible());

    m.button("cmdSelect")->click();
    // C was row 3 when the list was first filled. Select has to use the row after the move, 2, or
    // it would make D current.
    QCOMPARE(f.context->projects.intCurrentProject, 2);
    QCOMPARE(f.context->projects.currentName(), QStringLiteral("Site C"));
    // The disabled Cancel lasts for one showing of the dialog; opening it again starts with Cancel
    // enabled.
    m.open();
    QVERIFY(m.button("cmdCancel")->isEnabled());
}

void TestProjectManager::removingTheLastEntrySelectsTheNewLast()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B", "C" }, 1));
    Manager m(f);
    m.open();
    // C stands at position 2 of 0 to 2. After its removal that position no longer exists, so the
    // selection moves back to position 1, which is B.
    m.choose(QStringLiteral("Site C (C)"));
    m.button("cmdRemove")->click();
    QCOMPARE(m.entries(), QStringList({ "Site A (A)", "Site B (B)" }));
    QCOMPARE(m.selected(), QStringLiteral("Site B (B)"));
}

void TestProjectManager::leavingAfterRemovalReestablishesTheCurrentProject_data()
{
    // "removed" is the list text given to choose(); the other columns describe the current project
    // expected after the dialog is closed.
    QTest::addColumn<QString>("removed");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("currentName");
    QTest::addColumn<int>("fileCount");

    // Project C (row 3, 4 files) is current; the rows move, the current row does not.
    QTest::newRow("another project: C found again with its count") << "Site A (A)" << 2 << "Site C" << 4;
    // With C gone there is no project to find again, so row 1 takes over. Its count is 0, and C's
    // 4 files must not be passed on to it.
    QTest::newRow("the current project: project 1") << "Site C (C)" << 1 << "Site A" << 0;
}

void TestProjectManager::leavingAfterRemovalReestablishesTheCurrentProject()
{
    QFETCH(QString, removed);
    QFETCH(int, current);
    QFETCH(QString, currentName);
    QFETCH(int, fileCount);

    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B", "C" }, 3));
    // The count belongs to row 3 before the removal. When A is taken out C moves to row 2, and the
    // 4 has to move with it.
    f.context->projects.setFileCount(3, 4);
    Manager m(f);
    m.open();
    m.choose(removed);
    m.button("cmdRemove")->click();
    m.pm().close(); // the close box, with Cancel disabled
    QVERIFY(!m.pm().isVisible());
    QCOMPARE(f.context->projects.intCurrentProject, current);
    QCOMPARE(f.context->projects.currentName(), currentName);
    QCOMPARE(f.context->projects.currentFileCount(), fileCount);
    // The corrected row must reach the file as well, since the old value 3 would point past the
    // two remaining projects.
    QCOMPARE(f.read("Settings", "Current Project"), QString::number(current));
}

void TestProjectManager::newCancelledKeepsSelection()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B", "C" }, 1));
    Manager m(f);
    m.open();
    m.choose(QStringLiteral("Site B (B)"));
    bool opened = false;
    // The handler is set up before the click because the details dialog is modal: click() returns
    // after that dialog has closed. The flag "opened" proves that the handler ran, as its checks
    // would otherwise be skipped unnoticed.
    WhenModal(QStringLiteral("frmDetails"), [&](QDialog* details) {
        opened = true;
        QCOMPARE(f.context->intDetailsMode, 0);
        Child<QPushButton>(details, "cmdCancel")->click();
    });
    m.button("cmdNew")->click();
    QVERIFY(opened);
    QCOMPARE(m.selected(), QStringLiteral("Site B (B)"));
    // The flag must be down again once the details dialog has returned, also when it was
    // cancelled.
    QVERIFY(!f.context->booHoldSelection);
    QCOMPARE(f.context->projects.intProjectCount, 3);
}

void TestProjectManager::newSavedSelectsTheNewProject()
{
    ProjectsFixture f;
    f.load(ProjectsIni({ "A", "B" }, 1));
    Manager m(f);
    m.open();
    WhenModal(QStringLiteral("frmDetails"), [&](QDialog* details) {
        Child<QLineEdit>(details, "txtProject")->setText(QStringLiteral("Alpha"));
        Child<QLineEdit>(details, "txtCode")->setText(QStringLiteral("NEW1"));
        // OK accepts just an existing directory, so the fixture's site is used. The mask is left
        // as the dialog sets it for a new project.
        Child<QLineEdit>(details, "txtDirectory")->setText(f.site());
        Child<QPushButton>(details, "cmdOK")->click();
    });
    m.button("cmdNew")->click();
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(m.entries(), QStringList({ "Alpha (NEW1)", "Site A (A)", "Site B (B)" }));
    QCOMPARE(m.selected(), QStringLiteral("Alpha (NEW1)"));
    // The new project is appended as table row 3 although its name sorts it to the top of the
    // list, so the selection has to be found by row and not by position.
    QCOMPARE(m.pm().SelectedRow(), 3);
    QCOMPARE(f.read("Projects", "Project3"), QStringLiteral("NEW1"));
    QCOMPARE(f.context->projects.intCurrentProject, 1); // New selects nothing by itself
}

void TestProjectManager::newRefusedWhenTheTableIsFull()
{
    ProjectsFixture f;
    // The count alone makes the table full; no project sections are needed for it.
    f.load("[Settings]\r\nNumber of Projects=999\r\n");
    Manager m(f);
    m.open();
    // No handler is set up for a details dialog, since the refusal must come before one is
    // requested. That is also why booDetailsInit has to be still down at the end.
    m.button("cmdNew")->click();
    QCOMPARE(f.desktop.texts(), QStringList { TableFullMessage() });
    QCOMPARE(f.context->projects.intProjectCount, 999);
    QVERIFY(!f.context->booDetailsInit);
}

// Renaming Intranet to Zebra moves project A from the first place to the second, while its table
// row stays 2. The directory is part of the ini text because OK checks that it exists.
void TestProjectManager::propertiesEditsTheSelectedProject()
{
    ProjectsFixture f;
    f.load("[Settings]\r\nNumber of Projects=2\r\nCurrent "
           "Project=1\r\n[Projects]\r\nProject1=B\r\nProject2=A\r\n"
           "[Project:B]\r\nName=Web\r\n[Project:A]\r\nName=Intranet\r\nDirectory="
        + f.site().toUtf8() + "\r\n");
    Manager m(f);
    m.open();
    m.choose(QStringLiteral("Intranet (A)"));
    QString shown;
    WhenModal(QStringLiteral("frmDetails"), [&](QDialog* details) {
        auto* name = Child<QLineEdit>(details, "txtProject");
        shown = name->text();
        name->setText(QStringLiteral("Zebra"));
        Child<QPushButton>(details, "cmdOK")->click();
    });
    m.button("cmdModify")->click();
    QCOMPARE(shown, QStringLiteral("Intranet"));
    QCOMPARE(m.entries(), QStringList({ "Web (B)", "Zebra (A)" }));
    // The same list position, which now holds the other project.
    QCOMPARE(m.selected(), QStringLiteral("Web (B)"));
    QCOMPARE(f.read("Project:A", "Name"), QStringLiteral("Zebra"));
    QVERIFY(!f.context->booHoldSelection);
    // Unlike a removal, an edit leaves Cancel enabled.
    QVERIFY(m.button("cmdCancel")->isEnabled());
}

void TestProjectManager::listHeightOn1024x768()
{
    ProjectsFixture f;
    // The last argument replaces the screen check, so both cases can be tested on whatever screen
    // runs the test. The height is read without showing the dialogs.
    frmProject small(*f.context, {}, nullptr, [](const QWidget*) { return true; });
    frmProject other(*f.context, {}, nullptr, [](const QWidget*) { return false; });
    auto* smallList = Child<QListWidget>(&small, "lstProjects");
    // A twip is 1/1440 inch, so 1584 twips are 1.1 inches, about 105.6 pixels at 96 dots per inch.
    // The expected value is converted for the list itself and not written as a fixed number.
    const int expected = PixelsFromTwipsY(smallList, 1584);
    QCOMPARE(smallList->height(), expected);
    QVERIFY(Child<QListWidget>(&other, "lstProjects")->height() != expected);
}

void TestProjectManager::helpShowsTopic()
{
    ProjectsFixture f;
    Manager m(f);
    m.open();
    m.button("cmdHelp")->click();
    // Comparing the whole list also shows that one click asks for one topic.
    QCOMPARE(f.desktop.helpTopics, QList<int> { 14 });
}

// Supplies main() with a QApplication and runs the slots above. The .moc include after it is
// needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestProjectManager)
#include "tst_project_manager.moc"
