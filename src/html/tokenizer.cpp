#include "html/tokenizer.h"

#include "html/alt_text.h"
#include "html/comment_switch.h"
#include "html/reader_state.h"
#include "html/text_utils.h"

#include <algorithm>

namespace vs {
namespace {

// A terminator made of ASCII punctuation and digits only (such as "-->") has
// no case, no blank (which the initial window could match) and no line end, so
// it can be found with a plain search inside each line.
bool IsPlainTerminator(const QString& terminator)
{
    if (terminator.isEmpty())
        return false;
    for (QChar c : terminator) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7F || c.isLetter())
            return false;
    }
    return true;
}

ReadResult ReadUntilPlain(ReaderState& state, const QString& terminator)
{
    ReadResult result;
    FileLines& file = state.file;
    for (;;) {
        if (state.booStopRun || !file.EnsureChar(state.progress)) {
            result.endOfData = true;
            return result;
        }
        const QStringView rest = file.ContentRest();
        const qsizetype found = rest.indexOf(terminator);
        if (found >= 0) {
            result.text += rest.left(found + terminator.size());
            file.Consume(found + terminator.size());
            return result;
        }
        result.text += rest;
        result.text += QLatin1Char('\n');
        file.Consume(rest.size() + 1);
    }
}

ReadResult ReadUntilWindow(ReaderState& state, const QString& terminator)
{
    ReadResult result;
    const QString wanted = terminator.toUpper();
    QString window(terminator.size(), QLatin1Char(' '));
    for (;;) {
        const NextChar next = GetNextChar(state);
        if (!next.got) {
            result.endOfData = true;
            return result;
        }
        result.text += next.c;
        if (window.isEmpty())
            continue;
        window.remove(0, 1);
        window += next.c.toUpper();
        if (window == wanted)
            return result;
    }
}

// Appends one character of the tag (the LF at a line's end included).
QChar TakeTagChar(FileLines& file, Token& token)
{
    const QChar c = file.PeekChar();
    token.strTag += c;
    file.Consume(1);
    return c;
}

bool CollectTagRest(ReaderState& state, Token& token);

// Collects a tag whose "<" has been taken. False when the data ended first.
bool CollectTag(ReaderState& state, Token& token)
{
    FileLines& file = state.file;
    // Appended, not assigned: assigning a literal would drop the buffer the
    // tag reuses from token to token.
    token.strTag.resize(0);
    token.strTag += QLatin1Char('<');
    // Only the first three characters can make "<!--". When the line holds
    // them, one look decides; otherwise they are taken one by one.
    if (!state.booStopRun && file.EnsureChar(state.progress) && file.ContentRest().size() >= 3) {
        if (file.ContentRest().startsWith(u"!--")) {
            token.strTag += QLatin1String("!--");
            file.Consume(3);
            const ReadResult comment = ReadUntil(state, QStringLiteral("-->"));
            token.strTag += comment.text;
            return !comment.endOfData;
        }
        return CollectTagRest(state, token);
    }
    while (token.strTag.size() < 4) {
        if (state.booStopRun || !file.EnsureChar(state.progress))
            return false;
        if (TakeTagChar(file, token) == QLatin1Char('>'))
            return true;
        if (token.strTag == QLatin1String("<!--")) {
            // An unterminated comment runs to the end and is still a whole tag.
            const ReadResult comment = ReadUntil(state, QStringLiteral("-->"));
            token.strTag += comment.text;
            return !comment.endOfData;
        }
    }
    return CollectTagRest(state, token);
}

// Collects a tag whose "<" is the next character, into the empty tag of the token. Most tags end on the line
// they start on and are taken in one piece.
bool CollectTagAtLt(ReaderState& state, Token& token)
{
    FileLines& file = state.file;
    const QStringView rest = file.ContentRest();
    if (!state.booStopRun && rest.size() >= 4 && !IsCommentTag(rest)) {
        const qsizetype gt = FindChar(rest, u'>', 1);
        if (gt >= 0) {
            // The token's tag was emptied when its reading began.
            token.strTag.append(rest.left(gt + 1));
            file.Consume(gt + 1);
            return true;
        }
    }
    file.Consume(1);
    return CollectTag(state, token);
}

