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
    const std::optional<QString> name = GetTagName(tag);
    return name && colInlineTags.Contains(*name);
}

} // namespace vs
