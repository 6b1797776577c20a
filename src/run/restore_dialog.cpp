/*
 * Shows the recorded runs and the state of their pages, and hands the ticked pages to
 * RestorePages. Showing the dialog loads the records into runs_, and choosing a run fills the page
 * list from it. Rows stand for list positions throughout: a row of lstRuns is an index into runs_,
 * and a row of lstPages an index into that run's pages. After a restore the page list is filled
 * again from the same record, which RestorePages has updated.
 */
#include "run/restore_dialog.h"

#include "base/desktop.h"
#include "projects/program_context.h"
#include "widgets/window_helpers_ui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vs {

frmRestore::frmRestore(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(tr("Restore from Backups"));
    setModal(true);
    buildControls();
}

void frmRestore::buildControls()
{
    lstRuns = Named(new QTreeWidget, "lstRuns");
    lstRuns->setHeaderLabels({ tr("Date"), tr("Project"), tr("Pages modified") });
    lstRuns->setRootIsDecorated(false);
    lstRuns->setAllColumnsShowFocus(true);
    lstRuns->setAccessibleName(tr("Runs"));
    lstPages = Named(new QTreeWidget, "lstPages");
    lstPages->setHeaderLabels({ tr("Page"), tr("Now") });
    lstPages->setRootIsDecorated(false);
    lstPages->setAllColumnsShowFocus(true);
    lstPages->setAccessibleName(tr("Pages of the run"));
    lstPages->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Otherwise the last column would stretch too; this way the page column takes the free width
    // and the state column keeps the width ShowPages gives it.
    lstPages->header()->setStretchLastSection(false);
    lblRuns = Named(BuddyLabel(tr("R&uns that modified pages:"), lstRuns), "lblRuns");
    lblPages
        = Named(BuddyLabel(tr("&Pages of the chosen run (ticked ones are restored):"), lstPages), "lblPages");

    cmdRestore = NamedButton(tr("&Restore"), "cmdRestore");
    cmdClose = NamedButton(tr("Close"), "cmdClose");
    cmdHelp = NamedButton(tr("&Help"), "cmdHelp");
    // In a QDialog, Enter presses an auto-default button; switched off, Enter in a list cannot
    // start a restore.
    for (QPushButton* b : { cmdRestore, cmdClose, cmdHelp })
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRestore);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRuns);
    layout->addWidget(lstRuns, 1);
    layout->addWidget(lblPages);
    layout->addWidget(lstPages, 2);
    layout->addLayout(buttons);
    resize(PixelsFromTwipsX(this, 9000), PixelsFromTwipsY(this, 6000));

    SetHelpContextId(this, context_.desktop, kHelpContextId);
    connect(lstRuns, &QTreeWidget::currentItemChanged, this, &frmRestore::ShowPages);
    connect(cmdRestore, &QPushButton::clicked, this, &frmRestore::cmdRestore_Click);
    // reject() ends in done(), so closing this way saves the window position too.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRestore::cmdHelp_Click);
}

void frmRestore::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, as when a minimised window returns. Loading
    // again then would lose the chosen run and the ticks.
    if (e->spontaneous())
        return;
    RestoreWindowPos(this, context_.settings, kTag);
    LoadRuns();
}

void frmRestore::done(int result)
{
    SaveWindowPos(this, context_.settings, kTag);
    QDialog::done(result);
}

void frmRestore::LoadRuns()
{
    runs_ = ReadRunRecords(RunRecordsFolder(context_.strAppPath));
    lstRuns->clear();
    // Items are added in the order of runs_ because currentRun uses the row as index; sorting or
    // filtering the list alone would pair rows with the wrong runs.
    for (const RunRecord& run : std::as_const(runs_)) {
        const QString project = run.projectName.isEmpty()
            ? run.projectCode
            : run.projectName + QStringLiteral(" (") + run.projectCode + QLatin1Char(')');
        lstRuns->addTopLevelItem(new QTreeWidgetItem({ QLocale().toString(run.date, QLocale::ShortFormat),
            project, QString::number(run.pages.size()) }));
    }
    for (int column = 0; column < lstRuns->columnCount(); ++column)
        lstRuns->resizeColumnToContents(column);
    if (lstRuns->topLevelItemCount() > 0)
        lstRuns->setCurrentItem(lstRuns->topLevelItem(0));
    // Needed when there are no runs: no item becomes current then, yet the page list must be
    // emptied and the Restore button disabled.
    ShowPages();
}

