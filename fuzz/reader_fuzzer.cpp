// Feeds arbitrary bytes through decoding, the line store and the tokeniser,
// and checks what the reader promises:
//  - decoding then encoding gives the same bytes;
//  - the tokens, mapped back to the file's form, give the decoded data again
//    (plus one line end of the file's style when the data lacked a final one);
//  - GetNextChar reads the same characters as the tokens hold (lines end in LF);
//  - a text run never exceeds 8193 characters, nor is it cut inside a surrogate pair;
//  - the tag utilities, ALT values and entity decoding take every token.
#include "base/text_encoding.h"
#include "html/alt_text.h"
#include "html/entities.h"
#include "html/glyphs.h"
#include "html/inline_tags.h"
#include "html/reader_state.h"
#include "html/text_utils.h"
#include "html/tokenizer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "reader_fuzzer: %s\n", what);
    std::abort();
}

// The tag as ALT values are read from it: tabs and line ends count as blanks.
QString Blanked(const QString& tag)
{
    QString text = vs::TabsToSpaces(tag);
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

void ShakeTag(vs::ReaderState& state, const vs::clsGlyphs& glyphs, const QString& tag)
{
    vs::IsInlineTag(state.colInlineTags, tag);
    const vs::AltValue alt = vs::GetAltValue(tag);
    if (alt.position > 0)
        Require(Blanked(tag).mid(alt.position - 1, alt.value.size()) == alt.value, "ALT position");
    Require(vs::CheckAltText(state.alt, tag, [](const QString& v) { return v; }) == tag, "ALT unchanged");
    const QString changed
        = vs::CheckAltText(state.alt, tag, [](const QString&) { return QStringLiteral("Z"); });
    if (alt.position > 0 && alt.value.trimmed().size() > 0)
        Require(changed
                == tag.left(alt.position - 1) + QLatin1Char('Z')
                    + tag.mid(alt.position - 1 + alt.value.size()),
            "ALT replaced");
    vs::ReencodeEntities(tag, glyphs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const vs::clsGlyphs glyphs;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const vs::DecodedText decoded = vs::DecodeHtmlBytes(bytes);
    Require(
        vs::EncodeHtmlText(decoded.text, decoded.encoding, decoded.hasBom) == bytes, "encoding round trip");

    vs::ReaderState state;
    vs::BuildInlineTagList(state.colInlineTags);
    Require(state.file.Load(bytes) == vs::FileLines::LoadStatus::Ok, "load");
    const vs::FileFormat format = state.file.Format();
    const QString expected
        = state.file.Text() + (format.lastLineEndAdded ? vs::LineEnd(format.lineEnds) : QString());

    QString joined; // in the file's form
    QString charStream; // as GetNextChar reads it: line ends as LF
    bool cutAfterHighSurrogate = false;
    for (qsizetype guard = 0;; ++guard) {
        Require(guard <= expected.size() + 1, "tokens never end");
        const vs::Token token = vs::GetNextToken(state);
        Require(token.strText.size() <= vs::kMaxTextRun + 2, "text run too long");
        // A UTF-16 page may hold lone surrogates; only a cut between the two
        // halves of a real pair is wrong.
        Require(
            !(cutAfterHighSurrogate && !token.strText.isEmpty() && token.strText.front().isLowSurrogate()),
            "text run cut inside a surrogate pair");
        cutAfterHighSurrogate
            = token.strTag.isEmpty() && !token.strText.isEmpty() && token.strText.back().isHighSurrogate();
        joined += vs::TextToFileForm(token.strText, format.lineEnds);
        charStream += vs::TextToFileForm(token.strText, vs::LineEndStyle::Lf);
        vs::ConvertEntities(token.strText, true, glyphs);
        vs::ReencodeEntities(token.strText, glyphs);
        vs::FindFirstDelimiter(token.strText);
        if (token.IsEndOfData())
            break;
        joined += vs::TagToFileForm(token.strTag, format.lineEnds);
        charStream += token.strTag;
        ShakeTag(state, glyphs, token.strTag);
        vs::CorrectCRLF(token.strTag);
    }
    Require(joined == expected, "tokens do not give back the data");

    vs::ReaderState again;
    again.file.Load(bytes);
    QString chars;
    for (;;) {
        const vs::NextChar next = vs::GetNextChar(again);
        if (!next.got)
            break;
        chars += next.c;
    }
    Require(chars == charStream, "GetNextChar and the tokens differ");
    return 0;
}
