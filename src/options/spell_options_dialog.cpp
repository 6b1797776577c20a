/*
 * Builds the options window and carries values between its controls and the settings file. Each
 * showing by the program runs Form_Activate, which refills the language lists and reloads every
 * option, so edits dropped by Cancel do not reappear. OK collects the controls into a
 * SpellOptionValues and writes them in one go. The flag booOptionsLoaded separates a language
 * chosen by the user from one selected by the loading code, and booPlaceOnShow carries a close by
 * the close box over to the next showing.
 */
#include "options/spell_options_dialog.h"

#include "base/desktop.h"
#include "base/program_environment.h"
#include "options/custom_dictionary_name.h"
#include "options/language_table.h"
#include "options/spell_options.h"
#include "widgets/window_helpers_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vs {

namespace {

} // namespace

// Only builds and places the window. The controls hold no option values until showEvent runs
// Form_Activate.
frmSpellOptions::frmSpellOptions(ProgramEnvironment& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmSpellOptions"));
    setWindowTitle(tr("HTML Veriscribe Options"));
    // With CustomizeWindowHint the title bar gets just the parts listed here, so there is no
    // minimise, maximise or context help button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    RestoreWindowPos(this, context_.settings, kTag);
}

frmSpellOptions::~frmSpellOptions() = default;

// Creates the dictionary controls and sets their member pointers. The frame has no parent yet;
// buildControls puts it into the dialog's layout, and from then on the dialog owns it and what it
// holds.
QGroupBox* frmSpellOptions::buildDictionaryFrame()
{
    auto* frame = Named(new QGroupBox(tr("Dictionary Options")), "fraDictionary");
    lstLanguage = Named(new QComboBox, "lstLanguage");
    lstSecondLanguage = Named(new QComboBox, "lstSecondLanguage");
    cmbCustomList = Named(new QComboBox, "cmbCustomList");
    cmbCustomList->setEditable(true);
    // The list shows the files present; typing a name must not add a row.
    cmbCustomList->setInsertPolicy(QComboBox::NoInsert);
    cmbCustomList->setMinimumContentsLength(16);
    // An editable QComboBox is the focus proxy of its line edit, so focus events arrive at the box
    // itself. The filter sees them there, and cmdOK_Click can ask the box for hasFocus().
    cmbCustomList->installEventFilter(this);
    cmdEditCustom = NamedButton(tr("&Edit..."), "cmdEditCustom");
    chkPageLang = Named(new QCheckBox(tr("Use the lan&guage of the page")), "chkPageLang");
    chkPageLang->setToolTip(tr("Text inside lang=\"...\" is checked with that language's dictionary"));

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(BuddyLabel(tr("&Dictionary language:"), lstLanguage));
    layout->addWidget(lstLanguage);
    layout->addWidget(BuddyLabel(tr("Secondary &language:"), lstSecondLanguage));
    layout->addWidget(lstSecondLanguage);
    layout->addWidget(chkPageLang);
    layout->addWidget(BuddyLabel(tr("Custom dictionary &file to use:"), cmbCustomList));
    auto* custom = new QHBoxLayout;
    custom->addWidget(cmbCustomList, 1);
    custom->addWidget(cmdEditCustom);
    layout->addLayout(custom);
    chkSiteWords = Named(
        new QCheckBox(tr("Add words to the s&ite's word list when the site has one")), "chkSiteWords");
    layout->addWidget(chkSiteWords);
    return frame;
}

