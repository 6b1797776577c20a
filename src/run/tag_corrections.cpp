#include "run/tag_corrections.h"

#include "base/desktop.h"
#include "run/correction_prompt.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "spelling/spell_control.h"

namespace vs {

bool TagCorrections::GetCorrectedText(const TagChangeRequest& words, QString& strCorrectedText,
    const TagChangeCircumstances& when, RunServices& services, FileOutcome& outcome)
{
    // A word cut at the size limit keeps its own proposal: never another word's HTML.
    if (when.booBufferOverflow)
        return true;
    const QString key = Key(words.strReplacedWord, words.strOriginalText);
    if (const auto found = colCorrections_.constFind(key); found != colCorrections_.constEnd()) {
        strCorrectedText = *found;
        return true;
    }
    TagChangeRequest request = words;
    request.strCorrectedText = strCorrectedText;
    if (when.booTagsInsideWord) {
        if (when.booAudibleAlerts)
            services.desktop.Beep();
        if (!services.prompt.GetCorrectedText(request)) {
            // Cancel takes the change back out of the file's count.
            --outcome.intFileChanges;
            SpellControl& checker = services.SplChecker;
            if (checker.ChangeCount() > 0)
                checker.SetChangeCount(checker.ChangeCount() - 1);
            return false;
        }
    }
    colCorrections_.insert(key, request.strCorrectedText);
    strCorrectedText = request.strCorrectedText;
    return true;
}

} // namespace vs
