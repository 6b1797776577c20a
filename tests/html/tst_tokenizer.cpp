/*
 * Drives the tokenizer over pages held in memory or on disk and checks both the tokens and that no
 * byte of the page is lost. A ReaderState carries the loaded lines, the skip options and the
 * reading position, so options are set before the first token is read and each walk starts from a
 * newly loaded state. Each token pairs a run of text with the tag after it; the last one has the
 * end marker as its tag. The later tests cover skipped contents, comments that switch checking off
 * and on, and very large or binary input.
 */
#include "base/text_encoding.h"
#include "html/comment_switch.h"
#include "html/read_file_lines.h"
#include "html/reader_state.h"
#include "html/tokenizer.h"

#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "token_check.h"

#include <QRandomGenerator>
#include <QTest>

#include <QTest>

using Tokens = QList<QPair<QString, QString>>;

namespace {

const QString kEnd = vs::kEndOfDataMarker;

// For tests that need no options: the state is new, so the skip flags keep their defaults.
Tokens TokensOf(const QByteArray& bytes)
{
    vs::ReaderState state;
    state.file.Load(bytes);
    return AllTokens(state);
}

// The page's tokens as "text|tag", with "*" for a token handed over unchecked
// and "+" for one that opens such a stretch (at most 20 tokens).
QStringList SkipMarkedTokens(vs::ReaderState& state)
{
    QStringList got;
    // The bound ends the loop if the end of data is not reported; the list then differs from the
    // expected one and the row fails.
    for (int guard = 0; guard < 20; ++guard) {
        const vs::Token t = vs::GetNextToken(state);
        // The last token is written without its tag, so the expected lists need not contain the
        // end marker.
        if (t.IsEndOfData()) {
            got << t.strText + QStringLiteral("|");
            break;
        }
        got << t.strText + QLatin1Char('|') + t.strTag + (t.booSkipped ? "*" : "")
                + (t.booOpensSkip ? "+" : "");
    }
    return got;
}

// The same seed gives the same bytes on each run, so a failing row can be repeated. With htmlish
// set, about half the bytes come from the characters the tokenizer reacts to, which makes tags,
// comments and odd line ends frequent.
QByteArray RandomBytes(quint32 seed, int size, bool htmlish)
{
    QRandomGenerator generator(seed);
    static const char kPieces[] = "<>!-\r\n\t &;a";
    QByteArray bytes(size, Qt::Uninitialized);
    // Every byte is written here, which the uninitialized array needs. The size less 1 leaves the
    // terminating zero of kPieces out of the draw.
    for (char& b : bytes)
        b = htmlish && generator.bounded(2) ? kPieces[generator.bounded(int(sizeof kPieces - 1))]
                                            : char(generator.bounded(256));
    return bytes;
}

} // namespace

class TestTokenizer : public QObject {
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void longTextArrivesInPieces_data();
    void longTextArrivesInPieces();
    void readUntil_data();
    void readUntil();
    void everyByteComesOutAgain_data();
    void everyByteComesOutAgain();
    void partialTagIsDelivered();
    void skippedContents_data();
    void skippedContents();
    void commentSwitches_data();
    void commentSwitches();
    void switchedOffText_data();
    void switchedOffText();
    void oneLineOfHundredMegabytes();
    void binaryFileNamedPageHtml();
};

