#include "projects/project_manager_dialog.h"

#include "base/desktop.h"
#include "projects/details_request.h"
#include "projects/program_context.h"
#include "projects/project_list.h"
#include "projects/project_properties_dialog.h"
#include "widgets/window_helpers_ui.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vs {

namespace {

const char* const kLastProject = QT_TRANSLATE_NOOP("vs::frmProject",
    "The last defined project cannot be removed. Click Properties to change its definitions.");

} // namespace

frmProject::frmProject(
    ProgramContext& context, DetailsSource details, QWidget* parent, const ScreenCheck& isScreen1024x768)
    : QDialog(parent)
    , context_(context)
    , details_(std::move(details))
{
    setObjectName(QStringLiteral("frmProject"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Project Manager"));
    buildControls();
    Form_Load(isScreen1024x768 ? isScreen1024x768 : ScreenCheck(&IsScreen1024x768));
}

void frmProject::buildControls()
{
    lstProjects = new QListWidget;
    lstProjects->setObjectName(QStringLiteral("lstProjects"));
    lstProjects->setMinimumWidth(260);
    cmdNew = NamedButton(tr("&New..."), "cmdNew");
    cmdModify = NamedButton(tr("&Properties"), "cmdModify");
    cmdRemove = NamedButton(tr("&Remove"), "cmdRemove");
    Frame3D1 = new QGroupBox(tr("&Defined Projects"));
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    QVBoxLayout* projectButtons = ButtonColumn({ cmdNew, cmdModify, cmdRemove });
    auto* frame = new QHBoxLayout(Frame3D1);
    frame->addWidget(lstProjects, 1);
    frame->addLayout(projectButtons);

    cmdSelect = NamedButton(tr("&Select"), "cmdSelect");
    cmdSelect->setDefault(true);
    cmdCancel = NamedButton(tr("Cancel"), "cmdCancel");
    cmdHelp = NamedButton(tr("&Help"), "cmdHelp");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(12);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame3D1, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(lstProjects, &QListWidget::itemDoubleClicked, this, &frmProject::cmdSelect_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmProject::cmdNew_Click);
    connect(cmdModify, &QPushButton::clicked, this, &frmProject::cmdModify_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmProject::cmdRemove_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmProject::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProject::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmProject::cmdHelp_Click);
    SetHelpContextId(this, context_.desktop, kHelpContextId);
}

void frmProject::Form_Load(const ScreenCheck& isScreen1024x768)
{
    const int twips = isScreen1024x768(this) ? kListHeightTwips1024x768 : 2280;
    lstProjects->setFixedHeight(PixelsFromTwipsY(this, twips));
    RestoreWindowPos(this, context_.settings, kTag);
}

void frmProject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Treating one as a new opening would forget the removals made so far.
    if (event->spontaneous())
        return;
    // A new opening: nothing removed yet in it.
    removals_.Forget();
    Form_Activate();
}

void frmProject::Form_Activate()
{
    PointerHourglass(context_.desktop);
    FillProjectList();
    cmdCancel->setEnabled(true);
    PointerDefault(context_.desktop);
}

void frmProject::FillProjectList()
{
    lstProjects->clear();
    const ProjectTable& table = context_.projects;
    for (const ProjectListItem& entry : ProjectListEntries(table)) {
        auto* item = new QListWidgetItem(entry.text, lstProjects);
        item->setData(Qt::UserRole, entry.row);
        // While booHoldSelection is set the current row is not trusted to pick an entry;
        // cmdRemove_Click sets it around its refill.
        if (entry.row == table.intCurrentProject && !context_.booHoldSelection)
            lstProjects->setCurrentItem(item);
    }
}

int frmProject::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = lstProjects->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

void frmProject::ShowSingleEntry(int row)
{
    // SelectedRow then returns this row just as if the user had picked it from the full list. The
    // next FillProjectList replaces the blank entry.
    lstProjects->clear();
    auto* item = new QListWidgetItem(QStringLiteral(" "), lstProjects);
    item->setData(Qt::UserRole, row);
    lstProjects->setCurrentItem(item);
}

void frmProject::selectPosition(int position)
{
    // A position of -1 or one past the end leaves the selection as the refill made it.
    if (position < 0 || position >= lstProjects->count())
        return;
    lstProjects->setCurrentRow(position);
}

void frmProject::cmdSelect_Click()
{
    const int row = SelectedRow();
    if (row == 0)
        return;
    context_.projects.SelectProject(row);
    // An explicit choice replaces the project remembered before removals, so a later Reestablish
    // must not bring that one back.
    removals_.Forget();
    cmdCancel->setEnabled(true);
    lstProjects->setFocus();
    QDialog::done(Accepted);
}

void frmProject::cmdCancel_Click()
{
    lstProjects->setFocus();
    // A removal moves rows but not the current row, which may now name another
    // project or none.
    removals_.Reestablish(context_.projects);
    QDialog::done(Rejected);
}

void frmProject::reject()
{
    // QDialog sends both Esc and the window's close button through reject(), so these ways out
    // also restore the current project.
    cmdCancel_Click();
}

void frmProject::keyPressEvent(QKeyEvent* event)
{
    // Esc is the Cancel button's key, and does nothing while Cancel is disabled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !cmdCancel->isEnabled()) {
        // The base class would answer Esc with reject(); accepting the event here ends its
        // handling.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmProject::closeEvent(QCloseEvent* event)
{
    // Saved before the base handler runs, because that one calls reject() and so hides the dialog.
    SaveWindowPos(this, context_.settings, kTag);
    QDialog::closeEvent(event);
}

void frmProject::runDetails()
{
    details_().exec();
    context_.desktop.DoEvents();
    // Names, codes and the number of projects may have changed in the dialog, so the list is
    // filled again. This also enables Cancel.
    Form_Activate();
}

void frmProject::cmdNew_Click()
{
    ProjectTable& table = context_.projects;
    if (!CanAddProject(table)) {
        ShowWarning(context_.desktop, TableFullMessage());
        return;
    }
    PointerHourglass(context_.desktop);
    // Both values are taken before the dialog runs, since saving raises the count and the refill
    // moves the selection. Going from 3 to 4 projects selects the entry of row 4; an unchanged
    // count restores the position.
    const int countBefore = table.intProjectCount;
    const int position = lstProjects->currentRow();
    RequestDetails(context_, DetailsMode::New);
    runDetails();
    selectPosition(SelectionAfterNew(table, countBefore, position));
    ReleaseProjectSelection(context_);
    PointerDefault(context_.desktop);
}

void frmProject::cmdModify_Click()
{
    if (SelectedRow() == 0)
        return;
    PointerHourglass(context_.desktop);
    const int position = lstProjects->currentRow();
    // The mode has to be in the context before the dialog is shown, because its activation reads
    // it to decide what to load.
    RequestDetails(context_, DetailsMode::Edit);
    details_(); // loaded here on first use, under the hourglass
    PointerDefault(context_.desktop);
    runDetails();
    selectPosition(position);
    ReleaseProjectSelection(context_);
}

void frmProject::cmdRemove_Click()
{
    ProjectTable& table = context_.projects;
    if (table.intProjectCount <= 1) {
        ShowWarning(context_.desktop, tr(kLastProject));
        return;
    }
    const int row = SelectedRow();
    if (row == 0)
        return;
    if (!AskYesNo(context_.desktop, tr("Are you sure?")))
        return;
    PointerHourglass(context_.desktop);
    removals_.NoteRemoval(table);
    const int position = lstProjects->currentRow();
    table.RemoveProject(row);
    context_.booHoldSelection = true;
    FillProjectList();
    context_.booHoldSelection = false;
    selectPosition(SelectionAfterRemove(table, position));
    cmdCancel->setEnabled(false);
    PointerDefault(context_.desktop);
}

void frmProject::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

} // namespace vs
