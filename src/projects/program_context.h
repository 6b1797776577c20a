#pragma once

#include "base/settings_store.h"
#include "projects/file_selection.h"
#include "projects/project_table.h"

#include <QString>

namespace vs {

class Desktop;

// What the whole program shares while it runs: where it lives, its settings,
// the person at the screen, the project table and the selected-file list,
// and the flags through which the modal dialogs hand back their results.
// Windows get a reference to it; a test builds its own over a temporary
// program directory.
class ProgramContext {
public:
    // appPath: the program directory, with or without a trailing separator.
    ProgramContext(Desktop& desktop, const QString& appPath);

    // The address named in messages that ask the user to report a problem.
    QString SupportAddress();

    Desktop& desktop;
    const QString strAppPath; // with a trailing separator
    const QString strINIFile;
    SettingsStore settings;
    ProjectTable projects;
    FileSelection files;

    bool booStartingUp = false;
    bool booAutoConfirm = false; // Shift/Ctrl-click on Spell Check
    bool booFilesCancelled = false; // project files dialog result
    bool booDetailsCancelled = false; // Project Properties result
    bool booHoldSelection = false;
    bool booDetailsInit = false;
    int intDetailsMode = 0; // 0 new, 1 edit
    QString strCustomDictionary;
    int intCustomDictIndex = 0;
};

inline const QString kSupportAddressKey = QStringLiteral("Support Address");
inline const QString kDefaultSupportAddress = QStringLiteral("support@veriscribe.invalid");

} // namespace vs
