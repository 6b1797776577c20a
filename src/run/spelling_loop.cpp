#include "run/spelling_loop.h"

#include "base/desktop.h"
#include "run/correction_prompt.h"
#include "run/run_report.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "spelling/dictionary_setup.h"
#include "spelling/spell_control.h"

#include <optional>
#include <utility>

namespace vs {
namespace {

void Halt(RunState& state, RunServices& services, const QString& stage, int status)
{
    ShowWarning(services.desktop, SpellingModuleHaltMessage(stage, status, services.supportAddress));
    state.flags.booHaltRun = true;
    state.replacements.clear();
}

} // namespace

QString WithoutZeroByte(const QString& strInput)
{
    if (strInput.endsWith(QChar(0)))
        return strInput.left(strInput.size() - 1);
    return strInput;
}

QString CheckedText(const RunServices& services)
{
    return WithoutZeroByte(services.SplChecker.ResultText());
}

void SpellCheckBuffer(RunState& state, RunServices& services, const QString& strsplbuffer)
{
    FileOutcome& outcome = state.outcome;
    SpellControl& control = services.SplChecker;
    state.replacements.clear();
    if (outcome.intFileAction == FileAction::SkipKeep) {
        outcome.booTextChanged = false;
        return;
    }
    // The stage is kept as a code and written to strErrorStage only where it
    // can be read: before the person is asked, at a halt, when an exception
    // leaves, and at the end. Most texts have no flagged word, and four
    // conversions to a QString per text cost more than the rest of this loop.
    const char16_t* stage = u"C1";
    const auto flushStage = [&] { SetErrorStage(state.flags, stage); };
    try {
        outcome.booReencode = outcome.booTextChanged = outcome.booCheckDone = false;
        // The tags handed to the dialog, joined only when a word is flagged.
        std::optional<std::pair<QString, QString>> tags;
        control.SetChangeCount(0);
        static const QString mainLanguage;
        if (control.SetLanguage(state.flags.booPageLang ? state.strCheckLang : mainLanguage)
                == SpellControl::LanguageUse::Missing
            && !state.missingLangs.contains(state.strCheckLang.trimmed()))
            state.missingLangs << state.strCheckLang.trimmed();
        stage = u"C2";
        control.SetCheckText(strsplbuffer);
        stage = u"C3";
        int status = control.CheckStatus();
        while (status <= 0 && !outcome.booCheckDone) {
            stage = u"C4";
            if (status == 0)
                break;
            if (status == SpellControl::kStatusLongWord || status == SpellControl::kStatusUnknownWord) {
                stage = u"C5";
                // A check that shows no dialog hands over none.
                if (!tags && state.booKeepContext)
                    tags.emplace(state.word.colPreceding.Joined(), state.word.colEmbedded.Joined());
                else if (!tags)
                    tags.emplace();
                flushStage();
                // The person is told why the run halts, as for any failure of the dialog.
                if (!services.prompt.DecideFlaggedWord(state, services, tags->first, tags->second)) {
                    Halt(state, services, QStringLiteral("F5"), 0);
                    return;
                }
                if (state.flags.booHaltRun) {
                    state.replacements.clear();
                    return;
                }
                stage = u"C6";
                if (control.CheckStatus() > 0)
                    break;
                if (outcome.intFileAction == FileAction::Undo) {
                    // The file is checked again from its start; this pass is dropped.
                    control.SetChangeCount(0);
                    break;
                }
                if (outcome.intFileAction != FileAction::Continue) {
                    if (outcome.intFileAction == FileAction::SkipDiscard)
                        control.SetChangeCount(0);
                    if (services.setPauseMode)
                        services.setPauseMode();
                    break;
                }
            }
            services.desktop.DoEvents();
            EmptyKeeping(state.context.strContextAfter);
            status = control.Next();
            stage = u"C7";
        }
    } catch (...) {
        flushStage();
        throw;
    }
    // A positive status is the control's failure.
    if (control.CheckStatus() > 0) {
        flushStage();
        Halt(state, services, state.flags.strErrorStage, control.CheckStatus());
        return;
    }
    outcome.intFileChanges += control.ChangeCount();
    SetErrorStage(state.flags, u"C8");
}

} // namespace vs
