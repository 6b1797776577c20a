/*
 * Ties the spelling control's callbacks to one run's state while the object lives, and gives the
 * run's loops and the control a shared pace for window events.
 */
#include "run/run_setup.h"

#include "base/desktop.h"
#include "run/run_state.h"
#include "spelling/spell_control.h"

namespace vs {

RunSetup::RunSetup(RunState& state, const RunServices& services)
    : services_(services)
    , pace_(services.desktop)
{
    // Set in the member copy, so the caller's own services keep their pointer; loops must use
    // Services() to share this pace.
    services_.events = &pace_;
    SpellControl& control = services_.SplChecker;
    control.onReplacing = [&state, &control] {
        if (control.Replacement() == control.CurrentWord())
            return;
        state.outcome.booTextChanged = true;
        // Replacements come left to right: the shift of those before places
        // this one in the text as it was handed over.
        qsizetype shift = 0;
        // If a 3-letter word became 5 letters, the shift is 2, and a later word now at 10 is
        // recorded at 8. This holds only while the list covers a single text.
        for (const TextReplacement& earlier : state.replacements)
            shift += earlier.replacement.size() - earlier.length;
        state.replacements.push_back(
            { control.WordPosition() - shift, control.CurrentWord().size(), control.Replacement() });
    };
    control.onCheckDone = [&state] { state.outcome.booCheckDone = true; };
    control.onProgress = [this] { pace_.Step(); };
}

RunSetup::~RunSetup()
{
    SpellControl& control = services_.SplChecker;
    // The callbacks hold references to the state and this object, and would dangle if left set.
    control.onReplacing = nullptr;
    control.onCheckDone = nullptr;
    control.onProgress = nullptr;
}

void StepEvents(RunServices& services)
{
    if (services.events)
        services.events->Step();
    else
        services.desktop.DoEvents();
}

} // namespace vs
