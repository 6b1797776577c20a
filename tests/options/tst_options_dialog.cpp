// The options dialog on the offscreen platform: what an opening shows, what
// OK stores, what Cancel and the close box leave alone, the not-found
// question, the name rules on leaving the box, Edit..., and the main
// window's Options button.
#include "app/app_composition_ui.h"
#include "app/main_window.h"
#include "common/modal_driver.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "options/spell_options_dialog.h"
#include "projects/program_context.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <QtTest>

using namespace vs;

namespace {

// Drives one options dialog against a temporary program directory and a recording desktop, so that
// questions, beeps, help calls and editor starts are logged and can be compared. Settings reach
// the dialog through the context. A test writes them before an opening, edits controls by object
// name, presses a button and then reads the settings back. The dialog reads its settings when it
// is shown, so values written while it is open appear only at the next opening. The nine names
// here are the check boxes that the default and the round-trip tests loop over; chkAlwaysConfirm
// is the one that starts cleared.
const char* const kAllChecks[] = { "chkALT", "chkAttributes", "chkUCase", "chkNumbers", "chkSuggest",
    "chkAlert", "chkAlwaysConfirm", "chkAudibleAlert", "chkBackup" };

// The order of the members matters: the context is built from the desktop and the directory, and
// the dialog from the context. C++ constructs them in this order and destroys them in reverse, so
// the dialog goes first.
struct Fixture {
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx { desktop, dir.appPath() };
    frmSpellOptions dialog { ctx };

