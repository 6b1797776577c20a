#include "run/spelling_loop.h"

#include "base/desktop.h"
#include "correct/word_decisions.h"
#include "projects/program_context.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "run/word_loop.h"
#include "spelling/spell_control.h"

#include <optional>
#include <utility>

namespace vs {
namespace {

QString Halt(RunState& state, RunServices& services, int status)
{
    ShowWarning(services.desktop,
        SpellingModuleHaltMessage(state.flags.strErrorStage, status, services.ctx.SupportAddress()));
    state.flags.booHaltRun = true;
    state.replacements.clear();
    return QString();
}

} // namespace

QString SpellingModuleHaltMessage(const QString& stage, int number, const QString& supportAddress)
{
    return QStringLiteral("An error has occurred in the spelling module forcing a halt of the current run. "
                          "Please report error code ")
        + stage + QLatin1Char('-') + QString::number(number) + QStringLiteral(" to technical support (")
        + supportAddress + QStringLiteral(").");
}

void ConnectSpellEvents(RunState& state, RunServices& services)
{
    SpellControl& control = services.SplChecker;
    control.onReplacing = [&state, &control] {
        if (control.Replacement() == control.CurrentWord())
            return;
        state.outcome.booTextChanged = true;
        // Replacements come left to right: the shift of those before places
        // this one in the text as it was handed over.
        qsizetype shift = 0;
        for (const TextReplacement& r : state.replacements)
            shift += r.replacement.size() - r.length;
        state.replacements.push_back(
            { control.WordPosition() - shift, control.CurrentWord().size(), control.Replacement() });
    };
    control.onCheckDone = [&state] { state.outcome.booCheckDone = true; };
    control.onProgress = [&services] { services.desktop.DoEvents(); };
}

QString SpellCheckBuffer(RunState& state, RunServices& services, const QString& strsplbuffer)
{
    FileOutcome& outcome = state.outcome;
    SpellControl& control = services.SplChecker;
    state.replacements.clear();
    if (outcome.intFileAction == 2) {
        outcome.booTextChanged = false;
        return strsplbuffer;
    }
    // The stage is kept as a code and written to strErrorStage only where it
    // can be read: before the person is asked, at a halt, when an exception
    // leaves, and at the end. Most texts have no flagged word, and four
    // conversions to a QString per text cost more than the rest of this loop.
    const char16_t* at = u"C1";
    const auto flushStage = [&] { SetErrorStage(state.flags, at); };
    try {
        outcome.booReencode = outcome.booTextChanged = outcome.booCheckDone = false;
        // The tags handed to the dialog, joined only when a word is flagged.
        std::optional<std::pair<QString, QString>> tags;
        control.SetChangeCount(0);
        at = u"C2";
        control.SetCheckText(strsplbuffer);
        at = u"C3";
        int status = control.CheckStatus();
        while (status <= 0 && !outcome.booCheckDone) {
            at = u"C4";
            if (status == 0)
                break;
            if (status == SpellControl::kStatusLongWord || status == SpellControl::kStatusUnknownWord) {
                at = u"C5";
                if (!tags)
                    tags.emplace(JoinList(state.word.colPreceding), JoinList(state.word.colEmbedded));
                flushStage();
                if (!GetNewSpelling(state, services, tags->first, tags->second)) {
                    state.flags.booHaltRun = true;
                    state.replacements.clear();
                    return QString();
                }
                if (state.flags.booHaltRun) {
                    state.replacements.clear();
                    return QString();
                }
                at = u"C6";
                if (control.CheckStatus() > 0)
                    break;
                if (outcome.intFileAction != 0) {
                    if (outcome.intFileAction == 1)
                        control.SetChangeCount(0);
                    if (services.setPauseMode)
                        services.setPauseMode();
                    break;
                }
            }
            services.desktop.DoEvents();
            state.context.strContextAfter.clear();
            status = control.Next();
            at = u"C7";
        }
    } catch (...) {
        flushStage();
        throw;
    }
    flushStage();
    // A positive status is the control's failure.
    if (control.CheckStatus() > 0)
        return Halt(state, services, control.CheckStatus());
    outcome.intFileChanges += control.ChangeCount();
    const QString result = control.ResultText();
    SetErrorStage(state.flags, u"C8");
    return WithoutZeroByte(result);
}

} // namespace vs
