#pragma once

#include <QString>

namespace vs {

struct RunServices;
struct RunState;

// The one place where text meets the run's spelling control.
//
// Protocol. The word loop (and the ALT check) calls SpellCheckBuffer with a
// text. It hands the text to SplChecker, which finds the flagged words one
// after the other; for each, the prompt's DecideFlaggedWord puts the word to
// the person, whose decision acts on the control (only the control changes
// the text). When no
// flagged word is left, or the person skipped the file, the check ends;
// outcome.booTextChanged tells whether a word was replaced, CheckedText()
// gives the text with every replacement applied, and state.replacements says
// where each one stands in the text as it was handed over. The file's change count grows by
// the control's. The control's events reach the state through the run's
// set-up (RunSetup), made before the first call.
//
// With the file skipped keeping its changes (FileAction::SkipKeep) every text comes
// back unchecked. On a failure of the control, or when the dialog could not be
// shown, booHaltRun is set.
void SpellCheckBuffer(RunState& state, RunServices& services, const QString& strsplbuffer);
// The text of the last check with its replacements, asked only when it
// changed: most texts change nothing, and the copy would be made for each.
QString CheckedText(const RunServices& services);

// The input without its last character when that is the zero character (the
// control's words and texts may end in one).
QString WithoutZeroByte(const QString& strInput);

} // namespace vs