    // Looks a control up by object name and type. A wrong name or type ends the run with the name
    // printed, so callers use the pointer without a check.
    template <typename W> W* get(const char* name)
    {
        W* w = dialog.findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QCheckBox* check(const char* name) { return get<QCheckBox>(name); }
    QComboBox* combo(const char* name) { return get<QComboBox>(name); }
    // The radio buttons are numbered from 1: option(3) looks for "optAddToCustom_3". The temporary
    // string lives until get() has returned.
    QRadioButton* option(int i)
    {
        return get<QRadioButton>(qPrintable(QStringLiteral("optAddToCustom_%1").arg(i)));
    }
    // Reads back what was stored. An absent key gives "<missing>", which keeps a key that was
    // never written apart from one stored with an empty value.
    QString ini(const QString& key, const QString& section = QStringLiteral("Veriscribe"))
    {
        return ctx.settings.ReadINI(section, key, QStringLiteral("<missing>"));
    }
    // Each opening is a fresh show, as the main window's exec() is.
    void open()
    {
        // Hiding first makes show() a real opening even when the dialog is still visible; showing
        // a visible widget would do nothing and the settings would not be read again.
        dialog.hide();
        dialog.show();
        QVERIFY(dialog.optionsLoaded());
    }
};

// Returns the row texts in list order. The text in the edit field of an editable box is not among
// them unless it is also a row.
QStringList items(QComboBox* box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result << box->itemText(i);
    return result;
}

} // namespace

class TestOptionsDialog : public QObject {
    Q_OBJECT
private slots:
    void controlsAndCaptions();
    void firstOpeningWithoutSettings();
    void okStoresEveryKeyAndReopeningShowsThem();
    void cancelWritesNothing();
    void closeBoxActsAsCancel();
    void exitSavesPosition();
    void unmatchedLanguagesShowFirstRows_data();
    void unmatchedLanguagesShowFirstRows();
    void missingDictionaryAskedOnlyAfterLoading();
    void internalDictionaryNeverListed();
    void leavingTheBoxAppliesNameRules();
    void enterInTheBoxStoresNormalisedName();
    void editButton();
    void emptyCustomBox();
    void helpButton();
    void optionsButtonOfMainWindow();
    void skipBoxes();
};

// Captions are compared with their ampersands, so a mnemonic moved to another letter fails here
// even when the visible words are the same.
void TestOptionsDialog::controlsAndCaptions()
{
    Fixture f;
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("HTML Veriscribe Options"));
    QVERIFY(!(f.dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    const QList<std::pair<const char*, const char*>> captions {
        { "chkALT", "Check &ALT attribute of IMG tags" },
        { "chkAttributes", "Check attribute te&xt" },
        { "chkUCase", "Ignore words in &UPPERCASE" },
        { "chkNumbers", "Ignore words with &numbers" },
        { "chkSuggest", "&Suggest alternatives" },
        { "chkAlert", "Alert to unrecognized &Replace words" },
        { "optAddToCustom_1", "As&k if word is always capitalized" },
        { "optAddToCustom_2", "Add as \"al&ways capitalized\"" },
        { "optAddToCustom_3", "Add as \"not always capitali&zed\"" },
        { "chkAlwaysConfirm", "Always &confirm file list" },
        { "chkAudibleAlert", "Audi&ble alert" },
        { "chkBackup", "&Make backups" },
        { "cmdEditCustom", "&Edit..." },
        { "cmdOK", "OK" },
        { "cmdCancel", "Cancel" },
        { "cmdHelp", "&Help" },
    };
    // QAbstractButton is the common base of check boxes, radio buttons and push buttons, so one
    // table serves the three kinds.
    for (const auto& [name, caption] : captions)
        QCOMPARE(f.get<QAbstractButton>(name)->text(), QString::fromUtf8(caption));
    QVERIFY(f.get<QPushButton>("cmdOK")->isDefault());
    QVERIFY(f.combo("cmbCustomList")->isEditable());
    QVERIFY(!f.combo("lstLanguage")->isEditable());
    QVERIFY(!f.combo("lstSecondLanguage")->isEditable());

    // Frames: dictionary top left, program below it, spelling on the right.
    f.open();
    auto* dictionary = f.get<QGroupBox>("fraDictionary");
    auto* program = f.get<QGroupBox>("fraProgram");
    auto* spelling = f.get<QGroupBox>("fraSpelling");
    QCOMPARE(dictionary->title(), QStringLiteral("Dictionary Options"));
    QCOMPARE(program->title(), QStringLiteral("Program Options"));
    QCOMPARE(spelling->title(), QStringLiteral("Spelling Options"));
    // QRect::bottom() is top + height - 1: a frame at 10 with height 100 ends at 109, and the next
    // must start at 110 or lower down. Positions are read after the opening, because a layout has
    // placed its widgets only once the window is shown.
    QVERIFY(program->geometry().top() > dictionary->geometry().bottom());
    QVERIFY(spelling->geometry().left() > dictionary->geometry().right());
    // isAncestorOf() accepts any depth, so a control may sit in a nested container and still count
    // as inside its frame.
    for (const char* name : { "lstLanguage", "lstSecondLanguage", "cmbCustomList", "cmdEditCustom" })
        QVERIFY(dictionary->isAncestorOf(f.get<QWidget>(name)));
    for (const char* name :
        { "chkALT", "chkAttributes", "chkUCase", "chkNumbers", "chkSuggest", "chkAlert", "optAddToCustom_2" })
        QVERIFY(spelling->isAncestorOf(f.get<QWidget>(name)));
    for (const char* name : { "chkAlwaysConfirm", "chkAudibleAlert", "chkBackup" })
        QVERIFY(program->isAncestorOf(f.get<QWidget>(name)));
    const QRect ok = f.get<QWidget>("cmdOK")->geometry();
    const QRect cancel = f.get<QWidget>("cmdCancel")->geometry();
    const QRect help = f.get<QWidget>("cmdHelp")->geometry();
    QVERIFY(ok.left() < cancel.left() && cancel.left() < help.left());
    // The button row has to clear both lower frames, since either the program or the spelling
    // frame may reach further down.
    QVERIFY(ok.top() > program->geometry().bottom() && ok.top() > spelling->geometry().bottom());
}

// Nothing is written beforehand, so what the dialog shows here are its defaults.
void TestOptionsDialog::firstOpeningWithoutSettings()
{
    Fixture f;
    f.open();
    // The comparison is true for every name except chkAlwaysConfirm, so eight boxes are expected
    // checked and that one cleared.
    for (const char* name : kAllChecks)
        QCOMPARE(f.check(name)->isChecked(), qstrcmp(name, "chkAlwaysConfirm") != 0);
    QVERIFY(f.option(1)->isChecked());
    QCOMPARE(items(f.combo("lstLanguage")),
        (QStringList { "English (universal)", "English (US only)", "English (UK only)", "French", "German",
            "Italian" }));
    // The second list has "(none)" in front of the six languages, which gives seven rows and
    // shifts a language by one: German is row 4 in the first list and row 5 in this one.
    QCOMPARE(items(f.combo("lstSecondLanguage")).first(), QStringLiteral("(none)"));
    QCOMPARE(f.combo("lstSecondLanguage")->count(), 7);
    QCOMPARE(f.combo("lstLanguage")->currentText(), QStringLiteral("English (universal)"));
    QCOMPARE(f.combo("lstSecondLanguage")->currentText(), QStringLiteral("(none)"));
    QCOMPARE(f.combo("cmbCustomList")->currentText(), QStringLiteral("custom1.vtc"));
    // The dictionary files are all missing, and still nothing was asked.
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(f.desktop.pointer, PointerShape::Default);
    // The pointer has to be back to default after loading, so the hourglass can only be seen in
    // the history.
    QVERIFY(f.desktop.pointerHistory.contains(PointerShape::Hourglass));
    // Showing defaults must not store them: the settings file is still absent after an opening.
    QVERIFY(!QFile::exists(f.dir.iniFile()));
}

// Each value is moved away from its default before OK, so what the second opening shows can only
// come from the settings and not from a default that happens to agree.
void TestOptionsDialog::okStoresEveryKeyAndReopeningShowsThem()
{
    Fixture f;
    // The two languages chosen below need their files in place, or selecting them would raise the
    // not-found question and the message check would fail.
    QVERIFY(f.dir.write(QStringLiteral("German.vtd"), "hunspell de_DE\n"));
    QVERIFY(f.dir.write(QStringLiteral("Italian.vtd"), "hunspell it_IT\n"));
    f.open();
    for (const char* name : kAllChecks)
        f.check(name)->setChecked(!f.check(name)->isChecked());
    f.option(3)->setChecked(true);
    // Row 4 is German here, while row 6 of the second list is Italian because "(none)" takes row 0
    // there.
    f.combo("lstLanguage")->setCurrentIndex(4);
    f.combo("lstSecondLanguage")->setCurrentIndex(6);
    f.combo("cmbCustomList")->setEditText(QStringLiteral("mine.vtc"));
    QTest::mouseClick(f.get<QPushButton>("cmdOK"), Qt::LeftButton);

    QVERIFY(!f.dialog.isVisible());
    QVERIFY(f.desktop.messages.isEmpty());
    QCOMPARE(f.ini("Dictionary Language"), QStringLiteral("German"));
    QCOMPARE(f.ini("Dictionary secondary Language"), QStringLiteral("Italian"));
    QCOMPARE(f.ini("Custom dictionary"), QStringLiteral("mine.vtc"));
    // OK also updates the context, so the running program uses the new dictionary name without
    // reading the settings again.
    QCOMPARE(f.ctx.strCustomDictionary, QStringLiteral("mine.vtc"));
    QCOMPARE(f.ini("Capitalized word add mode"), QStringLiteral("Both"));
    // This box is stored in the "Settings" section, unlike the other options, and it is the only
    // one that the inversion above turned on.
    QCOMPARE(f.ini("Confirm Refresh", QStringLiteral("Settings")), QStringLiteral("Yes"));
    for (const char* key : { "Check ALT attributes of IMG tags", "Check attribute text",
             "Ignore Words in UPPERCASE", "Ignore Words with Numbers", "Always Suggest Alternatives",
             "Alert to Unrecognized Replace Words", "Audible Alerts", "Make Backups" })
        QCOMPARE(f.ini(QString::fromLatin1(key)), QStringLiteral("No"));

    f.open();
    // The expectation is the reverse of a first opening: just chkAlwaysConfirm is checked.
    for (const char* name : kAllChecks)
        QCOMPARE(f.check(name)->isChecked(), qstrcmp(name, "chkAlwaysConfirm") == 0);
    QVERIFY(f.option(3)->isChecked());
    QCOMPARE(f.combo("lstLanguage")->currentText(), QStringLiteral("German"));
    QCOMPARE(f.combo("lstSecondLanguage")->currentText(), QStringLiteral("Italian"));
    QCOMPARE(f.combo("cmbCustomList")->currentText(), QStringLiteral("mine.vtc"));

    // Option 2 and "(none)" store "Cap" and "(none)" literally.
    f.option(2)->setChecked(true);
    f.combo("lstSecondLanguage")->setCurrentIndex(0);
    QTest::mouseClick(f.get<QPushButton>("cmdOK"), Qt::LeftButton);
    QCOMPARE(f.ini("Capitalized word add mode"), QStringLiteral("Cap"));
    QCOMPARE(f.ini("Dictionary secondary Language"), QStringLiteral("(none)"));
}

void TestOptionsDialog::cancelWritesNothing()
{
    Fixture f;
    // A stored value makes the settings file exist, so there are bytes to compare after Cancel. It
    // also gives the cleared box something to return to.
    f.ctx.settings.WriteINI(
        QStringLiteral("Veriscribe"), QStringLiteral("Make Backups"), QStringLiteral("Yes"));
    const QByteArray before = f.dir.read(QStringLiteral("htmlquil.ini"));
    f.open();
    f.check("chkBackup")->setChecked(false);
    f.option(2)->setChecked(true);
    f.combo("cmbCustomList")->setEditText(QStringLiteral("other.vtc"));
    QTest::mouseClick(f.get<QPushButton>("cmdCancel"), Qt::LeftButton);
    QVERIFY(!f.dialog.isVisible());
    // Comparing the whole file also catches a rewrite of keys that this test does not name.
    QCOMPARE(f.dir.read(QStringLiteral("htmlquil.ini")), before);
    // Neither the opening nor Cancel fills the name in the context; it is still empty as at the
    // start.
    QVERIFY(f.ctx.strCustomDictionary.isEmpty());
    // The next opening reads everything again: the edits are gone.
    f.open();
    QVERIFY(f.check("chkBackup")->isChecked());
    QVERIFY(f.option(1)->isChecked());
    QCOMPARE(f.combo("cmbCustomList")->currentText(), QStringLiteral("custom1.vtc"));
}

void TestOptionsDialog::closeBoxActsAsCancel()
{
    Fixture f;
    f.open();
    // The native window must exist and be exposed before a close request can be sent to it through
    // windowHandle().
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.check("chkBackup")->setChecked(false);
    // A close request from the window system, as the close box sends it.
    QVERIFY(f.dialog.windowHandle());
    // Closing the QWindow takes the path of a request from the platform, whereas QWidget::close(),
    // used in exitSavesPosition, is a direct call by the program.
    f.dialog.windowHandle()->close();
    // The request may be handled later in the event loop, so the test polls for the hidden state
    // instead of checking once.
    QTRY_VERIFY(!f.dialog.isVisible());
    QVERIFY2(!QFile::exists(f.dir.iniFile()),
        f.dir.read("htmlquil.ini").constData()); // neither options nor the position
}

// Counterpart of closeBoxActsAsCancel: closing the visible dialog writes nothing, while closing it
// once it is already hidden stores its position.
void TestOptionsDialog::exitSavesPosition()
{
    Fixture f;
    f.open();
    // The order decides the outcome. Qt sends a close event to a hidden widget too, and the dialog
    // saves its position on this second kind of close.
    f.dialog.hide();
    // The program's exit closes every window it still holds.
    f.dialog.close();
    // Only the presence of the key is checked, as the coordinate itself depends on where the
    // platform put the window.
    QVERIFY(f.ini(QStringLiteral("Spell Options Horiz"), QStringLiteral("Windows"))
        != QStringLiteral("<missing>"));
    // The position is saved without the options, so closing at exit cannot store edits that were
    // never confirmed.
    QCOMPARE(f.ini(QStringLiteral("Make Backups")), QStringLiteral("<missing>"));
}

// Each row gives the two stored names and the two rows expected to be shown. A name has to equal a
// list row exactly; otherwise row 0 of its own list is shown, which is "English (universal)" or
// "(none)".
void TestOptionsDialog::unmatchedLanguagesShowFirstRows_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("mainShown");
    QTest::addColumn<QString>("secondShown");
    QTest::newRow("unknown names") << "Klingon"
                                   << "Elvish"
                                   << "English (universal)"
                                   << "(none)";
    // German and French are both in the lists, so this row fails if the comparison ever ignores
    // case.
    QTest::newRow("wrong case") << "german"
                                << "FRENCH"
                                << "English (universal)"
                                << "(none)";
    // The settings hold the names shown in the lists, not those of the dictionary files, so a file
    // name counts as unknown.
    QTest::newRow("file names") << "German.vtd"
                                << "French.vtd"
                                << "English (universal)"
                                << "(none)";
    QTest::newRow("empty") << ""
                           << ""
                           << "English (universal)"
                           << "(none)";
    // The control case: both names are found, at row 2 of the first list and row 4 of the second,
    // so a dialog that showed row 0 regardless would fail here.
    QTest::newRow("known") << "English (UK only)"
                           << "French"
                           << "English (UK only)"
                           << "French";
}

void TestOptionsDialog::unmatchedLanguagesShowFirstRows()
{
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(QString, mainShown);
    QFETCH(QString, secondShown);
    Fixture f;
    f.ctx.settings.WriteINI(QStringLiteral("Veriscribe"), QStringLiteral("Dictionary Language"), main);
    f.ctx.settings.WriteINI(
        QStringLiteral("Veriscribe"), QStringLiteral("Dictionary secondary Language"), second);
    f.open();
    QCOMPARE(f.combo("lstLanguage")->currentText(), mainShown);
    QCOMPARE(f.combo("lstSecondLanguage")->currentText(), secondShown);
    // No dictionary file exists in this directory, yet neither a fallback nor a matched name
    // raises the question while loading.
    QVERIFY(f.desktop.messages.isEmpty());
}

// Setting the rows while the settings load must stay silent; a change made afterwards asks when
// the file is absent. Of the dictionaries used here only English.vtd exists.
void TestOptionsDialog::missingDictionaryAskedOnlyAfterLoading()
{
    Fixture f;
    f.ctx.settings.WriteINI(
        QStringLiteral("Veriscribe"), QStringLiteral("Dictionary Language"), QStringLiteral("French"));
    f.ctx.settings.WriteINI(QStringLiteral("Veriscribe"), QStringLiteral("Dictionary secondary Language"),
        QStringLiteral("German"));
    QVERIFY(f.dir.write(QStringLiteral("English.vtd"), "hunspell en_US\n"));
    f.open();
    QVERIFY(f.desktop.messages.isEmpty());

    // A missing file: asked, and the choice stays whatever the answer.
    f.desktop.answers << MsgAnswer::No << MsgAnswer::Yes;
    f.combo("lstLanguage")->setCurrentIndex(5);
    // The whole list is compared, so this proves exactly one question as well as its wording. The
    // path is the program directory followed directly by the file name, and the line breaks are CR
    // LF.
    QCOMPARE(f.desktop.texts(),
        QStringList { QStringLiteral("The dictionary selected in Options was not found (") + f.dir.appPath()
            + QStringLiteral("Italian.vtd). \r\n\r\nWould you like information on downloading and "
                             "installing additional dictionaries?") });
    QVERIFY(f.desktop.helpTopics.isEmpty());
    QCOMPARE(f.combo("lstLanguage")->currentText(), QStringLiteral("Italian"));
    // Row 2 is "English (US only)" because of the leading "(none)". Its file is American.vtd, so
    // the file name cannot be derived from the caption.
    f.combo("lstSecondLanguage")->setCurrentIndex(2);
    QCOMPARE(f.desktop.messages.size(), 2);
    QVERIFY(f.desktop.messages[1].text.contains(f.dir.appPath() + QStringLiteral("American.vtd")));
    // Only Yes opens the help, at topic 19. The No given before added no entry.
    QCOMPARE(f.desktop.helpTopics, QList<int> { 19 });
    QCOMPARE(f.combo("lstSecondLanguage")->currentText(), QStringLiteral("English (US only)"));

    // A file that is there, and "(none)", ask nothing.
    f.combo("lstLanguage")->setCurrentIndex(0);
    f.combo("lstSecondLanguage")->setCurrentIndex(0);
    // Still two: row 0 of the first list has its file English.vtd, and "(none)" stands for no
    // dictionary and so needs no file.
    QCOMPARE(f.desktop.messages.size(), 2);

    QTest::mouseClick(f.get<QPushButton>("cmdCancel"), Qt::LeftButton);
    // Emptying the record lets the last check count only what the reopening asks. Cancel kept
    // French stored, so a missing file is selected again during loading.
    f.desktop.clear();
    // Reopening with the files still missing asks nothing.
    f.open();
    QCOMPARE(f.combo("lstLanguage")->currentText(), QStringLiteral("French"));
    QVERIFY(f.desktop.messages.isEmpty());
}

// Names are matched without regard to case, both for the .vtc extension and for the internal
// dictionary that is left out.
void TestOptionsDialog::internalDictionaryNeverListed()
{
    Fixture f;
    // On a file system that ignores case the three spellings of internal.vtc are one file; the
    // expected list is the same either way.
    for (const char* name : { "custom1.vtc", "Words.VTC", "internal.vtc", "INTERNAL.VTC", "Internal.vtc" })
        QVERIFY(f.dir.write(QString::fromLatin1(name), "word\r\n"));
    f.open();
    QStringList listed = items(f.combo("cmbCustomList"));
    listed.sort();
    // The default sort compares character codes, so the capital W comes before the small c.
    QCOMPARE(listed, (QStringList { "Words.VTC", "custom1.vtc" }));
    // The stored name stands in the box even when no such file is listed.
    f.ctx.settings.WriteINI(
        QStringLiteral("Veriscribe"), QStringLiteral("Custom dictionary"), QStringLiteral("elsewhere.vtc"));
    QVERIFY(f.dir.write(QStringLiteral("new.vtc"), "word\r\n"));
    f.open();
    QCOMPARE(f.combo("cmbCustomList")->currentText(), QStringLiteral("elsewhere.vtc"));
    // The list is rebuilt at each opening: custom1.vtc, Words.VTC and new.vtc make three. The
    // stored name elsewhere.vtc is only text in the edit field and adds no row.
    QCOMPARE(f.combo("cmbCustomList")->count(), 3);
}

void TestOptionsDialog::leavingTheBoxAppliesNameRules()
{
    Fixture f;
    f.open();
    // Keyboard focus is given only within the active window; without this the box would never gain
    // focus and so could not lose it.
    QApplication::setActiveWindow(&f.dialog);
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    QComboBox* box = f.combo("cmbCustomList");
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    box->setEditText(QStringLiteral("C:\\Words\\mine.dic"));
    // Moving the focus away triggers the rules at once, so no wait is needed. The folder is
    // dropped and the extension replaced: "C:\Words\mine.dic" becomes "mine.vtc".
    f.check("chkALT")->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->currentText(), QStringLiteral("mine.vtc"));
    // Typing a name never adds a row to the list.
    QCOMPARE(box->count(), 0);
}

