/*
 * Turns the bytes of a page into text and back, keeping its encoding and byte order mark. Decoding
 * tries strict UTF-8 first and takes the whole page as Windows-1252 if a single sequence is
 * invalid. The encoding and BOM flag found there are what EncodeHtmlText needs to write the text
 * back the same way. Characters that an eight-bit encoding cannot hold are written as numeric HTML
 * references.
 */
#include "spellrun/text_encoding.h"

#include <QStringDecoder>

#include <array>
#include <cstring>

namespace vs {
namespace {

// Indexed by byte minus 0x80. Entries such as 0x0081 stand for their own byte, so every byte
// decodes to some character and encodes back to itself.
constexpr std::array<char16_t, 32> kHigh1252 = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C,
    0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Length of the valid sequence that starts at p (lead byte >= 0x80), 0 if invalid.
qsizetype ValidSequenceLength(const unsigned char* p, qsizetype left)
{
    const unsigned char b0 = p[0];
    qsizetype len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
    // character. The raised lower bounds after 0xE0 and 0xF0 reject overlong forms in the same
    // way.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0)
            lo = 0xA0;
        if (b0 == 0xED)
            hi = 0x9F; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0)
            lo = 0x90;
        if (b0 == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length test comes first: it keeps p[1] and the later bytes inside the buffer, and makes
    // a sequence cut off by the end invalid.
    if (left < len || p[1] < lo || p[1] > hi)
        return 0;
    for (qsizetype i = 2; i < len; ++i) {
        if (!IsContinuation(p[i]))
            return 0;
    }
    return len;
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = in[i];
        out[i] = (b >= 0x80 && b <= 0x9F) ? kHigh1252[b - 0x80] : char16_t(b);
    }
    return text;
}

// The byte for c in Windows-1252, or -1 when it has none.
int Windows1252Byte(char16_t c)
{
    // These characters equal their byte. The others are looked up in the table: U+2019 is at index
    // 18 and gives 0x92.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh1252[i] == c)
            return 0x80 + i;
    }
    return -1;
}

void AppendNumericReference(QByteArray& out, char32_t codePoint)
{
    out += "&#";
    out += QByteArray::number(quint32(codePoint));
    out += ';';
}

QByteArray EncodeEightBit(QStringView text, bool windows1252)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // In ASCII mode everything from 0x80 up becomes a reference, so U+00E9 is written as
        // &#233; and the output stays pure ASCII.
        const int b = windows1252 ? Windows1252Byte(c) : (c < 0x80 ? int(c) : -1);
        if (b >= 0) {
            out += char(b);
            continue;
        }
        char32_t cp = c;
        // A surrogate pair is one character and gets one reference: D83D DE00 becomes &#128512;.
        // The ++i steps over its second half.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, text[++i].unicode());
        AppendNumericReference(out, cp);
    }
    return out;
}

} // namespace

char16_t Windows1252HighChar(unsigned char byte)
{
    // The byte must be in 0x80 to 0x9F, as the index is not checked.
    return kHigh1252[byte - 0x80];
}

// Empty input counts as valid and ASCII. allAscii may be null, and it is written only when the
// result is true.
bool IsValidUtf8(QByteArrayView bytes, bool* allAscii)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool ascii = true;
    qsizetype i = 0;
    while (i < n) {
        // Most of a page is ASCII: skip it eight bytes at a time.
        if (i + 8 <= n) {
            quint64 word;
            // memcpy reads the word at any alignment. The mask tests the top bit of each byte, so
            // the byte order of the machine does not matter.
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const qsizetype len = ValidSequenceLength(p + i, n - i);
        if (len == 0)
            return false;
        ascii = false;
        i += len;
    }
    if (allAscii)
        *allAscii = ascii;
    return true;
}

DecodedText DecodeHtmlBytes(QByteArrayView bytes)
{
    DecodedText result;
    bool ascii = false;
    // For example, a page ending in the single byte 0xE9 fails, since that lead byte needs two
    // more, and the byte is then read as U+00E9.
    if (!IsValidUtf8(bytes, &ascii)) {
        result.encoding = TextEncoding::Windows1252;
        result.text = DecodeWindows1252(bytes);
        return result;
    }
    // The mark is taken out of the text and kept as a flag. Its bytes are not ASCII, so a page
    // with a BOM is reported as Utf8 even when the rest is ASCII.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        result.hasBom = true;
        bytes = bytes.sliced(3);
    }
    result.encoding = ascii ? TextEncoding::Ascii : TextEncoding::Utf8;
    // QString::fromUtf8 would also drop a second BOM (U+FEFF) at the start.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    result.text = decoder.decode(bytes);
    return result;
}

QByteArray EncodeHtmlText(QStringView text, TextEncoding encoding, bool withBom)
{
    QByteArray out;
    switch (encoding) {
    case TextEncoding::Utf8:
        out = text.toUtf8();
        break;
    case TextEncoding::Ascii:
        out = EncodeEightBit(text, false);
        break;
    case TextEncoding::Windows1252:
        out = EncodeEightBit(text, true);
        break;
    }
    if (withBom)
        out.prepend("\xEF\xBB\xBF");
    return out;
}

} // namespace vs
