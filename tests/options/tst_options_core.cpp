// The option keys, the language table and the custom dictionary name rules,
// without any window.
#include "base/help_file.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "options/custom_dictionary_name.h"
#include "options/language_table.h"
#include "options/option_keys.h"
#include "options/option_reader.h"
#include "options/spell_options.h"
#include "projects/program_context.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace vs;

class TestOptionsCore : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a table with its test by name alone: X_data() runs first, then X() once per
    // row. Renaming one of a pair without the other leaves QFETCH with no columns to read.
    void getStandardDictionary_data();
    void getStandardDictionary();
    void nameRules_data();
    void nameRules();
    void customListLeavesOutInternal();
    void defaultsWithoutSettingsFile();
    void yesNoOptions_data();
    void yesNoOptions();
    void storedValues_data();
    void storedValues();
    void writeOrderAndValues();
    void roundTrip();
    void emptyCustomDictionary();
    void missingDictionaryQuestion_data();
    void missingDictionaryQuestion();
    void editCustomDictionary_data();
    void editCustomDictionary();
    void editorThatCannotStart();
    void helpTopicsOfTheOptions();
};

// stored: the value under the key, or a null string for no key at all.
void TestOptionsCore::getStandardDictionary_data()
{
    // The position is a string column because GetStandardDictionary() gives back position and file
    // name through the same return type.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("file");
    // Held as QString because a row's << checks the type of each value against its column.
    const QString main = kKeyDictionaryLanguage;
    const QString second = kKeySecondaryLanguage;
    // The default "English.vtd" is no language name: no row, so "7".
    QTest::newRow("main missing") << main << QString() << "7"
                                  << "English.vtd";
    // Positions count from zero in table order, universal 0 up to Italian 5, so the "7" for no
    // match cannot be mistaken for one of these six.
    QTest::newRow("main universal") << main << "English (universal)"
                                    << "0"
                                    << "English.vtd";
    QTest::newRow("main US") << main << "English (US only)"
                             << "1"
                             << "American.vtd";
    QTest::newRow("main UK") << main << "English (UK only)"
                             << "2"
                             << "British.vtd";
    QTest::newRow("main French") << main << "French"
                                 << "3"
                                 << "French.vtd";
    QTest::newRow("main German") << main << "German"
                                 << "4"
                                 << "German.vtd";
    QTest::newRow("main Italian") << main << "Italian"
                                  << "5"
                                  << "Italian.vtd";
    // Names match with exact case: "french" is as unknown as "Klingon" and falls back to
    // English.vtd.
    QTest::newRow("main wrong case") << main << "french"
                                     << "7"
                                     << "English.vtd";
    QTest::newRow("main unknown") << main << "Klingon"
                                  << "7"
                                  << "English.vtd";
    // Unlike QString(), "" arrives as an empty string that is not null, so the key really is
    // written, with nothing after it.
    QTest::newRow("main empty") << main << ""
                                << "7"
                                << "English.vtd";
    // The setting holds the language name, not the file. A stored file name finds no row, even
    // though French.vtd is in the table.
    QTest::newRow("main file name") << main << "French.vtd"
                                    << "7"
                                    << "English.vtd";
    // The secondary language has no fallback file: a missing key, "(none)" and an unknown name all
    // give position 7 and an empty file name, where the main language would give English.vtd.
    QTest::newRow("second missing") << second << QString() << "7"
                                    << "";
    QTest::newRow("second none") << second << "(none)"
                                 << "7"
                                 << "";
    QTest::newRow("second German") << second << "German"
                                   << "4"
                                   << "German.vtd";
    QTest::newRow("second unknown") << second << "Elvish"
                                    << "7"
                                    << "";
}

void TestOptionsCore::getStandardDictionary()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, position);
    QFETCH(QString, file);
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    // isNull() rather than isEmpty(), so that the row with an empty value is still stored and only
    // the "missing" rows leave the key out.
    if (!stored.isNull())
        ctx.settings.WriteINI(kOptionsSection, key, stored);
    const OptionReader options(ctx.settings);
    // The middle argument picks the part returned: 1 gives the position, while 2 and 0 both give
    // the file name.
    QCOMPARE(GetStandardDictionary(options, 1, key), position);
    QCOMPARE(GetStandardDictionary(options, 2, key), file);
    QCOMPARE(GetStandardDictionary(options, 0, key), file);
}

