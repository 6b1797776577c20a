#include "run/word_loop.h"

#include "base/desktop.h"
#include "html/html_references.h"
#include "html/text_utils.h"
#include "run/correction_prompt.h"
#include "run/output_file.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "run/spelling_loop.h"
#include "run/tag_corrections.h"
#include "run/word_writers.h"
#include "spelling/spell_control.h"
#include "spelling/word_splitter.h"

#include <QCoreApplication>
#include <algorithm>
#include <new>
#include <stdexcept>

namespace vs {
namespace {

// One token's work; the steps keep the names of the algorithm they follow.
class TokenSteps {
public:
    TokenSteps(RunState& state, RunServices& services)
        : state_(state)
        , services_(services)
        , word_(state.word)
        , context_(state.context)
    {
    }

    TokenResult Run(const QString& T, const QString& G, bool& booFirstToken, bool notInline);
    void FlushStage();

private:
    // The stage code reaches state.flags.strErrorStage only where someone can
    // read it (before a check, at an error, when the token is done): a token
    // passes a dozen stages, and converting each code to a QString took about
    // a twentieth of a whole run.
    void Stage(const char16_t* code) { stage_ = code; }
    // `whole`: the token's text, when it may be the only text pending; then
    // the check text shares it instead of being copied out of the pending text.
    void Prepare(bool decode, const QString* whole = nullptr);
    void SetWordValues();
    // What follows the checked text, for the context view: `rest` of the
    // token's text, then its tag.
    void SetAfter(QStringView rest, const QString& G);
    void NoteEmbeddedTags();
    // A tag met while no fragment is open goes out before the next text.
    void Precede(const QString& G);
    bool CheckStep(bool tagsVariant, bool* correctedWritten = nullptr);
    // The proposal with the tags aligned to the corrected letters, when the
    // pending text shows where each embedded tag stood.
    std::optional<QString> AlignedProposal(const QString& corrected) const;
    TokenResult NotInline(const QString& T, const QString& G);
    TokenResult InlineNoFragment(const QString& T, const QString& G);
    TokenResult InlineWithFragment(const QString& T, const QString& G);
    TokenResult TagStep(const QString& T, const QString& G, bool append = true);
    TokenResult HoldInline(const QString& T, const QString& G);

    RunState& state_;
    RunServices& services_;
    // The next check starts with a fragment that an earlier token began.
    bool fromFragment_ = false;
    WordAssembly& word_;
    WordContextValues& context_;
    bool decode_ = false;
    // Whether the dialogs' values are gathered: a check that shows no dialog
    // needs none of their strings.
    const bool dialog_ = state_.booKeepContext;
    qsizetype trailingTag_ = 0;
    const char16_t* stage_ = nullptr;
};

void TokenSteps::FlushStage()
{
    if (!stage_)
        return;
    SetErrorStage(state_.flags, stage_);
    stage_ = nullptr;
}

// Refills `to` in place: a copy of a token's string would share its buffer,
// and the reader would then need a new one for the next token.
void Assign(QString& to, QStringView from)
{
    to.resize(0);
    to.append(from);
}

// Shares `from` unless `to` shares it already: a language is handed on with
// nearly every text, and a copy costs two atomic counts even when it is the same.
void ShareLang(QString& to, const QString& from)
{
    if (to.constData() != from.constData() || to.size() != from.size())
        to = from;
}

// Empties strCheckText keeping a buffer that nobody shares: the control
// keeps the text it checked last, so the two buffers take turns.
void EmptyCheckText(WordAssembly& w)
{
    if (!w.strCheckText.isDetached())
        std::swap(w.strCheckText, w.strCheckSpare);
    w.strCheckText.resize(0);
}

qsizetype FindLastBlank(QStringView text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text[i].isSpace())
            return i;
    }
    return -1;
}