// Return presses the default button while the focus is still in the box, so the name has to be
// normalised on this path too and not only when the focus moves elsewhere.
void TestOptionsDialog::enterInTheBoxStoresNormalisedName()
{
    Fixture f;
    QWidget* focused = nullptr;
    // The handler is set before exec(), because exec() does not return until the dialog closes and
    // the keys have to be sent from inside it.
    WhenModal(QStringLiteral("frmSpellOptions"), [&](QDialog* dialog) {
        QApplication::setActiveWindow(dialog);
        QComboBox* box = f.combo("cmbCustomList");
        box->setFocus(Qt::TabFocusReason);
        // The box opens with "custom1.vtc"; typing without clearing it would mix the new name into
        // the old one.
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("mywords"));
        focused = QApplication::focusWidget();
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    });
    // Accepted shows that Return ended the dialog through OK and not through Cancel.
    QCOMPARE(f.dialog.exec(), int(QDialog::Accepted));
    QVERIFY(focused);
    QCOMPARE(f.ini("Custom dictionary"), QStringLiteral("mywords.vtc"));
    QCOMPARE(f.ctx.strCustomDictionary, QStringLiteral("mywords.vtc"));
}

void TestOptionsDialog::editButton()
{
    Fixture f;
    f.open();
    auto* edit = f.get<QPushButton>("cmdEditCustom");
    f.combo("cmbCustomList")->setEditText(QString());
    QTest::mouseClick(edit, Qt::LeftButton);
    // An empty name starts no editor and shows no message; a single beep is the only response.
    QCOMPARE(f.desktop.beeps, 1);
    QVERIFY(f.desktop.editorStarts.isEmpty());

    f.combo("cmbCustomList")->setEditText(QStringLiteral("custom1.vtc"));
    QTest::mouseClick(edit, Qt::LeftButton);
    // The editor receives the full path, built from the program directory and the name in the box,
    // even though OK has not stored that name.
    QCOMPARE(f.desktop.editorStarts, QStringList { f.dir.appPath() + QStringLiteral("custom1.vtc") });
    QCOMPARE(f.desktop.beeps, 1);
    QVERIFY(f.desktop.messages.isEmpty());

    // With the start made to fail, the user gets one message naming the file and the dialog stays
    // open.
    f.desktop.editorSucceeds = false;
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(f.desktop.messages.size(), 1);
    QVERIFY(f.desktop.messages[0].text.contains(f.dir.appPath() + QStringLiteral("custom1.vtc")));
    QVERIFY(f.dialog.isVisible());
}

