#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Small text utilities shared by the run: line ends, tabs, tag names and the
// word delimiter set. Positions are 1-based; 0 means "none".
namespace vs {

// The 35 word delimiters: "-, `~!@#$%^&*()_+={}[]|\;:"<>/?." then CR, LF, TAB.
inline constexpr char16_t kDelimiterSet[] = u"-, `~!@#$%^&*()_+={}[]|\\;:\"<>/?.\r\n\t";

// Puts a CR before every LF not preceded by one, except an LF in the first or
// the last position.
QString CorrectCRLF(QStringView strInput);
// Every TAB becomes one blank.
QString TabsToSpaces(QStringView text);

// Upper-case name of a tag: <b> gives B, <A HREF=x.htm> gives A, </Font> gives
// /FONT, <!-- x --> gives !--, "< x>" gives a single blank, <> gives empty.
// No name (nullopt) for a tag shorter than two characters.
std::optional<QString> GetTagName(QStringView tag);

bool IsDelimiter(QChar c);
// True for the empty string and for a piece of the delimiter set.
bool IsDelimiter(QStringView c);
qsizetype FindFirstDelimiter(QStringView text);
qsizetype FindLastDelimiter(QStringView text);

} // namespace vs
