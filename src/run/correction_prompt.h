#pragma once

#include <QString>

namespace vs {

struct RunServices;
struct RunState;

// What the embedded-tags dialog shows and answers: the word as checked, its
// replacement, the word's original HTML, and the proposed HTML, which the
// person may edit (the HTML to write after OK).
struct TagChangeRequest {
    QString strOriginalWord;
    QString strReplacedWord;
    QString strOriginalText;
    QString strCorrectedText;
};

// The person behind the correction dialogs: the loops' only way to reach them.
// The windows implement it with the three dialogs, tests with a script, the
// fuzz target at random (all through the dialogs' decisions, DecisionPrompt),
// the batch check with a recorder that answers Ignore.
//
// Protocol. The spelling loop calls DecideFlaggedWord once per word that
// services.SplChecker flagged, with the tags before the word and those inside
// it, joined. The person's decision acts on the spelling controls and
// state.outcome only (Skip File sets intFileAction), and the call returns
// when it is made; false only when the dialog could not be shown, and the run
// then halts. GetCorrectedText is asked only when the tags of a changed word
// lie inside it: true for OK with request.strCorrectedText as the person left
// it, false for Cancel. AddCapOnly asks whether a capitalized word that Add
// adds is always written so: true for Yes (add it unchanged), false for No
// (add both forms); booDoNotAskAgain reports the "Do not ask me again" box.
// FileStarted comes before the first token of each file, and again (restart)
// when an Undo has the file checked from its start once more.
class CorrectionPrompt {
public:
    virtual ~CorrectionPrompt() = default;
    virtual void FileStarted(RunServices& services, bool restart)
    {
        (void)services;
        (void)restart;
    }
    virtual bool DecideFlaggedWord(RunState& state, RunServices& services, const QString& strPrecedingTags,
        const QString& strEmbeddedTags)
        = 0;
    virtual bool GetCorrectedText(TagChangeRequest& request) = 0;
    virtual bool AddCapOnly(const QString& strWord, bool& booDoNotAskAgain) = 0;
};

} // namespace vs
