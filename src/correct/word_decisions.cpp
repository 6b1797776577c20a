#include "correct/word_decisions.h"

#include "base/desktop.h"
#include "correct/capitalized_add.h"
#include "correct/word_context.h"
#include "html/alt_text.h"
#include "run/run_report.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "run/spelling_loop.h"
#include "spelling/spell_control.h"

namespace vs {
namespace {

// Whether every word of a replacement is in the dictionaries. SplCheckWord
// never sees the words added to the custom dictionary during the run, while
// SplChecker does: a word it knows counts as found.
bool ReplacementFound(SpellControl& word, SpellControl& checker, const QString& text)
{
    word.SetCheckText(text);
    int status = word.CheckStatus();
    while (status < 0 && checker.IsKnown(WithoutZeroByte(word.MisspelledWord()))) {
        word.SetCheckStatus(0);
        status = word.Next();
    }
    word.SetCheckStatus(0);
    return status == 0;
}

} // namespace

WordDecisions::WordDecisions(RunState& state, RunServices& services, const DecisionServices& decisions,
    const QString& strPrecedingTags, const QString& strEmbeddedTags)
    : state_(state)
    , services_(services)
    , decisions_(decisions)
{
    lblOld = WithoutZeroByte(services.SplChecker.MisspelledWord());
    if (!state.flags.booAlwaysSuggest) {
        lstSuggestions = QStringList { kNoSuggestions };
        suggestionsEnabled = false;
        SetChangeTo(QString());
    } else {
        FillSuggestions(lblOld, true);
    }
    if (state.reader.alt.booCheckingAlt)
        fraViewWhere = ValuePlace(state.reader.alt.strAttribute, state.reader.alt.strElement);
    fraViewCaption = ContextCaption(state.flags.strCurrentFile, fraViewWhere);
    context = ShowContext(state, services.SplChecker, strPrecedingTags, strEmbeddedTags);
}

QString WordDecisions::cmdChangeCaption() const
{
    return changeMode == 1 ? QStringLiteral("&Delete") : QStringLiteral("&Change");
}

QString WordDecisions::cmdChangeAllCaption() const
{
    return changeMode == 1 ? QStringLiteral("De&lete All") : QStringLiteral("Chang&e All");
}

void WordDecisions::SetChangeTo(const QString& text)
{
    txtNew = text;
    changeMode = text.isEmpty() ? 1 : 0;
}

void WordDecisions::SelectSuggestion(int i)
{
    if (suggestionsEnabled && i >= 0 && i < lstSuggestions.size())
        SetChangeTo(lstSuggestions[i]);
}

void WordDecisions::FillSuggestions(const QString& word, bool selectFirst)
{
    SpellControl& control = services_.SplChecker;
    control.SetSuggestWord(word);
    const int n = control.SuggestionCount();
    if (n <= 0) {
        lstSuggestions = QStringList { kNoSuggestions };
        suggestionsEnabled = false;
        if (selectFirst)
            SetChangeTo(lblOld);
    } else {
        lstSuggestions = control.Suggestions();
        suggestionsEnabled = true;
        services_.desktop.DoEvents();
        if (selectFirst)
            SetChangeTo(lstSuggestions.first());
    }
    lblOld = WithoutZeroByte(control.MisspelledWord());
}

bool WordDecisions::Ignore()
{
    services_.SplChecker.SetCheckStatus(0);
    decisions_.SplCheckWord.SetCheckStatus(0);
    return true;
}

bool WordDecisions::IgnoreAll()
{
    services_.SplChecker.ListAction(SpellControl::kIgnoreAll);
    services_.desktop.DoEvents();
    return true;
}

void WordDecisions::HaltWarning(const QString& stage, int number)
{
    ShowWarning(services_.desktop, SpellingModuleHaltMessage(stage, number, services_.supportAddress));
    state_.flags.booHaltRun = true;
}

bool WordDecisions::ChangeWith(bool all, const QString& stage)
{
    FileOutcome& outcome = state_.outcome;
    SpellControl& checker = services_.SplChecker;
    SpellControl& word = decisions_.SplCheckWord;
    const bool found = ReplacementFound(word, checker, txtNew);
    if (!found && state_.flags.booAlertReplace
        && !AskYesNo(services_.desktop,
            QStringLiteral("The Change To box contains a word that is not found in the main or custom "
                           "dictionaries. Do you want to use this word and continue checking?"))) {
        outcome.booTextChanged = false;
        outcome.booReencode = false;
        return false;
    }
    checker.SetReplacement(txtNew);
    if (all && !checker.ListAction(SpellControl::kChangeAll)) {
        HaltWarning(stage, checker.ResultCode());
        return true;
    }
    if (!checker.ApplyReplacement()) {
        HaltWarning(stage, checker.ResultCode());
        return true;
    }
    outcome.booTextChanged = true;
    if (all || !found)
        outcome.booReencode = true;
    return true;
}

bool WordDecisions::Change()
{
    return ChangeWith(false, QStringLiteral("CW1"));
}

bool WordDecisions::ChangeAll()
{
    return ChangeWith(true, QStringLiteral("CW2"));
}

bool WordDecisions::Add()
{
    SpellControl& checker = services_.SplChecker;
    const int custom = decisions_.intCustomDictIndex;
    QString stage = QStringLiteral("AW1");
    const QString word = WithoutZeroByte(checker.MisspelledWord());
    const AddForms forms = CapitalizedAddForms(word, decisions_.settings, services_.prompt);
    auto add = [&](const QString& code) {
        stage = code;
        return checker.AddToCustom(SpellControl::kAddAccepted, -custom);
    };
    bool ok = add(forms == AddForms::Both ? QStringLiteral("AW3") : QStringLiteral("AW2"));
    if (ok && forms == AddForms::Both) {
        stage = QStringLiteral("AW4");
        checker.SetMisspelledWord(word.left(1).toLower() + word.mid(1));
        ok = add(QStringLiteral("AW5"));
    }
    if (ok)
        return true;
    ShowWarning(services_.desktop,
        QStringLiteral("Can't add the word to the current custom dictionary (")
            + checker.DictionaryName(-custom) + QStringLiteral(").\r\nPlease report error code to ")
            + services_.supportAddress + QStringLiteral(": ") + stage + QLatin1Char('-')
            + QString::number(checker.ResultCode()));
    return false;
}

void WordDecisions::Suggest()
{
    FillSuggestions(txtNew, false);
}

bool WordDecisions::SkipFile()
{
    FileOutcome& outcome = state_.outcome;
    if (outcome.intFileChanges <= 0 && services_.SplChecker.ChangeCount() <= 0) {
        outcome.intFileAction = FileAction::SkipDiscard;
    } else {
        switch (AskYesNoCancel(services_.desktop,
            QStringLiteral("Do you want to save changes already made to the current file?"))) {
        case 1:
            outcome.intFileAction = FileAction::SkipKeep;
            break;
        case 2:
            outcome.intFileAction = FileAction::SkipDiscard;
            outcome.intFileChanges = 0;
            break;
        default:
            return false;
        }
    }
    lstSuggestions.clear();
    return true;
}

bool DecisionPrompt::DecideFlaggedWord(
    RunState& state, RunServices& services, const QString& strPrecedingTags, const QString& strEmbeddedTags)
{
    if (!services.decisions)
        return false;
    PointerHourglass(services.desktop);
    WordDecisions decisions(state, services, *services.decisions, strPrecedingTags, strEmbeddedTags);
    PointerDefault(services.desktop);
    if (state.flags.booAudibleAlerts)
        services.desktop.Beep();
    return GetNewSpelling(decisions);
}

} // namespace vs
