/*
 * Checks how a spelling control loads, numbers and extends its dictionaries, using real files
 * written to a temporary directory. Standard dictionaries are manifests that name Hunspell
 * dictionaries beside them and are numbered from 1 upwards; custom ones are plain word lists
 * numbered from -1 downwards. A typical test writes the files, opens them through the control,
 * then compares the return value with the result code and reads the files back to see what reached
 * the disk. Each test builds its own directory and control, so the tests share no state and can
 * run in any order.
 */
#include "common/temp_program_dir.h"
#include "spelling/spell_control.h"
#include "spelling_support.h"

#include <QProcess>
#include <QtTest>

using vs::SpellControl;

namespace {

// A tiny Hunspell dictionary of our own, so that manifests can name it.
bool WriteTinyHunspell(const TempProgramDir& dir, const QString& name)
{
    // The first line of a .dic file is its word count, here 3, followed by the words. The .aff and
    // .dic files share the base name that a manifest line "hunspell <name>" refers to.
    return dir.write(name + ".aff", "SET UTF-8\n") && dir.write(name + ".dic", "3\nfoo\nbar\nbaz\n");
}

// Makes a file unchangeable even for root; false where the file system or the
// machine does not allow it.
bool MakeImmutable(const QString& path, bool on)
{
    // QProcess::execute gives a negative value when the program cannot start, so a machine without
    // chattr also yields false.
    return QProcess::execute("chattr", { on ? "+i" : "-i", path }) == 0;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot once per row of its
// matching _data slot, if it has one.
class TestSpellingDictionaries : public QObject {
    Q_OBJECT

private slots:
    void openStandardResultCodes_data();
    void openStandardResultCodes();
    void standardDictionaryBesideItsManifest();
    void standardAlreadyLoadedAndTooMany();
    void openCustomResultCodes_data();
    void openCustomResultCodes();
    void millionWordCustomDictionary();
    void addToCustomAppendsOneLine();
    void addToCustomRejectsBadRequests_data();
    void addToCustomRejectsBadRequests();
    void addToReadOnlyCustomLosesNothing();
    void createCustomMakesAndLoadsAnEmptyFile();
    void tooManyCustomDictionaries();
};

void TestSpellingDictionaries::openStandardResultCodes_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<int>("code");
    // A comment line and CR LF line ends are both accepted in a manifest.
    QTest::newRow("good") << QByteArray("# ours\r\nhunspell tiny\r\n") << int(vs::kSpellOk);
    QTest::newRow("missing Hunspell dictionary")
        << QByteArray("hunspell xx_NOWHERE\n") << int(vs::kSpellNotADictionary);
    // One usable entry does not save a manifest: if any named dictionary is missing, nothing is
    // loaded.
    QTest::newRow("one of two missing")
        << QByteArray("hunspell tiny\nhunspell xx_NOWHERE\n") << int(vs::kSpellNotADictionary);
    QTest::newRow("empty") << QByteArray() << int(vs::kSpellNotADictionary);
    QTest::newRow("only comments") << QByteArray("# nothing\n\n") << int(vs::kSpellNotADictionary);
    // The length is passed because the zero bytes would otherwise end the data early: 7 bytes, 3
    // zeros and the 14 of the manifest line make 24. The literal is split after \x7f because the E
    // that follows would be read as another hex digit.
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0hunspell tiny\n",
        24) << int(vs::kSpellNotADictionary);
    // The first line alone would load, so this row shows that bad bytes later in the file reject
    // the whole manifest.
    QTest::newRow("invalid UTF-8") << QByteArray("hunspell tiny\n\xff\xfe\n")
                                   << int(vs::kSpellNotADictionary);
    QTest::newRow("unknown keyword") << QByteArray("myspell tiny\n") << int(vs::kSpellNotADictionary);
    // A name must stay beside the manifest; a path that climbs out of its directory is refused.
    QTest::newRow("path in name") << QByteArray("hunspell ../tiny\n") << int(vs::kSpellNotADictionary);
    // The test itself writes nocount.dic, whose first line is a word where the count belongs.
    QTest::newRow("dic without count") << QByteArray("hunspell nocount\n") << int(vs::kSpellNotADictionary);
}

