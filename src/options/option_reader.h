#pragma once

#include "base/option_overrides.h"

#include <QString>

namespace vs {

class ProgramEnvironment;
class SettingsStore;

// The key as OptionOverrides holds it.
QString OverrideKey(const QString& key);

// A Yes/No option as the settings file holds it: the stored text, or the
// option's default when the key is missing.
struct YesNoOption {
    QString text;
    bool byDefault = false;

    // The run, the batch check and the dictionary set-up: only "Yes" is yes.
    bool isYes() const;
    // The options dialog's check box: "Yes" or "No", anything else shows the default.
    bool checked() const;
};

// Every option of the settings file with its default: each key and its
// default are written in one getter here and nowhere else, so that the
// options dialog, the run, the batch check and the dictionary set-up cannot
// drift apart. Every read sees the file as it is on disk.
class OptionReader {
public:
    // `overrides`, when given, must outlive the reader; its values stand over
    // the settings file's.
    explicit OptionReader(SettingsStore& settings, const OptionOverrides* overrides = nullptr);
    // The settings with the site's options of the run in progress over them.
    explicit OptionReader(ProgramEnvironment& ctx);

    YesNoOption MakeBackups() const;
    YesNoOption ConfirmRefresh() const; // in kSettingsSection
    YesNoOption AudibleAlerts() const;
    YesNoOption CheckALT() const;
    // The titles, placeholders, labels and other attribute text a reader meets.
    YesNoOption CheckAttributes() const;
    // lang and xml:lang choose the dictionary of the text inside.
    YesNoOption PageLanguage() const;
    YesNoOption IgnoreUppercase() const;
    YesNoOption IgnoreNumbers() const;
    YesNoOption AlwaysSuggest() const;
    YesNoOption AlertReplace() const;
    YesNoOption SkipScriptStyle() const;
    YesNoOption SkipCode() const;
    // Elements marked spellcheck="false", translate="no" or class "notranslate".
    YesNoOption SkipMarked() const;
    // Add's default target when a site word list is in force; "No" by default.
    YesNoOption AddToSiteWords() const;

    // "Ask", "Cap" or "Both" as stored; "Ask" by default.
    QString CapitalizedMode() const;
    // The stored language names. Missing, the main language names no row of
    // the table (so the first row and "English.vtd"), the secondary none.
    QString DictionaryLanguage() const;
    QString SecondaryLanguage() const;
    // The custom dictionary box's text as stored (CustomDictionaryInUse
    // makes it a file name); "custom1.vtc" by default.
    QString CustomDictionary() const;

private:
    YesNoOption yesNo(const QString& section, const QString& key, bool byDefault) const;
    QString read(const QString& section, const QString& key, const QString& byDefault) const;

    SettingsStore& settings_;
    const OptionOverrides* overrides_;
};

} // namespace vs
