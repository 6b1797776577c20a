#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "filelist/build_list_dialog.h"
#include "filelist/build_list_ui.h"
#include "filelist/file_mask.h"
#include "filelist/files_dialog.h"
#include "shell/app_composition_ui.h"
#include "shell/main_window.h"
#include "shell/program_context.h"
#include "shell/window_helpers_ui.h"
#include "tree_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// A program over a temporary directory whose current project is the walk
// tree A (a1, a2), A/B (b1), A/C (c1), A/B/D (d1).
struct Program {
    RecordingDesktop desktop;
    TempProgramDir dir;
    vs::ProgramContext ctx { desktop, dir.appPath() };
    QTemporaryDir site;
    QString top;

    explicit Program(bool includeSubdirectories = true)
    {
        top = MakeWalkTree(site.path());
        ctx.projects.LoadProjects();
        setProject(top, "*.htm*", includeSubdirectories);
    }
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
        return Prefixed(top, { "a1.htm", "a2.htm", "B/b1.htm", "B/D/d1.htm", "C/c1.htm" });
    }
};

// Shows the dialog without a modal loop and waits until its list is built.
void showBuilt(vs::frmFiles& dialog)
{
    const int before = dialog.timesBuilt();
    dialog.show();
    QTRY_VERIFY(dialog.timesBuilt() > before);
}

QStringList entries(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QString selected(const QListWidget* list)
{
    const auto items = list->selectedItems();
    return items.isEmpty() ? QString() : items.constFirst()->text();
}

// Acts on the modal files dialog once it has built its list `builds` times,
// while the caller sits in its exec(); a failed check cancels the dialog.
class FilesDialogDriver {
public:
    FilesDialogDriver(int builds, std::function<void(vs::frmFiles&)> act)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, builds, act] {
            auto* dialog = qobject_cast<vs::frmFiles*>(QApplication::activeModalWidget());
            if (!dialog || dialog->timesBuilt() < builds || !dialog->isVisible())
                return;
            timer_.stop();
            ran = true;
            auto guard = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->cmdCancel_Click();
            });
            act(*dialog);
        });
        timer_.start();
    }
    bool ran = false;

private:
    QTimer timer_;
};

} // namespace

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
    void reopeningRebuildsAndForgetsExclusions();
    void okAndCancelEffects();
    void otherFile();
    void modifyProjectHook();
    void heightFollowsLayout();
    void savedWidth_data();
    void savedWidth();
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
    QListWidget target;
    QStringList labels;
    bool closeBox = true;
    p.desktop.onDoEvents = [&] {
        auto* progress = parent.findChild<vs::frmBuildList*>();
        if (!progress)
            return;
        closeBox = progress->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        const QString text = progress->lblFound->text();
        if (labels.isEmpty() || labels.constLast() != text)
            labels << text;
    };
    QCOMPARE(vs::BuildFileListInto(p.ctx, &parent, p.top, "*.htm*", true, &target), vs::BuildOutcome::Built);
    QCOMPARE(labels,
        (QStringList {
            "0 files found", "2 files found", "3 files found", "4 files found", "5 files found" }));
    QVERIFY(!closeBox);
    // The walk's order is a1, a2, b1, d1, c1; the list shows them sorted.
    QCOMPARE(entries(&target), p.all());
    QVERIFY(p.desktop.messages.isEmpty());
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
    QListWidget target;
    bool pressed = false;
    p.desktop.answers.enqueue(sure ? vs::MsgAnswer::Yes : vs::MsgAnswer::No);
    p.desktop.onDoEvents = [&] {
        auto* progress = parent.findChild<vs::frmBuildList*>();
        if (pressed || !progress || progress->lblFound->text() != "2 files found")
            return;
        pressed = true;
        QTest::mouseClick(progress->cmdCancel, Qt::LeftButton);
    };
    QCOMPARE(vs::BuildFileListInto(p.ctx, &parent, p.top, "*.htm*", true, &target), vs::BuildOutcome::Built);
    QVERIFY(pressed);
    QCOMPARE(p.desktop.texts(), QStringList { "Are you sure?" });
    QCOMPARE(p.desktop.messages[0].buttons, vs::MsgButtons::YesNo);
    QCOMPARE(entries(&target), sure ? QStringList() : p.all());
}

