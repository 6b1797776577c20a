/*
 * Runs whole HTML pages, given as bytes, through a spelling run and compares what comes back: the
 * output bytes, the words asked about, the tag requests and the report text. Answers must be
 * loaded into the fixture's prompt before RunPage, byWord keyed by the flagged word and tagAnswers
 * as a queue for tag requests. Afterwards the prompt's records and the run's report and remembered
 * corrections are read from the same fixture. The last pair of functions leaves the loop out and
 * calls vs::RebuildWithTags directly with tags, lengths and offsets.
 */
#include "run_support.h"

#include "run/word_loop.h"

#include <QtTest>

// The word loop over whole files: what is checked, what is asked, and the
// bytes that come back.
class TestWordLoop : public QObject {
    Q_OBJECT

private slots:
    void workedExample();
    // Qt Test pairs these by name: a slot ending in _data fills the table, and the slot without
    // the suffix then runs once per row. Renaming one without the other breaks the pair.
    void filesComeBackExactly_data();
    void filesComeBackExactly();
    void joinedWordCorrectIsNotAsked();
    void joinedWordWithTagsInside_data();
    void joinedWordWithTagsInside();
    void cancelledTagsDecisionKeepsOriginal();
    void tagsAtEndAcceptedWithoutDialogAndRemembered();
    void sameTagsChangeAskedOnce();
    void pieceCutAt8191();
    void onlyTheChangedWordsChange_data();
    void onlyTheChangedWordsChange();
    void altTextChanged();
    void rebuildWithTags_data();
    void rebuildWithTags();
};

void TestWordLoop::workedExample()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.byWord.insert(QStringLiteral("Teh"), ScriptedPrompt::change(QStringLiteral("The")));
    f.prompt.byWord.insert(QStringLiteral("quik"), ScriptedPrompt::change(QStringLiteral("quick")));
    const QByteArray out = RunPage(f, "<P>Teh <B>quik</B> brown fox</P>\r\n");
    QCOMPARE(out, QByteArray("<P>The <B>quick</B> brown fox</P>\r\n"));
    // Comparing the whole list checks page order as well, and that the correctly spelled "brown"
    // and "fox" were not asked about.
    QCOMPARE(f.prompt.words(), (QStringList { "Teh", "quik" }));
    // The tag stood at the end of the word: accepted without the dialog.
    QVERIFY(f.prompt.tagRequests.isEmpty());
    QVERIFY(f.spellRun().ReportText().contains(QStringLiteral("    File modified: 2 changes made.\r\n")));
}

void TestWordLoop::filesComeBackExactly_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("entities and inline tags") << QByteArray(
        "<p>Teh caf&eacute; &lt;b&gt; &nbsp;x &amp; spe<B>ll</B>ing, Hel<B><I>lo</I></B></p>\r\n");
    QTest::newRow("LF, no final line end") << QByteArray("<p>Teh\ncat</p>\n<!-- x\n -->\nsat");
    // CRLF and LF are mixed, and one LF sits inside a tag, so writing one uniform line end would
    // fail here. "Teh" occurs twice and both are changed.
    QTest::newRow("mixed line ends") << QByteArray("<p>Teh\r\ncat\nsat</p>\r\n<b\nclass=x>Teh</b>\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray(
        "\xEF\xBB\xBF<p>Teh \xCE\xBA\xCE\xB1\xCE\xBB\xCE\xAE</p>\r\n");
    // Bytes E9, 93 and 94 are not valid UTF-8 in these positions. Decoding the page as UTF-8 with
    // replacement characters would lose them and the comparison would fail.
    QTest::newRow("Windows-1252") << QByteArray("<p>Teh caf\xE9 \x93quoted\x94</p>\r\n");
    // The tag is never closed before the end of the file, yet its text must still be written out.
    QTest::newRow("unterminated tag") << QByteArray("<p>Teh cat <a href=x");
    QTest::newRow("unterminated comment") << QByteArray("<p>Teh</p><!-- never ends\r\n");
}

// A run in which the person changes one word writes back everything else as read.
void TestWordLoop::filesComeBackExactly()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    RunFixture f;
    f.prompt.byWord.insert(QStringLiteral("Teh"), ScriptedPrompt::change(QStringLiteral("The")));
    const QByteArray out = RunPage(f, page);
    QByteArray expected = page;
    // Done on raw bytes, without the parser, so line ends, references, BOM and unclosed markup in
    // the expected page are the input's own. It replaces each "Teh", which matches a prompt that
    // gives the same answer each time the word comes up.
    expected.replace("Teh", "The");
    QCOMPARE(out, expected);
}

