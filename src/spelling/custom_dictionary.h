#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace vs {

// A custom dictionary file (.vtc): UTF-8 text, one word per line, lines
// ending in CR LF (LF and a lone CR are also read). A list that is not valid
// UTF-8 (brought over from an older system) is read as Windows-1252 and
// added to in it. Words added at run time are appended to the file at once,
// so nothing the user added is lost.
class CustomDictionary {
public:
    // Entries longer than this are kept in the file but are not words.
    static constexpr int kMaxEntryLength = 100;

    struct Result {
        int code = 0; // SpellResult
        QString message;
    };

    // Reads a file: 5 missing, 7 unreadable, 10 not text (a NUL byte, or too
    // large), 14 the last line has no line end.
    static std::unique_ptr<CustomDictionary> Open(const QString& path, Result* result);
    // Creates an empty file; a file that already exists is left alone and
    // reported (8), so that nothing is ever truncated here.
    static Result Create(const QString& path);

    // Exact, or a capitalised or all-capitals form of a listed word.
    bool Contains(const QString& word) const;
    // Appends one line (CR LF), then syncs it to disk; a write that takes only
    // part of the line is followed by the rest. On any failure the file is cut
    // back to its old size and the word is not added. A word that a
    // Windows-1252 list cannot hold turns the list into UTF-8 (one strict
    // rewrite, every word kept).
    Result Append(const QString& word);
    // Takes words this list's Append wrote back out: one strict rewrite of the
    // file without their lines, every other line kept byte for byte. Nothing
    // is written when none of them is in the file.
    Result Remove(const QStringList& words);
    // Words the file keeps but the list does not know for now: appending one
    // again writes nothing and makes it known. Revealed puts them all back.
    void Hide(const QStringList& words);
    void RevealHidden();

    const QString& path() const { return path_; }
    const QSet<QString>& words() const { return words_; }
    int skippedLines() const { return skippedLines_; }

private:
    CustomDictionary() = default;
    QByteArray encodedLine(const QString& word) const;
    Result RewriteAsUtf8(const QString& word);

    QString path_;
    QSet<QString> words_;
    QSet<QString> hidden_;
    int skippedLines_ = 0;
    bool windows1252_ = false;
};

} // namespace vs