void TestFilesDialog::buildWithoutSubdirectories()
{
    Program p;
    QListWidget target;
    target.addItem("stale");
    QCOMPARE(vs::BuildFileListInto(p.ctx, nullptr, p.top, "*.htm", false, &target), vs::BuildOutcome::Built);
    QCOMPARE(entries(&target), Prefixed(p.top, { "a1.htm", "a2.htm" }));
    QCOMPARE(p.desktop.doEventsCalls, 0);
    QVERIFY(p.desktop.pointerHistory.contains(vs::PointerShape::Hourglass));
    QCOMPARE(p.desktop.pointer, vs::PointerShape::Default);
}

void TestFilesDialog::badInputs_data()
{
    QTest::addColumn<QString>("directory"); // "@" is the tree's top
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("listed");
    QTest::newRow("only semicolons means every file")
        << "@"
        << ";;;" << int(vs::BuildOutcome::Built) << QStringList() << 5;
    QTest::newRow("only blanks means every file")
        << "@"
        << "   " << int(vs::BuildOutcome::Built) << QStringList() << 5;
    QTest::newRow("pattern with a slash")
        << "@"
        << "B/*.htm" << int(vs::BuildOutcome::BadMask) << QStringList { vs::kInvalidMaskMessage } << 0;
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
    QListWidget target;
    target.addItem("stale");
    const QString dir = QString(directory).replace("@", p.top);
    QCOMPARE(int(vs::BuildFileListInto(p.ctx, nullptr, dir, mask, true, &target)), outcome);
    QCOMPARE(p.desktop.texts(), messages);
    QCOMPARE(target.count(), listed);
}

void TestFilesDialog::dialogShowsProjectList()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    dialog.SetOKCaption("&Proceed");
    showBuilt(dialog);
    QCOMPARE(dialog.windowTitle(), QString("Project: Site"));
    QCOMPARE(entries(dialog.lstFileList), p.all());
    QCOMPARE(dialog.frameFiles->title(), QString("&Files Selected: 5"));
    QCOMPARE(dialog.frameExclude->title(), QString("Files to E&xclude: 0"));
    QCOMPARE(dialog.cmdOK->text(), QString("&Proceed"));
    QVERIFY(dialog.cmdOK->isEnabled());
    QVERIFY(dialog.cmdOK->isDefault());
    QVERIFY(dialog.cmdExclude->isEnabled());
    QVERIFY(!dialog.cmdModify->isEnabled());
    QVERIFY(!dialog.isExpanded());
    for (QWidget* w :
        std::initializer_list<QWidget*> { dialog.cmdModify, dialog.cmdExclude, dialog.cmdOther })
        QVERIFY(w->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*> {
             dialog.cmdDown, dialog.cmdUp, dialog.cmdReset, dialog.cmdIncAll, dialog.frameExclude })
        QVERIFY(w->isHidden());
    QTest::mouseClick(dialog.cmdHelp, Qt::LeftButton);
    QCOMPARE(p.desktop.helpTopics, QList<int> { 12 });
    dialog.cmdCancel_Click();
}

