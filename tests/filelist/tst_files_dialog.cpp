/*
 * Tests the file list walk (vs::BuildFileList) and the files dialog (vs::frmFiles) against a real
 * directory tree in a temporary folder, with a recording desktop in place of message boxes, file
 * pickers and beeps. A test makes a Program, queues the answers it will need, shows the dialog
 * without a modal loop, and then reads widgets, project data and recorded calls back. Acting in
 * the middle of a build goes through the desktop's onDoEvents hook, and acting inside exec() goes
 * through WhenFilesDialogBuilt. Both must be set up before the call that starts the build. The
 * last test drives the same dialog from the main window.
 */
#include "app/app_composition_ui.h"
#include "app/main_window.h"
#include "common/modal_driver.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "filelist/build_list_dialog.h"
#include "filelist/build_list_ui.h"
#include "filelist/file_list_entries.h"
#include "filelist/file_mask.h"
#include "filelist/files_dialog.h"
#include "filelist/list_builder.h"
#include "projects/program_context.h"
#include "tree_fixture.h"
#include "widgets/window_helpers_ui.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A program over a temporary directory whose current project is the walk
// tree A (a1, a2), A/B (b1), A/C (c1), A/B/D (d1).
struct Program {
    // Members are initialised in the order declared and ctx is built from desktop and dir, so
    // these two have to stay above it. Destruction runs the other way, so ctx goes before what it
    // was built from.
    RecordingDesktop desktop;
    TempProgramDir dir;
    vs::ProgramContext ctx { desktop, dir.appPath() };
    QTemporaryDir site;
    // Ends with "/", so the tests can append names directly, as in top + "B/b1.htm".
    QString top;

    // The tree and the loaded projects come first: setProject writes into the row of the current
    // project, which has to exist by then.
    explicit Program(bool includeSubdirectories = true)
    {
        top = MakeWalkTree(site.path());
        ctx.projects.LoadProjects();
        setProject(top, "*.htm*", includeSubdirectories);
    }
    // Overwrites the current project's row in memory. A dialog that is already open sees the
    // change at its next build.
    void setProject(const QString& directory, const QString& mask, bool subdirectories)
    {
        auto& row = ctx.projects.strProjects[ctx.projects.intCurrentProject];
        row[vs::colName] = "Site";
        row[vs::colDirectory] = directory;
        row[vs::colFileMask] = mask;
        row[vs::colIncludeSubs] = subdirectories ? "yes" : "No";
    }
    int count() const { return ctx.projects.currentFileCount(); }
    QStringList all() const
    {
        // The sorted order the lists show, not the order of the walk. Case is ignored: a1.htm
        // stands before B/b1.htm, although a capital B comes before a small a in plain character
        // order.
        return Prefixed(top, { "a1.htm", "a2.htm", "B/b1.htm", "B/D/d1.htm", "C/c1.htm" });
    }
};

// Shows the dialog without a modal loop and waits until its list is built.
void showBuilt(vs::frmFiles& dialog)
{
    // The count is read before show() because the same dialog is often shown again. Waiting for a
    // count above 0 would succeed at once on the second showing and let the test read the previous
    // list.
    const int before = dialog.timesBuilt();
    dialog.show();
    QTRY_VERIFY(dialog.timesBuilt() > before);
}

// Reads the display text through the model in row order, so comparisons cover the order shown as
// well as the contents.
QStringList entries(const QAbstractItemView* list)
{
    QStringList texts;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        texts << list->model()->index(i, 0).data().toString();
    return texts;
}

// Asks the selection model rather than the current index, since clearSelection() leaves the
// current index where it was. Gives an empty string when nothing is selected.
QString selected(const QAbstractItemView* list)
{
    const auto rows = list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? QString() : rows.constFirst().data().toString();
}

// Making a row current through the view also selects it, as a click would.
void select(QAbstractItemView* list, int row)
{
    list->setCurrentIndex(list->model()->index(row, 0));
}

// The dialog's widgets, found by name as a user's tools would find them.
struct Controls {
    // Looks the widgets up once and keeps plain pointers, so a Controls must not be used after its
    // dialog is gone.
    explicit Controls(QWidget* dialog)
        : files(Child<QListView>(dialog, "lstFileList"))
        , excluded(Child<QListView>(dialog, "lstExclude"))
        , frameFiles(Child<QGroupBox>(dialog, "frameFiles"))
        , frameExclude(Child<QGroupBox>(dialog, "frameExclude"))
        , leftOut(Child<QLabel>(dialog, "lblLeftOut"))
    {
    }
    // Buttons are looked up at each call, starting from the window that holds the file list, so
    // the dialog itself need not be stored.
    QPushButton* button(const char* name) const { return Child<QPushButton>(files->window(), name); }

    QListView* files;
    QListView* excluded;
    QGroupBox* frameFiles;
    QGroupBox* frameExclude;
    QLabel* leftOut;
};

// While the caller sits in the files dialog's exec(): acts on it once it
// has built its list `builds` times.
void WhenFilesDialogBuilt(int builds, std::function<void(vs::frmFiles&)> act)
{
    // Must be called before the code that enters exec(), which does not return until the dialog
    // closes; act therefore has to close it. The builds number matters when one dialog object is
    // opened again: its counter goes on from the earlier opening, so the second opening waits for
    // 2.
    WhenModal(
        QStringLiteral("frmFiles"), [act](QDialog* d) { act(*qobject_cast<vs::frmFiles*>(d)); },
        [builds](QDialog* d) { return qobject_cast<vs::frmFiles*>(d)->timesBuilt() >= builds; });
}

QLabel* progressLabel(QWidget* progress)
{
    return Child<QLabel>(progress, "lblFound");
}

