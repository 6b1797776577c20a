// Setting up a spelling control: dictionaries opened in order, each result
// code handled as the set-up promises, custom dictionaries repaired, backed
// up and re-created, the internal word list, and every message through the
// desktop.
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "projects/program_context.h"
#include "scripted_speller.h"
#include "spelling/custom_dictionary.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/dictionary_setup.h"
#include "spelling/dictionary_setup_impl.h"
#include "spelling/spell_control.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

using namespace vs;

namespace {

// Ends the question asked about an unusable main or secondary dictionary. Some tests compare the
// whole text, so its spaces and line breaks count.
const QString kQuestionTail
    = QStringLiteral("\r\n\r\nWould you like information on downloading and installing "
                     "additional dictionaries?");

// The surroundings of one test: a program directory of its own, a desktop that records messages,
// and the context joining them. Members are built in the order they are declared and ctx takes
// both desktop and dir, so it must stay below them.
struct Setup {
    RecordingDesktop desktop;
    // One level down: some cases put a file beside the program directory.
    TempProgramDir dir { QStringLiteral("program") };
    ProgramContext ctx { desktop, dir.appPath() };
    // Filled in by the set-up with the step it reached: "G10" after a full run, "G3" when the main
    // dictionary stops it, "G4" when the internal word list does.
    QString stage;

