#pragma once

#include "base/event_pace.h"
#include "run/run_view.h"

#include <QDialog>
#include <QFrame>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vs {

class CorrectionPrompt;
class ElidedPathLabel;
class ProgramContext;
class SpellRun;

// Makes the person behind a run window's correction dialogs; `owner` is the
// window, above which the dialogs stand.
using CorrectionPromptMaker = std::function<std::unique_ptr<CorrectionPrompt>(QWidget* owner)>;

// One of the run window's three bars: the finished fraction filled in the
// palette's highlight colour, as the active title bar's colour stood for it.
class ProgressPanel : public QFrame {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr);
    double fraction() const { return fraction_; }
    void setFraction(double fraction);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int filledWidth() const;

    double fraction_ = 0;
    // An update() is on its way: until it is painted, a draw only moves the fraction.
    bool paintPending_ = false;
};

// frmSpellCheck: the run window. Each showing starts one run (its activation
// step) and the run shows itself here through the RunView; the buttons and
// the close box only pass requests to the run, which honours them at its
// checkpoints. ShutDownForm hides the window, which ends its modal display.
class frmSpellCheck : public QDialog, public RunView {
    Q_OBJECT
public:
    // makePrompt: the person asked about flagged words (the composition hands
    // the three correction dialogs), made once and owned by this window.
    frmSpellCheck(ProgramContext& context, QWidget* parent, const CorrectionPromptMaker& makePrompt);
    ~frmSpellCheck() override;

    static inline const QString kTag = QStringLiteral("Speller");
    static constexpr int kHelpContextId = 16;

    SpellRun& run() { return *run_; }
    CorrectionPrompt& prompt() { return *prompt_; }

    void Form_Activate();
    void cmdStopContinue_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
    // Once the run is paused or done: the report into a text file the person chooses.
    void cmdSaveReport_Click();
    // Esc presses Close only while it is enabled.
    void reject() override;

    // RunView
    void DrawProgress(ProgressBar bar, double sngFraction) override;
    void SetFileCounter(const QString& text) override;
    void SetFilePath(const QString& path) override;
    void ShowReport(const QString& report) override;
    void SetButtons(const QString& pauseCaption, bool pauseEnabled, bool closeEnabled) override;
    void FocusClose() override;
    void SetReportCaption(const QString& caption) override;
    void HideWindow() override;

    QGroupBox* frameProgress;
    QLabel* lblFileNum;
    ElidedPathLabel* lblFile;
    QLabel* lblHeadings[2];
    ProgressPanel* pnlFile;
    ProgressPanel* pnlRead;
    ProgressPanel* pnlAnalyze;
    QGroupBox* frameProblem;
    QPlainTextEdit* txtReport;
    QPushButton* cmdSaveReport;
    QPushButton* cmdStopContinue;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    ProgressPanel* panel(ProgressBar bar) const;

    ProgramContext& context_;
    std::unique_ptr<CorrectionPrompt> prompt_;
    std::unique_ptr<SpellRun> run_;
    // How long the shown report is, and its last characters.
    qsizetype shownReportSize_ = 0;
    QString shownReportEnd_;
    bool activating_ = false;
    // The bars are drawn for every line or so; they are painted on a clock.
    EventPace drawPace_;
};

} // namespace vs
