#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vs {

class ProgramContext;
struct TagChangeRequest;

// frmWithTag: "Changing Word Containing Embedded HTML Tags". Shows a changed
// word whose tags lie inside it and lets the person edit the proposed HTML;
// only OK, Cancel and Esc close it (its close box is refused). What was
// answered is remembered by the run, not here.
class frmWithTag : public QDialog {
    Q_OBJECT
public:
    explicit frmWithTag(ProgramContext& context, QWidget* parent = nullptr);

    static inline const QString kTag = QStringLiteral("Speller Tags");
    static constexpr int kHelpContextId = 17;
    static constexpr int kMaxChangeTo = 1024;
    static QString ExplanationText();

    // True for OK, with request.strCorrectedText as the person left it.
    bool GetCorrectedText(TagChangeRequest& request);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void reject() override;

    QGroupBox* frameOpt[3];
    QLabel* lblGeneric[6];
    QLineEdit* txtOriginalWord;
    QLineEdit* txtReplacedWord;
    QPlainTextEdit* txtOriginalHTML;
    QPlainTextEdit* txtReplaceHTML;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void LimitChangeTo();

    ProgramContext& context_;
    bool booOK = false;
};

} // namespace vs
