/*
 * Checks the one-line report of a spelling finding and the counter that turns an index in decoded
 * text into line, column and byte position. Both tests run once per row of a table, and the column
 * names and types declared there must match the QFETCH lines. The first test sets its finding and
 * position by hand, so wording is checked apart from counting; the second checks the counting
 * alone.
 */
#include "batch/finding_output.h"

#include <QTest>

using vs::Finding;
using vs::FindingPlace;
using vs::FindingPosition;

class TestFindingOutput : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds a test's rows by name, the test's own name plus _data, so the two must be
    // renamed together.
    void lineNamesWordPlaceAndSuggestions_data();
    void lineNamesWordPlaceAndSuggestions();
    void positionsCountLinesCharactersAndBytes_data();
    void positionsCountLinesCharactersAndBytes();
};

void TestFindingOutput::lineNamesWordPlaceAndSuggestions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("place");
    QTest::addColumn<QStringList>("suggestions");
    QTest::addColumn<bool>("withSuggestions");
    QTest::addColumn<QByteArray>("line");

    const QStringList none;
    const QStringList some { QStringLiteral("The"), QStringLiteral("T\u00e9n") };
    QTest::newRow("text") << "site/a.htm"
                          << "Teh" << int(FindingPlace::Text) << none << false
                          << QByteArray("site/a.htm:12:3456: unknown word 'Teh'\n");
    QTest::newRow("letters outside ASCII")
        << "site/\u00e9.htm" << QStringLiteral("caf\u00e9\U0001F600") << int(FindingPlace::Text) << none
        << false << QByteArray("site/\xc3\xa9.htm:12:3456: unknown word 'caf\xc3\xa9\xf0\x9f\x98\x80'\n");
    // A high surrogate with no low one after it has no UTF-8 form, so a question mark stands in
    // for it and the x is kept.
    QTest::newRow("a lone surrogate") << "a.htm" << QString(QChar(0xD83D)) + "x" << int(FindingPlace::Text)
                                      << none << false << QByteArray("a.htm:12:3456: unknown word '?x'\n");
    QTest::newRow("ALT text") << "a.htm"
                              << "pictre" << int(FindingPlace::Alt) << none << false
                              << QByteArray(
                                     "a.htm:12:3456: unknown word 'pictre' in the ALT text of <img>\n");
    QTest::newRow("an attribute") << "a.htm"
                                  << "tilte" << int(FindingPlace::Attribute) << none << false
                                  << QByteArray("a.htm:12:3456: unknown word 'tilte' in the title of <a>\n");
    QTest::newRow("suggestions") << "a.htm"
                                 << "Teh" << int(FindingPlace::Text) << some << true
                                 << QByteArray(
                                        "a.htm:12:3456: unknown word 'Teh' (suggestions: The, T\xc3\xa9n)\n");
    QTest::newRow("suggestions not asked for") << "a.htm"
                                               << "Teh" << int(FindingPlace::Text) << some << false
                                               << QByteArray("a.htm:12:3456: unknown word 'Teh'\n");
    // With an empty list the whole bracketed part goes, not just the names in it.
    QTest::newRow("no suggestion found") << "a.htm"
                                         << "Teh" << int(FindingPlace::Text) << none << true
                                         << QByteArray("a.htm:12:3456: unknown word 'Teh'\n");
    // The ./ in front keeps the output line from starting with two colons, and the line feed
    // becomes the four characters \x0a, so the finding stays on one line.
    QTest::newRow("a path a CI runner would read as a command")
        << "::a\n.htm"
        << "Teh" << int(FindingPlace::Text) << none << false
        << QByteArray("./::a\\x0a.htm:12:3456: unknown word 'Teh'\n");
}