// The rows pin down these steps: drop everything up to the last slash or backslash, trim blanks,
// keep a name that already ends in .vtc in whatever case, otherwise cut at the first dot among the
// last four characters and append .vtc. Text that holds no name comes back untouched.
void TestOptionsCore::nameRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows path, .dic") << "C:\\Words\\mine.dic"
                                        << "mine.vtc";
    QTest::newRow("unix path") << "/home/me/words.txt"
                               << "words.vtc";
    QTest::newRow("no dot") << "mywords"
                            << "mywords.vtc";
    // The last four characters are "ords", without a dot, so ".words" counts as part of the name
    // and .vtc is added after it.
    QTest::newRow("long extension kept") << "my.words"
                                         << "my.words.vtc";
    // With fewer than four characters the whole text is searched: the dot at index 1 leaves "a".
    QTest::newRow("short name a.b") << "a.b"
                                    << "a.vtc";
    QTest::newRow("short name ending in dot") << "ab."
                                              << "ab.vtc";
    // A dot at the very start is not a cut point, since cutting there would leave no name in front
    // of .vtc.
    QTest::newRow("short name leading dot") << ".ab"
                                            << ".ab.vtc";
    QTest::newRow("capitals VTC") << "NAME.VTC"
                                  << "NAME.VTC";
    QTest::newRow("mixed case vTc") << "Words.vTc"
                                    << "Words.vTc";
    // The dot is part of the test for a finished name: "myvtc" ends in the right letters but still
    // gets the extension.
    QTest::newRow("ends in vtc without dot") << "myvtc"
                                             << "myvtc.vtc";
    QTest::newRow("ending in dot") << "words."
                                   << "words.vtc";
    QTest::newRow("two-letter extension") << "words.tx"
                                          << "words.vtc";
    QTest::newRow("one-letter extension") << "words.t"
                                          << "words.vtc";
    // The last four characters are ".a.b". The cut is at the first dot in them, not the last, so
    // "file" remains and not "file.a".
    QTest::newRow("first dot among last four") << "file.a.b"
                                               << "file.vtc";
    QTest::newRow("dot early only") << "a.bcdefg"
                                    << "a.bcdefg.vtc";
    QTest::newRow("surrounding blanks") << "  mine.dic  "
                                        << "mine.vtc";
    QTest::newRow("empty stays") << ""
                                 << "";
    // Blank text is returned with its three blanks, neither trimmed to nothing nor turned into
    // ".vtc".
    QTest::newRow("blank stays") << "   "
                                 << "   ";
    // Nothing follows the last backslash, so there is no name to build on and the text stays as
    // typed.
    QTest::newRow("drive only stays") << "C:\\"
                                      << "C:\\";
}

// Checks each row twice, on the typed text and on its own expected result, so a new row needs an
// expected value that the rules leave alone.
void TestOptionsCore::nameRules()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(NormaliseCustomDictionaryName(text), expected);
    // A second pass changes nothing: the result is already a dictionary name.
    QCOMPARE(NormaliseCustomDictionaryName(expected), expected);
}

void TestOptionsCore::customListLeavesOutInternal()
{
    TempProgramDir dir;
    // Three names that must be listed, the internal dictionary in three spellings, and three names
    // with other endings. Where the file system ignores case the internal spellings share one
    // file, which does not change the expected list.
    for (const char* name : { "custom1.vtc", "NAME.VTC", "mine.Vtc", "internal.vtc", "INTERNAL.VTC",
             "Internal.Vtc", "notes.txt", "custom1.vtc.bak", "English.vtd" })
        QVERIFY(dir.write(QString::fromLatin1(name), "word\r\n"));
    // A folder with a fitting name, to show that only files are listed.
    QVERIFY(QDir().mkpath(dir.path(QStringLiteral("folder.vtc"))));

    const QStringList listed = ListCustomDictionaries(dir.appPath());
    // Sorted in a copy because the directory order differs between systems; the original is needed
    // below to check that order. The sort is by character code, so "NAME.VTC" comes before the
    // lower-case names.
    QStringList sorted = listed;
    sorted.sort();
    QCOMPARE(sorted, (QStringList { "NAME.VTC", "custom1.vtc", "mine.Vtc" }));

    // In the order the directory gives them, not sorted by us.
    QStringList order = QDir(dir.appPath()).entryList(QDir::Files, QDir::Unsorted);
    // Taking out the names that were not listed leaves the same names in raw directory order,
    // which the list must match exactly.
    order.removeIf([&](const QString& n) { return !listed.contains(n); });
    QCOMPARE(listed, order);

    // A directory that does not exist gives an empty list, the same as one without dictionaries.
    QVERIFY(ListCustomDictionaries(dir.path(QStringLiteral("missing/"))).isEmpty());
}

