/*
 * Turns one page into a list of findings whose positions are offsets in the decoded text. Find
 * rejects unsuitable input, loads the page and hands it to a Pass, which pulls tokens one by one
 * and gathers their text in block_, with one entry in origins_ per character. A tag that is not
 * inline, the start of a skipped element or the end of the data sends the block to the spelling
 * control, and origins_ leads from a word in the block back to the page. The running offset has to
 * grow by exactly what each token takes up in the decoded text, or the findings after it shift.
 */
#include "batch/basic_word_finder.h"

#include "batch/finding_output.h"
#include "correct/spell_control.h"
#include "correct/word_splitter.h"
#include "spellrun/alt_text.h"
#include "spellrun/entities.h"
#include "spellrun/inline_tags.h"
#include "spellrun/run_state.h"
#include "spellrun/text_encoding.h"
#include "spellrun/tokenizer.h"

#include <algorithm>

namespace vs {

namespace {

// Where one checked character came from in the decoded file.
struct Origin {
    // A half-open range. All characters decoded from one reference share the range of the whole
    // reference, and a CR added by the reader has an empty one.
    qsizetype start = 0;
    qsizetype end = 0;
};

// The element name of a tag ("<pre class=x>" gives "pre", "</TT>" gives "TT"),
// and whether it is a closing tag; empty for comments and declarations.
QStringView ElementName(QStringView tag, bool* closing)
{
    // Starts behind the "<". The name ends at the first character that is neither letter nor
    // digit, so "<!--" yields an empty name.
    qsizetype i = 1;
    *closing = tag.size() > 1 && tag[1] == QLatin1Char('/');
    if (*closing)
        ++i;
    const qsizetype from = i;
    while (i < tag.size() && (tag[i].isLetterOrNumber()))
        ++i;
    return tag.mid(from, i - from);
}

bool IsOneOf(QStringView name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
        [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; });
}

// spellcheck="false" or translate="no", in any case, quoted or not.
bool MarkedNotToCheck(QStringView tag)
{
    // Folding case and dropping quotes and spaces brings spellcheck = "FALSE" to spellcheck=false,
    // so one plain search is enough.
    QString folded = tag.toString().toLower();
    folded.remove(QLatin1Char('"'));
    folded.remove(QLatin1Char('\''));
    folded.remove(QLatin1Char(' '));
    return folded.contains(QLatin1String("spellcheck=false"))
        || folded.contains(QLatin1String("translate=no"));
}

// These elements have no end tag, so a skipped part begun at one of them would find nothing to end
// it.
bool IsVoidElement(QStringView name)
{
    return IsOneOf(name,
        { "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
            "track", "wbr" });
}

} // namespace

// One file: the tokens in order, with the offset in the decoded text where
// each one starts, and the block of text gathered since the last tag that is
// not inline.
class BasicWordFinder::Pass {
public:
    // The page must be loaded into state before this, as the line end style is read once here and
    // both length counts depend on it.
    Pass(BasicWordFinder& finder, RunState& state, FileCheck& result)
        : finder_(finder)
        , state_(state)
        , result_(result)
        , crlf_(state.file.Format().lineEnds == LineEndStyle::CrLf)
    {
    }

    void Run()
    {
        Token token;
        qsizetype at = 0;
        for (;;) {
            GetNextToken(state_, token);
            // Skipped or empty text only moves the offset; AddText moves it itself, through its
            // reference parameter.
            if (!skipUntil_.isEmpty() || token.strText.isEmpty()) {
                at += TextLength(token.strText);
            } else {
                AddText(token.strText, at);
            }
            // Tested after the text is handled, so that text in the last token still counts.
            if (token.IsEndOfData())
                break;
            // The offset still points at the "<" here, which CheckAlt needs; the tag's length is
            // added afterwards.
            OnTag(token.strTag, at);
            at += TagLength(token.strTag);
        }
        CheckBlock();
        // ALT findings are stored while the text before their tag is still waiting in the block,
        // so they can come ahead of findings with smaller offsets.
        std::stable_sort(result_.findings.begin(), result_.findings.end(),
            [](const Finding& a, const Finding& b) { return a.start < b.start; });
    }

private:
    // Token texts carry every line end as CR LF; in a file with LF line ends
    // the CR is the reader's and stands for nothing in the decoded text.
    bool IsAddedCr(QStringView text, qsizetype i) const
    {
        return !crlf_ && text[i] == QLatin1Char('\r') && i + 1 < text.size()
            && text[i + 1] == QLatin1Char('\n');
    }

    // Counted by hand: QStringView::count gives -1 for an empty view in Qt 6.4.
    qsizetype TextLength(QStringView text) const
    {
        if (crlf_)
            return text.size();
        qsizetype added = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            added += IsAddedCr(text, i) ? 1 : 0;
        // With LF line ends, the four characters a, CR, LF, b count as 3.
        return text.size() - added;
    }

