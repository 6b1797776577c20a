/*
 * Turns the reader's stored line ends back into those of the file, with separate rules for text
 * and for tags.
 */
#include "base/file_format.h"

namespace vs {
namespace {

// Every `from` in text becomes `to`; one pass, no rescanning of what was written.
QString ReplaceEach(QStringView text, QStringView from, QStringView to)
{
    QString out;
    out.reserve(text.size() + (to.size() > from.size() ? 16 : 0));
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(from, start);
        if (at < 0)
            break;
        out += text.mid(start, at - start);
        out += to;
        start = at + from.size();
    }
    out += text.mid(start);
    return out;
}

} // namespace

QString LineEnd(LineEndStyle style)
{
    return style == LineEndStyle::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

QString TextToFileForm(QStringView text, LineEndStyle style)
{
    if (style == LineEndStyle::CrLf)
        return text.toString();
    // For a Mixed file, a line stored as "a\r" plus CR LF reads "a\r\r\n"; only the last pair is
    // replaced, giving "a\r\n" again. A second pass would lose that CR.
    return ReplaceEach(text, u"\r\n", u"\n");
}

QString TagToFileForm(QStringView tag, LineEndStyle style)
{
    if (style != LineEndStyle::CrLf)
        return tag.toString();
    return ReplaceEach(tag, u"\n", u"\r\n");
}

} // namespace vs
