// Shows each window of the program as a user would see it and saves a PNG of
// it. The program directory is VERISCRIBE_HOME (a temporary one).
#include "app/app_composition_ui.h"
#include "app/main_window.h"
#include "base/program_translation.h"
#include "correct/ask_cap_dialog.h"
#include "correct/check_word_dialog.h"
#include "correct/correction_prompts_ui.h"
#include "correct/with_tag_dialog.h"
#include "correct/word_decisions.h"
#include "filelist/build_list_dialog.h"
#include "filelist/build_list_ui.h"
#include "filelist/files_dialog.h"
#include "options/language_table.h"
#include "options/spell_options_dialog.h"
#include "projects/program_context.h"
#include "projects/project_dialogs_ui.h"
#include "projects/project_manager_dialog.h"
#include "projects/project_properties_dialog.h"
#include "run/restore_dialog.h"
#include "run/spell_check_window.h"
#include "run/spell_run.h"
#include "widgets/browse_dialog.h"
#include "widgets/help_window.h"
#include "widgets/qt_desktop_ui.h"
#include "widgets/window_helpers_ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Set once at the start of main, from the first argument or to "screenshots"; every PNG path is
// built from it, so it has to be set before the first save.
QString outDir;
QString current; // the window being shown, to name the boxes it raises
// Counts the PNG files that were really written. The exit code asks for at least one, so a run
// that could write nothing fails even when its placement checks hold.
int saved = 0;
QString suffix; // "-de" while the German shots are taken
// Starts true and is combined with each new result by "and", so one covered window keeps it false
// to the end, whatever the later boxes do. framesRight works the same way.
bool boxesClear = true; // every box that must leave its window in sight did

// Gives the window system and the window manager time to answer: 20 rounds of event processing
// with 10 ms of sleep make at least 200 ms. Callers that wait for a state repeat it, so their loop
// limits multiply by this time. It delivers every pending event, timers included, so code that
// calls it can be entered again from a timer or a hook.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// Declared ahead of its definition because checkFrame needs it here.
QString xprop(const QStringList& args);

// What the windows tell the window system about their frames: a dialog
// window type, Motif hints without minimise and maximise, a close box only
// where the window has one, and a fixed size where its border is fixed.
struct FrameRule {
    // Compared with the widget's objectName, not with its class or title; a window whose object
    // name changes silently drops out of the check.
    const char* window;
    bool closeBox;
    bool fixedSize;
};
// Windows that are not listed are not checked at all. frmAskCap is the one entry without a close
// box, so for it a close function is a fault, while for the other four its absence is one.
constexpr FrameRule kFrameRules[] = {
    { "frmFiles", true, false },
    { "frmSpellCheck", true, true },
    { "frmCheckWord", true, false },
    { "frmWithTag", true, true },
    { "frmAskCap", false, true },
};
bool framesRight = true;