void TestFilesDialog::exclusionMoves()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    QTest::mouseClick(dialog.cmdExclude, Qt::LeftButton);
    QVERIFY(dialog.isExpanded());
    QVERIFY(dialog.frameExclude->isVisible());
    QVERIFY(dialog.cmdExclude->isHidden());
    QCOMPARE(selected(dialog.lstFileList), p.all()[0]);

    // Excluding the last file selects the new last file.
    dialog.lstFileList->setCurrentRow(4);
    QTest::mouseClick(dialog.cmdDown, Qt::LeftButton);
    QCOMPARE(entries(dialog.lstExclude), QStringList { p.all()[4] });
    QCOMPARE(selected(dialog.lstExclude), p.all()[4]);
    QCOMPARE(selected(dialog.lstFileList), p.all()[3]);
    // Excluding in the middle selects the file that moved into its place.
    dialog.lstFileList->setCurrentRow(1);
    QTest::mouseClick(dialog.cmdDown, Qt::LeftButton);
    QCOMPARE(selected(dialog.lstFileList), p.all()[2]);
    QCOMPARE(entries(dialog.lstExclude), (QStringList { p.all()[1], p.all()[4] }));
    QCOMPARE(dialog.frameFiles->title(), QString("&Files Selected: 3"));
    QCOMPARE(dialog.frameExclude->title(), QString("Files to E&xclude: 2"));

    // Include puts the file back in its sorted place.
    dialog.lstExclude->setCurrentRow(1);
    QTest::mouseClick(dialog.cmdUp, Qt::LeftButton);
    QCOMPARE(entries(dialog.lstFileList), (QStringList { p.all()[0], p.all()[2], p.all()[3], p.all()[4] }));
    QCOMPARE(selected(dialog.lstExclude), p.all()[1]);

    // Nothing selected: a beep and nothing else.
    dialog.lstFileList->clearSelection();
    QTest::mouseClick(dialog.cmdDown, Qt::LeftButton);
    QCOMPARE(p.desktop.beeps, 1);
    QCOMPARE(dialog.lstFileList->count(), 4);
    dialog.lstExclude->clearSelection();
    QTest::mouseClick(dialog.cmdUp, Qt::LeftButton);
    QCOMPARE(p.desktop.beeps, 2);
    QCOMPARE(dialog.lstExclude->count(), 1);

    // Excluding every file disables OK; including one enables it again.
    while (dialog.lstFileList->count() > 0) {
        dialog.lstFileList->setCurrentRow(0);
        dialog.cmdDown_Click();
    }
    QVERIFY(!dialog.cmdOK->isEnabled());
    QCOMPARE(selected(dialog.lstFileList), QString());
    dialog.lstExclude->setCurrentRow(0);
    dialog.cmdUp_Click();
    QVERIFY(dialog.cmdOK->isEnabled());
    QCOMPARE(p.desktop.beeps, 2);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::moveAllAndBeeps()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    dialog.cmdExclude_Click();
    QTest::mouseClick(dialog.cmdIncAll, Qt::LeftButton); // nothing excluded yet
    QCOMPARE(p.desktop.beeps, 1);
    dialog.lstFileList->setCurrentRow(2);
    dialog.cmdDown_Click();
    QTest::mouseClick(dialog.cmdReset, Qt::LeftButton);
    QCOMPARE(entries(dialog.lstExclude), p.all());
    QCOMPARE(selected(dialog.lstExclude), p.all()[0]);
    QCOMPARE(dialog.lstFileList->count(), 0);
    QVERIFY(!dialog.cmdOK->isEnabled());
    QCOMPARE(dialog.frameExclude->title(), QString("Files to E&xclude: 5"));
    QTest::mouseClick(dialog.cmdReset, Qt::LeftButton); // file list empty
    QCOMPARE(p.desktop.beeps, 2);
    QTest::mouseClick(dialog.cmdIncAll, Qt::LeftButton);
    QCOMPARE(entries(dialog.lstFileList), p.all());
    QCOMPARE(selected(dialog.lstFileList), p.all()[0]);
    QVERIFY(dialog.cmdOK->isEnabled());
    QCOMPARE(dialog.frameFiles->title(), QString("&Files Selected: 5"));
    QCOMPARE(p.desktop.pointer, vs::PointerShape::Default);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::doubleClickExcludesOnlyWhenExpanded()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    const auto doubleClick = [](QListWidget* list, int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    doubleClick(dialog.lstFileList, 1);
    QCOMPARE(dialog.lstFileList->count(), 5);
    QCOMPARE(dialog.lstExclude->count(), 0);
    dialog.cmdExclude_Click();
    doubleClick(dialog.lstFileList, 1);
    QCOMPARE(entries(dialog.lstExclude), QStringList { p.all()[1] });
    doubleClick(dialog.lstExclude, 0);
    QCOMPARE(entries(dialog.lstFileList), p.all());
    dialog.cmdCancel_Click();
}

void TestFilesDialog::reopeningRebuildsAndForgetsExclusions()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    dialog.cmdExclude_Click();
    dialog.cmdReset_Click();
    dialog.cmdCancel_Click();
    QVERIFY(dialog.isHidden());
    QVERIFY(MakeTreeFile(p.top, "C/c2.html"));
    showBuilt(dialog);
    QCOMPARE(dialog.lstFileList->count(), 6);
    QCOMPARE(dialog.lstExclude->count(), 0);
    QVERIFY(!dialog.isExpanded());
    QVERIFY(dialog.frameExclude->isHidden());
    // A mask that cannot be used leaves no stale exclusions to include back.
    dialog.cmdExclude_Click();
    dialog.cmdReset_Click();
    dialog.cmdCancel_Click();
    p.setProject(p.top, "x/y", true);
    showBuilt(dialog);
    QCOMPARE(p.desktop.texts(), QStringList { vs::kInvalidMaskMessage });
    QCOMPARE(dialog.lstFileList->count(), 0);
    QCOMPARE(dialog.lstExclude->count(), 0);
    QVERIFY(!dialog.cmdOK->isEnabled());
    QVERIFY(!dialog.cmdExclude->isEnabled());
    dialog.cmdCancel_Click();
}

