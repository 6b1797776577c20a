#include "batch/finding_output.h"

#include <QTest>

using vs::Finding;
using vs::FindingPlace;
using vs::FindingPosition;

class TestFindingOutput : public QObject {
    Q_OBJECT

private slots:
    void lineNamesWordPlaceAndSuggestions_data();
    void lineNamesWordPlaceAndSuggestions();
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
    QTest::newRow("no suggestion found") << "a.htm"
                                         << "Teh" << int(FindingPlace::Text) << none << true
                                         << QByteArray("a.htm:12:3456: unknown word 'Teh'\n");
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
    finding.attribute = place == int(FindingPlace::Alt) ? QStringLiteral("alt") : QStringLiteral("title");
    finding.element = place == int(FindingPlace::Alt) ? QStringLiteral("img") : QStringLiteral("a");
    finding.suggestions = suggestions;
    FindingPosition position;
    position.line = 12;
    position.column = 3456;
    QCOMPARE(vs::FindingLine(path, position, finding, withSuggestions), line);
    QByteArray piece = "kept";
    vs::AppendFindingLine(piece, position, finding, withSuggestions);
    QCOMPARE(piece, "kept" + line.sliced(line.indexOf(":12:")));
}

QTEST_GUILESS_MAIN(TestFindingOutput)
#include "tst_finding_output.moc"