void TestTokenizer::tokens_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Tokens>("tokens");

    // Text carries CR LF, and a last line without a line end gets one, so "B" arrives as "B\r\n".
    QTest::newRow("A CR LF B") << QByteArray("A\r\nB") << Tokens { { "A\r\nB\r\n", kEnd } };
    QTest::newRow("worked example") << QByteArray("<P>Teh <B>quik</B> brown fox</P>")
                                    << Tokens { { "", "<P>" }, { "Teh ", "<B>" }, { "quik", "</B>" },
                                           { " brown fox", "</P>" }, { "\r\n", kEnd } };
    QTest::newRow("LF file text gets CR LF") << QByteArray("a\nb\n") << Tokens { { "a\r\nb\r\n", kEnd } };
    // Inside a tag the line end is a single LF even when the file has CR LF. Text and tags thus
    // need different conversions on the way back.
    QTest::newRow("tag keeps a single LF")
        << QByteArray("<a\r\nhref=x>y\r\n") << Tokens { { "", "<a\nhref=x>" }, { "y\r\n", kEnd } };
    // A comment runs to "-->", so the ">" of the tag inside does not end it.
    QTest::newRow("comment holding a tag")
        << QByteArray("<!-- <b> -->text\r\n") << Tokens { { "", "<!-- <b> -->" }, { "text\r\n", kEnd } };
    QTest::newRow("comment over lines")
        << QByteArray("x<!-- a\r\n-- b -->y") << Tokens { { "x", "<!-- a\n-- b -->" }, { "y\r\n", kEnd } };
    // The hyphens that open a comment cannot also serve to close it, so reading goes on to the
    // next "-->".
    QTest::newRow("<!--> does not close")
        << QByteArray("<!-->x-->y") << Tokens { { "", "<!-->x-->" }, { "y\r\n", kEnd } };
    // One hyphen is not enough for a comment, and the tag ends at the first ">".
    QTest::newRow("<!- is an ordinary tag")
        << QByteArray("<!-x>y") << Tokens { { "", "<!-x>" }, { "y\r\n", kEnd } };
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE html>\n")
                             << Tokens { { "", "<!DOCTYPE html>" }, { "\r\n", kEnd } };
    // The whole rest becomes the tag, with the added line end as LF, and an empty last token still
    // follows to report the end.
    QTest::newRow("comment never ends")
        << QByteArray("a<!-- b\r\nc") << Tokens { { "a", "<!-- b\nc\n" }, { "", kEnd } };
    QTest::newRow("tag never ends") << QByteArray("a<b class=\"x\"\r\n")
                                    << Tokens { { "a", "<b class=\"x\"\n" }, { "", kEnd } };
    // A "<" opens a tag only before a letter, "/", "!" or "?"; any other is text.
    QTest::newRow("< at the very end") << QByteArray("x<") << Tokens { { "x<\r\n", kEnd } };
    QTest::newRow("empty tag is text") << QByteArray("<>") << Tokens { { "<>\r\n", kEnd } };
    QTest::newRow("< before a blank") << QByteArray("a < b >c") << Tokens { { "a < b >c\r\n", kEnd } };
    QTest::newRow("< before a digit")
        << QByteArray("x<5 <b>y") << Tokens { { "x<5 ", "<b>" }, { "y\r\n", kEnd } };
    QTest::newRow("< before /, ! and ?") << QByteArray(
        "</b><!x><?y>") << Tokens { { "", "</b>" }, { "", "<!x>" }, { "", "<?y>" }, { "\r\n", kEnd } };
    QTest::newRow("< at a line end") << QByteArray("a<\nb>") << Tokens { { "a<\r\nb>\r\n", kEnd } };
    QTest::newRow("> in text") << QByteArray("a > b") << Tokens { { "a > b\r\n", kEnd } };
    // An empty file has no last line to complete, so no line end is added.
    QTest::newRow("empty file") << QByteArray() << Tokens { { "", kEnd } };
    // A CR without an LF is a character of the text, not a line end; the CR LF here is only the
    // one added at the end.
    QTest::newRow("lone CR stays text") << QByteArray("a\rb") << Tokens { { "a\rb\r\n", kEnd } };
}

void TestTokenizer::tokens()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Tokens, tokens);
    QCOMPARE(TokensOf(bytes), tokens);
}