// For onDoEvents: presses Cancel in the progress window over owner once, when
// its count first reads label; *pressed tells whether it did.
std::function<void()> CancelWhenFound(QWidget* owner, const QString& label, bool* pressed)
{
    // The hook keeps owner and pressed as plain pointers. Both must outlive it, or the hook must
    // be cleared first.
    return [owner, label, pressed] {
        auto* progress = owner->findChild<vs::frmBuildList*>();
        if (*pressed || !progress || progressLabel(progress)->text() != label)
            return;
        *pressed = true;
        // The flag is already set here, so if handling the click lets events run and calls the
        // hook again, Cancel is not pressed a second time.
        QTest::mouseClick(Child<QPushButton>(progress, "cmdCancel"), Qt::LeftButton);
    };
}

// Makes an empty file whose name is raw bytes: QFile cannot name one that is
// not valid UTF-8.
bool TouchRaw(const QByteArray& name)
{
    // An open that fails gives -1 and the && then skips close(). The descriptor is closed at once,
    // which matters to the test that makes tens of thousands of files.
    const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

} // namespace

// A slot with a partner ending in _data runs once for each row that partner adds. Each test makes
// its own Program, so none relies on what another left behind.
class TestFilesDialog : public QObject {
    Q_OBJECT
private slots:
    void walkShowsCountOncePerDirectory();
    void walkCancel_data();
    void walkCancel();
    void buildWithoutSubdirectories();
    void badInputs_data();
    void badInputs();
    void dialogShowsProjectList();
    void exclusionMoves();
    void moveAllAndBeeps();
    void doubleClickExcludesOnlyWhenExpanded();
    void keyboardMovesTheSelection();
    void longPathsAreElidedInTheMiddle();
    void reopeningRebuildsAndForgetsExclusions();
    void okAndCancelEffects();
    void otherFile();
    void modifyProjectHook();
    void leftOutEntriesAreNamed_data();
    void leftOutEntriesAreNamed();
    void cancelDuringTheBuild();
    void fullListShowsTheFirst32767();
    void heightFollowsLayout();
    void savedWidth_data();
    void savedWidth();
    void placementComesBackExactly_data();
    void placementComesBackExactly();
    void closeBoxCancelsAndSavesPlacement();
    void pressesWhileBuildingAreIgnored_data();
    void pressesWhileBuildingAreIgnored();
    void autoConfirm_data();
    void autoConfirm();
    void mainWindowRefreshAndSpellCheck();
};

void TestFilesDialog::walkShowsCountOncePerDirectory()
{
    Program p;
    QWidget parent;
    QStringList target;
    QStringList labels;
    bool closeBox = true;
    // The hook runs whenever the walk lets events through. It notes the label only when it differs
    // from the last one noted, so the list holds the changes and not the number of calls.
    p.desktop.onDoEvents = [&] {
        auto* progress = parent.findChild<vs::frmBuildList*>();
        if (!progress)
            return;
        // closeBox starts out true, so the check below also fails if the hook never met a progress
        // window.
        closeBox = progress->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        const QString text = progressLabel(progress)->text();
        if (labels.isEmpty() || labels.constLast() != text)
            labels << text;
    };
    QCOMPARE(vs::BuildFileList(p.ctx, &parent, p.top, "*.htm*", true, target), vs::BuildOutcome::Built);
    // The count moves once a directory is done, not file by file: A brings it to 2, A/B to 3,
    // A/B/D to 4 and A/C to 5. That is why no label with 1 appears.
    QCOMPARE(labels,
        (QStringList {
            "0 files found", "2 files found", "3 files found", "4 files found", "5 files found" }));
    QVERIFY(!closeBox);
    // The walk's order is a1, a2, b1, d1, c1; the list shows them sorted.
    QCOMPARE(target, p.all());
    QVERIFY(p.desktop.messages.isEmpty());
    // The progress window must be destroyed by the time the build returns, not just hidden, since
    // findChild would still find a hidden one.
    QVERIFY(!parent.findChild<vs::frmBuildList*>());
}

void TestFilesDialog::walkCancel_data()
{
    QTest::addColumn<bool>("sure");
    QTest::newRow("Yes empties the list") << true;
    QTest::newRow("No lets the walk finish") << false;
}

void TestFilesDialog::walkCancel()
{
    QFETCH(bool, sure);
    Program p;
    QWidget parent;
    QStringList target;
    bool pressed = false;
    // The answer has to be waiting before the walk starts, because the question comes up in the
    // middle of BuildFileList.
    p.desktop.answers.enqueue(sure ? vs::MsgAnswer::Yes : vs::MsgAnswer::No);
    p.desktop.onDoEvents = CancelWhenFound(&parent, "2 files found", &pressed);
    // The outcome is Built whether the walk was cancelled or not. A confirmed Cancel shows in the
    // empty list alone.
    QCOMPARE(vs::BuildFileList(p.ctx, &parent, p.top, "*.htm*", true, target), vs::BuildOutcome::Built);
    QVERIFY(pressed);
    QCOMPARE(p.desktop.texts(), QStringList { "Are you sure?" });
    QCOMPARE(p.desktop.messages[0].buttons, vs::MsgButtons::YesNo);
    // The press comes when two files have been found. Yes throws those two away as well, while No
    // resumes the walk and ends with the full five.
    QCOMPARE(target, sure ? QStringList() : p.all());
}