QGroupBox* frmSpellOptions::buildSpellingFrame()
{
    auto* frame = Named(new QGroupBox(tr("Spelling Options")), "fraSpelling");
    chkALT = Named(new QCheckBox(tr("Check &ALT attribute of IMG tags")), "chkALT");
    chkAttributes = Named(new QCheckBox(tr("Check attribute te&xt")), "chkAttributes");
    chkUCase = Named(new QCheckBox(tr("Ignore words in &UPPERCASE")), "chkUCase");
    chkNumbers = Named(new QCheckBox(tr("Ignore words with &numbers")), "chkNumbers");
    chkSuggest = Named(new QCheckBox(tr("&Suggest alternatives")), "chkSuggest");
    chkAlert = Named(new QCheckBox(tr("Alert to unrecognized &Replace words")), "chkAlert");
    chkSkipScript = Named(new QCheckBox(tr("Skip SCRIP&T and STYLE contents")), "chkSkipScript");
    chkSkipCode = Named(new QCheckBox(tr("Skip code and &preformatted text")), "chkSkipCode");
    chkSkipMarked = Named(new QCheckBox(tr("Skip text marked n&ot to be checked")), "chkSkipMarked");
    auto* capLabel
        = Named(new QLabel(tr("When adding capitalized words to the custom dictionary:")), "lblAddToCustom");
    capLabel->setWordWrap(true);
    const QString captions[4] = { {}, tr("As&k if word is always capitalized"),
        tr("Add as \"al&ways capitalized\""), tr("Add as \"not always capitali&zed\"") };
    // The index is the value of intAddToCustom (1 Ask, 2 Cap, 3 Both), so loading can index the
    // array directly. Slot 0 stays null and must not be used. Sharing the frame as parent makes
    // the three buttons exclude each other.
    for (int i = 1; i <= 3; ++i) {
        optAddToCustom[i] = new QRadioButton(captions[i]);
        optAddToCustom[i]->setObjectName(QStringLiteral("optAddToCustom_%1").arg(i));
    }

    auto* layout = new QVBoxLayout(frame);
    for (QCheckBox* box : { chkALT, chkAttributes, chkUCase, chkNumbers, chkSuggest, chkAlert, chkSkipScript,
             chkSkipCode, chkSkipMarked })
        layout->addWidget(box);
    layout->addSpacing(8);
    layout->addWidget(capLabel);
    for (int i = 1; i <= 3; ++i)
        layout->addWidget(optAddToCustom[i]);
    layout->addStretch(1);
    return frame;
}

QGroupBox* frmSpellOptions::buildProgramFrame()
{
    auto* frame = Named(new QGroupBox(tr("Program Options")), "fraProgram");
    chkAlwaysConfirm = Named(new QCheckBox(tr("Always &confirm file list")), "chkAlwaysConfirm");
    chkAudibleAlert = Named(new QCheckBox(tr("Audi&ble alert")), "chkAudibleAlert");
    chkBackup = Named(new QCheckBox(tr("&Make backups")), "chkBackup");
    auto* layout = new QVBoxLayout(frame);
    for (QCheckBox* box : { chkAlwaysConfirm, chkAudibleAlert, chkBackup })
        layout->addWidget(box);
    return frame;
}

// The three frame builders must run before the connections below, which use the pointers they set.
void frmSpellOptions::buildControls()
{
    QGroupBox* dictionary = buildDictionaryFrame();
    QGroupBox* spelling = buildSpellingFrame();
    QGroupBox* program = buildProgramFrame();
    const OkCancelHelp buttons = MakeOkCancelHelp();
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;

    auto* frames = new QGridLayout;
    frames->addWidget(dictionary, 0, 0);
    frames->addWidget(program, 1, 0);
    // The spelling frame is the tallest, so it fills the second column across both rows.
    frames->addWidget(spelling, 0, 1, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons.row);
    // The window takes the size its layout asks for and the user cannot drag it to another.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetHelpContextId(this, context_.desktop, kHelpContextId);
    // currentIndexChanged also fires when code changes the selection, not only on a click. The
    // language slots therefore test booOptionsLoaded before they look for a dictionary.
    connect(lstLanguage, &QComboBox::currentIndexChanged, this, &frmSpellOptions::lstLanguage_Click);
    connect(
        lstSecondLanguage, &QComboBox::currentIndexChanged, this, &frmSpellOptions::lstSecondLanguage_Click);
    connect(cmdEditCustom, &QPushButton::clicked, this, &frmSpellOptions::cmdEditCustom_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSpellOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpellOptions::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSpellOptions::cmdHelp_Click);
}

void frmSpellOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Loading again then would throw away what the user has changed but not yet stored.
    if (event->spontaneous())
        return;
    // Set by closeEvent after the close box was used. The window goes back to its last saved
    // position, once.
    if (booPlaceOnShow) {
        booPlaceOnShow = false;
        RestoreWindowPos(this, context_.settings, kTag);
    }
    Form_Activate();
}

void frmSpellOptions::Form_Activate()
{
    // Filling the lists must not count as the user choosing a language.
    booOptionsLoaded = false;
    // The pointer stays an hourglass while the lists are filled and the settings read; both steps
    // must come before the flag is set.
    PointerHourglass(context_.desktop);
    FillLanguageLists();
    LoadOptions();
    booOptionsLoaded = true;
    PointerDefault(context_.desktop);
}

void frmSpellOptions::FillLanguageLists()
{
    // Clearing a list and adding its first row change the current index. The blockers keep those
    // changes from reaching the slots and lift when the function returns.
    const QSignalBlocker blockMain(lstLanguage);
    const QSignalBlocker blockSecond(lstSecondLanguage);
    lstLanguage->clear();
    lstSecondLanguage->clear();
    // "(none)" must be added first: it puts language i at row i + 1, which lstSecondLanguage_Click
    // and SecondLanguageName count on.
    lstSecondLanguage->addItem(kNoLanguage);
    for (int i = 0; i < kLanguageCount; ++i) {
        lstLanguage->addItem(LanguageAt(i).name);
        lstSecondLanguage->addItem(LanguageAt(i).name);
    }
}

void frmSpellOptions::LoadOptions()
{
    // The counterpart of valuesFromControls. A new option needs a line in both, or OK would store
    // a value the user never saw.
    const SpellOptionValues values = ReadSpellOptions(context_.settings);
    chkBackup->setChecked(values.booBackup);
    chkAlwaysConfirm->setChecked(values.booAlwaysConfirm);
    chkAudibleAlert->setChecked(values.booAudibleAlert);
    chkALT->setChecked(values.booALT);
    chkAttributes->setChecked(values.booAttributes);
    chkUCase->setChecked(values.booUCase);
    chkNumbers->setChecked(values.booNumbers);
    chkSiteWords->setChecked(values.booSiteWords);
    chkSuggest->setChecked(values.booSuggest);
    chkAlert->setChecked(values.booAlert);
    chkSkipScript->setChecked(values.booSkipScript);
    chkSkipCode->setChecked(values.booSkipCode);
    chkSkipMarked->setChecked(values.booSkipMarked);
    chkPageLang->setChecked(values.booPageLang);
    // ReadSpellOptions yields 1, 2 or 3 here, so the null slot 0 is not reached.
    optAddToCustom[values.intAddToCustom]->setChecked(true);

    cmbCustomList->clear();
    cmbCustomList->addItems(ListCustomDictionaries(context_.strAppPath));
    // Set after the rows, because filling an empty box selects its first row and shows that text.
    // The stored name may also be one that has no row.
    cmbCustomList->setEditText(values.strCustomDictionary);

    // Cleared here too, so that a direct call of LoadOptions raises no dictionary check. It stays
    // false until Form_Activate sets it again.
    booOptionsLoaded = false;
    lstLanguage->setCurrentIndex(values.intLanguage);
    lstSecondLanguage->setCurrentIndex(values.intSecondLanguage);
}

void frmSpellOptions::lstLanguage_Click()
{
    const int i = lstLanguage->currentIndex();
    // The index is -1 when no row is selected.
    if (!booOptionsLoaded || i < 0)
        return;
    CheckDictionaryPresent(context_.desktop, context_.strAppPath, LanguageAt(i).file);
}

void frmSpellOptions::lstSecondLanguage_Click()
{
    const int i = lstSecondLanguage->currentIndex();
    // Row 0 is "(none)" and has no dictionary file. Row 3 stands for LanguageAt(2).
    if (!booOptionsLoaded || i <= 0)
        return;
    CheckDictionaryPresent(context_.desktop, context_.strAppPath, LanguageAt(i - 1).file);
}