void TestTokenizer::longTextArrivesInPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QList<bool>>("overflows");

    // The first piece is cut at 8192, which leaves 808 letters plus the added CR LF: 810.
    QTest::newRow("9000 letters") << QByteArray(9000, 'a') << QList<int> { 8192, 810 }
                                  << QList<bool> { true, false };
    // The limit falls between CR and LF, and the pair is kept whole: 8191 + 2 = 8193, then "b"
    // with its CR LF makes 3.
    QTest::newRow("cut by a CR LF") << QByteArray(8191, 'a') + "\r\nb" << QList<int> { 8193, 3 }
                                    << QList<bool> { true, false };
    QTest::newRow("8191 then a tag") << QByteArray(8191, 'a') + "<b>" << QList<int> { 8191, 2 }
                                     << QList<bool> { false, false };
    // The run is full before the tag is seen, so it is handed over without one. The tag follows
    // with empty text, and the added line end comes last.
    QTest::newRow("8192 then a tag") << QByteArray(8192, 'a') + "<b>" << QList<int> { 8192, 0, 2 }
                                     << QList<bool> { true, false, false };
    // U+1F600 is two UTF-16 units: a cut between them would leave each piece
    // with half a character, which no encoder can write back.
    const QByteArray grinning("\xF0\x9F\x98\x80");
    // As with CR LF, the piece grows by one unit to keep the pair whole: 8191 + 2 = 8193.
    QTest::newRow("cut inside a surrogate pair")
        << QByteArray(8191, 'a') + grinning + 'b' << QList<int> { 8193, 3 } << QList<bool> { true, false };
}

void TestTokenizer::longTextArrivesInPieces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, lengths);
    QFETCH(QList<bool>, overflows);

    vs::ReaderState state;
    state.file.Load(bytes);
    QList<int> gotLengths;
    QList<bool> gotOverflows;
    QStringList tags;
    for (int guard = 0; guard < 10; ++guard) {
        const vs::Token token = vs::GetNextToken(state);
        gotLengths << int(token.strText.size());
        // The flag describes the latest call only, so it must be noted before the next token is
        // read.
        gotOverflows << state.booBufferOverflow;
        tags << token.strTag;
        if (token.IsEndOfData())
            break;
    }
    QCOMPARE(gotLengths, lengths);
    // Equal lists here also mean equal lengths, which keeps the index into tags below in range: a
    // failed comparison leaves the test at once.
    QCOMPARE(gotOverflows, overflows);
    // A cut text run has an empty tag.
    for (int i = 0; i < overflows.size(); ++i) {
        if (overflows[i])
            QVERIFY(tags[i].isEmpty());
    }
}

// A read returns the text up to and including the terminator and leaves the state just behind it.
// The last column checks that place through the next token.
void TestTokenizer::readUntil_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("terminator");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("after"); // the rest, as tokens' text

    QTest::newRow("comment end") << QByteArray("a -- b -->c") << "-->"
                                 << "a -- b -->" << false << "c\r\n";
    // The text comes back as the page spells it, not as the terminator does.
    QTest::newRow("without regard to case") << QByteArray("x = 1;</SCRIPT>z") << "</script>"
                                            << "x = 1;</SCRIPT>" << false << "z\r\n";
    // The terminator is matched against single LF line ends, and the text read has them too, while
    // the token read afterwards has CR LF again.
    QTest::newRow("over a line end") << QByteArray("ab\r\ncd") << "b\nc"
                                     << "ab\nc" << false << "d\r\n";
    // Before the first character the search acts as if a blank stood there, so " x" is found at
    // once and only the "x" is returned.
    QTest::newRow("leading blank matches the first window") << QByteArray("xyz") << " x"
                                                            << "x" << false << "yz\r\n";
    // Without a match everything up to the end is returned, the added line end included, and
    // nothing remains for the next token.
    QTest::newRow("never found") << QByteArray("abc\r\ndef") << "-->"
                                 << "abc\ndef\n"
                                 << true << "";
}