    // Works on copies of the shipped manifests, so a test can remove or damage one without
    // touching the source tree.
    Setup()
    {
        const QDir shipped(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries"));
        for (const QString& name : shipped.entryList({ QStringLiteral("*.vtd") }))
            QFile::copy(shipped.filePath(name), dir.path(name));
        // American alone loads fastest; tests that need another say so.
        setLanguage(QStringLiteral("English (US only)"));
    }
    void setLanguage(const QString& name) { set(QStringLiteral("Dictionary Language"), name); }
    void setSecondary(const QString& name) { set(QStringLiteral("Dictionary secondary Language"), name); }
    // The set-up reads the settings while it runs, so a value has to be written before init() to
    // have an effect.
    void set(const QString& key, const QString& value)
    {
        ctx.settings.WriteINI(QStringLiteral("Veriscribe"), key, value);
    }
    QString path(const QString& name) const { return dir.path(name); }

    // Goes through setup::InitSpeller, which accepts a ScriptedSpeller. `main` is true for the
    // control of the run and false for the word dialog's, which stays silent about many failures
    // that the main one reports.
    template <class S> bool init(S& speller, bool main)
    {
        return setup::InitSpeller(ctx, speller, main, stage);
    }
};

// Reads the shipped manifest rather than a test's copy, so it can be asked before a Setup exists.
bool Installed(const QString& manifest)
{
    DictionaryManifest m;
    return ReadDictionaryManifest(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries/") + manifest, &m).code
        == 0;
}

// Has to be a macro: QSKIP returns from the function it stands in, which must be the test itself.
// The name is joined to the message at compile time, so it must be a string literal.
#define REQUIRE_DICTIONARY(manifest)                                                                         \
    do {                                                                                                     \
        if (!Installed(QStringLiteral(manifest)))                                                            \
            QSKIP("the Hunspell dictionaries of " manifest " are not installed");                            \
    } while (false)

// Splitting after a final CR LF leaves one empty entry, which is dropped: "HTML\r\nURL\r\n" gives
// HTML and URL. Just one is dropped, so a stray blank line at the end still shows up in a
// comparison.
QStringList Lines(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Makes `name` in the program directory something that can be neither read
// nor replaced by a file: a directory.
bool MakeDirectory(const Setup& s, const QString& name)
{
    // mkpath() cannot replace a plain file, so a manifest copied by Setup has to be removed before
    // its name is used here.
    return QDir().mkpath(s.path(name));
}

} // namespace

// QTest runs the private slots in the order declared here; a slot ending in _data fills the table
// of rows for the test of the same name. Tests that need files build their own Setup or
// TempProgramDir, so none depends on what another left behind.
class TestDictionarySetup : public QObject {
    Q_OBJECT
private slots:
    void firstRunCreatesBothCustomDictionaries();
    void everyLanguageSetsUp_data();
    void everyLanguageSetsUp();
    void settingsAndTheirOrder();
    void ignoreOptions_data();
    void ignoreOptions();
    void clearsListsOfTheMainControlOnly();
    void secondaryLanguage_data();
    void secondaryLanguage();
    void unusableSecondaryDictionary_data();
    void unusableSecondaryDictionary();
    void unusableMainDictionary_data();
    void unusableMainDictionary();
    void unexpectedCodes_data();
    void unexpectedCodes();
    void alreadyLoadedIsIgnored();
    void settingUpTheSameControlAgainKeepsTheUsersDictionary();
    void missingFinalLineEndIsRepairedOnce();
    void secondFailureBacksUpAndRecreates();
    void unusableCustomDictionary_data();
    void unusableCustomDictionary();
    void customDictionaryThatCannotBeCreated();
    void backupThatCannotBeSaved();
    void earlierBackupsAreKept();
    void backupPath_data();
    void backupPath();
    void windows1252ListKeepsItsWords();
    void customDictionaryPathFromTheSettings_data();
    void customDictionaryPathFromTheSettings();
    void emptyCustomDictionaryValue();
    void internalDictionaryRecreated_data();
    void internalDictionaryRecreated();
    void internalDictionaryFailures_data();
    void internalDictionaryFailures();
    void changeFileExt_data();
    void changeFileExt();
    void ensureFinalLineEnd_data();
    void ensureFinalLineEnd();
};

// Starts with manifests and no custom lists. The main control must create both: custom1.vtc empty
// for the user's words, internal.vtc filled from HTMLWords().
void TestDictionarySetup::firstRunCreatesBothCustomDictionaries()
{
    REQUIRE_DICTIONARY("English.vtd");
    Setup s;
    // No language stored: English (universal).
    QVERIFY(s.ctx.settings.DeleteINIKey(QStringLiteral("Veriscribe"), QStringLiteral("Dictionary Language")));
    SpellControl main;
    QVERIFY(InitSpeller(s.ctx, main, true, s.stage));
    QVERIFY(s.desktop.messages.isEmpty());
    QCOMPARE(s.stage, QStringLiteral("G10"));
    QCOMPARE(s.desktop.pointer, PointerShape::Default);
    // The hourglass has to come first and the default pointer last, so the set-up is seen to put
    // the pointer back.
    QCOMPARE(s.desktop.pointerHistory.first(), PointerShape::Hourglass);
    // Standard dictionaries count up from 1 and custom ones down from -1, in the order they were
    // opened. The index kept in the context is positive, so index 1 means DictionaryName(-1).
    QCOMPARE(main.DictionaryName(1), s.path(QStringLiteral("English.vtd")));
    QCOMPARE(main.StandardCount(), 1);
    QCOMPARE(main.CustomCount(), 2);
    QCOMPARE(main.DictionaryName(-1), s.path(QStringLiteral("custom1.vtc")));
    QCOMPARE(main.DictionaryName(-2), s.path(QStringLiteral("internal.vtc")));
    QCOMPARE(s.ctx.strCustomDictionary, QStringLiteral("custom1.vtc"));
    QCOMPARE(s.ctx.intCustomDictIndex, 1);
    QCOMPARE(s.dir.read(QStringLiteral("custom1.vtc")), QByteArray());
    QCOMPARE(Lines(s.dir.read(QStringLiteral("internal.vtc"))), HTMLWords());
    // Pins the length of the list itself: the comparison above would follow any change to
    // HTMLWords() and not notice a lost word.
    QCOMPARE(HTMLWords().size(), 103);
    QVERIFY(main.IsKnown(QStringLiteral("netiquette")));
    // The universal manifest has to accept both spellings.
    QVERIFY(main.IsKnown(QStringLiteral("colour")) && main.IsKnown(QStringLiteral("color")));
    QCOMPARE(main.MaxSuggestions(), 10);
    QVERIFY(main.IgnoreFullCaps() && main.IgnorePartialNumbers() && main.AllowJoinedWords());

    // The word dialog's control finds both files in place.
    SpellControl word;
    s.desktop.clear();
    QVERIFY(InitSpeller(s.ctx, word, false, s.stage));
    QVERIFY(s.desktop.messages.isEmpty());
    QCOMPARE(word.CustomCount(), 2);
    QCOMPARE(s.ctx.intCustomDictIndex, 1);
    // A second set-up must not add the words again to a list that is already complete.
    QCOMPARE(Lines(s.dir.read(QStringLiteral("internal.vtc"))), HTMLWords());
}

// Each row names a language setting, the manifest it must lead to and a word that language knows.
// "neighbor" and "neighbour" tell the American manifest from the British one.
void TestDictionarySetup::everyLanguageSetsUp_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("manifest");
    QTest::addColumn<QString>("word");
    QTest::newRow("universal") << "English (universal)"
                               << "English.vtd"
                               << "neighbour";
    QTest::newRow("US") << "English (US only)"
                        << "American.vtd"
                        << "neighbor";
    QTest::newRow("UK") << "English (UK only)"
                        << "British.vtd"
                        << "neighbour";
    QTest::newRow("French") << "French"
                            << "French.vtd"
                            << "maison";
    QTest::newRow("German") << "German"
                            << "German.vtd"
                            << "Haus";
    QTest::newRow("Italian") << "Italian"
                             << "Italian.vtd"
                             << "casa";
}

void TestDictionarySetup::everyLanguageSetsUp()
{
    QFETCH(QString, language);
    QFETCH(QString, manifest);
    QFETCH(QString, word);
    // The manifest is a run-time value here, so the macro, which needs a literal, cannot be used.
    if (!Installed(manifest))
        QSKIP("the Hunspell dictionaries of this language are not installed");
    Setup s;
    s.setLanguage(language);
    SpellControl control;
    QVERIFY(InitSpeller(s.ctx, control, true, s.stage));
    QVERIFY(s.desktop.messages.isEmpty());
    QCOMPARE(control.DictionaryName(1), s.path(manifest));
    QVERIFY(control.IsKnown(word));
    // A made-up word must be refused; otherwise a control that accepts everything would pass.
    QVERIFY(!control.IsKnown(QStringLiteral("xqzvwk")));
}

// Compares the whole log of calls, so an added, dropped or moved step fails the test. The main
// control also clears its ignore list and counts at the start; the word dialog's control leaves
// them alone.
void TestDictionarySetup::settingsAndTheirOrder()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    ScriptedSpeller main;
    QVERIFY(s.init(main, true));
    // Both custom lists are missing, so each failed open is followed by a create. No second open
    // follows, since a created list counts as loaded.
    QCOMPARE(main.calls,
        (QStringList { "ClearCommonIRList", "ClearCounts 0", "AllowJoinedWords 1",
            "OpenStandard American.vtd", "OpenCustom custom1.vtc", "CreateCustom custom1.vtc",
            "OpenCustom internal.vtc", "CreateCustom internal.vtc", "EnableEventOptions 0",
            "MaxSuggestions 10", "IgnoreFullCaps 1", "IgnorePartialNumbers 1" }));
    // The same Setup is used on purpose: the lists created above are now in place, and no
    // CreateCustom may appear.
    ScriptedSpeller word;
    QVERIFY(s.init(word, false));
    QCOMPARE(word.calls,
        (QStringList { "AllowJoinedWords 1", "OpenStandard American.vtd", "OpenCustom custom1.vtc",
            "OpenCustom internal.vtc", "EnableEventOptions 0", "MaxSuggestions 10", "IgnoreFullCaps 1",
            "IgnorePartialNumbers 1" }));
}

void TestDictionarySetup::ignoreOptions_data()
{
    QTest::addColumn<QString>("caps");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<bool>("ignoreCaps");
    QTest::addColumn<bool>("ignoreNumbers");
    // A null string means that the key is not written at all. A missing setting counts as "Yes".
    QTest::newRow("missing") << QString() << QString() << true << true;
    QTest::newRow("No") << "No"
                        << "No" << false << false;
    QTest::newRow("mixed") << "Yes"
                           << "No" << true << false;
    // The comparison respects case, so "yes" and "YES" both switch the option off.
    QTest::newRow("lower case yes is not Yes") << "yes"
                                               << "YES" << false << false;
}

void TestDictionarySetup::ignoreOptions()
{
    REQUIRE_DICTIONARY("American.vtd");
    QFETCH(QString, caps);
    QFETCH(QString, numbers);
    QFETCH(bool, ignoreCaps);
    QFETCH(bool, ignoreNumbers);
    Setup s;
    // Tests for null and not for empty, because null is what marks the row without a stored value.
    if (!caps.isNull())
        s.set(QStringLiteral("Ignore Words in UPPERCASE"), caps);
    if (!numbers.isNull())
        s.set(QStringLiteral("Ignore Words with Numbers"), numbers);
    SpellControl control;
    QVERIFY(InitSpeller(s.ctx, control, true, s.stage));
    QCOMPARE(control.IgnoreFullCaps(), ignoreCaps);
    QCOMPARE(control.IgnorePartialNumbers(), ignoreNumbers);
}

// Words ignored with Ignore All last as long as the run. The main control starts a new run at each
// set-up and must forget them, while the word dialog's control works within a run and must keep
// them.
void TestDictionarySetup::clearsListsOfTheMainControlOnly()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    for (bool main : { true, false }) {
        SpellControl control;
        QVERIFY(InitSpeller(s.ctx, control, main, s.stage));
        control.SetCheckText(QStringLiteral("a qzxwv here"));
        QCOMPARE(control.CheckStatus(), SpellControl::kStatusUnknownWord);
        QVERIFY(control.ListAction(SpellControl::kIgnoreAll));
        // The next run sets the same control up again.
        QVERIFY(InitSpeller(s.ctx, control, main, s.stage));
        control.SetCheckText(QStringLiteral("qzxwv"));
        // After the second set-up "qzxwv" is flagged again on the main control; on the other it is
        // still ignored, so the check ends with status 0, nothing flagged.
        QCOMPARE(control.CheckStatus(), main ? SpellControl::kStatusUnknownWord : 0);
    }
}

