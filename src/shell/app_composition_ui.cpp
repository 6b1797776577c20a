/*
 * Creates the main window and hands it a callback that opens the options dialog.
 */
#include "shell/app_composition_ui.h"

#include "options/spell_options_dialog.h"
#include "shell/program_context.h"

namespace vs {

AppComposition::AppComposition(ProgramContext& context) : context_(context)
{
    main_ = std::make_unique<frmMain>(context_, makeDialogs());
}

// Defined here, where both window types are complete, as unique_ptr needs to delete them.
AppComposition::~AppComposition() = default;

MainWindowDialogs AppComposition::makeDialogs()
{
    MainWindowDialogs dialogs;
    dialogs.showOptions = [this] {
        if (!options_)
            options_ = std::make_unique<frmSpellOptions>(context_);
        options_->exec();
    };
    return dialogs;
}

} // namespace vs
