#include "run/pending_text.h"

#include "html/file_lines.h"
#include "html/html_references.h"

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
        only = pending.Text(piece);
    }
    return only;
}

} // namespace

void PendingText::Append(QStringView s, bool isTag, bool view)
{
    if (s.isEmpty())
        return;
    if (view) {
        pieces_.push_back({ size_, s.size(), isTag, s.data() });
    } else {
        Keep();
        pieces_.push_back({ size_, s.size(), isTag });
        raw_ += s;
        kept_ += s.size();
    }
    size_ += s.size();
}

void PendingText::KeepViews() const
{
    raw_.reserve(size_);
    for (const Piece& piece : pieces_) {
        if (!piece.view)
            continue;
        raw_.append(piece.view, piece.length);
        piece.view = nullptr;
    }
    kept_ = size_;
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

void CheckTextInto(const PendingText& pending, bool decode, QString& out)
{
    out.resize(0);
    if (const std::optional<QStringView> only = OnlyTextPiece(pending)) {
        if (decode && FindChar(*only, u'&') >= 0)
            AppendDecodedHtml(*only, out);
        else
            out.append(*only);
        return;
    }
    // A reference may run across a tag: the pieces are joined before decoding.
    thread_local QString plain;
    QString& joined = decode ? plain : out;
    joined.resize(0);
    for (const PendingText::Piece& piece : pending.Pieces()) {
        if (!piece.isTag)
            joined += pending.Text(piece);
    }
    if (!decode)
        return;
    if (FindChar(plain, u'&') >= 0)
        AppendDecodedHtml(plain, out);
    else
        out.append(plain);
}

QString CheckTextOf(const PendingText& pending, bool decode, CharMap* map)
{
    // Most checked texts are one piece: decoded or copied straight from it.
    if (!map) {
        if (const std::optional<QStringView> only = OnlyTextPiece(pending))
            return decode && FindChar(*only, u'&') >= 0 ? DecodeHtml(*only) : only->toString();
    }
    QString plain;
    // Where each character of `plain` stands in the raw text.
    std::vector<qsizetype> rawIndex;
    for (const PendingText::Piece& piece : pending.Pieces()) {
        if (piece.isTag)
            continue;
        plain += pending.Text(piece);
        if (map) {
            for (qsizetype i = 0; i < piece.length; ++i)
                rawIndex.push_back(piece.start + i);
        }
    }
    if (!map)
        return decode && plain.contains(QLatin1Char('&')) ? DecodeHtml(plain) : plain;
    map->clear();
    if (!decode) {
        map->reserve(rawIndex.size());
        for (qsizetype index : rawIndex)
            map->emplace_back(index, index + 1);
        return plain;
    }
    QString out;
    out.reserve(plain.size());
    AppendDecodedHtml(plain, out, map);
    // From places in `plain` to places in the raw text: a reference runs to
    // just after its last character.
    for (auto& [first, second] : *map) {
        first = rawIndex[size_t(first)];
        second = rawIndex[size_t(second - 1)] + 1;
    }
    return out;
}

} // namespace vs
