#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vs {

// colInlineTags: the tags that may stand inside a word (spe<B>ll</B>ing),
// keyed by upper-case name: B, BIG, ... A, then the same 18 with a slash.
class InlineTagList {
public:
    void Clear()
    {
        keys_.clear();
        order_.clear();
    }
    void Add(const QString& key);
    bool Contains(const QString& key) const { return keys_.contains(key); }
    qsizetype Count() const { return order_.size(); }
    // The keys in the order they were added.
    const QStringList& Keys() const { return order_; }

private:
    QHash<QString, int> keys_; // item = number in order (never used)
    QStringList order_;
};

// Replaces the list by the 36 inline tag names.
void BuildInlineTagList(InlineTagList& colInlineTags);
// The tag's name is in the list; false for a tag without a name (the empty
// tag, the end of a file) and for a name followed by a line end or TAB.
bool IsInlineTag(const InlineTagList& colInlineTags, QStringView tag);

} // namespace vs