// `opened` lists the standard dictionaries expected, in order. An unknown language is treated like
// none, and one equal to the main language is not opened a second time.
void TestDictionarySetup::secondaryLanguage_data()
{
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("none") << "(none)" << QStringList { "OpenStandard American.vtd" };
    QTest::newRow("missing key") << QString() << QStringList { "OpenStandard American.vtd" };
    QTest::newRow("unknown") << "Elvish" << QStringList { "OpenStandard American.vtd" };
    QTest::newRow("same as main") << "English (US only)" << QStringList { "OpenStandard American.vtd" };
    QTest::newRow("British") << "English (UK only)"
                             << QStringList { "OpenStandard American.vtd", "OpenStandard British.vtd" };
}

void TestDictionarySetup::secondaryLanguage()
{
    REQUIRE_DICTIONARY("American.vtd");
    REQUIRE_DICTIONARY("British.vtd");
    QFETCH(QString, secondary);
    QFETCH(QStringList, opened);
    Setup s;
    if (!secondary.isNull())
        s.setSecondary(secondary);
    ScriptedSpeller control;
    QVERIFY(s.init(control, true));
    // filter() keeps the order of the calls, so this also checks that the main dictionary is
    // opened before the secondary one.
    QStringList standards = control.calls.filter(QStringLiteral("OpenStandard"));
    QCOMPARE(standards, opened);
    QCOMPARE(control.real.StandardCount(), opened.size());
    // American alone does not know "colour"; it is known just when the British dictionary was
    // really loaded as the second one.
    QCOMPARE(control.real.IsKnown(QStringLiteral("colour")), opened.size() == 2);
    QVERIFY(s.desktop.messages.isEmpty());
}

// How the secondary dictionary is made unusable, and with which code.
void TestDictionarySetup::unusableSecondaryDictionary_data()
{
    QTest::addColumn<QString>("damage"); // missing, directory, binary, forced
    QTest::addColumn<int>("forcedCode");
    QTest::addColumn<QString>("reason"); // the control's, in the question; empty: "not found"
    // Row names begin with the result code of the failed open. Codes 5 and 7 both lead to the "was
    // not found" wording; the others say "could not be used" and give a reason.
    QTest::newRow("5 missing") << "missing" << 0 << "";
    QTest::newRow("7 a directory") << "directory" << 0 << "";
    QTest::newRow("10 binary manifest") << "binary" << 0 << ".vtd is not a dictionary manifest";
    // The reason stops before the list of searched directories, which differs from machine to
    // machine.
    QTest::newRow("10 names no installed dictionary")
        << "unknown" << 0
        << ".vtd names the Hunspell dictionary xx_NOWHERE, whose .aff and .dic files were not found in ";
    QTest::newRow("14") << "forced" << 14 << "forced 14";
    QTest::newRow("23") << "forced" << 23 << "forced 23";
}

// A secondary dictionary that fails is not fatal: the main control asks a question and goes on
// with the main dictionary, the word dialog's control just goes on.
void TestDictionarySetup::unusableSecondaryDictionary()
{
    REQUIRE_DICTIONARY("American.vtd");
    QFETCH(QString, damage);
    QFETCH(int, forcedCode);
    QFETCH(QString, reason);
    Setup s;
    s.setSecondary(QStringLiteral("German"));
    const QString german = s.path(QStringLiteral("German.vtd"));
    // Removing the copy is the whole damage in the "missing" row, and it clears the name for the
    // directory made below.
    QFile::remove(german);
    if (damage == QLatin1String("directory"))
        QVERIFY(MakeDirectory(s, QStringLiteral("German.vtd")));
    // The length is given because the first byte is NUL, which would otherwise end the array at
    // once.
    if (damage == QLatin1String("binary"))
        QVERIFY(s.dir.write(QStringLiteral("German.vtd"), QByteArray("\x00\x01\xff\xfe", 4)));
    if (damage == QLatin1String("unknown"))
        QVERIFY(s.dir.write(QStringLiteral("German.vtd"), "hunspell xx_NOWHERE\n"));
    // A usable manifest, so that nothing but the forced code makes the open fail.
    if (damage == QLatin1String("forced"))
        QVERIFY(s.dir.write(QStringLiteral("German.vtd"), "hunspell en_US\n"));

    // Both answers run on the same Setup; the second pass finds the custom lists that the first
    // one created.
    for (bool yes : { true, false }) {
        s.desktop.clear();
        s.desktop.answers << (yes ? MsgAnswer::Yes : MsgAnswer::No);
        ScriptedSpeller main;
        // A scripted code is used up by one call, so each pass needs a new speller with its own
        // entry.
        if (forcedCode)
            main.failures[QStringLiteral("OpenStandard German.vtd")] = { forcedCode };
        QVERIFY(s.init(main, true));
        // Must match the program's message letter for letter, spelling included.
        const QString tail
            = QStringLiteral("). The spell-check will proceed using only the main diciotnary. ")
            + kQuestionTail;
        if (reason.isEmpty()) {
            QCOMPARE(s.desktop.texts(),
                QStringList { QStringLiteral("The secondary dictionary selected in Options was not found (")
                    + german + tail });
        } else {
            // value(0) gives an empty string when no message came, so the check fails with
            // readable output and does not index past the end.
            const QString text = s.desktop.texts().value(0);
            QVERIFY2(text.startsWith("The secondary dictionary selected in Options could not be used (")
                    && text.contains(reason) && text.endsWith(tail),
                qPrintable(text));
        }
        QCOMPARE(s.desktop.messages[0].buttons, MsgButtons::YesNo);
        // Yes opens the help topic on additional dictionaries; No opens nothing. Either way the
        // set-up carries on to its last step.
        QCOMPARE(s.desktop.helpTopics, yes ? QList<int> { 19 } : QList<int> {});
        QCOMPARE(main.real.StandardCount(), 1);
        QCOMPARE(main.real.CustomCount(), 2);
        QCOMPARE(s.stage, QStringLiteral("G10"));
    }

    // The word dialog's control goes on without a word.
    s.desktop.clear();
    ScriptedSpeller word;
    if (forcedCode)
        word.failures[QStringLiteral("OpenStandard German.vtd")] = { forcedCode };
    // True although the dictionary failed: the word dialog still has its main dictionary to work
    // with.
    QVERIFY(s.init(word, false));
    QVERIFY(s.desktop.messages.isEmpty());
    QCOMPARE(word.real.StandardCount(), 1);
}

