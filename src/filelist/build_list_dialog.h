#pragma once

#include "filelist/list_builder.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vs {

class FileListEntries;
class ProgramContext;

// frmBuildList: the small progress window of the subdirectory walk. Build()
// shows it modally; its showing starts the walk, which serves the count
// label and Cancel once per directory and hides the window at the end.
class frmBuildList : public QDialog {
    Q_OBJECT
public:
    frmBuildList(ProgramContext& context, QWidget* parent = nullptr);
    ~frmBuildList() override;

    static inline const QString kTag = QStringLiteral("BuildList");
    static constexpr int kHelpContextId = 24;

    // `leftOut`, when given, counts what the walk left out.
    BuildStatus Build(const QString& strBuildDir, const QString& strBuildMask, FileListEntries& target,
        LeftOut* leftOut = nullptr);
    void cmdCancel_Click();

    static QString FoundText(int count) { return QString::number(count) + tr(" files found"); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { cmdCancel_Click(); }

private:
    void Form_Activate();
    void ClearBuildList();
    bool serve(int found);

    QLabel* lblFound;
    QPushButton* cmdCancel;

    ProgramContext& context_;
    LeftOut* leftOut_ = nullptr;
    QString strBuildDir;
    QString strBuildMask;
    FileListEntries* lstBuildTarget = nullptr;
    BuildStatus status_ = BuildStatus::Complete;
    int intFound = 0;
    bool booBusy = false;
    bool booCancel = false;
};

} // namespace vs
