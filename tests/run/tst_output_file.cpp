/*
 * Checks the text a run builds in memory and the stretch it remembers before the current word. Qt
 * Test runs each slot ending in _data first and then calls its partner once for every row added
 * there, so the two must agree on the column names. Where output is tested, a RunState's output is
 * opened with a file format first, the writers then feed it text and tags, and the result is read
 * back through Contents() or EncodedBytes(). TagList and PendingText hold what is still to be
 * written; both can be refilled, and neither may give stale text.
 */
#include "html/glyphs.h"
#include "html/text_utils.h"
#include "run/output_file.h"
#include "run/run_state.h"
#include "run/word_writers.h"

#include <QtTest>

// The in-memory output of a file: its writers, the context they keep, and
// the file form of what they write.
class TestOutputFile : public QObject {
    Q_OBJECT

private slots:
    void contextIsWhatWasWrittenWithCrLf_data();
    void contextIsWhatWasWrittenWithCrLf();
    void contextIsCutBeforeEachAddition();
    void writersGiveTheFileForm_data();
    void writersGiveTheFileForm();
    void replacementOverItsRawSpan_data();
    void replacementOverItsRawSpan();
    void suppliedLastLineEndIsNotWritten();
    void tagListRefilledKeepsNoOldTag();
    void tokenPiecesOutliveTheirToken();
};

void TestOutputFile::contextIsWhatWasWrittenWithCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::newRow("plain") << "abc"
                           << "<b>";
    QTest::newRow("bare LF inside") << "a\nb\r\nc\n\nd"
                                    << "<a\nhref=x>";
    // The line ends stand at the edges of both pieces, so text and tag meet LF to LF and the first
    // LF follows the x already in the context.
    QTest::newRow("LF first and last") << "\nabc\n"
                                       << "\n";
    QTest::newRow("empty") << ""
                           << "";
}

void TestOutputFile::contextIsWhatWasWrittenWithCrLf()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    vs::RunState state;
    state.context.strContextBefore = QStringLiteral("x");
    vs::UpdateContext(state, text, tag);
    // The expected value comes from CorrectCRLF itself, applied to text and tag apart, so this
    // ties UpdateContext to that conversion without spelling out its result. The leading x shows
    // that the context is added to, not replaced.
    QCOMPARE(state.context.strContextBefore, "x" + vs::CorrectCRLF(text) + vs::CorrectCRLF(tag));
}

void TestOutputFile::contextIsCutBeforeEachAddition()
{
    vs::RunState state;
    state.context.strContextBefore = QString(700, QLatin1Char('a'));
    vs::UpdateContext(state, QStringLiteral("end"), {});
    // 700 characters are cut to the last 500 and then the three new ones are added, which makes
    // 503. A cut made after the addition would leave only 497 letters in front of the new text.
    QCOMPARE(state.context.strContextBefore, QString(500, QLatin1Char('a')) + "end");
}

void TestOutputFile::writersGiveTheFileForm_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CR LF") << int(vs::LineEndStyle::CrLf) << "<p>\r\nx</p>a\r\nb<a\r\nhref=x>";
    QTest::newRow("LF") << int(vs::LineEndStyle::Lf) << "<p>\nx</p>a\nb<a\nhref=x>";
    // Each CR LF of the token form goes out as one LF and every other CR stays: a, CR, b, CR, CR
    // LF, CR LF becomes a, CR, b, CR, LF, LF. The CR and LF now side by side are not a converted
    // pair.
    QTest::newRow("mixed, lone CRs") << int(vs::LineEndStyle::Mixed) << "<p>\nx</p>a\rb\r\n\n<a\nhref=x>";
}