bool frmSpellOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbCustomList && event->type() == QEvent::FocusOut) {
        // Opening the drop-down or switching windows is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            cmbCustomList_LostFocus();
    }
    // The filter only watches: the event goes on after the name has been tidied.
    return QDialog::eventFilter(watched, event);
}

void frmSpellOptions::cmbCustomList_LostFocus()
{
    const QString text = cmbCustomList->currentText();
    const QString name = NormaliseCustomDictionaryName(text);
    // Setting the text moves the cursor, so a name that is already in order is left alone.
    if (name != text)
        cmbCustomList->setEditText(name);
}

void frmSpellOptions::cmdEditCustom_Click()
{
    // Works on the text in the box, not on the stored option, so another dictionary can be opened
    // before OK is pressed.
    EditCustomDictionary(context_.desktop, context_.strAppPath, cmbCustomList->currentText());
}

SpellOptionValues frmSpellOptions::valuesFromControls() const
{
    SpellOptionValues values;
    values.booBackup = chkBackup->isChecked();
    values.booAlwaysConfirm = chkAlwaysConfirm->isChecked();
    values.booAudibleAlert = chkAudibleAlert->isChecked();
    values.booALT = chkALT->isChecked();
    values.booAttributes = chkAttributes->isChecked();
    values.booUCase = chkUCase->isChecked();
    values.booNumbers = chkNumbers->isChecked();
    values.booSiteWords = chkSiteWords->isChecked();
    values.booSuggest = chkSuggest->isChecked();
    values.booAlert = chkAlert->isChecked();
    values.booSkipScript = chkSkipScript->isChecked();
    values.booSkipCode = chkSkipCode->isChecked();
    values.booSkipMarked = chkSkipMarked->isChecked();
    values.booPageLang = chkPageLang->isChecked();
    // 2 is also the answer when no button is checked.
    values.intAddToCustom = optAddToCustom[1]->isChecked() ? 1 : optAddToCustom[3]->isChecked() ? 3 : 2;
    // Either index may be -1; WriteSpellOptions and SecondLanguageName map that to the first
    // language and to "(none)".
    values.intLanguage = lstLanguage->currentIndex();
    values.intSecondLanguage = lstSecondLanguage->currentIndex();
    values.strCustomDictionary = cmbCustomList->currentText();
    return values;
}

void frmSpellOptions::cmdOK_Click()
{
    // Enter presses OK while the box keeps the focus; the name rules still apply.
    if (cmbCustomList->hasFocus())
        cmbCustomList_LostFocus();
    PointerHourglass(context_.desktop);
    const SpellOptionValues values = valuesFromControls();
    // The running program gets the reduced name at once, while the settings keep the text of the
    // box. ReadSpellOptions hands that text back unreduced.
    context_.strCustomDictionary = CustomDictionaryInUse(values.strCustomDictionary);
    WriteSpellOptions(context_.settings, values);
    PointerDefault(context_.desktop);
    // Comes last because it hides the dialog, and the values have to be stored by then.
    accept();
}

void frmSpellOptions::cmdCancel_Click()
{
    // Named with its class on purpose: a plain reject() would call the override below, which calls
    // this method again without end.
    QDialog::reject();
}

// Escape and QDialog's own closeEvent arrive here, so they take the same path as the Cancel
// button.
void frmSpellOptions::reject()
{
    cmdCancel_Click();
}

void frmSpellOptions::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

void frmSpellOptions::closeEvent(QCloseEvent* event)
{
    // Only the user can close the dialog while it is shown (its close box):
    // that is Cancel, and the window counts as unloaded, its position unsaved.
    if (isVisible()) {
        // The base class then calls reject(), which hides the window. The flag must outlast that,
        // since showEvent reads it at the next opening.
        booPlaceOnShow = true;
        QDialog::closeEvent(event);
        return;
    }
    // Hidden, it is closed only by the program unloading its windows at exit.
    SaveWindowPos(this, context_.settings, kTag);
    event->accept();
}

} // namespace vs
