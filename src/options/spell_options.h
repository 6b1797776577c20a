#pragma once

#include <QString>

namespace vs {

class SettingsStore;

// Every option the options dialog shows, as the settings file holds it.
// The dialog loads these at each opening and stores them all on OK. The
// defaults are OptionReader's: ReadSpellOptions gives them.
struct SpellOptionValues {
    bool booBackup {};
    bool booAlwaysConfirm {};
    bool booAudibleAlert {};
    bool booALT {};
    bool booAttributes {}; // titles, placeholders, labels and other attribute text
    bool booPageLang {}; // lang and xml:lang choose the dictionary
    bool booUCase {};
    bool booNumbers {};
    bool booSuggest {};
    bool booAlert {};
    bool booSkipScript {}; // SCRIPT and STYLE contents are written back unchecked
    bool booSkipCode {}; // so are PRE, CODE, KBD, SAMP, VAR and TT
    bool booSkipMarked {}; // and spellcheck="false", translate="no", class "notranslate"
    bool booSiteWords {}; // Add puts words into the site's word list when there is one
    int intAddToCustom = 1; // 1 Ask, 2 Cap, 3 Both
    int intLanguage = 0; // position in the language list
    int intSecondLanguage = 0; // position in the secondary list; 0 is "(none)"
    QString strCustomDictionary; // the box text, unchecked
};

// Reads every option through OptionReader, with its default. Stored
// languages that match no row give position 0 in either list.
SpellOptionValues ReadSpellOptions(SettingsStore& settings);

// Writes every option key, in the order the dialog's OK writes them: the
// main language, the custom dictionary (an empty text is stored empty), the
// secondary language ("(none)" literally), the thirteen check boxes, the
// capitalized-word mode.
void WriteSpellOptions(SettingsStore& settings, const SpellOptionValues& values);

// The name of the secondary list's row at `position` ("(none)" at 0).
QString SecondLanguageName(int position);
// The custom dictionary in use for a stored box text, reduced to a file name
// in the program directory exactly as the box reduces what is typed, so that
// a hand-edited path never leads outside it. An empty text, or one that names
// no file, means "custom1.vtc".
QString CustomDictionaryInUse(const QString& boxText);

} // namespace vs
