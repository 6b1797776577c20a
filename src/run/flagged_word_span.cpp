#include "run/flagged_word_span.h"

#include "html/file_lines.h"
#include "html/html_references.h"
#include "run/output_file.h"
#include "run/run_state.h"
#include "spelling/spell_control.h"

#include <algorithm>

namespace vs {
namespace {

// The flagged word as [first, last] in the checked text.
std::optional<std::pair<qsizetype, qsizetype>> WordIn(const SpellControl& checker, qsizetype textLength)
{
    const qsizetype first = checker.WordPosition();
    const qsizetype last = first + std::max<qsizetype>(checker.CurrentWord().size(), 1) - 1;
    if (first < 0 || last >= textLength)
        return std::nullopt;
    return std::make_pair(first, last);
}

// Where the checked characters [first, last] came from in the raw pending
// text, as [start, end). Without a reference to decode, checked characters
// are the text pieces' own, found by walking the pieces; otherwise through
// the map, made once per check text (a long text may hold many flagged words).
std::optional<std::pair<qsizetype, qsizetype>> RawSpan(WordAssembly& w, const SpellControl& checker)
{
    const PendingText& pending = w.strPendingText;
    qsizetype textLength = 0;
    for (const PendingText::Piece& piece : pending.Pieces()) {
        if (!piece.isTag)
            textLength += piece.length;
    }
    // Asked once per check text: a long text may hold many flagged words.
    WordAssembly::SpanCount& count = w.spanCount;
    if (!count.known) {
        count.known = true;
        for (const PendingText::Piece& piece : pending.Pieces()) {
            if (!piece.isTag && w.booCheckTextDecoded && FindChar(pending.Text(piece), u'&') >= 0) {
                count.references = true;
                break;
            }
        }
    }
    if (!count.references) {
        const auto word = WordIn(checker, textLength);
        if (!word)
            return std::nullopt;
        const auto rawIndex = [&](qsizetype checked) {
            for (const PendingText::Piece& piece : pending.Pieces()) {
                if (piece.isTag)
                    continue;
                if (checked < piece.length)
                    return piece.start + checked;
                checked -= piece.length;
            }
            return pending.Size();
        };
        return std::make_pair(rawIndex(word->first), rawIndex(word->second) + 1);
    }
    if (!w.booCheckMapValid) {
        CheckTextOf(pending, w.booCheckTextDecoded, &w.checkMap);
        w.booCheckMapValid = true;
    }
    const CharMap& map = w.checkMap;
    const auto word = WordIn(checker, qsizetype(map.size()));
    if (!word)
        return std::nullopt;
    return std::make_pair(map[size_t(word->first)].first, map[size_t(word->second)].second);
}

std::optional<FileSpan> TextWordSpan(RunState& state, const SpellControl& checker)
{
    WordAssembly& w = state.word;
    const auto span = RawSpan(w, checker);
    if (!span)
        return std::nullopt;
    // The check step writes the preceding tags, then the pending text.
    const OutputFile& output = state.output;
    qsizetype base = output.Size();
    for (const QString& tag : w.colPreceding)
        base += output.TagLength(tag);
    const PendingText& pending = w.strPendingText;
    // Counted on from the word placed before. A count may be cut at a word's
    // first character, never inside a line end.
    WordAssembly::SpanCount& count = w.spanCount;
    if (span->first < count.raw) {
        count.raw = 0;
        count.form = 0;
    }
    count.form += FileFormLength(output, pending, count.raw, span->first);
    count.raw = span->first;
    const qsizetype start = base + count.form;
    return FileSpan { start, FileFormLength(output, pending, span->first, span->second) };
}

std::optional<FileSpan> AltWordSpan(const RunState& state, const SpellControl& checker)
{
    // The control checks the value decoded; the span is the word as written.
    const QString& value = state.reader.alt.strAltValue;
    SourceMap map;
    QString decoded;
    AppendDecodedHtml(value, decoded, &map, 0, true);
    const auto word = WordIn(checker, decoded.size());
    if (!word)
        return std::nullopt;
    const qsizetype rawFirst = map[size_t(word->first)].first;
    const qsizetype rawEnd = map[size_t(word->second)].second;
    const OutputFile& output = state.output;
    const FileLines& file = state.reader.file;
    qsizetype tagEnd = file.Text().size() - file.RestOfData().size();
    // A tag cut off by the end of the data carries the line end the reader supplied.
    if (state.reader.booTagUnterminated && file.Format().lastLineEndAdded)
        tagEnd += LineEnd(file.Format().lineEnds).size();
    const qsizetype before = output.TagLength(state.reader.alt.strAltBefore);
    const qsizetype tagLength
        = before + output.TagLength(value) + output.TagLength(state.reader.alt.strAltAfter);
    const qsizetype valueStart = tagEnd - tagLength + before;
    const qsizetype start = valueStart + output.TagLength(QStringView(value).left(rawFirst));
    const qsizetype end = valueStart + output.TagLength(QStringView(value).left(rawEnd));
    const qsizetype size = file.Text().size();
    if (start < 0 || start >= size)
        return std::nullopt;
    return FileSpan { start, std::min(end, size) - start };
}

} // namespace

std::optional<FileSpan> FlaggedWordSpan(RunState& state, const SpellControl& checker)
{
    if (state.reader.alt.booCheckingAlt)
        return AltWordSpan(state, checker);
    return TextWordSpan(state, checker);
}

} // namespace vs
