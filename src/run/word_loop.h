#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vs {

class TagList;
struct RunServices;
struct RunState;

// Results of ProcessToken: booHaltRun was set by a check or a write; the token
// is done; an error in this file (shown), and the run goes on with the next file.
enum class TokenResult { Halted = 0, Done = 1, Error = 2 };

// The word checking loop.
//
// Protocol. For each file the run hands every token (a text and the tag that
// ends it) to ProcessToken in reading order, the first with booFirstToken set
// (ProcessToken clears it); the end of the data comes as a token with an empty
// tag. ProcessToken decides what text is checked, joins a word that inline
// tags split (spe<B>ll</B>ing) and checks it as one, hands each text to
// SpellCheckBuffer and writes everything, text and tags, exactly once and in
// order to the output. Text is written as it was read; a word the person
// changed is written over exactly the raw span it came from, and a changed
// word with embedded tags as confirmed through GetCorrectedText. Only the
// spelling control changes the checked text. A token marked notInline (an
// element whose content is skipped, or its start tag) always ends the word.
TokenResult ProcessToken(RunState& state, RunServices& services, const QString& text, const QString& tag,
    bool& booFirstToken, bool notInline = false);

// Puts the embedded tags back into a corrected word: the tags met while the
// fragment had lngTagOffset characters go back after that many characters
// (after the whole word when the first tag stood at its end, wordLength equal
// to lngTagOffset), the rest after the word. Sets booTagsInsideWord. The
// pieces of the word are written as HTML. No result when the counts do not fit.
std::optional<QString> RebuildWithTags(const TagList& colPreceding, const TagList& colEmbedded,
    const QString& corrected, qsizetype wordLength, qsizetype lngTagOffset, int intTagsAtOffset,
    bool& booTagsInsideWord);

// Puts the embedded tags back into a corrected word by aligning it with the
// word as checked (the fewest insertions, deletions and substitutions): a tag
// that stood before original letter p goes before the letter aligned with it,
// so that kept letters stay in the segment they were in, and a letter
// inserted at a tag joins the letters after it. `tagPositions` holds, for
// each of colEmbedded in order, the number of letters of `original` before
// it. No result when the counts do not fit or the words are too long to align.
std::optional<QString> AlignTagsWithCorrection(const TagList& colPreceding, const TagList& colEmbedded,
    const QString& original, const QString& corrected, const std::vector<qsizetype>& tagPositions);

} // namespace vs