void TestOptionsDialog::emptyCustomBox()
{
    Fixture f;
    f.open();
    f.combo("cmbCustomList")->setEditText(QString());
    QTest::mouseClick(f.get<QPushButton>("cmdOK"), Qt::LeftButton);
    // The empty name is stored as it is, but the context falls back to custom1.vtc so that the
    // program still has a dictionary name to work with.
    QCOMPARE(f.ini("Custom dictionary"), QString());
    QCOMPARE(f.ctx.strCustomDictionary, QStringLiteral("custom1.vtc"));
    f.open();
    // A stored empty name is shown as empty. The default custom1.vtc appears only when the key is
    // absent, as at the first opening.
    QCOMPARE(f.combo("cmbCustomList")->currentText(), QString());
}

void TestOptionsDialog::helpButton()
{
    Fixture f;
    f.open();
    QTest::mouseClick(f.get<QPushButton>("cmdHelp"), Qt::LeftButton);
    QCOMPARE(f.desktop.helpTopics, QList<int> { 5 });
    QVERIFY(f.dialog.isVisible());
}

// Fixture is not used because the composition supplies the dialog that the main window opens. The
// test covers the whole path from the main window to the stored value and back.
void TestOptionsDialog::optionsButtonOfMainWindow()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    AppComposition composition(ctx);
    frmMain& main = composition.mainWindow();
    auto* options = main.findChild<QPushButton*>(QStringLiteral("cmdOptions"));
    QVERIFY(options && options->isEnabled());
    QCOMPARE(main.confirmRefresh(), QStringLiteral("No"));

    int opened = 0;
    // The box is inverted rather than set, which makes the result depend on what the dialog
    // showed: No becomes Yes at the first opening, and Yes becomes No at the second only if the
    // stored Yes was read.
    auto pressOk = [&](QDialog* dialog) {
        ++opened;
        auto* confirm = Child<QCheckBox>(dialog, "chkAlwaysConfirm");
        confirm->setChecked(!confirm->isChecked());
        Child<QPushButton>(dialog, "cmdOK")->click();
    };
    // The handler has to be waiting before the call below, which returns only after the dialog has
    // closed. It is set again for the second opening.
    WhenModal(QStringLiteral("frmSpellOptions"), pressOk);
    main.cmdOptions_Click();
    QCOMPARE(opened, 1);
    QCOMPARE(main.confirmRefresh(), QStringLiteral("Yes"));

    // The second opening uses the same, kept dialog and reads the stored value.
    WhenModal(QStringLiteral("frmSpellOptions"), pressOk);
    main.cmdOptions_Click();
    QCOMPARE(opened, 2);
    QCOMPARE(main.confirmRefresh(), QStringLiteral("No"));
}

