/*
 * Runs pages through the checker and compares the words asked about and the bytes that come back.
 * Tests on what counts as a word share AddAskedColumns() and CheckAskedRow(), where every word is
 * ignored and the page has to return unchanged. Tests on corrections use AddOneChangeColumns() and
 * CheckOneChangeRow(), where one word is changed and only its own characters may differ. The
 * remaining tests set up a RunFixture themselves, to look at the caption and context of the
 * prompt, at options, or at more than one page. Made-up words such as qwzxv mark places where
 * checking must, or must not, happen.
 */
#include "run_support.h"

#include "options/option_keys.h"

#include <QtTest>

// Words as a reader sees them on today's pages: what the run asks about, and
// the bytes that come back when a word is changed.
class TestPageWords : public QObject {
    Q_OBJECT

private slots:
    void referencesAreCharacters_data();
    void referencesAreCharacters();
    void referenceKeptAroundAChange_data();
    void referenceKeptAroundAChange();
    void phrasingElementsJoin_data();
    void phrasingElementsJoin();
    void bareLessThanIsText_data();
    void bareLessThanIsText();
    void linkTextAddresses_data();
    void linkTextAddresses();
    void fileNamesAndIdentifiers_data();
    void fileNamesAndIdentifiers();
    void altReferences_data();
    void altReferences();
    void longRunCutBetweenWords();
    void contextIsThePage_data();
    void contextIsThePage();
    void attributesAsked_data();
    void attributesAsked();
    void attributesLeftOut_data();
    void attributesLeftOut();
    void attributeCorrections_data();
    void attributeCorrections();
    void attributeCaptionAndContext_data();
    void attributeCaptionAndContext();
    void commentSwitches_data();
    void commentSwitches();
    void acceptedWordsHoldForTheirPage();
};

namespace {

// The names and types here have to match what CheckAskedRow() fetches. Each row gives the page
// first and then the words, in the order they are asked.
void AddAskedColumns()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("asked");
}

// Runs the row's page with every word ignored: the words asked, in order,
// and the page back byte for byte.
void CheckAskedRow(bool alt = false)
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    QFETCH(QStringList, asked);
    RunFixture f;
    // ALT checking is switched on by name here; attributesAsked() expects ALT words without
    // passing the flag.
    if (alt)
        f.option(vs::kKeyCheckALT, QStringLiteral("Yes"));
    // A failed comparison returns from this helper only, not from the slot. That does no harm as
    // long as the call is the last statement of the slot, as it is in each caller.
    QCOMPARE(RunPage(f, page), page);
    // Joined, so that a failure shows the words.
    QCOMPARE(f.prompt.words().join(QLatin1Char('|')), asked.join(QLatin1Char('|')));
}

} // namespace

void TestPageWords::referencesAreCharacters_data()
{
    AddAskedColumns();
    const QString recieves = QStringLiteral("recieve\u2019s");
    QTest::newRow("decimal apostrophe") << QByteArray("<p>recieve&#8217;s</p>") << QStringList { recieves };
    QTest::newRow("named apostrophe") << QByteArray("<p>recieve&rsquo;s</p>") << QStringList { recieves };
    QTest::newRow("hexadecimal apostrophe")
        << QByteArray("<p>recieve&#x2019;s</p>") << QStringList { recieves };
    // The apostrophe has to be decoded before words are split, so that each contraction is looked
    // up whole and found.
    QTest::newRow("apostrophe joins a correct word")
        << QByteArray("<p>don&#8217;t isn&rsquo;t can&#x2019;t</p>") << QStringList {};
    // The ellipsis and the quotation marks are decoded too, but they end a word, so the words
    // beside them are asked about without them.
    QTest::newRow("name the old table lacks")
        << QByteArray("<p>wait&hellip;qwzxv &ldquo;tesst&rdquo;</p>") << QStringList { "qwzxv", "tesst" };
    const QString cafe = QStringLiteral("caf\u00E9");
    // HTML accepts some older names without a semicolon. The word is asked about with its accent,
    // which shows that the reference was decoded.
    QTest::newRow("legacy name without semicolon")
        << QByteArray("<p>caf&eacute tesst</p>") << QStringList { cafe, "tesst" };
    QTest::newRow("legacy name before a letter")
        << QByteArray("<p>&copyqwzxv</p>") << QStringList { "qwzxv" };
    // The same word is expected twice, because ignoring it settles one occurrence only. The second
    // one uses a capital X in the reference.
    QTest::newRow("hexadecimal letter")
        << QByteArray("<p>caf&#xE9; caf&#XE9;</p>") << QStringList { cafe, cafe };
    QTest::newRow("capital names HTML defines")
        << QByteArray("<p>tesst&AMP;qwzxv</p>") << QStringList { "tesst", "qwzxv" };
    // HTML reads 150 and 151 as the en dash and the em dash, not as control characters, and
    // neither becomes part of the word.
    QTest::newRow("numbers HTML replaces")
        << QByteArray("<p>&#150;tesst&#151;</p>") << QStringList { "tesst" };
}