// Where text before an inline tag is cut (1-based, as FindLastDelimiter
// counts; 0: it all waits for the text after the tag). A last chunk that the
// splitter steps over whole (a URL, an address, a path) is never cut: it
// waits whole, so that it is recognised in the joined text.
qsizetype CutBeforeInlineTag(QStringView T)
{
    const qsizetype k = FindLastDelimiter(T);
    if (k == 0)
        return 0;
    const qsizetype blank = FindLastBlank(T);
    if (blank + 1 < k && IsSteppedOverChunk(T.mid(blank + 1)))
        return blank + 1;
    return k;
}

// Where the text after a fragment ends the word being read (1-based, as
// FindFirstDelimiter counts; 0: not in this text): at its first delimiter,
// or at its first blank when the joined chunk is stepped over whole.
qsizetype CutAfterFragment(const QString& fragment, QStringView T)
{
    const qsizetype s = FindFirstDelimiter(T);
    if (s == 0)
        return 0;
    qsizetype blank = 0;
    while (blank < T.size() && !T[blank].isSpace())
        ++blank;
    if (blank + 1 > s && IsSteppedOverChunk(QString(fragment).append(T.left(blank))))
        return blank < T.size() ? blank + 1 : 0;
    return s;
}

bool IsOnlyTextPiece(const PendingText& pending, qsizetype length)
{
    qsizetype texts = 0;
    qsizetype textLength = 0;
    for (const PendingText::Piece& piece : pending.Pieces()) {
        if (!piece.isTag) {
            ++texts;
            textLength = piece.length;
        }
    }
    return texts == 1 && textLength == length;
}

void TokenSteps::Prepare(bool decode, const QString* whole)
{
    decode_ = decode;
    word_.booCheckTextDecoded = decode;
    word_.booCheckMapValid = false;
    word_.spanCount = {};
    EmptyCheckText(word_);
    QString& out = word_.strCheckText;
    if (whole && IsOnlyTextPiece(word_.strPendingText, whole->size())) {
        if (decode && FindChar(*whole, u'&') >= 0)
            AppendDecodedHtml(*whole, out);
        else
            out.append(*whole);
        return;
    }
    CheckTextInto(word_.strPendingText, decode, out);
}

void TokenSteps::SetWordValues()
{
    if (word_.strCheckText.size() == word_.lngTagOffset) {
        context_.booTagsInsideWord = false;
        if (dialog_)
            Assign(context_.strWordHTML, word_.strCheckText);
    } else {
        context_.booTagsInsideWord = true;
        if (dialog_)
            context_.strWordHTML = word_.colPreceding.Joined() + word_.strPendingText.Joined();
    }
}

void TokenSteps::SetAfter(QStringView rest, const QString& G)
{
    if (!dialog_)
        return;
    Assign(context_.strContextAfter, rest);
    context_.strContextAfter += G;
    Assign(context_.strAfterChecked, context_.strContextAfter);
}

std::optional<QString> TokenSteps::AlignedProposal(const QString& corrected) const
{
    CharMap map;
    const PendingText& pending = word_.strPendingText;
    if (CheckTextOf(pending, decode_, &map) != word_.strCheckText)
        return std::nullopt;
    std::vector<qsizetype> positions;
    qsizetype tags = 0;
    const std::vector<PendingText::Piece>& pieces = pending.Pieces();
    for (const PendingText::Piece& piece : pieces) {
        // A tag that ends the pending text and goes out after the word is none of its tags.
        const bool trailing = &piece == &pieces.back() && trailingTag_ > 0 && piece.length == trailingTag_;
        if (!piece.isTag || trailing)
            continue;
        if (tags >= word_.colEmbedded.size() || pending.Text(piece) != word_.colEmbedded[tags])
            return std::nullopt;
        ++tags;
        qsizetype before = 0;
        while (before < qsizetype(map.size()) && map[size_t(before)].first < piece.start)
            ++before;
        positions.push_back(before);
    }
    if (tags != word_.colEmbedded.size())
        return std::nullopt;
    return AlignTagsWithCorrection(
        word_.colPreceding, word_.colEmbedded, word_.strCheckText, corrected, positions);
}

