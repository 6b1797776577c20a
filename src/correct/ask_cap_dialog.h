#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vs {

class ProgramContext;

// frmAskCap: "Add Capitalized Word". Asks whether a word added to the custom
// dictionary is always written with its capital. It has no close box and no
// default button; Esc answers Yes. Loaded once and only hidden, so its check
// box keeps its state for the program's life.
class frmAskCap : public QDialog {
    Q_OBJECT
public:
    explicit frmAskCap(ProgramContext& context, QWidget* parent = nullptr);

    static inline const QString kTag = QStringLiteral("Ask Cap Word");
    static constexpr int kHelpContextId = 20;

    // True for Yes (add the word unchanged), false for No (add both forms);
    // booDoNotAskAgain: the state of "Do not ask me again".
    bool AddCapOnly(const QString& strWord, bool& booDoNotAskAgain);

    void cmdYes_Click();
    void cmdNo_Click();
    void cmdHelp_Click();
    void reject() override;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* lblWord;
    QCheckBox* chkDefault;
    QPushButton* cmdYes;
    QPushButton* cmdNo;
    QPushButton* cmdHelp;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();

    ProgramContext& context_;
    bool booYes = true;
};

} // namespace vs
