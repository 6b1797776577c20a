/*
 * Connects the main window to the program's other windows through a set of callbacks, so that it
 * opens them without knowing their classes. The project dialogs are made at once; the others are
 * made by the first call of their callback, as children of the main window, and reused after that.
 * The callbacks capture this object and must not be called after it is gone.
 */
#include "app/app_composition_ui.h"

#include "correct/correction_prompts_ui.h"
#include "filelist/build_list_ui.h"
#include "filelist/files_dialog.h"
#include "options/spell_options_dialog.h"
#include "projects/program_context.h"
#include "projects/project_dialogs_ui.h"
#include "run/restore_dialog.h"

namespace vs {

AppComposition::AppComposition(ProgramContext& context)
    : context_(context)
{
    // main_ is still null while makeDialogs and the frmMain constructor run, so neither may call a
    // callback yet.
    main_ = std::make_unique<frmMain>(context_, makeDialogs());
}

// Defined here, where the classes the header only declares are complete, as unique_ptr needs to
// delete them.
AppComposition::~AppComposition() = default;

MainWindowDialogs AppComposition::makeDialogs()
{
    MainWindowDialogs dialogs;
    // The parent is passed as a function because main_ is not set yet; it is read when called.
    projects_ = std::make_unique<ProjectDialogs>(
        context_, [this] { return static_cast<QWidget*>(main_.get()); }, ProjectPreviewFor(context_));
    dialogs.showProjectManager = [this] { projects_->ShowProjectManager(); };
    dialogs.showFilesDialog = [this](const QString& okCaption) {
        if (!files_) {
            files_ = std::make_unique<frmFiles>(context_, main_.get());
            files_->SetModifyProject([this] { return projects_->ModifyCurrentProject(); });
        }
        files_->SetOKCaption(okCaption);
        files_->exec();
    };
    dialogs.showSpellCheck = [this] {
        if (!spellCheck_)
            spellCheck_ = std::make_unique<frmSpellCheck>(context_, main_.get(), CorrectionDialogs(context_));
        spellCheck_->exec();
        // Hiding the run window hands control back to the main window.
        main_->raise();
        main_->activateWindow();
    };
    dialogs.showRestore = [this] {
        if (!restore_)
            restore_ = std::make_unique<frmRestore>(context_, main_.get());
        restore_->exec();
    };
    dialogs.showOptions = [this] {
        if (!options_)
            options_ = std::make_unique<frmSpellOptions>(context_, main_.get());
        options_->exec();
    };
    return dialogs;
}

CorrectionPromptMaker CorrectionDialogs(ProgramContext& context)
{
    // The maker keeps a reference to the context, which must outlive it.
    return [&context](QWidget* owner) -> std::unique_ptr<CorrectionPrompt> {
        return std::make_unique<CorrectionPromptsUi>(context, owner);
    };
}

} // namespace vs
