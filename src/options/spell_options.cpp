/*
 * Moves the options between the settings file and SpellOptionValues, the plain struct that the
 * dialog's controls are filled from. ReadSpellOptions and WriteSpellOptions both walk one table,
 * checkKeys(), so a check box added there is loaded and stored alike. A language is a list
 * position in the struct but a name in the file, and the secondary list runs one row behind the
 * main one because it starts with "(none)".
 */
#include "options/spell_options.h"

#include "base/path_utils.h"
#include "base/settings_store.h"
#include "options/custom_dictionary_name.h"
#include "options/language_table.h"
#include "options/option_keys.h"
#include "options/option_reader.h"

#include <array>

namespace vs {

namespace {

// Ties a field of the struct to the reader that loads it and the key that stores it. Section and
// key are references, so a row must name strings that outlive the table; a temporary would dangle.
struct CheckKey {
    bool SpellOptionValues::*member;
    YesNoOption (OptionReader::*read)() const;
    const QString& section;
    const QString& key;
};

// The check boxes in the order they are loaded and stored.
const std::array<CheckKey, 14>& checkKeys()
{
    static const std::array<CheckKey, 14> keys { {
        { &SpellOptionValues::booBackup, &OptionReader::MakeBackups, kOptionsSection, kKeyMakeBackups },
        { &SpellOptionValues::booAlwaysConfirm, &OptionReader::ConfirmRefresh, kSettingsSection,
            kKeyConfirmRefresh },
        { &SpellOptionValues::booAudibleAlert, &OptionReader::AudibleAlerts, kOptionsSection,
            kKeyAudibleAlerts },
        { &SpellOptionValues::booALT, &OptionReader::CheckALT, kOptionsSection, kKeyCheckALT },
        { &SpellOptionValues::booAttributes, &OptionReader::CheckAttributes, kOptionsSection,
            kKeyCheckAttributes },
        { &SpellOptionValues::booUCase, &OptionReader::IgnoreUppercase, kOptionsSection,
            kKeyIgnoreUppercase },
        { &SpellOptionValues::booNumbers, &OptionReader::IgnoreNumbers, kOptionsSection, kKeyIgnoreNumbers },
        { &SpellOptionValues::booSuggest, &OptionReader::AlwaysSuggest, kOptionsSection, kKeyAlwaysSuggest },
        { &SpellOptionValues::booAlert, &OptionReader::AlertReplace, kOptionsSection, kKeyAlertReplace },
        { &SpellOptionValues::booSkipScript, &OptionReader::SkipScriptStyle, kOptionsSection,
            kKeySkipScriptStyle },
        { &SpellOptionValues::booSkipCode, &OptionReader::SkipCode, kOptionsSection, kKeySkipCode },
        { &SpellOptionValues::booSkipMarked, &OptionReader::SkipMarked, kOptionsSection, kKeySkipMarked },
        { &SpellOptionValues::booSiteWords, &OptionReader::AddToSiteWords, kOptionsSection,
            kKeyAddToSiteWords },
        { &SpellOptionValues::booPageLang, &OptionReader::PageLanguage, kOptionsSection, kKeyPageLanguage },
    } };
    return keys;
}

// Turns the number text of a stored language into a list row, with offset 0 for the main list and
// 1 for the secondary. "2" gives row 2 in the main list and row 3 in the secondary; a number above
// 6 gives 0.
int ListPosition(const QString& number, int offset)
{
    const int n = number.toInt();
    return n <= 6 ? n + offset : 0;
}

} // namespace

QString SecondLanguageName(int position)
{
    // Row 1 is LanguageAt(0). A position outside 1 to kLanguageCount, such as the -1 of a combo
    // box without a selection, never reaches LanguageAt.
    return position <= 0 || position > kLanguageCount ? kNoLanguage : LanguageAt(position - 1).name;
}

QString CustomDictionaryInUse(const QString& boxText)
{
    // A normalised name that differs from its own file name part still carries a directory. It is
    // dropped whole for the default, not cut down to its last part.
    const QString n = NormaliseCustomDictionaryName(boxText);
    if (n.isEmpty() || GetFileNamePart(n) != n)
        return kDefaultCustomDictionary;
    return n;
}

SpellOptionValues ReadSpellOptions(SettingsStore& settings)
{
    const OptionReader options(settings);
    SpellOptionValues values;
    for (const CheckKey& k : checkKeys())
        values.*k.member = (options.*k.read)().checked();

    // A mode that is neither Cap nor Both counts as Ask.
    const QString mode = options.CapitalizedMode();
    values.intAddToCustom = mode == kCapModeCap ? 2 : mode == kCapModeBoth ? 3 : 1;

    const QString main = GetStandardDictionary(options, 1, kKeyDictionaryLanguage);
    const QString second = GetStandardDictionary(options, 1, kKeySecondaryLanguage);
    values.strCustomDictionary = options.CustomDictionary();
    // "7" (no row) must not select past the end of the six-row main list.
    values.intLanguage = ListPosition(main, 0);
    // ListPosition passes 6 unchanged, one past the last row (5) of a six-row list.
    if (values.intLanguage >= kLanguageCount)
        values.intLanguage = 0;
    values.intSecondLanguage = ListPosition(second, 1);
    return values;
}

void WriteSpellOptions(SettingsStore& settings, const SpellOptionValues& values)
{
    // A list without a selection hands over -1, which is stored as the first language.
    const int language
        = values.intLanguage >= 0 && values.intLanguage < kLanguageCount ? values.intLanguage : 0;
    const QString mode = values.intAddToCustom == 1 ? kCapModeAsk
        : values.intAddToCustom == 3                ? kCapModeBoth
                                                    : kCapModeCap;
    // All options in one write of the settings file.
    settings.ApplyGroup([&] {
        settings.WriteINI(kOptionsSection, kKeyDictionaryLanguage, LanguageAt(language).name);
        settings.WriteINI(kOptionsSection, kKeyCustomDictionary, values.strCustomDictionary);
        settings.WriteINI(
            kOptionsSection, kKeySecondaryLanguage, SecondLanguageName(values.intSecondLanguage));
        for (const CheckKey& k : checkKeys())
            settings.WriteINI(k.section, k.key, CheckBoxValue(values.*k.member));
        settings.WriteINI(kOptionsSection, kKeyCapitalizedMode, mode);
    });
}

} // namespace vs
