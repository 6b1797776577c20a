#pragma once

#include "spelling/spell_dictionaries.h"
#include "spelling/spell_result.h"
#include "spelling/word_cache.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>

namespace vs {

class PageLanguages;
class WordSplitter;

// The spelling check of the run: a check that walks one text word by word,
// over the dictionaries the control owns (Dictionaries()), with the run-wide
// Ignore All and Change All lists and the check options.
//
// Protocol. The owner opens the dictionaries through the control (the
// dictionary calls below hand over to Dictionaries() and keep its result in
// ResultCode()) or through Dictionaries() itself (shared links; the result
// stays there), then starts a check with SetCheckText(text). The control
// looks words up until it meets one that no loaded dictionary accepts (or one
// longer than 50 characters), raises onWordFlagged and stops: CheckStatus()
// is then -2 (unknown) or -1 (too long), and MisspelledWord(), CurrentWord()
// and WordPosition() describe the word. The caller decides, through the
// control only:
//   - ignore once: SetCheckStatus(0);
//   - ignore all: ListAction(kIgnoreAll);
//   - change: SetReplacement(r), then ApplyReplacement(), which raises
//     onReplacing while CurrentWord() still holds the old word;
//   - change all: SetReplacement(r), ListAction(kChangeAll), ApplyReplacement();
//   - add: SetMisspelledWord(w) (optional), AddToCustom(kAddAccepted, -n);
// and then calls Next(), which resumes after the word (after the replacement,
// which is not checked again) and returns the new status. When no flagged word
// is left the status is 0 and onCheckDone is raised, once per text. A positive
// status is an error (for instance no main dictionary loaded); Next() keeps it.
// Later occurrences of a Change All word are replaced by the control itself,
// each raising onReplacing and counting in ChangeCount().
// Only the control changes the text it checks; ResultText() is the text with
// every replacement applied. onProgress is raised every few hundred words so
// the caller can let the user interface breathe; no handler may start a new
// check or load a dictionary.
//
// What the check learns of a word (its shape, its lists, the dictionaries'
// verdict) is kept for the run and dropped whenever the dictionaries'
// Version() moves, so a word added or a dictionary opened counts at once.
class SpellControl {
public:
    enum ListActionCode { kIgnoreAll = 5, kChangeAll = 9 };
    static constexpr int kAddAccepted = 5;
    static constexpr int kMaxWordLength = 50;
    static constexpr int kMaxStandardDictionaries = SpellDictionaries::kMaxStandard;
    static constexpr int kMaxCustomDictionaries = SpellDictionaries::kMaxCustom;
    static constexpr int kStatusUnknownWord = -2;
    static constexpr int kStatusLongWord = -1;

    SpellControl();
    ~SpellControl();
    SpellControl(const SpellControl&) = delete;
    SpellControl& operator=(const SpellControl&) = delete;

    // The dictionaries the checks look words up in.
    SpellDictionaries& Dictionaries() { return dictionaries_; }
    const SpellDictionaries& Dictionaries() const { return dictionaries_; }

    // Dictionaries, as SpellDictionaries says. Each call that can fail
    // returns false and leaves its reason in ResultCode() (a SpellResult)
    // and ResultMessage().
    bool OpenStandard(const QString& path);
    bool OpenCustom(const QString& path);
    bool CreateCustom(const QString& path);
    int StandardCount() const { return dictionaries_.StandardCount(); }
    int CustomCount() const { return dictionaries_.CustomCount(); }
    // -n: custom dictionary n (1 = first loaded); +n: main dictionary n.
    bool DictionaryIsLoaded(int n) const { return dictionaries_.DictionaryIsLoaded(n); }
    QString DictionaryName(int n) const { return dictionaries_.DictionaryName(n); }
    // Stores MisspelledWord() as accepted in custom dictionary -dictionary;
    // `action` must be kAddAccepted. The word is written to the file at once.
    bool AddToCustom(int action, int dictionary);
    int ResultCode() const { return outcome_.code; }
    QString ResultMessage() const { return outcome_.message; }

