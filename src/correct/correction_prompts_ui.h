#pragma once

#include "correct/word_decisions.h"

#include <QPointer>

class QWidget;

namespace vs {

class ProgramContext;
class frmAskCap;
class frmCheckWord;
class frmWithTag;

// The person behind the correction dialogs, as the run reaches them: the
// Word Not in Dictionary dialog, the embedded-tags dialog and the
// capitalized-word dialog, each made on first use above `owner` and kept,
// so that each keeps its state (width, check box) for the program's life.
// The dialogs are the owner's children and go with it.
class CorrectionPromptsUi : public DecisionPrompt {
public:
    CorrectionPromptsUi(ProgramContext& context, QWidget* owner);
    ~CorrectionPromptsUi() override;

    bool GetNewSpelling(WordDecisions& decisions) override;
    bool AskCorrectedText(TagChangeRequest& request) override;
    bool AskAddCapOnly(const QString& strWord, bool& booDoNotAskAgain) override;

    frmCheckWord& checkWord();
    frmWithTag& withTag();
    frmAskCap& askCap();

private:
    ProgramContext& context_;
    QWidget* owner_;
    // Children of the owner: whichever of the two goes first, each dialog is
    // deleted once.
    QPointer<frmCheckWord> checkWord_;
    QPointer<frmWithTag> withTag_;
    QPointer<frmAskCap> askCap_;
};

} // namespace vs