// Runs from save on each shot, so a window saved several times is checked each time. It reads the
// window's properties back through xprop, gathers every deviation from the rule instead of
// stopping at the first, and folds the outcome into framesRight, which decides the exit code.
void checkFrame(QWidget* window)
{
    const FrameRule* rule = nullptr;
    for (const FrameRule& r : kFrameRules)
        if (window->objectName() == QLatin1String(r.window))
            rule = &r;
    if (!rule)
        return;
    // With -notype xprop leaves out the type in brackets after the property name, so a line reads
    // "NAME = value". The value helper below looks for exactly that form and would find nothing
    // without the option.
    const QString out
        = xprop({ QStringLiteral("-notype"), QStringLiteral("-id"), QString::number(window->winId()),
            QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("_MOTIF_WM_HINTS"),
            QStringLiteral("WM_NORMAL_HINTS"), QStringLiteral("_NET_WM_ALLOWED_ACTIONS") });
    // Returns all that follows the first " = " on the property's line, so a list keeps its commas.
    // A property that is not set has no such line and gives an empty string, which the checks
    // below treat as a fault where the property is required.
    const auto value = [&out](const char* name) {
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String(name) + QLatin1String(" = ")))
                return line.section(QStringLiteral(" = "), 1).trimmed();
        return QString();
    };
    // WM_NORMAL_HINTS is printed over several lines with a colon, such as "program specified
    // minimum size: 400 by 300"; this picks the line by its words and returns "400 by 300".
    const auto sizeHint = [&out](const char* what) {
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.contains(QLatin1String(what)))
                return line.section(QLatin1Char(':'), 1).trimmed();
        return QString();
    };
    QStringList faults;
    // The type property is a list in order of preference, so the first entry has to be the dialog
    // type; further types may follow it.
    if (!value("_NET_WM_WINDOW_TYPE").startsWith(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")))
        faults << QStringLiteral("not a dialog");
    // The hints come as hexadecimal numbers separated by commas, flags first, then functions, then
    // decorations. With fewer than three parts the indexing below would run past the list, hence
    // the size check.
    const QStringList motif = value("_MOTIF_WM_HINTS").split(QStringLiteral(", "));
    if (motif.size() < 3) {
        faults << QStringLiteral("no Motif hints");
    } else {
        // Flag bit 1 says that the functions count and bit 2 that the decorations count. For
        // example, functions 0x26 is 2 + 4 + 32: resize, move and close, with minimise and
        // maximise absent, which suits a window with a close box. The "all" bit is refused as
        // well, because it turns the meaning of the other bits into exceptions.
        const uint flags = motif[0].toUInt(nullptr, 16), functions = motif[1].toUInt(nullptr, 16),
                   decorations = motif[2].toUInt(nullptr, 16);
        // Functions: 1 all, 8 minimise, 16 maximise, 32 close. Decorations: 1 all, 32 minimise, 64 maximise.
        if (!(flags & 1) || (functions & (1 | 8 | 16)))
            faults << QStringLiteral("minimise or maximise allowed");
        if ((flags & 1) && bool(functions & 32) != rule->closeBox)
            faults << QString::fromLatin1(rule->closeBox ? "no close function" : "a close function");
        if ((flags & 2) && (decorations & (1 | 32 | 64)))
            faults << QStringLiteral("minimise or maximise button asked for");
    }
    // A fixed size shows as equal minimum and maximum hints, "300 by 120" in both, say. Two
    // missing hints would also compare equal, so an empty minimum is counted as resizable.
    const QString minimum = sizeHint("minimum size"), maximum = sizeHint("maximum size");
    if (rule->fixedSize && (minimum.isEmpty() || minimum != maximum))
        faults << QStringLiteral("resizable (minimum %1, maximum %2)").arg(minimum, maximum);
    // What the window manager made of it: openbox keeps a minimise button
    // on every window it manages whatever the hints say, and a maximise
    // button on every resizable one.
    const QString allowed = value("_NET_WM_ALLOWED_ACTIONS");
    // What the window manager offers goes into the printed line; it becomes a fault in one case, a
    // maximise action on a window of fixed size. A minimise action is reported but tolerated.
    QStringList offered;
    if (allowed.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")))
        offered << QStringLiteral("minimise");
    if (allowed.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")))
        offered << QStringLiteral("maximise");
    if (allowed.contains(QLatin1String("_NET_WM_ACTION_CLOSE")))
        offered << QStringLiteral("close");
    if (rule->fixedSize && offered.contains(QStringLiteral("maximise")))
        faults << QStringLiteral("the window manager offers maximise");
    // Without any output each check above has already complained about its own property. The list
    // is replaced by the single cause, and this must happen before framesRight takes the result.
    if (out.isEmpty())
        faults = QStringList { QStringLiteral("xprop gave nothing") };
    framesRight = framesRight && faults.isEmpty();
    std::printf("frame of %s: %s (type %s; Motif %s; window manager offers %s)\n", rule->window,
        faults.isEmpty() ? "ok" : qPrintable(QStringLiteral("FAILED: ") + faults.join(QStringLiteral(", "))),
        qPrintable(value("_NET_WM_WINDOW_TYPE")), qPrintable(value("_MOTIF_WM_HINTS")),
        qPrintable(offered.isEmpty() ? QStringLiteral("nothing") : offered.join(QStringLiteral(", "))));
}

// Grabs the window with its frame from the screen, so the title bar shows.
void save(QWidget* window, const QString& name)
{
    // Set before the window is shown, because showing it can raise a message box, and
    // ScreenshotDesktop names that box after this value.
    current = name;
    window->show();
    window->raise();
    window->activateWindow();
    settle();
    const QRect frame = window->frameGeometry();
    // Window id 0 stands for the whole screen, and the frame's rectangle cuts the window out of
    // it. Whatever lies over the window is therefore in the picture too, which is why it is raised
    // and activated first.
    QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    checkFrame(window);
    // Where the screen cannot be grabbed, the widget is rendered by Qt itself; that picture has no
    // title bar or border.
    if (shot.isNull())
        shot = window->grab();
    const QString file = QDir(outDir).filePath(name + suffix + QStringLiteral(".png"));
    if (shot.save(file)) {
        ++saved;
        std::printf("saved %s\n", qPrintable(file));
    } else {
        std::fprintf(stderr, "could not save %s\n", qPrintable(file));
    }
}

// The box is built and shown but not executed, so nobody has to answer it. It has no parent, so
// the unique_ptr alone owns it and it disappears when this returns.
void saveMessage(const vs::Message& message, const QString& name)
{
    std::unique_ptr<QMessageBox> box(vs::QtDesktop::BuildMessageBox(message, nullptr));
    box->setWindowIcon(vs::ProgramIcon());
    save(box.get(), name);
}

// A box that must leave its window in sight, saved together with the window.
void saveMessageClearOfWindow(const vs::Message& message, const QString& name)
{
    // Without an active window there is nothing to keep clear of, so the box is saved like any
    // other and boxesClear is left alone.
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        saveMessage(message, name);
        return;
    }
    std::unique_ptr<QMessageBox> box(vs::QtDesktop::BuildMessageBox(message, window));
    box->show();
    settle();
    // The smallest rectangle around both frames, so that one picture shows how they lie to each
    // other. A window at 0,0 of 400x300 and a box at 420,50 of 200x100 give 0,0 620x300.
    const QRect both = box->frameGeometry().united(window->frameGeometry());
    const QPixmap shot = window->screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height());
    const QString file = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (shot.save(file)) {
        ++saved;
        std::printf("saved %s\n", qPrintable(file));
    }
    const bool clear = !box->frameGeometry().intersects(window->frameGeometry());
    boxesClear = boxesClear && clear;
    std::printf("%s clear of its window: %s\n", qPrintable(name), clear ? "ok" : "FAILED");
}

// Boxes the windows raise while being shown are saved, not waited for.
class ScreenshotDesktop : public vs::QtDesktop {
public:
    // Returns at once instead of waiting, so code that raises a box runs straight on. Every box
    // with more than an OK button is answered No, which means a question raised during a shot is
    // declined.
    vs::MsgAnswer ShowMessage(const vs::Message& message) override
    {
        const QString name = current + QStringLiteral("-box-%1").arg(++boxes);
        if (message.placement == vs::MsgPlacement::ClearOfWindow)
            saveMessageClearOfWindow(message, name);
        else
            saveMessage(message, name);
        return message.buttons == vs::MsgButtons::Ok ? vs::MsgAnswer::Ok : vs::MsgAnswer::No;
    }
    // Counts over the whole life of the desktop object and is not reset for each window, so the
    // number in a file name tells the order of the boxes in the session.
    int boxes = 0;
};

// A small web site and two projects over it, so the project windows have something to show.
void writeSampleProjects(const QString& home)
{
    const QString site = QDir(home).filePath(QStringLiteral("sites/example"));
    // The empty entry makes the site directory itself; mkpath creates missing parents and is
    // content with directories that exist already.
    for (const char* dir : { "", "/about", "/products", "/products/archive", "/images" })
        QDir().mkpath(site + QLatin1String(dir));
    // The pages lie at three depths, and styles.css does not match the project's mask *.htm*, so a
    // list built from the project differs from the plain content of the directory.
    for (const char* name :
        { "/index.html", "/contact.htm", "/news.html", "/about/team.html", "/products/index.html",
            "/products/widgets.htm", "/products/archive/2019.html", "/styles.css" }) {
        QFile file(site + QLatin1String(name));
        if (file.open(QIODevice::WriteOnly))
            file.write("<p>Sample page</p>\n");
    }
    // Opening for writing empties an existing settings file. main calls this before it creates the
    // ProgramContext for the same directory, so that the context finds these two projects.
    QFile ini(QDir(home).filePath(QStringLiteral("htmlquil.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return;
    // Two projects over the same files: the first takes the whole site with its subdirectories,
    // the second the about directory alone, without subdirectories and with the narrower mask
    // *.html.
    ini.write("[Settings]\r\nNumber of Projects=2\r\nCurrent Project=1\r\n"
              "[Projects]\r\nProject1=WEB\r\nProject2=INTRA\r\n"
              "[Project:WEB]\r\nName=Example Web Site\r\nDirectory="
        + site.toUtf8() + "\r\nBackup To=" + QDir(home).filePath(QStringLiteral("backups")).toUtf8()
        + "\r\nInclude Subdirectories=Yes\r\nFile Mask=*.htm*\r\n"
          "[Project:INTRA]\r\nName=Intranet\r\nDirectory="
        + site.toUtf8() + "/about\r\nInclude Subdirectories=No\r\nFile Mask=*.html\r\n");
}

// The windows are fetched from one ProjectDialogs object, shown without being executed, and hidden
// by hand. The manager stays visible until the end, so the other two appear over it.
void saveProjectWindows(vs::ProgramContext& context, QWidget* owner, const QString& home)
{
    vs::ProjectDialogs projects(
        context, [owner] { return owner; }, vs::ProjectPreviewFor(context));
    vs::frmProject& manager = projects.projectManager();
    save(&manager, QStringLiteral("20-project-manager"));

    context.booDetailsInit = true;
    context.intDetailsMode = 1;
    vs::frmDetails& details = projects.details();
    save(&details, QStringLiteral("21-project-properties"));
    // A failed check of OK: its box is saved as 21-project-properties-box-N.
    details.findChild<QLineEdit*>(QStringLiteral("txtCode"))->setText(QStringLiteral("NEWPR"));
    // The handler is called directly. The box it raises goes to ScreenshotDesktop, which saves it
    // and answers at once, so this returns without anyone pressing a button.
    details.cmdOK_Click();
    details.hide();

    vs::frmBrowse& browser = projects.browser();
    browser.SetBrowseStartDir(QDir(home).filePath(QStringLiteral("sites/example")));
    save(&browser, QStringLiteral("22-select-directory"));
    browser.hide();
    manager.hide();
}

// The run over a small site: the run window while a file is checked, paused
// and finished, and each correction dialog as the run shows it.
class RunShotDesktop : public ScreenshotDesktop {
public:
    void DoEvents() override
    {
        ScreenshotDesktop::DoEvents();
        // The hook saves shots and clicks buttons, and both can deliver events that lead back into
        // DoEvents. inHook stops it from being started inside itself; without it the hook could
        // recurse.
        if (onYield && !inHook) {
            inHook = true;
            onYield();
            inHook = false;
        }
    }
    // Events are delivered first, which also gives onYield its turn, and onWait follows outside
    // the inHook guard. It is the hook's job to end the wait, here by pressing Continue.
    void WaitForEvents() override
    {
        DoEvents();
        if (onWait)
            onWait();
    }
    std::function<void()> onYield;
    std::function<void()> onWait;
    bool inHook = false;
};

// Shows the real dialogs, shoots each once it is ready and answers for the person.
class RunShotPrompt : public vs::DecisionPrompt {
public:
    // The step is armed before the real prompt is called, because that call returns only once the
    // dialog has its answer; the timer fires from the dialog's own event loop and presses the
    // button. The answers go by the order of asking, so a change to the misspellings in the sample
    // pages shifts them to other words.
    bool GetNewSpelling(vs::WordDecisions& decisions) override
    {
        vs::frmCheckWord& dialog = ui->checkWord();
        const int word = ++words;
        whenReady([&dialog] { return dialog.activated(); },
            [&dialog, word] {
                if (word == 1) {
                    save(&dialog, QStringLiteral("31-word-not-in-dictionary"));
                    dialog.cmdChange->click();
                } else if (word == 2) {
                    // Emptied before the shot, so the picture shows the dialog with no replacement
                    // text. The word is then ignored, and the page keeps it.
                    dialog.txtNew->clear();
                    save(&dialog, QStringLiteral("32-word-no-suggestions-delete"));
                    dialog.cmdIgnore->click();
                } else if (word == 3) {
                    dialog.cmdAdd->click();
                } else if (word == 4) {
                    dialog.cmdChange->click();
                } else {
                    dialog.cmdIgnore->click();
                }
            });
        return ui->GetNewSpelling(decisions);
    }
    bool AskCorrectedText(vs::TagChangeRequest& request) override
    {
        vs::frmWithTag& dialog = ui->withTag();
        whenReady([&dialog] { return dialog.isVisible(); },
            [&dialog] {
                save(&dialog, QStringLiteral("34-embedded-tags"));
                dialog.cmdOK->click();
            });
        return ui->AskCorrectedText(request);
    }
    // The shot is taken and No is pressed; booDoNotAskAgain is handed through to the real dialog
    // and not touched here.
    bool AskAddCapOnly(const QString& strWord, bool& booDoNotAskAgain) override
    {
        vs::frmAskCap& dialog = ui->askCap();
        whenReady([&dialog] { return dialog.isVisible(); },
            [&dialog] {
                save(&dialog, QStringLiteral("33-add-capitalized-word"));
                dialog.cmdNo->click();
            });
        return ui->AskAddCapOnly(strWord, booDoNotAskAgain);
    }

    // Has to be filled before the run asks its first question, since all three prompts use it
    // unchecked. saveRunWindows does so in the factory it gives the run window, where the owner is
    // known.
    std::unique_ptr<vs::CorrectionPromptsUi> ui;
    int words = 0;

private:
    // Polls every 20 ms from whatever event loop is running and carries out the step once. The
    // timer has no parent and deletes itself. Both functions are copied into the connection, so
    // they outlive the prompt method's locals.
    static void whenReady(std::function<bool()> ready, std::function<void()> step)
    {
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, ready, step] {
            if (!ready())
                return;
            // Stopped before the step runs: the step saves a shot, settle delivers timer events,
            // and a running timer would start the same step again inside itself.
            timer->stop();
            timer->deleteLater();
            step();
        });
        timer->start();
    }
};

// Builds a program directory with a site of three pages, then drives a complete spelling run
// through hooks and timers that act as the user. The run window's exec blocks, so everything that
// presses a button has to be in place before it starts. Afterwards the same context serves the
// Restore window.
void saveRunWindows(const QString& home)
{
    const QString dir = QDir(home).filePath(QStringLiteral("run"));
    const QString site = QDir(dir).filePath(QStringLiteral("www.example.org"));
    QDir().mkpath(site + QStringLiteral("/products"));
    // QFile::copy does not overwrite, so a file left in the target from before stays as it is.
    for (const QString& name : QDir(home).entryList({ QStringLiteral("*.vtd"), QStringLiteral("SPELL.HLP") }))
        QFile::copy(QDir(home).filePath(name), QDir(dir).filePath(name));
    // The second page carries three odd words, "recieve", "xqzvkwj" and "Zorblat", and the third
    // has "mispelled" broken up by a bold tag, which gives the embedded tags dialog something to
    // show. The scripted answers in RunShotPrompt count on this order.
    const QList<std::pair<const char*, QByteArray>> pages = {
        { "/index.html",
            "<html><head><title>Example</title></head><body>\n<h1>Welcome</h1>\n"
            "<p>This is the home page of our small shop.</p>\n</body></html>\n" },
        { "/news.html",
            "<html><body>\n<h1>News</h1>\n<p>We are glad to announce that our shop now ships to every\n"
            "country in Europe. Customers will recieve their parcels within a week.</p>\n"
            "<p>Our new range of xqzvkwj gadgets arrives in spring.</p>\n"
            "<p>Thanks to our partners in Zorblat for their help.</p>\n"
            "<p>Opening hours stay the same: Monday to Friday, nine to five.</p>\n</body></html>\n" },
        { "/products/widgets.html",
            "<html><body>\n<h1>Widgets</h1>\n<p>Every widget is tested by hand.</p>\n"
            "<p>A <b>mis</b>pelled word is no reason to panic.</p>\n</body></html>\n" },
    };
    QStringList files;
    for (const auto& [name, bytes] : pages) {
        QFile f(site + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        files << site + QLatin1String(name);
    }
    QFile ini(QDir(dir).filePath(QStringLiteral("htmlquil.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Settings]\r\nNumber of Projects=1\r\nCurrent Project=1\r\n[Projects]\r\nProject1=WEB\r\n"
                  "[Project:WEB]\r\nName=Example Shop\r\nDirectory="
            + site.toUtf8() + "\r\nBackup To=" + QDir(dir).filePath(QStringLiteral("backup")).toUtf8()
            + "\r\nInclude Subdirectories=Yes\r\nFile Mask=*.htm*\r\n"
              "[Veriscribe]\r\nDictionary Language=English (US only)\r\nAudible Alerts=No\r\n");
    // Closing writes out the buffered text; the ProgramContext created next has to find the
    // settings complete on disk.
    ini.close();

    RunShotDesktop desktop;
    vs::ProgramContext context(desktop, dir);
    context.projects.LoadProjects();
    // The file list is set directly instead of being built from the directory, which fixes the
    // order of the pages. The project's file count is set to match it, and the projects are loaded
    // first because the count is stored under the current project.
    context.files.replace(files);
    context.projects.setFileCount(context.projects.intCurrentProject, int(files.size()));
    vs::frmSpellCheck window(context, nullptr, [&context](QWidget* owner) {
        auto prompt = std::make_unique<RunShotPrompt>();
        prompt->ui = std::make_unique<vs::CorrectionPromptsUi>(context, owner);
        return prompt;
    });

    bool checkedShot = false;
    bool pauseAsked = false;
    desktop.onYield = [&] {
        // While a correction dialog is up, it is the active modal widget and not the run window.
        // Returning here keeps the dialog out of the run window's shots and its buttons from being
        // pressed behind it.
        if (QApplication::activeModalWidget() != &window)
            return;
        const QString counter = window.lblFileNum->text();
        // Waits until the second page is more than three tenths done, so that the progress bar is
        // partly filled in the picture. The flag lets this happen once.
        if (!checkedShot && counter == QLatin1String("File 2 of 3") && window.pnlAnalyze->fraction() > 0.3) {
            checkedShot = true;
            save(&window, QStringLiteral("30-run-checking"));
        }
        // The pause is asked for on the last page, after the shot of the running check. The flag
        // matters: a second click on the same button would continue the run again.
        if (!pauseAsked && counter == QLatin1String("File 3 of 3")) {
            pauseAsked = true;
            window.cmdStopContinue->click();
        }
    };
    desktop.onWait = [&] {
        // The button's caption tells whether the run is paused; other waits pass through here
        // without a shot or a click.
        if (window.cmdStopContinue->text() != QLatin1String("&Continue"))
            return;
        save(&window, QStringLiteral("35-run-paused"));
        window.cmdStopContinue->click();
    };
    QTimer finished;
    finished.setInterval(50);
    QObject::connect(&finished, &QTimer::timeout, [&] {
        // The run counts as finished when its window is on top again, Close can be pressed and the
        // Stop/Continue button cannot. Looking at Close alone would not tell these conditions
        // apart from a dialog still waiting above.
        if (QApplication::activeModalWidget() != &window || !window.cmdClose->isEnabled()
            || window.cmdStopContinue->isEnabled())
            return;
        // Stopped first, because the save below processes events and a further tick would take the
        // shot and press Close a second time.
        finished.stop();
        save(&window, QStringLiteral("36-run-finished"));
        window.cmdClose->click();
    });
    finished.start();
    window.exec();

    // The run left its record: the Restore window lists it with its pages.
    vs::frmRestore restore(context);
    restore.show();
    settle();
    save(&restore, QStringLiteral("37-restore"));
    restore.hide();
}

// Under a real window manager: the project files dialog, opened and closed
// twice as at two starts of the program, must come back exactly where and
// as large as it was left. Prints the outcome; true when it held.
bool filesDialogPlacementHolds(vs::ProgramContext& context, QWidget* owner)
{
    // Waits up to 25 rounds of about 200 ms, some five seconds, until the list has been built once
    // and the frame is known. It returns the dialog even when the time runs out, so callers must
    // still test for the frame.
    const auto openFiles = [&] {
        auto files = std::make_unique<vs::frmFiles>(context, owner);
        files->show();
        // Built, and framed by the window manager.
        for (int i = 0; i < 25 && (files->timesBuilt() == 0 || vs::KnownFrameMargins(files.get()).isNull());
             ++i)
            settle();
        settle();
        return files;
    };
    QRect left, leftClient;
    {
        auto files = openFiles();
        // Where the user leaves it: moved and widened by hand.
        files->move(files->frameGeometry().topLeft() + QPoint(37, 23));
        // In Qt move places the frame while resize sets the client area. A frame at 100,80 goes to
        // 137,103, and the width grows by 41 with the borders unchanged. Both the frame and the
        // client rectangle are recorded afterwards, so that the comparison has a match for either
        // case.
        files->resize(files->width() + 41, files->height());
        settle();
        left = files->frameGeometry();
        leftClient = files->geometry();
        files->close();
    }
    bool held = true;
    // Both starts are compared with the place recorded at first, not with each other. An error
    // that repeats at each start would thus show as a larger distance in the second line.
    for (int start = 1; start <= 2; ++start) {
        auto files = openFiles();
        // Now and then the window manager has not framed the window yet;
        // then the client area tells.
        const bool framed = !vs::KnownFrameMargins(files.get()).isNull();
        const QRect back = framed ? files->frameGeometry() : files->geometry();
        const QRect expected = framed ? left : leftClient;
        files->close();
        const bool same = back == expected;
        held = held && same;
        std::printf("files dialog placement, start %d: %s%s (left at %d,%d %dx%d, back at %d,%d %dx%d)\n",
            start, same ? "held" : "moved", framed ? "" : " (client area, not framed yet)", expected.x(),
            expected.y(), expected.width(), expected.height(), back.x(), back.y(), back.width(),
            back.height());
    }
    return held;
}

// Remembers whether Qt last blocked the window for a modal dialog.
class BlockWatch : public QObject {
public:
    // Returning false lets every event go on to the window; the filter watches and swallows
    // nothing.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        return false;
    }
    bool blocked = false;
};

// Runs `step` once the modal dialog named `name` is up.
void whenModal(const char* name, std::function<void(QWidget*)> step)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, name, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String(name))
            return;
        poll->stop();
        poll->deleteLater();
        settle();
        step(modal);
    });
    poll->start(20);
}

