/*
 * Runs the subdirectory walk behind a small modal window that shows a running count and a Cancel
 * button. Build stores its arguments in members and blocks in exec(); showing the window queues
 * Form_Activate, which empties the target list, starts the walk and ends the loop with done(). The
 * walk reports through serve, whose DoEvents lets a Cancel click in. That click sets booCancel,
 * which serve hands back to the walk as false, and Build returns the status left in status_.
 */
#include "filelist/build_list_dialog.h"

#include "base/desktop.h"
#include "filelist/file_list_entries.h"
#include "projects/program_context.h"
#include "widgets/window_helpers_ui.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vs {

frmBuildList::frmBuildList(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmBuildList"));
    // No title text and no close box: the walk ends by finishing or by Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // An empty title would show the program's name; a blank shows nothing.
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    SetHelpContextId(this, context_.desktop, kHelpContextId);

    auto* building = new QLabel(tr("Building file list..."));
    building->setObjectName(QStringLiteral("lblBuilding"));
    lblFound = new QLabel(FoundText(0));
    lblFound->setObjectName(QStringLiteral("lblFound"));
    lblFound->setMinimumWidth(PixelsFromTwipsX(this, 2400));
    cmdCancel = new QPushButton(tr("&Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Enter from pressing Cancel as the dialog's automatic default button.
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBuildList::cmdCancel_Click);

    QHBoxLayout* buttons = CentredButtonRow({ cmdCancel });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(building);
    layout->addWidget(lblFound);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    RestoreWindowPos(this, context_.settings, kTag);
}

frmBuildList::~frmBuildList()
{
    SaveWindowPos(this, context_.settings, kTag);
}

BuildStatus frmBuildList::Build(
    const QString& dir, const QString& mask, FileListEntries& target, LeftOut* leftOut)
{
    leftOut_ = leftOut;
    strBuildDir = dir;
    strBuildMask = mask;
    lstBuildTarget = &target;
    status_ = BuildStatus::Complete;
    lblFound->setText(FoundText(0));
    exec();
    // Both objects belong to the caller, so no pointer to them is kept past this call;
    // Form_Activate does nothing while the target is null.
    lstBuildTarget = nullptr;
    leftOut_ = nullptr;
    return status_;
}

void frmBuildList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The walk starts once the window is up, inside its own modal loop.
    QTimer::singleShot(0, this, &frmBuildList::Form_Activate);
}

void frmBuildList::Form_Activate()
{
    // A repeated show must not start a second walk, which would clear the list being filled.
    if (booBusy || !lstBuildTarget)
        return;
    booBusy = true;
    ClearBuildList();
    booCancel = false;
    // Lets the window paint and takes an early Cancel, in which case the walk is skipped.
    context_.desktop.DoEvents();
    if (!booCancel) {
        status_ = WalkDirectoryTree(
            context_.desktop, strBuildDir, strBuildMask, *lstBuildTarget,
            [this](int found) { return serve(found); }, leftOut_);
    }
    // Cancelling before the walk starts leaves status_ at Complete, so the flag decides.
    if (booCancel)
        status_ = BuildStatus::Cancelled;
    booBusy = false;
    done(QDialog::Accepted);
}

bool frmBuildList::serve(int found)
{
    intFound = found;
    lblFound->setText(FoundText(intFound));
    context_.desktop.DoEvents();
    return !booCancel;
}

void frmBuildList::ClearBuildList()
{
    if (lstBuildTarget)
        lstBuildTarget->clear();
    intFound = 0;
}

void frmBuildList::cmdCancel_Click()
{
    if (!AskYesNo(context_.desktop, tr("Are you sure?")))
        return;
    booCancel = true;
    booBusy = false;
    ClearBuildList();
}

void frmBuildList::closeEvent(QCloseEvent* event)
{
    SaveWindowPos(this, context_.settings, kTag);
    // Only the program's exit closes this window; a walk under way stops.
    booCancel = true;
    // QDialog's own handler would call reject(), which asks the Cancel question here.
    event->accept();
}

} // namespace vs
