#include "html/inline_tags.h"

#include "html/text_utils.h"

#include <algorithm>

namespace vs {
namespace {

bool IsTagNameEnd(QChar c)
{
    return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r' || c == u'\f' || c == u'/';
}

} // namespace

void InlineTagList::Add(const QString& key)
{
    if (keys_.contains(key))
        return;
    order_.append(key);
    keys_.insert(key, int(order_.size()));
    if (const std::uint64_t packed = Pack(key))
        packed_.insert(packed);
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
    return packed_.contains(packed);
}

void BuildInlineTagList(InlineTagList& colInlineTags)
{
    // The 18 tags of the old list first, then HTML5's phrasing elements that
    // stand inside a word as written (spe<span>ll</span>ing).
    static const char* const kNames[] = { "B", "BIG", "BLINK", "EM", "FONT", "I", "NOBR", "S", "SAMP",
        "SMALL", "STRIKE", "STRONG", "SUB", "SUP", "TT", "U", "VAR", "A", "ABBR", "BDI", "BDO", "CITE",
        "CODE", "DATA", "DEL", "DFN", "INS", "KBD", "LABEL", "MARK", "Q", "SPAN", "TIME", "WBR" };
    colInlineTags.Clear();
    for (const char* name : kNames)
        colInlineTags.Add(QString::fromLatin1(name));
    for (const char* name : kNames)
        colInlineTags.Add(QLatin1Char('/') + QString::fromLatin1(name));
}

bool IsInlineTag(const InlineTagList& colInlineTags, QStringView tag)
{
    // Every tag of a page comes here: the name is found and upper-cased on the
    // stack. It ends at any blank (line breaks and tabs included), at a "/"
    // after it (<b/>) or at the tag's end. No inline name is longer than 7.
    constexpr qsizetype kLongest = 7;
    const qsizetype a = tag.size();
    if (a < 3)
        return false; // no name, the empty name or "<>"
    // The name with its leading "/", from tag[1] to before `end`; the last
    // character of the tag is its ">".
    const qsizetype first = tag[1] == u'/' ? 2 : 1;
    const qsizetype limit = std::min(a - 1, kLongest + 2);
    qsizetype end = first;
    while (end < limit && !IsTagNameEnd(tag[end]))
        ++end;
    if (end == first || end - 1 > kLongest)
        return false; // no name (a blank right after "<"), or one too long
    const qsizetype length = end - 1;
    static_assert(kLongest == InlineTagList::kPackedLength);
    std::uint64_t packed = std::uint64_t(length) << 56;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = tag[1 + i].unicode();
        if (c >= 128) {
            const std::optional<QString> full = GetTagName(tag.left(end).toString() + QLatin1Char('>'));
            return full && colInlineTags.Contains(*full);
        }
        packed |= std::uint64_t(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) << (8 * i);
    }
    return colInlineTags.ContainsPacked(packed);
}

} // namespace vs