    // The Ignore All and Change All lists as they stand, and put back as
    // they stood (an Undo takes back what a file added to them).
    struct RunLists {
        QSet<QString> ignoreAll;
        QHash<QString, QString> changeAll;
    };
    RunLists Lists() const { return { ignoreAll_, changeAll_ }; }
    void SetLists(const RunLists& lists);

    // Settings.
    void ClearCommonIRList(); // empties Ignore All and Change All
    // Nonzero: each new check text starts the change count at 0; zero: the
    // count runs on until the caller sets it.
    void SetClearCounts(int value) { clearCounts_ = value != 0; }
    void SetAllowJoinedWords(bool allow) { allowJoinedWords_ = allow; }
    bool AllowJoinedWords() const { return allowJoinedWords_; }
    // Kept for the set-up; every event is always raised.
    void SetEnableEventOptions(int options) { eventOptions_ = options; }
    int EnableEventOptions() const { return eventOptions_; }
    void SetMaxSuggestions(int count) { maxSuggestions_ = count; }
    int MaxSuggestions() const { return maxSuggestions_; }
    void SetIgnoreFullCaps(bool ignore) { ignoreFullCaps_ = ignore; }
    bool IgnoreFullCaps() const { return ignoreFullCaps_; }
    void SetIgnorePartialNumbers(bool ignore) { ignorePartialNumbers_ = ignore; }
    bool IgnorePartialNumbers() const { return ignorePartialNumbers_; }

    // Checking.
    void SetCheckText(const QString& text);
    int CheckStatus() const { return status_; }
    void SetCheckStatus(int status);
    int Next();
    QString MisspelledWord() const { return misspelledWord_; }
    void SetMisspelledWord(const QString& word) { misspelledWord_ = word; }
    // Characters in front of the flagged word in the text.
    int WordPosition() const { return int(wordStart_); }
    // The flagged word as it stands in the text (until the next one is flagged).
    QString CurrentWord() const { return currentWord_; }
    QString Replacement() const { return replacement_; }
    void SetReplacement(const QString& text) { replacement_ = text; }
    bool ApplyReplacement();
    int ChangeCount() const { return changeCount_; }
    void SetChangeCount(int count) { changeCount_ = count; }
    bool ListAction(int action);
    // Words the page being checked accepts for itself, as Ignore All accepts
    // them, until ClearPageWords (at the next page).
    void AcceptOnPage(const QString& word);
    void ClearPageWords();
    QString ResultText() const { return text_; }
    // True when a loaded dictionary accepts the word (same rules as a check).
    bool IsKnown(const QString& word);
    // Words the checks have met so far, each occurrence counted; the word
    // that ends a check as flagged counts once.
    qint64 WordsChecked() const { return wordsChecked_; }

    // The language of the texts checked from now on, as a page names it
    // (lang, xml:lang); empty for the main language. A language whose
    // primary subtag is the main language's stays the main language; any
    // other is asked of the page languages, and with no dictionary for it
    // (or no page languages, or no language tag) the main language checks
    // it: Missing says so. Verdicts are kept per language.
    enum class LanguageUse { Main, Own, Missing };
    LanguageUse SetLanguage(const QString& lang);
    // Where the dictionaries of other languages come from; not owned; null: none.
    void SetPageLanguages(PageLanguages* languages);
    // The primary subtag of the main language ("en"): the first main
    // dictionary's unless set (a control whose dictionaries are shared).
    QString MainLanguage() const;
    void SetMainLanguage(const QString& primary) { mainLanguage_ = primary; }
    // The language the texts are checked in now: MainLanguage() or the page's tag ("de-DE").
    QString CheckLanguage() const { return factsKey_.isEmpty() ? MainLanguage() : factsKey_; }

