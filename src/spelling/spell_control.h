#pragma once

#include "spelling/spell_result.h"
#include "spelling/word_cache.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vs {

class CustomDictionary;
class HunspellDictionary;
class SharedWordCache;

// Dictionaries that the controls of several threads look words up in, so
// that each thread needs no copy of its own (a Hunspell object is large and
// not thread-safe). Every member may be called from any thread.
class SharedDictionaries {
public:
    virtual ~SharedDictionaries() = default;
    // Whether a dictionary accepts the word, given in its looked-up form.
    virtual bool IsKnown(const QString& word) = 0;
    // Suggestions for the word in its looked-up form, best first.
    virtual QStringList Suggestions(const QString& word) = 0;
};

// The spelling control: main dictionaries (.vtd manifests over Hunspell),
// custom dictionaries (.vtc word lists), the run-wide Ignore All / Change All
// lists, and a check that walks one text word by word.
//
// Protocol. The caller starts a check with SetCheckText(text). The control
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
class SpellControl {
public:
    enum ListActionCode { kIgnoreAll = 5, kChangeAll = 9 };
    static constexpr int kAddAccepted = 5;
    static constexpr int kMaxWordLength = 50;
    static constexpr int kMaxStandardDictionaries = 8;
    static constexpr int kMaxCustomDictionaries = 16;
    static constexpr int kStatusUnknownWord = -2;
    static constexpr int kStatusLongWord = -1;

    SpellControl();
    ~SpellControl();
    SpellControl(const SpellControl&) = delete;
    SpellControl& operator=(const SpellControl&) = delete;

    // Dictionaries. Each call that can fail returns false and leaves its
    // reason in ResultCode() (a SpellResult) and ResultMessage().
    bool OpenStandard(const QString& path);
    bool OpenCustom(const QString& path);
    // Creates an empty custom dictionary file and loads it as the next one.
    bool CreateCustom(const QString& path);
    int StandardCount() const { return int(standards_.size()); }
    int CustomCount() const { return int(customs_.size()); }
    // -n: custom dictionary n (1 = first loaded); +n: main dictionary n.
    bool DictionaryIsLoaded(int n) const;
    // The file of dictionary n (same numbering); empty when not loaded.
    QString DictionaryName(int n) const;
    // Stores MisspelledWord() as accepted in custom dictionary -dictionary;
    // `action` must be kAddAccepted. The word is written to the file at once.
    bool AddToCustom(int action, int dictionary);
    // Dictionaries looked up after the control's own, or none (nullptr); not
    // owned, and they must outlive the control. A control with them needs no
    // main dictionary of its own to check.
    void SetSharedDictionaries(SharedDictionaries* dictionaries);
    // Gives the custom words to the Hunspell dictionaries now rather than at
    // the first suggestion. From then on a compound of a custom word and a
    // dictionary word is known, so a caller that will ask for suggestions and
    // wants the same verdicts throughout its checks calls this first.
    void PrepareSuggestions() { GiveCustomWordsToEngines(); }
    int ResultCode() const { return resultCode_; }
    QString ResultMessage() const { return resultMessage_; }

    // Settings.
    void ClearCommonIRList(); // empties Ignore All and Change All
    // Nonzero: each new check text starts the change count at 0; zero: the
    // count runs on until the caller sets it.
    void SetClearCounts(int value) { clearCounts_ = value != 0; }
    void SetAllowJoinedWords(bool allow);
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
    QString ResultText() const { return text_; }
    // True when a loaded dictionary accepts the word (same rules as a check).
    bool IsKnown(const QString& word);
    // The same for a word in its looked-up form, at most kMaxWordLength
    // long, asking the dictionaries themselves: no verdict is kept or shared.
    bool Accepts(const QString& word) const { return LookUp(word); }
    // Words the checks have met so far, each occurrence counted; the word
    // that ends a check as flagged counts once.
    qint64 WordsChecked() const { return wordsChecked_; }

    // Verdicts (known or not) shared with other controls of the same
    // dictionaries, asked before this control's dictionaries for a word it
    // has not met, and told what they said; not owned. Refused (false, no
    // link) when the cache already serves controls of other dictionaries.
    // Opening or adding to a dictionary drops the link, since the verdicts
    // of the others would be stale for this control from then on.
    bool SetSharedVerdicts(SharedWordCache* verdicts);
    SharedWordCache* SharedVerdicts() const { return sharedVerdicts_; }

    // Suggestions, merged over every loaded Hunspell dictionary (custom words
    // included, the first 50,000 of them), at most MaxSuggestions().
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
    struct Standard {
        QString path;
        QString canonical;
    };

    bool Fail(int code, const QString& message);
    bool Succeed();
    bool AlreadyLoaded(const QString& canonical) const;
    bool LoadHunspellPair(const QString& affPath, const QString& dicPath,
        std::vector<std::unique_ptr<HunspellDictionary>>* loaded);
    bool LoadCustom(const QString& path);
    void GiveCustomWordsToEngines();
    void Advance(qsizetype from);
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
    WordFacts Facts(QStringView word, bool lookUp);
    bool Known(QStringView word, const QString& copy);
    // The verdicts cached so far may be wrong from now on.
    void DictionariesChanged();
    QByteArray DictionaryKey() const;
    static WordCache::Value Pack(const WordFacts& facts);
    static WordFacts Unpack(WordCache::Value bits);
    void ForgetFacts(QStringView word);
    void Flag(qsizetype start, qsizetype length, int status);
    void ReplaceAt(qsizetype start, qsizetype length, const QString& replacement);
    bool LookUp(const QString& word) const;
    static void Raise(const std::function<void()>& event);

    // Custom words reach the Hunspell word lists (for suggestions only) when
    // suggestions are next asked for, so that loading a long list stays as
    // cheap as reading it; checking reads the custom lists directly.
    struct Engine {
        std::unique_ptr<HunspellDictionary> dictionary;
        bool hasCustomWords = false; // every custom word so far, up to the cap
        int customWordsAdded = 0;
    };
    // Hunspell's hash table keeps the size its .dic announced; many more words
    // would make each addition (and look-up) crawl.
    static constexpr int kMaxCustomWordsPerEngine = 50000;

    std::vector<Engine> engines_;
    QStringList customWordsForEngines_; // added since the engines last got theirs
    std::vector<Standard> standards_;
    std::vector<std::unique_ptr<CustomDictionary>> customs_;
    SharedDictionaries* sharedDictionaries_ = nullptr;
    SharedWordCache* sharedVerdicts_ = nullptr;
    // Looked up with a view into the text, so that a word met before costs no
    // copy. Cleared when a dictionary or the lists change.
    static constexpr qsizetype kExpectedDistinctWords = 16384;
    WordCache facts_;
    QSet<QString> ignoreAll_;
    QHash<QString, QString> changeAll_;

    int resultCode_ = kSpellOk;
    QString resultMessage_;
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
    QString wordBuffer_;
    int changeCount_ = 0;
    qint64 wordsChecked_ = 0;
    QStringList suggestions_;
};

} // namespace vs
