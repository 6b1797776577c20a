#pragma once

#include "base/file_format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

namespace vs {

class clsGlyphs;
struct RunState;
struct TextReplacement;

// Raw HTML read but not yet written (strPendingText): text and tags in their
// original order and form, as the tokeniser delivered them (text with CR LF,
// tags with LF). Each piece remembers whether it is text or a tag, so that it
// can go back in the file's own form.
class PendingText {
public:
    struct Piece {
        qsizetype start = 0;
        qsizetype length = 0;
        bool isTag = false;
    };

    void AppendText(QStringView text) { Append(text, false); }
    void AppendTag(QStringView tag) { Append(tag, true); }
    // Keeps its storage: the pending text is refilled for every token.
    void Clear()
    {
        raw_.resize(0);
        pieces_.clear();
    }
    bool IsEmpty() const { return raw_.isEmpty(); }
    // The pieces joined, as strOriginalHTML and strWordHTML show them.
    const QString& Joined() const { return raw_; }
    const std::vector<Piece>& Pieces() const { return pieces_; }

private:
    void Append(QStringView s, bool isTag);

    QString raw_;
    std::vector<Piece> pieces_;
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

// The text pieces of the pending text joined, decoded with ConvertEntities
// (letters only) when `decode` is set, and, when map is given, where each
// character came from.
QString CheckTextOf(const PendingText& pending, bool decode, const clsGlyphs& glyphs, CharMap* map);
// The same without the map, into `out`, whose storage is reused.
void CheckTextInto(const PendingText& pending, bool decode, const clsGlyphs& glyphs, QString& out);

// A place where the output differs from what was read: the output's
// characters [outputStart, outputStart + outputLength) stand where the file
// had `raw` (both in file form). Kept only when a log is set.
struct OutputEdit {
    qsizetype outputStart = 0;
    qsizetype outputLength = 0;
    QString raw;
};

// The output of one file, gathered in memory in the file's own form: text
// written in token form gets the file's line ends back, tags theirs.
class OutputFile {
public:
    // sizeHint: about how long the output will be (the text read), so that it grows once.
    void Open(const FileFormat& format, qsizetype sizeHint = 0);
    void WriteText(QStringView tokenText);
    void WriteTag(QStringView tag);
    // Text that is already in file form (a replacement, the unread rest of a file).
    void WriteFileForm(QStringView text) { contents_ += text; }
    const QString& Contents() const { return contents_; }
    // The whole file, encoded as it was read; a final line end that the reader
    // supplied is left out again.
    QByteArray EncodedBytes() const;
    void Clear() { contents_.clear(); }
    const FileFormat& Format() const { return format_; }
    QString TextToFile(QStringView tokenText) const;
    QString TagToFile(QStringView tag) const;

    // Where the output differs from the file (for checks of the writers).
    void SetEditLog(std::vector<OutputEdit>* log) { edits_ = log; }
    void LogEdit(qsizetype start, const QString& raw)
    {
        if (edits_)
            edits_->push_back({ start, contents_.size() - start, raw });
    }

private:
    FileFormat format_;
    QString contents_;
    std::vector<OutputEdit>* edits_ = nullptr;
};

// A replacement as HTML: &, < and > become &amp;, &lt; and &gt;.
QString EscapeReplacement(QStringView text);

// The raw characters [from, to) of the pending text in the file's form.
QString FileFormOf(const OutputFile& output, const PendingText& pending, qsizetype from, qsizetype to);

// The writers of the word loop. Each adds no line end of its own and keeps
// strContextBefore (UpdateContext) up to date.
void WriteOutput(RunState& state, QStringView text, QStringView tag);
// The items of the list as tags, in order; the list becomes empty.
void WriteTagList(RunState& state, TagList& list);
// Appends to strContextBefore, cut first to its last 500 characters.
void UpdateContext(RunState& state, QStringView text, QStringView tag);
// The pending text exactly as read.
void WritePending(RunState& state, const PendingText& pending);
// The pending text with each replacement written over exactly the raw span of
// the word it replaces (as HTML, see EscapeReplacement); tags that stood inside
// such a span follow the replacement. Everything else comes back as read.
void WritePendingReplaced(RunState& state, const PendingText& pending,
    const std::vector<TextReplacement>& replacements, const CharMap& map);
// Writes the preceding tags and the pending text (the open fragment and its
// embedded tags); at the end of the data this writes a tag that never ended.
void FlushPending(RunState& state);
// Skip File keeping the changes: writes the preceding tags, the pending text
// and the unread rest of the file unchanged; the reader reaches the end of the data.
bool DumpFileToDisk(RunState& state);

} // namespace vs