void TestPageWords::referencesAreCharacters()
{
    CheckAskedRow();
}

void TestPageWords::referenceKeptAroundAChange_data()
{
    // After its name a row gives the page, the word as the prompt shows it, whether the answer is
    // Change All, the replacement, and the page expected back.
    AddOneChangeColumns();
    const QString fixed = QStringLiteral("receive\u2019s");
    // Prompt and replacement hold the decoded apostrophe, while the page gets back the reference
    // it had. The next rows repeat this for the other ways of writing it.
    QTest::newRow("decimal") << QByteArray("<p>recieve&#8217;s</p>") << "recieve\u2019s" << false << fixed
                             << QByteArray("<p>receive&#8217;s</p>");
    QTest::newRow("named") << QByteArray("<p>recieve&rsquo;s</p>") << "recieve\u2019s" << false << fixed
                           << QByteArray("<p>receive&rsquo;s</p>");
    QTest::newRow("hexadecimal, Change All")
        << QByteArray("<p>recieve&#x2019;s, recieve&#x2019;s</p>") << "recieve\u2019s" << true << fixed
        << QByteArray("<p>receive&#x2019;s, receive&#x2019;s</p>");
    // Only the two letters after the first reference change places, so that reference is kept, and
    // the next word with its two references is left alone.
    QTest::newRow("accent kept before the change")
        << QByteArray("<p>na&iuml;ev &eacute;t&eacute;</p>") << "na\u00EFev" << false << "na\u00EFve"
        << QByteArray("<p>na&iuml;ve &eacute;t&eacute;</p>");
}

void TestPageWords::referenceKeptAroundAChange()
{
    CheckOneChangeRow();
}

void TestPageWords::phrasingElementsJoin_data()
{
    AddAskedColumns();
    // With the tag passed over, the three pieces read as spelling, which is known, so no word is
    // asked about. The last entry shows that the case of a tag name does not matter.
    for (const char* tag : { "span", "em", "strong", "abbr", "mark", "small", "sub", "sup", "ins", "del", "q",
             "s", "u", "bdi", "bdo", "data", "time", "cite", "code", "dfn", "kbd", "label", "SPAN" }) {
        QTest::newRow(tag) << (QByteArray("<p>spe<") + tag + " class=x>ll</" + tag + ">ing</p>")
                           << QStringList {};
    }
    QTest::newRow("wbr") << QByteArray("<p>spel<wbr>ling</p>") << QStringList {};
    // The slash follows the name directly and must not be taken as part of it.
    QTest::newRow("self-closed b") << QByteArray("<p>spel<b/>ling</p>") << QStringList {};
    // A line end or a tab closes the tag name just as a blank does; otherwise the name would not
    // be recognized and the word would break.
    QTest::newRow("name before LF") << QByteArray("<p>spe<I\nCLASS=x>ll</I>ing</p>") << QStringList {};
    QTest::newRow("name before TAB") << QByteArray("<p>spe<span\tclass=x>ll</span>ing</p>") << QStringList {};
    // The counterpart to the rows above: a div between two words keeps them apart, so both are
    // asked about.
    QTest::newRow("block element still ends a word")
        << QByteArray("<p>tesst<div>qwzxv</div></p>") << QStringList { "tesst", "qwzxv" };
}

