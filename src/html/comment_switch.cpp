/*
 * Reads an HTML comment as a checking switch by narrowing it down: length and delimiters first,
 * then the first letter, then a loose pattern, and last the exact forms.
 */
#include "html/comment_switch.h"

#include <QRegularExpression>

namespace vs {

CommentSwitch ReadCommentSwitch(QStringView tag)
{
    CommentSwitch result;
    // 7 is the length of "<!--" plus "-->", so "<!-->", whose two ends overlap, does not pass.
    if (tag.size() < 7 || !tag.startsWith(QLatin1String("<!--")) || !tag.endsWith(QLatin1String("-->")))
        return result;
    const QStringView inner = tag.mid(4, tag.size() - 7).trimmed();
    // Most comments are no switch: told by their first letters.
    if (inner.size() < 9 || (inner[0] != u's' && inner[0] != u'S'))
        return result;
    static const QRegularExpression meant(
        QStringLiteral("^spel+[\\s_-]*che?c?k"), QRegularExpression::CaseInsensitiveOption);
    if (!meant.match(inner).hasMatch())
        return result;
    static const QRegularExpression onOff(
        QStringLiteral("^spellcheck\\s*:\\s*(on|off)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression words(QStringLiteral("^spellcheck\\s*:\\s*words\\s+(\\S.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A comment that got past the loose pattern counts as a failed switch until an exact form
    // matches, so "spellcheck: words" with no word after it stays NoSwitch.
    result.kind = CommentSwitch::Kind::NoSwitch;
    if (const QRegularExpressionMatch m = onOff.match(inner); m.hasMatch()) {
        result.kind = m.capturedView(1).compare(QLatin1String("off"), Qt::CaseInsensitive) == 0
            ? CommentSwitch::Kind::Off
            : CommentSwitch::Kind::On;
    } else if (const QRegularExpressionMatch w = words.match(inner); w.hasMatch()) {
        result.kind = CommentSwitch::Kind::Words;
        result.words = w.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return result;
}

} // namespace vs
