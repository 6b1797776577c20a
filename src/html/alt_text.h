#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace vs {

struct AltValue {
    QString value;
    qsizetype position = 0; // 1-based position of the value in its tag; 0 = no value
};

// The ALT value of an IMG tag: <IMG SRC='a.gif' ALT='Some text'> gives Some text
// at position 23. Quoted (either quote) or bare values, blanks around "=", TAB
// separators and any letter case are understood; an ALT without a value, an
// empty value and a tag that is no IMG give no value. Never fails.
AltValue GetAltValue(QStringView tag);
// False for a tag that cannot hold an ALT value (it is no IMG tag): told by
// its first characters, for the loop that asks of every tag.
bool MayHoldAltValue(QStringView tag);

// What the word dialog shows of an ALT value while it is checked: that one
// is being checked, its 1-based position in its tag, and the tag before and
// after it (tabs replaced by blanks).
struct AltContext {
    bool booCheckingAlt = false;
    qsizetype intAltPos = 0;
    QString strAltBefore;
    QString strAltAfter;
    // The value as written (references not decoded, tabs kept).
    QString strAltValue;
    // The attribute ("alt", "title", ...) and its element, in lower case.
    QString strAttribute;
    QString strElement;
    // The quote around the value: '"', '\'' or none for a bare value.
    QChar quote;
};

// One attribute value of a start tag that a reader meets as text.
struct TagValue {
    QString attribute; // lower case
    QString element; // lower case
    qsizetype position = 0; // 1-based, as AltValue
    qsizetype length = 0;
};

// The values of a tag a reader meets, in the order they stand: with `alt`
// the ALT value of an IMG tag (as GetAltValue finds it); with `attributes`
// title, placeholder, aria-label, aria-description and alt of any other
// element, the label of OPTION, OPTGROUP and TRACK, the value of an INPUT of
// type button, submit or reset, and the content of META named description or
// keywords. Values that are empty or blank are left out, and so is a
// repeated attribute, which HTML ignores.
std::vector<TagValue> ReadableValues(QStringView tag, bool alt, bool attributes);

// Whether a start tag marks its element not to be checked: spellcheck="false",
// translate="no" (any letter case) or "notranslate" among its classes.
bool IsMarkedNotToCheck(QStringView tag);

// The value of an attribute of a start tag as written (references not
// decoded), or no result when the tag has no such attribute; an attribute
// without a value gives an empty one.
std::optional<QString> AttributeValue(QStringView tag, QLatin1String name);

// "in the title of <a>", "in the ALT text of <img>".
QString ValuePlace(const QString& attribute, const QString& element);

// The check of a text (SpellCheckBuffer of the checking loop): returns the
// text, corrected or not.
using SpellCheckFunction = std::function<QString(const QString&)>;

// Checks the ALT value of an IMG tag with spellCheckBuffer and returns the tag
// with the corrected value in place of exactly the value's characters (the
// rest of the tag, tabs included, unchanged). During the check `alt` is set.
// spellCheckBuffer gets the value as written and decodes it itself.
QString CheckAltText(AltContext& alt, const QString& tag, const SpellCheckFunction& spellCheckBuffer);
// The same for each of `values` (ReadableValues of the tag) in turn;
// `context` describes the value being checked.
QString CheckReadableValues(AltContext& context, const QString& tag, const std::vector<TagValue>& values,
    const SpellCheckFunction& spellCheckBuffer);
// CheckReadableValues of ReadableValues(tag, alt, attributes). Every tag of
// a page comes here and most hold no value: the check becomes a function
// object only for a tag that does.
template <typename Check>
QString CheckTagValues(
    AltContext& context, const QString& tag, bool alt, bool attributes, const Check& spellCheckBuffer)
{
    const std::vector<TagValue> values = ReadableValues(tag, alt, attributes);
    if (values.empty())
        return tag;
    return CheckReadableValues(context, tag, values, SpellCheckFunction(std::cref(spellCheckBuffer)));
}

} // namespace vs