void TestFilesDialog::buildWithoutSubdirectories()
{
    Program p;
    // The leftover entry shows that a build replaces the caller's list instead of adding to it.
    QStringList target { "stale" };
    QCOMPARE(vs::BuildFileList(p.ctx, nullptr, p.top, "*.htm", false, target), vs::BuildOutcome::Built);
    QCOMPARE(target, Prefixed(p.top, { "a1.htm", "a2.htm" }));
    // A build of a single directory lets no events run, so the onDoEvents hook cannot be used to
    // step into it. A null parent is accepted here too.
    QCOMPARE(p.desktop.doEventsCalls, 0);
    // The pointer is back to Default by the end, so the history is the place where the hourglass
    // can still be seen.
    QVERIFY(p.desktop.pointerHistory.contains(vs::PointerShape::Hourglass));
    QCOMPARE(p.desktop.pointer, vs::PointerShape::Default);
}

void TestFilesDialog::badInputs_data()
{
    QTest::addColumn<QString>("directory"); // "@" is the tree's top
    QTest::addColumn<QString>("mask");
    // The outcome travels as an int, so the column needs nothing declared for the enum.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("listed");
    QTest::newRow("only semicolons means every file")
        << "@"
        << ";;;" << int(vs::BuildOutcome::Built) << QStringList() << 5;
    QTest::newRow("only blanks means every file")
        << "@"
        << "   " << int(vs::BuildOutcome::Built) << QStringList() << 5;
    // A mask with a slash is refused with a message, whereas the directory rows below fail without
    // one. The caller learns of those from the outcome.
    QTest::newRow("pattern with a slash")
        << "@"
        << "B/*.htm" << int(vs::BuildOutcome::BadMask) << QStringList { vs::kInvalidMaskMessage } << 0;
    // The top ends with a slash, so "@missing" turns into a path for A/missing, which the tree
    // does not have.
    QTest::newRow("missing directory")
        << "@missing"
        << "*.htm" << int(vs::BuildOutcome::BadDirectory) << QStringList() << 0;
    QTest::newRow("empty directory name")
        << ""
        << "*.htm" << int(vs::BuildOutcome::BadDirectory) << QStringList() << 0;
}

void TestFilesDialog::badInputs()
{
    QFETCH(QString, directory);
    QFETCH(QString, mask);
    QFETCH(int, outcome);
    QFETCH(QStringList, messages);
    QFETCH(int, listed);
    Program p;
    // The rows that fail expect 0 entries, so a refused build must clear the caller's old list
    // too.
    QStringList target { "stale" };
    const QString dir = QString(directory).replace("@", p.top);
    QCOMPARE(int(vs::BuildFileList(p.ctx, nullptr, dir, mask, true, target)), outcome);
    QCOMPARE(p.desktop.texts(), messages);
    QCOMPARE(target.count(), listed);
}

void TestFilesDialog::dialogShowsProjectList()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    // The caption is set before the dialog is shown and has to survive the build that showing
    // starts.
    dialog.SetOKCaption("&Proceed");
    showBuilt(dialog);
    QCOMPARE(dialog.windowTitle(), QString("Project: Site"));
    QCOMPARE(entries(c.files), p.all());
    QCOMPARE(c.frameFiles->title(), QString("&Files Selected: 5"));
    QCOMPARE(c.frameExclude->title(), QString("Files to E&xclude: 0"));
    QCOMPARE(c.button("cmdOK")->text(), QString("&Proceed"));
    QVERIFY(c.button("cmdOK")->isEnabled());
    QVERIFY(c.button("cmdOK")->isDefault());
    QVERIFY(c.button("cmdExclude")->isEnabled());
    // No SetModifyProject callback was given, and without one Modify stays disabled;
    // modifyProjectHook covers the other case.
    QVERIFY(!c.button("cmdModify")->isEnabled());
    QVERIFY(!dialog.isExpanded());
    QVERIFY(c.leftOut->isHidden());
    for (const char* name : { "cmdModify", "cmdExclude", "cmdOther" })
        QVERIFY2(c.button(name)->isVisible(), name);
    // These buttons belong to the expanded layout, which cmdExclude opens.
    for (const char* name : { "cmdDown", "cmdUp", "cmdReset", "cmdIncAll" })
        QVERIFY2(c.button(name)->isHidden(), name);
    QVERIFY(c.frameExclude->isHidden());
    QTest::mouseClick(c.button("cmdHelp"), Qt::LeftButton);
    QCOMPARE(p.desktop.helpTopics, QList<int> { 12 });
    dialog.cmdCancel_Click();
}