// The check step: checks strCheckText and writes the pending text, changed or
// not. False when the run must halt.
bool TokenSteps::CheckStep(bool tagsVariant, bool* correctedWritten)
{
    FlushStage();
    ShareLang(state_.strCheckLang, fromFragment_ ? word_.strFragmentLang : state_.reader.langs.Current());
    fromFragment_ = false;
    SpellCheckBuffer(state_, services_, word_.strCheckText);
    if (state_.flags.booHaltRun)
        return false;
    const bool changed = state_.outcome.booTextChanged;
    const QString str
        = changed && tagsVariant && !word_.colEmbedded.isEmpty() ? CheckedText(services_) : QString();
    // booReencode needs no step here: a replacement is always written as HTML
    // and everything else as read.
    if (!changed) {
        WriteTagList(state_, word_.colPreceding);
        WritePending(state_, word_.strPendingText);
        word_.colEmbedded.clear();
    } else if (!str.isEmpty()) {
        std::optional<QString> rebuilt = RebuildWithTags(word_.colPreceding, word_.colEmbedded, str,
            WithoutZeroByte(services_.SplChecker.CurrentWord()).size(), word_.lngTagOffset,
            word_.intTagsAtOffset, context_.booTagsInsideWord);
        if (rebuilt && context_.booTagsInsideWord) {
            if (std::optional<QString> aligned = AlignedProposal(str))
                rebuilt = std::move(aligned);
        }
        context_.booWordHasTags = true;
        bool accepted = false;
        if (rebuilt) {
            // The HTML as read, built only now: every checked text would need it otherwise.
            context_.strOriginalHTML = word_.colPreceding.Joined() + word_.strPendingText.Joined();
            context_.strCorrectedHTML = *rebuilt;
            const TagChangeRequest words { word_.strCheckText, str, context_.strOriginalHTML, {} };
            const TagChangeCircumstances when { context_.booTagsInsideWord, state_.reader.booBufferOverflow,
                state_.flags.booAudibleAlerts };
            accepted = services_.corrections.GetCorrectedText(
                words, context_.strCorrectedHTML, when, services_, state_.outcome);
        }
        if (accepted) {
            QString raw;
            for (const QString& tag : word_.colPreceding)
                raw += state_.output.TagToFile(tag);
            // A tag that ends the pending text and still goes out after the word is no part of the edit.
            raw += FileFormOf(
                state_.output, word_.strPendingText, 0, word_.strPendingText.Size() - trailingTag_);
            const qsizetype editStart = state_.output.Size();
            // The confirmed HTML holds tags, whose line ends are the file's own.
            state_.output.WriteFileForm(state_.output.TagToFile(context_.strCorrectedHTML));
            UpdateContext(state_, context_.strCorrectedHTML, {});
            state_.output.LogEdit(editStart, raw);
            if (correctedWritten)
                *correctedWritten = true;
        } else {
            WriteTagList(state_, word_.colPreceding);
            WritePending(state_, word_.strPendingText);
        }
        word_.colPreceding.clear();
        word_.colEmbedded.clear();
    } else {
        WriteTagList(state_, word_.colPreceding);
        // Where the checked characters came from, needed only now that words changed.
        CharMap map;
        const QString checked = CheckTextOf(word_.strPendingText, decode_, &map);
        WritePendingReplaced(state_, word_.strPendingText, state_.replacements, map, checked);
        word_.colEmbedded.clear();
    }
    if (state_.flags.booHaltRun)
        return false;
    word_.lngTagOffset = 0;
    word_.intTagsAtOffset = 0;
    word_.strPendingText.Clear();
    return true;
}

void TokenSteps::Precede(const QString& G)
{
    // Without the dialogs nobody asks for the list (the dialog shows it apart,
    // and a change rebuilds it): with nothing read before it waiting, the tag
    // is written at once, as the list would be, in the same order.
    if (!dialog_ && word_.colPreceding.isEmpty() && word_.strPendingText.IsEmpty()) {
        state_.output.WriteTag(G);
        return;
    }
    word_.colPreceding << G;
}

