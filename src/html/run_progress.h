#pragma once

// The three progress bars of the run window, as the core reports them. The
// run window draws the bar and lets pending window events run, as its
// DrawProgress does; a fraction <= 0 clears the bar, above 1 counts as 1.
namespace vs {

enum class ProgressBar { pnlFile, pnlRead, pnlAnalyze };

class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void DrawProgress(ProgressBar bar, double sngFraction) = 0;
};

} // namespace vs
