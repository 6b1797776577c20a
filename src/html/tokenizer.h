#pragma once

#include <QString>
#include <QStringView>

// The character reader and the tokeniser over the current file of a run.
//
// A token is a run of text and the tag that ends it. The text holds every line
// end as CR LF; a tag starts at a "<" followed by a letter, "/", "!" or "?"
// (any other "<" is text, as in HTML) and runs to the next ">" (or is a whole comment from
// "<!--" to the first "-->") and keeps its line ends as single LF. The last
// token of a file carries the end-of-data marker "< <<E>> >" as its tag. A text
// run that would grow longer than 8191 characters is cut after its last blank
// (else its last other delimiter, else at the limit) before the limit, so that
// no word is cut in two: the token then has an empty tag and booBufferOverflow
// is set, and the next token goes on with the next character.
//
// Nothing is lost: a tag or comment that runs into the end of the data is
// delivered whole as the tag of its token (booTagUnterminated set), and the
// next token brings the end marker with empty text. So for every file, joining
// TextToFileForm(text) + TagToFileForm(tag) of all tokens but the marker gives
// back the decoded data, followed by one line end of the file's style when the
// data did not end in one (format.lastLineEndAdded).
//
// Skipped contents. With state.booSkipScript, a SCRIPT or STYLE start tag
// opens content that the reader does not cut into tokens: everything up to the
// matching end tag (names compared without regard to case; a "<" inside does
// not start a tag) comes as one token with empty text, the content and the end
// tag as its tag, and booSkipped set. With state.booSkipCode the same holds for
// PRE, CODE, KBD, SAMP, VAR and TT, and with state.booSkipMarked for any
// element marked spellcheck="false", translate="no" or class "notranslate"
// (nested elements of the same name are counted, comments stepped over). The token whose tag opens such
// content has booOpensSkip set. Content that never ends runs to the end of the data.
// With the options off nothing is skipped but the text after a comment
// "<!-- spellcheck: off -->" (CommentSwitch): it is skipped up to and
// including the next comment "<!-- spellcheck: on -->", or to the end.
//
// GetNextToken does not yield to the window itself: the run's token loop lets
// pending events run at the top of every pass, right after each token.
namespace vs {

struct ReaderState;

inline const QString kEndOfDataMarker = QStringLiteral("< <<E>> >");
inline constexpr qsizetype kMaxTextRun = 8191;

struct Token {
    QString strText;
    QString strTag;
    bool booSkipped = false; // strTag is skipped content and its end tag
    bool booOpensSkip = false; // strTag opens skipped content
    // strTag is marked not to be checked (IsMarkedNotToCheck); told only
    // when the reader skips marked elements.
    bool booMarked = false;
    bool IsEndOfData() const { return strTag == kEndOfDataMarker; }
};

struct NextChar {
    QChar c;
    bool got = false; // false at the end of the data (or on a stop request); c is then CR
};

struct ReadResult {
    QString text;
    bool endOfData = false;
};

// Whether a tag is a comment (starts with "<!--"): asked of every tag, so
// told by its characters rather than the general comparison.
inline bool IsCommentTag(QStringView tag)
{
    return tag.size() >= 4 && tag[0] == u'<' && tag[1] == u'!' && tag[2] == u'-' && tag[3] == u'-';
}

// Whether a tag closes itself (ends with "/>").
inline bool IsSelfClosingTag(QStringView tag)
{
    const qsizetype n = tag.size();
    return n >= 2 && tag[n - 2] == u'/' && tag[n - 1] == u'>';
}

// The next character of the stored lines.
NextChar GetNextChar(ReaderState& state);
// Characters up to and including the terminator, found without regard to case.
ReadResult ReadUntil(ReaderState& state, const QString& terminator);
Token GetNextToken(ReaderState& state);
// The same, reusing the storage of token (for loops that keep nothing).
void GetNextToken(ReaderState& state, Token& token);

} // namespace vs
