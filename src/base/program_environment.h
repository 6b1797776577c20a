#pragma once

#include "base/option_overrides.h"
#include "base/settings_store.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace vs {

class Desktop;

// The settings file's section of the program's own settings.
inline const QString kSettingsSection = QStringLiteral("Settings");

// Named in messages when the settings name no support address (a check
// without a program directory names it too).
inline const QString kDefaultSupportAddress = QStringLiteral("support@veriscribe.invalid");

// What every stage of the program shares while it runs: where it lives, its
// settings, the person at the screen, and the custom dictionary that the
// dictionary set-up chose. The program context (projects/) adds the project
// table, the selected-file list and the dialogs' flags; the folders ranked
// below projects/ take this part only.
class ProgramEnvironment {
public:
    // appPath: the program directory, with or without a trailing separator.
    ProgramEnvironment(Desktop& desktop, const QString& appPath);

    // The address named in messages that ask the user to report a problem.
    QString SupportAddress();

    Desktop& desktop;
    const QString strAppPath; // with a trailing separator
    const QString strINIFile;
    SettingsStore settings;

    QString strCustomDictionary;
    int intCustomDictIndex = 0;

    // The site of the run in progress, when the project's directory (or a
    // parent up to the repository's root) holds a site file: its options,
    // which stand over the settings' for the run, and its word list (empty
    // for none).
    OptionOverrides siteOptions;
    QString siteWords;
    // The list as the controls load it, in a directory of the program's own.
    QString siteWordsCopy;
    int intSiteDictIndex = 0; // the copy's number in the run's own control; 0: not loaded
    std::shared_ptr<QTemporaryDir> siteWordsDir;
};

} // namespace vs