void TestDictionarySetup::unusableMainDictionary_data()
{
    // Reuses the rows of the secondary dictionary. Called from within this slot, the other
    // function adds them to this test's table.
    unusableSecondaryDictionary_data();
}

// Without a main dictionary there is nothing to check against, so both controls fail, and only the
// main one asks the question. No installed Hunspell dictionary is needed, because the Italian
// manifest is opened first and fails in every row.
void TestDictionarySetup::unusableMainDictionary()
{
    QFETCH(QString, damage);
    QFETCH(int, forcedCode);
    QFETCH(QString, reason);
    Setup s;
    s.setLanguage(QStringLiteral("Italian"));
    const QString italian = s.path(QStringLiteral("Italian.vtd"));
    QFile::remove(italian);
    if (damage == QLatin1String("directory"))
        QVERIFY(MakeDirectory(s, QStringLiteral("Italian.vtd")));
    if (damage == QLatin1String("binary"))
        QVERIFY(s.dir.write(QStringLiteral("Italian.vtd"), QByteArray("\x00\x01\xff\xfe", 4)));
    if (damage == QLatin1String("unknown"))
        QVERIFY(s.dir.write(QStringLiteral("Italian.vtd"), "hunspell xx_NOWHERE\n"));
    if (damage == QLatin1String("forced"))
        QVERIFY(s.dir.write(QStringLiteral("Italian.vtd"), "hunspell en_US\n"));

    for (bool yes : { true, false }) {
        s.desktop.clear();
        s.desktop.answers << (yes ? MsgAnswer::Yes : MsgAnswer::No);
        ScriptedSpeller main;
        if (forcedCode)
            main.failures[QStringLiteral("OpenStandard Italian.vtd")] = { forcedCode };
        // The same damage that the set-up survives in a secondary dictionary ends it here,
        // whatever the answer.
        QVERIFY(!s.init(main, true));
        if (reason.isEmpty()) {
            QCOMPARE(s.desktop.texts(),
                QStringList { QStringLiteral("The dictionary selected in Options was not found (") + italian
                    + QStringLiteral("). ") + kQuestionTail });
        } else {
            const QString text = s.desktop.texts().value(0);
            QVERIFY2(text.startsWith("The dictionary selected in Options could not be used (")
                    && text.contains(reason) && text.endsWith(QStringLiteral("). ") + kQuestionTail),
                qPrintable(text));
        }
        QCOMPARE(s.desktop.messages[0].title, QStringLiteral("HTML Quillforge"));
        QCOMPARE(s.desktop.helpTopics, yes ? QList<int> { 19 } : QList<int> {});
        // Nothing after the main dictionary was tried.
        QCOMPARE(main.calls.last(), QStringLiteral("OpenStandard Italian.vtd"));
        // The early return must put the pointer back too.
        QCOMPARE(s.desktop.pointer, PointerShape::Default);
        QCOMPARE(s.stage, QStringLiteral("G3"));
    }

    s.desktop.clear();
    ScriptedSpeller word;
    if (forcedCode)
        word.failures[QStringLiteral("OpenStandard Italian.vtd")] = { forcedCode };
    // The failure is passed on through the result alone, with neither a question nor help.
    QVERIFY(!s.init(word, false));
    QVERIFY(s.desktop.messages.isEmpty());
    QVERIFY(s.desktop.helpTopics.isEmpty());
}

// Codes that no table row names: the same warning on both controls.
void TestDictionarySetup::unexpectedCodes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reported");
    // `operation` is a key of ScriptedSpeller, and `reported` joins the step and the code: code 8
    // from the main dictionary reads "G3-8". The main, secondary and user's dictionaries all
    // report under G3, the internal list under G4.
    QTest::newRow("main dictionary") << "OpenStandard American.vtd" << 8 << "G3-8";
    QTest::newRow("secondary dictionary") << "OpenStandard British.vtd" << 1 << "G3-1";
    QTest::newRow("user's dictionary") << "OpenCustom custom1.vtc" << 2 << "G3-2";
    QTest::newRow("internal dictionary") << "OpenCustom internal.vtc" << 99 << "G4-99";
    // A failed open whose code is 0 must still be reported and not be taken for success.
    QTest::newRow("code 0 from a failure") << "OpenCustom internal.vtc" << 0 << "G4-0";
}

void TestDictionarySetup::unexpectedCodes()
{
    REQUIRE_DICTIONARY("American.vtd");
    QFETCH(QString, operation);
    QFETCH(int, code);
    QFETCH(QString, reported);
    Setup s;
    // Needed so that the British dictionary is opened at all; the row for the secondary dictionary
    // forces that call to fail.
    s.setSecondary(QStringLiteral("English (UK only)"));
    s.set(QStringLiteral("Support Address"), QStringLiteral("help@example.invalid"));
    for (bool main : { true, false }) {
        s.desktop.clear();
        ScriptedSpeller control;
        control.failures[operation] = { code };
        // Unlike the codes the set-up knows, an unexpected one is fatal even for the secondary and
        // the custom dictionaries.
        QVERIFY(!s.init(control, main));
        QCOMPARE(s.desktop.texts(),
            QStringList {
                QStringLiteral("Unable to initialize the spelling module. Please report to technical "
                               "support (")
                + s.ctx.SupportAddress() + QStringLiteral(") error code: ") + reported });
        QCOMPARE(s.desktop.messages[0].icon, MsgIcon::Warning);
        QCOMPARE(s.desktop.messages[0].title, QStringLiteral("HTML Veriscribe"));
        // The failed call has to be the last in the log, which shows that nothing was retried,
        // created or opened after it.
        QCOMPARE(control.calls.last(), operation);
        QCOMPARE(s.desktop.pointer, PointerShape::Default);
    }
}

