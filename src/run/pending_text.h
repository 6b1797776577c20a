#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <utility>
#include <vector>

namespace vs {

// Empties a string keeping its storage. Most of the strings the word loop
// empties for every token are empty already, and resize() is a library call.
inline void EmptyKeeping(QString& s)
{
    if (!s.isEmpty())
        s.resize(0);
}

// Raw HTML read but not yet written (strPendingText): text and tags in their
// original order and form, as the tokeniser delivered them (text with CR LF,
// tags with LF). Each piece remembers whether it is text or a tag, so that it
// can go back in the file's own form.
//
// Most pieces are written within the token that brought them, so a piece of
// the token being read may stay a view of the token's own string
// (AppendTokenText, AppendTokenTag): the string must neither change nor go
// until Keep(), which copies the views in; the word loop keeps them at the
// end of every token. Positions count the pieces joined, views or not.
class PendingText {
public:
    struct Piece {
        qsizetype start = 0;
        qsizetype length = 0;
        bool isTag = false;
        // The viewed characters, until they are kept; null for a kept piece.
        mutable const QChar* view = nullptr;
    };

    void AppendText(QStringView text) { Append(text, false, false); }
    void AppendTag(QStringView tag) { Append(tag, true, false); }
    void AppendTokenText(QStringView text) { Append(text, false, true); }
    void AppendTokenTag(QStringView tag) { Append(tag, true, true); }
    // Copies every viewed piece in.
    void Keep() const
    {
        if (kept_ < size_)
            KeepViews();
    }
    // Keeps its storage: the pending text is refilled for every token.
    void Clear()
    {
        EmptyKeeping(raw_);
        pieces_.clear();
        size_ = 0;
        kept_ = 0;
    }
    bool IsEmpty() const { return size_ == 0; }
    // The number of raw characters, as Joined().size() counts them.
    qsizetype Size() const { return size_; }
    // The pieces joined, as strOriginalHTML and strWordHTML show them.
    const QString& Joined() const
    {
        Keep();
        return raw_;
    }
    const std::vector<Piece>& Pieces() const { return pieces_; }
    // The characters of one of Pieces().
    QStringView Text(const Piece& piece) const
    {
        return piece.view ? QStringView(piece.view, piece.length)
                          : QStringView(raw_).mid(piece.start, piece.length);
    }
    // Calls visit(part, isTag) for the share of each piece that falls in the
    // raw characters [from, to), in order; a range may cut a piece at either end.
    template <class Visit> void ForEachPieceIn(qsizetype from, qsizetype to, Visit visit) const
    {
        for (const Piece& piece : pieces_) {
            const qsizetype first = std::max(from, piece.start);
            const qsizetype last = std::min(to, piece.start + piece.length);
            if (first < last)
                visit(Text(piece).mid(first - piece.start, last - first), piece.isTag);
        }
    }

private:
    void Append(QStringView s, bool isTag, bool view);
    void KeepViews() const;

    // The kept pieces' characters, [0, kept_): kept pieces come first.
    mutable QString raw_;
    std::vector<Piece> pieces_;
    qsizetype size_ = 0;
    mutable qsizetype kept_ = 0;
};

// A list of tags (colPreceding, colEmbedded) whose strings are kept and
// refilled: the word loop gathers tags for nearly every token, and a list of
// shared strings kept each token's buffer alive, so that the reader had to
// allocate new ones. Clear() keeps the strings' storage.
class TagList {
public:
    void Append(QStringView tag)
    {
        if (count_ == qsizetype(slots_.size()))
            slots_.emplace_back();
        QString& slot = slots_[size_t(count_++)];
        slot.resize(0);
        slot.append(tag);
    }
    TagList& operator<<(QStringView tag)
    {
        Append(tag);
        return *this;
    }
    void clear() { count_ = 0; }
    bool isEmpty() const { return count_ == 0; }
    qsizetype size() const { return count_; }
    const QString& operator[](qsizetype i) const { return slots_[size_t(i)]; }
    std::vector<QString>::const_iterator begin() const { return slots_.begin(); }
    std::vector<QString>::const_iterator end() const { return slots_.begin() + count_; }
    // The items concatenated in order.
    QString Joined() const;

private:
    std::vector<QString> slots_;
    qsizetype count_ = 0;
};

// Where each character of a checked text came from in the raw pending text:
// [first, second) of Joined(). A decoded reference covers its whole reference.
using CharMap = std::vector<std::pair<qsizetype, qsizetype>>;

// The text pieces of the pending text joined, with every character reference
// decoded as HTML decodes it when `decode` is set, and, when map is given,
// where each character came from.
QString CheckTextOf(const PendingText& pending, bool decode, CharMap* map);
// The same without the map, into `out`, whose storage is reused.
void CheckTextInto(const PendingText& pending, bool decode, QString& out);

} // namespace vs