// What a window has told the window system and what the window manager
// made of it, as xprop prints it ("" without xprop).
QString xprop(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), args);
    // Waits at most five seconds, without processing this program's events. A missing xprop and
    // one that takes too long both end in an empty result, and the exit code is not looked at.
    if (!p.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The window the window manager says is active.
WId activeWindowId()
{
    const QString out = xprop({ QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW") });
    // The line reads like "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x1c00007". The part after the
    // hash, up to a comma if there is one, is read as hexadecimal, here 29360135. Without a hash
    // the result is 0.
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    return hash < 0 ? 0
                    : out.mid(hash + 1).trimmed().section(QLatin1Char(','), 0, 0).toULongLong(nullptr, 16);
}

// A program directory with one project over `site` and, when `stored` holds
// numbers, a stored position and width for the files dialog.
QString freshProgramDir(const QString& home, const QString& name, const QString& site, const QString& stored)
{
    const QString dir = QDir(home).filePath(name);
    QDir().mkpath(dir);
    QFile ini(QDir(dir).filePath(QStringLiteral("htmlquil.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Settings]\r\nNumber of Projects=1\r\nCurrent Project=1\r\n[Projects]\r\nProject1=WEB\r\n"
                  "[Project:WEB]\r\nName=Sample Site\r\nDirectory="
            + site.toUtf8() + "\r\nInclude Subdirectories=Yes\r\nFile Mask=*.htm*\r\n" + stored.toUtf8());
    return dir;
}

// Under a real window manager: the project files dialog opened modally as
// Refresh File List opens it, on a fresh program directory and with a
// position stored on a larger screen that is gone, lies wholly inside the
// screen's available area (its title bar can be grabbed) and has the focus.
bool filesDialogFirstPlacement(const QString& home, const QString& site, QWidget* owner)
{
    const QList<std::pair<const char*, QString>> cases = {
        { "fresh", QString() },
        { "stored on a gone screen",
            QStringLiteral("[Windows]\r\nFiles Horiz=52000\r\nFiles Vert=30000\r\nFiles Width=9000\r\n"
                           "Files Height=4000\r\n") },
        { "stored above the screen", QStringLiteral("[Windows]\r\nFiles Horiz=300\r\nFiles Vert=-600\r\n") },
    };
    bool ok = true;
    int n = 0;
    for (const auto& [name, stored] : cases) {
        // Each case gets its own desktop, context and numbered program directory, so a position
        // kept by one case cannot reach the next.
        ScreenshotDesktop desktop;
        vs::ProgramContext context(
            desktop, freshProgramDir(home, QStringLiteral("first-files-%1").arg(++n), site, stored));
        context.projects.LoadProjects();
        vs::frmFiles files(context, owner);
        whenModal("frmFiles", [&, name = name](QWidget* modal) {
            // Up to 50 rounds, about ten seconds, for three things: the list built, the frame
            // known and the window active. When time runs out the checks below run all the same
            // and report what is lacking.
            for (int i = 0; i < 50
                 && (files.timesBuilt() == 0 || vs::KnownFrameMargins(modal).isNull()
                     || QApplication::activeWindow() != modal);
                 ++i)
                settle();
            const QRect frame = modal->frameGeometry();
            const QRect available = modal->screen()->availableGeometry();
            // Until the frame is known, frameGeometry lacks the title bar, so a window without
            // margins counts as not on the screen.
            const bool onScreen = !vs::KnownFrameMargins(modal).isNull() && available.contains(frame);
            const bool active = QApplication::activeWindow() == modal;
            const bool focused = active && modal->isAncestorOf(QApplication::focusWidget());
            // Asked of the window manager separately, since Qt's own idea of the active window can
            // differ from it. All of on screen, focused and active here are needed for a pass.
            const bool wmActive = activeWindowId() == modal->winId();
            const bool good = onScreen && focused && wmActive;
            ok = ok && good;
            std::printf("files dialog first placement, %s: %s (frame %d,%d %dx%d in %d,%d %dx%d%s%s%s)\n",
                name, good ? "ok" : "FAILED", frame.x(), frame.y(), frame.width(), frame.height(),
                available.x(), available.y(), available.width(), available.height(),
                onScreen ? "" : ", not on screen",
                active ? (focused ? "" : ", no focus widget") : ", not active",
                wmActive ? "" : ", not active for the window manager");
            // Cancel is refused while the list is being built.
            auto* cancel = new QTimer(&files);
            QObject::connect(cancel, &QTimer::timeout, &files, [&files] { files.cmdCancel_Click(); });
            // Repeats every 50 ms, so a refused Cancel is simply tried again until one closes the
            // dialog and exec returns. The timer belongs to the dialog and goes with it.
            cancel->start(50);
        });
        files.exec();
    }
    return ok;
}

// Asks for the dialog's help topic, saves the help with the dialog and says
// whether the help lies beside it and takes input while the dialog waits.
bool checkHelpBeside(
    vs::QtDesktop& desktop, QWidget* modal, int topic, const QString& name, BlockWatch& watch)
{
    desktop.ShowHelpTopic(topic);
    vs::HelpWindow* help = desktop.helpWindow();
    // The help window may have been created by the call above, so the filter is installed here;
    // installing it again on the same window does not make it run twice.
    help->installEventFilter(&watch);
    settle();
    const QRect helpFrame = help->frameGeometry();
    const QRect modalFrame = modal->frameGeometry();
    const QRect both = helpFrame.united(modalFrame);
    const QPixmap shot = modal->screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height());
    const QString file = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (shot.save(file)) {
        ++saved;
        std::printf("saved %s\n", qPrintable(file));
    }
    // Three things together: the frames do not overlap, the last block event was followed by an
    // unblock or there was none, and the help is visible.
    const bool ok = !helpFrame.intersects(modalFrame) && !watch.blocked && help->isVisible();
    std::printf("help beside %s: %s (help %d,%d %dx%d, dialog %d,%d %dx%d%s)\n",
        qPrintable(modal->windowTitle()), ok ? "ok" : "FAILED", helpFrame.x(), helpFrame.y(),
        helpFrame.width(), helpFrame.height(), modalFrame.x(), modalFrame.y(), modalFrame.width(),
        modalFrame.height(), watch.blocked ? ", help blocked" : "");
    return ok;
}

// Help asked for from waiting modal dialogs, as the window manager shows it:
// from the Project Manager, then from Project Properties opened over it while
// the help stays open, and back in the Project Manager.
bool saveHelpBesideModal(vs::QtDesktop& desktop, vs::ProgramContext& context, QWidget* owner)
{
    vs::ProjectDialogs projects(
        context, [owner] { return owner; }, vs::ProjectPreviewFor(context));
    BlockWatch watch;
    // A help window that exists already is watched from before the first dialog opens, so that
    // being blocked by that dialog is noticed.
    if (desktop.helpWindow())
        desktop.helpWindow()->installEventFilter(&watch);
    bool ok = true;
    whenModal("frmProject", [&](QWidget* manager) {
        // The check stands to the left of "and ok", so it runs and takes its picture even after an
        // earlier failure. The other way round, the first failure would skip the rest.
        ok = checkHelpBeside(desktop, manager, vs::frmProject::kHelpContextId,
                 QStringLiteral("23-help-beside-modal"), watch)
            && ok;
        // Armed before New is clicked below, because the properties dialog opens inside that click
        // and its step has to run while the dialog waits.
        whenModal("frmDetails", [&](QWidget* details) {
            ok = checkHelpBeside(desktop, details, vs::frmDetails::kHelpContextId,
                     QStringLiteral("24-help-beside-nested-modal"), watch)
                && ok;
            details->close();
        });
        manager->findChild<QPushButton*>(QStringLiteral("cmdNew"))->click();
        settle();
        // Looked at once the properties dialog has gone: the help was usable over the nested
        // dialog and has to remain so over the manager that is still waiting.
        const bool usable = !watch.blocked && desktop.helpWindow()->isVisible();
        std::printf("help usable again over the Project Manager: %s\n", usable ? "ok" : "FAILED");
        ok = ok && usable;
        desktop.helpWindow()->hide();
        manager->close();
    });
    // Blocks until the steps armed above have closed the manager; the locals they refer to stay
    // alive for that long.
    projects.ShowProjectManager();
    // The watch is a local object while the help window lives on in the desktop, so the tie
    // between them is cut here.
    if (desktop.helpWindow())
        desktop.helpWindow()->removeEventFilter(&watch);
    return ok;
}

} // namespace

// Takes the shots in the order of the program's life: first start, main windows, project windows,
// files dialog, a run, the placement checks, and last the German pass. The checks report on
// standard output and are collected into the exit code, so a failed one does not stop the
// remaining shots.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(vs::ProgramIcon());
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);
    const QString home = qEnvironmentVariable("VERISCRIBE_HOME", QDir::tempPath());
    const QString appPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    for (const QString& name :
        QDir(appPath).entryList({ QStringLiteral("*.vtd"), QStringLiteral("SPELL.HLP") }))
        QFile::copy(appPath + name, QDir(home).filePath(name));

    // A check that waits for a window that never comes fails rather than hangs.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The timer fires from any event loop, including that of a modal dialog that nobody closes.
    // Exiting the process is needed there, as leaving one nested loop would just return to the
    // caller. The message names the last window saved.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        std::fprintf(stderr, "timed out after 5 minutes: %s\n", qPrintable(current));
        std::exit(1);
    });
    watchdog.start(5 * 60 * 1000);

    ScreenshotDesktop desktop;
    {
        // The first start: no settings yet, the placeholder project and the
        // Getting Started box (saved as 00-first-start-box-1).
        const QString first = QDir(home).filePath(QStringLiteral("first-start"));
        QDir().mkpath(first);
        vs::ProgramContext fresh(desktop, first);
        vs::AppComposition start(fresh);
        save(&start.mainWindow(), QStringLiteral("00-first-start"));
        start.mainWindow().hide();
    }

    // Placed after the first start, which uses its own empty directory, and before the context
    // below, which reads the settings written here.
    writeSampleProjects(home);

    desktop.SetHelpFile(QDir(home).filePath(QStringLiteral("SPELL.HLP")));
    vs::ProgramContext context(desktop, home);

    vs::AppComposition composition(context);
    vs::frmMain& main = composition.mainWindow();
    save(&main, QStringLiteral("01-main-window"));
    saveMessage({ vs::kAppTitle, vs::frmMain::VersionText(), vs::MsgIcon::Information, vs::MsgButtons::Ok },
        QStringLiteral("02-version"));
    saveMessage(
        { vs::kQuestionTitle, QStringLiteral("Do you want to refresh the file list before proceeding?"),
            vs::MsgIcon::Question, vs::MsgButtons::YesNo },
        QStringLiteral("03-question"));

    desktop.ShowHelpTopic(1);
    save(desktop.helpWindow(), QStringLiteral("04-help-topic-1"));
    desktop.helpWindow()->hide();

    vs::frmSpellOptions options(context);
    save(&options, QStringLiteral("60-options"));
    options.hide();
    // The path is used as text for the question; no dictionary is looked up here.
    const QString missing = context.strAppPath + QStringLiteral("French.vtd");
    saveMessage({ vs::kQuestionTitle, vs::DictionaryNotFoundQuestion(missing), vs::MsgIcon::Question,
                    vs::MsgButtons::YesNo },
        QStringLiteral("61-options-dictionary-not-found"));
    desktop.ShowHelpTopic(19);
    save(desktop.helpWindow(), QStringLiteral("62-help-topic-19"));
    desktop.helpWindow()->hide();

    saveProjectWindows(context, &main, home);
    const bool helpBesideModal = saveHelpBesideModal(desktop, context, &main);

    // A small site for the project files dialog and the progress window.
    const QString site = QDir(home).filePath(QStringLiteral("site"));
    for (const char* name : { "index.htm", "about.html", "contact.html", "news/2024.htm",
             "news/old/archive.htm", "products/widgets.html", "products/gadgets.html", "css/site.css" }) {
        const QString path = QDir(site).filePath(QString::fromLatin1(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("<p>Sample page</p>");
    }
    // A reference into the loaded project table, so the four assignments redirect the current
    // project to the new site in memory, for the files dialog and the checks that use this context
    // later.
    auto& row = context.projects.strProjects[context.projects.intCurrentProject];
    row[vs::colName] = QStringLiteral("Sample Site");
    row[vs::colDirectory] = site;
    row[vs::colFileMask] = QStringLiteral("*.htm*");
    row[vs::colIncludeSubs] = QStringLiteral("Yes");

    vs::frmFiles files(context);
    files.SetOKCaption(QStringLiteral("OK"));
    files.show();
    // Waits until the list has been built, for at most 200 rounds of about 200 ms, or 40 seconds;
    // a shot before that would show an unfinished list.
    for (int i = 0; i < 200 && files.timesBuilt() == 0; ++i)
        settle();
    save(&files, QStringLiteral("10-files-collapsed"));
    files.cmdExclude_Click();
    auto* fileList = files.findChild<QListView*>(QStringLiteral("lstFileList"));
    // Row 1 is the second entry; a row has to be current before Down is pressed, so that there is
    // an entry to move.
    fileList->setCurrentIndex(fileList->model()->index(1, 0));
    files.cmdDown_Click();
    save(&files, QStringLiteral("11-files-expanded"));
    files.hide();

    vs::frmBuildList progress(context);
    // No list is being built here: the label gets a made-up count, so the picture does not depend
    // on how fast the disk is.
    progress.findChild<QLabel*>(QStringLiteral("lblFound"))->setText(vs::frmBuildList::FoundText(137));
    save(&progress, QStringLiteral("12-build-list-progress"));
    progress.hide();

    saveRunWindows(home);
    const bool placementHolds = filesDialogPlacementHolds(context, &main);
    const bool firstPlacement = filesDialogFirstPlacement(home, site, &main);

    // The main window and a run with its dialogs in German, as a session
    // with LANG=de_DE.UTF-8 shows them (saved with "-de" in their names).
    vs::InstallTranslations(app, appPath, QLocale(QLocale::German, QLocale::Germany));
    // Set together with the translation and after all English shots; without it save would write
    // the German main window over 01-main-window.png.
    suffix = QStringLiteral("-de");
    const QString german = QDir(home).filePath(QStringLiteral("de"));
    QDir().mkpath(german);
    for (const QString& name :
        QDir(appPath).entryList({ QStringLiteral("*.vtd"), QStringLiteral("SPELL*.HLP") }))
        QFile::copy(appPath + name, QDir(german).filePath(name));
    // Brings the projects along, so that the German start opens with a project instead of as a
    // first start.
    QFile::copy(context.strINIFile, QDir(german).filePath(QStringLiteral("htmlquil.ini")));
    {
        vs::ProgramContext germanContext(desktop, german);
        vs::AppComposition germanStart(germanContext);
        save(&germanStart.mainWindow(), QStringLiteral("01-main-window"));
        germanStart.mainWindow().hide();
    }
    saveRunWindows(german);
    suffix.clear();

    std::printf("%d screenshots\n", saved);
    // Zero needs at least one saved picture and all five checks; the frame and box results come
    // from the flags gathered along the way, the other three from their functions.
    return saved > 0 && helpBesideModal && boxesClear && placementHolds && firstPlacement && framesRight ? 0
                                                                                                         : 1;
}
