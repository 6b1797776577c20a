#include "html/alt_text.h"

#include "html/file_lines.h"
#include "html/text_utils.h"

#include <algorithm>
#include <string_view>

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

bool IsHtmlSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
}

bool Is(QStringView text, QLatin1String name)
{
    return text.compare(name, Qt::CaseInsensitive) == 0;
}

struct RawAttribute {
    QStringView name;
    qsizetype start = -1; // of the value, 0-based; -1 without a value
    qsizetype length = 0;
    QChar quote;
};

// The attributes of a start tag as HTML reads them (the first of a repeated
// name only), and the element's name.
std::vector<RawAttribute> ParseAttributes(QStringView tag, QStringView& element)
{
    std::vector<RawAttribute> attributes;
    const qsizetype end = tag.endsWith(u'>') ? tag.size() - 1 : tag.size();
    qsizetype i = 1;
    while (i < end && !IsHtmlSpace(tag[i]) && tag[i] != u'/')
        ++i;
    element = tag.mid(1, i - 1);
    for (;;) {
        while (i < end && (IsHtmlSpace(tag[i]) || tag[i] == u'/'))
            ++i;
        if (i >= end)
            return attributes;
        const qsizetype nameStart = i++;
        while (i < end && !IsHtmlSpace(tag[i]) && tag[i] != u'/' && tag[i] != u'=')
            ++i;
        RawAttribute attribute;
        attribute.name = tag.mid(nameStart, i - nameStart);
        qsizetype j = i;
        while (j < end && IsHtmlSpace(tag[j]))
            ++j;
        if (j < end && tag[j] == u'=') {
            i = j + 1;
            while (i < end && IsHtmlSpace(tag[i]))
                ++i;
            if (i < end && (tag[i] == u'"' || tag[i] == u'\'')) {
                attribute.quote = tag[i++];
                attribute.start = i;
                while (i < end && tag[i] != attribute.quote)
                    ++i;
                attribute.length = i - attribute.start;
                if (i < end)
                    ++i;
            } else {
                attribute.start = i;
                while (i < end && !IsHtmlSpace(tag[i]))
                    ++i;
                attribute.length = i - attribute.start;
            }
        }
        const bool repeated = std::any_of(attributes.begin(), attributes.end(),
            [&](const RawAttribute& a) { return a.name.compare(attribute.name, Qt::CaseInsensitive) == 0; });
        if (!repeated)
            attributes.push_back(attribute);
    }
}

const RawAttribute* Find(const std::vector<RawAttribute>& attributes, QLatin1String name)
{
    for (const RawAttribute& a : attributes) {
        if (Is(a.name, name))
            return &a;
    }
    return nullptr;
}

QStringView ValueOf(QStringView tag, const RawAttribute* attribute)
{
    return attribute && attribute->start >= 0 ? tag.mid(attribute->start, attribute->length) : QStringView();
}

bool IsBlank(QStringView value)
{
    return std::all_of(value.begin(), value.end(), IsHtmlSpace);
}