// Text comes in token form (CR LF), tags with LF; both go out in the file's
// form. An output that only counts counts exactly that.
void TestOutputFile::writersGiveTheFileForm()
{
    QFETCH(int, style);
    QFETCH(QString, expected);
    vs::FileFormat format;
    format.lineEnds = vs::LineEndStyle(style);
    const QString text
        = style == int(vs::LineEndStyle::Mixed) ? QStringLiteral("a\rb\r\r\n\r\n") : QStringLiteral("a\r\nb");
    for (const bool counting : { false, true }) {
        vs::RunState state;
        if (counting)
            state.output.OpenCounting(format);
        else
            state.output.Open(format);
        vs::TagList tags;
        tags << u"<p>\n" << u"x</p>";
        vs::WriteTagList(state, tags);
        // Writing the list empties it, so the caller can fill it again at once and no tag goes out
        // twice.
        QVERIFY(tags.isEmpty());
        vs::WriteOutput(state, text, QStringLiteral("<a\nhref=x>"));
        QCOMPARE(state.output.Size(), expected.size());
        // A counting output keeps no text, so Contents() stays empty while Size() still gives the
        // length in the file's form.
        QCOMPARE(state.output.Contents(), counting ? QString() : expected);
        QCOMPARE(state.output.TextLength(text), state.output.TextToFile(text).size());
    }
}

void TestOutputFile::replacementOverItsRawSpan_data()
{
    QTest::addColumn<QStringList>("pieces"); // tags start with "<"
    QTest::addColumn<bool>("decode");
    // Start and length count characters of the check text, where tags are absent and a decoded
    // reference counts as the characters it stands for. In the row of references below, 2 and 5
    // cover five letters that take ten characters in the raw text.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("reference kept beside") << QStringList { "Teh caf&eacute; x" } << true << 0 << 3 << "The"
                                           << "The caf&eacute; x";
    // The letters the person left alone come back as written, references included.
    QTest::newRow("word of references") << QStringList { "a na&iuml;ev b" } << true << 2 << 5 << "na\u00EFve"
                                        << "a na&iuml;ve b";
    QTest::newRow("apostrophe reference kept")
        << QStringList { "recieve&#8217;s" } << true << 0 << 9 << "receive\u2019s"
        << "receive&#8217;s";
    QTest::newRow("changed reference written anew")
        << QStringList { "caf&eacute;s" } << true << 0 << 5 << "cafes"
        << "cafes";
    // This reference stands for two characters, U+2242 and U+0338, and the replacement keeps only
    // the first. Keeping the reference would bring the second back, so the remaining character is
    // written as itself.
    QTest::newRow("two-character reference never halved")
        << QStringList { "x&NotEqualTilde;y" } << true << 0 << 4 << "x\u2242y"
        << "x\u2242y";
    // The replacement is written in one piece where the word began; the tags found inside the word
    // come after it in their old order, so none is lost.
    QTest::newRow("tags inside the word follow it")
        << QStringList { "Misp", "<B>", "elled", "</B>", " x" } << true << 0 << 9 << "Misspelled"
        << "Misspelled<B></B> x";
    QTest::newRow("markup escaped") << QStringList { "Teh end" } << false << 0 << 3 << "<&>"
                                    << "&lt;&amp;&gt; end";
}

void TestOutputFile::replacementOverItsRawSpan()
{
    QFETCH(QStringList, pieces);
    QFETCH(bool, decode);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    vs::RunState state;
    state.output.Open({});
    vs::PendingText pending;
    for (const QString& p : pieces) {
        if (p.startsWith(QLatin1Char('<')))
            pending.AppendTag(p);
        else
            pending.AppendText(p);
    }
    vs::CharMap map;
    const QString text = vs::CheckTextOf(pending, decode, &map);
    // The map has one entry for each character of the check text; it leads a position in that text
    // back to the raw text.
    QCOMPARE(qsizetype(map.size()), text.size());
    QCOMPARE(vs::CheckTextOf(pending, decode, nullptr), text);
    std::vector<vs::OutputEdit> edits;
    state.output.SetEditLog(&edits);
    vs::WritePendingReplaced(state, pending, { { start, length, replacement } }, map, text);
    QCOMPARE(state.output.Contents(), expected);
    // One replacement is logged as one edit, also where tags or kept references lie inside the
    // word.
    QCOMPARE(edits.size(), size_t(1));
}

