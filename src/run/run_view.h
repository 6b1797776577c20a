#pragma once

#include "html/run_progress.h"

#include <QString>

namespace vs {

// The run window as the core sees it. The run calls these as it goes; the
// window shows them and passes the person's requests back to SpellRun
// (PressPauseContinue, ShutDownForm). DrawProgress (from RunProgress) draws
// one of the three bars.
class RunView : public RunProgress {
public:
    // lblFileNum and lblFile.
    virtual void SetFileCounter(const QString& lblFileNum) = 0;
    virtual void SetFilePath(const QString& lblFile) = 0;
    // The whole text of txtReport after DisplayReport, scrolled to its end.
    // It only grows, but for a run's start, where it is shown empty.
    virtual void ShowReport(const QString& txtReport) = 0;
    // cmdStopContinue's caption and state, and cmdClose's.
    virtual void SetButtons(const QString& pauseCaption, bool pauseEnabled, bool closeEnabled) = 0;
    // The run has finished: cmdClose gets the focus.
    virtual void FocusClose() = 0;
    virtual void SetReportCaption(const QString& caption) = 0;
    // ShutDownForm: the window hides, which ends its modal display.
    virtual void HideWindow() = 0;
};

} // namespace vs