void TestFilesDialog::exclusionMoves()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    QTest::mouseClick(c.button("cmdExclude"), Qt::LeftButton);
    QVERIFY(dialog.isExpanded());
    QVERIFY(c.frameExclude->isVisible());
    QVERIFY(c.button("cmdExclude")->isHidden());
    // Expanding the dialog selects the first file, so Down has something to act on straight away.
    QCOMPARE(selected(c.files), p.all()[0]);

    // Excluding the last file selects the new last file.
    select(c.files, 4);
    QTest::mouseClick(c.button("cmdDown"), Qt::LeftButton);
    QCOMPARE(entries(c.excluded), QStringList { p.all()[4] });
    QCOMPARE(selected(c.excluded), p.all()[4]);
    QCOMPARE(selected(c.files), p.all()[3]);
    // Excluding in the middle selects the file that moved into its place.
    select(c.files, 1);
    QTest::mouseClick(c.button("cmdDown"), Qt::LeftButton);
    QCOMPARE(selected(c.files), p.all()[2]);
    // The last file was excluded first and the second one after it, yet the second stands on top:
    // the exclusion list is kept sorted, not in order of arrival.
    QCOMPARE(entries(c.excluded), (QStringList { p.all()[1], p.all()[4] }));
    QCOMPARE(c.frameFiles->title(), QString("&Files Selected: 3"));
    QCOMPARE(c.frameExclude->title(), QString("Files to E&xclude: 2"));

    // Include puts the file back in its sorted place.
    select(c.excluded, 1);
    QTest::mouseClick(c.button("cmdUp"), Qt::LeftButton);
    // Row 1 of the exclusions was the last file, so it returns to the end. Still missing is the
    // second file, the one exclusion left.
    QCOMPARE(entries(c.files), (QStringList { p.all()[0], p.all()[2], p.all()[3], p.all()[4] }));
    // The bottom exclusion was taken away, so the selection falls back to the new bottom one. The
    // file list selects the file that has just come in.
    QCOMPARE(selected(c.excluded), p.all()[1]);
    QCOMPARE(selected(c.files), p.all()[4]);

    // Nothing selected: a beep and nothing else, the other list's selection included.
    c.files->clearSelection();
    QTest::mouseClick(c.button("cmdDown"), Qt::LeftButton);
    // The beep count runs on through the whole test: 1 here, 2 after the Up press, and still 2 at
    // the end because moves that succeed do not beep.
    QCOMPARE(p.desktop.beeps, 1);
    QCOMPARE(c.files->model()->rowCount(), 4);
    QCOMPARE(selected(c.excluded), p.all()[1]);
    c.excluded->clearSelection();
    QTest::mouseClick(c.button("cmdUp"), Qt::LeftButton);
    QCOMPARE(p.desktop.beeps, 2);
    QCOMPARE(c.excluded->model()->rowCount(), 1);

    // Excluding every file disables OK; including one enables it again.
    while (c.files->model()->rowCount() > 0) {
        // The list shrinks with each move, so row 0 is selected afresh every time until no row is
        // left.
        select(c.files, 0);
        dialog.cmdDown_Click();
    }
    QVERIFY(!c.button("cmdOK")->isEnabled());
    QCOMPARE(selected(c.files), QString());
    select(c.excluded, 0);
    dialog.cmdUp_Click();
    QVERIFY(c.button("cmdOK")->isEnabled());
    QCOMPARE(p.desktop.beeps, 2);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::moveAllAndBeeps()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    dialog.cmdExclude_Click();
    QTest::mouseClick(c.button("cmdIncAll"), Qt::LeftButton); // nothing excluded yet
    QCOMPARE(p.desktop.beeps, 1);
    select(c.files, 2);
    dialog.cmdDown_Click();
    // Reset moves whatever is still in the file list over to the exclusions; it does not restore
    // anything. One file is already there, so the other four join it and the result must be sorted
    // as a whole.
    QTest::mouseClick(c.button("cmdReset"), Qt::LeftButton);
    QCOMPARE(entries(c.excluded), p.all());
    QCOMPARE(selected(c.excluded), p.all()[0]);
    QCOMPARE(c.files->model()->rowCount(), 0);
    QVERIFY(!c.button("cmdOK")->isEnabled());
    QCOMPARE(c.frameExclude->title(), QString("Files to E&xclude: 5"));
    QTest::mouseClick(c.button("cmdReset"), Qt::LeftButton); // file list empty
    QCOMPARE(p.desktop.beeps, 2);
    // IncAll is the way back: all five return, the first is selected, and OK is enabled again.
    QTest::mouseClick(c.button("cmdIncAll"), Qt::LeftButton);
    QCOMPARE(entries(c.files), p.all());
    QCOMPARE(selected(c.files), p.all()[0]);
    QVERIFY(c.button("cmdOK")->isEnabled());
    QCOMPARE(c.frameFiles->title(), QString("&Files Selected: 5"));
    QCOMPARE(p.desktop.pointer, vs::PointerShape::Default);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::doubleClickExcludesOnlyWhenExpanded()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    // Needs a dialog on screen, because visualRect gives a row's place only once the list is laid
    // out. The events go to the viewport, which is the widget that receives mouse input in an item
    // view.
    const auto doubleClick = [](QListView* list, int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    doubleClick(c.files, 1);
    // While collapsed the exclusion list is hidden, so a double click must not move a file to
    // where the user cannot see it.
    QCOMPARE(c.files->model()->rowCount(), 5);
    QCOMPARE(c.excluded->model()->rowCount(), 0);
    dialog.cmdExclude_Click();
    doubleClick(c.files, 1);
    QCOMPARE(entries(c.excluded), QStringList { p.all()[1] });
    // The same gesture in the exclusion list brings the file back.
    doubleClick(c.excluded, 0);
    QCOMPARE(entries(c.files), p.all());
    dialog.cmdCancel_Click();
}

void TestFilesDialog::keyboardMovesTheSelection()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    dialog.cmdExclude_Click();
    c.files->setFocus();
    QTest::keyClick(c.files, Qt::Key_Down);
    QTest::keyClick(c.files, Qt::Key_Down);
    // Expanding selected row 0, so two presses of Down lead to row 2.
    QCOMPARE(selected(c.files), p.all()[2]);
    QTest::keyClick(c.files, Qt::Key_End);
    QCOMPARE(selected(c.files), p.all()[4]);
    // The selection made with the keys is the one Exclude takes.
    c.button("cmdDown")->setFocus();
    QTest::keyClick(c.button("cmdDown"), Qt::Key_Space);
    QCOMPARE(entries(c.excluded), QStringList { p.all()[4] });
    QCOMPARE(selected(c.files), p.all()[3]);
    // Enter in the list presses the default button.
    c.files->setFocus();
    // Return reaches OK, the default button, so the dialog closes and hands over the four files
    // that were not excluded.
    QTest::keyClick(c.files, Qt::Key_Return);
    QVERIFY(dialog.isHidden());
    QCOMPARE(p.ctx.files.strFileList, p.all().mid(0, 4));
}