void TestPageWords::phrasingElementsJoin()
{
    CheckAskedRow();
}

void TestPageWords::bareLessThanIsText_data()
{
    AddAskedColumns();
    // Taken as the start of a tag, the sign would swallow everything up to the next closing
    // bracket, and the made-up word would never be asked about.
    QTest::newRow("blank after <") << QByteArray("<p>if a < b then qwzxv</p>") << QStringList { "qwzxv" };
    // Here a closing bracket follows in the text, so the stretch between looks even more like a
    // tag; the digit decides that it is text.
    QTest::newRow("digit after <") << QByteArray("<p>x<5 tesst > 2</p>") << QStringList { "tesst" };
    QTest::newRow("< at the end of a line") << QByteArray("<p>a <\nqwzxv</p>") << QStringList { "qwzxv" };
    // Before a letter, a slash, an exclamation mark or a question mark the sign does open markup,
    // so the words inside the last two are not text.
    QTest::newRow("tags still open before a letter, / ! ?")
        << QByteArray("<p>a<b>b</b><!x qwzxv><?y tesst></p>") << QStringList {};
}

void TestPageWords::bareLessThanIsText()
{
    CheckAskedRow();
}

void TestPageWords::linkTextAddresses_data()
{
    AddAskedColumns();
    // The capitalized name at the end belongs to the address and is left alone; the word after the
    // link shows that checking goes on.
    QTest::newRow("URL in a link") << QByteArray(
        "<p><a href=x>http://live.gnome.org/BritishEnglish</a> tesst</p>")
                                   << QStringList { "tesst" };
    QTest::newRow("address in a link")
        << QByteArray("<p><a href=\"mailto:x\">Steve.Sommars@att.com</a></p>") << QStringList {};
    // The address runs on through the b tag, so the name inside it is still part of the address.
    QTest::newRow("URL split by a tag")
        << QByteArray("<p>see http://x.org/<b>BritishEnglish</b> now</p>") << QStringList {};
    // Being inside a link does not exempt a word; only the form of an address does.
    QTest::newRow("word after a link still checked")
        << QByteArray("<p><a href=x>qwzxv</a> and <b>tesst</b></p>") << QStringList { "qwzxv", "tesst" };
}

void TestPageWords::linkTextAddresses()
{
    CheckAskedRow();
}

void TestPageWords::fileNamesAndIdentifiers_data()
{
    AddAskedColumns();
    // These are recognized by their form: a known extension, a path, or an underscore. The last
    // two have made-up words as parts, which would be asked about if the name were split.
    for (const char* name : { "Xtrans.h", "fonts.dtd", "utils.py", "/usr/src", "C:\\Windows", "~/.config",
             "parsedate_tz", "sm_53", "ffi_type", "src/qwzxv/tesst.cpp", "Qwzxv_tesst" }) {
        QTest::newRow(name) << (QByteArray("<p>see ") + name + " now</p>") << QStringList {};
    }
    // A full stop without a blank after it looks like a file name, but what follows is no
    // extension, so the next word is still checked.
    QTest::newRow("sentence end") << QByteArray("<p>the end.Qwzxv came</p>") << QStringList { "Qwzxv" };
    QTest::newRow("dotted words without an extension")
        << QByteArray("<p>tesst.qwzxv</p>") << QStringList { "tesst", "qwzxv" };
}

void TestPageWords::fileNamesAndIdentifiers()
{
    CheckAskedRow();
}