void TestOptionsCore::defaultsWithoutSettingsFile()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    // With no settings file, each value here comes from the defaults built into the reading code.
    const SpellOptionValues v = ReadSpellOptions(ctx.settings);
    QVERIFY(v.booBackup && v.booAudibleAlert && v.booALT && v.booAttributes && v.booUCase && v.booNumbers
        && v.booSuggest && v.booAlert);
    QVERIFY(!v.booAlwaysConfirm);
    QCOMPARE(v.intAddToCustom, 1);
    // Zero means different things in the two fields: the first language of the table for the main
    // one, "(none)" for the second.
    QCOMPARE(v.intLanguage, 0);
    QCOMPARE(v.intSecondLanguage, 0);
    QCOMPARE(v.strCustomDictionary, QStringLiteral("custom1.vtc"));
    // Reading fills in defaults in memory only; it must not create the settings file as a side
    // effect.
    QVERIFY(!QFile::exists(dir.iniFile()));
}

// One Yes/No option as the options dialog shows it and as the run, the batch
// check and the dictionary set-up take it. "file" is the settings file; the
// two keys default to Yes and to No.
// clang-format off
void TestOptionsCore::yesNoOptions_data()
{
    // The two results follow different rules. checked() gives way only to the exact opposite of
    // the default: "No" clears a default Yes, "Yes" sets a default No. isYes() wants the exact
    // text "Yes", stored or taken from the default.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("byDefault");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("isYes");

    QTest::newRow("No, default Yes") << QByteArray("[Veriscribe]\nMake Backups=No\n") << true << false << false;
    // The two readings part here: "Maybe" is not "No", so the box stays checked, and it is not
    // "Yes", so isYes() is false.
    QTest::newRow("other text, default Yes") << QByteArray("[Veriscribe]\nMake Backups=Maybe\n") << true << true << false;
    QTest::newRow("YES, default No") << QByteArray("[Veriscribe]\nSkip code and preformatted text=YES\n") << false << false << false;
    QTest::newRow("yes, default Yes") << QByteArray("[Veriscribe]\nMake Backups=yes\n") << true << true << false;
    QTest::newRow("no, default No") << QByteArray("[Veriscribe]\nSkip code and preformatted text=no\n") << false << false << false;
    QTest::newRow("Yes, default No") << QByteArray("[Veriscribe]\nSkip code and preformatted text=Yes\n") << false << true << true;
    // A key with an empty value counts as present. The default Yes is not put in its place, so
    // isYes() is false, unlike in the missing row further down.
    QTest::newRow("empty, default Yes") << QByteArray("[Veriscribe]\nMake Backups=\n") << true << true << false;
    QTest::newRow("missing, default Yes") << QByteArray() << true << true << true;
    QTest::newRow("missing, default No") << QByteArray() << false << false << false;
}
// clang-format on

void TestOptionsCore::yesNoOptions()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, byDefault);
    QFETCH(bool, checked);
    QFETCH(bool, isYes);
    RecordingDesktop desktop;
    TempProgramDir dir;
    // An empty array stands for no settings file at all, which is how the "missing" rows reach the
    // defaults.
    if (!file.isEmpty())
        QVERIFY(dir.write(QStringLiteral("htmlquil.ini"), file));
    ProgramContext ctx(desktop, dir.appPath());
    const OptionReader options(ctx.settings);
    // byDefault chooses the option as well: Make Backups defaults to Yes, the code option to No. A
    // row's file must therefore name the key that goes with its flag.
    const YesNoOption option = byDefault ? options.MakeBackups() : options.SkipCode();
    QCOMPARE(option.checked(), checked);
    QCOMPARE(option.isYes(), isYes);
    // What the dialog writes back has the exact spelling that both readings accept.
    QCOMPARE(CheckBoxValue(checked), checked ? QString("Yes") : QString("No"));
}