void TestFilesDialog::okAndCancelEffects()
{
    Program p;
    p.ctx.projects.setFileCount(p.ctx.projects.intCurrentProject, 7);
    p.ctx.files.replace({ "/old/list.htm" });
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    dialog.cmdExclude_Click();
    dialog.lstFileList->setCurrentRow(0);
    dialog.cmdDown_Click();
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    QVERIFY(p.ctx.booFilesCancelled);
    QVERIFY(dialog.isHidden());
    QCOMPARE(p.count(), 7);
    QCOMPARE(p.ctx.files.strFileList, QStringList { "/old/list.htm" });

    showBuilt(dialog);
    dialog.cmdExclude_Click();
    dialog.lstFileList->setCurrentRow(0);
    dialog.cmdDown_Click();
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    QVERIFY(!p.ctx.booFilesCancelled);
    QVERIFY(dialog.isHidden());
    QCOMPARE(p.count(), 4);
    QCOMPARE(p.ctx.files.strFileList, p.all().mid(1));
}

void TestFilesDialog::otherFile()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    const QString chosen = p.site.path() + "/elsewhere.htm";
    MakeTreeFile(p.site.path(), "elsewhere.htm");
    p.desktop.fileAnswers.enqueue(QString()); // cancelled
    QTest::mouseClick(dialog.cmdOther, Qt::LeftButton);
    QCOMPARE(dialog.lstFileList->count(), 5);
    QCOMPARE(p.desktop.fileRequests.size(), 1);
    const vs::FileOpenRequest first = p.desktop.fileRequests[0];
    QCOMPARE(first.title, QString("Select a Single File"));
    QCOMPARE(first.filter, QString("HTML (*.htm*)|*.htm*|All files (*.*)|*.*"));
    QCOMPARE(first.defaultExt, QString("HTM"));
    QCOMPARE(first.initialFile, QString());

    p.desktop.fileAnswers.enqueue(chosen);
    dialog.cmdOther_Click();
    QCOMPARE(entries(dialog.lstFileList), QStringList { chosen });
    QCOMPARE(dialog.frameFiles->title(), QString("&Files Selected: 1"));
    QVERIFY(dialog.cmdOK->isEnabled());
    dialog.cmdOK_Click();
    QCOMPARE(p.ctx.files.strFileList, QStringList { chosen });
    QCOMPARE(p.count(), 1);

    // The file chosen last is offered again.
    showBuilt(dialog);
    dialog.cmdOther_Click();
    QCOMPARE(p.desktop.fileRequests.last().initialFile, chosen);
    QCOMPARE(dialog.lstFileList->count(), 5);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::modifyProjectHook()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    bool change = false;
    int calls = 0;
    dialog.SetModifyProject([&] {
        ++calls;
        if (change)
            p.setProject(p.top + "B", "*.htm", false);
        return change;
    });
    showBuilt(dialog);
    QVERIFY(dialog.cmdModify->isEnabled());
    dialog.cmdExclude_Click();
    dialog.cmdReset_Click();
    dialog.cmdModify_Click(); // cancelled: nothing rebuilt
    QCOMPARE(calls, 1);
    QCOMPARE(dialog.lstExclude->count(), 5);
    change = true;
    dialog.cmdModify_Click();
    QCOMPARE(entries(dialog.lstFileList), QStringList { p.top + "B/b1.htm" });
    QCOMPARE(dialog.lstExclude->count(), 0);
    QVERIFY(!p.ctx.booHoldSelection);
    QCOMPARE(p.ctx.intDetailsMode, 1);
    dialog.cmdCancel_Click();
}