// Whether a reader meets the attribute's value as text on this element.
bool IsReadAttribute(
    QStringView tag, QStringView element, const std::vector<RawAttribute>& all, const RawAttribute& attribute)
{
    const QStringView name = attribute.name;
    // Told by its length and first letter first: most attributes (class,
    // href, id) are none of these. Only ASCII letters fold to these letters.
    const char16_t first = name.isEmpty() ? 0 : char16_t(name[0].unicode() | 0x20);
    switch (name.size()) {
    case 3: // alt
    case 10: // aria-label
    case 16: // aria-description
        if (first != u'a')
            return false;
        break;
    case 5: // title, label, value
        if (first != u't' && first != u'l' && first != u'v')
            return false;
        break;
    case 7: // content
        if (first != u'c')
            return false;
        break;
    case 11: // placeholder
        if (first != u'p')
            return false;
        break;
    default:
        return false;
    }
    if (Is(name, QLatin1String("title")) || Is(name, QLatin1String("placeholder"))
        || Is(name, QLatin1String("aria-label")) || Is(name, QLatin1String("aria-description")))
        return true;
    if (Is(name, QLatin1String("alt")))
        return !Is(element, QLatin1String("img"));
    if (Is(name, QLatin1String("label")))
        return Is(element, QLatin1String("option")) || Is(element, QLatin1String("optgroup"))
            || Is(element, QLatin1String("track"));
    if (Is(name, QLatin1String("value"))) {
        const QStringView type = ValueOf(tag, Find(all, QLatin1String("type"))).trimmed();
        return Is(element, QLatin1String("input"))
            && (Is(type, QLatin1String("button")) || Is(type, QLatin1String("submit"))
                || Is(type, QLatin1String("reset")));
    }
    if (Is(name, QLatin1String("content"))) {
        const QStringView meta = ValueOf(tag, Find(all, QLatin1String("name"))).trimmed();
        return Is(element, QLatin1String("meta"))
            && (Is(meta, QLatin1String("description")) || Is(meta, QLatin1String("keywords")));
    }
    return false;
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

namespace {

// Folded as the case-insensitive comparisons fold, cheaply for ASCII.
char16_t Folded(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    return QChar::toCaseFolded(u);
}

// Whether `name` (lower-case ASCII) ends at `end` in `text`, in any letter case.
bool EndsWithName(QStringView text, qsizetype end, QLatin1String name)
{
    if (end < name.size())
        return false;
    // From the last letter: the names that do stand before "=" (class,
    // href, id) end in other letters.
    const qsizetype from = end - name.size();
    for (qsizetype i = name.size(); i-- > 0;) {
        if (Folded(text[from + i]) != char16_t(name[i].unicode()))
            return false;
    }
    return true;
}

// Whether `named(end, equals)` holds for an "=" of the tag, with `end` where
// the name before it ends (blanks may stand between). A value needs its
// name and its "=": most tags name none that matters, and are told without
// being parsed.
template <typename Named> bool AnyEquals(QStringView tag, Named named)
{
    return AnyCharAt(tag, u'=', [&](qsizetype equals) {
        qsizetype end = equals;
        while (end > 0 && IsHtmlSpace(tag[end - 1]))
            --end;
        return named(end, equals);
    });
}

// Its length known when compiled, not counted at every class.
constexpr std::u16string_view kNoTranslate = u"notranslate";

// Whether `word` stands in `text` as written.
bool Holds(QStringView text, std::u16string_view word)
{
    const char16_t* c = text.utf16();
    return AnyCharAt(text, word[0], [&](qsizetype i) {
        return text.size() - i >= qsizetype(word.size()) && std::equal(word.begin(), word.end(), c + i);
    });
}

// The value after the "=" at `equals`, as ParseAttributes reads it, or
// a little more: a tag's closing ">" may end it.
QStringView ValueAfter(QStringView tag, qsizetype equals)
{
    qsizetype start = equals + 1;
    while (start < tag.size() && IsHtmlSpace(tag[start]))
        ++start;
    if (start < tag.size() && (tag[start] == u'"' || tag[start] == u'\'')) {
        const qsizetype close = FindChar(tag, tag[start].unicode(), start + 1);
        return tag.mid(start + 1, (close < 0 ? tag.size() : close) - start - 1);
    }
    qsizetype stop = start;
    while (stop < tag.size() && !IsHtmlSpace(tag[stop]))
        ++stop;
    return tag.mid(start, stop - start);
}

// Whether a name a reader meets the value of may end at `end`: title,
// placeholder, aria-label, aria-description, alt, label, value or content.
// Told by its last letter first; label stands for aria-label too.
bool EndsWithReadName(QStringView tag, qsizetype end)
{
    if (end == 0)
        return false;
    switch (Folded(tag[end - 1])) {
    case u'e':
        return EndsWithName(tag, end, QLatin1String("title"))
            || EndsWithName(tag, end, QLatin1String("value"));
    case u'r':
        return EndsWithName(tag, end, QLatin1String("placeholder"));
    case u'l':
        return EndsWithName(tag, end, QLatin1String("label"));
    case u'n':
        return EndsWithName(tag, end, QLatin1String("aria-description"));
    case u't':
        return EndsWithName(tag, end, QLatin1String("alt"))
            || EndsWithName(tag, end, QLatin1String("content"));
    default:
        return false;
    }
}

// Whether a name that marks a tag may end at `end`: spellcheck, translate,
// or class with "notranslate" (compared exactly) after its "=".
bool EndsWithMarkName(QStringView tag, qsizetype end, qsizetype equals)
{
    if (end == 0)
        return false;
    switch (Folded(tag[end - 1])) {
    case u'k':
        return EndsWithName(tag, end, QLatin1String("spellcheck"));
    case u'e':
        return EndsWithName(tag, end, QLatin1String("translate"));
    case u's':
        return EndsWithName(tag, end, QLatin1String("class")) && Holds(ValueAfter(tag, equals), kNoTranslate);
    default:
        return false;
    }
}

} // namespace

std::vector<TagValue> ReadableValues(QStringView tag, bool alt, bool attributes)
{
    std::vector<TagValue> values;
    if (tag.size() < 3 || tag[0] != u'<' || tag[1].unicode() >= 0x80 || !tag[1].isLetter())
        return values;
    const bool img = MayHoldAltValue(tag) && (tag.size() == 4 || IsHtmlSpace(tag[4]) || tag[4] == u'/');
    if (alt && img) {
        const AltValue value = GetAltValue(tag);
        if (!SkipBlanks(value.value).isEmpty())
            values.push_back(
                { QStringLiteral("alt"), QStringLiteral("img"), value.position, value.value.size() });
    }
    if (!attributes || !AnyEquals(tag, [&](qsizetype end, qsizetype) { return EndsWithReadName(tag, end); }))
        return values;
    QStringView element;
    const std::vector<RawAttribute> all = ParseAttributes(tag, element);
    for (const RawAttribute& a : all) {
        if (a.start < 0 || IsBlank(tag.mid(a.start, a.length)) || !IsReadAttribute(tag, element, all, a))
            continue;
        const TagValue value { a.name.toString().toLower(), element.toString().toLower(), a.start + 1,
            a.length };
        // The ALT value's own reading may differ on a broken tag: never two
        // values over the same characters.
        const bool overlaps = std::any_of(values.begin(), values.end(), [&](const TagValue& v) {
            return v.position < value.position + value.length && value.position < v.position + v.length;
        });
        if (!overlaps)
            values.push_back(value);
    }
    std::sort(values.begin(), values.end(),
        [](const TagValue& a, const TagValue& b) { return a.position < b.position; });
    return values;
}

bool IsMarkedNotToCheck(QStringView tag)
{
    if (tag.size() < 3 || tag[0] != u'<' || tag[1].unicode() >= 0x80 || !tag[1].isLetter())
        return false;
    if (!AnyEquals(tag, [&](qsizetype end, qsizetype equals) { return EndsWithMarkName(tag, end, equals); }))
        return false;
    QStringView element;
    const std::vector<RawAttribute> all = ParseAttributes(tag, element);
    if (Is(ValueOf(tag, Find(all, QLatin1String("spellcheck"))).trimmed(), QLatin1String("false"))
        || Is(ValueOf(tag, Find(all, QLatin1String("translate"))).trimmed(), QLatin1String("no")))
        return true;
    const QStringView classes = ValueOf(tag, Find(all, QLatin1String("class")));
    qsizetype i = 0;
    while (i < classes.size()) {
        while (i < classes.size() && IsHtmlSpace(classes[i]))
            ++i;
        const qsizetype start = i;
        while (i < classes.size() && !IsHtmlSpace(classes[i]))
            ++i;
        if (classes.mid(start, i - start) == QLatin1String("notranslate"))
            return true;
    }
    return false;
}

std::optional<QString> AttributeValue(QStringView tag, QLatin1String name)
{
    QStringView element;
    const std::vector<RawAttribute> all = ParseAttributes(tag, element);
    const RawAttribute* found = Find(all, name);
    if (!found)
        return std::nullopt;
    return ValueOf(tag, found).toString();
}

QString ValuePlace(const QString& attribute, const QString& element)
{
    const QString name = attribute == QLatin1String("alt") ? QStringLiteral("ALT text") : attribute;
    return QStringLiteral("in the ") + name + QStringLiteral(" of <") + element + QLatin1Char('>');
}

QString CheckReadableValues(AltContext& context, const QString& tag, const std::vector<TagValue>& values,
    const SpellCheckFunction& spellCheckBuffer)
{
    if (values.empty())
        return tag;
    const QString spaced = TabsToSpaces(tag);
    QString result;
    qsizetype done = 0;
    for (const TagValue& value : values) {
        const qsizetype start = value.position - 1;
        // The context is the tag as read: the span of a word in the file
        // is measured from it.
        context.strAltBefore = spaced.left(start);
        context.strAltAfter = spaced.mid(start + value.length);
        context.intAltPos = value.position;
        context.strAttribute = value.attribute;
        context.strElement = value.element;
        context.quote
            = start > 0 && (tag[start - 1] == u'"' || tag[start - 1] == u'\'') ? tag[start - 1] : QChar();
        const QString written = tag.mid(start, value.length);
        context.strAltValue = written;
        context.booCheckingAlt = true;
        const QString corrected = spellCheckBuffer(written);
        context.booCheckingAlt = false;
        result += QStringView(tag).mid(done, start - done);
        result += corrected;
        done = start + value.length;
    }
    result += QStringView(tag).mid(done);
    return result;
}

} // namespace vs
