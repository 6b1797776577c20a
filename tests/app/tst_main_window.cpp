/*
 * Drives the main window with simulated clicks, keys and activation, and checks what it shows,
 * stores and starts. Most tests build a Harness, which joins a recording desktop, a temporary
 * program directory, a context and the window; the callbacks it gives the window stand in for the
 * real dialogs and note their calls. A test prepares the settings text and file count first, then
 * acts on a control, then reads the labels, the recorded messages and the counters. File counts
 * and flags live in the context, which the window and the fake dialogs share.
 */
#include "app/main_window.h"
#include "projects/program_context.h"

#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <system_error>

using namespace vs;

// Lets QTest::addColumn and QFETCH carry this flags type, which has to be known to the meta-type
// system.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// The smallest settings text with a defined project. The file count is not in it, so tests that
// need a file list set the count themselves.
const QByteArray kOneProject
    = "[Settings]\r\nNumber of Projects=1\r\nCurrent Project=1\r\n[Projects]\r\nProject1=WEB\r\n"
      "[Project:WEB]\r\nName=Web Site\r\nDirectory=/srv/web\r\n";

// A main window over a temporary program directory, with fake dialogs that record their calls.
struct Harness {
    // The order of the first four members matters. The context is built on the desktop and the
    // directory, and the window on the context; members are destroyed in reverse, so the window
    // goes first while what it refers to still exists.
    RecordingDesktop desktop;
    TempProgramDir dir;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<frmMain> window;

    QStringList filesCaptions;
    bool filesCancel = false;
    int filesCount = 3; // what the fake files dialog builds on OK
    int runs = 0;
    int managerCalls = 0;
    // Empty unless a test sets it; it runs inside the fake spell check, after the run is counted,
    // and may throw.
    std::function<void()> onRun;

    explicit Harness(const QByteArray& ini = {}, bool withDialogs = true)
    {
        // The settings are written before the context and the window are made, so both find them
        // on the disk from the start. An empty text writes no file at all, which is the state of a
        // first start.
        if (!ini.isEmpty())
            dir.write(QStringLiteral("htmlquil.ini"), ini);
        context = std::make_unique<ProgramContext>(desktop, dir.appPath());
        window = std::make_unique<frmMain>(*context, withDialogs ? dialogs() : MainWindowDialogs {});
    }

    // The callbacks hold a pointer to this harness, so it must stay in place for as long as the
    // window can call them.
    MainWindowDialogs dialogs()
    {
        MainWindowDialogs d;
        d.showProjectManager = [this] { ++managerCalls; };
        // Acts like the real dialog's two ways out. OK clears the cancelled flag and gives the
        // current project filesCount files; Cancel sets the flag and leaves the count alone, so an
        // earlier list survives.
        d.showFilesDialog = [this](const QString& caption) {
            filesCaptions << caption;
            context->booFilesCancelled = filesCancel;
            if (!filesCancel)
                context->projects.setFileCount(context->projects.intCurrentProject, filesCount);
        };
        // Writes the setting as a user's change would, but does not tell the window; the window
        // has to read it again by itself.
        d.showOptions = [this] {
            context->settings.WriteINI(
                QStringLiteral("Settings"), QStringLiteral("Confirm Refresh"), QStringLiteral("Yes"));
        };
        d.showSpellCheck = [this] {
            ++runs;
            if (onRun)
                onRun();
        };
        return d;
    }

