/*
 * Applies the person's answer to a flagged word to the speller, the dictionaries and the run's
 * state, and keeps those answers so that an Undo can check the file again without asking them
 * twice. DecideFlaggedWord takes each flagged word: while kept answers remain, it makes the next
 * one again through a replaying WordDecisions; after that it fills a full one, has GetNewSpelling
 * answer it and keeps the result. UndoLast drops the newest answer and puts the lists and
 * corrections back as FileStarted saved them. FileStarted with restart then rewinds the positions,
 * so the kept answers are matched to the flagged words purely by order.
 */
#include "correct/word_decisions.h"

#include "base/desktop.h"
#include "correct/capitalized_add.h"
#include "correct/word_context.h"
#include "options/option_reader.h"
#include "options/site_settings.h"
#include "run/run_report.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "run/spelling_loop.h"
#include "spelling/dictionary_setup.h"
#include "spelling/spell_control.h"

#include <QCoreApplication>

namespace vs {
namespace {

// Whether every word of a replacement is in the dictionaries. SplCheckWord
// never sees the words added to the custom dictionary during the run, while
// SplChecker does: a word it knows counts as found.
bool ReplacementFound(SpellControl& word, SpellControl& checker, const QString& text)
{
    word.SetCheckText(text);
    int status = word.CheckStatus();
    // A negative status stands for a word not found. The loop steps over those that the checker
    // knows and stops at the first that neither control knows, or when the status is no longer
    // negative.
    while (status < 0 && checker.IsKnown(WithoutZeroByte(word.MisspelledWord()))) {
        word.SetCheckStatus(0);
        status = word.Next();
    }
    // The result is already in the local status, so the control can be cleared for its next use
    // whatever the outcome.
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
    // This is only the starting choice. Add tests siteListAvailable again, since addToSite can be
    // set afterwards.
    addToSite = siteListAvailable() && OptionReader(decisions.settings).AddToSiteWords().isYes();
    lblOld = WithoutZeroByte(services.SplChecker.MisspelledWord());
    // Without automatic suggestions the list holds a placeholder, and suggestionsEnabled = false
    // keeps SelectSuggestion from copying it into the Change To text. That text starts empty, so
    // the buttons read Delete until something is entered.
    if (!state.flags.booAlwaysSuggest) {
        lstSuggestions = QStringList { QCoreApplication::translate("vs::WordDecisions", "[No suggestions]") };
        suggestionsEnabled = false;
        SetChangeTo(QString());
    } else {
        FillSuggestions(lblOld, true);
    }
    if (state.reader.alt.booCheckingAlt)
        fraViewWhere = ContextPlace(state.reader.alt.strAttribute, state.reader.alt.strElement);
    fraViewCaption = ContextCaption(state.flags.strCurrentFile, fraViewWhere);
    strCaption = CheckWordCaption(services.SplChecker.CheckLanguage(), services.SplChecker.MainLanguage());
    context = ShowContext(state, services.SplChecker, strPrecedingTags, strEmbeddedTags);
}

// A replay shows no dialog, so suggestions, captions and context are not built. replaying_ also
// silences the question in ChangeWith and keeps Add from writing to the site's file a second time.
WordDecisions::WordDecisions(
    RunState& state, RunServices& services, const DecisionServices& decisions, Replay)
    : state_(state)
    , services_(services)
    , decisions_(decisions)
    , replaying_(true)
{
    lblOld = WithoutZeroByte(services.SplChecker.MisspelledWord());
}

QString WordDecisions::cmdChangeCaption() const
{
    return changeMode == 1 ? QCoreApplication::translate("vs::WordDecisions", "&Delete")
                           : QCoreApplication::translate("vs::WordDecisions", "&Change");
}

QString WordDecisions::cmdChangeAllCaption() const
{
    return changeMode == 1 ? QCoreApplication::translate("vs::WordDecisions", "De&lete All")
                           : QCoreApplication::translate("vs::WordDecisions", "Chang&e All");
}

void WordDecisions::SetChangeTo(const QString& text)
{
    // The text and the mode must change together, because the captions follow the mode: an empty
    // text gives mode 1 and "Delete", while "word" gives mode 0 and "Change".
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
    // With selectFirst false only the list is refreshed and the Change To text stays as typed.
    // With it true, a word without suggestions is itself put there, ready to be edited.
    SpellControl& control = services_.SplChecker;
    control.SetSuggestWord(word);
    const int n = control.SuggestionCount();
    if (n <= 0) {
        lstSuggestions = QStringList { QCoreApplication::translate("vs::WordDecisions", "[No suggestions]") };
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
    made = Decision::Ignore;
    return true;
}

bool WordDecisions::IgnoreAll()
{
    services_.SplChecker.ListAction(SpellControl::kIgnoreAll);
    services_.desktop.DoEvents();
    made = Decision::IgnoreAll;
    return true;
}

void WordDecisions::HaltWarning(const QString& stage, int number)
{
    // The warning alone stops nothing; booHaltRun does. ChangeWith returns true after it, which
    // means that the word is finished with, not that it was changed.
    ShowWarning(services_.desktop, SpellingModuleHaltMessage(stage, number, services_.supportAddress));
    state_.flags.booHaltRun = true;
}

bool WordDecisions::ChangeWith(bool all, const QString& stage)
{
    FileOutcome& outcome = state_.outcome;
    SpellControl& checker = services_.SplChecker;
    SpellControl& word = decisions_.SplCheckWord;
    const bool found = ReplacementFound(word, checker, txtNew);
    // The question is skipped in a replay, as the person accepted this text when the decision was
    // first made.
    if (!found && state_.flags.booAlertReplace && !replaying_
        && !AskYesNo(services_.desktop,
            QCoreApplication::translate("vs::WordDecisions",
                "The Change To box contains a word that is not found in the main or custom "
                "dictionaries. Do you want to use this word and continue checking?"))) {
        // Refusing the text leaves the word undecided: false comes back before the checker has
        // been given the replacement.
        outcome.booTextChanged = false;
        outcome.booReencode = false;
        return false;
    }
    checker.SetReplacement(txtNew);
    // The Change All entry is made before this occurrence is replaced, so when the entry fails the
    // word in the text is left as it was.
    if (all && !checker.ListAction(SpellControl::kChangeAll)) {
        HaltWarning(stage, checker.ResultCode());
        return true;
    }
    if (!checker.ApplyReplacement()) {
        HaltWarning(stage, checker.ResultCode());
        return true;
    }
    outcome.booTextChanged = true;
    // A single Change to a known word leaves booReencode as it stands, so a true set by an earlier
    // word survives.
    if (all || !found)
        outcome.booReencode = true;
    made = all ? Decision::ChangeAll : Decision::Change;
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

bool WordDecisions::siteListAvailable() const
{
    return decisions_.intSiteDictIndex > 0 && !decisions_.siteWords.isEmpty();
}

bool WordDecisions::Add()
{
    SpellControl& checker = services_.SplChecker;
    const bool toSite = addToSite && siteListAvailable();
    const int custom = toSite ? decisions_.intSiteDictIndex : decisions_.intCustomDictIndex;
    QString stage = QStringLiteral("AW1");
    const QString word = WithoutZeroByte(checker.MisspelledWord());
    // This can lead to a question through the prompt. During a replay AddCapOnly answers it from
    // the kept answer, so the same forms are added again.
    const AddForms forms = CapitalizedAddForms(word, decisions_.settings, services_.prompt);
    // The stage is noted before the call, so the warning at the end names the step that failed.
    // Custom dictionaries are addressed by negative numbers: index 2 is passed as -2.
    auto add = [&](const QString& code) {
        stage = code;
        return checker.AddToCustom(SpellControl::kAddAccepted, -custom);
    };
    addedWords.clear();
    bool ok = add(forms == AddForms::Both ? QStringLiteral("AW3") : QStringLiteral("AW2"));
    if (ok)
        addedWords << word;
    if (ok && forms == AddForms::Both) {
        stage = QStringLiteral("AW4");
        // Only the first character is lowered, so "McDonald" gives "mcDonald".
        const QString lower = word.left(1).toLower() + word.mid(1);
        // AddToCustom is given no word, so the lower-case form has to be made the checker's
        // current word before the second add.
        checker.SetMisspelledWord(lower);
        ok = add(QStringLiteral("AW5"));
        if (ok)
            addedWords << lower;
    }
    // The run's copy knows the words now; the site's own file gets them once
    // (a replay after an Undo finds them there still).
    if (ok && toSite && !replaying_) {
        const WriteResult written = AppendSiteWords(decisions_.siteWords, addedWords);
        if (!written.ok) {
            // When the file could not be written, the words come out of the run's copy again, so
            // that both agree and no added word is recorded for an Undo.
            checker.Dictionaries().RemoveFromCustom(addedWords, -custom);
            addedWords.clear();
            ShowWarning(services_.desktop,
                QCoreApplication::translate("vs::WordDecisions",
                    "Can't add the word to the site's word list %1 (%2). Nothing was added.")
                    .arg(decisions_.siteWords, written.message));
            return false;
        }
    }
    if (ok) {
        made = Decision::Add;
        return true;
    }
    ShowWarning(services_.desktop,
        QCoreApplication::translate(
            "vs::WordDecisions", "Can't add the word to the current custom dictionary (")
            + checker.DictionaryName(-custom)
            + QCoreApplication::translate("vs::WordDecisions", ").\r\nPlease report error code to ")
            + services_.supportAddress + QStringLiteral(": ") + stage + QLatin1Char('-')
            + QString::number(checker.ResultCode()));
    return false;
}

void WordDecisions::Suggest()
{
    // Looks up the text in the Change To box rather than the flagged word, and leaves that text
    // alone.
    FillSuggestions(txtNew, false);
}

bool WordDecisions::SkipFile()
{
    FileOutcome& outcome = state_.outcome;
    // Both counts must be zero to leave without asking: the file's own, and that of changes the
    // checker has made.
    if (outcome.intFileChanges <= 0 && services_.SplChecker.ChangeCount() <= 0) {
        outcome.intFileAction = FileAction::SkipDiscard;
    } else {
        switch (AskYesNoCancel(services_.desktop,
            QCoreApplication::translate(
                "vs::WordDecisions", "Do you want to save changes already made to the current file?"))) {
        case 1:
            outcome.intFileAction = FileAction::SkipKeep;
            break;
        case 2:
            outcome.intFileAction = FileAction::SkipDiscard;
            outcome.intFileChanges = 0;
            break;
        // Any answer but 1 (keep) or 2 (discard) goes back to the word with the file action
        // untouched.
        default:
            return false;
        }
    }
    lstSuggestions.clear();
    made = Decision::SkipFile;
    return true;
}

bool WordDecisions::Undo()
{
    // undo_ runs before the outcome is touched, so an Undo that fails leaves the word open and the
    // file action unchanged.
    if (!undoAvailable || !undo_ || !undo_())
        return false;
    state_.outcome.intFileAction = FileAction::Undo;
    made = Decision::Undo;
    return true;
}

void DecisionPrompt::FileStarted(RunServices& services, bool restart)
{
    next_ = 0;
    nextTag_ = 0;
    undone_ = false;
    // A restart only rewinds: the kept answers, the hidden words and the saved lists are what the
    // replay needs. The rest is for a new file.
    if (restart)
        return;
    kept_.clear();
    tagAnswers_.clear();
    // Words hidden by an Undo in the previous file must be known again before this one is checked.
    if (hidden_) {
        services.SplChecker.Dictionaries().RevealCustomWords();
        hidden_ = false;
    }
    // Taken before any decision in the file, this is the state that UndoLast returns to.
    lists_ = services.SplChecker.Lists();
    corrections_ = services.corrections;
}

bool DecisionPrompt::ReplayNext(RunState& state, RunServices& services)
{
    const Kept& kept = kept_[next_];
    WordDecisions decisions(state, services, *services.decisions, WordDecisions::Replay {});
    decisions.SetChangeTo(kept.txtNew);
    decisions.addToSite = kept.addedToSite;
    // The kept capitalization answer counts only while replayingCap_ is set, that is, for this one
    // decision. If none was kept, AddCapOnly asks even in a replay.
    cap_ = kept.cap;
    replayingCap_ = true;
    bool done = false;
    switch (kept.decision) {
    case Decision::IgnoreAll:
        done = decisions.IgnoreAll();
        break;
    case Decision::Change:
        done = decisions.Change();
        break;
    case Decision::ChangeAll:
        done = decisions.ChangeAll();
        break;
    case Decision::Add:
        done = decisions.Add();
        break;
    // Only five kinds of decision are kept, so what arrives here is Ignore.
    default:
        done = decisions.Ignore();
        break;
    }
    replayingCap_ = false;
    // next_ stays on the failed decision, which tells DecideFlaggedWord where to cut the kept
    // ones.
    if (!done)
        return false;
    ++next_;
    return true;
}

bool DecisionPrompt::UndoLast(RunServices& services)
{
    if (kept_.empty() || !services.decisions)
        return false;
    SpellDictionaries& dictionaries = services.SplChecker.Dictionaries();
    const DecisionServices& targets = *services.decisions;
    const auto numberOf = [&targets](const Kept& kept) {
        return -(kept.addedToSite ? targets.intSiteDictIndex : targets.intCustomDictIndex);
    };
    const Kept& last = kept_.back();
    const int custom = numberOf(last);
    // The site's file comes first because another program may have changed it: if it refuses, the
    // run's dictionary and the kept answers are still whole.
    if (!last.added.isEmpty() && last.addedToSite) {
        const WriteResult written = RemoveSiteWords(targets.siteWords, last.added);
        if (!written.ok) {
            ShowWarning(services.desktop,
                QCoreApplication::translate(
                    "vs::WordDecisions", "Can't take the word back out of the site's word list %1 (%2).")
                    .arg(targets.siteWords,
                        written.changedMeanwhile ? QCoreApplication::translate(
                            "vs::WordDecisions", "another program changed it meanwhile")
                                                 : written.message));
            return false;
        }
    }
    if (!last.added.isEmpty() && !dictionaries.RemoveFromCustom(last.added, custom)) {
        ShowWarning(services.desktop,
            QCoreApplication::translate(
                "vs::WordDecisions", "Can't take the word back out of the current custom dictionary (")
                + dictionaries.DictionaryName(custom) + QStringLiteral(").\r\n")
                + dictionaries.ResultMessage());
        return false;
    }
    // Tag answers given after the undone decision go with it: with a tagMark of 2 and five
    // answers, the first two stay. This must precede pop_back, which ends the life of last.
    tagAnswers_.resize(last.tagMark);
    kept_.pop_back();
    // Words added by earlier decisions are hidden, not removed. The checker must flag them again
    // in the replay, or the kept answers would fall on the wrong words.
    for (const Kept& kept : kept_) {
        if (kept.added.isEmpty())
            continue;
        dictionaries.HideCustomWords(kept.added, numberOf(kept));
        hidden_ = true;
    }
    // Entries made by Ignore All and Change All since the file began vanish here; the replay makes
    // those of the remaining decisions again.
    services.SplChecker.SetLists(lists_);
    services.corrections = corrections_;
    undone_ = true;
    return true;
}

bool DecisionPrompt::DecideFlaggedWord(
    RunState& state, RunServices& services, const QString& strPrecedingTags, const QString& strEmbeddedTags)
{
    if (!services.decisions)
        return false;
    if (next_ < kept_.size()) {
        if (ReplayNext(state, services) || state.flags.booHaltRun)
            return true;
        // A decision that cannot be made again (its word can no longer be
        // added, say) is the person's to make: it and the later ones go.
        tagAnswers_.resize(std::min(tagAnswers_.size(), kept_[next_].tagMark));
        // With five kept decisions and a failure at next_ = 3, the first three stay and this word
        // is asked about below.
        kept_.resize(next_);
    }
    PointerHourglass(services.desktop);
    WordDecisions decisions(state, services, *services.decisions, strPrecedingTags, strEmbeddedTags);
    decisions.undoAvailable = !kept_.empty();
    // The lambda refers to services and this prompt, and is called only while GetNewSpelling has
    // the decisions open.
    decisions.undo_ = [this, &services] { return UndoLast(services); };
    PointerDefault(services.desktop);
    if (state.flags.booAudibleAlerts)
        services.desktop.Beep();
    // Clears the answer of an earlier word, so that it cannot be kept with this one.
    cap_.reset();
    if (!GetNewSpelling(decisions))
        return false;
    switch (decisions.made) {
    case Decision::Ignore:
    case Decision::IgnoreAll:
    case Decision::Change:
    case Decision::ChangeAll:
    case Decision::Add:
        // The site flag repeats the test that Add used, so an Undo takes the word out of the same
        // dictionary. tagAnswers_.size() marks how many tag answers came before this decision.
        kept_.push_back({ decisions.made, decisions.txtNew,
            decisions.made == Decision::Add ? cap_ : std::nullopt, decisions.addedWords,
            decisions.made == Decision::Add && decisions.addToSite && decisions.siteListAvailable(),
            tagAnswers_.size() });
        // Moves past the new entry, so that the next flagged word is asked about instead of
        // replayed.
        next_ = kept_.size();
        break;
    // Skip File and Undo end the pass over the file and are not kept for a replay.
    default:
        break;
    }
    return true;
}

bool DecisionPrompt::GetCorrectedText(TagChangeRequest& request)
{
    // The pass an Undo ended is dropped: its questions are not asked, and
    // Cancel is the answer that leaves no remembered correction behind.
    if (undone_)
        return false;
    // Tag answers are replayed in the order given, independently of the word decisions. A kept
    // Cancel leaves the request's text alone.
    if (nextTag_ < tagAnswers_.size()) {
        const TagAnswer& answer = tagAnswers_[nextTag_++];
        if (answer.ok)
            request.strCorrectedText = answer.text;
        return answer.ok;
    }
    const bool ok = AskCorrectedText(request);
    tagAnswers_.push_back({ ok, request.strCorrectedText });
    // Keeps the position at the end, so that the answer just stored is not taken for the next
    // question.
    nextTag_ = tagAnswers_.size();
    return ok;
}

bool DecisionPrompt::AddCapOnly(const QString& strWord, bool& booDoNotAskAgain)
{
    if (replayingCap_ && cap_) {
        booDoNotAskAgain = cap_->doNotAskAgain;
        return cap_->yes;
    }
    const bool yes = AskAddCapOnly(strWord, booDoNotAskAgain);
    // DecideFlaggedWord stores this with the word if the decision turns out to be Add.
    cap_ = CapAnswer { yes, booDoNotAskAgain };
    return yes;
}

} // namespace vs
