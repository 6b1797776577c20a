#pragma once

#include "options/option_reader.h"
#include "spelling/language_dictionaries.h"
#include "spelling/shared_dictionaries.h"
#include "spelling/spell_dictionaries.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vs {

class SettingsStore;
class SpellControl;
struct BatchOptions;

// The dictionaries of a batch check, chosen once from the settings of the
// program directory and the command line, then loaded into each set the
// workers share. Nothing in the program directory is written: a custom
// dictionary whose last line lacks its line end, and a missing or damaged
// "internal.vtc", are read through copies in a temporary directory.
class BatchDictionaries {
public:
    BatchDictionaries();
    ~BatchDictionaries();

    // False, with a one-line reason naming the file or option, when a chosen
    // dictionary cannot be used. `overrides` (a site file's values and the
    // command line's) stand over the settings; `siteWords` is the site's word
    // list, empty for none.
    bool Choose(const QString& appPath, SettingsStore& settings, const BatchOptions& options, QString* error,
        const OptionOverrides* overrides = nullptr, const QString& siteWords = {});
    // Loads the chosen dictionaries into fresh ones; with `language`, its
    // dictionaries stand in for the main one.
    bool SetUp(
        SpellDictionaries& dictionaries, QString* error, const FoundLanguage* language = nullptr) const;
    // The main language's name ("English (universal)", or as --lang named
    // it) and primary subtag ("en").
    QString MainName() const { return mainName_; }
    QString MainLanguage() const { return mainLanguage_; }
    // Where the manifests are, which other languages are looked for in.
    QString ManifestDirectory() const { return appPath_; }
    // The word options, for a worker's control (which looks words up elsewhere).
    void SetUpWordOptions(SpellControl& control) const;
    // Changes whenever a chosen file or a word option changes: the contents
    // of the manifests and word lists, and the size and time of the Hunspell
    // files the manifests name.
    QByteArray Fingerprint() const;

private:
    std::optional<QString> ManifestFor(
        const QString& name, const QString& appPath, const char* option, QString* error);
    bool ChooseCustom(const QString& path, bool required, QString* error);
    bool ChooseInternal(const QString& appPath, QString* error);
    bool ChooseSiteWords(const QString& path, QString* error);
    QString TempPath(const QString& name) const;

    std::unique_ptr<QTemporaryDir> temp_;
    QString main_;
    QString mainName_;
    QString mainLanguage_;
    QString appPath_;
    QString secondary_;
    QString custom_; // empty: none
    QString internal_;
    QString siteWords_; // a copy of the site's word list as a custom list; empty: none
    bool ignoreFullCaps_ = true;
    bool ignorePartialNumbers_ = true;
};

// "veriscribe check --list-languages": each language of the options with
// its manifest's name and the Hunspell dictionaries it names (found or
// not), then the Hunspell dictionaries installed, usable by name.
QString LanguageListText(const QString& appPath);

// The chosen dictionaries as the workers share them: a few loaded sets,
// each its own SpellDictionaries behind its own lock, fewer than the workers,
// since each set costs the memory of its Hunspell dictionaries. A set is
// loaded, one at a time, when a look-up finds every loaded one busy, up to
// `maxSets`; so a check whose words are all answered elsewhere loads none.
// When the first set cannot be loaded, every look-up says "unknown" and
// Error() says why; a later set that cannot be loaded only leaves the pool
// smaller.
class DictionaryPool : public SharedDictionaries {
public:
    // With `suggest`, each set is ready for suggestions before its first
    // look-up, so that its verdicts stay the same throughout the check.
    // With `language`, the sets are of that language (not owned).
    DictionaryPool(
        const BatchDictionaries& chosen, int maxSets, bool suggest, const FoundLanguage* language = nullptr);
    ~DictionaryPool() override;

    // Asked by a control for a word none of its verdicts answers.
    bool IsKnown(const QString& word) override;
    // Each word's suggestions are searched once for all workers.
    QStringList Suggestions(const QString& word) override;
    // Loads the first set now, so that it loads while other work goes on;
    // look-ups meanwhile wait for it as for any load. A failure here is
    // not kept: the first look-up tries again, and only its failure counts.
    void LoadFirstSet();
    // Empty while the dictionaries could be loaded.
    QString Error() const;
    const BatchDictionaries& chosen() const { return chosen_; }
    int SetsLoaded() const;

private:
    struct Set {
        std::mutex inUse; // held by the one caller looking words up in it
        SpellDictionaries dictionaries;
    };
    // A set locked for the caller alone, or nullptr when none can be loaded;
    // `ahead` for a load no look-up asked for yet.
    Set* Acquire(bool ahead = false);
    // One of the `loaded` sets that nobody holds, now locked for the
    // caller; the search starts at `home`.
    Set* TryFreeSet(int loaded, int home);
    // Loads one more set, with `lock` on mutex_ held and loading_ clear.
    Set* LoadSet(std::unique_lock<std::mutex>& lock, bool ahead);
    static void Release(Set* set) { set->inUse.unlock(); }

    const BatchDictionaries& chosen_;
    const bool suggest_;
    const FoundLanguage* language_;
    const int capacity_;
    // Only ever appended to: a look-up reads the first `loaded_` without mutex_.
    std::unique_ptr<std::unique_ptr<Set>[]> sets_;
    std::atomic<int> loaded_ { 0 };
    mutable std::mutex mutex_; // guards the rest
    std::condition_variable loadDone_;
    int maxSets_;
    bool loading_ = false;
    QString error_;
    std::mutex suggestionsMutex_;
    QHash<QString, QStringList> suggestions_;
};

// The other languages of a batch check's pages: for each, at its first
// word, a pool of its own (its dictionaries with the secondary, custom and
// internal ones, as the main pool has them) and its own verdicts, shared by
// every worker. Any thread may ask.
class LanguagePools : public PageLanguages {
public:
    LanguagePools(const BatchDictionaries& chosen, int maxSets, bool suggest);
    ~LanguagePools() override;
    const LanguageLinks* Links(const LanguageTag& tag) override;
    // The pools made so far, to be let go with the process as the main one is.
    void Release();

private:
    struct Language;
    const BatchDictionaries& chosen_;
    const int maxSets_;
    const bool suggest_;
    std::mutex mutex_;
    std::map<QString, std::unique_ptr<Language>> languages_; // null: no dictionary
};

} // namespace vs
