#pragma once

#include <QString>

namespace vs {

struct RunServices;
struct RunState;

// The one place where text meets the run's spelling control.
//
// Protocol. The word loop (and the ALT check) calls SpellCheckBuffer with a
// text. It hands the text to SplChecker, which finds the flagged words one
// after the other; for each, GetNewSpelling puts the word to the person, whose
// decision acts on the control (only the control changes the text). When no
// flagged word is left, or the person skipped the file, the text is returned
// with every replacement applied, and state.replacements says where each one
// stands in the text as it was handed over. The file's change count grows by
// the control's. Before the first call of a run, ConnectSpellEvents wires the
// control's events to the run state.
//
// With the file skipped keeping its changes (intFileAction 2) every text comes
// back unchecked. On a failure of the control, or when the dialog could not be
// shown, booHaltRun is set and the result is empty.
QString SpellCheckBuffer(RunState& state, RunServices& services, const QString& strsplbuffer);

// Events of SplChecker: a replacement that differs from the word marks the
// text changed and is recorded; the check's progress lets window events run;
// the end of a check ends the loop.
void ConnectSpellEvents(RunState& state, RunServices& services);

// "An error has occurred in the spelling module forcing a halt ..." with the
// stage code and number.
QString SpellingModuleHaltMessage(const QString& stage, int number, const QString& supportAddress);

} // namespace vs
