#include "options/option_reader.h"

#include "base/settings_store.h"
#include "options/option_keys.h"

namespace vs {

bool YesNoOption::isYes() const
{
    return text == kYes;
}

bool YesNoOption::checked() const
{
    if (text == kYes)
        return true;
    if (text == kNo)
        return false;
    return byDefault;
}

OptionReader::OptionReader(SettingsStore& settings)
    : settings_(settings)
{
}

YesNoOption OptionReader::yesNo(const QString& section, const QString& key, bool byDefault) const
{
    return { settings_.ReadINI(section, key, byDefault ? kYes : kNo), byDefault };
}

YesNoOption OptionReader::MakeBackups() const
{
    return yesNo(kOptionsSection, kKeyMakeBackups, true);
}

YesNoOption OptionReader::ConfirmRefresh() const
{
    return yesNo(kSettingsSection, kKeyConfirmRefresh, false);
}

YesNoOption OptionReader::AudibleAlerts() const
{
    return yesNo(kOptionsSection, kKeyAudibleAlerts, true);
}

YesNoOption OptionReader::CheckALT() const
{
    return yesNo(kOptionsSection, kKeyCheckALT, true);
}

YesNoOption OptionReader::CheckAttributes() const
{
    return yesNo(kOptionsSection, kKeyCheckAttributes, true);
}

YesNoOption OptionReader::PageLanguage() const
{
    return yesNo(kOptionsSection, kKeyPageLanguage, true);
}

YesNoOption OptionReader::IgnoreUppercase() const
{
    return yesNo(kOptionsSection, kKeyIgnoreUppercase, true);
}

YesNoOption OptionReader::IgnoreNumbers() const
{
    return yesNo(kOptionsSection, kKeyIgnoreNumbers, true);
}

YesNoOption OptionReader::AlwaysSuggest() const
{
    return yesNo(kOptionsSection, kKeyAlwaysSuggest, true);
}

YesNoOption OptionReader::AlertReplace() const
{
    return yesNo(kOptionsSection, kKeyAlertReplace, true);
}

YesNoOption OptionReader::SkipScriptStyle() const
{
    return yesNo(kOptionsSection, kKeySkipScriptStyle, true);
}

YesNoOption OptionReader::SkipCode() const
{
    return yesNo(kOptionsSection, kKeySkipCode, false);
}

YesNoOption OptionReader::SkipMarked() const
{
    return yesNo(kOptionsSection, kKeySkipMarked, true);
}

QString OptionReader::CapitalizedMode() const
{
    return settings_.ReadINI(kOptionsSection, kKeyCapitalizedMode, kCapModeAsk);
}

QString OptionReader::DictionaryLanguage() const
{
    // A file name, not a language name: it matches no row.
    return settings_.ReadINI(kOptionsSection, kKeyDictionaryLanguage, kDefaultMainDictionary);
}

QString OptionReader::SecondaryLanguage() const
{
    return settings_.ReadINI(kOptionsSection, kKeySecondaryLanguage, QString());
}

QString OptionReader::CustomDictionary() const
{
    return settings_.ReadINI(kOptionsSection, kKeyCustomDictionary, kDefaultCustomDictionary);
}

} // namespace vs
