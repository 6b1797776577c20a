#pragma once

#include "batch/finding.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace vs {

// Where a finding stands as editors and byte-oriented tools count: line and
// column from 1, the column in characters of the line (a reference counts as
// the characters it is written with, a tab as one, a character outside the
// BMP as one), and the span in bytes of the file, its byte order mark included.
struct FindingPosition {
    qint64 line = 1;
    qint64 column = 1;
    qint64 byteOffset = 0;
    qint64 byteLength = 0;
};

// Turns offsets into positions in one pass over the text: each call must
// ask for a start no earlier than the one before.
class PositionCounter {
public:
    PositionCounter(const QString& text, const FileFormat& format);
    FindingPosition At(qsizetype start, qsizetype length);

private:
    qint64 Bytes(QStringView piece) const;

    const QString& text_;
    const TextEncoding encoding_;
    qsizetype at_ = 0; // everything before it is counted
    qint64 line_ = 1;
    qint64 column_ = 1;
    qint64 bytes_ = 0;
};

// The line around a word, cut to a few words either side, blanks for tabs.
QString LineContext(const QString& text, qsizetype start, qsizetype length);

// "unknown word 'Teh'", with " in the title of <a>" for a word in an attribute.
QString FindingMessage(const Finding& finding);

// "site/a.htm:3:5: unknown word 'Teh'" with " in the title of <a>" for a word
// in an attribute, " (suggestions: The, Ten)" when there are any, and a line end.
// With `color`, the path, the position and the word carry ANSI colours.
QByteArray FindingLine(const QString& path, const FindingPosition& position, const Finding& finding,
    bool withSuggestions, bool color = false);

// The same line without its path and colours, appended to `out`: the text
// output's piece of a page, written on the workers for every finding.
void AppendFindingLine(
    QByteArray& out, const FindingPosition& position, const Finding& finding, bool withSuggestions);

// A path at the start of a line, its control characters escaped; one
// starting with "::" is written "./::…".
QString LinePath(const QString& path);

// "site/a.htm:3:5: note: this comment is no spell-check switch; it is read
// as an ordinary comment".
QString NoSwitchNote(const QString& path, const FindingPosition& position);
// "path: note: No dictionary for language xx; checked as English (universal)".
QString MissingLanguageNote(const QString& path, const QString& lang, const QString& mainLanguage);

// 12 -> "12", 8240 -> "8,240".
QString GroupedNumber(qint64 value);

// "Checked 12 files, 8,240 words: 3 unknown words in 2 files.", and
// "; 1 path could not be checked." in place of the full stop when `failed`.
QString SummaryLine(qint64 files, qint64 words, qint64 unknown, qint64 filesWithUnknown, qint64 failed = 0);

// The text with each control character as \xNN, so that a file name holding
// a line break stays on its line.
QString EscapeControls(const QString& text);

// The name JSON and the text output give a place: "text", "alt", or the
// attribute's name.
QString PlaceName(const Finding& finding);

} // namespace vs
