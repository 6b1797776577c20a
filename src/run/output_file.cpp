#include "run/output_file.h"

#include "base/text_encoding.h"
#include "html/entities.h"
#include "html/file_lines.h"
#include "html/glyphs.h"
#include "html/run_progress.h"
#include "html/text_utils.h"
#include "run/run_state.h"

#include <optional>

namespace vs {
namespace {

constexpr qsizetype kContextLength = 500;

// Appends CorrectCRLF(text) without building it character by character.
void AppendCorrected(QString& out, QStringView text)
{
    if (text.isEmpty())
        return;
    const qsizetype n = text.size();
    qsizetype copied = 0;
    for (qsizetype lf = FindChar(text, u'\n'); lf >= 0; lf = FindChar(text, u'\n', lf + 1)) {
        if (lf > 0 && lf < n - 1 && text[lf - 1] != QLatin1Char('\r')) {
            out += text.mid(copied, lf - copied);
            out += QLatin1Char('\r');
            copied = lf;
        }
    }
    out += text.mid(copied);
}

// Calls visit(part, isTag) for the share of each piece that falls in the raw
// characters [from, to), in order; a range may cut a piece at either end.
template <class Visit>
void ForEachPieceIn(const PendingText& pending, qsizetype from, qsizetype to, Visit visit)
{
    const QString& raw = pending.Joined();
    for (const PendingText::Piece& piece : pending.Pieces()) {
        const qsizetype a = std::max(from, piece.start);
        const qsizetype b = std::min(to, piece.start + piece.length);
        if (a >= b)
            continue;
        visit(QStringView(raw).mid(a, b - a), piece.isTag);
    }
}

// The raw characters [from, to) of the pending text, each piece in its own form.
void WriteRawRange(RunState& state, const PendingText& pending, qsizetype from, qsizetype to, bool tagsOnly)
{
    ForEachPieceIn(pending, from, to, [&](QStringView part, bool isTag) {
        if (isTag) {
            state.output.WriteTag(part);
            UpdateContext(state, {}, part);
        } else if (!tagsOnly) {
            state.output.WriteText(part);
            UpdateContext(state, part, {});
        }
    });
}

} // namespace

void PendingText::Append(QStringView s, bool isTag)
{
    if (s.isEmpty())
        return;
    pieces_.push_back({ raw_.size(), s.size(), isTag });
    raw_ += s;
}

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
    std::vector<qsizetype> at;
    for (const PendingText::Piece& piece : pending.Pieces()) {
        if (piece.isTag)
            continue;
        plain += QStringView(raw).mid(piece.start, piece.length);
        if (map) {
            for (qsizetype i = 0; i < piece.length; ++i)
                at.push_back(piece.start + i);
        }
    }
    if (!map)
        return decode && plain.contains(QLatin1Char('&')) ? ConvertEntities(plain, true, glyphs) : plain;
    map->clear();
    if (!decode) {
        map->reserve(at.size());
        for (qsizetype r : at)
            map->emplace_back(r, r + 1);
        return plain;
    }
    // The decoding of ConvertEntities (letters only), remembering where each
    // character came from.
    QString out;
    out.reserve(plain.size());
    map->reserve(at.size());
    auto literal = [&](qsizetype from, qsizetype to) {
        out += QStringView(plain).mid(from, to - from);
        for (qsizetype i = from; i < to; ++i)
            map->emplace_back(at[i], at[i] + 1);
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
                map->emplace_back(at[amp], at[semi] + 1);
            from = semi + 1;
        } else {
            literal(amp, amp + 1);
            from = amp + 1;
        }
    }
    literal(from, n);
    return out;
}

void OutputFile::Open(const FileFormat& format, qsizetype sizeHint)
{
    format_ = format;
    contents_.clear();
    if (sizeHint > 0)
        contents_.reserve(sizeHint + sizeHint / 64 + 64);
}

// TextToFileForm and TagToFileForm appended in place: a piece of every token
// goes through here, and a new string for each would cost more than the copy.
void OutputFile::WriteText(QStringView tokenText)
{
    if (format_.lineEnds == LineEndStyle::CrLf) {
        contents_ += tokenText;
        return;
    }
    // Each CR LF becomes LF.
    qsizetype start = 0;
    for (qsizetype cr = FindChar(tokenText, u'\r'); cr >= 0; cr = FindChar(tokenText, u'\r', cr + 1)) {
        if (cr + 1 < tokenText.size() && tokenText[cr + 1] == u'\n') {
            contents_ += tokenText.mid(start, cr - start);
            start = cr + 1;
        }
    }
    contents_ += tokenText.mid(start);
}

