#pragma once

#include "filelist/file_exclusion.h"

#include <QDialog>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QListView;
class QPushButton;

namespace vs {

class FramePlacement;
class PathListModel;
class ProgramContext;

// frmFiles: the project files dialog. Each showing builds the current
// project's list afresh with an empty exclusion list; OK hands the files
// left in the list to the run (the selected-file list and the project's
// count), Cancel restores the count it found. The two lists and their moves
// are a FileExclusion; the dialog reads the selection, calls it and shows
// the result.
class frmFiles : public QDialog {
    Q_OBJECT
public:
    explicit frmFiles(ProgramContext& context, QWidget* parent = nullptr);
    ~frmFiles() override;

    static inline const QString kTag = QStringLiteral("Files");
    static constexpr int kHelpContextId = 12;
    static constexpr int kMinimumWidthTwips = 5700;

    void SetOKCaption(const QString& caption);
    // Edits the current project; true when it was changed (not cancelled).
    // Modify Project... stays disabled until it is set.
    void SetModifyProject(std::function<bool()> modifyProject);

    // The activation step: rebuild, lay out, focus OK.
    void Form_Activate();
    bool isExpanded() const { return expanded_; }
    // How many times the list has been built since the dialog was made.
    int timesBuilt() const { return timesBuilt_; }

    void cmdModify_Click();
    void cmdExclude_Click();
    void cmdOther_Click();
    void cmdDown_Click();
    void cmdUp_Click();
    void cmdReset_Click();
    void cmdIncAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

signals:
    // After each build of the list (and before an auto-confirmed OK).
    void listBuilt();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override { cmdCancel_Click(); }

private:
    void buildControls();
    void Form_Load();
    void BuildFileList();
    void LoadFileList();
    void UpdateButtons();
    void UpdateCaptions();
    void ShowCollapsed();
    void Form_Resize();
    void FitHeight();
    void ChangeLists(const std::function<ExclusionMove()>& move);

    QGroupBox* frameFiles;
    QListView* lstFileList;
    QLabel* lblLeftOut;
    QGroupBox* frameExclude;
    QListView* lstExclude;
    QPushButton* cmdModify;
    QPushButton* cmdExclude;
    QPushButton* cmdOther;
    QPushButton* cmdDown;
    QPushButton* cmdUp;
    QPushButton* cmdReset;
    QPushButton* cmdIncAll;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    ProgramContext& context_;
    FileExclusion exclusion_;
    PathListModel* includedModel_;
    PathListModel* excludedModel_;
    std::function<bool()> modifyProject_;
    bool booBusy = false;
    bool booResizing = false;
    bool expanded_ = false;
    int intSavedCount = 0;
    int timesBuilt_ = 0;
    QString strOtherFile;
    std::unique_ptr<FramePlacement> placement_;
};

} // namespace vs