// The rest of a tag, up to and including its ">".
bool CollectTagRest(ReaderState& state, Token& token)
{
    FileLines& file = state.file;
    for (;;) {
        if (state.booStopRun || !file.EnsureChar(state.progress))
            return false;
        const QStringView rest = file.ContentRest();
        const qsizetype gt = FindChar(rest, u'>');
        if (gt >= 0) {
            token.strTag += rest.left(gt + 1);
            file.Consume(gt + 1);
            return true;
        }
        token.strTag += rest;
        token.strTag += QLatin1Char('\n');
        file.Consume(rest.size() + 1);
    }
}

bool IsNameEnd(QStringView text, qsizetype i)
{
    if (i >= text.size())
        return true; // the line ends here
    const char16_t c = text[i].unicode();
    // Asked of every character of every tag's name: ASCII is told without
    // the general test (its blanks are the same ones).
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'/' || c == u'>';
    return QChar::isSpace(c);
}

// `text` starts with "<name" (or "</name" when closing) followed by the end of the name.
bool StartsTagNamed(QStringView text, const QString& name, bool closing)
{
    const qsizetype from = closing ? 2 : 1;
    if (text.size() < from + name.size() || text[0] != u'<' || (closing && text[1] != u'/'))
        return false;
    // Asked at every "<" of skipped content: first characters that differ
    // (ASCII ones, whose case is plain) end it without the comparison.
    if (!name.isEmpty()) {
        const char16_t first = text[from].unicode(), wanted = name[0].unicode();
        if (first < 0x80 && wanted < 0x80 && (first | 0x20) != (wanted | 0x20))
            return false;
    }
    if (text.sliced(from, name.size()).compare(name, Qt::CaseInsensitive) != 0)
        return false;
    return IsNameEnd(text, from + name.size());
}

// What strSkipUntil holds after "<!-- spellcheck: off -->": no element has
// this name.
const QString kSwitchedOff = QStringLiteral("!--");

bool IsRawTextElement(const QString& name)
{
    return name == QLatin1String("SCRIPT") || name == QLatin1String("STYLE");
}

bool IsCodeElement(const QString& name)
{
    static const QStringList names { QStringLiteral("PRE"), QStringLiteral("CODE"), QStringLiteral("KBD"),
        QStringLiteral("SAMP"), QStringLiteral("VAR"), QStringLiteral("TT") };
    return names.contains(name);
}

