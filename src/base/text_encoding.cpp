/*
 * Converts page bytes to text and back, choosing the encoding from the bytes alone.
 * DecodeHtmlBytes tries a UTF-16 mark first, then strict UTF-8, and falls back to Windows-1252,
 * which accepts any byte. The encoding and BOM flag it records are what EncodeHtmlText needs to
 * rebuild the same bytes. One table serves both directions of Windows-1252, so the two stay in
 * step. Nothing here keeps state between calls.
 */
#include "base/text_encoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace vs {
namespace {

// Indexed by byte minus 0x80, so the order is the mapping: byte 0x97 is entry 23, U+2014. Bytes
// outside 0x80..0x9F equal their code points and need no entry.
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
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        // E0 9F BF would spell U+07FF, which fits in two bytes, so the second byte starts at A0
        // here.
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
    // The length test must come first: it keeps p[1] and the later bytes inside the buffer.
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
    // Only a starting size: each numeric reference takes more than one byte and the array grows as
    // needed.
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const int b = windows1252 ? Windows1252Byte(c) : (c < 0x80 ? int(c) : -1);
        if (b >= 0) {
            out += char(b);
            continue;
        }
        char32_t cp = c;
        // A pair becomes one reference, and ++i consumes its second half: D83D DE00 gives
        // &#128512;. An unpaired surrogate is written under its own number.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, text[++i].unicode());
        AppendNumericReference(out, cp);
    }
    return out;
}

enum class Utf16Bom { None, Le, Be };

// An odd size gives None even when the mark is there, since the last code unit would be
// incomplete.
Utf16Bom Utf16BomOf(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        return Utf16Bom::None;
    if (bytes.startsWith("\xFF\xFE"))
        return Utf16Bom::Le;
    if (bytes.startsWith("\xFE\xFF"))
        return Utf16Bom::Be;
    return Utf16Bom::None;
}

bool StartsWithUtf16Bom(QByteArrayView bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// Code units copied as they are: no validation, so nothing is lost.
QString DecodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size() / 2;
    QString text(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char a = in[2 * i], b = in[2 * i + 1];
        out[i] = bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
    }
    return text;
}

QByteArray EncodeUtf16(QStringView text, bool bigEndian, bool withBom)
{
    QByteArray out;
    out.reserve(2 * (text.size() + 1));
    // Splitting the unit by shifts makes the output independent of the machine's byte order. The
    // mark goes through the same path, so U+FEFF comes out as FF FE in little endian.
    auto put = [&](char16_t u) {
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    if (withBom)
        put(0xFEFF);
    for (const QChar c : text)
        put(c.unicode());
    return out;
}

} // namespace

bool IsTextData(QByteArrayView bytes)
{
    // Judged before the NUL scan, because plain Latin text in UTF-16 has a NUL in every other
    // byte.
    if (StartsWithUtf16Bom(bytes))
        return Utf16BomOf(bytes) != Utf16Bom::None;
    return !bytes.first(std::min(bytes.size(), kTextSniffBytes)).contains('\0');
}

// The byte must lie in 0x80..0x9F; the index is not checked.
char16_t Windows1252HighChar(unsigned char byte)
{
    return kHigh1252[byte - 0x80];
}

// On failure allAscii is left untouched, so callers may read it only after a true result.
bool IsValidUtf8(QByteArrayView bytes, bool* allAscii)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool ascii = true;
    qsizetype i = 0;
    while (i < n) {
        // Most of a page is ASCII: skip it 32 bytes at a time, then eight.
        if (i + 32 <= n) {
            quint64 words[4];
            std::memcpy(words, p + i, 32);
            // The mask picks the top bit of each byte, so one test on the combined words covers
            // all 32 and byte order does not matter. A block that fails is not rejected, just
            // handled in smaller steps below.
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0) {
                i += 32;
                continue;
            }
        }
        if (i + 8 <= n) {
            quint64 word;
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
    // Data with a UTF-16 mark but an odd size falls through; 0xFF and 0xFE never occur in UTF-8,
    // so it ends up as Windows-1252.
    if (const Utf16Bom bom = Utf16BomOf(bytes); bom != Utf16Bom::None) {
        result.encoding = bom == Utf16Bom::Le ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
        result.hasBom = true;
        result.text = DecodeUtf16(bytes.sliced(2), bom == Utf16Bom::Be);
        return result;
    }
    bool ascii = false;
    if (!IsValidUtf8(bytes, &ascii)) {
        result.encoding = TextEncoding::Windows1252;
        result.text = DecodeWindows1252(bytes);
        return result;
    }
    // Stripped only after validation, so the mark's own bytes have already made ascii false: a
    // marked file is Utf8 even if the rest is ASCII.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        result.hasBom = true;
        bytes = bytes.sliced(3);
    }
    result.encoding = ascii ? TextEncoding::Ascii : TextEncoding::Utf8;
    // ASCII is its own Latin-1, and that conversion is the cheaper one.
    if (ascii) {
        result.text = QString::fromLatin1(bytes);
        return result;
    }
    // QString::fromUtf8 would also drop a second BOM (U+FEFF) at the start.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    result.text = decoder.decode(bytes);
    return result;
}

QByteArray EncodeHtmlText(QStringView text, TextEncoding encoding, bool withBom)
{
    QByteArray out;
    switch (encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return EncodeUtf16(text, encoding == TextEncoding::Utf16Be, withBom);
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
    // UTF-16 has returned by now with its own mark, so only the three-byte UTF-8 form is added
    // here.
    if (withBom)
        out.prepend("\xEF\xBB\xBF");
    return out;
}

} // namespace vs