void TestTokenizer::readUntil()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, terminator);
    QFETCH(QString, read);
    QFETCH(bool, ended);
    QFETCH(QString, after);

    vs::ReaderState state;
    state.file.Load(bytes);
    // This must come before the token below: both move the same reading position.
    const vs::ReadResult result = vs::ReadUntil(state, terminator);
    QCOMPARE(result.text, read);
    QCOMPARE(result.endOfData, ended);
    QCOMPARE(vs::GetNextToken(state).strText, after);
}

void TestTokenizer::everyByteComesOutAgain_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    // The length is given because the array would otherwise stop at the first zero byte.
    QTest::newRow("nul bytes") << QByteArray("<p>a\0b</p>\0\r\n", 13);
    // Neither 0xE9 nor 0xC3 is followed by a continuation byte, so the page cannot be read as
    // UTF-8 and still must be written back exactly.
    QTest::newRow("invalid utf-8") << QByteArray("<p>caf\xE9 \xC3</p>");
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF<p>x</p>\r\n");
    QTest::newRow("lone CR") << QByteArray("<p>a\rb</p>\r");
    QTest::newRow("CR CR LF") << QByteArray("<p>a\r\r\nb</p>\r\r\n");
    // The extra CR must survive as text, though the file's other line end is a bare LF.
    QTest::newRow("CR CR LF in LF file") << QByteArray("a\nb\r\r\n");
    // No single style fits this file, so its differing line ends must be remembered to give the
    // same bytes again.
    QTest::newRow("mixed line ends") << QByteArray("<p>a\r\nb\n<b\r\nc\n>d</p>\n\r\n");
    QTest::newRow("mixed, LF inside a tag") << QByteArray("a\r\n<b\nc>\n");
    QTest::newRow("LF only, tag over lines") << QByteArray("<a\nhref=x>y\n");
    QTest::newRow("tag never ends") << QByteArray("text <a href=\"x\r\n");
    QTest::newRow("comment never ends") << QByteArray("text <!-- a\nb");
    QTest::newRow("< at the very end") << QByteArray("text<");
    QTest::newRow("9000 letters") << QByteArray(9000, 'a');
    // The first LF is the 8192nd character, so the text run is cut right at a line end.
    QTest::newRow("9000 letters with LF") << QByteArray(8191, 'a') + "\n" + QByteArray(9000, 'b') + "\n";
    QTest::newRow("marker lookalike") << QByteArray("< <<E>> >");
    // Shapes that a careless reader walks in quadratic time (a megabyte each).
    const int mb = 1 << 20;
    QTest::newRow("huge comment never ends") << QByteArray("<!--") + QByteArray(mb, 'x');
    QTest::newRow("huge tag never ends") << QByteArray("<") + QByteArray(mb, 'x');
    QTest::newRow("only <") << QByteArray(mb, '<');
    QTest::newRow("only LF") << QByteArray(mb, '\n');
    QTest::newRow("only CR") << QByteArray(mb, '\r');
    QTest::newRow("only &") << QByteArray(mb, '&');
    // The sizes run from 97 to 3880 bytes; even seeds give bytes rich in markup, odd ones plain
    // noise.
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("random %u", seed) << RandomBytes(seed, int(seed) * 97, seed % 2 == 0);
}

