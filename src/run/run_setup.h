#pragma once

#include "run/run_services.h"

namespace vs {

struct RunState;

// A check of files set up in one place, for the run, the batch check and the
// fuzz target: the services its loops reach, and SplChecker's events wired to
// `state` for as long as this lives. A replacement that differs from the word
// marks the text changed and is recorded in state.replacements; the check's
// progress lets window events run; the end of a check ends the spelling loop.
// When this goes the events are disconnected, so the control may outlive the
// state it reported to.
class RunSetup {
public:
    RunSetup(RunState& state, const RunServices& services);
    ~RunSetup();
    RunSetup(const RunSetup&) = delete;
    RunSetup& operator=(const RunSetup&) = delete;

    RunServices& Services() { return services_; }

private:
    RunServices services_;
};

} // namespace vs