// Code 4 says that the dictionary is loaded already. The set-up goes on to the end, wherever in
// the sequence the code turns up.
void TestDictionarySetup::alreadyLoadedIsIgnored()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    s.setSecondary(QStringLiteral("English (UK only)"));
    for (const QString op : { "OpenStandard American.vtd", "OpenStandard British.vtd",
             "OpenCustom custom1.vtc", "OpenCustom internal.vtc" }) {
        s.desktop.clear();
        ScriptedSpeller control;
        control.failures[op] = { 4 };
        QVERIFY2(s.init(control, true), qPrintable(op));
        QVERIFY(s.desktop.messages.isEmpty());
        // One call means that code 4 does not lead to a second attempt.
        QCOMPARE(control.calls.count(op), 1);
        QCOMPARE(s.stage, QStringLiteral("G10"));
    }
}

void TestDictionarySetup::settingUpTheSameControlAgainKeepsTheUsersDictionary()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    SpellControl control;
    QVERIFY(InitSpeller(s.ctx, control, true, s.stage));
    QCOMPARE(s.ctx.intCustomDictIndex, 1);
    // Everything is loaded already: each open answers 4 and is ignored; Add
    // must still reach the user's dictionary, not "internal.vtc".
    QVERIFY(InitSpeller(s.ctx, control, true, s.stage));
    QVERIFY(s.desktop.messages.isEmpty());
    QCOMPARE(control.CustomCount(), 2);
    // CustomCount() is already 2 when the second set-up begins, so an index taken from the count
    // would be 2 and name internal.vtc.
    QCOMPARE(s.ctx.intCustomDictIndex, 1);
    QCOMPARE(control.DictionaryName(-s.ctx.intCustomDictIndex), s.path(QStringLiteral("custom1.vtc")));
}

// A list without a final CR LF makes the open fail with 14. The set-up adds the line end and opens
// the list once more, without a message, since no word is lost.
void TestDictionarySetup::missingFinalLineEndIsRepairedOnce()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    QVERIFY(s.dir.write(QStringLiteral("custom1.vtc"), "Veriscribe\r\nQuillforge"));
    ScriptedSpeller control;
    QVERIFY(s.init(control, true));
    QVERIFY(s.desktop.messages.isEmpty());
    QCOMPARE(s.dir.read(QStringLiteral("custom1.vtc")), QByteArray("Veriscribe\r\nQuillforge\r\n"));
    // The first open fails with 14, the second finds the repaired file.
    QCOMPARE(control.calls.count(QStringLiteral("OpenCustom custom1.vtc")), 2);
    QVERIFY(control.calls.filter(QStringLiteral("CreateCustom custom1")).isEmpty());
    QVERIFY(control.real.IsKnown(QStringLiteral("Quillforge")));
    QCOMPARE(s.ctx.intCustomDictIndex, 1);
    // A repair that works leaves no backup behind.
    QVERIFY(!QFile::exists(s.path(QStringLiteral("custom1.bak"))));
}

void TestDictionarySetup::secondFailureBacksUpAndRecreates()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    // One byte: too short to repair, so the retry fails with 14 again.
    QVERIFY(s.dir.write(QStringLiteral("custom1.vtc"), "a"));
    // The first open gives 14, the repair leaves a single byte as it is, and the second open gives
    // 14 again. Only then is the content kept as custom1.bak and an empty list created in its
    // place.
    ScriptedSpeller control;
    QVERIFY(s.init(control, true));
    const QString backup = s.path(QStringLiteral("custom1.bak"));
    QCOMPARE(s.desktop.texts(),
        QStringList {
            QStringLiteral("Unable to use the custom dictionary specified in Options. A new one was "
                           "created. The original one was saved as ")
            + backup });
    QCOMPARE(s.desktop.messages[0].icon, MsgIcon::Warning);
    QCOMPARE(control.calls.count(QStringLiteral("OpenCustom custom1.vtc")), 2);
    QCOMPARE(s.dir.read(QStringLiteral("custom1.bak")), QByteArray("a"));
    QCOMPARE(s.dir.read(QStringLiteral("custom1.vtc")), QByteArray());
    QCOMPARE(s.ctx.intCustomDictIndex, 1);
    QCOMPARE(control.real.DictionaryName(-1), s.path(QStringLiteral("custom1.vtc")));

    // Forced twice: the repair runs once, the backup keeps the repaired file.
    Setup t;
    QVERIFY(t.dir.write(QStringLiteral("custom1.vtc"), "word"));
    ScriptedSpeller forced;
    // Two codes are needed: the first sets off the repair, which turns "word" into "word\r\n", and
    // the second makes the retry fail.
    forced.failures[QStringLiteral("OpenCustom custom1.vtc")] = { 14, 14 };
    QVERIFY(t.init(forced, true));
    QCOMPARE(t.dir.read(QStringLiteral("custom1.bak")), QByteArray("word\r\n"));
    QCOMPARE(t.desktop.messages.size(), 1);
}

// Codes other than 14 are not repaired. A missing file is just created, without a word; a file
// that exists but cannot be used is backed up first and the user is told.
void TestDictionarySetup::unusableCustomDictionary_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<int>("forcedCode");
    QTest::addColumn<bool>("recreated"); // backed up, with the message
    QTest::newRow("5 missing") << QByteArray() << 0 << false;
    // Eight bytes: two control bytes, "word" and CR LF. The length is needed because of the
    // leading NUL.
    QTest::newRow("10 binary") << QByteArray("\x00\x01word\r\n", 8) << 0 << true;
    QTest::newRow("23 forced") << QByteArray("word\r\n") << 23 << true;
}

void TestDictionarySetup::unusableCustomDictionary()
{
    REQUIRE_DICTIONARY("American.vtd");
    QFETCH(QByteArray, content);
    QFETCH(int, forcedCode);
    QFETCH(bool, recreated);
    // Both controls act alike here: the word dialog's one also shows the message when it had to
    // replace the list.
    for (bool main : { true, false }) {
        Setup s;
        if (!content.isEmpty())
            QVERIFY(s.dir.write(QStringLiteral("custom1.vtc"), content));
        ScriptedSpeller control;
        if (forcedCode)
            control.failures[QStringLiteral("OpenCustom custom1.vtc")] = { forcedCode };
        QVERIFY(s.init(control, main));
        QCOMPARE(s.desktop.messages.size(), recreated ? 1 : 0);
        QCOMPARE(QFile::exists(s.path(QStringLiteral("custom1.bak"))), recreated);
        if (recreated)
            QCOMPARE(s.dir.read(QStringLiteral("custom1.bak")), content);
        // The new list starts empty; the old words are found in the backup alone.
        QCOMPARE(s.dir.read(QStringLiteral("custom1.vtc")), QByteArray());
        QCOMPARE(s.ctx.intCustomDictIndex, 1);
        QCOMPARE(control.real.CustomCount(), 2);
    }
}

