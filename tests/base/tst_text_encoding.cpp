/*
 * These Qt tests pin down how raw page bytes become text and turn back into bytes. Data-driven
 * slots feed byte arrays to DecodeHtmlBytes, check the detected encoding, byte order mark flag and
 * text, then hand those three results to EncodeHtmlText and expect the original bytes. Separate
 * rows encode text that the target encoding cannot hold and expect numeric references. The last
 * pair of slots checks IsTextData, which separates text from binary by looking for NUL bytes. Each
 * _data slot fills the table that QTest runs through the slot of the same name, so column names
 * and types must match the QFETCH calls.
 */
#include "base/text_encoding.h"

#include <QRandomGenerator>
#include <QTest>

using vs::TextEncoding;

// Lets the enum travel through a QTest data column as a QVariant, which addColumn and QFETCH need.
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
    void isTextData_data();
    void isTextData();
};

void TestTextEncoding::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii") << QByteArray("abc") << TextEncoding::Ascii << false << QString("abc");
    QTest::newRow("empty") << QByteArray() << TextEncoding::Ascii << false << QString();
    // The explicit length matters: without it the array would end at the first NUL and hold only
    // "a".
    QTest::newRow("nul bytes") << QByteArray("a\0b", 3) << TextEncoding::Ascii << false
                               << QStringView(u"a\0b", 3).toString();
    QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9") << TextEncoding::Utf8 << false
                           << QString::fromUtf16(u"café");
    QTest::newRow("utf-8 four bytes")
        << QByteArray("\xF0\x9F\x98\x80") << TextEncoding::Utf8 << false << QString::fromUtf16(u"\U0001F600");
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF<p>") << TextEncoding::Utf8 << true << QString("<p>");
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << TextEncoding::Utf8 << true << QString();
    // Only one mark is stripped. The second stays in the text as U+FEFF, so encoding can write
    // both back.
    QTest::newRow("second bom stays") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << TextEncoding::Utf8 << true
                                      << QStringView(u"\uFEFFx").toString();
    // Runs of ASCII are skipped in blocks: a letter past the first block, and
    // a sequence across a block's end, are still seen.
    QTest::newRow("latin-1 letter after a long ascii run") << QByteArray(40, 'a')
            + "\xE9" << TextEncoding::Windows1252 << false << QString(40, QLatin1Char('a')) + QChar(0xE9);
    // The two-byte sequence occupies offsets 31 and 32, so it straddles a 32-byte boundary.
    QTest::newRow("utf-8 across a block's end")
        << QByteArray(31, 'a') + "\xC3\xA9" + QByteArray(33, 'b') << TextEncoding::Utf8 << false
        << QString(31, QLatin1Char('a')) + QChar(0xE9) + QString(33, QLatin1Char('b'));
    // E9 would open a three-byte UTF-8 sequence, but nothing follows it. One malformed sequence
    // makes the whole input Windows-1252.
    QTest::newRow("latin-1 letter") << QByteArray("caf\xE9") << TextEncoding::Windows1252 << false
                                    << QString::fromUtf16(u"café");
    QTest::newRow("1252 quotes and euro") << QByteArray("\x93hi\x94 \x80\x97") << TextEncoding::Windows1252
                                          << false << QString::fromUtf16(u"“hi” €—");
    // Windows-1252 assigns no character to these bytes. They decode to the control code points of
    // the same number, which keeps them distinct and lets them be written back.
    QTest::newRow("five undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D") << TextEncoding::Windows1252
                                          << false << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D");
    QTest::newRow("sequence cut at the end")
        << QByteArray("ab\xC3") << TextEncoding::Windows1252 << false << QString::fromUtf16(u"abÃ");
    QTest::newRow("four-byte sequence cut") << QByteArray("x\xF0\x9F\x98") << TextEncoding::Windows1252
                                            << false << QString::fromUtf16(u"x\u00F0\u0178\u02DC");
    // A lax decoder would read C0 AF as U+002F, a slash spelled in two bytes where one suffices.
    // UTF-8 forbids that, so the bytes are read one by one.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << TextEncoding::Windows1252 << false
                                    << QString::fromUtf16(u"À¯");
    // These three bytes would spell U+D800, a surrogate, which is not valid in UTF-8.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << TextEncoding::Windows1252 << false
                               << QString::fromUtf16(u"í\u00A0€");
    // The sequence works out to U+110000, one past the last Unicode code point.
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << TextEncoding::Windows1252 << false
                                    << QString::fromUtf16(u"ô\u0090€€");
    // With the rest invalid as UTF-8, the mark is no longer a mark: it becomes three ordinary
    // characters and the flag is false. The literal is split because "caf" would otherwise be read
    // as more hex digits of the \xBF escape.
    QTest::newRow("bom then invalid") << QByteArray("\xEF\xBB\xBF"
                                                    "caf\xE9")
                                      << TextEncoding::Windows1252 << false << QString::fromUtf16(u"ï»¿café");
    QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE<\0p\0\xE9\0", 8) << TextEncoding::Utf16Le << true
                               << QString::fromUtf16(u"<pé");
    QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0<\0p\x20\x14", 8) << TextEncoding::Utf16Be << true
                               << QString::fromUtf16(u"<p—");
    QTest::newRow("utf-16 le pair") << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << TextEncoding::Utf16Le
                                    << true << QString::fromUtf16(u"\U0001F600");
    // A low surrogate with no high one before it and a high one at the end both survive as they
    // are. Replacing them with U+FFFD would lose the original bytes.
    QTest::newRow("utf-16 le, unpaired surrogates") << QByteArray("\xFF\xFE\x00\xDC"
                                                                  "a\0\x3D\xD8",
        8) << TextEncoding::Utf16Le << true << QString(QChar(0xDC00)) + QLatin1Char('a') + QChar(0xD83D);
    QTest::newRow("utf-16 be, unpaired surrogate") << QByteArray("\xFE\xFF\xD8\x3D\0a",
        6) << TextEncoding::Utf16Be << true << QString(QChar(0xD83D)) + QLatin1Char('a');
    QTest::newRow("utf-16 bom only") << QByteArray("\xFF\xFE") << TextEncoding::Utf16Le << true << QString();
    QTest::newRow("utf-16 second bom stays")
        << QByteArray("\xFE\xFF\xFE\xFF", 4) << TextEncoding::Utf16Be << true << QString(QChar(0xFEFF));
    // Three bytes cannot be whole UTF-16 units, so the input falls back to Windows-1252 and FF FE
    // turn into ÿþ.
    QTest::newRow("utf-16 bom, odd length")
        << QByteArray("\xFF\xFE"
                      "a")
        << TextEncoding::Windows1252 << false << QString::fromUtf16(u"ÿþa");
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
    // Every row must also encode back to its input, including the malformed ones.
    QCOMPARE(vs::EncodeHtmlText(decoded.text, decoded.encoding, decoded.hasBom), bytes);
}

