#pragma once

#include "run/pending_text.h"

#include <QStringView>
#include <vector>

namespace vs {

struct RunState;
struct TextReplacement;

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
// such a span follow the replacement. Everything else comes back as read.
void WritePendingReplaced(RunState& state, const PendingText& pending,
    const std::vector<TextReplacement>& replacements, const CharMap& map);
// Writes the preceding tags and the pending text (the open fragment and its
// embedded tags); at the end of the data this writes a tag that never ended.
void FlushPending(RunState& state);
// Skip File keeping the changes: writes the preceding tags, the pending text
// and the unread rest of the file unchanged; the reader reaches the end of the data.
bool DumpFileToDisk(RunState& state);

} // namespace vs