void TestFilesDialog::longPathsAreElidedInTheMiddle()
{
    Program p;
    // Twelve folders of 19 characters each, slash included, add 228 characters to the path while
    // every single name stays short enough for the file system.
    const QString deep = p.top + QString("a-long-folder-name/").repeated(12);
    QVERIFY(MakeTreeFile(deep, "the-file-name.htm"));
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    const QString path = deep + "the-file-name.htm";
    const int row = int(entries(c.files).indexOf(path));
    QVERIFY(row >= 0);
    for (QListView* list : { c.files, c.excluded }) {
        QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
        QVERIFY(list->uniformItemSizes());
    }
    // The row is no wider than the view, so the view elides rather than
    // cutting the end off, and the whole path is the tooltip.
    const QModelIndex index = c.files->model()->index(row, 0);
    QVERIFY(c.files->visualRect(index).width() <= c.files->viewport()->width());
    // Confirms that the path really is wider than the view; otherwise the width check above would
    // hold without any eliding.
    QVERIFY(c.files->fontMetrics().horizontalAdvance(path) > c.files->viewport()->width());
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), path);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::reopeningRebuildsAndForgetsExclusions()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    dialog.cmdExclude_Click();
    dialog.cmdReset_Click();
    dialog.cmdCancel_Click();
    QVERIFY(dialog.isHidden());
    QVERIFY(MakeTreeFile(p.top, "C/c2.html"));
    showBuilt(dialog);
    // The new c2.html matches "*.htm*", so the rebuilt list has the five files and this one.
    QCOMPARE(c.files->model()->rowCount(), 6);
    QCOMPARE(c.excluded->model()->rowCount(), 0);
    QVERIFY(!dialog.isExpanded());
    QVERIFY(c.frameExclude->isHidden());
    // A mask that cannot be used leaves no stale exclusions to include back.
    dialog.cmdExclude_Click();
    dialog.cmdReset_Click();
    dialog.cmdCancel_Click();
    p.setProject(p.top, "x/y", true);
    // A build refused for its mask still raises timesBuilt, which is what lets showBuilt return
    // here.
    showBuilt(dialog);
    QCOMPARE(p.desktop.texts(), QStringList { vs::kInvalidMaskMessage });
    QCOMPARE(c.files->model()->rowCount(), 0);
    QCOMPARE(c.excluded->model()->rowCount(), 0);
    QVERIFY(!c.button("cmdOK")->isEnabled());
    QVERIFY(!c.button("cmdExclude")->isEnabled());
    dialog.cmdCancel_Click();
}

void TestFilesDialog::okAndCancelEffects()
{
    Program p;
    // The count of 7 and the old list are markers: Cancel must leave both as they are, even though
    // the dialog has built and changed a list of its own meanwhile.
    p.ctx.projects.setFileCount(p.ctx.projects.intCurrentProject, 7);
    p.ctx.files.replace({ "/old/list.htm" });
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    dialog.cmdExclude_Click();
    select(c.files, 0);
    dialog.cmdDown_Click();
    QTest::mouseClick(c.button("cmdCancel"), Qt::LeftButton);
    QVERIFY(p.ctx.booFilesCancelled);
    QVERIFY(dialog.isHidden());
    QCOMPARE(p.count(), 7);
    QCOMPARE(p.ctx.files.strFileList, QStringList { "/old/list.htm" });

    showBuilt(dialog);
    dialog.cmdExclude_Click();
    select(c.files, 0);
    dialog.cmdDown_Click();
    QTest::mouseClick(c.button("cmdOK"), Qt::LeftButton);
    QVERIFY(!p.ctx.booFilesCancelled);
    QVERIFY(dialog.isHidden());
    // Five files less the one excluded. The exclusion made before Cancel was forgotten on
    // reopening, so row 0 is a1.htm once more.
    QCOMPARE(p.count(), 4);
    QCOMPARE(p.ctx.files.strFileList, p.all().mid(1));
}

void TestFilesDialog::otherFile()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    const QString chosen = p.site.path() + "/elsewhere.htm";
    // Lies beside the project's directory, not in it, so the walk does not list it and it can come
    // in through Other alone.
    MakeTreeFile(p.site.path(), "elsewhere.htm");
    p.desktop.fileAnswers.enqueue(QString()); // cancelled
    QTest::mouseClick(c.button("cmdOther"), Qt::LeftButton);
    QCOMPARE(c.files->model()->rowCount(), 5);
    QCOMPARE(p.desktop.fileRequests.size(), 1);
    const vs::FileOpenRequest first = p.desktop.fileRequests[0];
    QCOMPARE(first.title, QString("Select a Single File"));
    QCOMPARE(first.filter, QString("HTML (*.htm*)|*.htm*|All files (*.*)|*.*"));
    QCOMPARE(first.defaultExt, QString("HTM"));
    // The first time, the project's directory, not the program's current one.
    QCOMPARE(first.initialFile, p.top);

    p.desktop.fileAnswers.enqueue(chosen);
    dialog.cmdOther_Click();
    // The chosen file takes the place of the whole list instead of joining it.
    QCOMPARE(entries(c.files), QStringList { chosen });
    QCOMPARE(c.frameFiles->title(), QString("&Files Selected: 1"));
    QVERIFY(c.button("cmdOK")->isEnabled());
    dialog.cmdOK_Click();
    QCOMPARE(p.ctx.files.strFileList, QStringList { chosen });
    QCOMPARE(p.count(), 1);

    // The file chosen last is offered again.
    showBuilt(dialog);
    dialog.cmdOther_Click();
    QCOMPARE(p.desktop.fileRequests.last().initialFile, chosen);
    // No answer is queued for this request, and the list stays as the reopening built it.
    QCOMPARE(c.files->model()->rowCount(), 5);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::modifyProjectHook()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    bool change = false;
    int calls = 0;
    // The callback returns whether the project was changed, and the dialog rebuilds on true alone.
    // It refers to change and calls, so both must live as long as the dialog may call it.
    dialog.SetModifyProject([&] {
        ++calls;
        if (change)
            p.setProject(p.top + "B", "*.htm", false);
        return change;
    });
    showBuilt(dialog);
    QVERIFY(c.button("cmdModify")->isEnabled());
    dialog.cmdExclude_Click();
    dialog.cmdReset_Click();
    dialog.cmdModify_Click(); // cancelled: nothing rebuilt
    QCOMPARE(calls, 1);
    QCOMPARE(c.excluded->model()->rowCount(), 5);
    change = true;
    dialog.cmdModify_Click();
    // Read without waiting, since the rebuild is finished when cmdModify_Click returns. The
    // project is now folder B without subdirectories, so d1.htm is absent, and the missing slash
    // after B is supplied by the builder.
    QCOMPARE(entries(c.files), QStringList { p.top + "B/b1.htm" });
    QCOMPARE(c.excluded->model()->rowCount(), 0);
    QVERIFY(!p.ctx.booHoldSelection);
    QCOMPARE(p.ctx.intDetailsMode, 1);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::leftOutEntriesAreNamed_data()
{
    QTest::addColumn<bool>("subdirectories");
    QTest::addColumn<QString>("line");
    QTest::newRow("walk") << true
                          << "Left out: 3 links leading outside the project, 1 name that is not valid UTF-8.";
    // Only the top directory: a folder link is not entered anyway.
    QTest::newRow("top directory only")
        << false << "Left out: 1 link leading outside the project, 1 name that is not valid UTF-8.";
}