// A fixed seed gives the same bytes on each run, so a failing row can be reproduced. The array may
// start uninitialized because the loop writes every element.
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
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    QTest::newRow("every byte value") << everyByte;
    QTest::newRow("utf-8 page") << QByteArray(
        "<p>Na\xC3\xAFve caf\xC3\xA9 \xE2\x80\x94 \xE2\x80\x99ok</p>\r\n");
    QTest::newRow("bom and utf-8") << QByteArray("\xEF\xBB\xBF\xE2\x82\xAC 5");
    QTest::newRow("1252 page") << QByteArray("<p>Caf\xE9 \x93quoted\x94 \x85</p>\n");
    for (quint32 seed = 1; seed <= 5; ++seed)
        QTest::addRow("random %u", seed) << RandomBytes(seed, 4096);
    // The two valid sequences do not save the input: FF never occurs in UTF-8, so each C3 A9
    // becomes two Windows-1252 characters and must still come back intact.
    QTest::newRow("utf-8 with one bad byte at the end") << QByteArray("\xC3\xA9\xC3\xA9\xFF");
    for (quint32 seed = 1; seed <= 3; ++seed) {
        // The random part must have an even size. An odd one would send the input down the
        // Windows-1252 path instead of testing UTF-16 with arbitrary units, unpaired surrogates
        // among them.
        QTest::addRow("utf-16 le random %u", seed) << QByteArray("\xFF\xFE") + RandomBytes(seed, 4096);
        QTest::addRow("utf-16 be random %u", seed) << QByteArray("\xFE\xFF") + RandomBytes(seed, 4096);
    }
}