// One stored key and what the loaded values then hold.
void TestOptionsCore::storedValues_data()
{
    // "field" is a short label that storedValues() looks up in its own table; yes/no fields are
    // expected as 1 or 0.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");
    QTest::newRow("cap mode Cap") << "Veriscribe"
                                  << "Capitalized word add mode"
                                  << "Cap"
                                  << "cap" << 2;
    QTest::newRow("cap mode Both") << "Veriscribe"
                                   << "Capitalized word add mode"
                                   << "Both"
                                   << "cap" << 3;
    // Only the exact "Cap" and "Both" are recognised; other text, here the lower-case "cap", gives
    // mode 1.
    QTest::newRow("cap mode cap lower") << "Veriscribe"
                                        << "Capitalized word add mode"
                                        << "cap"
                                        << "cap" << 1;
    QTest::newRow("cap mode junk") << "Veriscribe"
                                   << "Capitalized word add mode"
                                   << "xyz"
                                   << "cap" << 1;
    QTest::newRow("main French") << "Veriscribe"
                                 << "Dictionary Language"
                                 << "French"
                                 << "main" << 3;
    // An unknown main language loads as 0, the first entry, and not as the 7 that
    // GetStandardDictionary() reports.
    QTest::newRow("main unknown") << "Veriscribe"
                                  << "Dictionary Language"
                                  << "Klingon"
                                  << "main" << 0;
    // The second language is shifted by one because 0 is taken by "(none)": Italian is at position
    // 5 and loads as 6, and universal at 0 loads as 1.
    QTest::newRow("second Italian") << "Veriscribe"
                                    << "Dictionary secondary Language"
                                    << "Italian"
                                    << "second" << 6;
    QTest::newRow("second universal") << "Veriscribe"
                                      << "Dictionary secondary Language"
                                      << "English (universal)"
                                      << "second" << 1;
    QTest::newRow("second none") << "Veriscribe"
                                 << "Dictionary secondary Language"
                                 << "(none)"
                                 << "second" << 0;
    QTest::newRow("second unknown") << "Veriscribe"
                                    << "Dictionary secondary Language"
                                    << "Elvish"
                                    << "second" << 0;
    QTest::newRow("backups No") << "Veriscribe"
                                << "Make Backups"
                                << "No"
                                << "backup" << 0;
    // Lower-case "no" is not the exact "No", so an option that defaults to Yes stays on.
    QTest::newRow("backups no lower") << "Veriscribe"
                                      << "Make Backups"
                                      << "no"
                                      << "backup" << 1;
    QTest::newRow("confirm Yes") << "Settings"
                                 << "Confirm Refresh"
                                 << "Yes"
                                 << "confirm" << 1;
    QTest::newRow("confirm junk") << "Settings"
                                  << "Confirm Refresh"
                                  << "YES"
                                  << "confirm" << 0;
    // The right key with the right value, but under the other section: it is not found, so the
    // default No applies.
    QTest::newRow("confirm in wrong section") << "Veriscribe"
                                              << "Confirm Refresh"
                                              << "Yes"
                                              << "confirm" << 0;
    QTest::newRow("uppercase No") << "Veriscribe"
                                  << "Ignore Words in UPPERCASE"
                                  << "No"
                                  << "ucase" << 0;
    QTest::newRow("attributes No") << "Veriscribe"
                                   << "Check attribute text"
                                   << "No"
                                   << "attributes" << 0;
    QTest::newRow("marked No") << "Veriscribe"
                               << "Skip text marked not to be checked"
                               << "No"
                               << "marked" << 0;
    // Storing an unrelated key gives a settings file that exists but lacks the key under test, so
    // the default Yes must still come through.
    QTest::newRow("marked missing") << "Veriscribe"
                                    << "Some other key"
                                    << "No"
                                    << "marked" << 1;
    QTest::newRow("page language No") << "Veriscribe"
                                      << "Use the language of the page"
                                      << "No"
                                      << "pagelang" << 0;
    QTest::newRow("page language missing") << "Veriscribe"
                                           << "Some other key"
                                           << "No"
                                           << "pagelang" << 1;
    QTest::newRow("attributes junk") << "Veriscribe"
                                     << "Check attribute text"
                                     << "Maybe"
                                     << "attributes" << 1;
}