TokenResult TokenSteps::TagStep(const QString& T, const QString& G, bool append)
{
    if (append) {
        if (!word_.strFragment.isEmpty() && !G.isEmpty()) {
            Stage(u"BH");
            word_.colEmbedded << G;
        } else {
            Stage(u"BI");
            // An empty tag (the one a check step wrote already) writes nothing.
            if (!G.isEmpty())
                Precede(G);
        }
    }
    Stage(u"BJ");
    if (word_.colEmbedded.size() == 1)
        word_.lngTagOffset = qint32(word_.strFragment.isEmpty() ? T.size() : word_.strFragment.size());
    if (!word_.strFragment.isEmpty() && word_.strFragment.size() == word_.lngTagOffset) {
        Stage(u"BK");
        ++word_.intTagsAtOffset;
    }
    Stage(u"BL");
    return TokenResult::Done;
}

TokenResult TokenSteps::Run(const QString& T, const QString& G, bool& booFirstToken, bool notInline)
{
    if (booFirstToken) {
        EmptyKeeping(word_.strFragment);
        word_.colPreceding.clear();
        word_.colEmbedded.clear();
        word_.strPendingText.Clear();
        context_.strContextBefore.clear();
        word_.lngTagOffset = 0;
        word_.intTagsAtOffset = 0;
        booFirstToken = false;
    }
    if (dialog_)
        Assign(context_.strCurrentTag, G);
    fromFragment_ = !word_.strFragment.isEmpty();
    Stage(u"A");
    context_.booWordHasTags = false;
    if (T.isEmpty() && word_.strFragment.isEmpty()) {
        Precede(G);
        if (dialog_)
            Assign(context_.strContextAfter, G);
        return TagStep(T, G, false);
    }
    if (notInline || !IsInlineTag(state_.reader.colInlineTags, G))
        return NotInline(T, G);
    if (word_.strFragment.isEmpty())
        return InlineNoFragment(T, G);
    return InlineWithFragment(T, G);
}

TokenResult TokenSteps::NotInline(const QString& T, const QString& G)
{
    Stage(u"B");
    if (word_.lngTagOffset == 0)
        word_.lngTagOffset = qint32(T.size());
    if (!word_.colEmbedded.isEmpty()) {
        context_.booWordHasTags = true;
        const qsizetype s = CutAfterFragment(word_.strFragment, T);
        if (s > 0) {
            Stage(u"C");
            word_.strPendingText.AppendTokenText(QStringView(T).left(s - 1));
            Stage(u"D");
            Prepare(true);
            Assign(word_.strFragment, QStringView(T).mid(s - 1));
            SetAfter(word_.strFragment, G);
            SetWordValues();
            Stage(u"E");
            if (!CheckStep(true))
                return TokenResult::Halted;
            Stage(u"M");
            word_.strPendingText.AppendText(word_.strFragment);
            context_.booWordHasTags = false;
            EmptyKeeping(context_.strContextAfter);
            // Decoded like every other text, so caf&eacute; is not flagged as "caf".
            Prepare(true);
            SetAfter({}, G);
            if (!CheckStep(false))
                return TokenResult::Halted;
            EmptyKeeping(context_.strContextAfter);
            EmptyKeeping(word_.strFragment);
            word_.strPendingText.Clear();
            return TagStep(T, G);
        }
    }
    Stage(u"T");
    word_.strPendingText.AppendTokenText(T);
    word_.strPendingText.AppendTokenTag(G);
    // The whole token is pending: nothing of it follows the checked text.
    EmptyKeeping(context_.strContextAfter);
    EmptyKeeping(context_.strAfterChecked);
    Stage(u"V");
    Prepare(true, &T);
    if (context_.booWordHasTags)
        SetWordValues();
    Stage(u"W");
    bool correctedWritten = false;
    trailingTag_ = G.size();
    if (!CheckStep(true, &correctedWritten))
        return TokenResult::Halted;
    // G was written with the pending text, unless the confirmed HTML took its
    // place; then it still has to go out.
    Stage(u"AC");
    EmptyKeeping(word_.strFragment);
    EmptyKeeping(context_.strContextAfter);
    static const QString written;
    return TagStep(T, correctedWritten ? G : written);
}

// Whether the word being read holds tags decides which word values the check
// step sees.
void TokenSteps::NoteEmbeddedTags()
{
    context_.booWordHasTags = !word_.colEmbedded.isEmpty();
    if (context_.booWordHasTags)
        SetWordValues();
}

