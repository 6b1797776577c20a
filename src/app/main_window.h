#pragma once

#include "app/ready_to_check.h"

#include <QWidget>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vs {

class ProgramContext;

// The windows the main window opens, provided by the program's start-up.
// A button whose window is not provided stays disabled.
struct MainWindowDialogs {
    std::function<void()> showProjectManager;
    ShowFilesDialog showFilesDialog;
    std::function<void()> showOptions;
    std::function<void()> showSpellCheck;
    std::function<void()> showRestore;
};

// frmMain: the start-up window and hub of the program.
class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain(ProgramContext& context, MainWindowDialogs dialogs, QWidget* parent = nullptr);

    static inline const QString kTag = QStringLiteral("Spell Main");
    static constexpr int kHelpContextId = 1;

    void ShowCurrentSelection();
    // The activation step: the Getting Started box on the first one.
    void Form_Activate();
    void ExitProgram();

    void cmdProject_Click();
    void cmdFiles_Click();
    void cmdOptions_Click();
    void cmdTool_Click();
    void cmdHelp_Click();
    void cmdRestore_Click();
    void cmdExit_Click();
    void ShowVersion();

    bool ReadyToCheck();
    const QString& confirmRefresh() const { return strConfirmRefresh; }

    static QString GettingStartedText();
    static QString VersionText();
    static constexpr int kInternalErrorNumber = 51;

signals:
    // ExitProgram has closed every window and is about to quit the event loop.
    void programEnding();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InitMain();
    void ShowSpellCheckError(int number);
    void buildControls();

    ProgramContext& context_;
    MainWindowDialogs dialogs_;
    QString strConfirmRefresh;
    bool booGettingStartedShown = false;
    bool exiting_ = false;

    QGroupBox* Frame3D2;
    QLabel* lblProject;
    QLabel* lblFiles;
    QPushButton* cmdProject;
    QPushButton* cmdFiles;
    QFrame* frameTool;
    QLabel* picIcon;
    QPushButton* cmdTool;
    QPushButton* cmdHelp;
    QPushButton* cmdOptions;
    QPushButton* cmdRestore;
    QPushButton* cmdExit;
};

} // namespace vs
