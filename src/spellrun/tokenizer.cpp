#include "spellrun/tokenizer.h"

#include "spellrun/run_state.h"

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

ReadResult ReadUntilPlain(RunState& state, const QString& terminator)
{
    ReadResult result;
    FileLines& file = state.file;
    for (;;) {
        if (state.booStopRun || !file.EnsureChar(state.progress)) {
            result.endOfData = true;
            return result;
        }
        const QStringView rest = file.ContentRest();
        const qsizetype at = rest.indexOf(terminator);
        if (at >= 0) {
            result.text += rest.left(at + terminator.size());
            file.Consume(at + terminator.size());
            return result;
        }
        result.text += rest;
        result.text += QLatin1Char('\n');
        file.Consume(rest.size() + 1);
    }
}

ReadResult ReadUntilWindow(RunState& state, const QString& terminator)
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

// Collects a tag whose "<" has been taken. False when the data ended first.
bool CollectTag(RunState& state, Token& token)
{
    FileLines& file = state.file;
    token.strTag = QStringLiteral("<");
    // The first three characters one by one: only they can make "<!--".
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
    for (;;) {
        if (state.booStopRun || !file.EnsureChar(state.progress))
            return false;
        const QStringView rest = file.ContentRest();
        const qsizetype gt = rest.indexOf(QLatin1Char('>'));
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

} // namespace

NextChar GetNextChar(RunState& state)
{
    if (state.booStopRun || !state.file.EnsureChar(state.progress))
        return { QLatin1Char('\r'), false };
    const QChar c = state.file.PeekChar();
    state.file.Consume(1);
    return { c, true };
}

ReadResult ReadUntil(RunState& state, const QString& terminator)
{
    if (IsPlainTerminator(terminator))
        return ReadUntilPlain(state, terminator);
    return ReadUntilWindow(state, terminator);
}

void GetNextToken(RunState& state, Token& token)
{
    token.strText.resize(0);
    token.strTag.resize(0);
    state.booBufferOverflow = false;
    state.booTagUnterminated = false;
    FileLines& file = state.file;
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
            const QStringView window = rest.left(room);
            const qsizetype lt = window.indexOf(QLatin1Char('<'));
            const qsizetype take = lt < 0 ? rest.size() : lt;
            if (take >= room) {
                // Never between the two halves of a surrogate pair: a piece
                // ending in half a character could not be written back.
                const qsizetype cut
                    = room < rest.size() && rest[room - 1].isHighSurrogate() && rest[room].isLowSurrogate()
                    ? room + 1
                    : room;
                token.strText += rest.left(cut);
                file.Consume(cut);
            } else {
                token.strText += rest.left(take);
                file.Consume(take);
                if (lt >= 0) {
                    file.Consume(1);
                    state.booTagUnterminated = !CollectTag(state, token);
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

Token GetNextToken(RunState& state)
{
    Token token;
    GetNextToken(state, token);
    return token;
}

} // namespace vs
