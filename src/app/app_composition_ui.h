#pragma once

#include "app/main_window.h"
#include "run/spell_check_window.h"

#include <memory>

namespace vs {

class ProgramContext;
class frmFiles;
class frmRestore;
class frmSpellOptions;
class ProjectDialogs;

// Builds the windows of the program over one context and hands the main
// window the ways to open them. Windows are made on first use and kept.
class AppComposition {
public:
    explicit AppComposition(ProgramContext& context);
    ~AppComposition();

    frmMain& mainWindow() { return *main_; }

private:
    MainWindowDialogs makeDialogs();

    ProgramContext& context_;
    std::unique_ptr<frmMain> main_;
    // The dialogs are children of the main window (they stay above it), so
    // they are declared after it and destroyed first.
    std::unique_ptr<frmFiles> files_;
    std::unique_ptr<ProjectDialogs> projects_;
    std::unique_ptr<frmSpellOptions> options_;
    std::unique_ptr<frmSpellCheck> spellCheck_;
    std::unique_ptr<frmRestore> restore_;
};

// The person behind a run window: the three correction dialogs, made on
// first use above the window.
CorrectionPromptMaker CorrectionDialogs(ProgramContext& context);

} // namespace vs
