#pragma once

#include <QtGlobal>

namespace vs {

class Desktop;

// Lets window events run from a busy loop on a clock instead of at every
// step: a yield costs far more than a token of a page. The clock is read only
// every kStepsPerLook steps, so that a step costs a decrement; events run once
// the desktop's interval has passed since they last ran, so that Pause, Stop
// and the progress bars are seen well within 50 ms while each step stays
// short. The interval is counted on the desktop's clock, which every pace of
// that desktop restarts. A desktop whose interval is 0 yields at every step.
class EventPace {
public:
    static constexpr int kStepsPerLook = 16;

    explicit EventPace(Desktop& desktop);

    // One step of the loop.
    void Step()
    {
        if (--untilLook_ > 0)
            return;
        WhenDue();
    }
    // A step that reads the clock (for steps far apart, as a file is).
    void WhenDue();
    // Lets events run now and starts the interval again.
    void Now();

private:
    Desktop& desktop_;
    qint64 intervalMs_;
    int stepsPerLook_;
    int untilLook_;
};

} // namespace vs
