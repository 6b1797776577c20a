#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vs {

class ProgramContext;
class WordDecisions;

// frmCheckWord: the Word Not in Dictionary dialog. GetNewSpelling shows what
// the run's WordDecisions hold for one flagged word and keeps the dialog up
// until a button's decision says it may hide; the Change To box and the
// suggestion list report every change back to the decisions. Loaded once,
// hidden after each decision; it keeps its width for the program's life.
class frmCheckWord : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckWord(ProgramContext& context, QWidget* parent = nullptr);

    static inline const QString kTag = QStringLiteral("Speller Word");
    static constexpr int kHelpContextId = 18;
    static constexpr int kMinimumWidthTwips = 6468;
    static constexpr int kHeightTwips = 5424;

    // Shows the word modally; true once a decision has hidden the dialog.
    bool GetNewSpelling(WordDecisions& decisions);
    // The activation step of the current showing has run.
    bool activated() const { return activated_; }

    void cmdIgnore_Click();
    void cmdIgnoreAll_Click();
    void cmdChange_Click();
    void cmdChangeAll_Click();
    void cmdAdd_Click();
    void cmdSuggest_Click();
    void cmdHelp_Click();
    void cmdCancel_Click();
    // Takes back the file's last decision; Ctrl+Z too, unless the Change To
    // box has typing of its own to undo.
    void cmdUndo_Click();
    // Esc is Skip File.
    void reject() override;

    QLabel* lblGeneric[3];
    QLabel* lblOld;
    QLineEdit* txtNew;
    QListWidget* lstSuggestions;
    QPushButton* cmdIgnore;
    QPushButton* cmdIgnoreAll;
    QPushButton* cmdChange;
    QPushButton* cmdChangeAll;
    QPushButton* cmdAdd;
    QPushButton* cmdSuggest;
    QPushButton* cmdHelp;
    QPushButton* cmdCancel;
    QPushButton* cmdUndo;
    QLabel* lblAddTo;
    QComboBox* cmbAddTo;
    QGroupBox* fraView;
    QPlainTextEdit* txtContext;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void ShowContext();
    void SelectWord(qsizetype start, qsizetype length);
    void ShowCaption();
    void FillSuggestions();
    void ChangeButtons();
    void txtNew_Change(const QString& text);
    void lstSuggestions_Click();
    void lstSuggestions_DblClick();
    // Runs one decision; the dialog hides when it says so.
    void Decide(bool (WordDecisions::*decision)());
    void SavePlacement();
    void PlaceBesideOwner();

    ProgramContext& context_;
    WordDecisions* decisions_ = nullptr;
    // The Change To text the dialog opened with: once the person's text
    // differs, Enter changes the word rather than ignore it.
    QString openedWith_;
    bool booResizing = false;
    bool filling_ = false;
    bool activated_ = false;
    bool besideOwner_ = false;
};

} // namespace vs
