#include "run/spell_check_window.h"

#include "base/desktop.h"
#include "base/program_translation.h"
#include "projects/program_context.h"
#include "projects/project_table.h"
#include "run/correction_prompt.h"
#include "run/spell_run.h"
#include "widgets/elided_path_ui.h"
#include "widgets/window_helpers_ui.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace vs {

namespace {

// The report box: about 60 characters by 12 lines of the run's messages.
constexpr int kReportWidthTwips = 7200;
constexpr int kReportHeightTwips = 3000;

QString DisplayText(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

ProgressPanel::ProgressPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressPanel::setFraction(double fraction)
{
    if (paintPending_) {
        fraction_ = std::clamp(fraction, 0.0, 1.0);
        return;
    }
    const int before = filledWidth();
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    // A bar is drawn about a thousand times a page; most draws move it by
    // less than a pixel, and those that do all wait for the same paint.
    if (filledWidth() != before) {
        paintPending_ = isVisible();
        update();
    }
}

// The panel sets no contents margins: inside its frame is all bar (and
// contentsRect() costs more than the rest of a draw).
int ProgressPanel::filledWidth() const
{
    return fraction_ <= 0 ? 0 : int((width() - 2 * frameWidth()) * fraction_ + 0.5);
}

QSize ProgressPanel::sizeHint() const
{
    return { 120, fontMetrics().height() + 2 * frameWidth() };
}

void ProgressPanel::paintEvent(QPaintEvent* event)
{
    paintPending_ = false;
    QFrame::paintEvent(event);
    if (fraction_ <= 0)
        return;
    const QRect inside = contentsRect();
    QPainter painter(this);
    painter.fillRect(QRect(inside.topLeft(), QSize(filledWidth(), inside.height())),
        palette().color(QPalette::Active, QPalette::Highlight));
}

frmSpellCheck::frmSpellCheck(
    ProgramContext& context, QWidget* parent, const CorrectionPromptMaker& makePrompt)
    : QDialog(parent)
    , context_(context)
    , drawPace_(context.desktop)
{
    setObjectName(QStringLiteral("frmSpellCheck"));
    setWindowTitle(tr("HTML Veriscribe"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setModal(true);
    prompt_ = makePrompt(this);
    buildControls();
    run_ = std::make_unique<SpellRun>(context, *prompt_, this);
    RestoreWindowPos(this, context_.settings, kTag);
}

// The run and the dialogs it may still show go before the widgets they draw on.
frmSpellCheck::~frmSpellCheck()
{
    run_.reset();
    prompt_.reset();
}

void frmSpellCheck::buildControls()
{
    frameProgress = Named(new QGroupBox(tr("Progress")), "frameProgress");
    lblFileNum = Named(new QLabel(tr("Initializing . . .")), "lblFileNum");
    lblFileNum->setTextFormat(Qt::PlainText);
    ShowLabelValue(lblFileNum, lblFileNum->text(), tr("File counter"));
    lblFile = Named(new ElidedPathLabel, "lblFile");
    lblFile->setAccessibleName(tr("File being checked"));
    lblFile->setAccessibleDescription(tr("File being checked"));
    pnlFile = Named(new ProgressPanel, "pnlFile");
    pnlFile->setAccessibleName(tr("Files done"));
    pnlRead = Named(new ProgressPanel, "pnlRead");
    pnlRead->setAccessibleName(tr("Reading File"));
    pnlAnalyze = Named(new ProgressPanel, "pnlAnalyze");
    pnlAnalyze->setAccessibleName(tr("Processing File"));
    lblHeadings[0] = Named(BuddyLabel(tr("Reading File:"), pnlRead), "lblHeadings_0");
    lblHeadings[1] = Named(BuddyLabel(tr("Processing File:"), pnlAnalyze), "lblHeadings_1");

    auto* progress = new QGridLayout(frameProgress);
    progress->addWidget(lblFileNum, 0, 0, 1, 2);
    progress->addWidget(lblFile, 1, 0, 1, 2);
    progress->addWidget(pnlFile, 2, 0, 1, 2);
    progress->addWidget(lblHeadings[0], 3, 0);
    progress->addWidget(pnlRead, 3, 1);
    progress->addWidget(lblHeadings[1], 4, 0);
    progress->addWidget(pnlAnalyze, 4, 1);
    progress->setColumnStretch(1, 1);
    progress->setRowMinimumHeight(2, pnlFile->sizeHint().height());

    frameProblem = Named(new QGroupBox(tr("&Report")), "frameProblem");
    txtReport = Named(new QPlainTextEdit, "txtReport");
    txtReport->setReadOnly(true);
    // Read-only, yet the person can select and copy what the run reported.
    txtReport->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long paths wrap rather than hide behind a horizontal scroll bar.
    txtReport->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtReport->setAccessibleName(tr("Report"));
    txtReport->setMinimumSize(
        PixelsFromTwipsX(this, kReportWidthTwips), PixelsFromTwipsY(this, kReportHeightTwips));
    (new QVBoxLayout(frameProblem))->addWidget(txtReport);

    cmdSaveReport = NamedButton(tr("&Save Report..."), "cmdSaveReport");
    cmdSaveReport->setEnabled(false);
    cmdStopContinue = NamedButton(tr("&Pause"), "cmdStopContinue");
    cmdStopContinue->setEnabled(false);
    cmdStopContinue->setCursor(Qt::ArrowCursor);
    cmdClose = NamedButton(tr("Close"), "cmdClose");
    cmdClose->setEnabled(false);
    cmdHelp = NamedButton(tr("&Help"), "cmdHelp");
    for (QPushButton* b : { cmdSaveReport, cmdStopContinue, cmdClose, cmdHelp })
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSaveReport);
    buttons->addStretch(1);
    buttons->addWidget(cmdStopContinue);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameProgress);
    layout->addWidget(frameProblem, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetHelpContextId(this, context_.desktop, kHelpContextId);
    connect(cmdStopContinue, &QPushButton::clicked, this, &frmSpellCheck::cmdStopContinue_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSpellCheck::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSpellCheck::cmdHelp_Click);
    connect(cmdSaveReport, &QPushButton::clicked, this, &frmSpellCheck::cmdSaveReport_Click);
}

bool frmSpellCheck::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &frmSpellCheck::Form_Activate);
    return QDialog::event(e);
}

void frmSpellCheck::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The run goes inside the window's own modal loop, so that hiding the
    // window (ShutDownForm) ends the modal display.
    QTimer::singleShot(0, this, &frmSpellCheck::Form_Activate);
}

