/*
 * Pins down a table that pairs character codes, such as eacute or #215, with the characters they
 * stand for. The table offers two views: a larger one for turning characters into codes, and a
 * smaller one for reading codes back, with rows shared between them. The tests fix the order of
 * rows first, since the first row for a character decides which code it gets. They then check
 * lookup by code, lookup by character and conversion of whole texts, which depend on that order.
 * StartsCharacterReference stands apart, as it judges only the form of a text.
 */
#include "html/glyphs.h"

#include <QTest>

#include <QTest>

class TestGlyphs : public QObject {
    Q_OBJECT

private slots:
    void tableOrder();
    void everyRowStandsForItsCharacter();
    void lookups_data();
    void lookups();
    void getCodeExt_data();
    void getCodeExt();
    void convertToGlyphCodes_data();
    void convertToGlyphCodes();
    void decodedNumericComesBackNamed_data();
    void decodedNumericComesBackNamed();
    void startsCharacterReference_data();
    void startsCharacterReference();

private:
    // QTest runs the slots on one object, so they share this table. They only look things up in
    // it, which keeps them independent of their order.
    vs::clsGlyphs glyphs_;
};

// Keeps the order of the rows, which the positions checked in tableOrder() rely on. The rows still
// belong to the table; only their codes are copied out.
static QStringList Codes(const QList<const vs::clsGlyph*>& rows)
{
    QStringList codes;
    for (const vs::clsGlyph* row : rows)
        codes << row->Code;
    return codes;
}

// The positions follow from the blocks: 4 markup characters, 62 named letters, reg and copy, 30
// numbers from #161 to #191 without #184, and 64 from #192 to #255, together 162. A row put in or
// moved shifts all later positions.
void TestGlyphs::tableOrder()
{
    QCOMPARE(glyphs_.Count(), 162);
    const QStringList all = Codes(glyphs_.colToFile());
    QCOMPARE(all.size(), 162);
    QCOMPARE(all.mid(0, 6), (QStringList { "lt", "gt", "amp", "quot", "Aacute", "Agrave" }));
    QCOMPARE(all.mid(33, 5), (QStringList { "THORN", "szlig", "aacute", "agrave", "acirc" }));
    QCOMPARE(all.mid(64, 6), (QStringList { "thorn", "yuml", "reg", "copy", "#161", "#162" }));
    QCOMPARE(all.mid(89, 3), (QStringList { "#182", "#183", "#185" }));
    QCOMPARE(all[97], QString("#191"));
    QCOMPARE(all[98], QString("#192"));
    QCOMPARE(all.last(), QString("#255"));

    const QStringList letters = Codes(glyphs_.colFromFile());
    // The smaller view has the 62 named letters and the numbers from #192 to #255 without #247, so
    // 62 + 63 = 125. It leaves out the markup characters and the signs below #192.
    QCOMPARE(letters.size(), 125);
    QCOMPARE(letters.first(), QString("Aacute"));
    QCOMPARE(letters[61], QString("yuml"));
    QCOMPARE(letters[62], QString("#192"));
    QVERIFY(!letters.contains("#247"));
    QVERIFY(letters.contains("#215"));
    QCOMPARE(letters.last(), QString("#255"));
    // A row in both sets is one object.
    QCOMPARE(glyphs_.ItemFromFile("eacute"), glyphs_.ItemToFile("eacute"));
}

void TestGlyphs::everyRowStandsForItsCharacter()
{
    for (const vs::clsGlyph* row : glyphs_.colToFile()) {
        QCOMPARE(row->ExtendedAscii.size(), 1);
        const char16_t c = row->ExtendedAscii[0].unicode();
        // A numeric code must be the decimal code point of its character. A named one must stand
        // for one of the four markup characters or for something from 0xA1 to 0xFF.
        if (row->Code.startsWith('#'))
            QCOMPARE(row->Code.mid(1).toInt(), int(c));
        else
            QVERIFY(c < 0xA1 ? QString("<>&\"").contains(QChar(c)) : c <= 0xFF);
        // The first row for the character wins, so converting it back gives a
        // row for the same character.
        const vs::clsGlyph* back = glyphs_.ItemToFile(glyphs_.GetCodeExt(row->ExtendedAscii));
        // The code may differ from the one started with: row #193 holds Á, which converts to
        // Aacute. Only the character has to be the same. The null check comes first because the
        // next line uses the pointer.
        QVERIFY(back);
        QCOMPARE(back->ExtendedAscii, row->ExtendedAscii);
    }
}

