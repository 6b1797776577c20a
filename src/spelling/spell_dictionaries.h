#pragma once

#include "spelling/shared_dictionaries.h"
#include "spelling/spell_result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace vs {

class CustomDictionary;
struct DictionaryManifest;
struct LanguageLinks;
class HunspellDictionary;
class SharedWordCache;

// The dictionaries words are looked up in: main dictionaries (.vtd
// manifests over Hunspell), custom dictionaries (.vtc word lists), and
// optionally dictionaries shared with other threads. They answer whether a
// word is known and what it might be instead; they know nothing of a text,
// of the run's Ignore All and Change All lists, or of the check options.
//
// Protocol. The owner (a SpellControl for its checks, or a batch check's
// pool for one set of its dictionaries) opens them first: OpenStandard,
// OpenCustom, CreateCustom. It may then link dictionaries shared with other
// threads (SetSharedDictionaries) and, last, verdicts shared with other
// owners of the same dictionaries (SetSharedVerdicts): a change of the
// dictionaries drops the verdicts' link, since the others' verdicts would be
// stale from then on. Then it asks IsKnown (with the verdicts) or Accepts
// (the dictionaries alone) for words in their looked-up form, and Suggest.
// AddToCustom writes a word to a custom dictionary's file at once. A call
// that can fail returns false with its reason in ResultCode() (a
// SpellResult) and ResultMessage().
//
// Version() grows at every change that may turn a verdict (a dictionary
// opened, a word added, custom words given to Hunspell, other shared
// dictionaries): a caller that keeps verdicts of its own drops them when it
// moves. Only the owner changes the dictionaries, and only one thread at a
// time may use them (a Hunspell object is not thread-safe); the Hunspell
// objects are built by the calling thread, one after the other.
class SpellDictionaries {
public:
    static constexpr int kMaxStandard = 8;
    static constexpr int kMaxCustom = 16;

    SpellDictionaries();
    ~SpellDictionaries();
    SpellDictionaries(const SpellDictionaries&) = delete;
    SpellDictionaries& operator=(const SpellDictionaries&) = delete;

    // All the Hunspell dictionaries of a manifest load, or none does.
    bool OpenStandard(const QString& path);
    // The same for a manifest already read; `label` names it.
    bool OpenManifest(const DictionaryManifest& manifest, const QString& label);
    // The primary language subtag of the first main dictionary ("en" for
    // en_US), or empty.
    QString MainLanguage() const { return mainLanguage_; }
    bool OpenCustom(const QString& path);
    // Creates an empty custom dictionary file and loads it as the next one.
    bool CreateCustom(const QString& path);
    int StandardCount() const { return int(standards_.size()); }
    int CustomCount() const { return int(customs_.size()); }
    // -n: custom dictionary n (1 = first loaded); +n: main dictionary n.
    bool DictionaryIsLoaded(int n) const;
    // The file of dictionary n (same numbering); empty when not loaded.
    QString DictionaryName(int n) const;
    // Stores the word, in its looked-up form, in custom dictionary
    // -dictionary and its file; known from then on.
    bool AddToCustom(const QString& word, int dictionary);
    // Takes words that AddToCustom stored back out of custom dictionary
    // -dictionary and its file (one write); unknown from then on.
    bool RemoveFromCustom(const QStringList& words, int dictionary);
    // Words of custom dictionary -dictionary that count as unknown, their
    // file unchanged, until AddToCustom stores them again (which then writes
    // nothing) or RevealCustomWords.
    void HideCustomWords(const QStringList& words, int dictionary);
    void RevealCustomWords();
    // Whether there is something to check against: a main dictionary of
    // their own, or shared dictionaries.
    bool HasMainDictionary() const;
    int ResultCode() const { return outcome_.code; }
    QString ResultMessage() const { return outcome_.message; }

    // Dictionaries looked up after these, or none (nullptr); not owned, and
    // they must outlive these.
    void SetSharedDictionaries(SharedDictionaries* dictionaries);
    // Verdicts (known or not) shared with other owners of the same
    // dictionaries: IsKnown asks them first and tells them what the
    // dictionaries said. Not owned. Refused (false, no link) when the cache
    // already serves other dictionaries.
    bool SetSharedVerdicts(SharedWordCache* verdicts);
    SharedWordCache* SharedVerdicts() const { return sharedVerdicts_; }

    // Whether a dictionary accepts the word, given in its looked-up form:
    // the shared verdicts when they have one, else the dictionaries, whose
    // answer is then shared.
    bool IsKnown(QStringView word);
    // The same asking the dictionaries themselves: no verdict is read or shared.
    bool Accepts(const QString& word) const;

    // At most `max` suggestions for the word (normalised here), merged over
    // every Hunspell dictionary and the shared ones, best first. The custom
    // words (the first 50,000 of them) join the Hunspell word lists at the
    // first call, so that loading a long list stays as cheap as reading it.
    QStringList Suggest(const QString& word, int max);
    // Gives the custom words to the Hunspell dictionaries now rather than at
    // the first suggestion. From then on a compound of a custom word and a
    // dictionary word is known, so an owner that will ask for suggestions
    // and wants the same verdicts throughout calls this first.
    void PrepareSuggestions();

    std::uint64_t Version() const { return version_; }

    // Text in another language than the main one: its dictionaries answer
    // instead of the first main dictionary's (and of the shared ones),
    // its verdicts instead of the shared verdicts; the custom and the other
    // main dictionaries still count. Null: the main language. Not owned. A
    // switch is no change: a caller keeps the verdicts of each language apart.
    void SetLanguage(const LanguageLinks* links) { language_ = links; }
    const LanguageLinks* Language() const { return language_; }

private:
    struct Standard {
        QString path;
        QString canonical;
    };
    // Custom words reach the Hunspell word lists (for suggestions only) when
    // suggestions are next asked for; checking reads the custom lists directly.
    struct Engine {
        std::unique_ptr<HunspellDictionary> dictionary;
        bool hasCustomWords = false; // every custom word so far, up to the cap
        int customWordsAdded = 0;
    };
    // Hunspell's hash table keeps the size its .dic announced; many more words
    // would make each addition (and look-up) crawl.
    static constexpr int kMaxCustomWordsPerEngine = 50000;

    bool AlreadyLoaded(const QString& canonical) const;
    bool LoadHunspellPair(const QString& affPath, const QString& dicPath,
        std::vector<std::unique_ptr<HunspellDictionary>>* loaded);
    bool LoadCustom(const QString& path);
    // The verdicts given so far may be wrong from now on.
    void Changed();
    // Takes custom words out of the Hunspell word lists, which accept them.
    void WithdrawFromEngines(const QStringList& words);
    QByteArray Key() const;

    std::vector<Engine> engines_;
    size_t mainEngines_ = 0; // the first of engines_, which the first main dictionary brought
    QString mainLanguage_;
    const LanguageLinks* language_ = nullptr;
    QStringList customWordsForEngines_; // added since the engines last got theirs
    std::vector<Standard> standards_;
    std::vector<std::unique_ptr<CustomDictionary>> customs_;
    SharedDictionaries* sharedDictionaries_ = nullptr;
    SharedWordCache* sharedVerdicts_ = nullptr;
    std::uint64_t version_ = 0;
    SpellOutcome outcome_;
};

} // namespace vs
