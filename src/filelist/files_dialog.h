#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace vs {

class ProgramContext;

// frmFiles: the project files dialog. Each showing builds the current
// project's list afresh with an empty exclusion list; OK hands the files
// left in the list to the run (the selected-file list and the project's
// count), Cancel restores the count it found.
class frmFiles : public QDialog {
    Q_OBJECT
public:
    explicit frmFiles(ProgramContext& context, QWidget* parent = nullptr);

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

    QGroupBox* frameFiles;
    QListWidget* lstFileList;
    QGroupBox* frameExclude;
    QListWidget* lstExclude;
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

signals:
    // After each build of the list (and before an auto-confirmed OK).
    void listBuilt();

protected:
    void showEvent(QShowEvent* event) override;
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
    void MoveOne(QListWidget* from, QListWidget* to);
    void MoveAll(QListWidget* from, QListWidget* to);

    ProgramContext& context_;
    std::function<bool()> modifyProject_;
    bool booBusy = false;
    bool booResizing = false;
    bool expanded_ = false;
    int intSavedCount = 0;
    int timesBuilt_ = 0;
    QString strOtherFile;
};

} // namespace vs