void TestTokenizer::everyByteComesOutAgain()
{
    QFETCH(QByteArray, bytes);
    vs::ReaderState state;
    QCOMPARE(state.file.Load(bytes), vs::FileLines::LoadStatus::Ok);
    // The walk uses the state up, which is why the second half of the test loads the bytes anew.
    const TokenWalk walk = WalkAllTokens(state);
    QVERIFY2(walk.reproduces, qPrintable(walk.why));
    // The margin is for a run that passes the limit to keep a CR LF or a surrogate pair whole.
    QVERIFY(walk.longestText <= vs::kMaxTextRun + 2);
    // And the tokens, encoded again, give the file's bytes (plus the added line end).
    vs::ReaderState again;
    again.file.Load(bytes);
    QString joined;
    // Taken from the loaded file, since tokens do not tell which line ends the page had.
    const vs::LineEndStyle style = again.file.Format().lineEnds;
    for (const auto& token : AllTokens(again)) {
        // Text holds CR LF and tags hold LF, so each goes back to the file's style through its own
        // function.
        joined += vs::TextToFileForm(token.first, style);
        // The end marker is not part of the page and would otherwise be written into it.
        if (token.second != vs::kEndOfDataMarker)
            joined += vs::TagToFileForm(token.second, style);
    }
    const vs::FileFormat format = again.file.Format();
    // An added line end has to go again, and its length depends on the style, so a fixed number of
    // characters would be wrong.
    if (format.lastLineEndAdded)
        joined.chop(vs::LineEnd(style).size());
    // Encoding and byte order mark are those found at loading; with any others the bytes could
    // differ even if the text is right.
    QCOMPARE(vs::EncodeHtmlText(joined, format.encoding, format.hasBom), bytes);
}

void TestTokenizer::partialTagIsDelivered()
{
    vs::ReaderState state;
    state.file.Load("<p>a<img alt='x");
    QCOMPARE(vs::GetNextToken(state).strTag, QString("<p>"));
    const vs::Token partial = vs::GetNextToken(state);
    QCOMPARE(partial.strText, QString("a"));
    QCOMPARE(partial.strTag, QString("<img alt='x\n"));
    // Only this flag shows that the tag was cut off by the end of the data; the token itself looks
    // like any other.
    QVERIFY(state.booTagUnterminated);
    const vs::Token end = vs::GetNextToken(state);
    QVERIFY(end.IsEndOfData());
    QVERIFY(end.strText.isEmpty());
    // The next call clears the flag, so it has to be read before going on.
    QVERIFY(!state.booTagUnterminated);
}

