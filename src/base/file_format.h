#pragma once

#include <QString>
#include <QStringView>

// How an HTML file was written, remembered by the reader so that a rewrite
// can give back the same bytes for everything the user did not change.
namespace vs {

enum class TextEncoding {
    Ascii, // valid UTF-8 with no byte above 0x7F: written back as ASCII,
           // other characters as numeric references (safe whatever the page declares)
    Utf8, // valid UTF-8, or a BOM followed by valid UTF-8
    Windows1252, // anything else, decoded byte for byte (lossless)
    Utf16Le, // a byte order mark FF FE and an even number of bytes; code units
             // are kept as they are, unpaired surrogates included
    Utf16Be // the same with FE FF
};

// Line ends as they stand in the file. The reader stores every line ending in
// LF; text runs carry CR LF for each line end and tags a single LF.
//  CrLf:  every LF follows a CR (also a file without any LF). The CR of each CR LF
//         is dropped from the stored line.
//  Lf:    no LF follows a CR.
//  Mixed: both occur. Only LF ends a line; the CR of a CR LF stays in the stored
//         line as an ordinary character, so both kinds come back exactly.
// A lone CR is never a line end: it stays in its line as an ordinary character.
enum class LineEndStyle { CrLf, Lf, Mixed };

struct FileFormat {
    TextEncoding encoding = TextEncoding::Ascii;
    bool hasBom = false;
    LineEndStyle lineEnds = LineEndStyle::CrLf;
    // The data did not end in a line end: the reader supplied one for the last
    // line (a rewrite keeps it, in the file's style).
    bool lastLineEndAdded = false;
};

// The line end a rewrite writes for the style: CR LF for CrLf, LF otherwise.
QString LineEnd(LineEndStyle style);

// Maps a token's text back to the file's own form: each CR LF the reader made of
// a line end becomes the file's line end again (unchanged for CrLf).
QString TextToFileForm(QStringView text, LineEndStyle style);
// Maps a tag (or comment) back to the file's own form: its LF line ends become
// CR LF for a CrLf file; Lf and Mixed tags are already in file form.
QString TagToFileForm(QStringView tag, LineEndStyle style);

} // namespace vs
