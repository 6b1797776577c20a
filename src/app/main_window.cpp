/*
 * Builds the main window and turns its buttons into calls of the callbacks it was given. Spell
 * Check, started from the button or the icon, goes through ReadyToCheck first and opens the run
 * window only if that agrees. Start-up work that needs a window on screen waits for Form_Activate,
 * which is reached by activation or by a timer. Exit, Esc and the close box all end in
 * ExitProgram, which exiting_ lets run only once.
 */
#include "app/main_window.h"

#include "base/desktop.h"
#include "options/option_reader.h"
#include "projects/program_context.h"
#include "widgets/window_helpers_ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <system_error>

namespace vs {

namespace {

// How long showEvent gives the window manager to activate the window before Form_Activate runs
// without it.
constexpr int kActivationWaitMs = 500;

} // namespace

// The order counts: the labels must exist before ShowCurrentSelection fills them, and the projects
// must be loaded before it reads them.
frmMain::frmMain(ProgramContext& context, MainWindowDialogs dialogs, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr("HTML Veriscribe"));
    // With CustomizeWindowHint only the listed title bar parts are asked for; there is no maximize
    // button, as the layout fixes the window's size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildControls();
    InitMain();
    context_.projects.LoadProjects();
    ShowCurrentSelection();
}

void frmMain::buildControls()
{
    Frame3D2 = new QGroupBox(tr("Current Selection"));
    Frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    auto* label0 = new QLabel(tr("Project Name:"));
    label0->setObjectName(QStringLiteral("Label1_0"));
    auto* label1 = new QLabel(tr("Files Selected:"));
    label1->setObjectName(QStringLiteral("Label1_1"));
    lblProject = new QLabel;
    lblProject->setObjectName(QStringLiteral("lblProject"));
    // A project name is shown as typed; by default a QLabel would render a name such as "<b>x</b>"
    // as rich text.
    lblProject->setTextFormat(Qt::PlainText);
    lblProject->setMinimumWidth(180);
    QFont bold = lblProject->font();
    bold.setBold(true);
    lblProject->setFont(bold);
    lblFiles = new QLabel;
    lblFiles->setObjectName(QStringLiteral("lblFiles"));
    lblFiles->setFont(bold);
    cmdProject = new QPushButton(tr("&Select Project..."));
    cmdProject->setObjectName(QStringLiteral("cmdProject"));
    cmdFiles = new QPushButton(tr("&Refresh File List"));
    cmdFiles->setObjectName(QStringLiteral("cmdFiles"));

    auto* selection = new QGridLayout(Frame3D2);
    selection->addWidget(label0, 0, 0);
    selection->addWidget(lblProject, 0, 1);
    selection->addWidget(label1, 1, 0);
    selection->addWidget(lblFiles, 1, 1);
    auto* selectionButtons = new QHBoxLayout;
    selectionButtons->addWidget(cmdProject);
    selectionButtons->addWidget(cmdFiles);
    selection->addLayout(selectionButtons, 2, 0, 1, 2);
    selection->setColumnStretch(1, 1);

    frameTool = new QFrame;
    frameTool->setObjectName(QStringLiteral("frameTool"));
    frameTool->setFrameShape(QFrame::StyledPanel);
    picIcon = new QLabel;
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(ProgramIcon().pixmap(48, 48));
    picIcon->setAlignment(Qt::AlignHCenter);
    picIcon->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns mouse events on the icon into a spell
    // check.
    picIcon->installEventFilter(this);
    cmdTool = new QPushButton(tr("S&pell Check"));
    cmdTool->setObjectName(QStringLiteral("cmdTool"));
    // Watched only for the keys held at the press; the check itself starts from the button's
    // clicked signal.
    cmdTool->installEventFilter(this);
    auto* tool = new QVBoxLayout(frameTool);
    tool->addWidget(picIcon, 0, Qt::AlignHCenter);
    tool->addWidget(cmdTool);

    cmdHelp = new QPushButton(tr("&Help"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // A right click gives no clicked signal, so the filter catches it to show the version.
    cmdHelp->installEventFilter(this);
    cmdOptions = new QPushButton(tr("&Options"));
    cmdOptions->setObjectName(QStringLiteral("cmdOptions"));
    cmdRestore = new QPushButton(tr("Res&tore..."));
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    cmdRestore->setToolTip(tr("Put back the backups of pages a spell check changed"));
    cmdExit = new QPushButton(tr("E&xit"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* top = new QHBoxLayout;
    top->addWidget(Frame3D2, 1);
    top->addWidget(frameTool);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdRestore);
    bottom->addStretch(1);
    bottom->addWidget(cmdHelp);
    bottom->addWidget(cmdOptions);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // Keeps the window at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The window's cancel button: Esc presses Exit.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, cmdExit, &QPushButton::click);
    SetHelpContextId(this, context_.desktop, kHelpContextId);

    connect(cmdProject, &QPushButton::clicked, this, &frmMain::cmdProject_Click);
    connect(cmdFiles, &QPushButton::clicked, this, &frmMain::cmdFiles_Click);
    connect(cmdTool, &QPushButton::clicked, this, &frmMain::cmdTool_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMain::cmdHelp_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &frmMain::cmdOptions_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &frmMain::cmdRestore_Click);

    // Buttons whose windows are not there stay disabled rather than pretend.
    cmdProject->setEnabled(bool(dialogs_.showProjectManager));
    cmdFiles->setEnabled(bool(dialogs_.showFilesDialog));
    cmdOptions->setEnabled(bool(dialogs_.showOptions));
    cmdRestore->setEnabled(bool(dialogs_.showRestore));
    // Both callbacks are needed, because ReadyToCheck is handed the files dialog before the run
    // window may open.
    cmdTool->setEnabled(bool(dialogs_.showFilesDialog) && bool(dialogs_.showSpellCheck));
    // The icon follows the button, since eventFilter asks whether the icon is enabled before it
    // starts a check.
    picIcon->setEnabled(cmdTool->isEnabled());
}

void frmMain::InitMain()
{
    context_.settings.ReportUnreadableFile();
    RestoreWindowPos(this, context_.settings, kTag);
    strConfirmRefresh = OptionReader(context_.settings).ConfirmRefresh().text;
    // Stays set until Form_Activate has run to its end, which includes the time the Getting
    // Started box is open.
    context_.booStartingUp = true;
}

void frmMain::ShowCurrentSelection()
{
    lblProject->setText(context_.projects.currentName());
    // A count below 1 means there is no file list to show, so the text stands in place of a 0.
    const int count = context_.projects.currentFileCount();
    lblFiles->setText(count >= 1 ? QString::number(count) : tr("(not refreshed)"));
}

QString frmMain::GettingStartedText()
{
    const QString breakTwice = QStringLiteral("\r\r");
    return tr("* Getting Started *") + breakTwice
        + tr("In order to begin using this program, you must define a Website Project that you will "
             "be working with. You define projects using the Project Manager window.")
        + breakTwice
        + tr("Click the Select Project button in the main window to open the Project Manager window.")
        + breakTwice + tr("Refer to Quick Start in Help for further details.");
}

QString frmMain::VersionText()
{
    // Measures the running program, not the system: pointers of 8 bytes give 64, also pointers of
    // 4 bytes give 32 on a 64-bit system.
    const int bits = int(sizeof(void*) * 8);
    return tr("You are using version %1 of this program (%2-bit).")
        .arg(QStringLiteral(VERISCRIBE_VERSION_TEXT))
        .arg(bits);
}

void frmMain::Form_Activate()
{
    if (context_.projects.booNoProjects && !booGettingStartedShown) {
        // Set before the box opens, so that an activation or the timer arriving meanwhile does not
        // open a second one.
        booGettingStartedShown = true;
        // The box points at the Select Project button, so it must not hide it.
        context_.desktop.ShowMessage({ kAppTitle, GettingStartedText(), MsgIcon::Information, MsgButtons::Ok,
            MsgPlacement::ClearOfWindow });
    }
    context_.booStartingUp = false;
}

bool frmMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !exiting_) {
        // After the box returns the window is activated again; that must not recurse.
        QMetaObject::invokeMethod(this, &frmMain::Form_Activate, Qt::QueuedConnection);
    }
    return QWidget::event(e);
}

void frmMain::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Without a window manager a shown window is never activated. A window
    // manager activates it soon after it maps, once its frame is known, which
    // the Getting Started box needs to stand clear of it: the showing takes
    // the activation's place only when none has come by then.
    QTimer::singleShot(kActivationWaitMs, this, [this] {
        // When activation came first this is a second call, which does no harm: the box is not
        // shown again and booStartingUp is merely cleared once more. The timer belongs to this
        // window and does not fire after its destruction.
        if (!exiting_ && isVisible())
            Form_Activate();
    });
}