// When no list can be made for the user, the main control warns and carries on, because checking
// works without it. The word dialog's control fails instead, without a message.
void TestDictionarySetup::customDictionaryThatCannotBeCreated()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    // A directory in the way: it can be neither read (7) nor replaced.
    QVERIFY(MakeDirectory(s, QStringLiteral("custom1.vtc")));
    SpellControl main;
    QVERIFY(InitSpeller(s.ctx, main, true, s.stage));
    QCOMPARE(s.desktop.messages.size(), 1);
    // Only the start and the end of the text are compared; the error code between them is left
    // open.
    const QString text = s.desktop.messages[0].text;
    QVERIFY2(
        text.startsWith(QStringLiteral("Unable to access custom dictionary file (") + s.path("custom1.vtc")
            + QStringLiteral("). Any words added to the dictionary during spell-checking will not "
                             "be saved in a permenent custom dictionary. (Error code: ")),
        qPrintable(text));
    QVERIFY(text.endsWith(QLatin1Char(')')));
    // The run goes on with the internal dictionary only.
    QCOMPARE(main.CustomCount(), 1);
    // With the user's list absent, the internal list moves up from -2 to -1.
    QCOMPARE(main.DictionaryName(-1), s.path(QStringLiteral("internal.vtc")));
    // The directory in the way must still be there: the set-up may not remove what it cannot
    // replace.
    QVERIFY(QFileInfo(s.path(QStringLiteral("custom1.vtc"))).isDir());

    s.desktop.clear();
    SpellControl word;
    QVERIFY(!InitSpeller(s.ctx, word, false, s.stage));
    QVERIFY(s.desktop.messages.isEmpty());
}

void TestDictionarySetup::backupThatCannotBeSaved()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    // Six bytes with a NUL after "caf", which makes the list unusable although its line end is
    // right.
    const QByteArray damaged("caf\0\r\n", 6);
    QVERIFY(s.dir.write(QStringLiteral("custom1.vtc"), damaged));
    // Nothing can be created in the program directory.
    QProcess chattr;
    // The immutable flag on a directory stops files from being created, renamed or deleted in it,
    // even by root, while those already there can still be read. So the damaged list is found, but
    // no backup can be written.
    chattr.start(QStringLiteral("chattr"), { QStringLiteral("+i"), s.dir.appPath() });
    if (!chattr.waitForFinished() || chattr.exitCode() != 0)
        QSKIP("chattr +i is not allowed here");
    // Declared after the Setup and therefore run before its directory is removed, which the flag
    // would prevent. It is armed only once the flag is set.
    const auto unlock = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), s.dir.appPath() });
    });
    SpellControl control;
    // Replacing the list now would lose the user's words, so the set-up stops and leaves the file
    // byte for byte as it was.
    QVERIFY(!InitSpeller(s.ctx, control, true, s.stage));
    QCOMPARE(s.desktop.texts(),
        QStringList { QStringLiteral("The custom dictionary specified in Options (") + s.path("custom1.vtc")
            + QStringLiteral(") could not be used and a backup could not be saved (") + s.path("custom1.bak")
            + QStringLiteral("). Specify a different custom dictionary in Options.") });
    QCOMPARE(s.dir.read(QStringLiteral("custom1.vtc")), damaged);
    QCOMPARE(s.desktop.pointer, PointerShape::Default);
}

// Every repair keeps its own backup: an earlier one is never overwritten,
// and the message names the file that holds the words.
void TestDictionarySetup::earlierBackupsAreKept()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    QVERIFY(s.dir.write(QStringLiteral("custom1.bak"), "first words\r\n"));
    // A directory takes up a backup name just as a file does, so custom1.1.bak has to be passed
    // over.
    QVERIFY(MakeDirectory(s, QStringLiteral("custom1.1.bak")));
    // Each pass damages the list anew. The first has to take custom1.2.bak, and the second,
    // finding that one in use, custom1.3.bak.
    for (const char* next : { "custom1.2.bak", "custom1.3.bak" }) {
        // The NUL makes the list unusable, and the explicit length 3 keeps it in the array. The
        // name inside the text tells the two backups apart.
        const QByteArray damaged = QByteArray("words of ") + next + QByteArray("\0\r\n", 3);
        QVERIFY(s.dir.write(QStringLiteral("custom1.vtc"), damaged));
        s.desktop.clear();
        SpellControl control;
        QVERIFY(InitSpeller(s.ctx, control, true, s.stage));
        // section() with index 1 gives what follows " saved as ", which is the backup path named
        // in the message.
        QCOMPARE(s.desktop.texts().value(0).section(QStringLiteral(" saved as "), 1), s.path(next));
        QCOMPARE(s.dir.read(next), damaged);
    }
    QCOMPARE(s.dir.read(QStringLiteral("custom1.bak")), QByteArray("first words\r\n"));
    QVERIFY(QFileInfo(s.path(QStringLiteral("custom1.1.bak"))).isDir());
}

// clang-format off
void TestDictionarySetup::backupPath_data()
{
    // `existing` lists the files present before the name is chosen, `backup` the name expected.
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("backup");
    QTest::newRow("first backup") << "custom1.vtc" << QStringList {} << "custom1.bak";
    QTest::newRow("next free name") << "custom1.vtc" << QStringList { "custom1.bak", "custom1.1.bak" } << "custom1.2.bak";
    // The lowest free number is used, not the one after the highest: custom1.2.bak exists, yet
    // custom1.1.bak is chosen.
    QTest::newRow("a gap is used") << "custom1.vtc" << QStringList { "custom1.bak", "custom1.2.bak" } << "custom1.1.bak";
    // Never backed up onto itself and then deleted.
    QTest::newRow("a dictionary named .bak") << "words.bak" << QStringList { "words.bak" } << "words.bak.bak";
    // For a dictionary that ends in .bak itself the suffix is added, not replaced, and the number
    // goes before that added suffix.
    QTest::newRow("and its next") << "words.bak" << QStringList { "words.bak", "words.bak.bak" } << "words.bak.1.bak";
}
// clang-format on