// Codes are matched exactly as written, without the ampersand and semicolon. Case counts, so AUML
// finds nothing; numbers are not normalised, so #0193 and #xC1 find nothing although #193 has a
// row.
void TestGlyphs::lookups_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fromFile"); // empty: none
    QTest::addColumn<QString>("toFile");

    QTest::newRow("lt") << "lt"
                        << ""
                        << "<";
    QTest::newRow("copy") << "copy"
                          << ""
                          << "©";
    QTest::newRow("#161") << "#161"
                          << ""
                          << "¡";
    // #247 can be written but not read back, while its neighbour in meaning, #215, is in both
    // views.
    QTest::newRow("#247") << "#247"
                          << ""
                          << "÷";
    QTest::newRow("#215") << "#215"
                          << "×"
                          << "×";
    QTest::newRow("eacute") << "eacute"
                            << "é"
                            << "é";
    QTest::newRow("Aacute is not aacute") << "Aacute"
                                          << "Á"
                                          << "Á";
    QTest::newRow("aacute") << "aacute"
                            << "á"
                            << "á";
    QTest::newRow("AUML") << "AUML"
                          << ""
                          << "";
    QTest::newRow("#0193") << "#0193"
                           << ""
                           << "";
    QTest::newRow("#184") << "#184"
                          << ""
                          << "";
    QTest::newRow("nbsp") << "nbsp"
                          << ""
                          << "";
    QTest::newRow("hexadecimal") << "#xC1"
                                 << ""
                                 << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestGlyphs::lookups()
{
    QFETCH(QString, code);
    QFETCH(QString, fromFile);
    QFETCH(QString, toFile);
    const vs::clsGlyph* from = glyphs_.ItemFromFile(code);
    const vs::clsGlyph* to = glyphs_.ItemToFile(code);
    // A missing row is a null pointer and becomes an empty string, which is why an empty cell in
    // the table means that there is no row.
    QCOMPARE(from ? from->ExtendedAscii : QString(), fromFile);
    QCOMPARE(to ? to->ExtendedAscii : QString(), toFile);
}

void TestGlyphs::getCodeExt_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("code");

    // Ä has two rows, Auml and #196. The named one stands earlier in the table and is the one
    // returned.
    QTest::newRow("named wins") << "Ä"
                                << "Auml";
    QTest::newRow("copy") << "©"
                          << "copy";
    QTest::newRow("reg") << "®"
                         << "reg";
    QTest::newRow("times") << "×"
                           << "#215";
    QTest::newRow("division") << "÷"
                              << "#247";
    QTest::newRow("inverted exclamation") << "¡"
                                          << "#161";
    QTest::newRow("ampersand") << "&"
                               << "amp";
    QTest::newRow("quotation mark") << "\""
                                    << "quot";
    // Characters without a row give an empty code and not a number made up from the code point.
    // The same goes for the euro sign, which lies above 0xFF.
    QTest::newRow("no-break space") << "\u00A0"
                                    << "";
    QTest::newRow("cedilla") << "\u00B8"
                             << "";
    QTest::newRow("euro") << "€"
                          << "";
    QTest::newRow("letter") << "a"
                            << "";
    // Only a single character is looked up; a longer string has no code even when each of its
    // characters has one.
    QTest::newRow("two characters") << "Ää"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGlyphs::getCodeExt()
{
    QFETCH(QString, character);
    QFETCH(QString, code);
    QCOMPARE(glyphs_.GetCodeExt(character), code);
}