void frmSpellCheck::Form_Activate()
{
    // The run yields to window events while it sets itself up; an
    // activation met then must not start a second one.
    if (activating_ || !isVisible())
        return;
    activating_ = true;
    // A closed run emptied the report's caption; a new one shows it again.
    if (!run_->State().flags.booRunStarted)
        frameProblem->setTitle(tr("&Report"));
    run_->Activate();
    activating_ = false;
}

void frmSpellCheck::cmdStopContinue_Click()
{
    run_->PressPauseContinue();
}

void frmSpellCheck::cmdClose_Click()
{
    run_->ShutDownForm();
}

void frmSpellCheck::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

void frmSpellCheck::cmdSaveReport_Click()
{
    const ProjectTable& projects = context_.projects;
    const QString code = projects.field(colCode, projects.intCurrentProject);
    FileOpenRequest request;
    request.title = tr("Save Report");
    request.filter = tr("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    request.defaultExt = QStringLiteral("txt");
    request.initialFile = QDir::home().filePath(ReportFileName(code, QDate::currentDate()));
    const QString path = context_.desktop.GetSaveFileName(request);
    if (path.isEmpty())
        return;
    const QString error = SaveReportText(path, run_->ReportText());
    if (!error.isEmpty())
        ShowWarning(context_.desktop,
            tr("The report could not be saved to ") + path + QStringLiteral(".\r\n") + error);
}

void frmSpellCheck::reject()
{
    if (cmdClose->isEnabled())
        cmdClose_Click();
}

void frmSpellCheck::closeEvent(QCloseEvent* e)
{
    // The person's close box ends the run; the window is only hidden.
    if (isVisible()) {
        e->ignore();
        run_->ShutDownForm();
        return;
    }
    // Hidden, it is closed only by the program unloading its windows at exit.
    SaveWindowPos(this, context_.settings, kTag);
    e->accept();
}

ProgressPanel* frmSpellCheck::panel(ProgressBar bar) const
{
    switch (bar) {
    case ProgressBar::pnlFile:
        return pnlFile;
    case ProgressBar::pnlRead:
        return pnlRead;
    case ProgressBar::pnlAnalyze:
        break;
    }
    return pnlAnalyze;
}

void frmSpellCheck::DrawProgress(ProgressBar bar, double sngFraction)
{
    panel(bar)->setFraction(sngFraction);
    drawPace_.Step();
}

void frmSpellCheck::SetFileCounter(const QString& text)
{
    ShowLabelValue(lblFileNum, text, tr("File counter"));
}

void frmSpellCheck::SetFilePath(const QString& path)
{
    lblFile->setFullText(path);
    // The label shows the path elided; a screen reader says all of it.
    lblFile->setAccessibleName(path.isEmpty() ? tr("File being checked") : path);
}

void frmSpellCheck::ShowReport(const QString& report)
{
    // The report only grows during a run, and each run starts it empty: only
    // the new lines are added, so a long run costs no more per line and a
    // selection the person made stays. The end of what is shown, found at
    // its place, tells a grown report from another one; a copy of the whole
    // would cost a compare of the whole per line.
    const qsizetype shown = shownReportSize_;
    const bool grown = shown > 0 && report.size() >= shown
        && QStringView(report).sliced(shown - shownReportEnd_.size()).first(shownReportEnd_.size())
            == QStringView(shownReportEnd_);
    if (grown) {
        QTextCursor end(txtReport->document());
        end.movePosition(QTextCursor::End);
        end.insertText(DisplayText(report.sliced(shown)));
    } else {
        txtReport->setPlainText(DisplayText(report));
    }
    shownReportSize_ = report.size();
    constexpr qsizetype kEndKept = 256;
    // A copy of its own: sharing the run's buffer would make the run's next
    // line copy the whole report.
    const QStringView end = QStringView(report).last(std::min(kEndKept, report.size()));
    shownReportEnd_ = QString(end.data(), end.size());
    QScrollBar* bar = txtReport->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void frmSpellCheck::SetButtons(const QString& pauseCaption, bool pauseEnabled, bool closeEnabled)
{
    cmdStopContinue->setText(TranslatedText("vs::SpellRun", pauseCaption));
    cmdStopContinue->setEnabled(pauseEnabled);
    cmdClose->setEnabled(closeEnabled);
    // Close is there exactly while the run is paused or done.
    cmdSaveReport->setEnabled(closeEnabled);
}

void frmSpellCheck::FocusClose()
{
    cmdClose->setFocus(Qt::OtherFocusReason);
}

void frmSpellCheck::SetReportCaption(const QString& caption)
{
    frameProblem->setTitle(caption);
}

void frmSpellCheck::HideWindow()
{
    QDialog::done(QDialog::Rejected);
}

} // namespace vs
