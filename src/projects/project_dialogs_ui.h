#pragma once

#include "projects/project_preview.h"

#include <functional>
#include <memory>

class QWidget;

namespace vs {

class ProgramContext;
class frmBrowse;
class frmDetails;
class frmProject;

// The three project windows, each made on first use and kept: the Project
// Manager, Project Properties and the directory browser they share.
class ProjectDialogs {
public:
    // owner: the window they are shown over (made after this object).
    // preview: what Project Properties asks of the file lists.
    ProjectDialogs(ProgramContext& context, std::function<QWidget*()> owner, ProjectPreview preview);
    ~ProjectDialogs();

    // The main window's Select Project...
    void ShowProjectManager();
    // The project files dialog's Modify Project...: edits the current project
    // (the caller has asked with RequestDetails in edit mode); true when it was saved.
    bool ModifyCurrentProject();

    frmProject& projectManager();
    frmDetails& details();
    frmBrowse& browser();

private:
    ProgramContext& context_;
    std::function<QWidget*()> owner_;
    ProjectPreview preview_;
    std::unique_ptr<frmBrowse> browser_;
    std::unique_ptr<frmDetails> details_;
    std::unique_ptr<frmProject> projectManager_;
};

} // namespace vs