void TestOptionsCore::storedValues()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, field);
    QFETCH(int, expected);
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    ctx.settings.WriteINI(section, key, stored);
    const SpellOptionValues v = ReadSpellOptions(ctx.settings);
    // Flags become 0 or 1 so that one int column can serve both the numbers and the yes/no fields.
    const QHash<QString, int> fields { { "cap", v.intAddToCustom }, { "main", v.intLanguage },
        { "second", v.intSecondLanguage }, { "backup", int(v.booBackup) },
        { "confirm", int(v.booAlwaysConfirm) }, { "ucase", int(v.booUCase) },
        { "attributes", int(v.booAttributes) }, { "marked", int(v.booSkipMarked) },
        { "pagelang", int(v.booPageLang) } };
    // A mistyped label yields -1, which no row expects, so the row fails instead of passing by
    // accident.
    QCOMPARE(fields.value(field, -1), expected);
}

void TestOptionsCore::writeOrderAndValues()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    // Starts from the defaults, so the fields not changed below show up in the expected file with
    // their default text.
    SpellOptionValues v = ReadSpellOptions(ctx.settings);
    v.booBackup = false;
    v.booAlwaysConfirm = true;
    v.booSuggest = false;
    v.intAddToCustom = 3;
    v.intLanguage = 4;
    v.intSecondLanguage = 0;
    v.strCustomDictionary = QStringLiteral("mine.vtc");
    // Taken just before the call, so that the difference counts only the writes made by
    // WriteSpellOptions().
    const int writes = ctx.settings.writeCount();
    WriteSpellOptions(ctx.settings, v);
    // All of OK in one write: a crash leaves the options as they were or as chosen.
    QCOMPARE(ctx.settings.writeCount(), writes + 1);

    // Keys land in a new file in the order they are written.
    const QString text = QString::fromUtf8(dir.read(QStringLiteral("htmlquil.ini")));
    QStringList keys;
    // Accepts both kinds of line end and drops empty lines, so blank lines between sections do not
    // matter while the order of the rest does.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts))
        keys << line;
    // The numbers go out as names: main 4 becomes "German", second 0 becomes "(none)", mode 3
    // becomes "Both". Confirm Refresh alone belongs to [Settings]. The whole file is compared, so
    // adding, renaming or moving a key means changing this list too.
    QCOMPARE(keys,
        (QStringList { "[Veriscribe]", "Dictionary Language=German", "Custom dictionary=mine.vtc",
            "Dictionary secondary Language=(none)", "Make Backups=No", "Audible Alerts=Yes",
            "Check ALT attributes of IMG tags=Yes", "Check attribute text=Yes",
            "Ignore Words in UPPERCASE=Yes", "Ignore Words with Numbers=Yes",
            "Always Suggest Alternatives=No", "Alert to Unrecognized Replace Words=Yes",
            "Skip SCRIPT and STYLE contents=Yes", "Skip code and preformatted text=No",
            "Skip text marked not to be checked=Yes", "Add words to the site word list=No",
            "Use the language of the page=Yes", "Capitalized word add mode=Both", "[Settings]",
            "Confirm Refresh=Yes" }));
}

