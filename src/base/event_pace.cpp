/*
 * Paces a loop's yields by a step countdown and the desktop's shared clock.
 */
#include "base/event_pace.h"

#include "base/desktop.h"

namespace vs {

EventPace::EventPace(Desktop& desktop)
    : desktop_(desktop)
    , intervalMs_(desktop.EventIntervalMs())
    , stepsPerLook_(intervalMs_ > 0 ? kStepsPerLook : 1)
    , untilLook_(stepsPerLook_)
{
    if (!desktop.PaceClock().isValid())
        desktop.PaceClock().start();
}

void EventPace::WhenDue()
{
    untilLook_ = stepsPerLook_;
    // hasExpired needs more than the given time, so passing 14 makes a 15 ms interval due at 15.
    if (intervalMs_ <= 0 || desktop_.PaceClock().hasExpired(intervalMs_ - 1))
        Now();
}

void EventPace::Now()
{
    desktop_.DoEvents();
    desktop_.PaceClock().restart();
    untilLook_ = stepsPerLook_;
}

} // namespace vs
