#pragma once

#include <QString>

namespace vs {

class WordDecisions;
struct TagChangeRequest;

// The person behind the correction dialogs: the loops' only way to reach them.
// The windows implement it with the three dialogs, tests with a script, the
// batch check with a recorder that answers Ignore.
//
// Protocol. The spelling loop calls GetNewSpelling once per flagged word. The
// implementation shows what `decisions` holds (the word, the Change To text,
// the suggestions, the context and its selection, the captions) and calls its
// decisions as the buttons are pressed, until one returns true (the dialog
// hides); it may call SetChangeTo, SelectSuggestion and Suggest in between.
// Only the decisions act on the spelling controls and the run. It returns
// false only when the dialog could not be shown; the run then halts.
// GetCorrectedText is asked only when the tags of a changed word lie inside
// it: true for OK with request.strCorrectedText as the person left it, false
// for Cancel. AddCapOnly asks whether a capitalized word is always written
// so: true for Yes (add it unchanged), false for No (add both forms);
// booDoNotAskAgain reports the "Do not ask me again" box.
class CorrectionPrompt {
public:
    virtual ~CorrectionPrompt() = default;
    virtual bool GetNewSpelling(WordDecisions& decisions) = 0;
    virtual bool GetCorrectedText(TagChangeRequest& request) = 0;
    virtual bool AddCapOnly(const QString& strWord, bool& booDoNotAskAgain) = 0;
};

} // namespace vs
