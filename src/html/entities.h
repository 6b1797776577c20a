#pragma once

#include <QString>
#include <QStringView>

// Decoding and re-encoding of character entity references in page text.
namespace vs {

class clsGlyphs;

// Replaces the references (&, code, ;) that have a row by their characters:
// with lettersOnly the letters set only (caf&eacute; gives café, &lt; stays),
// otherwise the full set (&lt;b&gt; gives <b>). Everything else is copied;
// an & whose code has no row is kept and the search goes on right after it.
QString ConvertEntities(QStringView text, bool lettersOnly, const clsGlyphs& glyphs);
// The same, appended to `out` (which must not hold `text`).
void AppendConvertedEntities(QStringView text, bool lettersOnly, const clsGlyphs& glyphs, QString& out);

// The re-encoding of changed text: the same as
//   glyphs.ConvertToGlyphCodes(ConvertEntities(text, false, glyphs))
// except that an & which starts a well-formed reference without a row
// (&nbsp;, &trade;, &#8212;, &#x2014;) stays as written, so such references
// come out untouched instead of as &amp;nbsp;. The two steps cannot make that
// difference, because after decoding &amp;nbsp; and &nbsp; are the same text;
// done in one pass, &amp;nbsp; (a literal "&nbsp;" on the page) still comes
// back as &amp;nbsp;. The checking loop uses this in place of the two steps.
QString ReencodeEntities(QStringView text, const clsGlyphs& glyphs);

} // namespace vs