// Inline text with no delimiter left in it belongs to a word still being
// read: it waits in the fragment and the pending text for the next token.
TokenResult TokenSteps::HoldInline(const QString& T, const QString& G)
{
    if (word_.strFragment.isEmpty())
        ShareLang(word_.strFragmentLang, state_.reader.langs.Current());
    word_.strFragment += T;
    word_.strPendingText.AppendTokenText(T);
    word_.strPendingText.AppendTokenTag(G);
    return TagStep(T, G);
}

TokenResult TokenSteps::InlineNoFragment(const QString& T, const QString& G)
{
    Stage(u"AZ");
    const qsizetype k = CutBeforeInlineTag(T);
    if (k > 0) {
        Stage(u"AZZ");
        word_.strPendingText.Clear();
        word_.strPendingText.AppendTokenText(QStringView(T).left(k));
        Prepare(true, &T);
        Assign(word_.strFragment, QStringView(T).mid(k));
        ShareLang(word_.strFragmentLang, state_.reader.langs.Current());
        NoteEmbeddedTags();
        // What follows the checked text in this token, for the context view.
        SetAfter(word_.strFragment, G);
        Stage(u"BB");
        if (!CheckStep(false))
            return TokenResult::Halted;
        EmptyKeeping(context_.strContextAfter);
        EmptyCheckText(word_);
        Stage(u"BF");
        word_.strPendingText.Clear();
        if (!word_.strFragment.isEmpty()) {
            word_.strPendingText.AppendText(word_.strFragment);
            word_.strPendingText.AppendTokenTag(G);
        }
        return TagStep(T, G);
    }
    Stage(u"BG");
    return HoldInline(T, G);
}

TokenResult TokenSteps::InlineWithFragment(const QString& T, const QString& G)
{
    Stage(u"AD");
    const qsizetype s = CutAfterFragment(word_.strFragment, T);
    if (s > 0) {
        Stage(u"AE");
        word_.strPendingText.AppendTokenText(QStringView(T).left(s - 1));
        Prepare(true);
        // Kept apart from the fragment, which the check step may change.
        QString& rest = word_.strRest;
        Assign(rest, QStringView(T).mid(s - 1));
        Assign(word_.strFragment, rest);
        Stage(u"AF");
        NoteEmbeddedTags();
        Stage(u"AG");
        SetAfter(rest, G);
        Stage(u"AH");
        if (!CheckStep(true))
            return TokenResult::Halted;
        Stage(u"AN");
        EmptyCheckText(word_);
        EmptyKeeping(word_.strFragment);
        EmptyKeeping(context_.strContextAfter);
        return InlineNoFragment(rest, G);
    }
    Stage(u"AY");
    return HoldInline(T, G);
}

TokenResult TokenError(RunState& state, RunServices& services, int number)
{
    ShowWarning(services.desktop,
        QCoreApplication::translate("vs::WordLoop", "An unexpected error occurred while processing file ")
            + state.flags.strCurrentFile
            + QCoreApplication::translate("vs::WordLoop", ". Please report to technical support (")
            + services.supportAddress + QCoreApplication::translate("vs::WordLoop", ") error code: ")
            + state.flags.strErrorStage + QLatin1Char('-') + QString::number(number) + QLatin1Char('-')
            + QString::number(state.reader.file.intCurLine())
            + QCoreApplication::translate("vs::WordLoop", " Processing will continue with the next file."));
    return TokenResult::Error;
}

} // namespace

