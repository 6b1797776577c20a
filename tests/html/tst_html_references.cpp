/*
 * Checks the reading of character references from the bottom up: the sorted table of names, then
 * one reference at a time, then a whole string. Rows from reference_data drive the middle step,
 * where a length of 0 means that no reference starts at that place. The last step also checks the
 * map that leads each decoded UTF-16 unit back to its range in the source.
 */
#include "html/entity_table.h"
#include "html/html_references.h"

#include <QtTest>

#include <string_view>

// Character references as HTML reads them: which are references, how long,
// and what they stand for.
class TestHtmlReferences : public QObject {
    Q_OBJECT

private slots:
    void table();
    void reference_data();
    void reference();
    void decodedWithMap();
};

void TestHtmlReferences::table()
{
    // HTML's list: 2,231 names, the 106 legacy ones also without ";", sorted for look-up.
    QCOMPARE(vs::kEntityRowCount, std::size_t(2231));
    // The strict comparison fails on a duplicate name as well as on a wrong order.
    for (std::size_t i = 1; i < vs::kEntityRowCount; ++i)
        QVERIFY(std::string_view(vs::kEntityRows[i - 1].name) < std::string_view(vs::kEntityRows[i].name));
}

void TestHtmlReferences::reference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inAttribute");
    // Units read from the "&" on, with the ";" if there is one: "&eacute;" is 8 and the "x" after
    // it is not counted.
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("named") << "&eacute;x" << false << 8 << "\u00E9";
    QTest::newRow("name the old table lacks") << "&rsquo;" << false << 7 << "\u2019";
    QTest::newRow("capitals HTML defines") << "&AMP;" << false << 5 << "&";
    QTest::newRow("capitals HTML does not define") << "&EACUTE;" << false << 0 << "";
    QTest::newRow("legacy without ;") << "&eacute au" << false << 7 << "\u00E9";
    // The longest name that fits is "not", so 4 units are read and "it;" stays text.
    QTest::newRow("legacy before a letter in text") << "&notit;" << false << 4 << "\u00AC";
    QTest::newRow("legacy before a letter in an attribute") << "&notit" << true << 0 << "";
    QTest::newRow("legacy before = in an attribute") << "&copy=2" << true << 0 << "";
    QTest::newRow("legacy before a blank in an attribute") << "&copy 2" << true << 5 << "\u00A9";
    QTest::newRow("with ; in an attribute") << "&notin;x" << true << 7 << "\u2209";
    QTest::newRow("only with ;") << "&hellip" << false << 0 << "";
    QTest::newRow("two characters") << "&NotEqualTilde;" << false << 15 << "\u2242\u0338";
    QTest::newRow("decimal") << "&#8217;s" << false << 7 << "\u2019";
    QTest::newRow("decimal without ;") << "&#8217s" << false << 6 << "\u2019";
    QTest::newRow("hexadecimal") << "&#x2019;" << false << 8 << "\u2019";
    QTest::newRow("hexadecimal, capital X") << "&#XE9;" << false << 6 << "\u00E9";
    QTest::newRow("beyond the BMP") << "&#x1F600;" << false << 9 << "\U0001F600";
    QTest::newRow("Windows-1252 number") << "&#150;" << false << 6 << "\u2013";
    QTest::newRow("zero") << "&#0;" << false << 4 << "\uFFFD";
    QTest::newRow("surrogate") << "&#xD800;" << false << 8 << "\uFFFD";
    // The value exceeds 32 bits, yet all 11 digits and the ";" are consumed: 2 + 11 + 1 = 14.
    QTest::newRow("too large") << "&#99999999999;" << false << 14 << "\uFFFD";
    QTest::newRow("no digits") << "&#;" << false << 0 << "";
    QTest::newRow("no hexadecimal digits") << "&#xg;" << false << 0 << "";
    QTest::newRow("no name") << "& b" << false << 0 << "";
    QTest::newRow("unknown name") << "&foo;" << false << 0 << "";
}

void TestHtmlReferences::reference()
{
    QFETCH(QString, text);
    QFETCH(bool, inAttribute);
    QFETCH(int, length);
    QFETCH(QString, decoded);
    const vs::HtmlReference ref = vs::ReadHtmlReference(text, 0, inAttribute);
    QCOMPARE(int(ref.length), length);
    if (length == 0)
        return;
    // A code point beyond the BMP becomes two UTF-16 units here; second is 0 unless the name
    // stands for two characters.
    QString got = QString::fromUcs4(&ref.first, 1);
    if (ref.second)
        got += QString::fromUcs4(&ref.second, 1);
    QCOMPARE(got, decoded);
}

// Each decoded character knows the reference it came from.
void TestHtmlReferences::decodedWithMap()
{
    const QString text = QStringLiteral("a&amp;b&NotEqualTilde;&x;");
    QString out;
    vs::SourceMap map;
    vs::AppendDecodedHtml(text, out, &map, 10);
    QCOMPARE(out, QStringLiteral("a&b\u2242\u0338&x;"));
    QCOMPARE(qsizetype(map.size()), out.size());
    // Ranges are half-open and start at the base 10 passed above. "&NotEqualTilde;" has 15 units
    // and gives two characters, so 17 to 32 appears twice.
    const vs::SourceMap expected { { 10, 11 }, { 11, 16 }, { 16, 17 }, { 17, 32 }, { 17, 32 }, { 32, 33 },
        { 33, 34 }, { 34, 35 } };
    QCOMPARE(map, expected);
    QCOMPARE(vs::DecodeHtml(text), out);
}

QTEST_GUILESS_MAIN(TestHtmlReferences)
#include "tst_html_references.moc"