    // Looks a control up by object name and type, and gives null when none matches both.
    template <typename T> T* child(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    QString files() { return child<QLabel>("lblFiles")->text(); }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void controlsAndCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Frame3D2") << "Frame3D2"
                                  << "Current Selection";
        QTest::newRow("Label1(0)") << "Label1_0"
                                   << "Project Name:";
        QTest::newRow("Label1(1)") << "Label1_1"
                                   << "Files Selected:";
        QTest::newRow("cmdProject") << "cmdProject"
                                    << "&Select Project...";
        QTest::newRow("cmdFiles") << "cmdFiles"
                                  << "&Refresh File List";
        QTest::newRow("cmdTool") << "cmdTool"
                                 << "S&pell Check";
        QTest::newRow("cmdHelp") << "cmdHelp"
                                 << "&Help";
        QTest::newRow("cmdOptions") << "cmdOptions"
                                    << "&Options";
        QTest::newRow("cmdExit") << "cmdExit"
                                 << "E&xit";
        QTest::newRow("cmdRestore") << "cmdRestore"
                                    << "Res&tore...";
    }
    void controlsAndCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Harness h;
        // Found as a plain QWidget first, because the caption sits in a different place for each
        // kind: text() for buttons and labels, title() for the group box.
        QWidget* w = h.window->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        if (auto* b = qobject_cast<QPushButton*>(w))
            QCOMPARE(b->text(), caption);
        else if (auto* l = qobject_cast<QLabel*>(w))
            QCOMPARE(l->text(), caption);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            QCOMPARE(g->title(), caption);
        else
            QFAIL("unexpected kind of control");
    }

    void windowLayout()
    {
        Harness h;
        QCOMPARE(h.window->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(h.window->windowTitle(), QStringLiteral("HTML Veriscribe"));
        QVERIFY(h.window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(h.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(h.child<QLabel>("picIcon"));
        QVERIFY(h.child<QWidget>("frameTool"));
        h.window->show();
        // The buttons have their final places only after the layout has run, so the positions are
        // read once the window is exposed. They are mapped to the window because a button's own x
        // counts from its direct parent.
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        // Help, Options, Exit from left to right.
        const int help = h.button("cmdHelp")->mapTo(h.window.get(), QPoint()).x();
        const int options = h.button("cmdOptions")->mapTo(h.window.get(), QPoint()).x();
        const int exit = h.button("cmdExit")->mapTo(h.window.get(), QPoint()).x();
        QVERIFY(help < options && options < exit);
        // The window cannot be resized.
        QCOMPARE(h.window->minimumSize(), h.window->maximumSize());
    }

    void firstStart()
    {
        Harness h;
        QCOMPARE(h.child<QLabel>("lblProject")->text(), QStringLiteral("New Project"));
        QCOMPARE(h.files(), QStringLiteral("(not refreshed)"));
        QVERIFY(h.context->booStartingUp);
        QVERIFY(h.desktop.messages.isEmpty());

        // Called directly so that the test does not depend on a window manager. booStartingUp is
        // what limits the box to one: it is true before this call and false after it, and the
        // second call adds no message.
        h.window->Form_Activate();
        QCOMPARE(h.desktop.messages.size(), 1);
        const auto& box = h.desktop.messages.constFirst();
        QCOMPARE(box.title, QStringLiteral("HTML Veriscribe"));
        QCOMPARE(box.icon, MsgIcon::Information);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QCOMPARE(box.text,
            QStringLiteral("* Getting Started *\r\rIn order to begin using this program, you must "
                           "define a Website Project that you will be working with. You define "
                           "projects using the Project Manager window.\r\rClick the Select Project "
                           "button in the main window to open the Project Manager window.\r\rRefer "
                           "to Quick Start in Help for further details."));
        QVERIFY(!h.context->booStartingUp);
        // Once per program run.
        h.window->Form_Activate();
        QCOMPARE(h.desktop.messages.size(), 1);
        // Nothing was written to the settings file.
        QVERIFY(!QFileInfo::exists(h.dir.iniFile()));
    }

    void gettingStartedOnRealActivation()
    {
        Harness h;
        h.window->show();
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        // Keeps the event loop running until the message arrives, as it may come some time after
        // the window has become active.
        QTRY_COMPARE(h.desktop.messages.size(), 1);
        QVERIFY(h.desktop.messages.constFirst().text.startsWith(QStringLiteral("* Getting Started *\r\r")));
        QVERIFY(!h.context->booStartingUp);
    }

    // A display without a window manager never activates a window: the box
    // still comes once the window shows.
    void gettingStartedWithoutWindowManager()
    {
        // Swallows the WindowActivate events of the whole application and lets the others through,
        // which looks to the window like a display that never activates it.
        struct NoActivation : QObject {
            bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }
        } noActivation;
        // Installed before the window exists, so that no activation can slip past it.
        qApp->installEventFilter(&noActivation);
        Harness h;
        h.window->show();
        QTRY_COMPARE(h.desktop.messages.size(), 1);
        QVERIFY(h.desktop.messages.constFirst().text.startsWith(QStringLiteral("* Getting Started *\r\r")));
        qApp->removeEventFilter(&noActivation);
    }

    void storedProjectShowsNoGettingStarted()
    {
        Harness h(kOneProject);
        QCOMPARE(h.child<QLabel>("lblProject")->text(), QStringLiteral("Web Site"));
        // The same call that brings the box on a first start stays silent here, because a project
        // is defined.
        h.window->Form_Activate();
        QVERIFY(h.desktop.messages.isEmpty());
    }

    void versionBoxOnRightButton()
    {
        Harness h(kOneProject);
        // Press and release are sent apart, and one message in total is expected, so the box must
        // not come on both. The right button must not open the help as the left one does.
        QTest::mousePress(h.button("cmdHelp"), Qt::RightButton);
        QTest::mouseRelease(h.button("cmdHelp"), Qt::RightButton);
        // The bit count is the pointer size times eight: 8 bytes give 64, 4 bytes give 32.
        QCOMPARE(h.desktop.texts(),
            QStringList(QStringLiteral("You are using version 1.1.0 of this program (%1-bit).")
                            .arg(sizeof(void*) * 8)));
        QCOMPARE(h.desktop.messages.constFirst().icon, MsgIcon::Information);
        QVERIFY(h.desktop.helpTopics.isEmpty());
    }

    void helpOpensTopicOne()
    {
        Harness h(kOneProject);
        QTest::mouseClick(h.button("cmdHelp"), Qt::LeftButton);
        QCOMPARE(h.desktop.helpTopics, QList<int> { 1 });
        QVERIFY(h.desktop.messages.isEmpty());
        h.window->show();
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        QTest::keyClick(h.window.get(), Qt::Key_F1);
        // The second 1 comes from F1: it leads to the same topic as the Help button.
        QCOMPARE(h.desktop.helpTopics, QList<int>({ 1, 1 }));
    }

    void exitWays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Exit button") << "button";
        QTest::newRow("close box") << "close";
    }
    void exitWays()
    {
        QFETCH(QString, how);
        Harness h(kOneProject);
        h.window->show();
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        // Waits until the start-up step is done, so that it cannot run in the middle of the exit
        // and blur the counts below.
        QTRY_VERIFY(!h.context->booStartingUp);
        // Exactly one signal is expected whichever way is taken, although leaving by Esc or the
        // button may also close the window on the way.
        QSignalSpy ending(h.window.get(), &frmMain::programEnding);
        if (how == QLatin1String("esc"))
            QTest::keyClick(h.window.get(), Qt::Key_Escape);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(h.button("cmdExit"), Qt::LeftButton);
        else
            h.window->close();
        QCOMPARE(ending.count(), 1);
        QVERIFY(h.window->isHidden());
        // Esc and the Exit button must leave the button disabled; the close box is not held to
        // that.
        QVERIFY(!h.button("cmdExit")->isEnabled() || how == QLatin1String("close"));
        QVERIFY(h.desktop.messages.isEmpty()); // no question
        QCOMPARE(h.desktop.helpClosed, 1);
        // The position is saved.
        QVERIFY(h.context->settings.ReadINI(QStringLiteral("Windows"), QStringLiteral("Spell Main Horiz"), {})
            != QString());
        QVERIFY(h.context->settings.ReadINI(QStringLiteral("Windows"), QStringLiteral("Spell Main Vert"), {})
            != QString());
    }

    // Dialogs are only hidden between uses; at exit each still gets its close
    // request, where it saves its position.
    void exitClosesHiddenDialogs()
    {
        // Counts close events and accepts them. Hiding a widget sends none, so the count shows
        // only real close requests.
        struct Dialog : QWidget {
            using QWidget::QWidget;
            int closes = 0;
            void closeEvent(QCloseEvent* e) override
            {
                ++closes;
                e->accept();
            }
        };
        Harness h(kOneProject);
        // As a child of the window the dialog can be reached from it at exit, and it is deleted
        // together with it.
        auto* dialog = new Dialog(h.window.get(), Qt::Dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Puts the dialog in the state it has after use: created and shown once, but no longer
        // visible when the program ends.
        dialog->hide();
        h.window->show();
        h.window->ExitProgram();
        QCOMPARE(dialog->closes, 1);
    }

    void firstStartIsCentred()
    {
        Harness h(kOneProject);
        const QRect screen = h.window->screen()->geometry();
        const QRect frame = h.window->frameGeometry();
        // Two pixels of play allow for whole-number rounding. QRect::center rounds down, so a
        // screen 1024 wide starting at 0 has its centre at 511, and placing the frame rounds
        // again.
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 2);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 2);
    }

    void buttonsWithoutDialogsAreDisabled()
    {
        // An empty set of callbacks leaves the buttons that open something with nothing to call,
        // so they are disabled. Help and Exit need no callback and stay usable.
        Harness h({}, false);
        for (const char* name : { "cmdProject", "cmdFiles", "cmdOptions", "cmdTool" })
            QVERIFY2(!h.button(name)->isEnabled(), name);
        QVERIFY(!h.child<QLabel>("picIcon")->isEnabled());
        QVERIFY(h.button("cmdHelp")->isEnabled());
        QVERIFY(h.button("cmdExit")->isEnabled());
        // Clicking the icon starts nothing and raises nothing.
        QTest::mouseClick(h.child<QLabel>("picIcon"), Qt::LeftButton);
        QVERIFY(h.desktop.messages.isEmpty());

        // The counterpart with the callbacks given: the same buttons are enabled even though no
        // project is defined yet.
        Harness full;
        for (const char* name : { "cmdProject", "cmdFiles", "cmdOptions", "cmdTool", "cmdHelp", "cmdExit" })
            QVERIFY2(full.button(name)->isEnabled(), name);
    }

    void selectionButtons()
    {
        Harness h(kOneProject);
        QTest::mouseClick(h.button("cmdFiles"), Qt::LeftButton);
        // From this button the files dialog is asked to show "OK"; on the way to a spell check it
        // gets "&Proceed" instead. The choice of files alone starts no run.
        QCOMPARE(h.filesCaptions, QStringList { "OK" });
        QCOMPARE(h.files(), QStringLiteral("3"));
        QCOMPARE(h.runs, 0);

        // Changes the count without telling the window, so only a refresh after the project
        // manager returns can turn the label from 3 into "(not refreshed)".
        h.context->projects.setFileCount(1, 0);
        QTest::mouseClick(h.button("cmdProject"), Qt::LeftButton);
        QCOMPARE(h.managerCalls, 1);
        QCOMPARE(h.desktop.pointerHistory.constLast(), PointerShape::Hourglass);
        QCOMPARE(h.files(), QStringLiteral("(not refreshed)"));

        // A change made in the options takes effect at once.
        QCOMPARE(h.window->confirmRefresh(), QStringLiteral("No"));
        // The settings text has no Confirm Refresh entry, so the value was "No" until the fake
        // options dialog wrote "Yes". The window must read it again when that dialog returns.
        QTest::mouseClick(h.button("cmdOptions"), Qt::LeftButton);
        QCOMPARE(h.window->confirmRefresh(), QStringLiteral("Yes"));
    }

    // Covers the decisions between the click and the run. Without files the dialog opens at once;
    // with files the confirm setting decides whether a question comes first. In the last column 3
    // is a list built by the fake dialog, and 5 is the old list kept.
    void readyToCheck_data()
    {
        QTest::addColumn<int>("fileCount");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("cancelFiles");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("shown");
        const QStringList proceed { "&Proceed" };
        QTest::newRow("no list, Proceed") << 0 << "No" << true << false << proceed << 0 << 1 << "3";
        // The confirm setting is "Yes" here, yet no question is expected: there is no list that
        // could be kept. Cancel then stops the run.
        QTest::newRow("no list, Cancel")
            << 0 << "Yes" << true << true << proceed << 0 << 0 << "(not refreshed)";
        QTest::newRow("list, confirm No") << 5 << "No" << true << false << QStringList() << 0 << 1 << "5";
        // The setting is compared exactly. "yes" in small letters counts as not set, so the run
        // starts without a question.
        QTest::newRow("list, confirm not exactly Yes")
            << 5 << "yes" << true << false << QStringList() << 0 << 1 << "5";
        // No means no refresh, not no run: the spell check goes ahead with the 5 files it has.
        QTest::newRow("list, confirm Yes, answer No")
            << 5 << "Yes" << false << false << QStringList() << 1 << 1 << "5";
        QTest::newRow("list, confirm Yes, answer Yes")
            << 5 << "Yes" << true << false << proceed << 1 << 1 << "3";
        // Cancelling the dialog after answering Yes stops the run, and the old list of 5 files
        // stays.
        QTest::newRow("list, confirm Yes, Yes then Cancel")
            << 5 << "Yes" << true << true << proceed << 1 << 0 << "5";
    }
    void readyToCheck()
    {
        QFETCH(int, fileCount);
        QFETCH(QString, confirm);
        QFETCH(bool, answerYes);
        QFETCH(bool, cancelFiles);
        QFETCH(QStringList, captions);
        QFETCH(int, questions);
        QFETCH(int, runs);
        QFETCH(QString, shown);
        QByteArray ini = kOneProject;
        // Puts the setting right behind Current Project, which keeps it inside the [Settings]
        // section. Only the local copy changes; the shared constant stays as it is for other
        // tests.
        ini.replace(
            "Current Project=1\r\n", "Current Project=1\r\nConfirm Refresh=" + confirm.toUtf8() + "\r\n");
        Harness h(ini);
        h.context->projects.setFileCount(1, fileCount);
        // The count was set behind the window's back, so the label has to be refreshed before its
        // text is kept for the comparison at the end.
        h.window->ShowCurrentSelection();
        const QString before = h.files();
        h.filesCancel = cancelFiles;
        // Has to be set before the click, as the question is asked and answered while the click is
        // being handled.
        h.desktop.defaultAnswer = answerYes ? MsgAnswer::Yes : MsgAnswer::No;

        QTest::mouseClick(h.button("cmdTool"), Qt::LeftButton);

        QCOMPARE(h.filesCaptions, captions);
        QCOMPARE(h.desktop.messages.size(), questions);
        if (questions) {
            const auto& q = h.desktop.messages.constFirst();
            QCOMPARE(q.text, QStringLiteral("Do you want to refresh the file list before proceeding?"));
            QCOMPARE(q.title, QStringLiteral("HTML Quillforge"));
            QCOMPARE(q.icon, MsgIcon::Question);
            QCOMPARE(q.buttons, MsgButtons::YesNo);
        }
        QCOMPARE(h.runs, runs);
        QCOMPARE(h.files(), shown);
        if (cancelFiles)
            QCOMPARE(h.files(), before);
    }

    void iconStartsSpellCheck()
    {
        Harness h(kOneProject);
        // With two files and no Confirm Refresh setting nothing is asked, so a click leads
        // straight to the run.
        h.context->projects.setFileCount(1, 2);
        QTest::mouseClick(h.child<QLabel>("picIcon"), Qt::LeftButton);
        QCOMPARE(h.runs, 1);
        // The count stays at 1, as only the left button starts a check from the icon.
        QTest::mouseClick(h.child<QLabel>("picIcon"), Qt::RightButton);
        QCOMPARE(h.runs, 1);
    }

    // The flag is set when Shift or Ctrl is the only modifier held. Any pair, such as Shift+Alt,
    // and Alt alone leave it off, so a test for a single bit in the modifiers would not be enough.
    void autoConfirm_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::addColumn<bool>("expected");
        QTest::newRow("plain click") << Qt::KeyboardModifiers(Qt::NoModifier) << Qt::LeftButton << false;
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::LeftButton << true;
        QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << Qt::LeftButton << true;
        QTest::newRow("Ctrl, right button")
            << Qt::KeyboardModifiers(Qt::ControlModifier) << Qt::RightButton << true;
        QTest::newRow("Shift+Ctrl") << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)
                                    << Qt::LeftButton << false;
        QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << Qt::LeftButton << false;
        QTest::newRow("Shift+Alt") << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier)
                                   << Qt::LeftButton << false;
    }
    void autoConfirm()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Qt::MouseButton, mouseButton);
        QFETCH(bool, expected);
        Harness h(kOneProject);
        // The press alone must set the flag. The click that starts the check comes only with the
        // release, so by then the flag is already in place.
        QTest::mousePress(h.button("cmdTool"), mouseButton, modifiers);
        QCOMPARE(h.context->booAutoConfirm, expected);
        // The flag waits for the next files dialog; nothing else clears it.
        QTest::mouseRelease(h.button("cmdTool"), mouseButton, modifiers);
        QCOMPARE(h.context->booAutoConfirm, expected);
    }

    // The end of the code depends on the exception: one that carries a number shows it, so error 5
    // gives X1-5, and one without a number gives X1-51. The place it comes from makes no
    // difference.
    void spellCheckErrors_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("systemError");
        QTest::addColumn<QString>("code");
        QTest::newRow("run window throws") << "run" << false << "X1-51";
        QTest::newRow("run window fails with a number") << "run" << true << "X1-5";
        QTest::newRow("files dialog throws") << "files" << false << "X1-51";
    }
    void spellCheckErrors()
    {
        QFETCH(QString, where);
        QFETCH(bool, systemError);
        QFETCH(QString, code);
        RecordingDesktop desktop;
        TempProgramDir dir;
        ProgramContext context(desktop, dir.appPath());
        // std::system_error is itself a std::runtime_error, so the two kinds are told apart only
        // if the more specific one is caught first; otherwise the number 5 would be lost.
        auto fail = [systemError] {
            if (systemError)
                throw std::system_error(std::error_code(5, std::generic_category()));
            throw std::runtime_error("broken");
        };
        MainWindowDialogs d;
        // No project is stored, so there are no files and each row passes through here first. When
        // it does not throw, it clears the flag but sets no file count, and the run still follows:
        // the flag decides, not the count.
        d.showFilesDialog = [&](const QString&) {
            if (where == QLatin1String("files"))
                fail();
            context.booFilesCancelled = false;
        };
        d.showSpellCheck = [&] { fail(); };
        // Declared last, so the window is destroyed before the locals that its callbacks refer to.
        frmMain window(context, d);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdTool"), Qt::LeftButton);
        QCOMPARE(desktop.messages.size(), 1);
        QCOMPARE(desktop.messages.constFirst().title, QStringLiteral("HTML Veriscribe"));
        QCOMPARE(desktop.messages.constFirst().icon, MsgIcon::Warning);
        QCOMPARE(desktop.messages.constFirst().text,
            QStringLiteral("Unable to initiate spell-check.  Please report to technical support "
                           "(support@veriscribe.invalid) error code: ")
                + code);
        // The window stays usable.
        QVERIFY(window.findChild<QPushButton*>("cmdTool")->isEnabled());
        // The same failure again brings a second message, which shows that the first one left no
        // state behind that blocks the next check.
        QTest::mouseClick(window.findChild<QPushButton*>("cmdTool"), Qt::LeftButton);
        QCOMPARE(desktop.messages.size(), 2);
    }

    void supportAddressIsASetting()
    {
        QByteArray ini = kOneProject;
        ini.replace("Current Project=1\r\n", "Current Project=1\r\nSupport Address=help@example.org\r\n");
        Harness h(ini);
        // Makes the fake run fail, since the address is only seen in the error message.
        h.onRun = [] { throw std::runtime_error("x"); };
        h.context->projects.setFileCount(1, 1);
        QTest::mouseClick(h.button("cmdTool"), Qt::LeftButton);
        // value(0) gives an empty string when no message came, so the check then fails in the
        // normal way and does not read past the list.
        QVERIFY(h.desktop.texts().value(0).contains(QStringLiteral("(help@example.org) error code: X1-")));
    }
};

// The tests create real widgets, so they need the QApplication that QTEST_MAIN sets up.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