void TestFilesDialog::leftOutEntriesAreNamed()
{
    QFETCH(bool, subdirectories);
    QFETCH(QString, line);
    Program p(subdirectories);
    QVERIFY(MakeTreeFile(p.site.path(), "other/shared.htm"));
    // If this link were followed, the walk would run through the whole file system.
    QVERIFY(QFile::link("/", p.top + "root"));
    // A relative link target counts from the folder holding the link, so this leads out of A to
    // the folder other beside it.
    QVERIFY(QFile::link("../other", p.top + "shared"));
    QVERIFY(QFile::link(p.site.path() + "/other/shared.htm", p.top + "outside.htm"));
    // This link stays within the project, so its file is listed and not counted among the left-out
    // links.
    QVERIFY(QFile::link("B/b1.htm", p.top + "inside.htm"));
    // The byte 0xff cannot occur in valid UTF-8. The name is put together as bytes because a
    // QString could not carry it unchanged.
    const QByteArray raw = QFile::encodeName(p.top) + "bad\xff.htm";
    QVERIFY(TouchRaw(raw));
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    QCOMPARE(c.leftOut->text(), line);
    QVERIFY(c.leftOut->isVisible());
    QVERIFY(entries(c.files).contains(p.top + "inside.htm"));
    for (const QString& path : entries(c.files))
        QVERIFY2(!path.contains("/root/") && !path.contains("/shared/") && !path.endsWith("outside.htm"),
            qPrintable(path));
    // Rebuilt after the links are gone, the line goes too.
    QVERIFY(QFile::remove(p.top + "root") && QFile::remove(p.top + "shared")
        && QFile::remove(p.top + "outside.htm") && ::unlink(raw.constData()) == 0);
    dialog.cmdCancel_Click();
    // The link inside.htm is still there, but it leads inside the project, so nothing remains to
    // report.
    showBuilt(dialog);
    QVERIFY(c.leftOut->isHidden());
    dialog.cmdCancel_Click();
}

void TestFilesDialog::cancelDuringTheBuild()
{
    // Confirmed Cancel in the progress window: an empty list, OK disabled,
    // and no account of what a walk that did not finish left out.
    Program p;
    // Gives the walk something to leave out, so the hidden line at the end means more than that
    // there was nothing to say.
    QVERIFY(QFile::link("/", p.top + "root"));
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    bool pressed = false;
    p.desktop.answers.enqueue(vs::MsgAnswer::Yes);
    // The dialog owns the progress window, so it serves as the owner to search. Three files are
    // found once A and A/B are done, with two folders still to come.
    p.desktop.onDoEvents = CancelWhenFound(&dialog, "3 files found", &pressed);
    showBuilt(dialog);
    // The hook points at dialog and pressed, which are both destroyed before p, so it is cleared
    // while they still exist.
    p.desktop.onDoEvents = nullptr;
    QVERIFY(pressed);
    QCOMPARE(c.files->model()->rowCount(), 0);
    QCOMPARE(c.frameFiles->title(), QString("&Files Selected: 0"));
    QVERIFY(!c.button("cmdOK")->isEnabled());
    QVERIFY(c.leftOut->isHidden());
    dialog.cmdCancel_Click();
}

void TestFilesDialog::fullListShowsTheFirst32767()
{
    Program p(false);
    const QByteArray dir = QFile::encodeName(p.top);
    // With a1.htm and a2.htm already in the folder, this makes two files more than
    // kMaxListEntries, enough to overflow the list.
    for (int i = 0; i < vs::kMaxListEntries; ++i)
        QVERIFY(TouchRaw(dir + "f" + QByteArray::number(i) + ".htm"));
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    // The overflow is reported once and the list is cut rather than emptied, so OK can still hand
    // it over.
    QCOMPARE(p.desktop.texts(), QStringList { vs::kBuildErrorMessage });
    QCOMPARE(c.files->model()->rowCount(), 32767);
    QCOMPARE(c.frameFiles->title(), QString("&Files Selected: 32767"));
    // Display order without regard to case, as the walk's list was.
    const QStringList shown = entries(c.files);
    QVERIFY(std::is_sorted(shown.cbegin(), shown.cend(), vs::DisplayLess));
    dialog.cmdOK_Click();
    QCOMPARE(p.count(), 32767);
    QCOMPARE(p.ctx.files.strFileList, shown);
}

