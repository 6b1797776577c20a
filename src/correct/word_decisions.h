#pragma once

#include "correct/word_context.h"
#include "run/correction_prompt.h"
#include "run/tag_corrections.h"
#include "spelling/spell_control.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace vs {

struct DecisionServices;
struct RunServices;
struct RunState;

inline const QString kNoSuggestions = QStringLiteral("[No suggestions]");

// The decision that hid the Word Not in Dictionary dialog.
enum class Decision { None, Ignore, IgnoreAll, Change, ChangeAll, Add, SkipFile, Undo };

// The Word Not in Dictionary dialog as the core sees it, for one flagged
// word: what it shows, and the decisions of its buttons acting on the two
// spelling controls and the file's outcome. The dialog (or a test) reads the
// fields, calls SetChangeTo as the Change To box changes, and calls one
// decision per button; a decision that returns true hides the dialog.
class WordDecisions {
public:
    // Prepares what the dialog shows (GetNewSpelling's steps before the
    // dialog appears): the flagged word, the suggestions or "[No
    // suggestions]" (by "Always Suggest Alternatives"), the Change To text,
    // the context and its caption.
    WordDecisions(RunState& state, RunServices& services, const DecisionServices& decisions,
        const QString& strPrecedingTags, const QString& strEmbeddedTags);
    // A decision replayed after an Undo: nothing is looked up or shown, and
    // a replacement the person confirmed is not put to them again.
    struct Replay { };
    WordDecisions(RunState& state, RunServices& services, const DecisionServices& decisions, Replay);

    QString lblOld; // the flagged word
    QString txtNew; // the Change To box
    QStringList lstSuggestions;
    bool suggestionsEnabled = false;
    WordContextView context;
    QString fraViewCaption;
    // The dialog's title, which names the language of a word not checked in the main one.
    QString strCaption;
    // Where a word in an attribute stands ("in the title of <a>"), else empty.
    QString fraViewWhere;
    // ChangeButtons: 0 "&Change"/"Chang&e All", 1 "&Delete"/"De&lete All".
    int changeMode = 0;
    QString cmdChangeCaption() const;
    QString cmdChangeAllCaption() const;

    // The Change To box changed (typing, or a suggestion chosen).
    void SetChangeTo(const QString& text);
    // A click on suggestion i (0-based) puts it into the Change To box.
    void SelectSuggestion(int i);

    bool Ignore();
    bool IgnoreAll();
    // Change and Change All with the Change To text; with "Alert to
    // Unrecognized Replace Words" a replacement the dictionaries do not know
    // is put to the person first, and No keeps the dialog open.
    bool Change();
    bool ChangeAll();
    // Adds the flagged word to the custom dictionary, or with addToSite to
    // the site's word list (both forms of a capitalized word, by its mode).
    // A failure is shown and the dialog stays.
    bool Add();
    // Whether the project's site has a word list Add may put the word into;
    // addToSite starts as "Add words to the site word list" says.
    bool siteListAvailable() const;
    bool addToSite = false;
    // Suggestions for the Change To text.
    void Suggest();
    // Skips the rest of the file, asking whether to keep changes already
    // made; Cancel keeps the dialog open. The close box does the same.
    bool SkipFile();
    bool Close() { return SkipFile(); }
    // Takes back the file's last decision (undoAvailable); the file is then
    // checked from its start with the decisions before it, and that word is
    // asked again. A failure is shown and the dialog stays.
    bool Undo();
    bool undoAvailable = false;

    // What the decision that hid the dialog was, and the words Add stored.
    Decision made = Decision::None;
    QStringList addedWords;

private:
    friend class DecisionPrompt;
    void FillSuggestions(const QString& word, bool selectFirst);
    bool ChangeWith(bool all, const QString& stage);
    void HaltWarning(const QString& stage, int number);

    RunState& state_;
    RunServices& services_;
    const DecisionServices& decisions_;
    std::function<bool()> undo_;
    bool replaying_ = false;
};

// A person who decides flagged words through the Word Not in Dictionary
// dialog's decisions: the windows, the tests' scripted person, the fuzz
// target's random one. DecideFlaggedWord prepares the decisions for the word
// that SplChecker flagged (the pointer shows the hourglass meanwhile; a beep
// follows with "Audible Alerts") and hands them to GetNewSpelling. GetNewSpelling
// shows what the decisions hold (the word, the Change To text, the
// suggestions, the context and its selection, the captions) and calls them as
// the buttons are pressed, until one returns true (the dialog hides); it may
// call SetChangeTo, SelectSuggestion and Suggest in between. Only the
// decisions act on the spelling controls and the run. It returns false only
// when the dialog could not be shown, and so does DecideFlaggedWord when the
// run has no services for the decisions.
//
// Undo. The prompt keeps the current file's decisions with the answers given
// to the embedded-tags and capitalized-word questions that followed them. An
// Undo drops the last of them, puts the run-wide lists and the remembered tag
// corrections back as they were when the file started, takes the words that
// decision added out of the custom dictionary (one write), and has the file
// checked again from its start: the decisions kept are replayed in order
// without a dialog (their added words are known again without a write), so
// the output cannot drift from what the person decided. Subclasses answer the
// two questions through AskCorrectedText and AskAddCapOnly.
class DecisionPrompt : public CorrectionPrompt {
public:
    bool DecideFlaggedWord(RunState& state, RunServices& services, const QString& strPrecedingTags,
        const QString& strEmbeddedTags) final;
    bool GetCorrectedText(TagChangeRequest& request) final;
    bool AddCapOnly(const QString& strWord, bool& booDoNotAskAgain) final;
    void FileStarted(RunServices& services, bool restart) final;
    virtual bool GetNewSpelling(WordDecisions& decisions) = 0;

    // Decisions of the current file that an Undo can take back.
    qsizetype KeptDecisions() const { return qsizetype(kept_.size()); }

protected:
    virtual bool AskCorrectedText(TagChangeRequest& request) = 0;
    virtual bool AskAddCapOnly(const QString& strWord, bool& booDoNotAskAgain) = 0;

private:
    struct CapAnswer {
        bool yes = false;
        bool doNotAskAgain = false;
    };
    struct Kept {
        Decision decision = Decision::None;
        QString txtNew;
        std::optional<CapAnswer> cap;
        QStringList added;
        bool addedToSite = false;
        size_t tagMark = 0; // tag answers given before this decision
    };
    struct TagAnswer {
        bool ok = false;
        QString text;
    };
    bool ReplayNext(RunState& state, RunServices& services);
    bool UndoLast(RunServices& services);

    std::vector<Kept> kept_;
    std::vector<TagAnswer> tagAnswers_;
    size_t next_ = 0; // kept_[next_...] are still to be replayed
    size_t nextTag_ = 0;
    // An Undo ends the current pass: what it still asks is dropped with it.
    bool undone_ = false;
    bool hidden_ = false; // custom words are hidden for a replay
    std::optional<CapAnswer> cap_; // the answer of the decision being made or replayed
    bool replayingCap_ = false;
    SpellControl::RunLists lists_; // as the file started
    TagCorrections corrections_;
};

} // namespace vs