void TestWordLoop::joinedWordCorrectIsNotAsked()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    // The letters must be joined across the tags before the check: "spe", "ll" and "ing" form
    // "spelling", while "Hel" and "lo" form "Hello".
    const QByteArray page = "<p>spe<B>ll</B>ing. Hel<B><I>lo</I></B> world</p>\r\n";
    QCOMPARE(RunPage(f, page), page);
    QVERIFY(f.prompt.shown.isEmpty());
    QVERIFY(f.spellRun().ReportText().contains(QStringLiteral("    0 changes made. File not modified.")));
}

void TestWordLoop::joinedWordWithTagsInside_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("flagged");
    QTest::addColumn<QString>("replacement");
    // Holds the word's HTML with the tags directly before and after it. A <p> that touches the
    // word is part of it, but in "<p>x Te<b>h</b>" the "x" lies between, so there the text starts
    // at "Te".
    QTest::addColumn<QString>("originalHTML");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QByteArray>("expected");
    // Runs from the first letter to the last, so it leaves out a closing tag after the last letter
    // ("Misp<B>elled") but keeps one between letters ("spe<b>ll</b>ng").
    QTest::addColumn<QString>("selected");
    QTest::newRow("Misp<B>elled</B>")
        << QByteArray("<p>Misp<B>elled</B> word</p>\r\n") << "Mispelled"
        << "Misspelled"
        << "<p>Misp<B>elled</B>"
        << "<p>Missp<B>elled</B>" << QByteArray("<p>Missp<B>elled</B> word</p>\r\n") << "Misp<B>elled";
    // Kept letters stay in their segment; an inserted one joins the letters after it.
    QTest::newRow("spe<b>ll</b>ng") << QByteArray("<p>spe<b>ll</b>ng</p>\r\n") << "spellng"
                                    << "spelling"
                                    << "<p>spe<b>ll</b>ng</p>"
                                    << "<p>spe<b>ll</b>ing" << QByteArray("<p>spe<b>ll</b>ing</p>\r\n")
                                    << "spe<b>ll</b>ng";
    QTest::newRow("a letter dropped inside the tag")
        << QByteArray("<p>rec<i>iei</i>ve</p>\r\n") << "recieive"
        << "receive"
        << "<p>rec<i>iei</i>ve</p>"
        << "<p>rec<i>ei</i>ve" << QByteArray("<p>rec<i>ei</i>ve</p>\r\n") << "rec<i>iei</i>ve";
    // The tag boundary stays after two letters: "Te" + "h" becomes "Th" + "e", so the bold part
    // still holds one letter.
    QTest::newRow("two letters swapped across a tag")
        << QByteArray("<p>x Te<b>h</b> y</p>\r\n") << "Teh"
        << "The"
        << "Te<b>h</b>"
        << "Th<b>e</b>" << QByteArray("<p>x Th<b>e</b> y</p>\r\n") << "Te<b>h";
    // Two tags at the same place both go back at offset 3.
    QTest::newRow("Hel<B><I>o") << QByteArray("<p>Hel<B><I>o</I></B> world</p>\r\n") << "Helo"
                                << "Hello"
                                << "<p>Hel<B><I>o</I></B>"
                                << "<p>Hel<B><I>lo</I></B>"
                                << QByteArray("<p>Hel<B><I>lo</I></B> world</p>\r\n") << "Hel<B><I>o";
}

void TestWordLoop::joinedWordWithTagsInside()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    QFETCH(QString, flagged);
    QFETCH(QString, replacement);
    QFETCH(QString, originalHTML);
    QFETCH(QString, proposal);
    QFETCH(QByteArray, expected);
    QFETCH(QString, selected);
    RunFixture f;
    f.prompt.byWord.insert(flagged, ScriptedPrompt::change(replacement));
    // No tag answer is queued here, and the expected page carries the proposal unchanged.
    QCOMPARE(RunPage(f, page), expected);
    QCOMPARE(f.prompt.words(), QStringList { flagged });
    // A failed QCOMPARE returns from the test, so this size check also keeps first() below from
    // being called on an empty list.
    QCOMPARE(f.prompt.tagRequests.size(), 1);
    const vs::TagChangeRequest& r = f.prompt.tagRequests.first();
    QCOMPARE(r.strOriginalWord, flagged);
    QCOMPARE(r.strReplacedWord, replacement);
    QCOMPARE(r.strOriginalText, originalHTML);
    QCOMPARE(r.strCorrectedText, proposal);
    // The context view shows the page as written and selects the word in it,
    // from its first letter to its last, the tags inside included.
    const vs::WordContextView& view = f.prompt.shown.first().context;
    QCOMPARE(view.text.mid(view.selStart, view.selLength), selected);
    QVERIFY(QString::fromLatin1(page).startsWith(view.text));
}