void TestSpellingDictionaries::openStandardResultCodes()
{
    QFETCH(QByteArray, manifest);
    QFETCH(int, code);
    TempProgramDir dir;
    QVERIFY(WriteTinyHunspell(dir, "tiny"));
    QVERIFY(dir.write("nocount.aff", "SET UTF-8\n") && dir.write("nocount.dic", "foo\nbar\n"));
    QVERIFY(dir.write("Test.vtd", manifest));
    SpellControl control;
    QCOMPARE(control.OpenStandard(dir.path("Test.vtd")), code == vs::kSpellOk);
    QCOMPARE(control.ResultCode(), code);
    QCOMPARE(control.StandardCount(), code == vs::kSpellOk ? 1 : 0);
    // "foo" is in the tiny dictionary, so it would pass if a rejected manifest such as "one of two
    // missing" had left its good half loaded. A positive status shows that the word is still
    // flagged.
    if (code != vs::kSpellOk) {
        QVERIFY(!control.ResultMessage().isEmpty());
        control.SetCheckText("foo");
        QVERIFY2(control.CheckStatus() > 0, "a failed dictionary must not make every word correct");
    }
}

void TestSpellingDictionaries::standardDictionaryBesideItsManifest()
{
    TempProgramDir dir;
    QVERIFY(WriteTinyHunspell(dir, "tiny"));
    QVERIFY(dir.write("Tiny.vtd", "hunspell tiny\n"));
    SpellControl control;
    // The failed open comes first to show that it neither uses up number 1 nor blocks the next
    // open on the same control.
    QVERIFY(!control.OpenStandard(dir.path("Missing.vtd")));
    QCOMPARE(control.ResultCode(), int(vs::kSpellFileNotFound));
    QVERIFY(control.OpenStandard(dir.path("Tiny.vtd")));
    QCOMPARE(FlaggedWords(control, "foo bar qux baz"), QStringList({ "qux" }));
    QVERIFY(control.DictionaryIsLoaded(1));
    QCOMPARE(control.DictionaryName(1), dir.path("Tiny.vtd"));
}

void TestSpellingDictionaries::standardAlreadyLoadedAndTooMany()
{
    TempProgramDir dir;
    QVERIFY(WriteTinyHunspell(dir, "tiny"));
    SpellControl control;
    // One manifest more than the limit, all with the same content. Only their paths differ, so the
    // later opens also show that "already loaded" is judged by the manifest and not by the
    // Hunspell dictionary it names.
    for (int i = 1; i <= SpellControl::kMaxStandardDictionaries + 1; ++i)
        QVERIFY(dir.write(QString("L%1.vtd").arg(i), "hunspell tiny\n"));
    QVERIFY(control.OpenStandard(dir.path("L1.vtd")));
    QVERIFY(!control.OpenStandard(dir.path("L1.vtd")));
    QCOMPARE(control.ResultCode(), int(vs::kSpellAlreadyLoaded));
    for (int i = 2; i <= SpellControl::kMaxStandardDictionaries; ++i)
        QVERIFY(control.OpenStandard(dir.path(QString("L%1.vtd").arg(i))));
    QVERIFY(
        !control.OpenStandard(dir.path(QString("L%1.vtd").arg(SpellControl::kMaxStandardDictionaries + 1))));
    QCOMPARE(control.ResultCode(), int(vs::kSpellTooManyDictionaries));
}

