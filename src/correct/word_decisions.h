#pragma once

#include "correct/word_context.h"
#include "run/correction_prompt.h"

#include <QString>
#include <QStringList>

namespace vs {

struct DecisionServices;
struct RunServices;
struct RunState;

inline const QString kNoSuggestions = QStringLiteral("[No suggestions]");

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

    QString lblOld; // the flagged word
    QString txtNew; // the Change To box
    QStringList lstSuggestions;
    bool suggestionsEnabled = false;
    WordContextView context;
    QString fraViewCaption;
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
    // Adds the flagged word to the custom dictionary (both forms of a
    // capitalized word, by its mode). A failure is shown and the dialog stays.
    bool Add();
    // Suggestions for the Change To text.
    void Suggest();
    // Skips the rest of the file, asking whether to keep changes already
    // made; Cancel keeps the dialog open. The close box does the same.
    bool SkipFile();
    bool Close() { return SkipFile(); }

private:
    void FillSuggestions(const QString& word, bool selectFirst);
    bool ChangeWith(bool all, const QString& stage);
    void HaltWarning(const QString& stage, int number);

    RunState& state_;
    RunServices& services_;
    const DecisionServices& decisions_;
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
class DecisionPrompt : public CorrectionPrompt {
public:
    bool DecideFlaggedWord(RunState& state, RunServices& services, const QString& strPrecedingTags,
        const QString& strEmbeddedTags) final;
    virtual bool GetNewSpelling(WordDecisions& decisions) = 0;
};

} // namespace vs