std::optional<QString> AlignTagsWithCorrection(const TagList& colPreceding, const TagList& colEmbedded,
    const QString& original, const QString& corrected, const std::vector<qsizetype>& tagPositions)
{
    // Words are short; a text this long is no word to align letter by letter.
    constexpr qsizetype kMaxCells = 1 << 20;
    const qsizetype n = original.size(), m = corrected.size();
    if (colEmbedded.size() != qsizetype(tagPositions.size()) || (n + 1) * (m + 1) > kMaxCells)
        return std::nullopt;
    for (size_t k = 0; k < tagPositions.size(); ++k) {
        if (tagPositions[k] < 0 || tagPositions[k] > n || (k > 0 && tagPositions[k] < tagPositions[k - 1]))
            return std::nullopt;
    }
    const qsizetype width = m + 1;
    std::vector<int> cost(size_t((n + 1) * width));
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return cost[size_t(i * width + j)]; };
    for (qsizetype i = 0; i <= n; ++i)
        at(i, 0) = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        at(0, j) = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int diagonal = at(i - 1, j - 1) + (original[i - 1] == corrected[j - 1] ? 0 : 1);
            at(i, j) = std::min({ diagonal, at(i - 1, j) + 1, at(i, j - 1) + 1 });
        }
    }
    // Traced back from the end. Where paths cost the same, a letter replaced
    // in place goes first (a swap of two letters stays two replacements),
    // then an insertion, so that inserted letters stand after the letters
    // kept before them.
    std::vector<qsizetype> boundary(size_t(n + 1), 0); // original letters -> corrected letters
    qsizetype i = n, j = m;
    while (i > 0 || j > 0) {
        const bool diagonal = i > 0 && j > 0;
        const bool same = diagonal && original[i - 1] == corrected[j - 1];
        const bool replace = diagonal && !same && at(i, j) == at(i - 1, j - 1) + 1;
        if (!replace && j > 0 && at(i, j) == at(i, j - 1) + 1) {
            --j;
            continue;
        }
        boundary[size_t(i)] = j;
        if (replace || (same && at(i, j) == at(i - 1, j - 1))) {
            --i;
            --j;
        } else {
            --i;
        }
    }
    boundary[0] = 0;
    QString result = colPreceding.Joined();
    qsizetype cursor = 0;
    for (qsizetype k = 0; k < colEmbedded.size(); ++k) {
        const qsizetype to = std::max(cursor, boundary[size_t(tagPositions[size_t(k)])]);
        result += EscapeReplacement(QStringView(corrected).mid(cursor, to - cursor));
        result += colEmbedded[k];
        cursor = to;
    }
    result += EscapeReplacement(QStringView(corrected).mid(cursor));
    return result;
}

std::optional<QString> RebuildWithTags(const TagList& colPreceding, const TagList& colEmbedded,
    const QString& corrected, qsizetype wordLength, qsizetype lngTagOffset, int intTagsAtOffset,
    bool& booTagsInsideWord)
{
    const qsizetype L = lngTagOffset;
    const qsizetype N = intTagsAtOffset;
    if (colEmbedded.isEmpty() || N < 1 || N > colEmbedded.size() || L < 0)
        return std::nullopt;
    booTagsInsideWord = true;
    QString result = colPreceding.Joined();
    const bool atEnd = wordLength == L;
    if (atEnd) {
        booTagsInsideWord = false;
        result += EscapeReplacement(corrected);
    } else {
        result += EscapeReplacement(QStringView(corrected).left(L));
    }
    for (qsizetype i = 0; i < N; ++i)
        result += colEmbedded[i];
    if (!atEnd)
        result += EscapeReplacement(QStringView(corrected).mid(std::min(L, corrected.size())));
    for (qsizetype i = N; i < colEmbedded.size(); ++i)
        result += colEmbedded[i];
    return result;
}

TokenResult ProcessToken(RunState& state, RunServices& services, const QString& text, const QString& tag,
    bool& booFirstToken, bool notInline)
{
    TokenSteps steps(state, services);
    PendingText& pending = state.word.strPendingText;
    try {
        const TokenResult result = steps.Run(text, tag, booFirstToken, notInline);
        steps.FlushStage();
        // The pending text may view this token's strings, which the reader refills.
        pending.Keep();
        return result;
    } catch (const std::bad_alloc&) {
        steps.FlushStage();
        // The file is given up: nothing of it is written.
        pending.Clear();
        return TokenError(state, services, 7);
    } catch (const std::exception&) {
        steps.FlushStage();
        pending.Clear();
        return TokenError(state, services, 51);
    }
}

} // namespace vs