void TestOptionsCore::roundTrip()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    // The three passes share one context, so the second and third also show that values already
    // stored are replaced.
    for (int mode = 1; mode <= 3; ++mode) {
        SpellOptionValues v = ReadSpellOptions(ctx.settings);
        // Each flag set here is off in exactly one pass and on in the other two, so both states
        // make the trip.
        v.booALT = mode != 1;
        v.booAttributes = mode != 2;
        v.booSkipMarked = mode != 3;
        v.booPageLang = mode != 1;
        v.booNumbers = mode != 2;
        v.booAlert = mode != 3;
        v.intAddToCustom = mode;
        // Main runs through 3, 4, 5 and second through 1, 2, 3. The two always differ by two, so
        // mixing up their keys or forgetting the shift by one would show.
        v.intLanguage = mode + 2;
        v.intSecondLanguage = mode;
        v.strCustomDictionary = QStringLiteral("d%1.vtc").arg(mode);
        WriteSpellOptions(ctx.settings, v);
        const SpellOptionValues r = ReadSpellOptions(ctx.settings);
        QCOMPARE(r.booALT, v.booALT);
        QCOMPARE(r.booAttributes, v.booAttributes);
        QCOMPARE(r.booSkipMarked, v.booSkipMarked);
        QCOMPARE(r.booPageLang, v.booPageLang);
        QCOMPARE(r.booNumbers, v.booNumbers);
        QCOMPARE(r.booAlert, v.booAlert);
        QCOMPARE(r.intAddToCustom, mode);
        QCOMPARE(r.intLanguage, v.intLanguage);
        QCOMPARE(r.intSecondLanguage, v.intSecondLanguage);
        QCOMPARE(r.strCustomDictionary, v.strCustomDictionary);
    }
}

// An empty name is kept as empty in the settings and replaced only at the point of use, by
// CustomDictionaryInUse().
void TestOptionsCore::emptyCustomDictionary()
{
    RecordingDesktop desktop;
    TempProgramDir dir;
    ProgramContext ctx(desktop, dir.appPath());
    SpellOptionValues v = ReadSpellOptions(ctx.settings);
    v.strCustomDictionary.clear();
    WriteSpellOptions(ctx.settings, v);
    const QByteArray ini = dir.read(QStringLiteral("htmlquil.ini"));
    // The pattern wants the key at the start of a line and the line end right after the equals
    // sign. On failure the whole file is printed.
    QVERIFY2(QString::fromUtf8(ini).contains(QRegularExpression(QStringLiteral("\nCustom dictionary=\r?\n"))),
        ini.constData());
    // A key present with an empty value is not replaced by the default.
    QCOMPARE(ReadSpellOptions(ctx.settings).strCustomDictionary, QString());
    QCOMPARE(CustomDictionaryInUse(QString()), QStringLiteral("custom1.vtc"));
    QCOMPARE(CustomDictionaryInUse(QStringLiteral("mine.vtc")), QStringLiteral("mine.vtc"));
    // A hand-edited path stays in the program directory.
    QCOMPARE(CustomDictionaryInUse(QStringLiteral("../outside/file")), QStringLiteral("file.vtc"));
    // Once the path is dropped nothing is left, so the same default as for an empty setting is
    // used.
    QCOMPARE(CustomDictionaryInUse(QStringLiteral("../outside/")), QStringLiteral("custom1.vtc"));
}

void TestOptionsCore::missingDictionaryQuestion_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("questions");
    // The help topics expected to be opened, in order; an empty list means that none may be
    // opened.
    QTest::addColumn<QList<int>>("help");
    QTest::newRow("missing, yes") << false << true << 1 << QList<int> { 19 };
    QTest::newRow("missing, no") << false << false << 1 << QList<int> {};
    QTest::newRow("present") << true << true << 0 << QList<int> {};
}

void TestOptionsCore::missingDictionaryQuestion()
{
    QFETCH(bool, present);
    QFETCH(bool, yes);
    QFETCH(int, questions);
    QFETCH(QList<int>, help);
    RecordingDesktop desktop;
    // Set before the call, because the recording desktop gives this answer in place of a user.
    desktop.defaultAnswer = yes ? MsgAnswer::Yes : MsgAnswer::No;
    TempProgramDir dir;
    if (present)
        QVERIFY(dir.write(QStringLiteral("French.vtd"), "hunspell fr_FR\n"));
    // The result depends only on whether the file is there: answering Yes opens help, but the
    // dictionary is still reported as missing.
    QCOMPARE(CheckDictionaryPresent(desktop, dir.appPath(), QStringLiteral("French.vtd")), present);
    QCOMPARE(desktop.messages.size(), questions);
    QCOMPARE(desktop.helpTopics, help);
    // With the file present no box was recorded, and first() must not be called on an empty list.
    if (!questions)
        return;
    const RecordingDesktop::Shown& box = desktop.messages.first();
    // The message gives the full path. The file name is joined straight to appPath(), which
    // therefore has to end in a separator.
    QCOMPARE(box.text,
        QStringLiteral("The dictionary selected in Options was not found (") + dir.appPath()
            + QStringLiteral("French.vtd). \r\n\r\nWould you like information on downloading and "
                             "installing additional dictionaries?"));
    QCOMPARE(box.title, QStringLiteral("HTML Quillforge"));
    QCOMPARE(box.icon, MsgIcon::Question);
    QCOMPARE(box.buttons, MsgButtons::YesNo);
}

