/*
 * Drives whole runs over small pages and compares the resulting bytes, or the words put to the
 * person, with what is expected. The table rows go through shared helpers from the support header,
 * while the other tests build a RunFixture of their own. In those the options and scripted answers
 * must be in place before the run starts, because the run asks for them as it meets each flagged
 * word. The fixture's prompt also records the words it was asked about, so a test can tell a word
 * that was passed over silently from one that was left as it was.
 */
#include "run_support.h"

#include <QtTest>

// Hostile pages and decisions through whole runs with a scripted person: a
// changed page differs from what was read only in the changed words.
class TestRunFaults : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each
    // row, so the two names must change together.
    void onlyTheChangedWordDiffers_data();
    void onlyTheChangedWordDiffers();
    void referenceAfterAJoinedWordIsDecoded();
    void skipFileAtTheFirstWord_data();
    void skipFileAtTheFirstWord();
    void cutInsideAReference();
    void ignoreAllSurvivesAdd();
    void rememberedTagChangeKeepsTheCase();
};

namespace {

// Writes a byte order mark and then two bytes for each QChar. With bigEndian false, U+00E9 becomes
// E9 00, otherwise 00 E9. A character above U+FFFF is already two QChars, so its surrogate pair
// comes out in the right order.
QByteArray Utf16(const QString& s, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : s) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

} // namespace

