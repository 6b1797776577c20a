#pragma once

#include "base/file_format.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Bytes of an HTML file to text and back. Decoding happens once, when a file is
// read: UTF-16 (LE or BE) when it starts with a UTF-16 byte order mark and has
// an even number of bytes; UTF-8 when the bytes are valid UTF-8 (with or
// without a byte order mark); otherwise Windows-1252 with its five undefined
// bytes mapped to the code points of the same number, so that every byte
// survives. Encoding text that was decoded and not changed gives back the
// identical bytes.
namespace vs {

struct DecodedText {
    QString text; // without the byte order mark
    TextEncoding encoding = TextEncoding::Ascii;
    bool hasBom = false;
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF),
// judged on the whole buffer, so a sequence cut off at the end is invalid.
bool IsValidUtf8(QByteArrayView bytes, bool* allAscii = nullptr);

// How much of a file IsTextData looks at for NUL bytes.
inline constexpr qsizetype kTextSniffBytes = 8192;

// False for data that is no text page: a NUL byte in the first
// kTextSniffBytes of anything but UTF-16, or UTF-16 with an odd number of bytes.
bool IsTextData(QByteArrayView bytes);

// A BOM followed by invalid UTF-8 is decoded as Windows-1252 like any other
// invalid file (the BOM bytes become three characters and survive).
DecodedText DecodeHtmlBytes(QByteArrayView bytes);

// Text in the given encoding. A character that ASCII or Windows-1252 cannot
// hold is written as a decimal numeric character reference (&#8212;). UTF-16
// writes each code unit as it is, so unpaired surrogates survive.
QByteArray EncodeHtmlText(QStringView text, TextEncoding encoding, bool withBom);

// The Windows-1252 character of a byte 0x80..0x9F (the five undefined bytes give
// U+0081, U+008D, U+008F, U+0090, U+009D).
char16_t Windows1252HighChar(unsigned char byte);

} // namespace vs