void TestFilesDialog::heightFollowsLayout()
{
    Program p;
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    const int collapsed = dialog.height();
    QCOMPARE(dialog.frameExclude->isHidden(), true);
    dialog.resize(dialog.width() + 40, collapsed + 200);
    QCOMPARE(dialog.height(), collapsed);
    dialog.cmdExclude_Click();
    const int expanded = dialog.height();
    QVERIFY(expanded > collapsed + dialog.lstExclude->height());
    // Client area of the collapsed layout ends where the exclusion frame begins.
    QVERIFY(std::abs(dialog.frameExclude->geometry().top() - collapsed) < 20);
    dialog.cmdCancel_Click();
    showBuilt(dialog);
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
    p.ctx.settings.WriteINI("Windows", "Files Width", QString::number(stored));
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    const double twips = dialog.frameGeometry().width() * vs::TwipsPerPixelX(&dialog);
    // Within the window frame's few pixels, which are known only after showing;
    // the minimum may also be what the controls need, when that is more.
    const double upper = expected == 5700 ? 6600 : expected + 75;
    QVERIFY2(twips >= expected - 15 && twips <= upper, qPrintable(QString::number(twips)));
    dialog.cmdCancel_Click();
}

void TestFilesDialog::closeBoxCancelsAndSavesPlacement()
{
    Program p;
    p.ctx.projects.setFileCount(p.ctx.projects.intCurrentProject, 3);
    vs::frmFiles dialog(p.ctx);
    showBuilt(dialog);
    QVERIFY(dialog.close());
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
    p.ctx.projects.setFileCount(p.ctx.projects.intCurrentProject, 7);
    p.ctx.files.replace({ "earlier" });
    p.ctx.booFilesCancelled = true;
    vs::frmFiles dialog(p.ctx);
    bool pressed = false;
    p.desktop.onDoEvents = [&] {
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
    QCOMPARE(entries(dialog.lstFileList), p.all());
    QCOMPARE(p.ctx.files.strFileList, QStringList { "earlier" });
    QVERIFY(p.ctx.booFilesCancelled);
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
    if (!withFiles)
        p.setProject(p.top, "*.none", true);
    p.ctx.booAutoConfirm = true;
    vs::frmFiles dialog(p.ctx);
    dialog.SetOKCaption("&Proceed");
    bool stayedOpen = false;
    FilesDialogDriver driver(1, [&](vs::frmFiles& d) {
        stayedOpen = true;
        QVERIFY(!d.cmdOK->isEnabled());
        d.cmdCancel_Click();
    });
    const int result = dialog.exec();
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
    {
        FilesDialogDriver driver(1, [&](vs::frmFiles& d) {
            QCOMPARE(d.cmdOK->text(), QString("&Proceed"));
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        main.cmdTool_Click();
        QVERIFY(driver.ran);
    }
    QVERIFY(p.desktop.messages.isEmpty());
    QCOMPARE(lblFiles->text(), QString("(not refreshed)"));

    // Refresh File List: OK hands the list over and the window shows the count.
    {
        FilesDialogDriver driver(2, [&](vs::frmFiles& d) {
            QCOMPARE(d.cmdOK->text(), QString("OK"));
            d.cmdExclude_Click();
            d.lstFileList->setCurrentRow(0);
            d.cmdDown_Click();
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(cmdFiles, Qt::LeftButton);
        QVERIFY(driver.ran);
    }
    QCOMPARE(lblFiles->text(), QString("4"));
    QCOMPARE(p.ctx.files.strFileList, p.all().mid(1));

    // With a list, Spell Check goes straight to the run window. This program
    // directory has no dictionaries: the run's set-up says so and the window closes.
    p.desktop.defaultAnswer = vs::MsgAnswer::No;
    main.cmdTool_Click();
    auto* run = main.findChild<QDialog*>("frmSpellCheck");
    QVERIFY(run);
    QVERIFY(!run->isVisible());
    QCOMPARE(p.desktop.messages.size(), 1);
    QVERIFY(p.desktop.messages[0].text.contains("dictionary selected in Options was not found"));

    // Ctrl-click with no list: the dialog builds and proceeds by itself.
    p.ctx.projects.setFileCount(p.ctx.projects.intCurrentProject, 0);
    p.desktop.clear();
    QTest::mouseClick(cmdTool, Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(!p.ctx.booAutoConfirm);
    QCOMPARE(lblFiles->text(), QString("5"));
    QCOMPARE(p.desktop.messages.size(), 1);
    QVERIFY(p.desktop.messages[0].text.contains("dictionary selected in Options was not found"));
}

QTEST_MAIN(TestFilesDialog)
#include "tst_files_dialog.moc"
