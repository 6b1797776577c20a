#include "options/spell_options.h"

#include "base/path_utils.h"
#include "base/settings_store.h"
#include "options/custom_dictionary_name.h"
#include "options/language_table.h"
#include "options/option_keys.h"

#include <array>

namespace vs {

namespace {

struct CheckKey {
    bool SpellOptionValues::*member;
    const QString& section;
    const QString& key;
    const QString& defaultValue;
};

// The check boxes in the order they are loaded and stored.
const std::array<CheckKey, 10>& checkKeys()
{
    static const std::array<CheckKey, 10> keys { {
        { &SpellOptionValues::booBackup, kOptionsSection, kKeyMakeBackups, kYes },
        { &SpellOptionValues::booAlwaysConfirm, kSettingsSection, kKeyConfirmRefresh, kNo },
        { &SpellOptionValues::booAudibleAlert, kOptionsSection, kKeyAudibleAlerts, kYes },
        { &SpellOptionValues::booALT, kOptionsSection, kKeyCheckALT, kYes },
        { &SpellOptionValues::booUCase, kOptionsSection, kKeyIgnoreUppercase, kYes },
        { &SpellOptionValues::booNumbers, kOptionsSection, kKeyIgnoreNumbers, kYes },
        { &SpellOptionValues::booSuggest, kOptionsSection, kKeyAlwaysSuggest, kYes },
        { &SpellOptionValues::booAlert, kOptionsSection, kKeyAlertReplace, kYes },
        { &SpellOptionValues::booSkipScript, kOptionsSection, kKeySkipScriptStyle, kYes },
        { &SpellOptionValues::booSkipCode, kOptionsSection, kKeySkipCode, kNo },
    } };
    return keys;
}

int ListPosition(const QString& number, int offset)
{
    const int n = number.toInt();
    return n <= 6 ? n + offset : 0;
}

} // namespace

QString SecondLanguageName(int position)
{
    return position <= 0 || position > kLanguageCount ? kNoLanguage : LanguageAt(position - 1).name;
}

QString CustomDictionaryInUse(const QString& boxText)
{
    const QString n = NormaliseCustomDictionaryName(boxText);
    if (n.isEmpty() || GetFileNamePart(n) != n)
        return kDefaultCustomDictionary;
    return n;
}

SpellOptionValues ReadSpellOptions(SettingsStore& settings)
{
    SpellOptionValues values;
    for (const CheckKey& k : checkKeys())
        values.*k.member = CheckBoxStateFromINI(settings, k.section, k.key, k.defaultValue);

    const QString mode = settings.ReadINI(kOptionsSection, kKeyCapitalizedMode, kCapModeAsk);
    values.intAddToCustom = mode == kCapModeCap ? 2 : mode == kCapModeBoth ? 3 : 1;

    const QString main = GetStandardDictionary(settings, 1, kKeyDictionaryLanguage, kDefaultMainDictionary);
    const QString second = GetStandardDictionary(settings, 1, kKeySecondaryLanguage, QString());
    values.strCustomDictionary
        = settings.ReadINI(kOptionsSection, kKeyCustomDictionary, kDefaultCustomDictionary);
    // "7" (no row) must not select past the end of the six-row main list.
    values.intLanguage = ListPosition(main, 0);
    if (values.intLanguage >= kLanguageCount)
        values.intLanguage = 0;
    values.intSecondLanguage = ListPosition(second, 1);
    return values;
}

void WriteSpellOptions(SettingsStore& settings, const SpellOptionValues& values)
{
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
