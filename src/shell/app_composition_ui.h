#pragma once

#include "shell/main_window.h"

#include <memory>

namespace vs {

class ProgramContext;
class frmSpellOptions;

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
    std::unique_ptr<frmSpellOptions> options_;
};

} // namespace vs