    // Tags keep line ends as LF, which a CR LF file holds as two characters.
    qsizetype TagLength(QStringView tag) const
    {
        if (!crlf_)
            return tag.size();
        return tag.size() + std::count(tag.begin(), tag.end(), QLatin1Char('\n'));
    }

    void AddText(QStringView text, qsizetype& at)
    {
        const clsGlyphs& glyphs = finder_.glyphs_;
        qsizetype i = 0;
        while (i < text.size()) {
            if (text[i] == QLatin1Char('&')) {
                const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
                // Also false when there is no semicolon, since indexOf then gives -1. The length
                // limit keeps an ampersand in running text from being paired with a distant
                // semicolon.
                if (semi > i && semi - i - 1 <= glyphs.MaxCodeLength()) {
                    const QStringView reference = text.mid(i, semi - i + 1);
                    const QString decoded = ConvertEntities(reference, true, glyphs);
                    // Unchanged text means no known reference; the "&" is then added below as an
                    // ordinary character.
                    if (decoded != reference) {
                        const qsizetype length = TextLength(reference);
                        // Each decoded character gets the whole reference as its origin. With
                        // "caf&eacute;" at 100, the last letter covers 103 to 111, so the
                        // four-letter word is reported with length 11.
                        for (QChar c : decoded)
                            Append(c, at, at + length);
                        at += length;
                        i = semi + 1;
                        continue;
                    }
                }
            }
            if (IsAddedCr(text, i)) {
                // The CR stays in the block but takes no room in the page, so the offset stands
                // still.
                Append(text[i], at, at);
            } else {
                Append(text[i], at, at + 1);
                ++at;
            }
            ++i;
        }
    }

    void Append(QChar c, qsizetype start, qsizetype end)
    {
        // Text and origins must grow together: CheckText uses a position in block_ as an index
        // into origins_.
        block_ += c;
        origins_.push_back({ start, end });
    }

    void OnTag(const QString& tag, qsizetype at)
    {
        // Inside a skipped element only its end matters; ALT values there are not checked either.
        if (!skipUntil_.isEmpty()) {
            LeaveSkipAt(tag);
            return;
        }
        if (finder_.options_.checkAlt)
            CheckAlt(tag, at);
        if (EnterSkipAt(tag)) {
            // Flushed even if the element is inline, so that the words before and after the
            // skipped part do not run together.
            CheckBlock();
            return;
        }
        if (!IsInlineTag(state_.colInlineTags, tag))
            CheckBlock();
    }

    bool EnterSkipAt(QStringView tag)
    {
        bool closing = false;
        const QStringView name = ElementName(tag, &closing);
        if (name.isEmpty() || closing)
            return false;
        const FinderOptions& options = finder_.options_;
        const bool raw = options.skipScript && IsOneOf(name, { "script", "style" });
        const bool code = options.skipCode
            && (IsOneOf(name, { "pre", "code", "kbd", "samp", "var", "tt" })
                || (MarkedNotToCheck(tag) && !IsVoidElement(name) && !tag.endsWith(QLatin1String("/>"))));
        if (!raw && !code)
            return false;
        // A non-empty name is what marks the pass as skipping; the test for an empty name above
        // guarantees it.
        skipUntil_ = name.toString();
        skipRaw_ = raw;
        skipDepth_ = 1;
        return true;
    }

    void LeaveSkipAt(QStringView tag)
    {
        // Script and style hold raw text, where a "<" may open no tag: their
        // end tag may stand inside what the tokenizer took for one.
        if (skipRaw_) {
            if (tag.contains(QString(QStringLiteral("</") + skipUntil_), Qt::CaseInsensitive))
                skipUntil_.clear();
            return;
        }
        bool closing = false;
        const QStringView name = ElementName(tag, &closing);
        // Only elements of the same name count. For a marked div holding another div, the depth
        // goes 1, 2, 1, 0, and checking resumes after the outer end tag.
        if (name.compare(skipUntil_, Qt::CaseInsensitive) != 0)
            return;
        if (!closing)
            ++skipDepth_;
        if (closing && --skipDepth_ == 0)
            skipUntil_.clear();
    }

