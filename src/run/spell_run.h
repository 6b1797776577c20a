#pragma once

#include "base/event_pace.h"
#include "html/run_progress.h"
#include "run/finish_file.h"
#include "run/run_records.h"
#include "run/run_report.h"
#include "run/run_state.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace vs {

class CorrectionPrompt;
class ProgramContext;
class RunView;
class SpellControl;
class TagCorrections;
class clsGlyphs;
struct RunServices;

// One spell-check run over the selected files of the current project.
//
// Protocol. The run window calls Activate when it becomes active; a run starts
// only if none has started since the last ShutDownForm. Activate sets up both
// spelling controls, reads the run's options, checks the backup directory and
// then checks every file in list order: read, tokens through the word loop,
// the person asked through the CorrectionPrompt for every flagged word, and
// each finished file backed up and replaced when it has changes. Everything
// shown goes through the RunView (labels, bars, report, buttons) and the
// program's Desktop (boxes, pointer, yields). While the run works it lets
// window events run at its checkpoints; the window's buttons only make
// requests (PressPauseContinue, SetPauseMode, ShutDownForm), which the run
// honours at the next checkpoint. A pause waits for window events through the
// Desktop without spinning. No exception leaves Activate.
class SpellRun {
public:
    SpellRun(ProgramContext& ctx, CorrectionPrompt& prompt, RunView* view);
    ~SpellRun();
    SpellRun(const SpellRun&) = delete;
    SpellRun& operator=(const SpellRun&) = delete;

    // Form_Activate.
    void Activate();

    // cmdStopContinue: Pause, or Continue while paused.
    void PressPauseContinue();
    // A pause requested by the button or by the spelling loop (after Skip File).
    void SetPauseMode();
    // cmdClose and the close box: ends the run, releases a pause, hides the window.
    void ShutDownForm();

    const QString& ReportText() const { return report_.Text(); }
    QString PauseCaption() const { return pauseCaption_; }
    RunState& State() { return state_; }
    SpellControl& SplChecker();
    SpellControl& SplCheckWord();
    TagCorrections& Corrections();

private:
    bool InitializeRun();
    void SetUpServices();
    void CheckAllFiles();
    void CheckFiles(const QStringList& files, qsizetype& i);
    void ResetForFile();
    bool CheckFile(const QString& strFile);
    bool TokenLoop(bool& finished);
    bool FinishCurrentFile();
    void WaitWhilePaused();
    void DisplayReport(const QString& strMsg);
    void Draw(ProgressBar bar, double fraction);
    void ShowNoFileYet();
    void SetButtons(bool pauseEnabled, bool closeEnabled);
    void DoEvents();
    // Keeps the record of a run that modified pages, for Restore.
    void RecordRun();

    ProgramContext& ctx_;
    CorrectionPrompt& prompt_;
    RunView* view_;
    struct Parts;
    std::unique_ptr<Parts> parts_;
    RunState state_;
    RunReport report_;
    BackupSettings backups_;
    QString pauseCaption_ = QStringLiteral("&Pause");
    bool pauseEnabled_ = false;
    bool closeEnabled_ = false;
    bool readOk_ = false;
    // The token loop gave up on the current file.
    bool fileError_ = false;
    RunTotals totals_;
    // The last file is done: closing the window ends nothing early.
    bool runFinished_ = false;
    RunRecord record_;
    // The yields between files and report lines: a page of a site takes about
    // a millisecond, and painting the window after each would cost more.
    EventPace pace_;
};

// The token loop over the file read into state.reader.file, with state.output open:
// every token through the word loop until the end of the data (finished),
// Skip File keeping the changes (the rest copied; finished), Skip File
// discarding them (the output is incomplete; intFileChanges 0), an error in
// the file (its changes discarded) or a halt. A pause requested at a
// checkpoint calls `pause`, which waits and returns false to stop the run.
// False stops the run.
bool RunTokenLoop(RunState& state, RunServices& services, bool& finished, const std::function<bool()>& pause);

} // namespace vs