void OutputFile::WriteTag(QStringView tag)
{
    if (format_.lineEnds != LineEndStyle::CrLf) {
        contents_ += tag;
        return;
    }
    // Each LF becomes CR LF.
    qsizetype start = 0;
    for (qsizetype lf = FindChar(tag, u'\n'); lf >= 0; lf = FindChar(tag, u'\n', lf + 1)) {
        contents_ += tag.mid(start, lf - start);
        contents_ += u"\r\n";
        start = lf + 1;
    }
    contents_ += tag.mid(start);
}

QString OutputFile::TextToFile(QStringView tokenText) const
{
    return TextToFileForm(tokenText, format_.lineEnds);
}

QString OutputFile::TagToFile(QStringView tag) const
{
    return TagToFileForm(tag, format_.lineEnds);
}

QString FileFormOf(const OutputFile& output, const PendingText& pending, qsizetype from, qsizetype to)
{
    QString out;
    ForEachPieceIn(pending, from, to, [&](QStringView part, bool isTag) {
        out += isTag ? output.TagToFile(part) : output.TextToFile(part);
    });
    return out;
}

QByteArray OutputFile::EncodedBytes() const
{
    QStringView text(contents_);
    const QString end = LineEnd(format_.lineEnds);
    if (format_.lastLineEndAdded && text.endsWith(end))
        text.chop(end.size());
    return EncodeHtmlText(text, format_.encoding, format_.hasBom);
}

QString EscapeReplacement(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

void UpdateContext(RunState& state, QStringView text, QStringView tag)
{
    if (!state.booKeepContext)
        return;
    QString& context = state.context.strContextBefore;
    if (context.size() > kContextLength)
        context.remove(0, context.size() - kContextLength);
    // Only the tail can ever be shown: a long text adds just its last part.
    if (text.size() > 2 * kContextLength) {
        context.clear();
        text = text.right(2 * kContextLength);
    }
    AppendCorrected(context, text);
    AppendCorrected(context, tag);
}

void WriteOutput(RunState& state, QStringView text, QStringView tag)
{
    state.output.WriteText(text);
    state.output.WriteTag(tag);
    UpdateContext(state, text, tag);
}

void WriteTagList(RunState& state, TagList& list)
{
    for (const QString& item : list) {
        state.output.WriteTag(item);
        UpdateContext(state, item, {});
    }
    list.clear();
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

void WritePending(RunState& state, const PendingText& pending)
{
    WriteRawRange(state, pending, 0, pending.Joined().size(), false);
}

void WritePendingReplaced(RunState& state, const PendingText& pending,
    const std::vector<TextReplacement>& replacements, const CharMap& map)
{
    qsizetype cursor = 0;
    const qsizetype n = qsizetype(map.size());
    for (const TextReplacement& r : replacements) {
        if (r.start < 0 || r.start > n || r.start + r.length > n)
            continue;
        const qsizetype spanStart = r.start < n ? map[r.start].first : pending.Joined().size();
        const qsizetype spanEnd = r.length > 0 ? map[r.start + r.length - 1].second : spanStart;
        if (spanStart < cursor)
            continue;
        WriteRawRange(state, pending, cursor, spanStart, false);
        const qsizetype at = state.output.Contents().size();
        const QString html = EscapeReplacement(r.replacement);
        state.output.WriteFileForm(html);
        UpdateContext(state, html, {});
        // A word joined across tags keeps them, after its replacement.
        WriteRawRange(state, pending, spanStart, spanEnd, true);
        state.output.LogEdit(at, FileFormOf(state.output, pending, spanStart, spanEnd));
        cursor = spanEnd;
    }
    WriteRawRange(state, pending, cursor, pending.Joined().size(), false);
}

void FlushPending(RunState& state)
{
    WordAssembly& word = state.word;
    WriteTagList(state, word.colPreceding);
    // The fragment and the embedded tags stand in the pending text, in order.
    WritePending(state, word.strPendingText);
    if (word.strPendingText.IsEmpty())
        WriteTagList(state, word.colEmbedded);
    word.strPendingText.Clear();
    word.strFragment.clear();
    word.colEmbedded.clear();
}

bool DumpFileToDisk(RunState& state)
{
    FlushPending(state);
    state.output.WriteFileForm(state.file.RestOfData());
    while (state.file.EnsureChar(nullptr))
        state.file.Consume(state.file.ContentRest().size() + 1);
    if (state.progress)
        state.progress->DrawProgress(ProgressBar::pnlAnalyze, 1.0);
    return true;
}

} // namespace vs
