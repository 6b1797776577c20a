#include "run/word_loop.h"

#include "base/desktop.h"
#include "correct/tag_corrections.h"
#include "correct/word_decisions.h"
#include "html/entities.h"
#include "html/text_utils.h"
#include "projects/program_context.h"
#include "run/output_file.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "run/spelling_loop.h"
#include "run/word_writers.h"
#include "spelling/spell_control.h"

#include <new>
#include <stdexcept>

namespace vs {
namespace {

// One token's work; the steps keep the names of the algorithm they follow.
class TokenSteps {
public:
    TokenSteps(RunState& state, RunServices& services)
        : s_(state)
        , sv_(services)
        , w_(state.word)
        , c_(state.context)
    {
    }

    int Run(const QString& T, const QString& G, bool& booFirstToken, bool notInline);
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
    void NoteEmbeddedTags();
    bool CheckStep(bool tagsVariant, bool* correctedWritten = nullptr);
    int NotInline(const QString& T, QString G);
    int InlineNoFragment(const QString& T, const QString& G);
    int InlineWithFragment(const QString& T, const QString& G);
    int TagStep(const QString& T, const QString& G, bool append = true);
    int HoldInline(const QString& T, const QString& G);

    RunState& s_;
    RunServices& sv_;
    WordAssembly& w_;
    WordContextValues& c_;
    bool decode_ = false;
    qsizetype trailingTag_ = 0;
    const char16_t* stage_ = nullptr;
};

void TokenSteps::FlushStage()
{
    if (!stage_)
        return;
    SetErrorStage(s_.flags, stage_);
    stage_ = nullptr;
}

// Refills `to` in place: a copy of a token's string would share its buffer,
// and the reader would then need a new one for the next token.
void Assign(QString& to, QStringView from)
{
    to.resize(0);
    to.append(from);
}

// Empties strCheckText keeping a buffer that nobody shares: the control
// keeps the text it checked last, so the two buffers take turns.
void EmptyCheckText(WordAssembly& w)
{
    if (!w.strCheckText.isDetached())
        std::swap(w.strCheckText, w.strCheckSpare);
    w.strCheckText.resize(0);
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
    w_.booCheckTextDecoded = decode;
    EmptyCheckText(w_);
    QString& out = w_.strCheckText;
    if (whole && IsOnlyTextPiece(w_.strPendingText, whole->size())) {
        if (decode && FindChar(*whole, u'&') >= 0)
            AppendConvertedEntities(*whole, true, sv_.glyphs, out);
        else
            out.append(*whole);
        return;
    }
    CheckTextInto(w_.strPendingText, decode, sv_.glyphs, out);
}

void TokenSteps::SetWordValues()
{
    if (w_.strCheckText.size() == w_.lngTagOffset) {
        c_.booTagsInsideWord = false;
        Assign(c_.strWordHTML, w_.strCheckText);
    } else {
        c_.booTagsInsideWord = true;
        c_.strWordHTML = JoinList(w_.colPreceding) + w_.strPendingText.Joined();
    }
}

// The check step: checks strCheckText and writes the pending text, changed or
// not. False when the run must halt.
bool TokenSteps::CheckStep(bool tagsVariant, bool* correctedWritten)
{
    FlushStage();
    const QString str = SpellCheckBuffer(s_, sv_, w_.strCheckText);
    if (s_.flags.booHaltRun)
        return false;
    // booReencode needs no step here: a replacement is always written as HTML
    // and everything else as read.
    if (!s_.outcome.booTextChanged) {
        WriteTagList(s_, w_.colPreceding);
        WritePending(s_, w_.strPendingText);
        w_.colEmbedded.clear();
    } else if (tagsVariant && !w_.colEmbedded.isEmpty() && !str.isEmpty()) {
        const std::optional<QString> rebuilt = RebuildWithTags(w_.colPreceding, w_.colEmbedded, str,
            WithoutZeroByte(sv_.SplChecker.CurrentWord()).size(), w_.lngTagOffset, w_.intTagsAtOffset,
            c_.booTagsInsideWord);
        c_.booWordHasTags = true;
        bool accepted = false;
        if (rebuilt) {
            // The HTML as read, built only now: every checked text would need it otherwise.
            c_.strOriginalHTML = JoinList(w_.colPreceding) + w_.strPendingText.Joined();
            c_.strCorrectedHTML = *rebuilt;
            const TagChangeRequest words { w_.strCheckText, str, c_.strOriginalHTML, {} };
            accepted = sv_.corrections.GetCorrectedText(words, c_.strCorrectedHTML, c_.booTagsInsideWord,
                s_.reader.booBufferOverflow, s_.flags.booAudibleAlerts, sv_.prompt, sv_.desktop,
                sv_.SplChecker, s_.outcome);
        }
        if (accepted) {
            QString raw;
            for (const QString& tag : w_.colPreceding)
                raw += s_.output.TagToFile(tag);
            // A tag that ends the pending text and still goes out after the word is no part of the edit.
            raw += FileFormOf(
                s_.output, w_.strPendingText, 0, w_.strPendingText.Joined().size() - trailingTag_);
            const qsizetype at = s_.output.Contents().size();
            // The confirmed HTML holds tags, whose line ends are the file's own.
            s_.output.WriteFileForm(s_.output.TagToFile(c_.strCorrectedHTML));
            UpdateContext(s_, c_.strCorrectedHTML, {});
            s_.output.LogEdit(at, raw);
            if (correctedWritten)
                *correctedWritten = true;
        } else {
            WriteTagList(s_, w_.colPreceding);
            WritePending(s_, w_.strPendingText);
        }
        w_.colPreceding.clear();
        w_.colEmbedded.clear();
    } else {
        WriteTagList(s_, w_.colPreceding);
        // Where the checked characters came from, needed only now that words changed.
        CharMap map;
        CheckTextOf(w_.strPendingText, decode_, sv_.glyphs, &map);
        WritePendingReplaced(s_, w_.strPendingText, s_.replacements, map);
        w_.colEmbedded.clear();
    }
    if (s_.flags.booHaltRun)
        return false;
    w_.lngTagOffset = 0;
    w_.intTagsAtOffset = 0;
    w_.strPendingText.Clear();
    return true;
}

int TokenSteps::TagStep(const QString& T, const QString& G, bool append)
{
    if (append) {
        if (!w_.strFragment.isEmpty() && !G.isEmpty()) {
            Stage(u"BH");
            w_.colEmbedded << G;
        } else {
            Stage(u"BI");
            w_.colPreceding << G;
        }
    }
    Stage(u"BJ");
    if (w_.colEmbedded.size() == 1)
        w_.lngTagOffset = qint32(w_.strFragment.isEmpty() ? T.size() : w_.strFragment.size());
    if (!w_.strFragment.isEmpty() && w_.strFragment.size() == w_.lngTagOffset) {
        Stage(u"BK");
        ++w_.intTagsAtOffset;
    }
    Stage(u"BL");
    return kTokenDone;
}

int TokenSteps::Run(const QString& T, const QString& G, bool& booFirstToken, bool notInline)
{
    if (booFirstToken) {
        w_.strFragment.resize(0);
        w_.colPreceding.clear();
        w_.colEmbedded.clear();
        w_.strPendingText.Clear();
        c_.strContextBefore.clear();
        w_.lngTagOffset = 0;
        w_.intTagsAtOffset = 0;
        booFirstToken = false;
    }
    Assign(c_.strCurrentTag, G);
    Stage(u"A");
    c_.booWordHasTags = false;
    if (T.isEmpty() && w_.strFragment.isEmpty()) {
        w_.colPreceding << G;
        Assign(c_.strContextAfter, G);
        return TagStep(T, G, false);
    }
    if (notInline || !IsInlineTag(s_.reader.colInlineTags, G))
        return NotInline(T, G);
    if (w_.strFragment.isEmpty())
        return InlineNoFragment(T, G);
    return InlineWithFragment(T, G);
}

int TokenSteps::NotInline(const QString& T, QString G)
{
    Stage(u"B");
    if (w_.lngTagOffset == 0)
        w_.lngTagOffset = qint32(T.size());
    if (!w_.colEmbedded.isEmpty()) {
        c_.booWordHasTags = true;
        const qsizetype s = FindFirstDelimiter(T);
        if (s > 0) {
            Stage(u"C");
            w_.strPendingText.AppendText(QStringView(T).left(s - 1));
            Stage(u"D");
            Prepare(true);
            Assign(w_.strFragment, QStringView(T).mid(s - 1));
            Assign(c_.strContextAfter, w_.strFragment);
            c_.strContextAfter += G;
            SetWordValues();
            Stage(u"E");
            if (!CheckStep(true))
                return kTokenHalted;
            Stage(u"M");
            w_.strPendingText.AppendText(w_.strFragment);
            c_.booWordHasTags = false;
            c_.strContextAfter.resize(0);
            // Decoded like every other text, so caf&eacute; is not flagged as "caf".
            Prepare(true);
            if (!CheckStep(false))
                return kTokenHalted;
            w_.strFragment.resize(0);
            w_.strPendingText.Clear();
            return TagStep(T, G);
        }
    }
    Stage(u"T");
    w_.strPendingText.AppendText(T);
    w_.strPendingText.AppendTag(G);
    Stage(u"V");
    Prepare(true, &T);
    if (c_.booWordHasTags)
        SetWordValues();
    Stage(u"W");
    bool correctedWritten = false;
    trailingTag_ = G.size();
    if (!CheckStep(true, &correctedWritten))
        return kTokenHalted;
    // G was written with the pending text, unless the confirmed HTML took its
    // place; then it still has to go out.
    Stage(u"AC");
    if (!correctedWritten)
        G.clear();
    w_.strFragment.resize(0);
    c_.strContextAfter.resize(0);
    return TagStep(T, G);
}

// Whether the word being read holds tags decides which word values the check
// step sees.
void TokenSteps::NoteEmbeddedTags()
{
    c_.booWordHasTags = !w_.colEmbedded.isEmpty();
    if (c_.booWordHasTags)
        SetWordValues();
}

// Inline text with no delimiter left in it belongs to a word still being
// read: it waits in the fragment and the pending text for the next token.
int TokenSteps::HoldInline(const QString& T, const QString& G)
{
    w_.strFragment += T;
    w_.strPendingText.AppendText(T);
    w_.strPendingText.AppendTag(G);
    return TagStep(T, G);
}

int TokenSteps::InlineNoFragment(const QString& T, const QString& G)
{
    Stage(u"AZ");
    const qsizetype k = FindLastDelimiter(T);
    if (k > 0) {
        Stage(u"AZZ");
        w_.strPendingText.Clear();
        w_.strPendingText.AppendText(QStringView(T).left(k));
        Prepare(true, &T);
        Assign(w_.strFragment, QStringView(T).mid(k));
        NoteEmbeddedTags();
        Stage(u"BB");
        if (!CheckStep(false))
            return kTokenHalted;
        EmptyCheckText(w_);
        Stage(u"BF");
        w_.strPendingText.Clear();
        if (!w_.strFragment.isEmpty()) {
            w_.strPendingText.AppendText(w_.strFragment);
            w_.strPendingText.AppendTag(G);
        }
        return TagStep(T, G);
    }
    Stage(u"BG");
    return HoldInline(T, G);
}

int TokenSteps::InlineWithFragment(const QString& T, const QString& G)
{
    Stage(u"AD");
    const qsizetype s = FindFirstDelimiter(T);
    if (s > 0) {
        Stage(u"AE");
        w_.strPendingText.AppendText(QStringView(T).left(s - 1));
        Prepare(true);
        // Kept apart from the fragment, which the check step may change.
        QString& rest = w_.strRest;
        Assign(rest, QStringView(T).mid(s - 1));
        Assign(w_.strFragment, rest);
        Stage(u"AF");
        NoteEmbeddedTags();
        Stage(u"AG");
        Assign(c_.strContextAfter, rest);
        c_.strContextAfter += G;
        Stage(u"AH");
        if (!CheckStep(true))
            return kTokenHalted;
        Stage(u"AN");
        EmptyCheckText(w_);
        w_.strFragment.resize(0);
        c_.strContextAfter.resize(0);
        return InlineNoFragment(rest, G);
    }
    Stage(u"AY");
    return HoldInline(T, G);
}

int TokenError(RunState& state, RunServices& services, int number)
{
    ShowWarning(services.desktop,
        QStringLiteral("An unexpected error occurred while processing file ") + state.flags.strCurrentFile
            + QStringLiteral(". Please report to technical support (") + services.ctx.SupportAddress()
            + QStringLiteral(") error code: ") + state.flags.strErrorStage + QLatin1Char('-')
            + QString::number(number) + QLatin1Char('-') + QString::number(state.reader.file.intCurLine())
            + QStringLiteral(" Processing will continue with the next file."));
    return kTokenError;
}

} // namespace

QString JoinList(const TagList& list)
{
    return list.Joined();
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
    QString result = JoinList(colPreceding);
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

int ProcessToken(RunState& state, RunServices& services, const QString& text, const QString& tag,
    bool& booFirstToken, bool notInline)
{
    TokenSteps steps(state, services);
    try {
        const int result = steps.Run(text, tag, booFirstToken, notInline);
        steps.FlushStage();
        return result;
    } catch (const std::bad_alloc&) {
        steps.FlushStage();
        return TokenError(state, services, 7);
    } catch (const std::exception&) {
        steps.FlushStage();
        return TokenError(state, services, 51);
    }
}

} // namespace vs
