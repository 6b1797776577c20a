#pragma once

#include "base/program_environment.h"

#include <QString>

namespace vs {

// The option keys of the settings file. Every key lives in section
// "Veriscribe" except "Confirm Refresh", which lives in kSettingsSection.
// Read them through OptionReader, which gives each its default.
inline const QString kOptionsSection = QStringLiteral("Veriscribe");

inline const QString kKeyCheckALT = QStringLiteral("Check ALT attributes of IMG tags");
inline const QString kKeyCheckAttributes = QStringLiteral("Check attribute text");
inline const QString kKeyIgnoreUppercase = QStringLiteral("Ignore Words in UPPERCASE");
inline const QString kKeyIgnoreNumbers = QStringLiteral("Ignore Words with Numbers");
inline const QString kKeyAlwaysSuggest = QStringLiteral("Always Suggest Alternatives");
inline const QString kKeyAlertReplace = QStringLiteral("Alert to Unrecognized Replace Words");
inline const QString kKeyConfirmRefresh = QStringLiteral("Confirm Refresh");
inline const QString kKeyAudibleAlerts = QStringLiteral("Audible Alerts");
inline const QString kKeyMakeBackups = QStringLiteral("Make Backups");
inline const QString kKeyCapitalizedMode = QStringLiteral("Capitalized word add mode");
inline const QString kKeyDictionaryLanguage = QStringLiteral("Dictionary Language");
inline const QString kKeySecondaryLanguage = QStringLiteral("Dictionary secondary Language");
inline const QString kKeyPageLanguage = QStringLiteral("Use the language of the page");
inline const QString kKeySkipScriptStyle = QStringLiteral("Skip SCRIPT and STYLE contents");
inline const QString kKeySkipCode = QStringLiteral("Skip code and preformatted text");
inline const QString kKeySkipMarked = QStringLiteral("Skip text marked not to be checked");
inline const QString kKeyCustomDictionary = QStringLiteral("Custom dictionary");
// Where Add puts a word when the project's site has a word list: "Yes" the
// site's list, "No" the custom dictionary. The word dialog offers both.
inline const QString kKeyAddToSiteWords = QStringLiteral("Add words to the site word list");

inline const QString kYes = QStringLiteral("Yes");
inline const QString kNo = QStringLiteral("No");

// "Capitalized word add mode" values, options 1, 2 and 3 of the dialog.
inline const QString kCapModeAsk = QStringLiteral("Ask");
inline const QString kCapModeCap = QStringLiteral("Cap");
inline const QString kCapModeBoth = QStringLiteral("Both");

inline const QString kDefaultCustomDictionary = QStringLiteral("custom1.vtc");
inline const QString kInternalDictionary = QStringLiteral("internal.vtc");
inline const QString kDefaultMainDictionary = QStringLiteral("English.vtd");

// The help topic on obtaining additional dictionaries.
inline constexpr int kHelpAdditionalDictionaries = 19;

} // namespace vs
