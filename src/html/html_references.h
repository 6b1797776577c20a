#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

// Character references as HTML itself reads them: every name of HTML's full
// list in the case it defines (&Eacute; and &eacute;, &AMP;, but no &EACUTE;),
// the legacy names also without ";" (caf&eacute au), decimal and hexadecimal
// numbers (";" optional), numbers with the replacements HTML makes (0,
// surrogates and values past U+10FFFF give U+FFFD, 128 to 159 the
// Windows-1252 letters). Only what a reader sees changes: bytes stay as read.
namespace vs {

struct HtmlReference {
    qsizetype length = 0; // characters of the reference as written; 0: no reference here
    char32_t first = 0;
    char32_t second = 0; // 0 when it stands for one character
};

// The reference that starts at text[at] (an "&"), or one of length 0. In an
// attribute value a legacy name without ";" followed by "=" or a letter or
// digit is no reference, as in HTML.
HtmlReference ReadHtmlReference(QStringView text, qsizetype at, bool inAttribute = false);

// Where each character of a decoded text came from in the text as written: [first, second).
using SourceMap = std::vector<std::pair<qsizetype, qsizetype>>;

// Appends text with every reference decoded. With map, appends for each
// character appended where it came from, counted from `base`; a reference's
// characters all cover the whole reference.
void AppendDecodedHtml(
    QStringView text, QString& out, SourceMap* map = nullptr, qsizetype base = 0, bool inAttribute = false);
QString DecodeHtml(QStringView text, bool inAttribute = false);

} // namespace vs
