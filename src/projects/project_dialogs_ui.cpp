#include "projects/project_dialogs_ui.h"

#include "base/desktop.h"
#include "projects/program_context.h"
#include "projects/project_manager_dialog.h"
#include "projects/project_properties_dialog.h"
#include "widgets/browse_dialog.h"

namespace vs {

ProjectDialogs::ProjectDialogs(
    ProgramContext& context, std::function<QWidget*()> owner, ProjectPreview preview)
    : context_(context)
    , owner_(std::move(owner))
    , preview_(std::move(preview))
{
}

// The Project Manager and the browser go before the dialog they are parented to.
ProjectDialogs::~ProjectDialogs()
{
    projectManager_.reset();
    browser_.reset();
    details_.reset();
}

frmProject& ProjectDialogs::projectManager()
{
    if (!projectManager_)
        projectManager_ = std::make_unique<frmProject>(
            context_, [this]() -> frmDetails& { return details(); }, owner_());
    return *projectManager_;
}

frmDetails& ProjectDialogs::details()
{
    if (!details_) {
        details_ = std::make_unique<frmDetails>(
            context_, [this] { return projectManager().SelectedRow(); },
            [this]() -> frmBrowse& { return browser(); }, preview_, owner_());
    }
    return *details_;
}

frmBrowse& ProjectDialogs::browser()
{
    // Being a child of Project Properties, the browser causes that dialog to be made first if
    // necessary.
    if (!browser_)
        browser_ = std::make_unique<frmBrowse>(context_, &details());
    return *browser_;
}

void ProjectDialogs::ShowProjectManager()
{
    projectManager().exec();
}

bool ProjectDialogs::ModifyCurrentProject()
{
    PointerHourglass(context_.desktop);
    // Must come before the dialog runs, because Project Properties asks the Project Manager for
    // its selected row.
    projectManager().ShowSingleEntry(context_.projects.intCurrentProject);
    frmDetails& dialog = details();
    PointerDefault(context_.desktop);
    dialog.exec();
    // The dialog's outcome is read from the shared context, not from exec().
    return !context_.booDetailsCancelled;
}

} // namespace vs