void TestPageWords::altReferences_data()
{
    AddAskedColumns();
    // ALT text is decoded like page text, so the prompt gets the accented letter and not the
    // reference.
    QTest::newRow("named") << QByteArray("<p><IMG SRC=a.gif ALT='caf&eacute; tesst'></p>")
                           << QStringList { QStringLiteral("caf\u00E9"), "tesst" };
    QTest::newRow("numeric apostrophe")
        << QByteArray("<p><IMG SRC=a.gif ALT=\"recieve&#8217;s\"></p>") << QStringList { "recieve\u2019s" };
}

void TestPageWords::altReferences()
{
    CheckAskedRow(true);
}

// A word that would fall on the 8191-character piece boundary is checked
// whole, and its correction is written whole.
void TestPageWords::longRunCutBetweenWords()
{
    REQUIRE_AMERICAN();
    QByteArray text;
    while (text.size() < 8188)
        text += "the ";
    // The filler is 2047 times four characters, exactly 8188, so nothing is cut off now. The line
    // keeps the offset fixed if the filler changes: the long word then covers 8188 to 8197, and a
    // cut at 8191 would fall after its first three letters.
    text.truncate(8188);
    text += "beautifull and more text";
    const QByteArray page = "<p>" + text + "</p>\r\n";
    RunFixture f;
    f.option(QStringLiteral("Alert to Unrecognized Replace Words"), QStringLiteral("No"));
    f.prompt.byWord.insert(QStringLiteral("beautifull"), ScriptedPrompt::change(QStringLiteral("beautiful")));
    const QByteArray out = RunPage(f, page);
    // One question with the full word shows that it was not checked in two parts.
    QCOMPARE(f.prompt.words(), QStringList { "beautifull" });
    // The expected page is the input with that word exchanged, so the comparison also covers the
    // thousands of characters around it.
    QByteArray expected = page;
    expected.replace("beautifull", "beautiful");
    QCOMPARE(out, expected);
}

void TestPageWords::contextIsThePage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first word after a tag at a line's start")
        << QByteArray("<div class=\"x\">Qwzxv said hello.</div>\r\n<div class=\"x\">More.</div>\r\n")
        << "Qwzxv";
    // The asked word is followed by one that is spread over tags; that later word must not disturb
    // the context or move the selection.
    QTest::newRow("word before a joined word")
        << QByteArray("<p>This is a tesst of spe<b>ll</b>ing.</p>\r\n") << "tesst";
    // The selection covers the word as it is written, tags included: 15 characters for a word of
    // eight letters.
    QTest::newRow("joined word later in a paragraph")
        << QByteArray("<p>This is a test of qwz<b>xv</b>ing.</p>\r\n") << "qwz<b>xv</b>ing";
    QTest::newRow("reference inside the word")
        << QByteArray("<p>A recieve&#8217;s b</p>\r\n") << "recieve&#8217;s";
    // The file has bare LF, so a context holding CR LF would not be found in the page and the test
    // would fail.
    QTest::newRow("LF file") << QByteArray("<p>one\ntwo qwzxv\nthree</p>\n") << "qwzxv";
}

// The Context View shows a stretch of the page as written, with the word
// selected in it: never markup that is not in the page.
void TestPageWords::contextIsThePage()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    QFETCH(QString, selected);
    RunFixture f;
    QCOMPARE(RunPage(f, page), page);
    // This has to come before first(), which must not be called on an empty list.
    QVERIFY(!f.prompt.shown.isEmpty());
    const vs::WordContextView& view = f.prompt.shown.first().context;
    QVERIFY2(QString::fromUtf8(page).contains(view.text), qPrintable(view.text));
    // Start and length count characters of the view's own text, not of the page.
    QCOMPARE(view.text.mid(view.selStart, view.selLength), selected);
}