void TestTokenizer::skippedContents_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("skipScript");
    QTest::addColumn<bool>("skipCode");
    QTest::addColumn<bool>("skipMarked");
    // Each token as text|tag, "*" after a skipped tag, "+" after one that opens skipped content.
    QTest::addColumn<QStringList>("tokens");
    // The contents and the end tag come together in the tag of one token, with its text left
    // empty. The "<" inside is not looked at, and the blank before ">" does not hide the end tag.
    QTest::newRow("script, a < inside")
        << QByteArray("<script>if (a < b) x();</SCRIPT >y") << true << false << false
        << QStringList { "|<script>+", "|if (a < b) x();</SCRIPT >*", "y\r\n|" };
    QTest::newRow("script off: a < before a blank is text")
        << QByteArray("<script>if (a < b) x();</script>") << false << false << false
        << QStringList { "|<script>", "if (a < b) x();|</script>", "\r\n|" };
    // A letter follows this "<", so a tag begins and swallows all up to the first ">", which is
    // that of the script's end tag.
    QTest::newRow("script off: the < starts a tag")
        << QByteArray("<script>if (a <b) x();</script>") << false << false << false
        << QStringList { "|<script>", "if (a |<b) x();</script>", "\r\n|" };
    // Skipped contents use single LF as tags do. They take in the added line end too, so the last
    // token is empty.
    QTest::newRow("script across lines, never ends")
        << QByteArray("<style>\r\np {}\r\n") << true << false << false
        << QStringList { "|<style>+", "|\np {}\n*", "|" };
    // Elements of the same name are counted: the first "</div>" closes the inner one, and skipping
    // ends at the second.
    QTest::newRow("nested marked element")
        << QByteArray("<div translate=\"no\">a<div>b</div>c</div>d") << true << false << true
        << QStringList { "|<div translate=\"no\">+", "|a<div>b</div>c</div>*", "d\r\n|" };
    // Comments inside skipped contents are passed over whole, so an end tag within one does not
    // count.
    QTest::newRow("comment inside pre")
        << QByteArray("<pre>a<!-- </pre> -->b</pre>c") << false << true << false
        << QStringList { "|<pre>+", "|a<!-- </pre> -->b</pre>*", "c\r\n|" };
    // These have no contents and no end tag; opening a skip here would take the rest of the page
    // with it.
    QTest::newRow("self-closing and void elements")
        << QByteArray("<code/>a<img spellcheck=false>b") << true << true << true
        << QStringList { "|<code/>", "a|<img spellcheck=false>", "b\r\n|" };
    // Each option governs its own kind of element, so the div is read normally while the pre next
    // to it is skipped.
    QTest::newRow("marked text checked without its option")
        << QByteArray("<div translate=\"no\">a</div><pre>b</pre>") << true << true << false
        << QStringList { "|<div translate=\"no\">", "a|</div>", "|<pre>+", "|b</pre>*", "\r\n|" };
    QTest::newRow("code checked without its option")
        << QByteArray("<pre>a</pre><p spellcheck=FALSE>b</p>") << true << false << true
        << QStringList { "|<pre>", "a|</pre>", "|<p spellcheck=FALSE>+", "|b</p>*", "\r\n|" };
    QTest::newRow("class notranslate among others")
        << QByteArray("<span class=\"x notranslate y\">a</span>b") << false << false << true
        << QStringList { "|<span class=\"x notranslate y\">+", "|a</span>*", "b\r\n|" };
    // The class must hold the whole word, and "data-translate" is a different attribute from
    // "translate".
    QTest::newRow("a class that only holds the word")
        << QByteArray("<span class=\"notranslated\" data-translate=no>a</span>") << false << false << true
        << QStringList { "|<span class=\"notranslated\" data-translate=no>", "a|</span>", "\r\n|" };
    // Tags are told apart by their first letter before their name is read.
    QTest::newRow("code elements in any case")
        << QByteArray("<Kbd>a</KBD><vAr>b</var><tt\tclass=x>c</tt><Samp>d</samp><table>e") << false << true
        << false
        << QStringList { "|<Kbd>+", "|a</KBD>*", "|<vAr>+", "|b</var>*", "|<tt\tclass=x>+", "|c</tt>*",
               "|<Samp>+", "|d</samp>*", "|<table>", "e\r\n|" };
    // The attribute alone does not mark an element; its value must turn checking off.
    QTest::newRow("spellcheck true") << QByteArray("<p spellcheck='true'>a</p>") << false << false << true
                                     << QStringList { "|<p spellcheck='true'>", "a|</p>", "\r\n|" };
}

void TestTokenizer::skippedContents()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, skipScript);
    QFETCH(bool, skipCode);
    QFETCH(bool, skipMarked);
    QFETCH(QStringList, tokens);
    vs::ReaderState state;
    state.booSkipScript = skipScript;
    state.booSkipCode = skipCode;
    state.booSkipMarked = skipMarked;
    state.file.Load(page);
    QCOMPARE(SkipMarkedTokens(state), tokens);
}