void TestFilesDialog::heightFollowsLayout()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    showBuilt(dialog);
    const int collapsed = dialog.height();
    QCOMPARE(c.frameExclude->isHidden(), true);
    // The user may change the width, but the layout fixes the height, so the 200 extra pixels are
    // refused.
    dialog.resize(dialog.width() + 40, collapsed + 200);
    QCOMPARE(dialog.height(), collapsed);
    dialog.cmdExclude_Click();
    const int expanded = dialog.height();
    QVERIFY(expanded > collapsed + c.excluded->height());
    // Client area of the collapsed layout ends where the exclusion frame begins.
    QVERIFY(std::abs(c.frameExclude->geometry().top() - collapsed) < 20);
    dialog.cmdCancel_Click();
    showBuilt(dialog);
    // Reopening goes back to the collapsed layout and must give the same height as the first time.
    QCOMPARE(dialog.height(), collapsed);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::savedWidth_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("narrow width is widened to the minimum") << 3000 << 5700;
    QTest::newRow("no stored width") << 0 << 8400;
    QTest::newRow("wider width is restored") << 7000 << 7000;
}

void TestFilesDialog::savedWidth()
{
    QFETCH(int, stored);
    QFETCH(int, expected);
    Program p;
    // Written before the dialog exists, so that it finds the width when it restores its placement.
    // The stored unit is twips, 15 to a pixel at 96 dpi.
    p.ctx.settings.WriteINI("Windows", "Files Width", QString::number(stored));
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    const double twips = dialog.frameGeometry().width() * vs::TwipsPerPixelX(&dialog);
    // Within the window frame's few pixels; the minimum may also be what the
    // controls need, when that is more.
    const double upper = expected == 5700 ? 6600 : expected + 75;
    // For a stored 7000 the accepted range is 6985 to 7075 twips, which at 96 dpi is one pixel
    // below to five above.
    QVERIFY2(twips >= expected - 15 && twips <= upper, qPrintable(QString::number(twips)));
    dialog.cmdCancel_Click();
}

void TestFilesDialog::placementComesBackExactly_data()
{
    QTest::addColumn<bool>("withOwner");
    QTest::newRow("alone") << false;
    QTest::newRow("over the main window") << true;
}

void TestFilesDialog::placementComesBackExactly()
{
    // Left somewhere by the user, closed, and opened again at the next start
    // (a new dialog over the same settings): the frame comes back exactly,
    // however often.
    QFETCH(bool, withOwner);
    Program p;
    QWidget owner;
    if (withOwner) {
        owner.resize(300, 200);
        owner.show();
    }
    QRect left;
    {
        vs::frmFiles dialog(p.ctx, withOwner ? &owner : nullptr);
        showBuilt(dialog);
        // move() places the frame while resize() sets the area inside it, so the comparison is
        // made on frameGeometry, which covers both.
        dialog.move(dialog.frameGeometry().topLeft() + QPoint(37, 23));
        dialog.resize(dialog.width() + 41, dialog.height());
        left = dialog.frameGeometry();
        QVERIFY(dialog.close());
    }
    // The rectangle compared stays the one from the first closing, so an error of a single pixel
    // in saving or restoring would show, and would add up over the starts.
    for (int start = 1; start <= 3; ++start) {
        vs::frmFiles dialog(p.ctx, withOwner ? &owner : nullptr);
        showBuilt(dialog);
        QCOMPARE(dialog.frameGeometry(), left);
        // Hidden by OK and shown again in the same run: where it was.
        dialog.cmdOK_Click();
        showBuilt(dialog);
        QCOMPARE(dialog.frameGeometry(), left);
        QVERIFY(dialog.close());
    }
}

void TestFilesDialog::closeBoxCancelsAndSavesPlacement()
{
    Program p;
    p.ctx.projects.setFileCount(p.ctx.projects.intCurrentProject, 3);
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    QVERIFY(dialog.close());
    // The close box counts as Cancel: the flag is set and the project's file count stays at 3.
    QVERIFY(p.ctx.booFilesCancelled);
    QCOMPARE(p.count(), 3);
    for (const char* key : { "Files Horiz", "Files Vert", "Files Width", "Files Height" })
        QVERIFY2(!p.ctx.settings.ReadINI("Windows", key, "").isEmpty(), key);
    QVERIFY(dialog.isHidden());
}

void TestFilesDialog::pressesWhileBuildingAreIgnored_data()
{
    QTest::addColumn<QString>("press");
    QTest::newRow("OK") << "cmdOK";
    QTest::newRow("Cancel") << "cmdCancel";
    QTest::newRow("close box") << "close";
    QTest::newRow("Esc") << "esc";
}

void TestFilesDialog::pressesWhileBuildingAreIgnored()
{
    // The dialog lets pending events run while it builds its list; a press
    // then must neither hand over a half-built list nor close the dialog.
    QFETCH(QString, press);
    Program p;
    // Count, list and flag get values that an OK let through would change: it would store a new
    // count and list and clear the flag.
    p.ctx.projects.setFileCount(p.ctx.projects.intCurrentProject, 7);
    p.ctx.files.replace({ "earlier" });
    p.ctx.booFilesCancelled = true;
    vs::frmFiles dialog(p.ctx);
    const Controls c(&dialog);
    bool pressed = false;
    p.desktop.onDoEvents = [&] {
        // Waits until the dialog is visible, then presses once. The flag is set before the press,
        // so a press that lets events run cannot start another.
        if (pressed || !dialog.isVisible())
            return;
        pressed = true;
        if (press == "close")
            dialog.close();
        else if (press == "esc")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>(press), Qt::LeftButton);
    };
    showBuilt(dialog);
    p.desktop.onDoEvents = nullptr;
    QVERIFY(pressed);
    QVERIFY(dialog.isVisible());
    QCOMPARE(entries(c.files), p.all());
    QCOMPARE(p.ctx.files.strFileList, QStringList { "earlier" });
    QVERIFY(p.ctx.booFilesCancelled);
    // After the build the same button works as usual, so the presses are ignored only while the
    // list is being made.
    dialog.cmdOK_Click();
    QCOMPARE(p.ctx.files.strFileList, p.all());
    QCOMPARE(p.count(), 5);
}

