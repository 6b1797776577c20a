#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace vs {

// colInlineTags: the tags that may stand inside a word (spe<B>ll</B>ing),
// keyed by upper-case name: B, BIG, ... A, ABBR, ... WBR, then the same with a slash.
class InlineTagList {
public:
    void Clear()
    {
        keys_.clear();
        order_.clear();
        packed_.clear();
    }
    void Add(const QString& key);
    bool Contains(const QString& key) const { return keys_.contains(key); }
    // The same for a key of at most kPackedLength ASCII characters, given as
    // Pack gives it: every tag of a page is tested, without building a string.
    bool ContainsPacked(std::uint64_t packed) const;
    static constexpr qsizetype kPackedLength = 7;
    // The characters one byte each, the length in the top byte; 0 when the
    // key is longer than kPackedLength or has a character beyond ASCII.
    static std::uint64_t Pack(QStringView key);
    qsizetype Count() const { return order_.size(); }
    // The keys in the order they were added.
    const QStringList& Keys() const { return order_; }

private:
    QHash<QString, int> keys_; // item = number in order (never used)
    QStringList order_;
    // Asked of every tag: a hash costs less than a search of the sorted keys.
    QSet<std::uint64_t> packed_;
};

// Replaces the list by the inline tag names: the 18 old inline tags and
// HTML5's phrasing elements, each also with a slash.
void BuildInlineTagList(InlineTagList& colInlineTags);
// The tag's name is in the list; false for a tag without a name (the empty
// tag, the end of a file). The name ends at any blank, line ends and TAB
// included, and at a "/" after it (<b/>).
bool IsInlineTag(const InlineTagList& colInlineTags, QStringView tag);

} // namespace vs