    // Suggestions for the word, at most MaxSuggestions() (SpellDictionaries::Suggest).
    void SetSuggestWord(const QString& word);
    int SuggestionCount() const { return int(suggestions_.size()); }
    QString Suggestion(int i) const; // i from 1
    const QStringList& Suggestions() const { return suggestions_; }

    // Events.
    std::function<void()> onWordFlagged; // a word awaits a decision
    std::function<void()> onCheckDone; // the text has no flagged word left
    std::function<void()> onReplacing; // a replacement is about to be put in place
    std::function<void()> onProgress; // the check goes on

private:
    // The dictionaries' result of the call just made, as the control's.
    bool Forward(bool ok);
    void Advance(qsizetype from);
    // A word of the text in its looked-up form, and where it stands.
    struct Word {
        qsizetype start = 0;
        qsizetype length = 0;
        QStringView text;
        std::uint64_t hash = 0;
    };
    // The next word at or after `from`, normalised into `buffer` if need be.
    bool ReadWord(const WordSplitter& splitter, qsizetype from, QString* buffer, Word* word) const;
    // What the check needs to know of a word, looked up once per run. Whether
    // it is known is asked only when nothing else decides the word: a word in
    // capitals or with digits that the options ignore costs no dictionary
    // look-up (and in a batch check, no dictionary load).
    struct WordFacts {
        bool known = false;
        bool allCaps = false;
        bool hasDigit = false;
        bool ignoreAll = false;
        bool changeAll = false;
        bool lookedUp = false; // `known` holds
    };
    // `lookUp`: known must hold. A new word is looked up at once when the
    // check would go on to look it up. `hash`: WordCache::Hash(word).
    WordFacts Facts(QStringView word, std::uint64_t hash, bool lookUp);
    // Ignored by the options or by Ignore All, whatever the dictionaries say.
    bool SkippedByOptions(const WordFacts& facts) const;
    static WordCache::Value Pack(const WordFacts& facts);
    static WordFacts Unpack(WordCache::Value bits);
    void ForgetFacts(QStringView word);
    void Flag(qsizetype start, qsizetype length, int status);
    void ReplaceAt(qsizetype start, qsizetype length, const QString& replacement);
    static void Raise(const std::function<void()>& event);

    void SwitchFacts(const QString& key);
    template <class F> void ForEachFacts(F f);

    SpellDictionaries dictionaries_;
    PageLanguages* languages_ = nullptr;
    QString mainLanguage_;
    QString lastLang_; // the last SetLanguage value, and what it gave
    LanguageUse lastUse_ = LanguageUse::Main;
    // The verdicts of the other languages, while facts_ holds those of factsKey_ (empty: main).
    struct LanguageFacts {
        WordCache facts { 1024 };
        std::uint64_t version = 0;
    };
    std::map<QString, LanguageFacts> otherFacts_;
    QString factsKey_;
    // Looked up with a view into the text, so that a word met before costs no
    // copy. Cleared when the lists change or the dictionaries' version moves.
    static constexpr qsizetype kExpectedDistinctWords = 16384;
    WordCache facts_;
    std::uint64_t factsVersion_ = 0; // the dictionaries' Version() that facts_ holds for
    QSet<QString> ignoreAll_;
    QSet<QString> pageWords_;
    QHash<QString, QString> changeAll_;

    SpellOutcome outcome_;
    bool clearCounts_ = true;
    bool allowJoinedWords_ = true;
    int eventOptions_ = 0;
    int maxSuggestions_ = 10;
    bool ignoreFullCaps_ = false;
    bool ignorePartialNumbers_ = false;

    QString text_;
    bool checking_ = false; // a check was started and has not ended
    bool pending_ = false; // the flagged word still stands in the text
    int status_ = 0;
    qsizetype wordStart_ = 0;
    qsizetype wordLength_ = 0;
    qsizetype resume_ = 0;
    QString currentWord_;
    QString misspelledWord_;
    QString replacement_;
    QString wordBuffers_[2];
    int changeCount_ = 0;
    qint64 wordsChecked_ = 0;
    QStringList suggestions_;
};

} // namespace vs
