#include "correct/tag_corrections.h"

#include "base/desktop.h"
#include "run/correction_prompt.h"
#include "run/run_state.h"
#include "spelling/spell_control.h"

namespace vs {

bool TagCorrections::GetCorrectedText(const TagChangeRequest& words, QString& strCorrectedText,
    bool booTagsInsideWord, bool booBufferOverflow, bool booAudibleAlerts, CorrectionPrompt& prompt,
    Desktop& desktop, SpellControl& SplChecker, FileOutcome& outcome)
{
    // A word cut at the size limit keeps its own proposal: never another word's HTML.
    if (booBufferOverflow)
        return true;
    const QString key = Key(words.strReplacedWord, words.strOriginalText);
    if (const auto found = colCorrections_.constFind(key); found != colCorrections_.constEnd()) {
        strCorrectedText = *found;
        return true;
    }
    TagChangeRequest request = words;
    request.strCorrectedText = strCorrectedText;
    if (booTagsInsideWord) {
        if (booAudibleAlerts)
            desktop.Beep();
        if (!prompt.GetCorrectedText(request)) {
            // Cancel takes the change back out of the file's count.
            --outcome.intFileChanges;
            if (SplChecker.ChangeCount() > 0)
                SplChecker.SetChangeCount(SplChecker.ChangeCount() - 1);
            return false;
        }
    }
    colCorrections_.insert(key, request.strCorrectedText);
    strCorrectedText = request.strCorrectedText;
    return true;
}

} // namespace vs
