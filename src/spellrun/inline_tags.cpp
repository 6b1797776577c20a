#include "spellrun/inline_tags.h"

#include "spellrun/text_utils.h"

namespace vs {

void InlineTagList::Add(const QString& key)
{
    if (keys_.contains(key))
        return;
    order_.append(key);
    keys_.insert(key, int(order_.size()));
}

void BuildInlineTagList(InlineTagList& colInlineTags)
{
    static const char* const kNames[] = { "B", "BIG", "BLINK", "EM", "FONT", "I", "NOBR", "S", "SAMP",
        "SMALL", "STRIKE", "STRONG", "SUB", "SUP", "TT", "U", "VAR", "A" };
    colInlineTags.Clear();
    for (const char* name : kNames)
        colInlineTags.Add(QString::fromLatin1(name));
    for (const char* name : kNames)
        colInlineTags.Add(QLatin1Char('/') + QString::fromLatin1(name));
}

bool IsInlineTag(const InlineTagList& colInlineTags, QStringView tag)
{
    // Every tag of a page comes here: the name is found and upper-cased on the
    // stack, exactly as GetTagName does it. No inline name is longer than 7.
    constexpr qsizetype kLongest = 7;
    const qsizetype a = tag.size();
    if (a < 3)
        return false; // no name, the empty name or "<>"
    const qsizetype blank = tag.left(kLongest + 3).indexOf(QLatin1Char(' '));
    qsizetype length = 0;
    if (blank >= 0)
        length = blank - 1; // a blank right after "<" gives the name " ", never inline
    else if (a <= kLongest + 3)
        length = a - 2;
    else
        return false;
    if (length < 1 || length > kLongest)
        return false;
    char16_t name[kLongest];
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = tag[1 + i].unicode();
        if (c >= 128) {
            const std::optional<QString> full = GetTagName(tag);
            return full && colInlineTags.Contains(*full);
        }
        name[i] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    }
    return colInlineTags.Contains(QString::fromRawData(reinterpret_cast<const QChar*>(name), length));
}

} // namespace vs
