#include "html/alt_text.h"

#include "html/text_utils.h"

namespace vs {
namespace {

QStringView SkipBlanks(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

bool IsAlt(QStringView name)
{
    return name.compare(QLatin1String("ALT"), Qt::CaseInsensitive) == 0;
}

struct Scan {
    QStringView rest;
    bool found = false;
    bool done = false;
    AltValue last;
};

// The value that starts rest (after its "="); leaves rest after it.
void TakeValue(Scan& scan, qsizetype tagLength)
{
    QStringView rest = SkipBlanks(scan.rest);
    const qsizetype blank = rest.indexOf(u' ');
    const qsizetype dq = rest.indexOf(u'"');
    const qsizetype sq = rest.indexOf(u'\'');
    qsizetype quoteAt = -1;
    QChar quote;
    if (dq >= 0 && (sq < 0 || dq < sq)) {
        quoteAt = dq;
        quote = u'"';
    } else if (sq >= 0) {
        quoteAt = sq;
        quote = u'\'';
    }
    if (blank >= 0 && (quoteAt < 0 || blank < quoteAt)) {
        scan.last = { rest.left(blank).toString(), tagLength - rest.size() };
        scan.rest = SkipBlanks(rest.mid(blank));
    } else if (quoteAt >= 0) {
        if (quoteAt == 0)
            rest = rest.mid(1);
        const qsizetype position = tagLength - rest.size();
        const qsizetype close = rest.indexOf(quote);
        if (close >= 0) {
            scan.last = { rest.left(close).toString(), position };
            scan.rest = SkipBlanks(rest.mid(close + 1));
        } else {
            scan.last = { rest.toString(), position };
            scan.done = true;
        }
    } else {
        scan.last = { rest.toString(), tagLength - rest.size() };
        scan.done = true;
    }
    scan.found = scan.found && !scan.last.value.isEmpty();
}

// One attribute of rest: its name, then its value when it has one.
void TakeAttribute(Scan& scan, qsizetype tagLength)
{
    const QStringView rest = scan.rest;
    const qsizetype blank = rest.indexOf(u' ');
    const qsizetype equals = rest.indexOf(u'=');
    if (blank >= 0 && (equals < 0 || blank < equals)) {
        scan.found = IsAlt(rest.left(blank));
        const QStringView after = SkipBlanks(rest.mid(blank + 1));
        // An attribute without a value (a name followed by blanks only) is no
        // ALT value: the value taken before it must not be returned for it.
        if (after.isEmpty()) {
            scan.found = false;
            scan.done = true;
            return;
        }
        if (after[0] == u'=' && after.size() > 1) {
            scan.rest = after.mid(1);
            TakeValue(scan, tagLength);
            return;
        }
        scan.found = false;
        scan.rest = after;
        return;
    }
    if (equals < 0) {
        scan.done = true;
        return;
    }
    scan.found = IsAlt(rest.left(equals));
    scan.rest = rest.mid(equals + 1);
    TakeValue(scan, tagLength);
}

// Attributes are read with line ends counted as blanks, like tabs: real
// pages often break an IMG tag before its ALT. Positions do not move.
QString AttributeText(QStringView tag)
{
    QString text = TabsToSpaces(tag);
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

bool MayHoldAltValue(QStringView tag)
{
    // "<img" is told by its ASCII letters directly, without the general
    // case-blind comparison.
    const auto letter = [&](qsizetype i, char16_t lower) { return (tag[i].unicode() | 0x20) == lower; };
    return tag.size() >= 4 && tag[0] == u'<' && letter(1, u'i') && letter(2, u'm') && letter(3, u'g');
}

AltValue GetAltValue(QStringView tag)
{
    if (!MayHoldAltValue(tag) || !tag.contains(QLatin1String("ALT"), Qt::CaseInsensitive))
        return {};
    const QString spaced = AttributeText(tag);
    Scan scan;
    scan.rest = QStringView(spaced).mid(5, spaced.size() - 6);
    while (!scan.found && !scan.done)
        TakeAttribute(scan, spaced.size());
    return scan.found ? scan.last : AltValue();
}

QString CheckAltText(AltContext& alt, const QString& tag, const SpellCheckFunction& spellCheckBuffer)
{
    const AltValue value = GetAltValue(tag);
    if (SkipBlanks(value.value).isEmpty())
        return tag;
    const qsizetype position = value.position;
    const QString spaced = TabsToSpaces(tag);
    alt.strAltBefore = spaced.left(position - 1);
    alt.strAltAfter = spaced.mid(position - 1 + value.value.size());
    alt.intAltPos = position;
    alt.booCheckingAlt = true;
    // The value as written: a tab or line end inside it survives a correction
    // of another word.
    const QString written = tag.mid(position - 1, value.value.size());
    alt.strAltValue = written;
    const QString corrected = spellCheckBuffer(written);
    QString result = tag;
    if (corrected != written)
        result = tag.left(position - 1) + corrected + tag.mid(position - 1 + value.value.size());
    alt.booCheckingAlt = false;
    return result;
}

} // namespace vs
