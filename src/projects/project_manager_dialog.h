#pragma once

#include "projects/project_list.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace vs {

class ProgramContext;
class frmDetails;

// frmProject (Project Manager): lists the projects as "Name (Code)", sorted
// without regard to case, each entry carrying its table row. Select makes a
// project current; New... and Properties open Project Properties, which
// reads the row to edit from this list; Remove removes a project. Cancel is
// disabled after a removal until the next activation.
class frmProject : public QDialog {
    Q_OBJECT
public:
    using DetailsSource = std::function<frmDetails&()>;
    using ScreenCheck = std::function<bool(const QWidget*)>;

    frmProject(ProgramContext& context, DetailsSource details, QWidget* parent = nullptr,
        const ScreenCheck& isScreen1024x768 = {});

    static inline const QString kTag = QStringLiteral("Projects");
    static constexpr int kHelpContextId = 14;
    static constexpr int kListHeightTwips1024x768 = 1584;

    void Form_Activate();
    void FillProjectList();
    // The item data of the selected entry; 0 when none is selected.
    int SelectedRow() const;
    // How the project files dialog names the row to edit: one blank entry for it, selected.
    void ShowSingleEntry(int row);

    void cmdSelect_Click();
    void cmdCancel_Click();
    void cmdNew_Click();
    void cmdModify_Click();
    void cmdRemove_Click();
    void cmdHelp_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void Form_Load(const ScreenCheck& isScreen1024x768);
    void selectPosition(int position);
    // Shows Project Properties modally and comes back as an activation does.
    void runDetails();

    ProgramContext& context_;
    DetailsSource details_;
    CurrentBeforeRemovals removals_;

    QGroupBox* Frame3D1;
    QListWidget* lstProjects;
    QPushButton* cmdNew;
    QPushButton* cmdModify;
    QPushButton* cmdRemove;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};

} // namespace vs
