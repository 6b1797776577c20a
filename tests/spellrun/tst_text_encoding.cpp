/*
 * Checks that page bytes become text and go back to bytes without loss. DecodeHtmlBytes picks one
 * encoding for the whole input and returns it with the text and a byte order mark flag;
 * EncodeHtmlText needs all three to rebuild the bytes. The rows show the choice: ASCII when no
 * byte is above 7F, UTF-8 when the sequences are valid, and Windows-1252 for the rest. A character
 * the target encoding lacks is written as a numeric reference.
 */
#include "spellrun/text_encoding.h"

#include <QRandomGenerator>
#include <QTest>

#include <QTest>

using vs::TextEncoding;

Q_DECLARE_METATYPE(vs::TextEncoding)

class TestTextEncoding : public QObject {
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
    void encodeCharactersTheEncodingLacks_data();
    void encodeCharactersTheEncodingLacks();
};

// The texts expected here come from the row's own encoding; the same rows also serve to check the
// way back in decode().
void TestTextEncoding::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii") << QByteArray("abc") << TextEncoding::Ascii << false << QString("abc");
    QTest::newRow("empty") << QByteArray() << TextEncoding::Ascii << false << QString();
    QTest::newRow("nul bytes") << QByteArray("a\0b", 3) << TextEncoding::Ascii << false
                               << QStringView(u"a\0b", 3).toString();
    QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9") << TextEncoding::Utf8 << false
                           << QString::fromUtf16(u"café");
    // One character of four bytes, held in the QString as two UTF-16 units.
    QTest::newRow("utf-8 four bytes")
        << QByteArray("\xF0\x9F\x98\x80") << TextEncoding::Utf8 << false << QString::fromUtf16(u"\U0001F600");
    // The mark is taken out of the text and kept only as a flag, so it cannot be mistaken for page
    // content.
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF<p>") << TextEncoding::Utf8 << true << QString("<p>");
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << TextEncoding::Utf8 << true << QString();
    // Only the first mark is a signature. The second is the character U+FEFF and must stay, or
    // encoding would return three bytes too few.
    QTest::newRow("second bom stays") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << TextEncoding::Utf8 << true
                                      << QStringView(u"\uFEFFx").toString();
    // E9 opens a three-byte sequence in UTF-8 but nothing follows it, so the data is read as
    // Windows-1252.
    QTest::newRow("latin-1 letter") << QByteArray("caf\xE9") << TextEncoding::Windows1252 << false
                                    << QString::fromUtf16(u"café");
    QTest::newRow("1252 quotes and euro") << QByteArray("\x93hi\x94 \x80\x97") << TextEncoding::Windows1252
                                          << false << QString::fromUtf16(u"“hi” €—");
    // Windows-1252 assigns nothing to these five bytes. They become the control characters of the
    // same value, which lets them be written back unchanged.
    QTest::newRow("five undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D") << TextEncoding::Windows1252
                                          << false << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D");
    // One incomplete sequence is enough to turn the whole input to Windows-1252, where C3 is a
    // letter of its own.
    QTest::newRow("sequence cut at the end")
        << QByteArray("ab\xC3") << TextEncoding::Windows1252 << false << QString::fromUtf16(u"abÃ");
    QTest::newRow("four-byte sequence cut") << QByteArray("x\xF0\x9F\x98") << TextEncoding::Windows1252
                                            << false << QString::fromUtf16(u"x\u00F0\u0178\u02DC");
    // C0 AF would spell the slash, 2F, in two bytes where one is enough; UTF-8 forbids such long
    // forms.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << TextEncoding::Windows1252 << false
                                    << QString::fromUtf16(u"À¯");
    // These bytes would give U+D800, half of a surrogate pair, which UTF-8 may not hold.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << TextEncoding::Windows1252 << false
                               << QString::fromUtf16(u"í\u00A0€");
    // This would be U+110000, one past the last code point.
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << TextEncoding::Windows1252 << false
                                    << QString::fromUtf16(u"ô\u0090€€");
    // A mark does not settle the encoding: the E9 makes the data invalid, so the mark's bytes turn
    // into three letters and the flag stays false. The literal is split because c, a and f are hex
    // digits and would be taken into the BF escape.
    QTest::newRow("bom then invalid") << QByteArray("\xEF\xBB\xBF"
                                                    "caf\xE9")
                                      << TextEncoding::Windows1252 << false << QString::fromUtf16(u"ï»¿café");
}