// Returning true keeps the event from the watched widget. That happens for the right press on Help
// and the left release on the icon; a press that only sets booAutoConfirm is passed on, so the
// button still works as usual.
bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (watched == cmdHelp && mouse->button() == Qt::RightButton) {
            ShowVersion();
            return true;
        }
        if (watched == cmdTool || watched == picIcon) {
            // The mask drops other bits, such as the keypad's, before the comparison. Shift alone
            // or Ctrl alone sets the flag, but Shift and Ctrl together match neither value. This
            // happens at the press, so the flag is in place before the release starts the check.
            const auto mods = mouse->modifiers()
                & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (mods == Qt::ShiftModifier || mods == Qt::ControlModifier)
                context_.booAutoConfirm = true;
        }
    }
    if (e->type() == QEvent::MouseButtonRelease && watched == picIcon && picIcon->isEnabled()
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        cmdTool_Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmMain::ShowVersion()
{
    ShowInfo(context_.desktop, VersionText());
}

void frmMain::cmdProject_Click()
{
    if (!dialogs_.showProjectManager)
        return;
    PointerHourglass(context_.desktop);
    dialogs_.showProjectManager();
    ShowCurrentSelection();
}

void frmMain::cmdFiles_Click()
{
    if (!dialogs_.showFilesDialog)
        return;
    dialogs_.showFilesDialog(kOkCaption);
    ShowCurrentSelection();
}

void frmMain::cmdOptions_Click()
{
    if (!dialogs_.showOptions)
        return;
    dialogs_.showOptions();
    // Read again because the options may have changed; ReadyToCheck uses this copy, not the
    // settings.
    strConfirmRefresh = OptionReader(context_.settings).ConfirmRefresh().text;
}

// The vs:: on the call inside is needed: this method hides the free function of the same name.
bool frmMain::ReadyToCheck()
{
    // A cancelled files dialog leaves the display as it was.
    const bool proceed = vs::ReadyToCheck(context_, strConfirmRefresh, dialogs_.showFilesDialog);
    if (proceed)
        ShowCurrentSelection();
    return proceed;
}

void frmMain::cmdTool_Click()
{
    if (!dialogs_.showFilesDialog || !dialogs_.showSpellCheck)
        return;
    // Covers the preparation as well as the whole run, because an exception must not pass from a
    // slot into Qt's event loop.
    try {
        if (ReadyToCheck())
            dialogs_.showSpellCheck();
    } catch (const std::system_error& error) {
        ShowSpellCheckError(error.code().value());
    } catch (...) {
        // What the run raised has no number of its own: report it as an internal error.
        ShowSpellCheckError(kInternalErrorNumber);
    }
}

void frmMain::ShowSpellCheckError(int number)
{
    // The number ends the message: a system error with code 5 reads "X1-5".
    ShowWarning(context_.desktop,
        tr("Unable to initiate spell-check.  Please report to technical "
           "support (")
            + context_.SupportAddress() + tr(") error code: X1-") + QString::number(number));
}

void frmMain::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

void frmMain::cmdRestore_Click()
{
    if (dialogs_.showRestore)
        dialogs_.showRestore();
}

void frmMain::cmdExit_Click()
{
    // A disabled button ignores click(), so pressing Esc again has no effect either.
    cmdExit->setEnabled(false);
    ExitProgram();
}

void frmMain::ExitProgram()
{
    if (exiting_)
        return;
    // Set before any window is closed, so that activations caused by the closing no longer queue
    // Form_Activate and a close request to this window is accepted.
    exiting_ = true;
    context_.desktop.CloseHelp();
    // Saved while the window is still in place, before hide() below.
    SaveWindowPos(this, context_.settings, kTag);
    // Every other window saves its own position as it closes. A hidden
    // window's QWindow drops a close request, so the event is sent directly.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        // This window has saved its position above and is hidden last.
        if (w == this)
            continue;
        if (w->isVisible()) {
            w->close();
        } else {
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack.
            QCloseEvent closing;
            QCoreApplication::sendEvent(w, &closing);
        }
    }
    hide();
    // Listeners hear this when the other windows have been asked to close and this one is hidden,
    // but before the event loop is told to end.
    emit programEnding();
    QCoreApplication::quit();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // Reached when Qt closes the window as part of quitting; ignoring the event here could hold up
    // the quit.
    if (exiting_) {
        e->accept();
        return;
    }
    // The close box runs the Exit sequence, which ends the program itself.
    e->ignore();
    ExitProgram();
}

} // namespace vs