void TestFilesDialog::autoConfirm_data()
{
    QTest::addColumn<bool>("withFiles");
    QTest::newRow("list built: Proceed pressed by itself") << true;
    QTest::newRow("empty list: dialog stays open") << false;
}

void TestFilesDialog::autoConfirm()
{
    QFETCH(bool, withFiles);
    Program p;
    // No file in the tree matches this mask, so the build succeeds with an empty list and OK stays
    // disabled.
    if (!withFiles)
        p.setProject(p.top, "*.none", true);
    p.ctx.booAutoConfirm = true;
    vs::frmFiles dialog(p.ctx);
    dialog.SetOKCaption("&Proceed");
    bool stayedOpen = false;
    // A dialog that proceeds by itself is never driven: drive only the one
    // that must stay open.
    if (!withFiles) {
        WhenFilesDialogBuilt(1, [&](vs::frmFiles& d) {
            stayedOpen = true;
            QVERIFY(!Child<QPushButton>(&d, "cmdOK")->isEnabled());
            d.cmdCancel_Click();
        });
    }
    const int result = dialog.exec();
    // The flag is used up by one opening whether or not the dialog proceeded, so a later opening
    // does not confirm itself.
    QVERIFY(!p.ctx.booAutoConfirm);
    QCOMPARE(result, withFiles ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(stayedOpen, !withFiles);
    QCOMPARE(p.ctx.booFilesCancelled, !withFiles);
    QCOMPARE(p.ctx.files.strFileList, withFiles ? p.all() : QStringList());
}

void TestFilesDialog::mainWindowRefreshAndSpellCheck()
{
    Program p;
    vs::AppComposition composition(p.ctx);
    vs::frmMain& main = composition.mainWindow();
    auto* cmdFiles = main.findChild<QPushButton*>("cmdFiles");
    auto* cmdTool = main.findChild<QPushButton*>("cmdTool");
    auto* lblFiles = main.findChild<QLabel*>("lblFiles");
    QVERIFY(cmdFiles->isEnabled());
    QVERIFY(cmdTool->isEnabled());
    // LoadProjects ran again in the main window: the project is set anew.
    p.setProject(p.top, "*.htm*", true);
    QCOMPARE(lblFiles->text(), QString("(not refreshed)"));

    // Spell Check with no list: the dialog opens with Proceed; Cancel starts nothing.
    bool ran = false;
    WhenFilesDialogBuilt(1, [&](vs::frmFiles& d) {
        ran = true;
        QCOMPARE(Child<QPushButton>(&d, "cmdOK")->text(), QString("&Proceed"));
        QTest::mouseClick(Child<QPushButton>(&d, "cmdCancel"), Qt::LeftButton);
    });
    // Returns only after the dialog has closed, so the driver above has to be in place first.
    main.cmdTool_Click();
    QVERIFY(ran);
    QVERIFY(p.desktop.messages.isEmpty());
    QCOMPARE(lblFiles->text(), QString("(not refreshed)"));

    // Refresh File List: OK hands the list over and the window shows the count.
    ran = false;
    // The main window shows a dialog that has already built once, so the driver waits for the
    // second build. Waiting for 1 would let it act on the old list.
    WhenFilesDialogBuilt(2, [&](vs::frmFiles& d) {
        ran = true;
        const Controls c(&d);
        // The caption is back to OK after the earlier Proceed, so it has to be set at each
        // opening.
        QCOMPARE(c.button("cmdOK")->text(), QString("OK"));
        d.cmdExclude_Click();
        select(c.files, 0);
        d.cmdDown_Click();
        QTest::mouseClick(c.button("cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(cmdFiles, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(lblFiles->text(), QString("4"));
    QCOMPARE(p.ctx.files.strFileList, p.all().mid(1));

    // With a list, Spell Check goes straight to the run window. This program
    // directory has no dictionaries: the run's set-up says so and the window closes.
    p.desktop.defaultAnswer = vs::MsgAnswer::No;
    main.cmdTool_Click();
    // Found by its object name. The window still exists after its set-up failed, but it is no
    // longer shown.
    auto* run = main.findChild<QDialog*>("frmSpellCheck");
    QVERIFY(run);
    QVERIFY(!run->isVisible());
    QCOMPARE(p.desktop.messages.size(), 1);
    QVERIFY(p.desktop.messages[0].text.contains("dictionary selected in Options was not found"));

    // Ctrl-click with no list: the dialog builds and proceeds by itself.
    p.ctx.projects.setFileCount(p.ctx.projects.intCurrentProject, 0);
    // Drops the message recorded above, so the size check below counts this run alone.
    p.desktop.clear();
    QTest::mouseClick(cmdTool, Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(!p.ctx.booAutoConfirm);
    // The earlier exclusion is gone, so the fresh build hands over all five files.
    QCOMPARE(lblFiles->text(), QString("5"));
    QCOMPARE(p.desktop.messages.size(), 1);
    QVERIFY(p.desktop.messages[0].text.contains("dictionary selected in Options was not found"));
}

// Makes a QApplication, which the widgets here need. That class takes "-platform" out of the
// arguments itself, so nothing has to be removed before QTest reads them.
QTEST_MAIN(TestFilesDialog)
#include "tst_files_dialog.moc"
