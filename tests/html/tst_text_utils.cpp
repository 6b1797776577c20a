/*
 * Checks the string helpers the reader and checker lean on: line end and tab conversion, tag
 * names, inline tags, delimiters and the search for a character. Tests with a _data partner fetch
 * their rows from it, the others hold their values themselves. The inline tag tests build their
 * list through BuildInlineTagList first, since IsInlineTag looks names up in the list it is given.
 */
#include "html/inline_tags.h"
#include "html/text_utils.h"

#include <QTest>

#include <QTest>

class TestTextUtils : public QObject {
    Q_OBJECT

private slots:
    void correctCRLF_data();
    void correctCRLF();
    void tabsToSpaces();
    void getTagName_data();
    void getTagName();
    void inlineTagList();
    void isInlineTag_data();
    void isInlineTag();
    void delimiterSet();
    void findDelimiters_data();
    void findDelimiters();
    void anyCharAt_data();
    void anyCharAt();
};

void TestTextUtils::correctCRLF_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::newRow("bare LF") << "x\ny"
                             << "x\r\ny";
    QTest::newRow("two bare LF") << "x\n\ny"
                                 << "x\r\n\r\ny";
    // An LF that already follows a CR is left alone, so converting text twice does not double the
    // CR.
    QTest::newRow("already CR LF") << "x\r\ny"
                                   << "x\r\ny";
    // An LF at the first or last position stays bare; only one with a character on both sides gets
    // its CR.
    QTest::newRow("only LF first") << "\nxy"
                                   << "\nxy";
    QTest::newRow("only LF last") << "xy\n"
                                  << "xy\n";
    QTest::newRow("LF first and inside") << "\nx\ny"
                                         << "\nx\r\ny";
    QTest::newRow("just an LF") << "\n"
                                << "\n";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("tag over lines") << "<a\nhref=x\n>"
                                    << "<a\r\nhref=x\r\n>";
}

void TestTextUtils::correctCRLF()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    // Kept to show that the argument is left unchanged and the result is a new string.
    const QString before = input;
    QCOMPARE(vs::CorrectCRLF(input), output);
    QCOMPARE(input, before);
}

void TestTextUtils::tabsToSpaces()
{
    // Each tab becomes one blank, inside attribute values too, so the length and all positions
    // stay the same.
    QCOMPARE(vs::TabsToSpaces(u"<IMG\tALT='a\tb'>"), QString("<IMG ALT='a b'>"));
    QCOMPARE(vs::TabsToSpaces(u""), QString());
}

void TestTextUtils::getTagName_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("hasName");
    QTest::addColumn<QString>("name");

    QTest::newRow("<b>") << "<b>" << true << "B";
    QTest::newRow("with attributes") << "<A HREF=x.htm>" << true << "A";
    QTest::newRow("end tag") << "</Font>" << true << "/FONT";
    QTest::newRow("comment") << "<!-- x -->" << true << "!--";
    // A blank right after "<" is itself the name, not the end of an empty one.
    QTest::newRow("blank first") << "< x>" << true << " ";
    QTest::newRow("<>") << "<>" << true << "";
    // A line break does not end the name here, so the attribute is upper-cased along with it.
    // IsInlineTag, by contrast, accepts the same tag as an "A".
    QTest::newRow("line break after the name") << "<A\nHREF=x>" << true << "A\nHREF=X";
    QTest::newRow("partial tag") << "<b class" << true << "B";
    // Two characters give an empty name, while fewer give no value at all; callers must tell the
    // two apart.
    QTest::newRow("two characters") << "<b" << true << "";
    QTest::newRow("one character") << "<" << false << "";
    QTest::newRow("empty tag") << "" << false << "";
}

void TestTextUtils::getTagName()
{
    QFETCH(QString, tag);
    QFETCH(bool, hasName);
    QFETCH(QString, name);
    const std::optional<QString> got = vs::GetTagName(tag);
    QCOMPARE(got.has_value(), hasName);
    if (hasName)
        QCOMPARE(*got, name);
}

void TestTextUtils::inlineTagList()
{
    vs::InlineTagList list;
    // An entry put in beforehand shows that building the list empties it first.
    list.Add("X");
    vs::BuildInlineTagList(list);
    // The 18 old names, then HTML5's phrasing elements, then all with a slash.
    const qsizetype names = list.Count() / 2;
    // The halving above rounds down, so this fails if a name lacks its partner with a slash.
    QCOMPARE(list.Count(), 2 * names);
    QCOMPARE(names, 34);
    QCOMPARE(list.Keys().first(), QString("B"));
    QCOMPARE(list.Keys()[17], QString("A"));
    QCOMPARE(list.Keys()[names], QString("/B"));
    QCOMPARE(list.Keys().last(), QString("/WBR"));
    QVERIFY(list.Contains("SPAN") && list.Contains("/ABBR"));
    QVERIFY(!list.Contains("X"));
    // Both halves keep the same order: key i and key i + 34 differ only by the slash.
    for (qsizetype i = 0; i < names; ++i)
        QCOMPARE(list.Keys()[names + i], QLatin1Char('/') + list.Keys()[i]);
}

