#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vs {

class ProgramEnvironment;
struct SpellOptionValues;

// frmSpellOptions: the options dialog. Every opening fills the language
// lists and loads every option from the settings file; OK stores them all,
// Cancel and the close box store nothing. OK and Cancel only hide it, so it
// stays loaded between openings.
class frmSpellOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmSpellOptions(ProgramEnvironment& context, QWidget* parent = nullptr);
    ~frmSpellOptions() override;

    static inline const QString kTag = QStringLiteral("Spell Options");
    static constexpr int kHelpContextId = 5;

    // The opening: runs each time the dialog is shown.
    void Form_Activate();
    void FillLanguageLists();
    void LoadOptions();
    bool optionsLoaded() const { return booOptionsLoaded; }

    void lstLanguage_Click();
    void lstSecondLanguage_Click();
    void cmbCustomList_LostFocus();
    void cmdEditCustom_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QGroupBox* buildDictionaryFrame();
    QGroupBox* buildSpellingFrame();
    QGroupBox* buildProgramFrame();
    SpellOptionValues valuesFromControls() const;

    ProgramEnvironment& context_;
    bool booOptionsLoaded = false;
    bool booPlaceOnShow = false; // unloaded by its close box: placed again like a fresh load

    QComboBox* lstLanguage;
    QComboBox* lstSecondLanguage;
    QComboBox* cmbCustomList;
    QPushButton* cmdEditCustom;
    QCheckBox* chkALT;
    QCheckBox* chkAttributes;
    QCheckBox* chkPageLang;
    QCheckBox* chkUCase;
    QCheckBox* chkNumbers;
    QCheckBox* chkSiteWords;
    QCheckBox* chkSuggest;
    QCheckBox* chkAlert;
    QCheckBox* chkSkipScript;
    QCheckBox* chkSkipCode;
    QCheckBox* chkSkipMarked;
    QRadioButton* optAddToCustom[4] = {}; // 1 to 3, as the options are numbered
    QCheckBox* chkAlwaysConfirm;
    QCheckBox* chkAudibleAlert;
    QCheckBox* chkBackup;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};

} // namespace vs