void TestOptionsCore::editCustomDictionary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file"); // empty: nothing is started, a beep instead
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
    // Only a path with no name after it, so there is no file to open and it is treated like empty
    // text.
    QTest::newRow("drive only") << "C:\\"
                                << "";
    QTest::newRow("name") << "custom1.vtc"
                          << "custom1.vtc";
    QTest::newRow("path dropped") << "C:\\Words\\mine.vtc"
                                  << "mine.vtc";
    // The semicolon and the blanks are ordinary characters of one file name; the text is neither
    // split nor shortened.
    QTest::newRow("shell characters stay in the name") << "a;rm -rf x.vtc"
                                                       << "a;rm -rf x.vtc";
}

void TestOptionsCore::editCustomDictionary()
{
    QFETCH(QString, text);
    QFETCH(QString, file);
    RecordingDesktop desktop;
    TempProgramDir dir;
    // True means that an editor was started. No dictionary is written to the directory first, so
    // the call does not depend on the file being there.
    QCOMPARE(EditCustomDictionary(desktop, dir.appPath(), text), !file.isEmpty());
    QCOMPARE(desktop.beeps, file.isEmpty() ? 1 : 0);
    // Exactly one start with one full path, built from the program directory and the bare name;
    // for unusable text, none.
    QCOMPARE(desktop.editorStarts, file.isEmpty() ? QStringList() : QStringList { dir.appPath() + file });
    // Unusable text is answered by the beep alone, without a message box.
    QVERIFY(desktop.messages.isEmpty());
}

// When the start itself fails, the call returns false as it does for unusable text, but the user
// gets a warning that names the file.
void TestOptionsCore::editorThatCannotStart()
{
    RecordingDesktop desktop;
    desktop.editorSucceeds = false;
    TempProgramDir dir;
    QVERIFY(!EditCustomDictionary(desktop, dir.appPath(), QStringLiteral("custom1.vtc")));
    QCOMPARE(desktop.messages.size(), 1);
    QCOMPARE(desktop.messages[0].icon, MsgIcon::Warning);
    QCOMPARE(desktop.messages[0].title, QStringLiteral("HTML Veriscribe"));
    QVERIFY2(desktop.messages[0].text.contains(dir.appPath() + QStringLiteral("custom1.vtc")),
        qPrintable(desktop.messages[0].text));
}

// The dialog's own topic and the one its not-found question opens.
void TestOptionsCore::helpTopicsOfTheOptions()
{
    // Reads the help file from the source tree, whose path the build passes in as a string literal
    // that joins with the rest at compile time.
    const HelpFile help = ReadHelpFile(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries/SPELL.HLP"));
    QVERIFY2(help.loaded, qPrintable(help.error));
    for (int id : { 5, kHelpAdditionalDictionaries }) {
        const HelpTopic* topic = help.find(id);
        // Stops the test when a topic is absent, before the pointer is used in the next check.
        QVERIFY2(topic, qPrintable(QString::number(id)));
        // A lower bound on length, so that a topic with only a heading or a placeholder does not
        // pass.
        QVERIFY(topic->markdown.size() > 200);
    }
    // Topic 19 is the one missingDictionaryQuestion() expects after a Yes, so its text has to
    // mention the kind of file the user was told is missing.
    QVERIFY(help.find(19)->markdown.contains(QStringLiteral("French.vtd")));
}

// Runs with a core application only, which is enough because the desktop is a recording one. The
// .moc include after it is needed because a class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestOptionsCore)
#include "tst_options_core.moc"
