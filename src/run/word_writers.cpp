/*
 * Writes the text and tags of the word loop to the output and feeds what the word and tag writers
 * emit into the rolling context string. Pending text goes out piece by piece through one raw range
 * writer, so an unchanged stretch leaves as it was read, and a replaced word puts new text only
 * between two such stretches. A flush writes the preceding tags, then the pending text, and then
 * empties the word state, so the order of the calls is the order in the file.
 */
#include "run/word_writers.h"

#include "html/file_lines.h"
#include "html/run_progress.h"
#include "run/output_file.h"
#include "run/run_state.h"

#include <algorithm>

namespace vs {
namespace {

// The context is trimmed before each append, so between calls it can be longer than this.
constexpr qsizetype kContextLength = 500;

// Appends CorrectCRLF(text) without building it character by character.
void AppendCorrected(QString& out, QStringView text)
{
    if (text.isEmpty())
        return;
    const qsizetype n = text.size();
    qsizetype copied = 0;
    // Puts a carriage return before a bare line feed, so "a\nb" becomes "a\r\nb". A line feed at
    // the very start or end stays as it is, since its neighbour may lie in another piece.
    for (qsizetype lf = FindChar(text, u'\n'); lf >= 0; lf = FindChar(text, u'\n', lf + 1)) {
        if (lf > 0 && lf < n - 1 && text[lf - 1] != QLatin1Char('\r')) {
            out += text.mid(copied, lf - copied);
            out += QLatin1Char('\r');
            copied = lf;
        }
    }
    out += text.mid(copied);
}

// The raw characters [from, to) of the pending text, each piece in its own form.
void WriteRawRange(RunState& state, const PendingText& pending, qsizetype from, qsizetype to, bool tagsOnly)
{
    pending.ForEachPieceIn(from, to, [&](QStringView part, bool isTag) {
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

KeptEnds KeptEndsOf(const CharMap& map, QStringView checked, const TextReplacement& replaced,
    qsizetype spanStart, qsizetype spanEnd)
{
    KeptEnds kept { 0, 0, spanStart, spanEnd };
    if (checked.size() != qsizetype(map.size()) || replaced.length == 0
        || replaced.start + replaced.length > checked.size())
        return kept;
    const QStringView word = checked.mid(replaced.start, replaced.length);
    const QStringView into = replaced.replacement;
    const qsizetype most = std::min(word.size(), into.size());
    qsizetype head = 0;
    // For "recieve" changed to "receive" the head is "rec" (3) and the tail "ve" (2), so only "ei"
    // is written anew, over "ie".
    while (head < most && word[head] == into[head])
        ++head;
    qsizetype tail = 0;
    // The limit most - head keeps the two ends from sharing a letter: "aa" to "aaa" gives head 2,
    // tail 0 and one new "a".
    while (tail < most - head && word[word.size() - 1 - tail] == into[into.size() - 1 - tail])
        ++tail;
    const auto at = [&](qsizetype i) { return map[size_t(replaced.start + i)]; };
    // Two neighbouring characters with the same raw span come from one reference, so the cut moves
    // back until it no longer falls between them.
    while (head > 0 && head < word.size() && at(head - 1) == at(head))
        --head;
    while (tail > 0 && tail < word.size() && at(word.size() - tail) == at(word.size() - tail - 1))
        --tail;
    kept.head = head;
    kept.tail = tail;
    kept.rawStart = head > 0 ? at(head - 1).second : spanStart;
    kept.rawEnd = tail > 0 ? at(word.size() - tail).first : spanEnd;
    return kept;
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
        // The new text alone is longer than the limit, so nothing of the old context is needed.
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
        // The item is passed as text, so one longer than 1000 characters is cut to its last part
        // rather than added whole.
        UpdateContext(state, item, {});
    }
    list.clear();
}

void WritePending(RunState& state, const PendingText& pending)
{
    WriteRawRange(state, pending, 0, pending.Size(), false);
}

void WritePendingReplaced(RunState& state, const PendingText& pending,
    const std::vector<TextReplacement>& replacements, const CharMap& map, QStringView checked)
{
    // Raw position up to which the pending text has been dealt with; it moves only forward.
    qsizetype cursor = 0;
    const qsizetype n = qsizetype(map.size());
    for (const TextReplacement& replaced : replacements) {
        if (replaced.start < 0 || replaced.start > n || replaced.start + replaced.length > n)
            continue;
        // A start equal to n is an insertion after the last character and maps to the end of the
        // pending text.
        const qsizetype spanStart = replaced.start < n ? map[replaced.start].first : pending.Size();
        const qsizetype spanEnd
            = replaced.length > 0 ? map[replaced.start + replaced.length - 1].second : spanStart;
        // A replacement that begins inside a span already written is skipped, so no raw text goes
        // out twice; the list has to be in ascending order for each one to take effect.
        if (spanStart < cursor)
            continue;
        WriteRawRange(state, pending, cursor, spanStart, false);
        // Taken before the kept start of the word is written, so the logged edit covers the whole
        // raw span and not just the changed middle.
        const qsizetype editStart = state.output.Size();
        bool tagInside = false;
        pending.ForEachPieceIn(
            spanStart, spanEnd, [&](QStringView, bool isTag) { tagInside = tagInside || isTag; });
        // Only a word with no tag inside keeps its ends as read.
        const KeptEnds kept = tagInside ? KeptEnds { 0, 0, spanStart, spanEnd }
                                        : KeptEndsOf(map, checked, replaced, spanStart, spanEnd);
        WriteRawRange(state, pending, spanStart, kept.rawStart, false);
        const QString html
            = EscapeReplacement(QStringView(replaced.replacement)
                                    .mid(kept.head, replaced.replacement.size() - kept.head - kept.tail));
        state.output.WriteFileForm(html);
        UpdateContext(state, html, {});
        // A word joined across tags keeps them, after its replacement.
        WriteRawRange(state, pending, kept.rawStart, kept.rawEnd, true);
        WriteRawRange(state, pending, kept.rawEnd, spanEnd, false);
        state.output.LogEdit(editStart, FileFormOf(state.output, pending, spanStart, spanEnd));
        cursor = spanEnd;
    }
    WriteRawRange(state, pending, cursor, pending.Size(), false);
}

void FlushPending(RunState& state)
{
    WordAssembly& word = state.word;
    WriteTagList(state, word.colPreceding);
    // The fragment and the embedded tags stand in the pending text, in order.
    WritePending(state, word.strPendingText);
    // With no pending text the embedded tags have not been written yet; otherwise they went out
    // with it, and writing the list too would double them.
    if (word.strPendingText.IsEmpty())
        WriteTagList(state, word.colEmbedded);
    word.strPendingText.Clear();
    word.strFragment.clear();
    word.colEmbedded.clear();
}

bool DumpFileToDisk(RunState& state)
{
    FlushPending(state);
    state.output.WriteFileForm(state.reader.file.RestOfData());
    // The rest is already written, so this only moves the reader to the end; the added 1 makes
    // each pass ask for at least one character even when ContentRest is empty.
    while (state.reader.file.EnsureChar(nullptr))
        state.reader.file.Consume(state.reader.file.ContentRest().size() + 1);
    if (state.reader.progress)
        state.reader.progress->DrawProgress(ProgressBar::pnlAnalyze, 1.0);
    return true;
}

} // namespace vs
