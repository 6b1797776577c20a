#pragma once

#include "run/pending_text.h"

#include <QStringView>
#include <vector>

namespace vs {

struct RunState;
struct TextReplacement;

// How much of a replaced word's start and end the person left as it was
// (`checked` is the text the replacement was made in, `map` where each of
// its characters came from, [spanStart, spanEnd) the word's raw span): those
// characters go back exactly as written, a reference stays a reference.
// Never half of a reference that stands for two characters.
struct KeptEnds {
    qsizetype head = 0; // characters of the replacement kept from its start
    qsizetype tail = 0;
    qsizetype rawStart = 0; // the raw span written anew
    qsizetype rawEnd = 0;
};
KeptEnds KeptEndsOf(const CharMap& map, QStringView checked, const TextReplacement& replaced,
    qsizetype spanStart, qsizetype spanEnd);

// The writers of the word loop. Each adds no line end of its own and keeps
// strContextBefore (UpdateContext) up to date.
void WriteOutput(RunState& state, QStringView text, QStringView tag);
// The items of the list as tags, in order; the list becomes empty.
void WriteTagList(RunState& state, TagList& list);
// Appends to strContextBefore, cut first to its last 500 characters.
void UpdateContext(RunState& state, QStringView text, QStringView tag);
// The pending text exactly as read.
void WritePending(RunState& state, const PendingText& pending);
// The pending text with each replacement written over exactly the raw span of
// the word it replaces (as HTML, see EscapeReplacement); tags that stood inside
// such a span follow the replacement. The characters at a word's start and
// end that the replacement leaves as they were (`checked` is the text the
// replacements were made in) come back as read, references included.
// Everything else comes back as read.
void WritePendingReplaced(RunState& state, const PendingText& pending,
    const std::vector<TextReplacement>& replacements, const CharMap& map, QStringView checked);
// Writes the preceding tags and the pending text (the open fragment and its
// embedded tags); at the end of the data this writes a tag that never ended.
void FlushPending(RunState& state);
// Skip File keeping the changes: writes the preceding tags, the pending text
// and the unread rest of the file unchanged; the reader reaches the end of the data.
bool DumpFileToDisk(RunState& state);

} // namespace vs