void TestTokenizer::commentSwitches_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("words");
    using Kind = vs::CommentSwitch::Kind;
    QTest::newRow("off") << "<!-- spellcheck: off -->" << int(Kind::Off) << QStringList {};
    QTest::newRow("on") << "<!-- spellcheck: on -->" << int(Kind::On) << QStringList {};
    QTest::newRow("in capitals") << "<!-- SPELLCHECK: OFF -->" << int(Kind::Off) << QStringList {};
    QTest::newRow("without blanks") << "<!--spellcheck:on-->" << int(Kind::On) << QStringList {};
    // Blanks, tabs and line breaks are allowed around the name, the colon and the switch.
    QTest::newRow("over lines") << "<!--\n  spellcheck :\toff\n-->" << int(Kind::Off) << QStringList {};
    QTest::newRow("words") << "<!-- spellcheck: words Foo Barbaz -->" << int(Kind::Words)
                           << QStringList { "Foo", "Barbaz" };
    // The words are parted at any blank or line break and keep their case and order, though the
    // name and the switch may be in any case.
    QTest::newRow("words over lines")
        << "<!-- Spellcheck: Words Foo\n  caf\u00e9\tBarbaz -->" << int(Kind::Words)
        << QStringList { "Foo", QStringLiteral("caf\u00e9"), "Barbaz" };
    // NoSwitch is for a comment that looks meant as a switch but cannot be obeyed, as here with an
    // empty list. None is for a tag that is nothing of the kind.
    QTest::newRow("words without words")
        << "<!-- spellcheck: words -->" << int(Kind::NoSwitch) << QStringList {};
    QTest::newRow("unknown switch") << "<!-- spellcheck: of -->" << int(Kind::NoSwitch) << QStringList {};
    // A near miss in the name is still recognized as an attempt, which sets it apart from an
    // ordinary comment.
    QTest::newRow("misspelled name") << "<!-- spelcheck: off -->" << int(Kind::NoSwitch) << QStringList {};
    QTest::newRow("name with a hyphen")
        << "<!-- spell-check: off -->" << int(Kind::NoSwitch) << QStringList {};
    QTest::newRow("no colon") << "<!-- spellcheck off -->" << int(Kind::NoSwitch) << QStringList {};
    // Nothing may follow "off"; otherwise the comment switches nothing.
    QTest::newRow("more after the switch")
        << "<!-- spellcheck: off now -->" << int(Kind::NoSwitch) << QStringList {};
    QTest::newRow("ordinary comment")
        << "<!-- spelling is checked here -->" << int(Kind::None) << QStringList {};
    // Without the closing "-->" it is not a complete comment, so the text in it is not read as a
    // switch.
    QTest::newRow("unterminated") << "<!-- spellcheck: off" << int(Kind::None) << QStringList {};
    QTest::newRow("a tag") << "<p spellcheck: off -->" << int(Kind::None) << QStringList {};
}

void TestTokenizer::commentSwitches()
{
    QFETCH(QString, tag);
    QFETCH(int, kind);
    QFETCH(QStringList, words);
    const vs::CommentSwitch found = vs::ReadCommentSwitch(tag);
    QCOMPARE(int(found.kind), kind);
    QCOMPARE(found.words, words);
}

// Text after "spellcheck: off" comes as skipped content up to and including
// the next "spellcheck: on", whatever the options.
void TestTokenizer::switchedOffText_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("tokens");
    // The comment that switches checking on is the end of the skipped token, and the text right
    // after it is read normally.
    QTest::newRow("off and on") << QByteArray("a<!-- spellcheck: off -->b <i>c</i><!-- spellcheck: on -->d")
                                << QStringList { "a|<!-- spellcheck: off -->+",
                                       "|b <i>c</i><!-- spellcheck: on -->*", "d\r\n|" };
    QTest::newRow("in capitals, over lines")
        << QByteArray("<!-- SPELLCHECK: OFF -->\r\nb\r\n<!--Spellcheck:On-->d")
        << QStringList { "|<!-- SPELLCHECK: OFF -->+", "|\nb\n<!--Spellcheck:On-->*", "d\r\n|" };
    // Unlike elements, switches are not counted. The second "on" has nothing left to end and comes
    // as a plain tag after "d".
    QTest::newRow("nested: the first on ends it")
        << QByteArray("<!-- spellcheck: off -->b<!-- spellcheck: off -->c<!-- spellcheck: on -->d<!-- "
                      "spellcheck: on -->e")
        << QStringList { "|<!-- spellcheck: off -->+", "|b<!-- spellcheck: off -->c<!-- spellcheck: on -->*",
               "d|<!-- spellcheck: on -->", "e\r\n|" };
    QTest::newRow("unterminated: to the end")
        << QByteArray("a<!-- spellcheck: off -->b <p>c")
        << QStringList { "a|<!-- spellcheck: off -->+", "|b <p>c\n*", "|" };
    // Only a correct "on" ends the stretch; a misspelled one is passed over like any other
    // comment.
    QTest::newRow("other comments and a misspelled on inside")
        << QByteArray("<!-- spellcheck: off -->b<!-- x --><!-- spellcheck: onn -->c<!-- spellcheck: on -->")
        << QStringList { "|<!-- spellcheck: off -->+",
               "|b<!-- x --><!-- spellcheck: onn -->c<!-- spellcheck: on -->*", "\r\n|" };
    QTest::newRow("a misspelled off is a comment")
        << QByteArray("<!-- spellcheck: of -->b") << QStringList { "|<!-- spellcheck: of -->", "b\r\n|" };
    // The script lies within the switched-off stretch and opens no skip of its own, so its end tag
    // does not end the stretch either.
    QTest::newRow("a script's end tag inside")
        << QByteArray("<!-- spellcheck: off --><script>x</script>b<!-- spellcheck: on -->")
        << QStringList { "|<!-- spellcheck: off -->+", "|<script>x</script>b<!-- spellcheck: on -->*",
               "\r\n|" };
}