void TestTextUtils::isInlineTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("inlineTag");

    for (const char* tag : { "<B>", "<b>", "</a>", "<A HREF=x>", "<font color=red>", "</STRONG>", "<tt>",
             "</sMaLl>", "<NOBR x>", "</STRIKE>", "<BIG>", "<A\nHREF=x>", "<A\tHREF=x>", "<A/>", "<span>",
             "</SPAN>", "<abbr title=x>", "<wbr>", "<I\r\nCLASS=x>", "<b />", "</span\n>" })
        QTest::newRow(tag) << tag << true;
    // A listed name must be followed by a proper end: "<BIGG>" and "<B\x01>" fail although "BIG"
    // and "B" are in the list.
    for (const char* tag : { "<BR>", "<P>", "<!-- b -->", "<>", "<", "", "< <<E>> >", "<BIGG>", "<BI>",
             "</STRIKES>", "<B\x01>", "</ b>", "<div>", "<SPANS>", "<STRIKES x>" })
        QTest::newRow(tag) << tag << false;
    // A letter beyond ASCII is upper-cased as Unicode does it: the long s is S.
    QTest::newRow("long s") << QString::fromUtf8("<\u017f>") << true;
    // The capital of the dotless i is a plain "I", which is a listed name.
    QTest::newRow("dotless i") << QString::fromUtf8("<\u0131>") << true;
    QTest::newRow("sharp s") << QString::fromUtf8("<\u00df>") << false;
}

void TestTextUtils::isInlineTag()
{
    QFETCH(QString, tag);
    QFETCH(bool, inlineTag);
    vs::InlineTagList list;
    vs::BuildInlineTagList(list);
    QCOMPARE(vs::IsInlineTag(list, tag), inlineTag);
}

void TestTextUtils::delimiterSet()
{
    const QString set = QString::fromUtf16(vs::kDelimiterSet);
    QCOMPARE(set.size(), 35);
    for (QChar c : set)
        QVERIFY2(vs::IsDelimiter(c), qPrintable(QString::number(c.unicode())));
    // Apostrophes, straight or curly, belong to words such as "can't", and the no-break space does
    // not part words either.
    for (QChar c : QString::fromUtf16(u"'09azAZé’\u00A0"))
        QVERIFY2(!vs::IsDelimiter(c), qPrintable(QString(c)));
    // An empty view counts as a delimiter, so a place with no character bounds a word as a blank
    // does.
    QVERIFY(vs::IsDelimiter(QStringView()));
    QVERIFY(vs::IsDelimiter(QStringView(u";")));
    QVERIFY(!vs::IsDelimiter(QStringView(u"a")));
}

void TestTextUtils::findDelimiters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<qsizetype>("last");

    QTest::newRow("none") << "can't" << qsizetype(0) << qsizetype(0);
    QTest::newRow("empty") << "" << qsizetype(0) << qsizetype(0);
    // Positions count from 1, which leaves 0 free for "none": the blank at index 3 is reported as
    // 4.
    QTest::newRow("blank inside") << "Teh cat" << qsizetype(4) << qsizetype(4);
    QTest::newRow("several") << " brown fox." << qsizetype(1) << qsizetype(11);
    QTest::newRow("line end") << "ab\r\ncd" << qsizetype(3) << qsizetype(4);
}

void TestTextUtils::findDelimiters()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, first);
    QFETCH(qsizetype, last);
    QCOMPARE(vs::FindFirstDelimiter(text), first);
    QCOMPARE(vs::FindLastDelimiter(text), last);
}

void TestTextUtils::anyCharAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<QList<qsizetype>>("positions");
    // Four characters are compared at once: hits in every lane, in the tail
    // past the last four, and neighbours that differ from '=' in one bit.
    QTest::newRow("none") << "<a href>" << false << QList<qsizetype> {};
    QTest::newRow("every lane") << "====" << false << QList<qsizetype> { 0, 1, 2, 3 };
    // Of the 11 characters, indexes 8 to 10 are left over after two groups of four, and the second
    // "=" is at 8.
    QTest::newRow("the tail") << "<p a=b c=d>" << false << QList<qsizetype> { 4, 8 };
    QTest::newRow("neighbours one bit away") << "=<<<=<<>=<" << false << QList<qsizetype> { 0, 4, 8 };
    // Comparing bytes in place of whole UTF-16 units would also report U+013D at index 0 and
    // U+3D3D at index 3.
    QTest::newRow("non-ASCII with the same low byte")
        << QStringLiteral("\u013D=\u003D\u3D3D") << false << QList<qsizetype> { 1, 2 };
    QTest::newRow("either case") << "xLllXLa" << true << QList<qsizetype> { 1, 2, 3, 5 };
}

void TestTextUtils::anyCharAt()
{
    QFETCH(QString, text);
    QFETCH(bool, fold);
    QFETCH(QList<qsizetype>, positions);
    // The mask 0x20 passed below is the bit by which ASCII capitals and small letters differ, so
    // it is used with the letter and not with "=".
    const char16_t c = fold ? u'l' : u'=';
    QList<qsizetype> found;
    // The callback turns every hit down, so the search must visit them all in order and then
    // return false.
    QVERIFY(!vs::AnyCharAt(
        text, c,
        [&](qsizetype i) {
            found << i;
            return false;
        },
        fold ? 0x20 : 0));
    QCOMPARE(found, positions);
    // It stops at the first position that answers.
    if (!positions.isEmpty()) {
        // Counts the calls: a search that went on after the first accepted hit would call the
        // callback again.
        qsizetype asked = 0;
        QVERIFY(vs::AnyCharAt(
            text, c, [&](qsizetype) { return ++asked == 1; }, fold ? 0x20 : 0));
        QCOMPARE(asked, 1);
    }
}

QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_text_utils.moc"
