#include "html/inline_tags.h"

#include "html/text_utils.h"

#include <algorithm>

namespace vs {

void InlineTagList::Add(const QString& key)
{
    if (keys_.contains(key))
        return;
    order_.append(key);
    keys_.insert(key, int(order_.size()));
    if (const std::uint64_t packed = Pack(key)) {
        packed_.insert(std::lower_bound(packed_.begin(), packed_.end(), packed), packed);
    }
}

std::uint64_t InlineTagList::Pack(QStringView key)
{
    if (key.size() > kPackedLength)
        return 0;
    std::uint64_t packed = std::uint64_t(key.size()) << 56;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c >= 128)
            return 0;
        packed |= std::uint64_t(c) << (8 * i);
    }
    return packed;
}

bool InlineTagList::ContainsPacked(std::uint64_t packed) const
{
    return std::binary_search(packed_.begin(), packed_.end(), packed);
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
    qsizetype blank = -1;
    for (qsizetype i = 0, n = std::min(a, kLongest + 3); i < n && blank < 0; ++i) {
        if (tag[i] == u' ')
            blank = i;
    }
    qsizetype length = 0;
    if (blank >= 0)
        length = blank - 1; // a blank right after "<" gives the name " ", never inline
    else if (a <= kLongest + 3)
        length = a - 2;
    else
        return false;
    if (length < 1 || length > kLongest)
        return false;
    static_assert(kLongest == InlineTagList::kPackedLength);
    std::uint64_t packed = std::uint64_t(length) << 56;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = tag[1 + i].unicode();
        if (c >= 128) {
            const std::optional<QString> full = GetTagName(tag);
            return full && colInlineTags.Contains(*full);
        }
        packed |= std::uint64_t(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) << (8 * i);
    }
    return colInlineTags.ContainsPacked(packed);
}

} // namespace vs
