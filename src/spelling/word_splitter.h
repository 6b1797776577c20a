#pragma once

#include <QString>
#include <QStringView>

namespace vs {

// A word of a text to check: where it stands, references included.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    // Only ASCII letters and digits: the word is its own looked-up form.
    bool plain = false;
};

struct SplitOptions {
    // A hyphen between letters joins a compound into one word (checked as
    // Hunspell checks compounds); otherwise each part is a word of its own.
    bool joinHyphens = true;
};

// Finds the words of a text one after the other. A word may contain inner
// apostrophes (' and the curly ones), inner digits, inner hyphens and, inside
// a word, the references that stand for an apostrophe or a soft hyphen; any
// other character reference separates words.
class WordSplitter {
public:
    WordSplitter(QStringView text, SplitOptions options)
        : text_(text)
        , options_(options)
    {
    }

    // The next word that starts at or after `from`; false at the end of the
    // text. Numbers, character references, URLs, e-mail addresses and host
    // names are stepped over: they are never looked up.
    bool Next(qsizetype from, WordSpan* span) const;

private:
    bool ChunkIsSkipped(qsizetype start, qsizetype end) const;
    qsizetype ChunkEnd(qsizetype start, bool* marked) const;
    // The end of the word at start; `letter`: whether it holds a letter.
    // [start, alnumEnd) are known to be ASCII letters and digits, with a
    // letter among them when alnumLetter is set.
    qsizetype WordEnd(
        qsizetype start, qsizetype chunkEnd, bool* letter, qsizetype alnumEnd, bool alnumLetter) const;
    qsizetype JoinerLength(qsizetype at, qsizetype chunkEnd) const;

    QStringView text_;
    SplitOptions options_;
    mutable qsizetype chunkStart_ = -1;
    mutable qsizetype chunkEnd_ = -1;
    mutable bool chunkMarked_ = false;
    // The chunk's leading run of ASCII letters and digits: its end, and whether it has a letter.
    mutable qsizetype chunkAlnumEnd_ = -1;
    mutable bool chunkAlnumLetter_ = false;
};

// The form of a word that is looked up: curly apostrophes and apostrophe
// references become ', soft hyphens (the character or its reference) vanish.
QString NormalizeWord(QStringView word);
// The same into a buffer the caller keeps, so that a long check allocates nothing per word.
void NormalizeWordInto(QStringView word, QString* normalized);
// The word itself when it is already in that form (most are), else its form
// written into `buffer`.
QStringView NormalizedView(QStringView word, QString* buffer);

// True for a run of characters between blanks that is stepped over whole:
// a URL, an e-mail address, a host name, a file name with a known extension
// (Xtrans.h), a path (/usr/src, C:\Windows, ~/.config) or an identifier
// joined by "_" (parsedate_tz). The word loop asks it of text that a tag cuts.
bool IsSteppedOverChunk(QStringView chunk);

// Length of the character reference (&name; &#123; &#x1F;) at `at`, or 0.
qsizetype ReferenceLength(QStringView text, qsizetype at);

bool HasDigit(QStringView word);
// True when the word has letters and none of them is lower case.
bool IsAllCaps(QStringView word);

} // namespace vs
