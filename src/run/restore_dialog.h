#pragma once

#include "run/run_records.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vs {

class ProgramContext;

// frmRestore: "Restore from Backups". Lists the runs that modified pages
// (newest first: date, project, pages modified) and, for the chosen run, its
// pages with where each stands now. Restore puts the ticked pages' backups
// back; a page changed since the run is restored only after the person, shown
// which pages differ, agrees.
class frmRestore : public QDialog {
    Q_OBJECT
public:
    explicit frmRestore(ProgramContext& context, QWidget* parent = nullptr);

    static constexpr int kHelpContextId = 21;
    static inline const QString kTag = QStringLiteral("Restore");

    // Reads the records again and shows them.
    void LoadRuns();
    void cmdRestore_Click();
    void cmdHelp_Click();

    QLabel* lblRuns;
    QTreeWidget* lstRuns;
    QLabel* lblPages;
    QTreeWidget* lstPages;
    QPushButton* cmdRestore;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void ShowPages();
    RunRecord* currentRun();

    ProgramContext& context_;
    QList<RunRecord> runs_;
};

} // namespace vs