void TestDictionarySetup::backupPath()
{
    QFETCH(QString, dictionary);
    QFETCH(QStringList, existing);
    QFETCH(QString, backup);
    TempProgramDir dir;
    // The content does not matter; these files are there to take up names.
    for (const QString& name : existing)
        QVERIFY(dir.write(name, "x"));
    QCOMPARE(setup::BackupPath(dir.path(dictionary)), dir.path(backup));
}

// A list brought over from an older system is Windows-1252: its words are
// kept and new ones added in the same encoding.
void TestDictionarySetup::windows1252ListKeepsItsWords()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    // In Windows-1252 the byte e9 is an e with an acute accent. Followed by CR it is not valid
    // UTF-8, so the file cannot be read as such.
    const QByteArray list("Quillforg\xe9\r\nna\xefvet\xe9\r\n");
    QVERIFY(s.dir.write(QStringLiteral("custom1.vtc"), list));
    SpellControl control;
    QVERIFY(InitSpeller(s.ctx, control, true, s.stage));
    QVERIFY(s.desktop.messages.isEmpty());
    QVERIFY(!QFile::exists(s.path(QStringLiteral("custom1.bak"))));
    QVERIFY(control.IsKnown(QString::fromUtf8("Quillforg\xc3\xa9")));

    CustomDictionary::Result result;
    // Opens the same file directly, beside the control, to reach Append() and its result code.
    auto dict = CustomDictionary::Open(s.path(QStringLiteral("custom1.vtc")), &result);
    QVERIFY(dict);
    QCOMPARE(dict->Append(QString::fromUtf8("d\xc3\xa9j\xc3\xa0vu")).code, 0);
    // The new word is stored with the single bytes e9 and e0, and the bytes already in the file
    // stay as they were.
    QCOMPARE(s.dir.read(QStringLiteral("custom1.vtc")), list + "d\xe9j\xe0vu\r\n");
    // A word the encoding lacks: the list becomes UTF-8, every word kept.
    QCOMPARE(dict->Append(QString::fromUtf8("\xc4\x81"
                                            "bc"))
                 .code,
        0);
    // The whole file is rewritten, not just extended: the earlier e9 bytes are now c3 a9. Mixing
    // both encodings would make the older words unreadable.
    QCOMPARE(s.dir.read(QStringLiteral("custom1.vtc")),
        QByteArray("Quillforg\xc3\xa9\r\nna\xc3\xafvet\xc3\xa9\r\nd\xc3\xa9j\xc3\xa0vu\r\n\xc4\x81"
                   "bc\r\n"));
}

// A hand-edited path is reduced to a file name in the program directory, as
// the options box reduces what is typed.
void TestDictionarySetup::customDictionaryPathFromTheSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("used");
    // The directories are dropped and the extension becomes .vtc, so "../outside/file" ends up as
    // file.vtc in the program directory.
    QTest::newRow("parent directory") << "../outside/file"
                                      << "file.vtc";
    QTest::newRow("absolute path") << "/etc/words.txt"
                                   << "words.vtc";
    // Nothing is left once the directory is dropped, so the default name is used.
    QTest::newRow("a directory only") << "../outside/"
                                      << "custom1.vtc";
    QTest::newRow("plain name") << "mine.vtc"
                                << "mine.vtc";
}

void TestDictionarySetup::customDictionaryPathFromTheSettings()
{
    REQUIRE_DICTIONARY("American.vtd");
    QFETCH(QString, stored);
    QFETCH(QString, used);
    Setup s;
    // Lies beside the program directory, which is why Setup places that one level down: the test
    // stays within its own temporary tree.
    const QString outside = QDir(s.dir.appPath()).absoluteFilePath(QStringLiteral("../outside"));
    QVERIFY(QDir().mkpath(outside));
    const auto cleanup = qScopeGuard([&] { QDir(outside).removeRecursively(); });
    // Damaged on purpose: if the set-up followed the stored path, it would back this file up and
    // replace it, and the checks at the end would see that.
    const QByteArray damaged("someone else's\0\r\n", 18);
    QVERIFY(s.dir.write(QStringLiteral("../outside/file"), damaged));
    s.set(QStringLiteral("Custom dictionary"), stored);
    SpellControl control;
    QVERIFY(InitSpeller(s.ctx, control, true, s.stage));
    QCOMPARE(s.ctx.strCustomDictionary, used);
    QCOMPARE(control.DictionaryName(-1), s.path(used));
    QCOMPARE(s.dir.read(QStringLiteral("../outside/file")), damaged);
    // Neither a backup nor a new list may have appeared next to the outside file.
    QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList { "file" });
}

// An empty stored name counts as the default and does not fall on some other list that happens to
// be there. The setting is read anew at each set-up, so the second control in the same Setup gets
// mine.vtc.
void TestDictionarySetup::emptyCustomDictionaryValue()
{
    REQUIRE_DICTIONARY("American.vtd");
    Setup s;
    s.set(QStringLiteral("Custom dictionary"), QString());
    QVERIFY(s.dir.write(QStringLiteral("mine.vtc"), "Quillforge\r\n"));
    SpellControl control;
    QVERIFY(InitSpeller(s.ctx, control, true, s.stage));
    QCOMPARE(s.ctx.strCustomDictionary, QStringLiteral("custom1.vtc"));
    QCOMPARE(control.DictionaryName(-1), s.path(QStringLiteral("custom1.vtc")));

    s.set(QStringLiteral("Custom dictionary"), QStringLiteral("mine.vtc"));
    SpellControl other;
    QVERIFY(InitSpeller(s.ctx, other, true, s.stage));
    QCOMPARE(s.ctx.strCustomDictionary, QStringLiteral("mine.vtc"));
    QVERIFY(other.IsKnown(QStringLiteral("Quillforge")));
}

void TestDictionarySetup::internalDictionaryRecreated_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("5 missing") << QByteArray();
    QTest::newRow("10 binary") << QByteArray("HTML\0\r\n", 7);
    QTest::newRow("14 no final line end") << QByteArray("HTML\r\nURL");
}

// The internal list holds nothing of the user's, so any unusable copy is rebuilt from HTMLWords()
// without a message or a backup. Even a missing final line end, repaired in the user's list, leads
// to a rebuild here.
void TestDictionarySetup::internalDictionaryRecreated()
{
    REQUIRE_DICTIONARY("American.vtd");
    QFETCH(QByteArray, content);
    for (bool main : { true, false }) {
        Setup s;
        if (!content.isEmpty())
            QVERIFY(s.dir.write(QStringLiteral("internal.vtc"), content));
        SpellControl control;
        QVERIFY(InitSpeller(s.ctx, control, main, s.stage));
        QVERIFY(s.desktop.messages.isEmpty());
        // The complete list in its order shows that the old content was replaced and not extended.
        QCOMPARE(Lines(s.dir.read(QStringLiteral("internal.vtc"))), HTMLWords());
        QVERIFY(!QFile::exists(s.path(QStringLiteral("internal.bak"))));
        QCOMPARE(control.CustomCount(), 2);
        QVERIFY(control.IsKnown(QStringLiteral("netiquette")));
    }
}

