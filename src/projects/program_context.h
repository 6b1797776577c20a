#pragma once

#include "base/program_environment.h"
#include "projects/file_selection.h"
#include "projects/project_table.h"

#include <QString>

namespace vs {

class Desktop;

// What the whole program shares while it runs: the program environment
// (where it lives, its settings, the person at the screen), the project
// table and the selected-file list, and the flags through which the modal
// dialogs hand back their results. Windows get a reference to it; a test
// builds its own over a temporary program directory.
class ProgramContext : public ProgramEnvironment {
public:
    // appPath: the program directory, with or without a trailing separator.
    ProgramContext(Desktop& desktop, const QString& appPath);

    ProjectTable projects;
    FileSelection files;

    bool booStartingUp = false;
    bool booAutoConfirm = false; // Shift/Ctrl-click on Spell Check
    bool booFilesCancelled = false; // project files dialog result
    bool booDetailsCancelled = false; // Project Properties result
    bool booHoldSelection = false;
    bool booDetailsInit = false;
    int intDetailsMode = 0; // 0 new, 1 edit
};

} // namespace vs