void TestTextEncoding::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, bom);
    QFETCH(QString, text);

    const vs::DecodedText decoded = vs::DecodeHtmlBytes(bytes);
    QCOMPARE(decoded.encoding, encoding);
    QCOMPARE(decoded.hasBom, bom);
    QCOMPARE(decoded.text, text);
    QCOMPARE(vs::EncodeHtmlText(decoded.text, decoded.encoding, decoded.hasBom), bytes);
}

// The same seed gives the same bytes on each run, so a failing row can be repeated.
static QByteArray RandomBytes(quint32 seed, int size)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

void TestTextEncoding::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray everyByte;
    // The counter is an int because a char could not reach 256 to end the loop.
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    QTest::newRow("every byte value") << everyByte;
    QTest::newRow("utf-8 page") << QByteArray(
        "<p>Na\xC3\xAFve caf\xC3\xA9 \xE2\x80\x94 \xE2\x80\x99ok</p>\r\n");
    QTest::newRow("bom and utf-8") << QByteArray("\xEF\xBB\xBF\xE2\x82\xAC 5");
    QTest::newRow("1252 page") << QByteArray("<p>Caf\xE9 \x93quoted\x94 \x85</p>\n");
    for (quint32 seed = 1; seed <= 5; ++seed)
        QTest::addRow("random %u", seed) << RandomBytes(seed, 4096);
    // FF cannot occur in UTF-8, so the two good pairs before it are read as Windows-1252 as well
    // and must still come back intact.
    QTest::newRow("utf-8 with one bad byte at the end") << QByteArray("\xC3\xA9\xC3\xA9\xFF");
}

// Decoding then encoding unchanged text gives the identical bytes.
void TestTextEncoding::roundTrip()
{
    QFETCH(QByteArray, bytes);
    const vs::DecodedText decoded = vs::DecodeHtmlBytes(bytes);
    QCOMPARE(vs::EncodeHtmlText(decoded.text, decoded.encoding, decoded.hasBom), bytes);
}

// These texts are given directly, as if edited after decoding, so they may hold characters the
// file's encoding has no bytes for.
void TestTextEncoding::encodeCharactersTheEncodingLacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("bytes");

    // The references are decimal code points: é is U+00E9, 233, and the dash is U+2014, 8212.
    QTest::newRow("ascii file gets references") << QString::fromUtf16(u"café — ok") << TextEncoding::Ascii
                                                << false << QByteArray("caf&#233; &#8212; ok");
    QTest::newRow("1252 holds its own characters")
        << QString::fromUtf16(u"café — €") << TextEncoding::Windows1252 << false
        << QByteArray("caf\xE9 \x97 \x80");
    // The second character is a surrogate pair in the QString but must give one reference, 128512,
    // not one for each half.
    QTest::newRow("1252 lacks a character")
        << QString::fromUtf16(u"\u0100 \U0001F600") << TextEncoding::Windows1252 << false
        << QByteArray("&#256; &#128512;");
    // Byte 80 is the euro sign in Windows-1252, so writing U+0080 as that byte would change the
    // character. U+0081 differs, since its byte is unassigned.
    QTest::newRow("1252 lacks U+0080")
        << QString::fromUtf16(u"\u0080") << TextEncoding::Windows1252 << false << QByteArray("&#128;");
    QTest::newRow("utf-8 keeps its bom")
        << QString::fromUtf16(u"é") << TextEncoding::Utf8 << true << QByteArray("\xEF\xBB\xBF\xC3\xA9");
}

void TestTextEncoding::encodeCharactersTheEncodingLacks()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, bom);
    QFETCH(QByteArray, bytes);
    QCOMPARE(vs::EncodeHtmlText(text, encoding, bom), bytes);
}

QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_text_encoding.moc"
