#pragma once

#include "base/event_pace.h"
#include "run/run_services.h"

namespace vs {

struct RunState;

// A check of files set up in one place, for the run, the batch check and the
// fuzz target: the services its loops reach, and SplChecker's events wired to
// `state` for as long as this lives. A replacement that differs from the word
// marks the text changed and is recorded in state.replacements; the check's
// progress and the token loop's steps let window events run on one clock; the end of a check ends the
// spelling loop. When this goes the events are disconnected, so the control may outlive the state it reported
// to.
class RunSetup {
public:
    RunSetup(RunState& state, const RunServices& services);
    ~RunSetup();
    RunSetup(const RunSetup&) = delete;
    RunSetup& operator=(const RunSetup&) = delete;

    RunServices& Services() { return services_; }

private:
    RunServices services_;
    EventPace pace_;
};

// One step of a loop: window events run when the services' pace says they are due.
void StepEvents(RunServices& services);

} // namespace vs
