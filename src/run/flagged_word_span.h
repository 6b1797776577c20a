#pragma once

#include <QtGlobal>
#include <optional>

namespace vs {

class SpellControl;
struct RunState;

// A span of the decoded file (FileLines::Text()).
struct FileSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Where the word that `checker` has flagged stands in the file being read,
// asked while the spelling loop waits for a decision on it: from its first
// character to its last as written, references and inline tags inside it
// included. A word of the page's text is placed through the map from checked
// characters to raw ones that the word loop keeps for replacements, after
// what the output holds; so the span is exact only while everything written
// so far was written as read (every word ignored). A word of an ALT value is
// placed from the reader's position, right after its tag. No span when the
// control's word does not lie in the text being checked. The map is made
// once per check text and kept in the word assembly (checkMap).
std::optional<FileSpan> FlaggedWordSpan(RunState& state, const SpellControl& checker);

} // namespace vs