void TestWordLoop::cancelledTagsDecisionKeepsOriginal()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.byWord.insert(QStringLiteral("Teh"), ScriptedPrompt::change(QStringLiteral("The")));
    f.prompt.byWord.insert(QStringLiteral("Mispelled"), ScriptedPrompt::change(QStringLiteral("Misspelled")));
    // An empty optional stands for Cancel in the tags dialog. The word was already answered with a
    // change, but that change is dropped and only "Teh" counts in the report.
    f.prompt.tagAnswers.enqueue(std::nullopt);
    // The preceding <i> is written once, before the word's original HTML.
    const QByteArray out = RunPage(f, "<p>Teh <i>Misp<B>elled</B> word</i></p>\r\n");
    QCOMPARE(out, QByteArray("<p>The <i>Misp<B>elled</B> word</i></p>\r\n"));
    QVERIFY(f.spellRun().ReportText().contains(QStringLiteral("    File modified: 1 change made.\r\n")));
    // Cancel remembers nothing: the same change is asked again.
    QCOMPARE(f.spellRun().Corrections().Count(), 0);
}

void TestWordLoop::tagsAtEndAcceptedWithoutDialogAndRemembered()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.byWord.insert(QStringLiteral("Helo"), ScriptedPrompt::change(QStringLiteral("Hello")));
    const QByteArray out = RunPage(f, "<p><B>Helo</B> and <B>Helo</B></p>\r\n");
    QCOMPARE(out, QByteArray("<p><B>Hello</B> and <B>Hello</B></p>\r\n"));
    QVERIFY(f.prompt.tagRequests.isEmpty());
    // Remembered by the word's original HTML, the preceding tags included.
    QCOMPARE(f.spellRun().Corrections().Count(), 2);
}

void TestWordLoop::sameTagsChangeAskedOnce()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.byWord.insert(QStringLiteral("Mispelled"), ScriptedPrompt::change(QStringLiteral("Misspelled")));
    // Differs on purpose from the proposal "Missp<B>elled</B>", so the second word shows that the
    // given answer is reused and not a fresh proposal. The "a" after <p> keeps that tag out of the
    // first word's HTML, which makes both keys equal.
    f.prompt.tagAnswers.enqueue(QStringLiteral("Miss<B>pelled</B>"));
    const QByteArray out = RunPage(f, "<p>a Misp<B>elled</B> b Misp<B>elled</B> c</p>\r\n");
    QCOMPARE(out, QByteArray("<p>a Miss<B>pelled</B> b Miss<B>pelled</B> c</p>\r\n"));
    QCOMPARE(f.prompt.tagRequests.size(), 1);
    QVERIFY(f.spellRun().ReportText().contains(QStringLiteral("    File modified: 2 changes made.")));
}

// A text run longer than 8191 characters is checked in pieces, cut between
// words: the word at the limit is checked whole, and the file comes back whole.
void TestWordLoop::pieceCutAt8191()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    QByteArray page = "<p>";
    QByteArray text;
    // 2047 copies of "the " give exactly 8188 characters, so "misspeling" fills positions 8188 to
    // 8197 and the 8191 limit falls inside it. Changing the filler's length moves the word off the
    // limit.
    while (text.size() < 8188)
        text += "the ";
    text.truncate(8188);
    text += "misspeling and more text";
    page += text + "</p>\r\n";
    f.prompt.byWord.insert(
        QStringLiteral("misspeling"), ScriptedPrompt::change(QStringLiteral("misspelling")));
    const QByteArray out = RunPage(f, page);
    QVERIFY(f.prompt.words().contains(QStringLiteral("misspeling")));
    QVERIFY(!f.prompt.words().contains(QStringLiteral("peling")));
    QByteArray expected = page;
    expected.replace("misspeling", "misspelling");
    QCOMPARE(out, expected);
}

void TestWordLoop::onlyTheChangedWordsChange_data()
{
    // Each row must follow the order of these columns: page, flagged word, whether to use Change
    // All, replacement, expected page.
    AddOneChangeColumns();
    QTest::newRow("references stay") << QByteArray("<p>Teh caf&eacute; &lt;b&gt; &quot;x&quot;</p>") << "Teh"
                                     << false << "The"
                                     << QByteArray("<p>The caf&eacute; &lt;b&gt; &quot;x&quot;</p>");
    QTest::newRow("Change All keeps Greek in UTF-8")
        << QByteArray("<p>\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xAE Teh, Teh &amp;</p>") << "Teh" << true << "The"
        << QByteArray("<p>\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xAE The, The &amp;</p>");
    // The word is matched in decoded form: five characters that take up ten bytes in the page. The
    // replacement has to cover the whole reference, and its own letter comes back as &iuml;.
    QTest::newRow("a decoded word is replaced over its references")
        << QByteArray("<p>na&iuml;ev &eacute;t&eacute;</p>") << "na\u00EFev" << false << "na\u00EFve"
        << QByteArray("<p>na&iuml;ve &eacute;t&eacute;</p>");
    // The replacement is plain text, so &, < and > are written as references and cannot turn into
    // a tag.
    QTest::newRow("markup characters in a replacement") << QByteArray(
        "<p>Teh end</p>") << "Teh" << false << "A&B<c>" << QByteArray("<p>A&amp;B&lt;c&gt; end</p>");
    QTest::newRow("Windows-1252 letter") << QByteArray("<p>Teh caf\xE9</p>") << "Teh" << false << "Th\u00E9"
                                         << QByteArray("<p>Th\xE9 caf\xE9</p>");
    // Only the word goes; the spaces on both sides stay, which leaves two in a row.
    QTest::newRow("Delete") << QByteArray("<p>a Teh b</p>") << "Teh" << false << ""
                            << QByteArray("<p>a  b</p>");
}

