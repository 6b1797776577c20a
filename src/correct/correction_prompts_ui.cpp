/*
 * Creates the three correction dialogs when first needed and passes each question on to the one
 * that asks it. The accessors test a QPointer, which turns null when its dialog is destroyed, so a
 * dialog that went with its parent is built anew on the next call.
 */
#include "correct/correction_prompts_ui.h"

#include "correct/ask_cap_dialog.h"
#include "correct/check_word_dialog.h"
#include "correct/with_tag_dialog.h"

namespace vs {

CorrectionPromptsUi::CorrectionPromptsUi(ProgramContext& context, QWidget* owner)
    : context_(context)
    , owner_(owner)
{
}

CorrectionPromptsUi::~CorrectionPromptsUi()
{
    // This one is made with checkWord_ as its parent, so it goes first. Deleting a pointer that is
    // already null does nothing.
    delete askCap_.data();
    delete withTag_.data();
    delete checkWord_.data();
}

frmCheckWord& CorrectionPromptsUi::checkWord()
{
    if (!checkWord_)
        checkWord_ = new frmCheckWord(context_, owner_);
    return *checkWord_;
}

frmWithTag& CorrectionPromptsUi::withTag()
{
    if (!withTag_)
        withTag_ = new frmWithTag(context_, owner_);
    return *withTag_;
}

frmAskCap& CorrectionPromptsUi::askCap()
{
    // It is asked from the Word Not in Dictionary dialog and stays above it.
    if (!askCap_)
        askCap_ = new frmAskCap(context_, &checkWord());
    return *askCap_;
}

bool CorrectionPromptsUi::GetNewSpelling(WordDecisions& decisions)
{
    return checkWord().GetNewSpelling(decisions);
}

bool CorrectionPromptsUi::AskCorrectedText(TagChangeRequest& request)
{
    return withTag().GetCorrectedText(request);
}

bool CorrectionPromptsUi::AskAddCapOnly(const QString& strWord, bool& booDoNotAskAgain)
{
    return askCap().AddCapOnly(strWord, booDoNotAskAgain);
}

} // namespace vs
