/*
 * Reads each option by its key, with the site's overrides standing over the settings file. The
 * getters pass a section, key and default to yesNo() or read(), and read() is the single place
 * where an override is preferred to the file. The reader keeps no values, so a change to the
 * overrides shows at the next call.
 */
#include "options/option_reader.h"

#include "base/program_environment.h"
#include "base/settings_store.h"
#include "options/option_keys.h"

namespace vs {

// The match is exact and ignores the default: "yes" or "1" is not yes here, while checked() gives
// the default for both.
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

QString OverrideKey(const QString& key)
{
    // Overrides are stored and looked up under this form, so " Make BACKUPS " and "make backups"
    // meet in one entry.
    return key.trimmed().toCaseFolded();
}

OptionReader::OptionReader(SettingsStore& settings, const OptionOverrides* overrides)
    : settings_(settings)
    , overrides_(overrides)
{
}

// The reader keeps a pointer into ctx, so ctx must outlive it; site options put there later are
// seen too.
OptionReader::OptionReader(ProgramEnvironment& ctx)
    : OptionReader(ctx.settings, &ctx.siteOptions)
{
}

QString OptionReader::read(const QString& section, const QString& key, const QString& byDefault) const
{
    // Overrides cover kOptionsSection alone, so ConfirmRefresh comes from the settings file even
    // while a site is in force.
    if (overrides_ && section == kOptionsSection) {
        const auto found = overrides_->constFind(OverrideKey(key));
        if (found != overrides_->constEnd())
            return found->value;
    }
    return settings_.ReadINI(section, key, byDefault);
}

YesNoOption OptionReader::yesNo(const QString& section, const QString& key, bool byDefault) const
{
    // The default goes in twice: as text for a missing key, so that isYes() and checked() then
    // agree, and as the bool checked() falls back on for other text.
    return { read(section, key, byDefault ? kYes : kNo), byDefault };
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

YesNoOption OptionReader::AddToSiteWords() const
{
    return yesNo(kOptionsSection, kKeyAddToSiteWords, false);
}

QString OptionReader::CapitalizedMode() const
{
    return read(kOptionsSection, kKeyCapitalizedMode, kCapModeAsk);
}

QString OptionReader::DictionaryLanguage() const
{
    // A file name, not a language name: it matches no row.
    return read(kOptionsSection, kKeyDictionaryLanguage, kDefaultMainDictionary);
}

QString OptionReader::SecondaryLanguage() const
{
    // The empty default matches no language row, so GetStandardDictionary gives no secondary file.
    return read(kOptionsSection, kKeySecondaryLanguage, QString());
}

QString OptionReader::CustomDictionary() const
{
    return read(kOptionsSection, kKeyCustomDictionary, kDefaultCustomDictionary);
}

} // namespace vs