void TestWordLoop::onlyTheChangedWordsChange()
{
    CheckOneChangeRow();
}

void TestWordLoop::altTextChanged()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.byWord.insert(QStringLiteral("Teh"), ScriptedPrompt::change(QStringLiteral("The")));
    const QByteArray out = RunPage(f, "<p><IMG SRC='a.gif'\tALT='Teh cat'> x</p>\r\n");
    QCOMPARE(out, QByteArray("<p><IMG SRC='a.gif'\tALT='The cat'> x</p>\r\n"));
    const vs::WordContextView& view = f.prompt.shown.first().context;
    // The view shows a space where the page has a tab inside the tag, while the output above keeps
    // the tab.
    QCOMPARE(view.text, QStringLiteral("<IMG SRC='a.gif' ALT='Teh cat'>"));
    QCOMPARE(view.text.mid(view.selStart, view.selLength), QStringLiteral("Teh"));
    QVERIFY(!view.scrollToWord);
}

void TestWordLoop::rebuildWithTags_data()
{
    QTest::addColumn<QStringList>("precedingTags");
    QTest::addColumn<QStringList>("embeddedTags");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<int>("wordLength");
    // Counts characters of the corrected word, before escaping. The first atOffset embedded tags
    // go in there and the remaining ones follow the word.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("atOffset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("inside");
    // "Misspelled" is cut after 4 characters, giving "Miss" + <B> + "pelled"; the one tag left,
    // </B>, goes last.
    QTest::newRow("Misp<B>elled</B>") << QStringList() << QStringList { "<B>", "</B>" } << "Misspelled" << 9
                                      << 4 << 1 << "Miss<B>pelled</B>" << true;
    // Offset 4 equals the length of the old word, which means its end. The tag therefore lands
    // after all five letters of "Hello", not after "Hell", and does not count as inside.
    QTest::newRow("<B>Helo</B>") << QStringList { "<B>" } << QStringList { "</B>" } << "Hello" << 4 << 4 << 1
                                 << "<B>Hello</B>" << false;
    QTest::newRow("Hel<B><I>o") << QStringList() << QStringList { "<B>", "<I>", "</I>", "</B>" } << "Hello"
                                << 4 << 3 << 2 << "Hel<B><I>lo</I></B>" << true;
    // The cut comes before the escaping: offset 1 splits "A&B" into "A" and "&B", and the second
    // piece becomes "&amp;B".
    QTest::newRow("escaped pieces") << QStringList() << QStringList { "<B>", "</B>" } << "A&B" << 2 << 1 << 1
                                    << "A<B>&amp;B</B>" << true;
}

void TestWordLoop::rebuildWithTags()
{
    QFETCH(QStringList, precedingTags);
    QFETCH(QStringList, embeddedTags);
    vs::TagList preceding, embedded;
    for (const QString& tag : precedingTags)
        preceding << tag;
    for (const QString& tag : embeddedTags)
        embedded << tag;
    QFETCH(QString, corrected);
    QFETCH(int, wordLength);
    QFETCH(int, offset);
    QFETCH(int, atOffset);
    QFETCH(QString, expected);
    QFETCH(bool, inside);
    // Starts out as the opposite of the expected value, so the comparison below passes only if the
    // call sets it.
    bool tagsInside = !inside;
    const auto result
        = vs::RebuildWithTags(preceding, embedded, corrected, wordLength, offset, atOffset, tagsInside);
    QVERIFY(result.has_value());
    QCOMPARE(*result, expected);
    QCOMPARE(tagsInside, inside);
    // Nine is more than the number of embedded tags in each row (at most four), and such a count
    // must give no result.
    QVERIFY(!vs::RebuildWithTags(preceding, embedded, corrected, wordLength, offset, 9, tagsInside));
}

QTEST_GUILESS_MAIN(TestWordLoop)
#include "tst_word_loop.moc"