// The attribute text a reader meets, in the order it stands in its tag,
// before the text after the tag; each value a piece of its own.
void TestPageWords::attributesAsked_data()
{
    AddAskedColumns();
    QTest::newRow("title before the text after the tag")
        << QByteArray("<p title=\"a mnue\">wrod</p>") << QStringList { "mnue", "wrod" };
    // Placeholder, label and submit value are each read, in single quotes, without quotes and in
    // double quotes.
    QTest::newRow("form controls") << QByteArray(
        "<form><input placeholder='Yuor name'><input aria-label=Serach>"
        "<input type=submit value=\"Sned\"></form>")
                                   << QStringList { "Yuor", "Serach", "Sned" };
    // The order follows the tag and not a fixed list of attribute names; the next row shows the
    // same for title and ALT.
    QTest::newRow("attributes in the order they stand")
        << QByteArray("<button aria-description='frist' title=\"secnod\" aria-label=thrid>x</button>")
        << QStringList { "frist", "secnod", "thrid" };
    QTest::newRow("IMG title and ALT in order")
        << QByteArray("<img title='frist' src=a.gif alt='secnod'>") << QStringList { "frist", "secnod" };
    // The content of a meta element is text for a reader here because its name is description.
    QTest::newRow("option label and meta description") << QByteArray(
        "<meta name=\"description\" content=\"A sietmap\">\r\n<select><option "
        "label='Frist'>x</option></select>") << QStringList { "sietmap", "Frist" };
    // Put together, the two values would read as spelling and pass. Both being asked about shows
    // that each value stands alone.
    QTest::newRow("no word across two attributes")
        << QByteArray("<p title='spe' aria-label='lling'>x</p>") << QStringList { "spe", "lling" };
    // The title of the span is asked about first, then the word that runs through the tag. The
    // attribute in the middle neither breaks that word nor adds letters to it.
    QTest::newRow("no word across the tag and the text")
        << QByteArray("<p>mn<span title='ue'>ue</span></p>") << QStringList { "ue", "mnue" };
    QTest::newRow("references decoded") << QByteArray("<p title='caf&eacute; recieve&#8217;s'>x</p>")
                                        << QStringList { QStringLiteral("caf\u00E9"), "recieve\u2019s" };
    // A value is read on a submit button but not in a text box. The second input has no type,
    // which in HTML means a text box as well.
    QTest::newRow("value of a text box left alone")
        << QByteArray("<input type=text value='mnue'><input name=x value=wrod>") << QStringList {};
    QTest::newRow("other attributes left alone")
        << QByteArray("<a href='mnue.htm' class=wrod data-title='qwzx'>x</a>") << QStringList {};
    QTest::newRow("over line ends") << QByteArray("<input\r\n  placeholder=\"a\r\nmnue\"\r\n>\r\n")
                                    << QStringList { "mnue" };
}

void TestPageWords::attributesAsked()
{
    CheckAskedRow();
}

void TestPageWords::attributesLeftOut_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("asked");
    // The two options work apart: this one silences the title and leaves ALT, the next one
    // silences ALT and leaves the title. The text of the paragraph is asked about in both rows.
    QTest::newRow("attribute text off")
        << vs::kKeyCheckAttributes << "No" << QStringList { "pictre", "wrod" };
    QTest::newRow("ALT off") << vs::kKeyCheckALT << "No" << QStringList { "titel", "wrod" };
}

void TestPageWords::attributesLeftOut()
{
    REQUIRE_AMERICAN();
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QStringList, asked);
    RunFixture f;
    f.option(key, value);
    const QByteArray page = "<img src=a.gif title='titel' alt='a pictre'><p>wrod</p>";
    QCOMPARE(RunPage(f, page), page);
    QCOMPARE(f.prompt.words(), asked);
}