void TestRunFaults::onlyTheChangedWordDiffers_data()
{
    // The columns must exist before the first row. Each row gives the page, the flagged word,
    // whether the answer is Change All, the replacement and the expected page, in that order.
    AddOneChangeColumns();
    // The flag is false, yet both the attribute value and the body text are expected to change.
    QTest::newRow("ALT text") << QByteArray("<p><img src=a.gif alt=\"a Teh cat\">Teh</p>") << "Teh" << false
                              << "The" << QByteArray("<p><img src=a.gif alt=\"a The cat\">The</p>");
    // A bare double quote would end the attribute value early, so the replacement has to go in as
    // &quot;.
    QTest::newRow("quote in a double-quoted ALT")
        << QByteArray("<p><img alt=\"Teh cat\" src=a.gif>x</p>") << "Teh" << false << "5\" The"
        << QByteArray("<p><img alt=\"5&quot; The cat\" src=a.gif>x</p>");
    // Without quotes around the value a bare > would close the tag. The value stays unquoted and
    // the character becomes &gt;.
    QTest::newRow("> in an unquoted ALT") << QByteArray("<p><img alt=Teh src=a.gif>x</p>") << "Teh" << false
                                          << "a>b" << QByteArray("<p><img alt=a&gt;b src=a.gif>x</p>");
    // Positions differ between decoded text and source: Teh starts at 5 in the decoded value but
    // at 12 in the source, because &eacute; takes eight characters. An offset that was not mapped
    // back would damage the reference.
    QTest::newRow("reference in ALT") << QByteArray("<p><img alt='caf&eacute; Teh'>x</p>") << "Teh" << false
                                      << "The" << QByteArray("<p><img alt='caf&eacute; The'>x</p>");
    // Only the surplus e goes. The é that old and new word share keeps its spelling as a reference
    // instead of being written anew.
    QTest::newRow("reference inside the word")
        << QByteArray("<p>a cafe&eacute; b</p>") << "cafe\u00E9" << false << "caf\u00E9"
        << QByteArray("<p>a caf&eacute; b</p>");
    // The added s lands after the opening tag, since "Mis" is the part in common before it. The
    // tags keep their place in both occurrences.
    QTest::newRow("Change All of a word split by tags")
        << QByteArray("<p>Mis<b>pel</b>led x Mis<b>pel</b>led y</p>") << "Mispelled" << true << "Misspelled"
        << QByteArray("<p>Mis<b>spel</b>led x Mis<b>spel</b>led y</p>");
    // An empty replacement removes the three letters and nothing more, so the line now begins with
    // the space that followed them.
    QTest::newRow("Delete at a line start")
        << QByteArray("<p>\r\nTeh cat\r\n</p>") << "Teh" << false << "" << QByteArray("<p>\r\n cat\r\n</p>");
    QTest::newRow("Delete at a line end")
        << QByteArray("<p>cat Teh\r\nx</p>") << "Teh" << false << "" << QByteArray("<p>cat \r\nx</p>");
    // The same letters inside the script are code, not text, and must stay although the word in
    // the paragraph changes.
    QTest::newRow("word before </script>")
        << QByteArray("<p>x</p><script>var Teh</script><p>Teh</p>") << "Teh" << false << "The"
        << QByteArray("<p>x</p><script>var Teh</script><p>The</p>");
    QTest::newRow("CR-only line ends") << QByteArray("<p>Teh\rcat</p>\r<p>Teh</p>\r") << "Teh" << false
                                       << "The" << QByteArray("<p>The\rcat</p>\r<p>The</p>\r");
    // A page with ASCII bytes alone gets no other byte: é becomes &#233; and the dash &#8212;.
    // Markup characters are escaped, but the double quote can stay bare because this is body text.
    QTest::newRow("markup and non-ASCII in ASCII")
        << QByteArray("<p>Teh x</p>") << "Teh" << false << "a&b<c>\"d\u00E9\u2014"
        << QByteArray("<p>a&amp;b&lt;c&gt;\"d&#233;&#8212; x</p>");
    // A lone E9 before < is not valid UTF-8. In Windows-1252 é and the dash have bytes, E9 and 97,
    // while U+1F600 has none and becomes &#128512;.
    QTest::newRow("non-1252 characters in 1252")
        << QByteArray("<p>Teh caf\xE9</p>") << "Teh" << false << "a&\u00E9\u2014\U0001F600"
        << QByteArray("<p>a&amp;\xE9\x97&#128512; caf\xE9</p>");
    // UTF-16 can hold the dash itself, so no reference is written here.
    QTest::newRow("UTF-16 LE") << Utf16(QStringLiteral("<p>Teh caf\u00E9</p>\r\n"), false) << "Teh" << false
                               << "The\u2014"
                               << Utf16(QStringLiteral("<p>The\u2014 caf\u00E9</p>\r\n"), false);
    QTest::newRow("UTF-16 BE, Change All") << Utf16(QStringLiteral("<p>Teh</p>\nTeh"), true) << "Teh" << true
                                           << "The" << Utf16(QStringLiteral("<p>The</p>\nThe"), true);
    // Nothing closes the tag, so all from < to the end of the page must be copied as it stands,
    // the line end included.
    QTest::newRow("tag that never ends") << QByteArray("<p>Teh <a href=\"x\r\n") << "Teh" << false << "The"
                                         << QByteArray("<p>The <a href=\"x\r\n");
    QTest::newRow("word before a tag that never ends, LF")
        << QByteArray("<p>\nTeh<b") << "Teh" << false << "The" << QByteArray("<p>\nThe<b");
    QTest::newRow("word before a tag that never ends, CR LF")
        << QByteArray("<p>Teh<b") << "Teh" << false << "The" << QByteArray("<p>The<b");
    // The letters are shared out around the tag: T and h stand before it and e after it, though
    // the element is still open when the page ends.
    QTest::newRow("fragment open at the end")
        << QByteArray("<p>x Te<b>h") << "Teh" << false << "The" << QByteArray("<p>x Th<b>e");
    QTest::newRow("line end in an embedded tag, LF")
        << QByteArray("<p>Mis<b class=x\n>pel</b>led</p>\n") << "Mispelled" << false << "Misspelled"
        << QByteArray("<p>Mis<b class=x\n>spel</b>led</p>\n");
    QTest::newRow("line end in an embedded tag, CR LF")
        << QByteArray("<p>Mis<b class=x\r\n>pel</b>led</p>\r\n") << "Mispelled" << false << "Misspelled"
        << QByteArray("<p>Mis<b class=x\r\n>spel</b>led</p>\r\n");
}

void TestRunFaults::onlyTheChangedWordDiffers()
{
    CheckOneChangeRow();
}

// The text after a word joined across tags is checked decoded, as every
// other text is: caf&eacute; is the word café there too, not "caf".
void TestRunFaults::referenceAfterAJoinedWordIsDecoded()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    // The word joined across the tags is spelled correctly, so it raises no question and only the
    // two words after it do.
    const QByteArray page = "<p>spe<b>ll</b>ing na&iuml;ev Teh</p>";
    QCOMPARE(RunPage(f, page), page);
    QCOMPARE(f.prompt.words(), (QStringList { "na\u00EFev", "Teh" }));
}