void TestSpellingDictionaries::openCustomResultCodes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("known");
    const QString longLine(10000, u'x');
    QTest::newRow("CR LF") << QByteArray("qwzx\r\nzzqy\r\n") << int(vs::kSpellOk)
                           << QStringList { "qwzx", "zzqy" };
    QTest::newRow("LF") << QByteArray("qwzx\nzzqy\n") << int(vs::kSpellOk) << QStringList { "qwzx", "zzqy" };
    QTest::newRow("CR only") << QByteArray("qwzx\rzzqy\r") << int(vs::kSpellOk)
                             << QStringList { "qwzx", "zzqy" };
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFqwzx\r\n") << int(vs::kSpellOk)
                                     << QStringList { "qwzx" };
    QTest::newRow("UTF-8 words") << QByteArray("Zürichqz\r\nnaïveqz\r\n") << int(vs::kSpellOk)
                                 << QStringList { "Zürichqz", "naïveqz" };
    // An empty word list is a valid custom dictionary, unlike an empty manifest, which names
    // nothing to load.
    QTest::newRow("empty") << QByteArray() << int(vs::kSpellOk) << QStringList();
    QTest::newRow("10000-character line") << ("qwzx\r\n" + longLine.toUtf8() + "\r\nzzqy\r\n")
                                          << int(vs::kSpellOk) << QStringList { "qwzx", "zzqy" };
    // A missing final line end makes the open fail with a code of its own, and none of the words
    // become known, not even the complete first line.
    QTest::newRow("no final line end")
        << QByteArray("qwzx\r\nzzqy") << int(vs::kSpellNoFinalLineEnd) << QStringList();
    // Not UTF-8: a list from an older system, read as Windows-1252.
    QTest::newRow("invalid UTF-8") << QByteArray("qwzx\r\nz\xe9zqy\r\n") << int(vs::kSpellOk)
                                   << QStringList { "qwzx", QString::fromUtf8("z\xc3\xa9zqy") };
    // \xc3 starts a two-byte sequence, but CR cannot continue it, so the file is not UTF-8. Read
    // as Windows-1252 the byte is Ã, which is \xc3\x83 in UTF-8.
    QTest::newRow("cut UTF-8 sequence") << QByteArray("qwzx\r\nz\xc3\r\n") << int(vs::kSpellOk)
                                        << QStringList { "qwzx", QString::fromUtf8("z\xc3\x83") };
    // Seven bytes including the zero, which marks the file as binary although the rest looks like
    // a word line.
    QTest::newRow("binary") << QByteArray("qw\0zx\r\n", 7) << int(vs::kSpellNotADictionary) << QStringList();
}

void TestSpellingDictionaries::openCustomResultCodes()
{
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    QFETCH(QStringList, known);
    TempProgramDir dir;
    QVERIFY(WriteTinyHunspell(dir, "tiny") && dir.write("Tiny.vtd", "hunspell tiny\n"));
    QVERIFY(dir.write("custom1.vtc", content));
    SpellControl control;
    QVERIFY(control.OpenStandard(dir.path("Tiny.vtd")));
    QCOMPARE(control.OpenCustom(dir.path("custom1.vtc")), code == vs::kSpellOk);
    QCOMPARE(control.ResultCode(), code);
    QCOMPARE(control.CustomCount(), code == vs::kSpellOk ? 1 : 0);
    for (const QString& word : known)
        QVERIFY2(control.IsKnown(word), qPrintable(word));
    // Runs for failed opens too: a rejected list must not make unknown words pass.
    QVERIFY(!control.IsKnown("unlisted"));
    QCOMPARE(dir.read("custom1.vtc"), content); // opening never changes the file
}