    void CheckAlt(const QString& tag, qsizetype at)
    {
        // The position counts from 1 within the tag, and 0 means there is no value to check.
        const AltValue alt = GetAltValue(tag);
        if (alt.position == 0 || alt.value.trimmed().isEmpty())
            return;
        // The tag may stand in the middle of a block, so the gathered text is set aside and
        // swapped back after the check.
        block_.swap(altText_);
        origins_.swap(altOrigins_);
        block_ = alt.value;
        origins_.clear();
        qsizetype offset = at;
        // Walks from the start of the tag, not of the value, because line ends before the value
        // widen the offset too. In <img alt="cat"> at 50 the position is 11, so the "c" gets 60 to
        // 61.
        for (qsizetype i = 0; i < alt.position - 1 + alt.value.size(); ++i) {
            const qsizetype width = (crlf_ && tag[i] == QLatin1Char('\n')) ? 2 : 1;
            if (i >= alt.position - 1)
                origins_.push_back({ offset, offset + width });
            offset += width;
        }
        CheckBlock(FindingPlace::Alt);
        block_.swap(altText_);
        origins_.swap(altOrigins_);
    }

    void CheckBlock(FindingPlace place = FindingPlace::Text)
    {
        if (!block_.isEmpty())
            CheckText(place);
        block_.resize(0);
        origins_.clear();
    }

    void CheckText(FindingPlace place)
    {
        SpellControl& control = finder_.control_;
        // The same joining rule as the control's, so that the word total fits what is checked.
        CountWords(control.AllowJoinedWords());
        control.SetCheckText(block_);
        while (control.CheckStatus() < 0) {
            const qsizetype first = control.WordPosition();
            // At least one character is assumed, so last cannot fall before first.
            const qsizetype last = first + qMax<qsizetype>(control.CurrentWord().size(), 1) - 1;
            Finding finding;
            finding.word = control.MisspelledWord();
            finding.place = place;
            finding.start = origins_[size_t(first)].start;
            // Measured in the page, so inline tags inside the word are included: spe<B>ll</B>ing
            // has 11 fewer letters to read than markup would suggest, yet its length is 15.
            finding.length = origins_[size_t(last)].end - finding.start;
            finding.context = LineContext(state_.file.Text(), finding.start, finding.length);
            if (finder_.options_.suggest)
                finding.suggestions = finder_.SuggestionsFor(finding.word);
            result_.findings.push_back(std::move(finding));
            // The negative status is cleared before moving on; the loop ends once the control no
            // longer reports one.
            control.SetCheckStatus(0);
            control.Next();
        }
    }

    void CountWords(bool joinHyphens)
    {
        const WordSplitter splitter(block_, SplitOptions { joinHyphens });
        WordSpan span;
        qsizetype from = 0;
        while (splitter.Next(from, &span)) {
            ++result_.words;
            from = span.start + span.length;
        }
    }

    BasicWordFinder& finder_;
    RunState& state_;
    FileCheck& result_;
    const bool crlf_;
    QString block_;
    std::vector<Origin> origins_;
    // Holds the interrupted block while an ALT value is checked, and is empty otherwise.
    QString altText_;
    std::vector<Origin> altOrigins_;
    QString skipUntil_; // element whose end tag ends the unchecked part
    bool skipRaw_ = false;
    int skipDepth_ = 0;
};

// The control is kept by reference and must outlive the finder; the options are copied.
BasicWordFinder::BasicWordFinder(SpellControl& control, const FinderOptions& options)
    : control_(control)
    , options_(options)
{
}

BasicWordFinder::~BasicWordFinder() = default;

FileCheck BasicWordFinder::Find(const QByteArray& bytes)
{
    FileCheck result;
    if (!IsTextData(bytes)) {
        result.status = FileCheck::Status::NotText;
        return result;
    }
    RunState state;
    // Must be filled before the pass runs, since OnTag asks it which tags leave a block open.
    BuildInlineTagList(state.colInlineTags);
    if (state.file.Load(bytes) == FileLines::LoadStatus::LineTooLong) {
        result.status = FileCheck::Status::LineTooLong;
        return result;
    }
    result.text = state.file.Text();
    result.format = state.file.Format();
    // A page without lines is returned with no words and no findings.
    if (state.file.intLineCount() == 0)
        return result;
    Pass(*this, state, result).Run();
    return result;
}

// Remembered for the life of the finder, across pages, so a repeated misspelling asks the control
// once. The key is the exact spelling: "Teh" and "teh" are separate entries.
QStringList BasicWordFinder::SuggestionsFor(const QString& word)
{
    const auto found = suggestions_.constFind(word);
    if (found != suggestions_.constEnd())
        return *found;
    control_.SetSuggestWord(word);
    return *suggestions_.insert(word, control_.Suggestions());
}

FinderMaker BasicFinderMaker()
{
    // A maker's version goes into the cache fingerprint, so this text has to change when the
    // finder's results do, or old entries would still match.
    return { QByteArrayLiteral("basic word finder 1"),
        [](SpellControl& control, const FinderOptions& options) -> std::unique_ptr<WordFinder> {
            return std::make_unique<BasicWordFinder>(control, options);
        } };
}

} // namespace vs
