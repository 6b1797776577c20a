/*
 * Builds the table of character references and converts between characters and their codes. The
 * constructor fills rows_; the code lookups, the index by character and the two lists hold row
 * numbers into it. Each row is in the full set, and some are also in the letters set that
 * ItemFromFile searches. A character with several rows is encoded by the first one added, so the
 * order of the constructor's calls decides what is written.
 */
#include "html/glyphs.h"

#include <algorithm>

namespace vs {
namespace {

// The accented capitals in table order; each small letter is 0x20 above its
// capital (yuml takes the place of szlig).
constexpr struct {
    const char* upper;
    const char* lower;
    char16_t c;
} kLetters[] = {
    { "Aacute", "aacute", 0xC1 },
    { "Agrave", "agrave", 0xC0 },
    { "Acirc", "acirc", 0xC2 },
    { "Atilde", "atilde", 0xC3 },
    { "Aring", "aring", 0xC5 },
    { "Auml", "auml", 0xC4 },
    { "AElig", "aelig", 0xC6 },
    { "Ccedil", "ccedil", 0xC7 },
    { "Eacute", "eacute", 0xC9 },
    { "Egrave", "egrave", 0xC8 },
    { "Ecirc", "ecirc", 0xCA },
    { "Euml", "euml", 0xCB },
    { "Iacute", "iacute", 0xCD },
    { "Igrave", "igrave", 0xCC },
    { "Icirc", "icirc", 0xCE },
    { "Iuml", "iuml", 0xCF },
    { "ETH", "eth", 0xD0 },
    { "Ntilde", "ntilde", 0xD1 },
    { "Oacute", "oacute", 0xD3 },
    { "Ograve", "ograve", 0xD2 },
    { "Ocirc", "ocirc", 0xD4 },
    { "Otilde", "otilde", 0xD5 },
    { "Ouml", "ouml", 0xD6 },
    { "Oslash", "oslash", 0xD8 },
    { "Uacute", "uacute", 0xDA },
    { "Ugrave", "ugrave", 0xD9 },
    { "Ucirc", "ucirc", 0xDB },
    { "Uuml", "uuml", 0xDC },
    { "Yacute", "yacute", 0xDD },
    { "THORN", "thorn", 0xDE },
    { "szlig", "yuml", 0xDF },
};

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool IsHexDigit(QChar c)
{
    return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

clsGlyphs::clsGlyphs()
{
    firstRowByChar_.fill(-1);
    // 4 marks, 62 letters, 2 signs, then 30 and 64 numbered codes make 162 rows.
    rows_.reserve(162);
    AddGlyph(QStringLiteral("lt"), u'<', false);
    AddGlyph(QStringLiteral("gt"), u'>', false);
    AddGlyph(QStringLiteral("amp"), u'&', false);
    AddGlyph(QStringLiteral("quot"), u'"', false);
    for (const auto& letter : kLetters)
        AddGlyph(QString::fromLatin1(letter.upper), letter.c, true);
    for (const auto& letter : kLetters)
        AddGlyph(QString::fromLatin1(letter.lower), char16_t(letter.c + 0x20), true);
    AddGlyph(QStringLiteral("reg"), 0xAE, false);
    AddGlyph(QStringLiteral("copy"), 0xA9, false);
    // The numbers must come after the names, so that é is written as &eacute; and not &#233;,
    // though both are read. A character without a name row, such as 161, is written as &#161;.
    for (char16_t n = 161; n <= 191; ++n) {
        // 184 gets no row: neither lookup finds &#184;, and ConvertToGlyphCodes copies the
        // character unchanged.
        if (n != 184)
            AddGlyph(QLatin1Char('#') + QString::number(n), n, false);
    }
    // These codes also join the letters set, 247 excepted: &#233; is decoded when only letters are
    // wanted, &#247; is not.
    for (char16_t n = 192; n <= 255; ++n)
        AddGlyph(QLatin1Char('#') + QString::number(n), n, n != 247);
}

void clsGlyphs::AddGlyph(const QString& code, char16_t c, bool inLetters)
{
    const int row = int(rows_.size());
    rows_.push_back({ code, QString(QChar(c)) });
    maxCodeLength_ = std::max(maxCodeLength_, code.size());
    if (inLetters) {
        colFromFile_.push_back(row);
        fromFileByCode_.insert(code, row);
    }
    colToFile_.push_back(row);
    toFileByCode_.insert(code, row);
    // A later row for the same character leaves the entry alone; -1 marks one still free.
    if (c < 256 && firstRowByChar_[c] < 0)
        firstRowByChar_[c] = qint16(row);
}

const clsGlyph* clsGlyphs::ItemFromFile(const QString& strCode) const
{
    const auto it = fromFileByCode_.constFind(strCode);
    return it == fromFileByCode_.cend() ? nullptr : &rows_[*it];
}

const clsGlyph* clsGlyphs::ItemToFile(const QString& strCode) const
{
    const auto it = toFileByCode_.constFind(strCode);
    return it == toFileByCode_.cend() ? nullptr : &rows_[*it];
}

QString clsGlyphs::GetCodeExt(QStringView strAsciiText) const
{
    // The index ends at 255, so a higher character must be turned away before it is used.
    if (strAsciiText.size() != 1 || strAsciiText[0].unicode() >= 256)
        return {};
    const int row = firstRowByChar_[strAsciiText[0].unicode()];
    return row < 0 ? QString() : rows_[row].Code;
}

QString clsGlyphs::ConvertToGlyphCodes(const QString& strReplaceText) const
{
    QString out;
    out.reserve(strReplaceText.size() + 16);
    for (QChar c : strReplaceText) {
        const char16_t u = c.unicode();
        // 160, the no-break space, is outside the range and stays a plain character. The test also
        // keeps the index below 256.
        const bool wanted = (u > 160 && u < 256) || u == u'"' || u == u'&' || u == u'<' || u == u'>';
        const int row = wanted ? firstRowByChar_[u] : -1;
        if (row < 0) {
            out += c;
            continue;
        }
        // An & is encoded even where it starts a reference: &eacute; passed in comes out as
        // &amp;eacute;, so references must be decoded beforehand.
        out += QLatin1Char('&');
        out += rows_[row].Code;
        out += QLatin1Char(';');
    }
    return out;
}

// The pointers lead into rows_, so they must not outlive this object.
QList<const clsGlyph*> clsGlyphs::colFromFile() const
{
    QList<const clsGlyph*> list;
    for (int row : colFromFile_)
        list.append(&rows_[row]);
    return list;
}

QList<const clsGlyph*> clsGlyphs::colToFile() const
{
    QList<const clsGlyph*> list;
    for (int row : colToFile_)
        list.append(&rows_[row]);
    return list;
}

// Judges the form only, not whether the code has a row: &foo; passes, &eacute without its
// semicolon does not. ReencodeEntities keeps the & on true and writes &amp; on false.
bool StartsCharacterReference(QStringView text)
{
    if (text.size() < 3 || text[0] != u'&')
        return false;
    qsizetype i = 1;
    if (text[1] == u'#') {
        i = 2;
        const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
        if (hex)
            ++i;
        const qsizetype first = i;
        while (i < text.size() && (hex ? IsHexDigit(text[i]) : IsAsciiDigit(text[i])))
            ++i;
        // At least one digit is needed: &#xE9; passes, &#; and &#x; do not.
        return i > first && i < text.size() && text[i] == u';';
    }
    if (!IsAsciiLetter(text[1]))
        return false;
    while (i < text.size() && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i])))
        ++i;
    return i < text.size() && text[i] == u';';
}

} // namespace vs