// The boxes for what a reader never sees or is not to be checked: with the
// other spelling options, defaults Yes, No and Yes, stored and shown again
// like the others.
void TestOptionsDialog::skipBoxes()
{
    Fixture f;
    QCOMPARE(f.check("chkSkipScript")->text(), QStringLiteral("Skip SCRIP&T and STYLE contents"));
    QCOMPARE(f.check("chkSkipCode")->text(), QStringLiteral("Skip code and &preformatted text"));
    QCOMPARE(f.check("chkSkipMarked")->text(), QStringLiteral("Skip text marked n&ot to be checked"));
    f.open();
    auto* spelling = f.get<QGroupBox>("fraSpelling");
    QVERIFY(spelling->isAncestorOf(f.check("chkSkipScript")));
    QVERIFY(spelling->isAncestorOf(f.check("chkSkipCode")));
    QVERIFY(f.check("chkSkipScript")->isChecked());
    QVERIFY(!f.check("chkSkipCode")->isChecked());
    QVERIFY(spelling->isAncestorOf(f.check("chkSkipMarked")));
    QVERIFY(f.check("chkSkipMarked")->isChecked());

    // No two controls share a mnemonic.
    QHash<QChar, QString> mnemonics;
    // Collects the letter after the ampersand from buttons and labels. Other widgets leave the
    // text empty and are passed over, so group box titles take no part.
    for (QWidget* w : f.dialog.findChildren<QWidget*>()) {
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // Skips texts without an ampersand and those ending in one, since there would be no letter
        // to read after it.
        if (at < 0 || at + 1 >= text.size())
            continue;
        // Mnemonics do not depend on case, so "SCRIP&T" claims the same key as a small t would.
        const QChar key = text[at + 1].toLower();
        QVERIFY2(!mnemonics.contains(key), qPrintable(text + " and " + mnemonics.value(key)));
        mnemonics.insert(key, text);
    }

    // The page's language stands with the other language options, default Yes.
    QCOMPARE(f.check("chkPageLang")->text(), QStringLiteral("Use the lan&guage of the page"));
    QVERIFY(f.get<QGroupBox>("fraDictionary")->isAncestorOf(f.check("chkPageLang")));
    QVERIFY(f.check("chkPageLang")->isChecked());

    // Each of the four boxes is set against its default, so the reopening cannot pass by showing
    // defaults: three go from Yes to No, and chkSkipCode from No to Yes.
    f.check("chkSkipScript")->setChecked(false);
    f.check("chkSkipCode")->setChecked(true);
    f.check("chkSkipMarked")->setChecked(false);
    f.check("chkPageLang")->setChecked(false);
    QTest::mouseClick(f.get<QPushButton>("cmdOK"), Qt::LeftButton);
    QCOMPARE(f.ini("Use the language of the page"), QStringLiteral("No"));
    QCOMPARE(f.ini("Skip SCRIPT and STYLE contents"), QStringLiteral("No"));
    QCOMPARE(f.ini("Skip code and preformatted text"), QStringLiteral("Yes"));
    QCOMPARE(f.ini("Skip text marked not to be checked"), QStringLiteral("No"));
    f.open();
    QVERIFY(!f.check("chkSkipScript")->isChecked());
    QVERIFY(f.check("chkSkipCode")->isChecked());
    QVERIFY(!f.check("chkSkipMarked")->isChecked());
    QVERIFY(!f.check("chkPageLang")->isChecked());

    // Cancel leaves them as stored.
    f.check("chkSkipScript")->setChecked(true);
    QTest::mouseClick(f.get<QPushButton>("cmdCancel"), Qt::LeftButton);
    // The box was checked before Cancel, so a stored "No" proves that the edit was dropped.
    QCOMPARE(f.ini("Skip SCRIPT and STYLE contents"), QStringLiteral("No"));
}

// With the widgets module in use this builds a QApplication, which the dialogs need. The moc file
// follows the class because Q_OBJECT is used in a source file.
QTEST_MAIN(TestOptionsDialog)
#include "tst_options_dialog.moc"
