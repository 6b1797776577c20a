/*
 * Converts line breaks to a file's style: text arrives with CR LF, tags with LF, so each is
 * rewritten only for the opposite style.
 */
#include "spellrun/file_format.h"

namespace vs {

QString LineEnd(LineEndStyle style)
{
    return style == LineEndStyle::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

QString TextToFileForm(QStringView text, LineEndStyle style)
{
    if (style == LineEndStyle::CrLf)
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        // A lone CR or LF is kept.
        const qsizetype at = text.indexOf(QLatin1String("\r\n"), from);
        if (at < 0)
            break;
        out += text.mid(from, at - from);
        out += QLatin1Char('\n');
        from = at + 2;
    }
    out += text.mid(from);
    return out;
}

QString TagToFileForm(QStringView tag, LineEndStyle style)
{
    if (style != LineEndStyle::CrLf)
        return tag.toString();
    QString out;
    // Each break adds one character, so 16 fit without regrowth.
    out.reserve(tag.size() + 16);
    qsizetype from = 0;
    for (;;) {
        // The tag must hold bare LF: an existing CR LF would become CR CR LF.
        const qsizetype at = tag.indexOf(QLatin1Char('\n'), from);
        if (at < 0)
            break;
        out += tag.mid(from, at - from);
        out += QLatin1String("\r\n");
        from = at + 1;
    }
    out += tag.mid(from);
    return out;
}

} // namespace vs