void TestDictionarySetup::internalDictionaryFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("notLoaded"); // the created file does not count as loaded
    QTest::addColumn<QString>("reported");
    // The codes name the step of the rebuild that failed, followed by the control's result code:
    // creating gives "E1-8".
    QTest::newRow("E1 create") << "CreateCustom internal.vtc" << 8 << false << "E1-8";
    // Creation succeeds, but the control denies that the list is loaded. The set-up then opens it
    // once more, and this second open fails with 7.
    QTest::newRow("E2 open") << "OpenCustom internal.vtc" << 7 << true << "E2-7";
    // "HTML" stands for one word of the list; the words before it are added normally.
    QTest::newRow("E4 add") << "AddToCustom HTML" << 8 << false << "E4-8";
}

void TestDictionarySetup::internalDictionaryFailures()
{
    REQUIRE_DICTIONARY("American.vtd");
    QFETCH(QString, operation);
    QFETCH(int, code);
    QFETCH(bool, notLoaded);
    QFETCH(QString, reported);
    for (bool main : { true, false }) {
        Setup s;
        // With the user's list in place, the internal one is the only list that has to be created.
        QVERIFY(s.dir.write(QStringLiteral("custom1.vtc"), "word\r\n"));
        ScriptedSpeller control;
        // The first open of internal.vtc fails as a missing file would.
        control.failures[QStringLiteral("OpenCustom internal.vtc")] = { 5 };
        // Appends to the list of codes. In the E2 row the key is the same as above, giving { 5, 7
        // }: 5 for the first open and 7 for the one after creation. In the other rows it starts a
        // new list.
        control.failures[operation] << code;
        if (notLoaded)
            control.isLoadedAnswers = { false };
        QVERIFY(!s.init(control, main));
        if (!main) {
            // The word dialog's control reports the failure through its result alone.
            QVERIFY(s.desktop.messages.isEmpty());
            continue;
        }
        QCOMPARE(s.desktop.texts(),
            QStringList { QStringLiteral("An error has occurred in the spelling module forcing a halt of the "
                                         "current run. Please report error code ")
                + reported + QStringLiteral(" to technical support (") + s.ctx.SupportAddress()
                + QStringLiteral(").") });
        QCOMPARE(s.stage, QStringLiteral("G4"));
        QCOMPARE(s.desktop.pointer, PointerShape::Default);
        if (operation.startsWith(QLatin1String("AddToCustom"))) {
            // The words before "HTML" were stored, in order.
            const QStringList words = HTMLWords();
            // The words are written one by one in the order of HTMLWords(), so those before "HTML"
            // stay in the file when that add fails.
            QCOMPARE(Lines(s.dir.read(QStringLiteral("internal.vtc"))), words.mid(0, words.indexOf("HTML")));
        }
    }
}

void TestDictionarySetup::changeFileExt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("custom1.vtc") << "custom1.vtc"
                                 << "custom1.bak";
    // Only a dot in the last part of the path starts an extension, with either kind of separator;
    // otherwise "C:\\a.b\\custom" would be cut at "a".
    QTest::newRow("dotted directory") << "C:\\a.b\\custom"
                                      << "C:\\a.b\\custom.bak";
    QTest::newRow("dotted directory, slashes") << "/home/a.b/custom"
                                               << "/home/a.b/custom.bak";
    QTest::newRow("full path") << "/home/me/custom1.vtc"
                               << "/home/me/custom1.bak";
    QTest::newRow("no extension") << "words"
                                  << "words.bak";
    // The final dot is taken as an empty extension, so the result has one dot and not two.
    QTest::newRow("ends in a dot") << "words."
                                   << "words.bak";
    // Only what follows the last dot is replaced.
    QTest::newRow("two dots") << "my.words.vtc"
                              << "my.words.bak";
    QTest::newRow("leading dot") << ".vtc"
                                 << ".bak";
    QTest::newRow("empty") << ""
                           << ".bak";
}

void TestDictionarySetup::changeFileExt()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The new extension is passed without its dot, which the function adds.
    QCOMPARE(ChangeFileExt(name, QStringLiteral("bak")), expected);
}

void TestDictionarySetup::ensureFinalLineEnd_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("appended");
    // The first two rows have the same empty content; `exists` tells a missing file from an empty
    // one.
    QTest::newRow("missing") << QByteArray() << false << false;
    QTest::newRow("empty") << QByteArray() << true << false;
    // One byte is too short to compare with the two-byte line end, so the file is left alone.
    // secondFailureBacksUpAndRecreates() relies on this.
    QTest::newRow("one byte") << QByteArray("a") << true << false;
    QTest::newRow("two bytes") << QByteArray("ab") << true << true;
    QTest::newRow("ends in CR LF") << QByteArray("word\r\n") << true << false;
    // Only the full CR LF counts as a line end. After a lone LF the pair is added whole, giving
    // "word\n\r\n".
    QTest::newRow("ends in LF") << QByteArray("word\n") << true << true;
    QTest::newRow("ends in CR") << QByteArray("word\r") << true << true;
    QTest::newRow("no line end") << QByteArray("one\r\ntwo") << true << true;
}

void TestDictionarySetup::ensureFinalLineEnd()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(bool, appended);
    TempProgramDir dir;
    if (exists)
        QVERIFY(dir.write(QStringLiteral("custom1.vtc"), content));
    // The result says whether bytes were added, not whether the file now ends correctly: a file
    // that needs nothing gives false, just like a missing one.
    QCOMPARE(setup::EnsureFinalLineEnd(dir.path(QStringLiteral("custom1.vtc"))), appended);
    // Trying to repair a missing list must not create it.
    QCOMPARE(QFile::exists(dir.path(QStringLiteral("custom1.vtc"))), exists);
    if (exists)
        QCOMPARE(dir.read(QStringLiteral("custom1.vtc")), appended ? content + "\r\n" : content);
}

// Runs on a QCoreApplication, so no display is needed; the messages go to the recording desktop.
QTEST_GUILESS_MAIN(TestDictionarySetup)
#include "tst_dictionary_setup.moc"