void TestOutputFile::suppliedLastLineEndIsNotWritten()
{
    vs::RunState state;
    vs::FileFormat format;
    format.lineEnds = vs::LineEndStyle::Lf;
    format.lastLineEndAdded = true;
    format.encoding = vs::TextEncoding::Ascii;
    state.output.Open(format);
    vs::WriteOutput(state, QStringLiteral("caf\u00E9\r\n"), {});
    // The closing CR LF was supplied, not part of the file, so the bytes end without it. ASCII has
    // no place for U+00E9, which goes out as its decimal reference, 233.
    QCOMPARE(state.output.EncodedBytes(), QByteArray("caf&#233;"));
}

// The tag lists keep their strings from word to word: a refilled slot must
// hold exactly the new tag, and the list no more than was appended since.
void TestOutputFile::tagListRefilledKeepsNoOldTag()
{
    vs::TagList list;
    QString source = QStringLiteral("<a href=\"long.htm\">");
    list << source << QStringLiteral("<b>") << QString();
    // The null string counts as an entry although it adds nothing to Joined().
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.Joined(), source + "<b>");
    // The list holds its own copy of what it was given.
    source[1] = u'X';
    QCOMPARE(list[0], QStringLiteral("<a href=\"long.htm\">"));
    list.clear();
    QVERIFY(list.isEmpty());
    QCOMPARE(list.Joined(), QString());
    // The first slot held 19 characters and now takes three, so leftovers of the longer tag would
    // show in the checks that follow.
    list << QStringLiteral("<i>");
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0], QStringLiteral("<i>"));
    QCOMPARE(list.Joined(), QStringLiteral("<i>"));
    vs::RunState state;
    state.output.Open(vs::FileFormat {});
    list << QStringLiteral("</i>");
    vs::WriteTagList(state, list);
    QVERIFY(list.isEmpty());
    QCOMPARE(state.output.Contents(), QStringLiteral("<i></i>"));
    QCOMPARE(std::distance(list.begin(), list.end()), 0);
}

// Pieces of the token being read view its strings until kept; what the
// pending text gives must not depend on which pieces are views, and once
// kept nothing may depend on the token's strings, which the reader refills.
void TestOutputFile::tokenPiecesOutliveTheirToken()
{
    QString text = QStringLiteral("a caf&eacute;\r\n");
    QString tag = QStringLiteral("<b\nclass=x>");
    vs::PendingText pending;
    pending.AppendText(u"x ");
    pending.AppendTokenText(text);
    pending.AppendTokenTag(tag);
    // A copy after views goes after them, in order.
    pending.AppendText(u"y");
    const QString raw = QStringLiteral("x a caf&eacute;\r\n<b\nclass=x>y");
    QCOMPARE(pending.Size(), raw.size());
    QCOMPARE(vs::CheckTextOf(pending, true, nullptr), QStringLiteral("x a caf\u00E9\r\ny"));
    pending.AppendTokenText(text);
    // Keep() has to come before the token's strings change. The two lines after it do what the
    // reader does on its next token, and a piece that still viewed them would lose its text.
    pending.Keep();
    text.fill(u'z');
    tag = QStringLiteral("<i>");
    QCOMPARE(pending.Joined(), raw + "a caf&eacute;\r\n");
    vs::CharMap map;
    QCOMPARE(vs::CheckTextOf(pending, true, &map), QStringLiteral("x a caf\u00E9\r\nya caf\u00E9\r\n"));
    // An entry gives the raw start and the raw end, one past the last character. Character 7 is
    // the accented letter, whose eight-character reference fills 7 to 14, hence 7 and 15.
    QCOMPARE(map[7], std::make_pair(qsizetype(7), qsizetype(15)));
    vs::RunState state;
    vs::FileFormat crlf;
    crlf.lineEnds = vs::LineEndStyle::CrLf;
    state.output.Open(crlf);
    vs::WritePending(state, pending);
    // The pending text still holds the LF inside the tag as it was read; it becomes CR LF only
    // here, on writing.
    QCOMPARE(state.output.Contents(), QStringLiteral("x a caf&eacute;\r\n<b\r\nclass=x>ya caf&eacute;\r\n"));
    pending.Clear();
    QVERIFY(pending.IsEmpty());
    QCOMPARE(pending.Joined(), QString());
}

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_output_file.moc"
