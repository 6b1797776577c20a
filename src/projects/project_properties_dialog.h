#pragma once

#include "projects/details_checks.h"
#include "projects/project_preview.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vs {

class EntryBox;
class ProgramContext;
class frmBrowse;

// frmDetails (Project Properties): creates a project (intDetailsMode 0) or
// edits the row its opener has selected (1). The opener asks for a mode with
// RequestDetails, then shows it modally; the result is
// booDetailsCancelled, the table and the settings file. Refresh previews the
// project's files into the selected-file list and the row's file count.
class frmDetails : public QDialog {
    Q_OBJECT
public:
    using RowSource = std::function<int()>;
    using BrowserSource = std::function<frmBrowse&()>;
    using ScreenCheck = std::function<bool(const QWidget*)>;

    // selectedRow: the row of the Project Manager's selected entry (edit mode).
    // browser: the directory browser, loaded on first use.
    // preview: Refresh's list and OK's file-system questions.
    frmDetails(ProgramContext& context, RowSource selectedRow, BrowserSource browser, ProjectPreview preview,
        QWidget* parent = nullptr, const ScreenCheck& isScreen1024x768 = {});

    static inline const QString kTag = QStringLiteral("Details");
    static constexpr int kHelpContextId = 15;
    static constexpr int kPreviewHeightTwips1024x768 = 1584;

    void Form_Activate();
    void ShowProject(int row);
    void ClearFields();
    void InvalidateFileList();
    void cmdRefresh_Click();
    void cmdBrowse_Click();
    void cmdBrowseBackup_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    int intEditRow = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void Form_Load(const ScreenCheck& isScreen1024x768);
    void setPreviewCaption(int count);
    // Says whether the directory's site file sets this project's runs.
    void showSiteNotice();
    // The browser's choice for the box's directory; empty when cancelled.
    QString browseFrom(const QString& start);
    void focusOn(DetailsFocus focus);

    ProgramContext& context_;
    RowSource selectedRow_;
    BrowserSource browser_;
    ProjectPreview preview_;
    // The two fields the dialog carries without showing them.
    QString strHomePage;
    bool booOnlyScanLinked = false;

    QGroupBox* Frame3D1;
    EntryBox* txtProject;
    EntryBox* txtCode;
    QGroupBox* fraLocation;
    EntryBox* txtDirectory;
    QPushButton* cmdBrowse;
    QCheckBox* chkIncludeSubs;
    EntryBox* txtBackupTo;
    QPushButton* cmdBrowseBackup;
    EntryBox* txtMask;
    QPushButton* cmdRefresh;
    QLabel* lblSiteFile;
    QGroupBox* frameFiles;
    QListWidget* lstFileList;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};

} // namespace vs