void TestTokenizer::switchedOffText()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, tokens);
    // The lists must be equal with every option off and with every option on, as the switch works
    // without them. Each pass needs its own state, because the first one reads its page to the
    // end.
    for (const bool options : { false, true }) {
        vs::ReaderState state;
        state.booSkipScript = options;
        state.booSkipCode = options;
        state.booSkipMarked = options;
        state.file.Load(page);
        QCOMPARE(SkipMarkedTokens(state), tokens);
    }
}

void TestTokenizer::oneLineOfHundredMegabytes()
{
    TempProgramDir dir;
    QByteArray pattern;
    // Whole copies of a 72-byte phrase are joined until the size passes 1000, which gives 1008
    // bytes and cuts no tag or reference in two.
    while (pattern.size() < 1000)
        pattern += "Lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit &eacute; ";
    QByteArray bytes;
    // The last copy overshoots the target by less than one pattern, so this reservation covers it
    // and the array does not move while growing.
    bytes.reserve(100 * 1024 * 1024 + pattern.size());
    while (bytes.size() < 100 * 1024 * 1024)
        bytes += pattern;
    QVERIFY(dir.write("one-line.htm", bytes));
    // The page is on disk now; dropping this buffer keeps the test from holding the text twice
    // while the reader loads it.
    bytes.clear();
    bytes.squeeze();

    vs::ReaderState state;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("one-line.htm"), desktop), vs::kReadOk);
    QVERIFY(desktop.messages.isEmpty());
    // The page has no line break at all, so everything must arrive as one line.
    QCOMPARE(state.file.intLineCount(), 1);
    const TokenWalk walk = WalkAllTokens(state);
    QVERIFY2(walk.reproduces, qPrintable(walk.why));
}

void TestTokenizer::binaryFileNamedPageHtml()
{
    TempProgramDir dir;
    // A megabyte of evenly spread bytes holds some 4096 zeros and much that is not valid UTF-8.
    QVERIFY(dir.write("page.html", RandomBytes(99, 1 << 20, false)));
    vs::ReaderState state;
    RecordingDesktop desktop;
    // The reader refuses it as no text; loaded anyway, every byte comes out again.
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.html"), desktop), vs::kReadNotText);
    // The refusal is told by the return value alone; no message is shown to the user.
    QVERIFY(desktop.messages.isEmpty());
    // Loading directly goes round the check made by ReadFileLines, so the same state can be used
    // for the walk.
    QCOMPARE(state.file.Load(dir.read("page.html")), vs::FileLines::LoadStatus::Ok);
    // The bytes are not valid UTF-8, so they are taken in a one-byte encoding, where no byte
    // depends on its neighbours.
    QCOMPARE(state.file.Format().encoding, vs::TextEncoding::Windows1252);
    const TokenWalk walk = WalkAllTokens(state);
    QVERIFY2(walk.reproduces, qPrintable(walk.why));
}

QTEST_GUILESS_MAIN(TestTokenizer)
#include "tst_tokenizer.moc"