// Decoding then encoding unchanged text gives the identical bytes.
void TestTextEncoding::roundTrip()
{
    QFETCH(QByteArray, bytes);
    const vs::DecodedText decoded = vs::DecodeHtmlBytes(bytes);
    QCOMPARE(vs::EncodeHtmlText(decoded.text, decoded.encoding, decoded.hasBom), bytes);
}

void TestTextEncoding::encodeCharactersTheEncodingLacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("bytes");

    // References are decimal code points: é is U+00E9, or 233, and the dash is U+2014, or 8212.
    QTest::newRow("ascii file gets references") << QString::fromUtf16(u"café — ok") << TextEncoding::Ascii
                                                << false << QByteArray("caf&#233; &#8212; ok");
    QTest::newRow("1252 holds its own characters")
        << QString::fromUtf16(u"café — €") << TextEncoding::Windows1252 << false
        << QByteArray("caf\xE9 \x97 \x80");
    // The emoji is two UTF-16 units but must yield one reference, 128512, not one for each
    // surrogate.
    QTest::newRow("1252 lacks a character")
        << QString::fromUtf16(u"\u0100 \U0001F600") << TextEncoding::Windows1252 << false
        << QByteArray("&#256; &#128512;");
    // Byte 80 already means the euro sign here, so writing U+0080 as that byte would change the
    // character. U+0081, whose byte is unassigned, does go out as a plain byte in the decode rows.
    QTest::newRow("1252 lacks U+0080")
        << QString::fromUtf16(u"\u0080") << TextEncoding::Windows1252 << false << QByteArray("&#128;");
    QTest::newRow("utf-8 keeps its bom")
        << QString::fromUtf16(u"é") << TextEncoding::Utf8 << true << QByteArray("\xEF\xBB\xBF\xC3\xA9");
    QTest::newRow("utf-16 le holds everything") << QString::fromUtf16(u"é\U0001F600") << TextEncoding::Utf16Le
                                                << true << QByteArray("\xFF\xFE\xE9\0\x3D\xD8\x00\xDE", 8);
    QTest::newRow("utf-16 be holds everything") << QString::fromUtf16(u"é—") << TextEncoding::Utf16Be << true
                                                << QByteArray("\xFE\xFF\0\xE9\x20\x14", 6);
}

void TestTextEncoding::encodeCharactersTheEncodingLacks()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, bom);
    QFETCH(QByteArray, bytes);
    QCOMPARE(vs::EncodeHtmlText(text, encoding, bom), bytes);
}

void TestTextEncoding::isTextData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("text");

    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("page") << QByteArray("<p>x</p>") << true;
    QTest::newRow("nul first") << QByteArray("\0<p>", 4) << false;
    QTest::newRow("page of nul bytes") << QByteArray(100000, '\0') << false;
    // The NUL sits at offset 8191, the last one examined; the next row moves it to 8192, where it
    // goes unnoticed.
    QTest::newRow("nul as last byte of the first 8 KB")
        << QByteArray(8191, 'a') + QByteArray(1, '\0') << false;
    QTest::newRow("nul after the first 8 KB") << QByteArray(8192, 'a') + QByteArray(1, '\0') << true;
    // A UTF-8 mark does not excuse a NUL; the UTF-16 marks below do, provided the length is even.
    QTest::newRow("utf-8 bom then nul") << QByteArray("\xEF\xBB\xBF\0", 4) << false;
    QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE<\0p\0", 6) << true;
    QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0<\0p", 6) << true;
    QTest::newRow("utf-16, odd length") << QByteArray("\xFF\xFE<\0p", 5) << false;
    // An odd length after a UTF-16 mark is refused even without a NUL, although DecodeHtmlBytes
    // would still decode such bytes as Windows-1252.
    QTest::newRow("utf-16 bom, odd, no nul") << QByteArray("\xFE\xFF"
                                                           "abc")
                                             << false;
}

void TestTextEncoding::isTextData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);
    QCOMPARE(vs::IsTextData(bytes), text);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_text_encoding.moc"