// A correction replaces exactly the value's characters; a replacement holding
// the value's own quote, or a blank in a bare value, is written as references.
void TestPageWords::attributeCorrections_data()
{
    AddOneChangeColumns();
    QTest::newRow("title in double quotes") << QByteArray("<p title=\"Teh cat\">x</p>") << "Teh" << false
                                            << "The" << QByteArray("<p title=\"The cat\">x</p>");
    QTest::newRow("Change All over the attribute and the text")
        << QByteArray("<p title=\"Teh cat\">Teh</p>") << "Teh" << true << "The"
        << QByteArray("<p title=\"The cat\">The</p>");
    // A bare apostrophe would end the value early, so it goes out as a reference.
    QTest::newRow("single quotes, an apostrophe in the replacement")
        << QByteArray("<p title='dont go'>x</p>") << "dont" << false << "don't"
        << QByteArray("<p title='don&#39;t go'>x</p>");
    // Only the quote that encloses the value is replaced; the apostrophe in the same replacement
    // stays as it is.
    QTest::newRow("double quotes, a quote in the replacement")
        << QByteArray("<p title=\"dont go\">x</p>") << "dont" << false << "do\"n't"
        << QByteArray("<p title=\"do&quot;n't go\">x</p>");
    // A blank would end a value without quotes and turn the rest into another attribute, so it is
    // written as a numeric reference and no quotes are added.
    QTest::newRow("bare value, a blank in the replacement")
        << QByteArray("<input type=submit value=Sendit>") << "Sendit" << false << "Send it"
        << QByteArray("<input type=submit value=Send&#32;it>");
    QTest::newRow("references kept around the change")
        << QByteArray("<input placeholder=\"caf&eacute; recieve&#8217;s\">") << "recieve\u2019s" << false
        << "receive\u2019s" << QByteArray("<input placeholder=\"caf&eacute; receive&#8217;s\">");
    // The line ends between the attributes have to come back as CR LF, though the correction lies
    // in the last one.
    QTest::newRow("meta description over CR LF")
        << QByteArray("<meta\r\nname=description\r\ncontent='A sietmap'>\r\n<p>x</p>\r\n") << "sietmap"
        << false << "sitemap"
        << QByteArray("<meta\r\nname=description\r\ncontent='A sitemap'>\r\n<p>x</p>\r\n");
    // The change has to land in the second value, so positions must be counted from that value and
    // the first one stays untouched.
    QTest::newRow("second attribute of a tag")
        << QByteArray("<p title='a cat' aria-label=\"a mnue\">x</p>") << "mnue" << false << "menu"
        << QByteArray("<p title='a cat' aria-label=\"a menu\">x</p>");
    QTest::newRow("ALT in single quotes, an apostrophe in the replacement")
        << QByteArray("<img src=a.gif alt='dont go'>") << "dont" << false << "don't"
        << QByteArray("<img src=a.gif alt='don&#39;t go'>");
}

void TestPageWords::attributeCorrections()
{
    CheckOneChangeRow();
}

// The caption says where the word stands; the context shows the tag as
// written with the word selected in it.
void TestPageWords::attributeCaptionAndContext_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("selected");
    QTest::newRow("title") << QByteArray("<p>x <a href=y title='a mnue'>z</a></p>\r\n")
                           << "in the title of <a>"
                           << "mnue";
    // The context shows the references as written, so the selection counts raw characters: the
    // word starts at 14 in the raw value, against 8 in the decoded one.
    QTest::newRow("ALT") << QByteArray("<img src=a.gif alt=\"a &lt;cat&gt; mnue\">")
                         << "in the ALT text of <img>"
                         << "mnue";
    // The caption names element and attribute in lower case whatever the page uses, while the
    // context keeps the page's capitals.
    QTest::newRow("value") << QByteArray("<INPUT TYPE=SUBMIT VALUE=Sned>") << "in the value of <input>"
                           << "Sned";
}

void TestPageWords::attributeCaptionAndContext()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    QFETCH(QString, where);
    QFETCH(QString, selected);
    RunFixture f;
    QCOMPARE(RunPage(f, page), page);
    QCOMPARE(f.prompt.shown.size(), 1);
    const ScriptedPrompt::Shown& shown = f.prompt.shown.first();
    QCOMPARE(shown.caption, vs::ContextCaption(f.page(QStringLiteral("a.htm")), where));
    // The context has to be found in the page as it stands, so it can hold neither decoded
    // references nor altered line ends.
    QVERIFY2(QString::fromUtf8(page).contains(shown.context.text), qPrintable(shown.context.text));
    QCOMPARE(shown.context.text.mid(shown.context.selStart, shown.context.selLength), selected);
}