void TestRunFaults::skipFileAtTheFirstWord_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("keep the changes") << int(vs::MsgAnswer::Yes) << QByteArray("<p>The Zorbex wrds</p>\r\n");
    QTest::newRow("discard them") << int(vs::MsgAnswer::No) << QByteArray("<p>Teh Zorbex wrds</p>\r\n");
}

// Skip File at the first flagged word of a file, after Change All (carried
// from the file before) already replaced a word of the same text: the
// control's count of changes makes the question necessary.
void TestRunFaults::skipFileAtTheFirstWord()
{
    REQUIRE_AMERICAN();
    QFETCH(int, answer);
    QFETCH(QByteArray, expected);
    RunFixture f;
    // The answer is given in a.htm. In b.htm the same word is then replaced without a question,
    // which makes Zorbex the first word asked about there.
    f.prompt.byWord.insert("Teh", ScriptedPrompt::changeAll("The"));
    f.prompt.byWord.insert("Zorbex", ScriptedPrompt::act(ScriptedPrompt::SkipFile));
    f.desktop.answers << vs::MsgAnswer(answer);
    f.desktop.onDoEvents = [&] {
        // Nobody else can press the button in a scripted run, so a run waiting in a pause is
        // resumed from here.
        if (f.spellRun().State().flags.booPauseWait)
            f.spellRun().PressPauseContinue();
    };
    f.pages({ { "a.htm", "<p>Teh</p>\r\n" }, { "b.htm", "<p>Teh Zorbex wrds</p>\r\n" } });
    f.run();
    QCOMPARE(f.read("b.htm"), expected);
    QCOMPARE(
        f.desktop.texts(), QStringList { "Do you want to save changes already made to the current file?" });
}

// The 8191-character cut falls inside a character reference.
void TestRunFaults::cutInsideAReference()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.byWord.insert("Teh", ScriptedPrompt::changeAll("The"));
    QByteArray text;
    // 2047 copies of the four bytes make exactly 8188.
    while (text.size() < 8188)
        text += "Teh ";
    text.truncate(8188);
    // Counted from the first word, the 8191st character is the third one of &eacute;, after 8188
    // characters of text. A cut there must neither split the reference nor lose a byte.
    const QByteArray page = "<p>" + text + "&eacute;t&eacute; Teh caf&eacute;</p>\r\n";
    QByteArray expected = page;
    expected.replace("Teh", "The");
    QCOMPARE(RunPage(f, page), expected);
}

// Add forgets what the control looked up; the Ignore All list must outlive it.
void TestRunFaults::ignoreAllSurvivesAdd()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.option("Capitalized word add mode", "Cap");
    f.prompt.byWord.insert("Zorbex", ScriptedPrompt::act(ScriptedPrompt::IgnoreAll));
    f.prompt.byWord.insert("Quxlo", ScriptedPrompt::act(ScriptedPrompt::Add));
    f.pages({ { "a.htm", "<p>Zorbex Quxlo Zorbex Quxlo</p>" }, { "b.htm", "<p>Zorbex quxlo Quxlo</p>" } });
    f.run();
    // Zorbex is asked once although it stands twice more after the Add. The lower-case quxlo is
    // still asked, because the word was added in its capitalized form.
    QCOMPARE(f.prompt.words(), (QStringList { "Zorbex", "Quxlo", "quxlo" }));
}

// A remembered correction of a word with embedded tags is the HTML for that
// very change: the same word in other letter case changed in other case gets
// its own HTML, never the remembered one.
void TestRunFaults::rememberedTagChangeKeepsTheCase()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.option(QStringLiteral("Alert to Unrecognized Replace Words"), QStringLiteral("No"));
    // These answers are used in the order of asking, not looked up by word.
    f.prompt.script({ ScriptedPrompt::change("Hello"), ScriptedPrompt::change("hello") });
    const QByteArray out = RunPage(f, "<p>x <b>Helo</b> and <b>helo</b> y</p>");
    // Reusing the first HTML for the second word would give a capital H in both places.
    QCOMPARE(out, QByteArray("<p>x <b>Hello</b> and <b>hello</b> y</p>"));
    QCOMPARE(f.prompt.words(), (QStringList { "Helo", "helo" }));
}

// Starts without a graphical application, so these tests need no display. The moc file included
// after it supplies the meta-object, because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRunFaults)
#include "tst_run_faults.moc"