RunRecord* frmRestore::currentRun()
{
    const int row = lstRuns->currentItem() ? lstRuns->indexOfTopLevelItem(lstRuns->currentItem()) : -1;
    // The pointer leads into runs_, so it must not be kept across LoadRuns, which replaces the
    // list.
    return row >= 0 && row < runs_.size() ? &runs_[row] : nullptr;
}

void frmRestore::ShowPages()
{
    lstPages->clear();
    const RunRecord* run = currentRun();
    cmdRestore->setEnabled(run != nullptr);
    if (!run)
        return;
    for (const RecordedPage& page : run->pages) {
        // Reads and hashes the files on disk, so the state shown is that of this moment and a run
        // with many pages takes longer to show.
        const PageState state = CheckRecordedPage(page);
        auto* item = new QTreeWidgetItem({ page.page, PageStateText(state, page) });
        item->setToolTip(0, page.page);
        const bool restorable = state == PageState::AsWritten || state == PageState::ChangedSince;
        // Rows that cannot be restored are disabled and stay unticked, so cmdRestore_Click passes
        // over them. Pages changed since the run start ticked like the others; the question asked
        // before restoring covers them.
        item->setFlags(
            restorable ? item->flags() | Qt::ItemIsUserCheckable : item->flags() & ~Qt::ItemIsEnabled);
        item->setCheckState(0, restorable ? Qt::Checked : Qt::Unchecked);
        lstPages->addTopLevelItem(item);
    }
    lstPages->resizeColumnToContents(1);
}

void frmRestore::cmdRestore_Click()
{
    RunRecord* run = currentRun();
    if (!run)
        return;
    QList<int> chosen;
    QStringList changed;
    QDateTime restoredOn;
    for (int i = 0; i < lstPages->topLevelItemCount() && i < run->pages.size(); ++i) {
        const RecordedPage& page = run->pages[i];
        // Gathered from ticked and unticked pages alike, for the message that is shown when
        // nothing is ticked.
        if (page.restored.isValid())
            restoredOn = std::max(restoredOn, page.restored);
        if (lstPages->topLevelItem(i)->checkState(0) != Qt::Checked)
            continue;
        chosen << i;
        // The state is worked out again here, as the page may have changed since the list was
        // filled.
        if (CheckRecordedPage(page) == PageState::ChangedSince)
            changed << page.page;
    }
    if (chosen.isEmpty()) {
        ShowInfo(context_.desktop,
            restoredOn.isValid() ? tr("The pages of this run were restored already (")
                    + QLocale().toString(restoredOn, QLocale::ShortFormat) + QStringLiteral(").")
                                 : tr("No page of this run is ticked to be restored."));
        return;
    }
    // Stays false when no ticked page was found changed, so RestorePages leaves alone a page that
    // changes after this point. Answering No does not cancel the rest: with 5 pages ticked and 2
    // of them changed, the other 3 are still tried.
    bool includeChanged = false;
    if (!changed.isEmpty()) {
        includeChanged = AskYesNo(context_.desktop,
            tr("These pages were changed since the run wrote them:\r\n\r\n")
                + changed.join(QStringLiteral("\r\n"))
                + tr("\r\n\r\nRestoring them puts their backups back and loses those later changes. "
                     "Restore them too?"));
    }
    // The run goes in by reference and gets its restore times set inside runs_, which is why
    // ShowPages below can show them without reading the records again.
    const RestoreResult result
        = RestorePages(RunRecordsFolder(context_.strAppPath), *run, chosen, includeChanged);
    ShowInfo(context_.desktop,
        QString::number(result.restored)
            + (result.restored == 1 ? tr(" page restored.") : tr(" pages restored."))
            + QStringLiteral("\r\n\r\n") + result.lines.join(QStringLiteral("\r\n")));
    ShowPages();
}

void frmRestore::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

} // namespace vs