void TestSpellingDictionaries::millionWordCustomDictionary()
{
    TempProgramDir dir;
    QVERIFY(WriteTinyHunspell(dir, "tiny") && dir.write("Tiny.vtd", "hunspell tiny\n"));
    QByteArray content;
    // Reserves more than is needed: the longest lines have four base-36 digits, so "w", the
    // digits, "q" and CR LF come to 8 bytes.
    content.reserve(12 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        content += "w" + QByteArray::number(i, 36) + "q\r\n";
    QVERIFY(dir.write("big.vtc", content));
    SpellControl control;
    QVERIFY(control.OpenStandard(dir.path("Tiny.vtd")));
    QVERIFY2(control.OpenCustom(dir.path("big.vtc")), qPrintable(control.ResultMessage()));
    QVERIFY(control.IsKnown("w0q"));
    QVERIFY(control.IsKnown("w" + QString::number(999999, 36) + "q"));
    // The list ends at 999999, "lflr" in base 36, so 1000000, "lfls", is the first word outside it
    // and differs from the last one by a single letter.
    QVERIFY(!control.IsKnown("w" + QString::number(1000000, 36) + "q"));
    // "zzzz" in base 36 is 1679615, beyond the last number written, so only that word is flagged;
    // "foo" comes from the standard dictionary.
    QCOMPARE(FlaggedWords(control, "foo w1q w2q wzzzzq"), QStringList({ "wzzzzq" }));
}

void TestSpellingDictionaries::addToCustomAppendsOneLine()
{
    TempProgramDir dir;
    QVERIFY(WriteTinyHunspell(dir, "tiny") && dir.write("Tiny.vtd", "hunspell tiny\n"));
    QVERIFY(dir.write("custom1.vtc", "first\r\n"));
    QVERIFY(dir.write("internal.vtc", ""));
    SpellControl control;
    QVERIFY(control.OpenStandard(dir.path("Tiny.vtd")));
    QVERIFY(control.OpenCustom(dir.path("custom1.vtc")));
    QVERIFY(control.OpenCustom(dir.path("internal.vtc")));
    QCOMPARE(control.CustomCount(), 2);
    // Custom dictionaries count downwards in the order of opening: custom1.vtc is -1 and
    // internal.vtc is -2.
    QCOMPARE(control.DictionaryName(-2), dir.path("internal.vtc"));

    // AddToCustom takes no word; it stores the one set here, so the setter has to be called before
    // each new word.
    control.SetMisspelledWord("Grüße");
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -1));
    control.SetMisspelledWord("it’sqz"); // stored with a straight apostrophe
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -1));
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -1)); // already there: no second line
    control.SetMisspelledWord("TCP/IP");
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -2));
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("first\r\nGrüße\r\nit'sqz\r\n"));
    QCOMPARE(dir.read("internal.vtc"), QByteArray("TCP/IP\r\n"));

    // A file that lost its final line end meanwhile gets one before the word.
    QByteArray cut = dir.read("custom1.vtc");
    // Removes the last CR LF behind the control's back. The list is still loaded, so the next add
    // has to look at the file's actual end; otherwise "third" would be glued to "it'sqz".
    cut.chop(2);
    QVERIFY(dir.write("custom1.vtc", cut));
    control.SetMisspelledWord("third");
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -1));
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("first\r\nGrüße\r\nit'sqz\r\nthird\r\n"));

    // A fresh control knows only what was saved. Both apostrophe forms must match the single
    // stored line, and "second", which was never added, is the one word flagged.
    SpellControl reopened;
    QVERIFY(reopened.OpenStandard(dir.path("Tiny.vtd")));
    QVERIFY(reopened.OpenCustom(dir.path("custom1.vtc")));
    QCOMPARE(FlaggedWords(reopened, "Grüße it'sqz it’sqz third first second"), QStringList({ "second" }));
}

void TestSpellingDictionaries::addToCustomRejectsBadRequests_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("dictionary");
    QTest::addColumn<QString>("word");
    // Each row spoils one argument and keeps the others usable, so the rejection can be traced to
    // that argument.
    QTest::newRow("unknown action") << 4 << -1 << "word";
    QTest::newRow("positive number") << 5 << 1 << "word";
    // The test opens a single custom dictionary, so -2 has the right sign but refers to nothing.
    QTest::newRow("not loaded") << 5 << -2 << "word";
    QTest::newRow("zero") << 5 << 0 << "word";
    QTest::newRow("empty word") << 5 << -1 << "";
    // Written as it stands, this word would become two lines, and so two entries, in the list.
    QTest::newRow("line break") << 5 << -1 << "two\r\nlines";
    QTest::newRow("too long") << 5 << -1 << QString(101, u'a');
}

void TestSpellingDictionaries::addToCustomRejectsBadRequests()
{
    QFETCH(int, action);
    QFETCH(int, dictionary);
    QFETCH(QString, word);
    TempProgramDir dir;
    QVERIFY(dir.write("custom1.vtc", "first\r\n"));
    SpellControl control;
    QVERIFY(control.OpenCustom(dir.path("custom1.vtc")));
    control.SetMisspelledWord(word);
    QVERIFY(!control.AddToCustom(action, dictionary));
    QCOMPARE(control.ResultCode(), int(vs::kSpellInvalidArgument));
    // A refused request must leave the file byte for byte as it was.
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("first\r\n"));
}

