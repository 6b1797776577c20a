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
};

namespace {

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
    if (alt)
        f.option(vs::kKeyCheckALT, QStringLiteral("Yes"));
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
    QTest::newRow("apostrophe joins a correct word")
        << QByteArray("<p>don&#8217;t isn&rsquo;t can&#x2019;t</p>") << QStringList {};
    QTest::newRow("name the old table lacks")
        << QByteArray("<p>wait&hellip;qwzxv &ldquo;tesst&rdquo;</p>") << QStringList { "qwzxv", "tesst" };
    const QString cafe = QStringLiteral("caf\u00E9");
    QTest::newRow("legacy name without semicolon")
        << QByteArray("<p>caf&eacute tesst</p>") << QStringList { cafe, "tesst" };
    QTest::newRow("legacy name before a letter")
        << QByteArray("<p>&copyqwzxv</p>") << QStringList { "qwzxv" };
    QTest::newRow("hexadecimal letter")
        << QByteArray("<p>caf&#xE9; caf&#XE9;</p>") << QStringList { cafe, cafe };
    QTest::newRow("capital names HTML defines")
        << QByteArray("<p>tesst&AMP;qwzxv</p>") << QStringList { "tesst", "qwzxv" };
    QTest::newRow("numbers HTML replaces")
        << QByteArray("<p>&#150;tesst&#151;</p>") << QStringList { "tesst" };
}

void TestPageWords::referencesAreCharacters()
{
    CheckAskedRow();
}

void TestPageWords::referenceKeptAroundAChange_data()
{
    AddOneChangeColumns();
    const QString fixed = QStringLiteral("receive\u2019s");
    QTest::newRow("decimal") << QByteArray("<p>recieve&#8217;s</p>") << "recieve\u2019s" << false << fixed
                             << QByteArray("<p>receive&#8217;s</p>");
    QTest::newRow("named") << QByteArray("<p>recieve&rsquo;s</p>") << "recieve\u2019s" << false << fixed
                           << QByteArray("<p>receive&rsquo;s</p>");
    QTest::newRow("hexadecimal, Change All")
        << QByteArray("<p>recieve&#x2019;s, recieve&#x2019;s</p>") << "recieve\u2019s" << true << fixed
        << QByteArray("<p>receive&#x2019;s, receive&#x2019;s</p>");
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
    for (const char* tag : { "span", "em", "strong", "abbr", "mark", "small", "sub", "sup", "ins", "del", "q",
             "s", "u", "bdi", "bdo", "data", "time", "cite", "code", "dfn", "kbd", "label", "SPAN" }) {
        QTest::newRow(tag) << (QByteArray("<p>spe<") + tag + " class=x>ll</" + tag + ">ing</p>")
                           << QStringList {};
    }
    QTest::newRow("wbr") << QByteArray("<p>spel<wbr>ling</p>") << QStringList {};
    QTest::newRow("self-closed b") << QByteArray("<p>spel<b/>ling</p>") << QStringList {};
    QTest::newRow("name before LF") << QByteArray("<p>spe<I\nCLASS=x>ll</I>ing</p>") << QStringList {};
    QTest::newRow("name before TAB") << QByteArray("<p>spe<span\tclass=x>ll</span>ing</p>") << QStringList {};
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
    QTest::newRow("blank after <") << QByteArray("<p>if a < b then qwzxv</p>") << QStringList { "qwzxv" };
    QTest::newRow("digit after <") << QByteArray("<p>x<5 tesst > 2</p>") << QStringList { "tesst" };
    QTest::newRow("< at the end of a line") << QByteArray("<p>a <\nqwzxv</p>") << QStringList { "qwzxv" };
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
    QTest::newRow("URL in a link") << QByteArray(
        "<p><a href=x>http://live.gnome.org/BritishEnglish</a> tesst</p>")
                                   << QStringList { "tesst" };
    QTest::newRow("address in a link")
        << QByteArray("<p><a href=\"mailto:x\">Steve.Sommars@att.com</a></p>") << QStringList {};
    QTest::newRow("URL split by a tag")
        << QByteArray("<p>see http://x.org/<b>BritishEnglish</b> now</p>") << QStringList {};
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
    for (const char* name : { "Xtrans.h", "fonts.dtd", "utils.py", "/usr/src", "C:\\Windows", "~/.config",
             "parsedate_tz", "sm_53", "ffi_type", "src/qwzxv/tesst.cpp", "Qwzxv_tesst" }) {
        QTest::newRow(name) << (QByteArray("<p>see ") + name + " now</p>") << QStringList {};
    }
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
    text.truncate(8188);
    text += "beautifull and more text";
    const QByteArray page = "<p>" + text + "</p>\r\n";
    RunFixture f;
    f.option(QStringLiteral("Alert to Unrecognized Replace Words"), QStringLiteral("No"));
    f.prompt.byWord.insert(QStringLiteral("beautifull"), ScriptedPrompt::change(QStringLiteral("beautiful")));
    const QByteArray out = RunPage(f, page);
    QCOMPARE(f.prompt.words(), QStringList { "beautifull" });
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
    QTest::newRow("word before a joined word")
        << QByteArray("<p>This is a tesst of spe<b>ll</b>ing.</p>\r\n") << "tesst";
    QTest::newRow("joined word later in a paragraph")
        << QByteArray("<p>This is a test of qwz<b>xv</b>ing.</p>\r\n") << "qwz<b>xv</b>ing";
    QTest::newRow("reference inside the word")
        << QByteArray("<p>A recieve&#8217;s b</p>\r\n") << "recieve&#8217;s";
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
    QVERIFY(!f.prompt.shown.isEmpty());
    const vs::WordContextView& view = f.prompt.shown.first().context;
    QVERIFY2(QString::fromUtf8(page).contains(view.text), qPrintable(view.text));
    QCOMPARE(view.text.mid(view.selStart, view.selLength), selected);
}

QTEST_GUILESS_MAIN(TestPageWords)
#include "tst_page_words.moc"
