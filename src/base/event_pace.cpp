#include "base/event_pace.h"

#include "base/desktop.h"

namespace vs {

EventPace::EventPace(Desktop& desktop)
    : desktop_(desktop)
    , intervalMs_(desktop.EventIntervalMs())
    , stepsPerLook_(intervalMs_ > 0 ? kStepsPerLook : 1)
    , untilLook_(stepsPerLook_)
{
    clock_.start();
}

void EventPace::WhenDue()
{
    untilLook_ = stepsPerLook_;
    if (intervalMs_ <= 0 || clock_.hasExpired(intervalMs_ - 1))
        Now();
}

void EventPace::Now()
{
    desktop_.DoEvents();
    clock_.restart();
    untilLook_ = stepsPerLook_;
}

} // namespace vs
