#include "html/entities.h"

#include "html/glyphs.h"

namespace vs {
namespace {

// Walks text as ConvertEntities reads it: literal pieces, references found
// in the set, and "&"s that start no reference with a row.
template <typename Literal, typename Found, typename Ampersand>
void WalkReferences(QStringView text, bool lettersOnly, const clsGlyphs& glyphs, Literal onLiteral,
    Found onFound, Ampersand onAmpersand)
{
    qsizetype from = 0;
    qsizetype semi = -2; // the next ";" after the last search start (-1: none left)
    for (;;) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), from);
        if (amp < 0) {
            onLiteral(text.mid(from));
            return;
        }
        onLiteral(text.mid(from, amp - from));
        if (semi != -1 && semi <= amp)
            semi = text.indexOf(QLatin1Char(';'), amp + 1);
        if (semi < 0) {
            onAmpersand(amp);
            onLiteral(text.mid(amp + 1));
            return;
        }
        const qsizetype length = semi - amp - 1;
        const clsGlyph* glyph = nullptr;
        if (length <= glyphs.MaxCodeLength()) {
            // One buffer for every code looked up: a page has a reference in most lines.
            thread_local QString code;
            code.resize(0);
            code += text.mid(amp + 1, length);
            glyph = lettersOnly ? glyphs.ItemFromFile(code) : glyphs.ItemToFile(code);
        }
        if (glyph) {
            onFound(*glyph);
            from = semi + 1;
        } else {
            onAmpersand(amp);
            from = amp + 1;
        }
    }
}

} // namespace

QString ConvertEntities(QStringView text, bool lettersOnly, const clsGlyphs& glyphs)
{
    QString out;
    out.reserve(text.size());
    AppendConvertedEntities(text, lettersOnly, glyphs, out);
    return out;
}

void AppendConvertedEntities(QStringView text, bool lettersOnly, const clsGlyphs& glyphs, QString& out)
{
    WalkReferences(
        text, lettersOnly, glyphs, [&](QStringView piece) { out += piece; },
        [&](const clsGlyph& glyph) { out += glyph.ExtendedAscii; },
        [&](qsizetype) { out += QLatin1Char('&'); });
}

QString ReencodeEntities(QStringView text, const clsGlyphs& glyphs)
{
    QString out;
    out.reserve(text.size() + 16);
    WalkReferences(
        text, false, glyphs,
        [&](QStringView piece) {
            if (!piece.isEmpty())
                out += glyphs.ConvertToGlyphCodes(piece.toString());
        },
        [&](const clsGlyph& glyph) { out += glyphs.ConvertToGlyphCodes(glyph.ExtendedAscii); },
        [&](qsizetype amp) {
            out += StartsCharacterReference(text.mid(amp)) ? QStringLiteral("&") : QStringLiteral("&amp;");
        });
    return out;
}

} // namespace vs