// The line as a whole, and the piece a page's output keeps without its path.
void TestFindingOutput::lineNamesWordPlaceAndSuggestions()
{
    QFETCH(QString, path);
    QFETCH(QString, word);
    QFETCH(int, place);
    QFETCH(QStringList, suggestions);
    QFETCH(bool, withSuggestions);
    QFETCH(QByteArray, line);
    Finding finding;
    finding.word = word;
    finding.place = FindingPlace(place);
    // Text rows get an attribute and element too, title and a, yet their expected lines name
    // neither: the place decides the ending, not a filled field.
    finding.attribute = place == int(FindingPlace::Alt) ? QStringLiteral("alt") : QStringLiteral("title");
    finding.element = place == int(FindingPlace::Alt) ? QStringLiteral("img") : QStringLiteral("a");
    finding.suggestions = suggestions;
    FindingPosition position;
    position.line = 12;
    position.column = 3456;
    QCOMPARE(vs::FindingLine(path, position, finding, withSuggestions), line);
    QByteArray piece = "kept";
    vs::AppendFindingLine(piece, position, finding, withSuggestions);
    // The path is cut off at the first :12:, so no row's path may contain that text.
    QCOMPARE(piece, "kept" + line.sliced(line.indexOf(":12:")));
}

void TestFindingOutput::positionsCountLinesCharactersAndBytes_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QList<qint64>>("byteOffsets");
    QTest::addColumn<QList<qint64>>("byteLengths");
    // Before Teh stand 50 one-byte characters, a two-byte letter, a four-byte character and a
    // space: 50 + 2 + 4 + 1 = 57.
    QTest::newRow("UTF-8") << int(vs::TextEncoding::Utf8) << false << QList<qint64> { 57, 61, 104 }
                           << QList<qint64> { 3, 4, 1 };
    QTest::newRow("UTF-8 with its mark")
        << int(vs::TextEncoding::Utf8) << true << QList<qint64> { 60, 64, 107 } << QList<qint64> { 3, 4, 1 };
    // Two bytes per UTF-16 unit after a two-byte mark: 2 + 2 * 54 = 110.
    QTest::newRow("UTF-16 with its mark") << int(vs::TextEncoding::Utf16Le) << true
                                          << QList<qint64> { 110, 118, 202 } << QList<qint64> { 6, 8, 2 };
    // Offsets equal the UTF-16 indexes here, as the character outside the BMP counts as two bytes,
    // one per surrogate.
    QTest::newRow("Windows-1252") << int(vs::TextEncoding::Windows1252) << false
                                  << QList<qint64> { 54, 58, 100 } << QList<qint64> { 3, 4, 1 };
}

// Three words, one after a CR LF line and runs of letters longer than the
// counter takes at once, with a two-byte letter and a character outside the
// BMP before them; the next on the same line; one two lines further down.
void TestFindingOutput::positionsCountLinesCharactersAndBytes()
{
    QFETCH(int, encoding);
    QFETCH(bool, bom);
    QFETCH(QList<qint64>, byteOffsets);
    QFETCH(QList<qint64>, byteLengths);
    const QString text = QStringLiteral("line one\r\n") + QString(40, u'x')
        + QStringLiteral("\u00e9\U0001F600 Teh wrod\n") + QString(35, u'z') + QStringLiteral("\n\u00e9q");
    vs::FileFormat format;
    format.encoding = vs::TextEncoding(encoding);
    format.hasBom = bom;
    // One counter answers for all three words in ascending order, so what it keeps between calls
    // is tested too.
    vs::PositionCounter counter(text, format);
    const struct {
        qsizetype start, length;
        qint64 line, column;
    } words[] = { { 54, 3, 2, 44 }, { 58, 4, 2, 48 }, { 100, 1, 4, 2 } };
    for (int i = 0; i < 3; ++i) {
        const FindingPosition at = counter.At(words[i].start, words[i].length);
        QCOMPARE(at.line, words[i].line);
        QCOMPARE(at.column, words[i].column);
        QCOMPARE(at.byteOffset, byteOffsets[i]);
        QCOMPARE(at.byteLength, byteLengths[i]);
    }
}

QTEST_GUILESS_MAIN(TestFindingOutput)
#include "tst_finding_output.moc"
