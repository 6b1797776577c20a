#include "shell/app_composition_ui.h"

#include "shell/program_context.h"

namespace vs {

AppComposition::AppComposition(ProgramContext& context) : context_(context)
{
    main_ = std::make_unique<frmMain>(context_, makeDialogs());
}

AppComposition::~AppComposition() = default;

MainWindowDialogs AppComposition::makeDialogs()
{
    MainWindowDialogs dialogs;
    return dialogs;
}

} // namespace vs
