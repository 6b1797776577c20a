#include "run/pending_text.h"

#include "html/entities.h"
#include "html/file_lines.h"
#include "html/glyphs.h"

#include <optional>

namespace vs {
namespace {

// The only text piece of the pending text, when it has exactly one.
std::optional<QStringView> OnlyTextPiece(const PendingText& pending)
{
    std::optional<QStringView> only;
    for (const PendingText::Piece& piece : pending.Pieces()) {
        if (piece.isTag)
            continue;
        if (only)
            return std::nullopt;
        only = QStringView(pending.Joined()).mid(piece.start, piece.length);
    }
    return only;
}

} // namespace

void PendingText::Append(QStringView s, bool isTag)
{
    if (s.isEmpty())
        return;
    pieces_.push_back({ raw_.size(), s.size(), isTag });
    raw_ += s;
}

QString TagList::Joined() const
{
    qsizetype length = 0;
    for (const QString& item : *this)
        length += item.size();
    QString out;
    out.reserve(length);
    for (const QString& item : *this)
        out += item;
    return out;
}

void CheckTextInto(const PendingText& pending, bool decode, const clsGlyphs& glyphs, QString& out)
{
    out.resize(0);
    if (const std::optional<QStringView> only = OnlyTextPiece(pending)) {
        if (decode && FindChar(*only, u'&') >= 0)
            AppendConvertedEntities(*only, true, glyphs, out);
        else
            out.append(*only);
        return;
    }
    // A reference may run across a tag: the pieces are joined before decoding.
    thread_local QString plain;
    QString& joined = decode ? plain : out;
    joined.resize(0);
    const QString& raw = pending.Joined();
    for (const PendingText::Piece& piece : pending.Pieces()) {
        if (!piece.isTag)
            joined += QStringView(raw).mid(piece.start, piece.length);
    }
    if (!decode)
        return;
    if (FindChar(plain, u'&') >= 0)
        AppendConvertedEntities(plain, true, glyphs, out);
    else
        out.append(plain);
}

QString CheckTextOf(const PendingText& pending, bool decode, const clsGlyphs& glyphs, CharMap* map)
{
    const QString& raw = pending.Joined();
    // Most checked texts are one piece: decoded or copied straight from it.
    if (!map) {
        if (const std::optional<QStringView> only = OnlyTextPiece(pending)) {
            return decode && FindChar(*only, u'&') >= 0 ? ConvertEntities(*only, true, glyphs)
                                                        : only->toString();
        }
    }
    QString plain;
    // Where each character of `plain` stands in the raw text.
    std::vector<qsizetype> rawIndex;
    for (const PendingText::Piece& piece : pending.Pieces()) {
        if (piece.isTag)
            continue;
        plain += QStringView(raw).mid(piece.start, piece.length);
        if (map) {
            for (qsizetype i = 0; i < piece.length; ++i)
                rawIndex.push_back(piece.start + i);
        }
    }
    if (!map)
        return decode && plain.contains(QLatin1Char('&')) ? ConvertEntities(plain, true, glyphs) : plain;
    map->clear();
    if (!decode) {
        map->reserve(rawIndex.size());
        for (qsizetype index : rawIndex)
            map->emplace_back(index, index + 1);
        return plain;
    }
    // The decoding of ConvertEntities (letters only), remembering where each
    // character came from.
    QString out;
    out.reserve(plain.size());
    map->reserve(rawIndex.size());
    auto literal = [&](qsizetype from, qsizetype to) {
        out += QStringView(plain).mid(from, to - from);
        for (qsizetype i = from; i < to; ++i)
            map->emplace_back(rawIndex[i], rawIndex[i] + 1);
    };
    qsizetype from = 0;
    const qsizetype n = plain.size();
    while (from < n) {
        const qsizetype amp = plain.indexOf(QLatin1Char('&'), from);
        if (amp < 0)
            break;
        literal(from, amp);
        const qsizetype semi = plain.indexOf(QLatin1Char(';'), amp + 1);
        if (semi < 0) {
            from = amp;
            break;
        }
        const qsizetype length = semi - amp - 1;
        const clsGlyph* glyph
            = length <= glyphs.MaxCodeLength() ? glyphs.ItemFromFile(plain.mid(amp + 1, length)) : nullptr;
        if (glyph) {
            out += glyph->ExtendedAscii;
            for (qsizetype i = 0; i < glyph->ExtendedAscii.size(); ++i)
                map->emplace_back(rawIndex[amp], rawIndex[semi] + 1);
            from = semi + 1;
        } else {
            literal(amp, amp + 1);
            from = amp + 1;
        }
    }
    literal(from, n);
    return out;
}

} // namespace vs