// Switches in comments: the text between off and on unchecked, words
// accepted from their comment on; comments and every byte kept.
void TestPageWords::commentSwitches_data()
{
    AddAskedColumns();
    QTest::newRow("off and on") << QByteArray("<p>mnue <!-- spellcheck: off -->wrod <b>qwzx</b>\r\n"
                                              "<!-- spellcheck: on --> Teh</p>\r\n")
                                << QStringList { "mnue", "Teh" };
    QTest::newRow("in capitals") << QByteArray("<!-- SPELLCHECK: OFF -->wrod<!-- SpellCheck: On -->Teh")
                                 << QStringList { "Teh" };
    // Switches do not nest. The first on ends the unchecked stretch although off came twice, so
    // the word after it is asked about, and the second on changes nothing.
    QTest::newRow("nested") << QByteArray("<!-- spellcheck: off -->wrod<!-- spellcheck: off -->qwzx"
                                          "<!-- spellcheck: on -->mnue<!-- spellcheck: on -->Teh")
                            << QStringList { "mnue", "Teh" };
    // Without an on, the stretch reaches to the end of the page and covers attributes as well as
    // text.
    QTest::newRow("unterminated") << QByteArray("<p>mnue</p><!-- spellcheck: off --><p>wrod <img alt='qwzx'>")
                                  << QStringList { "mnue" };
    QTest::newRow("attributes inside left alone")
        << QByteArray("<!-- spellcheck: off --><p title='qwzx'>wrod</p><!-- spellcheck: on -->")
        << QStringList {};
    // Both words are asked about before the comment and accepted after it, in text and in a title;
    // the third was not listed and is still asked about.
    QTest::newRow("words") << QByteArray("<p>Mnue qwzx</p><!-- spellcheck: words Mnue qwzx -->\r\n"
                                         "<p>Mnue qwzx wrod</p><p title='qwzx'>x</p>")
                           << QStringList { "Mnue", "qwzx", "wrod" };
    // The second word is joined across a tag and stands right before the comment. It is still
    // asked about, so it has to be settled before the list takes effect.
    QTest::newRow("words from their comment on")
        << QByteArray("<p>Mnue <b>qw</b>zx <!-- spellcheck: words Mnue qwzx --> Mnue qwzx</p>")
        << QStringList { "Mnue", "qwzx" };
    // The list may run over several lines, and any letter case will do for the switch itself.
    QTest::newRow("words in capitals over lines")
        << QByteArray("<!--\r\nSPELLCHECK: WORDS Mnue\r\n  Qwzx\r\n--><p>Mnue Qwzx</p>") << QStringList {};
    // Neither comment has the exact form of a switch, so checking goes on and the word in the
    // second one is not accepted.
    QTest::newRow("a misspelled switch is a comment")
        << QByteArray("<!-- spellcheck: of -->mnue<!-- spelcheck: words wrod -->wrod")
        << QStringList { "mnue", "wrod" };
}

void TestPageWords::commentSwitches()
{
    CheckAskedRow();
}

void TestPageWords::acceptedWordsHoldForTheirPage()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.pages({ { QStringLiteral("a.htm"), "<!-- spellcheck: words qwzx -->qwzx" },
        { QStringLiteral("b.htm"), "qwzx" } });
    f.run();
    // The word is accepted on the first page only, so the single question has to come from the
    // second page, as the caption confirms.
    QCOMPARE(f.prompt.words(), QStringList { "qwzx" });
    QCOMPARE(f.prompt.shown.first().caption, vs::ContextCaption(f.page(QStringLiteral("b.htm"))));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestPageWords)
#include "tst_page_words.moc"
