/*
 * Decides whether adding a capitalized word stores its lower-case form as well. Words that fail
 * the shape test come back unchanged without a look at the settings; for the rest the stored mode
 * decides, and the prompt is reached only in the asking mode.
 */
#include "correct/capitalized_add.h"

#include "base/settings_store.h"
#include "options/option_keys.h"
#include "options/option_reader.h"
#include "run/correction_prompt.h"

namespace vs {

bool IsCapitalizedWord(QStringView word)
{
    if (word.size() < 2)
        return false;
    const char16_t first = word[0].unicode();
    if (first < u'A' || first > u'Z')
        return false;
    for (qsizetype i = 1; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c < u'a' || c > u'z')
            return false;
    }
    return true;
}

AddForms CapitalizedAddForms(const QString& word, SettingsStore& settings, CorrectionPrompt& prompt)
{
    if (!IsCapitalizedWord(word))
        return AddForms::Unchanged;
    const QString mode = OptionReader(settings).CapitalizedMode();
    if (mode == kCapModeBoth)
        return AddForms::Both;
    // A mode other than these two adds the word as it stands, without a question.
    if (mode != kCapModeAsk)
        return AddForms::Unchanged;
    bool booDoNotAskAgain = false;
    const bool booYes = prompt.AddCapOnly(word, booDoNotAskAgain);
    if (booDoNotAskAgain)
        settings.WriteINI(kOptionsSection, kKeyCapitalizedMode, booYes ? kCapModeCap : kCapModeBoth);
    return booYes ? AddForms::Unchanged : AddForms::Both;
}

} // namespace vs