bool IsAscii(QStringView name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// For an ASCII name, the same as IsCodeElement of its upper case.
bool IsAsciiCodeName(QStringView name)
{
    for (const char* code : { "pre", "code", "kbd", "samp", "var", "tt" }) {
        const QLatin1String wanted(code);
        if (name.size() == wanted.size() && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsVoidElement(const QString& name)
{
    static const QStringList names { QStringLiteral("AREA"), QStringLiteral("BASE"), QStringLiteral("BR"),
        QStringLiteral("COL"), QStringLiteral("EMBED"), QStringLiteral("HR"), QStringLiteral("IMG"),
        QStringLiteral("INPUT"), QStringLiteral("LINK"), QStringLiteral("META"), QStringLiteral("PARAM"),
        QStringLiteral("SOURCE"), QStringLiteral("TRACK"), QStringLiteral("WBR") };
    return names.contains(name);
}

// The upper-case name of the element whose content a start tag opens for
// skipping, or empty.
QString SkippedElement(const ReaderState& state, QStringView tag, bool marked)
{
    if (tag.size() < 3 || tag[0] != QLatin1Char('<') || !tag[1].isLetter())
        return {};
    // Most tags are told by their first letter: SCRIPT, STYLE and the code
    // elements start with S, P, C, K, V or T; any other takes a mark.
    const char16_t first = tag[1].unicode();
    const char16_t upperFirst = first >= u'a' && first <= u'z' ? char16_t(first - 32) : first;
    if (!marked && first < 0x80 && upperFirst != u'S'
        && (!state.booSkipCode
            || (upperFirst != u'P' && upperFirst != u'C' && upperFirst != u'K' && upperFirst != u'V'
                && upperFirst != u'T')))
        return {};
    qsizetype end = 1;
    while (!IsNameEnd(tag, end))
        ++end;
    const QStringView name = tag.mid(1, end - 1);
    // Most tags name no skipped element: decided without building a string.
    const bool rawText = (name[0] == u's' || name[0] == u'S')
        && ((name.size() == 6 && name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
            || (name.size() == 5 && name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0));
    if (!state.booSkipCode && !state.booSkipMarked && !rawText)
        return {};
    if (IsSelfClosingTag(tag))
        return {};
    // Left to tell: a code element. An ASCII name is told without building a string.
    if (!rawText && !marked && (!state.booSkipCode || (IsAscii(name) && !IsAsciiCodeName(name))))
        return {};
    const QString upper = name.toString().toUpper();
    if (rawText)
        return state.booSkipScript ? upper : QString();
    if (IsVoidElement(upper))
        return {};
    if (state.booSkipCode && IsCodeElement(upper))
        return upper;
    if (marked)
        return upper;
    return {};
}

// Skipped content up to and including its end tag, in tag form (line ends as
// LF). At the end of the data it holds what there was.
void CollectSkipped(ReaderState& state, Token& token)
{
    FileLines& file = state.file;
    const QString name = state.strSkipUntil;
    state.strSkipUntil.clear();
    const bool raw = IsRawTextElement(name);
    const bool switchedOff = name == kSwitchedOff;
    int depth = 0;
    token.booSkipped = true;
    for (;;) {
        if (state.booStopRun || !file.EnsureChar(state.progress)) {
            state.booTagUnterminated = true;
            return;
        }
        const QStringView rest = file.ContentRest();
        const qsizetype lt = FindChar(rest, u'<');
        if (lt < 0) {
            token.strTag += rest;
            token.strTag += QLatin1Char('\n');
            file.Consume(rest.size() + 1);
            continue;
        }
        token.strTag += rest.left(lt);
        file.Consume(lt);
        const QStringView fromLt = rest.mid(lt);
        if (!raw && IsCommentTag(fromLt)) {
            const qsizetype start = token.strTag.size();
            token.strTag += QLatin1String("<!--");
            file.Consume(4);
            const ReadResult comment = ReadUntil(state, QStringLiteral("-->"));
            token.strTag += comment.text;
            if (comment.endOfData) {
                state.booTagUnterminated = true;
                return;
            }
            if (switchedOff
                && ReadCommentSwitch(QStringView(token.strTag).mid(start)).kind == CommentSwitch::Kind::On)
                return;
            continue;
        }
        if (switchedOff) {
            token.strTag += QLatin1Char('<');
            file.Consume(1);
            continue;
        }
        if (StartsTagNamed(fromLt, name, true)) {
            if (raw || depth == 0) {
                Token end;
                file.Consume(1);
                state.booTagUnterminated = !CollectTag(state, end);
                token.strTag += end.strTag;
                return;
            }
            --depth;
        } else if (!raw && StartsTagNamed(fromLt, name, false)) {
            ++depth;
        }
        token.strTag += QLatin1Char('<');
        file.Consume(1);
    }
}

// A "<" opens a tag only before a letter, "/", "!" or "?", as in HTML;
// any other "<" (a < b, x<5, one at a line's end) is text.
bool OpensTag(QStringView rest, qsizetype lt)
{
    if (lt + 1 >= rest.size())
        return false;
    const char16_t c = rest[lt + 1].unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'/' || c == u'!' || c == u'?';
}

// Where a text run that reaches its limit inside `rest` is cut: after the
// last blank before the limit, else after the last other delimiter (not
// inside a reference), so that no word is cut in two; with neither, at the
// line's start when the run already holds text, else at the limit.
qsizetype PieceCut(QStringView rest, qsizetype room, bool hasText)
{
    const QStringView window = rest.left(room);
    for (qsizetype i = window.size() - 1; i >= 0; --i) {
        if (window[i] == u' ' || window[i] == u'\t')
            return i + 1;
    }
    for (qsizetype i = window.size() - 1; i >= 0; --i) {
        if (IsDelimiter(window[i]) && window[i] != u'&' && window[i] != u'#')
            return i + 1;
    }
    if (hasText)
        return 0;
    // Never between the two halves of a surrogate pair: a piece ending in
    // half a character could not be written back.
    return room < rest.size() && rest[room - 1].isHighSurrogate() && rest[room].isLowSurrogate() ? room + 1
                                                                                                 : room;
}

// The first "<" in rest.left(limit) that opens a tag, or -1.
qsizetype FindTagStart(QStringView rest, qsizetype limit)
{
    const QStringView window = rest.left(limit);
    for (qsizetype lt = FindChar(window, u'<'); lt >= 0; lt = FindChar(window, u'<', lt + 1)) {
        if (OpensTag(rest, lt))
            return lt;
    }
    return -1;
}

} // namespace

NextChar GetNextChar(ReaderState& state)
{
    if (state.booStopRun || !state.file.EnsureChar(state.progress))
        return { QLatin1Char('\r'), false };
    const QChar c = state.file.PeekChar();
    state.file.Consume(1);
    return { c, true };
}

ReadResult ReadUntil(ReaderState& state, const QString& terminator)
{
    if (IsPlainTerminator(terminator))
        return ReadUntilPlain(state, terminator);
    return ReadUntilWindow(state, terminator);
}

void GetNextToken(ReaderState& state, Token& token)
{
    // Emptied keeping their storage (the test saves a call for the many empty ones).
    if (!token.strText.isEmpty())
        token.strText.resize(0);
    if (!token.strTag.isEmpty())
        token.strTag.resize(0);
    token.booSkipped = false;
    token.booOpensSkip = false;
    token.booMarked = false;
    state.booBufferOverflow = false;
    state.booTagUnterminated = false;
    FileLines& file = state.file;
    if (!state.strSkipUntil.isEmpty() && !state.booStopRun && file.EnsureChar(state.progress)) {
        CollectSkipped(state, token);
        return;
    }
    state.strSkipUntil.clear();
    for (;;) {
        if (state.booStopRun || !file.EnsureChar(state.progress)) {
            token.strTag = kEndOfDataMarker;
            return;
        }
        const QStringView rest = file.ContentRest();
        // Room before the run exceeds its limit: the character that makes it
        // longer than 8191 is the last one taken.
        const qsizetype room = kMaxTextRun + 1 - token.strText.size();
        if (rest.isEmpty()) {
            token.strText += QLatin1String("\r\n");
            file.Consume(1);
        } else {
            // Search only as far as the run may grow, so a long line without a
            // tag is not scanned again for every piece.
            const qsizetype lt = FindTagStart(rest, room);
            const qsizetype take = lt < 0 ? rest.size() : lt;
            if (take >= room) {
                const qsizetype cut = PieceCut(rest, room, !token.strText.isEmpty());
                token.strText += rest.left(cut);
                file.Consume(cut);
                if (cut < room) {
                    state.booBufferOverflow = true;
                    return;
                }
            } else {
                token.strText += rest.left(take);
                file.Consume(take);
                if (lt >= 0) {
                    state.booTagUnterminated = !CollectTagAtLt(state, token);
                    // Asked once per tag: the skip below and the token loop's attribute check need it.
                    token.booMarked = state.booSkipMarked && IsMarkedNotToCheck(token.strTag);
                    if (!state.booTagUnterminated && IsCommentTag(token.strTag)) {
                        if (ReadCommentSwitch(token.strTag).kind == CommentSwitch::Kind::Off)
                            state.strSkipUntil = kSwitchedOff;
                        token.booOpensSkip = !state.strSkipUntil.isEmpty();
                    } else if (!state.booTagUnterminated
                        && (state.booSkipScript || state.booSkipCode || state.booSkipMarked)) {
                        state.strSkipUntil = SkippedElement(state, token.strTag, token.booMarked);
                        token.booOpensSkip = !state.strSkipUntil.isEmpty();
                    }
                    return;
                }
            }
        }
        if (token.strText.size() > kMaxTextRun) {
            state.booBufferOverflow = true;
            return;
        }
    }
}

Token GetNextToken(ReaderState& state)
{
    Token token;
    GetNextToken(state, token);
    return token;
}

} // namespace vs