void TestGlyphs::convertToGlyphCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");

    QTest::newRow("Café <b>") << "Café <b>"
                              << "Caf&eacute; &lt;b&gt;";
    QTest::newRow("empty") << ""
                           << "";
    // Characters without a row pass through as they are, so the result may still hold characters
    // outside ASCII.
    QTest::newRow("no row") << "\u00A0\u00B8 — €"
                            << "\u00A0\u00B8 — €";
    QTest::newRow("numeric only rows") << "×÷¡"
                                       << "&#215;&#247;&#161;";
    QTest::newRow("named signs") << "©®"
                                 << "&copy;&reg;";
    QTest::newRow("ampersand and quote") << "a & \"b\""
                                         << "a &amp; &quot;b&quot;";
    // The text is taken as plain characters, so the ampersand of a reference is converted like any
    // other. Converting twice therefore changes the result: é gives &eacute; and then
    // &amp;eacute;.
    QTest::newRow("existing reference is not seen") << "&nbsp;"
                                                    << "&amp;nbsp;";
    QTest::newRow("sharp s and y umlaut") << "ßÿ"
                                          << "&szlig;&yuml;";
    QTest::newRow("below 161 untouched") << "abc 123 'x' \t"
                                         << "abc 123 'x' \t";
}

void TestGlyphs::convertToGlyphCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    // The copy shows that the conversion returns a new string and leaves its argument alone.
    const QString before = text;
    QCOMPARE(glyphs_.ConvertToGlyphCodes(text), html);
    QCOMPARE(text, before);
}

// Decoding a number and converting the character back does not restore the number: #193 gives Á,
// and Á gives &Aacute;. Where a character has a named row, that name replaces the number.
void TestGlyphs::decodedNumericComesBackNamed_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("html");
    QTest::newRow("#193") << "#193"
                          << "&Aacute;";
    QTest::newRow("#169") << "#169"
                          << "&copy;";
    QTest::newRow("#174") << "#174"
                          << "&reg;";
    QTest::newRow("#38") << "amp"
                         << "&amp;";
}

void TestGlyphs::decodedNumericComesBackNamed()
{
    QFETCH(QString, code);
    QFETCH(QString, html);
    const vs::clsGlyph* glyph = glyphs_.ItemToFile(code);
    QVERIFY(glyph);
    QCOMPARE(glyphs_.ConvertToGlyphCodes(glyph->ExtendedAscii), html);
}

// Only the form counts: an ampersand, then a name that starts with a letter, or # with decimal
// digits, or #x with hexadecimal ones, then a semicolon. Names are not looked up, so nbsp passes
// although the table has no row for it, and text after the semicolon does not matter.
void TestGlyphs::startsCharacterReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reference");

    QTest::newRow("named") << "&nbsp; x" << true;
    QTest::newRow("named with digits") << "&frac12;" << true;
    QTest::newRow("decimal") << "&#8212;" << true;
    QTest::newRow("hexadecimal") << "&#x2014;" << true;
    QTest::newRow("hexadecimal, capital X") << "&#X2014;" << true;
    QTest::newRow("no semicolon") << "&nbsp" << false;
    QTest::newRow("blank inside") << "&nb sp;" << false;
    QTest::newRow("digit first") << "&1a;" << false;
    QTest::newRow("no digits") << "&#;" << false;
    QTest::newRow("no hex digits") << "&#x;" << false;
    // The 2 is a valid digit but the G is not, so one bad character before the semicolon spoils
    // the whole reference.
    QTest::newRow("bad hex digit") << "&#x2G;" << false;
    QTest::newRow("empty name") << "&;" << false;
    QTest::newRow("not an ampersand") << "nbsp;" << false;
}

void TestGlyphs::startsCharacterReference()
{
    QFETCH(QString, text);
    QFETCH(bool, reference);
    QCOMPARE(vs::StartsCharacterReference(text), reference);
}

QTEST_GUILESS_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