void TestSpellingDictionaries::addToReadOnlyCustomLosesNothing()
{
    TempProgramDir dir;
    QVERIFY(WriteTinyHunspell(dir, "tiny") && dir.write("Tiny.vtd", "hunspell tiny\n"));
    QVERIFY(dir.write("custom1.vtc", "first\r\nsecond\r\n"));
    SpellControl control;
    QVERIFY(control.OpenStandard(dir.path("Tiny.vtd")));
    QVERIFY(control.OpenCustom(dir.path("custom1.vtc")));
    if (!MakeImmutable(dir.path("custom1.vtc"), true))
        QSKIP("chattr +i is not permitted here");
    // Created after dir and therefore destroyed before it, so the flag is cleared while the
    // directory still exists, even when a failing check returns early. An immutable file could not
    // be deleted.
    auto restore = qScopeGuard([&] { MakeImmutable(dir.path("custom1.vtc"), false); });
    control.SetMisspelledWord("third");
    QVERIFY(!control.AddToCustom(SpellControl::kAddAccepted, -1));
    // The write error has its own code, and the message must name the file so that the user can
    // tell which list was not saved.
    QCOMPARE(control.ResultCode(), int(vs::kSpellCannotWrite));
    QVERIFY2(control.ResultMessage().contains(dir.path("custom1.vtc")), qPrintable(control.ResultMessage()));
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("first\r\nsecond\r\n"));
    QVERIFY(!control.IsKnown("third")); // not pretended to be stored
    QVERIFY(control.IsKnown("second"));
}

void TestSpellingDictionaries::createCustomMakesAndLoadsAnEmptyFile()
{
    TempProgramDir dir;
    QVERIFY(dir.write("custom1.vtc", "mine\r\n"));
    SpellControl control;
    QVERIFY(control.OpenCustom(dir.path("custom1.vtc")));
    QVERIFY(control.CreateCustom(dir.path("internal.vtc")));
    QCOMPARE(control.CustomCount(), 2);
    QVERIFY(control.DictionaryIsLoaded(-2));
    QVERIFY(!control.DictionaryIsLoaded(-3));
    QCOMPARE(control.DictionaryName(-2), dir.path("internal.vtc"));
    QCOMPARE(dir.read("internal.vtc"), QByteArray());
    // The new file takes words at once, without being opened again, under the next free number,
    // -2.
    control.SetMisspelledWord("HTML");
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -2));
    QCOMPARE(dir.read("internal.vtc"), QByteArray("HTML\r\n"));

    // An existing file is never truncated: creating it again fails.
    SpellControl other;
    // This control has nothing loaded, so the refusal comes from the file's existence on disk.
    QVERIFY(!other.CreateCustom(dir.path("custom1.vtc")));
    QCOMPARE(other.ResultCode(), int(vs::kSpellCannotWrite));
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("mine\r\n"));
    QCOMPARE(other.CustomCount(), 0);
    // Here the file exists and is loaded as well; "already loaded" is reported in preference to
    // "cannot write".
    QVERIFY(!control.CreateCustom(dir.path("internal.vtc")));
    QCOMPARE(control.ResultCode(), int(vs::kSpellAlreadyLoaded));
}

void TestSpellingDictionaries::tooManyCustomDictionaries()
{
    TempProgramDir dir;
    SpellControl control;
    for (int i = 1; i <= SpellControl::kMaxCustomDictionaries; ++i) {
        QVERIFY(dir.write(QString("c%1.vtc").arg(i), ""));
        QVERIFY(control.OpenCustom(dir.path(QString("c%1.vtc").arg(i))));
    }
    // With every place taken, a duplicate is still reported as already loaded and not as one too
    // many, so the duplicate check has to come before the limit check.
    QVERIFY(!control.OpenCustom(dir.path("c1.vtc")));
    QCOMPARE(control.ResultCode(), int(vs::kSpellAlreadyLoaded));
    QVERIFY(dir.write("one-more.vtc", ""));
    QVERIFY(!control.OpenCustom(dir.path("one-more.vtc")));
    QCOMPARE(control.ResultCode(), int(vs::kSpellTooManyDictionaries));
    QVERIFY(!control.CreateCustom(dir.path("new.vtc")));
    QCOMPARE(control.ResultCode(), int(vs::kSpellTooManyDictionaries));
    // The limit has to be checked before the file is made, or a refused request would leave an
    // empty file behind.
    QVERIFY(!QFile::exists(dir.path("new.vtc")));
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSpellingDictionaries)
#include "tst_spelling_dictionaries.moc"
