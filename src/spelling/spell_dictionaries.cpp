/*
 * Answers whether a word is known and gathers suggestions, over a set of Hunspell engines, custom
 * word lists and optional links to shared dictionaries and verdicts. Opening calls check for
 * duplicates and limits, load, then report through outcome_. A look-up reads a linked verdict
 * first and otherwise goes through the custom lists, the engines, and the language's or shared
 * dictionaries. Custom words reach the engines late: they wait in customWordsForEngines_ or in the
 * lists until PrepareSuggestions hands them over. Changes to the set end in Changed(), which moves
 * the version and drops the verdict link, so that link has to be set after them.
 */
#include "spelling/spell_dictionaries.h"

#include "spelling/custom_dictionary.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/hunspell_dictionary.h"
#include "spelling/language_links.h"
#include "spelling/shared_word_cache.h"
#include "spelling/word_splitter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace vs {
namespace {

// Hunspell refuses longer words; asking it for suggestions is pointless.
constexpr qsizetype kMaxSuggestLength = 100;

QString Canonical(const QString& path)
{
    // canonicalFilePath() is empty for a file that does not exist, as when CreateCustom checks its
    // path before making the file. The absolute path then stands in, so two missing files do not
    // compare equal as empty strings.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

// Checked after normalising and before the dictionary is touched, so a refused word leaves both
// the list and its file as they were.
bool IsStorableWord(const QString& word)
{
    return !word.trimmed().isEmpty() && word.size() <= CustomDictionary::kMaxEntryLength
        && !word.contains(u'\n') && !word.contains(u'\r') && !word.contains(QChar(0));
}

} // namespace

// Defined here, where HunspellDictionary and CustomDictionary are complete types: the header only
// declares them, and destroying the unique_ptr members needs their full definitions.
SpellDictionaries::SpellDictionaries() = default;
SpellDictionaries::~SpellDictionaries() = default;

// Compares resolved paths, so a second spelling of a path or a symbolic link to the same file
// counts as loaded. Main and custom dictionaries are searched together; a file open as one kind is
// refused as the other.
bool SpellDictionaries::AlreadyLoaded(const QString& canonical) const
{
    for (const Standard& s : standards_) {
        if (s.canonical == canonical)
            return true;
    }
    for (const auto& c : customs_) {
        if (Canonical(c->path()) == canonical)
            return true;
    }
    return false;
}

bool SpellDictionaries::OpenStandard(const QString& path)
{
    const QString canonical = Canonical(path);
    if (AlreadyLoaded(canonical))
        return outcome_.Fail(kSpellAlreadyLoaded,
            QCoreApplication::translate("vs::SpellDictionaries", "%1 is already loaded").arg(path));
    if (int(standards_.size()) >= kMaxStandard)
        return outcome_.Fail(kSpellTooManyDictionaries,
            QCoreApplication::translate("vs::SpellDictionaries", "too many main dictionaries"));
    // The manifest is read only once the cheap refusals are past. From here the work is
    // OpenManifest's, which sets the outcome itself.
    DictionaryManifest manifest;
    const ManifestResult read = ReadDictionaryManifest(path, &manifest);
    if (read.code != kSpellOk)
        return outcome_.Fail(read.code, read.message);
    return OpenManifest(manifest, path);
}

bool SpellDictionaries::OpenManifest(const DictionaryManifest& manifest, const QString& label)
{
    // Repeated from OpenStandard because a caller holding a manifest already read comes straight
    // here. With eight loaded, the ninth is refused before any engine is built.
    if (int(standards_.size()) >= kMaxStandard)
        return outcome_.Fail(kSpellTooManyDictionaries,
            QCoreApplication::translate("vs::SpellDictionaries", "too many main dictionaries"));
    // Engines gather in a local list first: if the third pair of a manifest fails, the two already
    // built are destroyed with the list and engines_ is unchanged. LoadHunspellPair has set the
    // outcome by then.
    std::vector<std::unique_ptr<HunspellDictionary>> loaded;
    for (const DictionaryManifest::Entry& entry : manifest.entries) {
        if (!LoadHunspellPair(entry.affPath, entry.dicPath, &loaded))
            return false;
    }
    for (auto& engine : loaded)
        engines_.push_back({ std::move(engine), false, 0 });
    // Must run after the engines are moved in and before standards_ grows. If the first manifest
    // brings two pairs, mainEngines_ becomes 2, and a language switch later skips engines 0 and 1.
    // Later manifests leave it alone.
    if (standards_.empty()) {
        mainEngines_ = engines_.size();
        if (!manifest.entries.isEmpty())
            mainLanguage_ = PrimaryOfDictionary(manifest.entries.first().name);
    }
    // Pushed even when all its pairs were loaded before, so standards_ and engines_ need not match
    // in number or index.
    standards_.push_back({ label, Canonical(label) });
    Changed();
    return outcome_.Succeed();
}

bool SpellDictionaries::LoadHunspellPair(
    const QString& affPath, const QString& dicPath, std::vector<std::unique_ptr<HunspellDictionary>>* loaded)
{
    // A pair that another manifest already brought (en_US in English and
    // American) is not loaded twice.
    const QString canonical = Canonical(dicPath);
    for (const Engine& engine : engines_) {
        if (Canonical(engine.dictionary->dicPath()) == canonical)
            return true;
    }
    // Pairs of the manifest now loading are not in engines_ yet, so a pair listed twice in one
    // manifest is caught only here.
    for (const auto& engine : *loaded) {
        if (Canonical(engine->dicPath()) == canonical)
            return true;
    }
    QString error;
    std::unique_ptr<HunspellDictionary> dict = HunspellDictionary::Load(affPath, dicPath, &error);
    if (!dict)
        return outcome_.Fail(kSpellNotADictionary, error);
    loaded->push_back(std::move(dict));
    return true;
}

bool SpellDictionaries::OpenCustom(const QString& path)
{
    if (AlreadyLoaded(Canonical(path)))
        return outcome_.Fail(kSpellAlreadyLoaded,
            QCoreApplication::translate("vs::SpellDictionaries", "%1 is already loaded").arg(path));
    return LoadCustom(path);
}

bool SpellDictionaries::LoadCustom(const QString& path)
{
    if (int(customs_.size()) >= kMaxCustom)
        return outcome_.Fail(kSpellTooManyDictionaries,
            QCoreApplication::translate("vs::SpellDictionaries", "too many custom dictionaries"));
    CustomDictionary::Result result;
    std::unique_ptr<CustomDictionary> dict = CustomDictionary::Open(path, &result);
    if (!dict)
        return outcome_.Fail(result.code, result.message);
    // Engines that already have custom words take only the queued ones, so this list's words must
    // be queued. When no engine has them yet, PrepareSuggestions reads the whole list from
    // customs_ and a copy here would be wasted.
    if (std::any_of(engines_.begin(), engines_.end(), [](const Engine& e) { return e.hasCustomWords; }))
        customWordsForEngines_ += dict->words().values();
    customs_.push_back(std::move(dict));
    Changed();
    return outcome_.Succeed();
}

bool SpellDictionaries::CreateCustom(const QString& path)
{
    if (AlreadyLoaded(Canonical(path)))
        return outcome_.Fail(kSpellAlreadyLoaded,
            QCoreApplication::translate("vs::SpellDictionaries", "%1 is already loaded").arg(path));
    // Tested before Create, although LoadCustom tests it too: otherwise a full set would leave a
    // new file on disk that could not be loaded.
    if (int(customs_.size()) >= kMaxCustom)
        return outcome_.Fail(kSpellTooManyDictionaries,
            QCoreApplication::translate("vs::SpellDictionaries", "too many custom dictionaries"));
    const CustomDictionary::Result created = CustomDictionary::Create(path);
    if (created.code != kSpellOk)
        return outcome_.Fail(created.code, created.message);
    return LoadCustom(path);
}

// Zero is no dictionary. With two custom and one main dictionary loaded, -2, -1 and 1 are valid,
// while -3 and 2 are not.
bool SpellDictionaries::DictionaryIsLoaded(int n) const
{
    if (n < 0)
        return -n <= CustomCount();
    return n > 0 && n <= StandardCount();
}

QString SpellDictionaries::DictionaryName(int n) const
{
    if (!DictionaryIsLoaded(n))
        return {};
    // Numbers start at 1 and indexes at 0: -1 gives customs_[0] and -2 gives customs_[1], while 1
    // gives standards_[0].
    return n < 0 ? customs_[size_t(-n - 1)]->path() : standards_[size_t(n - 1)].path;
}

bool SpellDictionaries::AddToCustom(const QString& word, int dictionary)
{
    if (dictionary >= 0 || !DictionaryIsLoaded(dictionary))
        return outcome_.Fail(
            kSpellInvalidArgument, QStringLiteral("no custom dictionary %1").arg(-dictionary));
    const QString normalized = NormalizeWord(word);
    if (!IsStorableWord(normalized))
        return outcome_.Fail(
            kSpellInvalidArgument, QStringLiteral("\"%1\" cannot be stored as a word").arg(normalized));
    CustomDictionary& custom = *customs_[size_t(-dictionary - 1)];
    // The word is queued for the engines only after Append has succeeded, so a failed write leaves
    // no word that could be suggested but is not in the list.
    const CustomDictionary::Result appended = custom.Append(normalized);
    if (appended.code != kSpellOk)
        return outcome_.Fail(appended.code, appended.message);
    customWordsForEngines_ << normalized;
    Changed();
    return outcome_.Succeed();
}

bool SpellDictionaries::RemoveFromCustom(const QStringList& words, int dictionary)
{
    if (dictionary >= 0 || !DictionaryIsLoaded(dictionary))
        return outcome_.Fail(
            kSpellInvalidArgument, QStringLiteral("no custom dictionary %1").arg(-dictionary));
    QStringList normalized;
    for (const QString& word : words)
        normalized << NormalizeWord(word);
    const CustomDictionary::Result removed = customs_[size_t(-dictionary - 1)]->Remove(normalized);
    if (removed.code != kSpellOk)
        return outcome_.Fail(removed.code, removed.message);
    // Needed besides the list's own removal: an engine that was given the word would go on
    // accepting it in Accepts.
    WithdrawFromEngines(normalized);
    Changed();
    return outcome_.Succeed();
}

// Reports nothing: a bad number or an empty list returns with the outcome of the previous
// operation still in place.
void SpellDictionaries::HideCustomWords(const QStringList& words, int dictionary)
{
    if (dictionary >= 0 || !DictionaryIsLoaded(dictionary) || words.isEmpty())
        return;
    QStringList normalized;
    for (const QString& word : words)
        normalized << NormalizeWord(word);
    customs_[size_t(-dictionary - 1)]->Hide(normalized);
    WithdrawFromEngines(normalized);
    Changed();
}

void SpellDictionaries::RevealCustomWords()
{
    for (const auto& custom : customs_)
        custom->RevealHidden();
    Changed();
}

// Clears the queue as well as the engines, or the next PrepareSuggestions would give a withdrawn
// word back. Engines not yet given custom words are skipped, as they have none to lose.
// customWordsAdded is not lowered, so the cap counts additions made, not words present.
void SpellDictionaries::WithdrawFromEngines(const QStringList& words)
{
    for (const QString& word : words) {
        customWordsForEngines_.removeAll(word);
        for (Engine& engine : engines_) {
            if (engine.hasCustomWords)
                engine.dictionary->Remove(word);
        }
    }
}

bool SpellDictionaries::HasMainDictionary() const
{
    return !engines_.empty() || sharedDictionaries_ || language_;
}

// An engine without custom words reads every list in full; one that has them takes only the queue.
// Since this ends in Changed(), the first call for suggestions can move the version and drop the
// shared verdicts.
void SpellDictionaries::PrepareSuggestions()
{
    // Custom words join the Hunspell word lists so that they can be suggested.
    if (customWordsForEngines_.isEmpty()
        && std::all_of(engines_.begin(), engines_.end(), [](const Engine& e) { return e.hasCustomWords; }))
        return;
    for (Engine& engine : engines_) {
        const auto give = [&engine](const QString& word) {
            if (engine.customWordsAdded >= kMaxCustomWordsPerEngine)
                return;
            engine.dictionary->Add(word);
            ++engine.customWordsAdded;
        };
        if (engine.hasCustomWords) {
            for (const QString& word : std::as_const(customWordsForEngines_))
                give(word);
            continue;
        }
        for (const auto& custom : customs_) {
            for (const QString& word : custom->words())
                give(word);
        }
        // Set even if the cap cut the lists short, so they are not read again for this engine.
        engine.hasCustomWords = true;
    }
    // Safe to empty for all engines at once: each has either taken the queue or read the lists
    // that hold the same words.
    customWordsForEngines_.clear();
    Changed();
}

void SpellDictionaries::Changed()
{
    ++version_;
    sharedVerdicts_ = nullptr;
}

void SpellDictionaries::SetSharedDictionaries(SharedDictionaries* dictionaries)
{
    // Setting the same pointer again is no change, so the version and the verdict link survive it.
    if (dictionaries == sharedDictionaries_)
        return;
    sharedDictionaries_ = dictionaries;
    Changed();
}

// What decides whether a word is known: the dictionaries by file, a custom
// list's words by their count (the list grows only through these, which
// drop their link then), and the shared dictionaries by identity.
QByteArray SpellDictionaries::Key() const
{
    QByteArray key;
    for (const Standard& s : standards_)
        key += "standard " + s.canonical.toUtf8() + '\n';
    for (const auto& c : customs_)
        key += "custom " + Canonical(c->path()).toUtf8() + ' ' + QByteArray::number(c->words().size()) + '\n';
    // An engine given custom words can also accept compounds with them, so owners whose engines
    // were given different numbers of words get different keys.
    for (const Engine& e : engines_)
        key += "hunspell " + QByteArray::number(e.customWordsAdded) + '\n';
    // The address identifies the object only within this process, so the key is no use for
    // verdicts kept beyond it.
    key += "shared " + QByteArray::number(quintptr(sharedDictionaries_), 16);
    return key;
}

bool SpellDictionaries::SetSharedVerdicts(SharedWordCache* verdicts)
{
    // The old link goes first, so a refusal leaves no link rather than the former one. Passing
    // null just unlinks and succeeds.
    sharedVerdicts_ = nullptr;
    if (verdicts && !verdicts->Serves(Key()))
        return false;
    sharedVerdicts_ = verdicts;
    return true;
}

// Stops at the first dictionary that accepts the word; the custom lists come first and count in
// every language.
bool SpellDictionaries::Accepts(const QString& word) const
{
    for (const auto& custom : customs_) {
        if (custom->Contains(word))
            return true;
    }
    // Another language stands in for the first main dictionary and the shared ones.
    const size_t first = language_ ? mainEngines_ : 0;
    for (size_t i = first; i < engines_.size(); ++i) {
        if (engines_[i].dictionary->Spell(word))
            return true;
    }
    if (language_)
        return language_->dictionaries->IsKnown(word);
    return sharedDictionaries_ && sharedDictionaries_->IsKnown(word);
}

bool SpellDictionaries::IsKnown(QStringView word)
{
    // The look-ups keep nothing of the word: a string over its characters
    // saves a copy.
    const QString copy = QString::fromRawData(word.data(), word.size());
    // Each language brings its own verdicts, since the same word may be known in one and not in
    // another. If the language has none, the dictionaries are asked directly, without falling back
    // on sharedVerdicts_.
    SharedWordCache* verdicts = language_ ? language_->verdicts : sharedVerdicts_;
    if (!verdicts)
        return Accepts(copy);
    if (const std::optional<bool> known = verdicts->Find(word))
        return *known;
    return verdicts->Publish(word, Accepts(copy));
}

QStringList SpellDictionaries::Suggest(const QString& word, int max)
{
    QStringList suggestions;
    const QString normalized = NormalizeWord(word);
    // Refused before PrepareSuggestions, so such a call does not load custom words into the
    // engines or move the version.
    if (normalized.isEmpty() || normalized.size() > kMaxSuggestLength || max <= 0)
        return suggestions;
    PrepareSuggestions();
    std::vector<QStringList> lists;
    // One extra place is enough, as either the language's list or the shared one is added, not
    // both.
    lists.reserve(engines_.size() + 1);
    if (language_)
        lists.push_back(language_->dictionaries->Suggestions(normalized));
    for (size_t i = language_ ? mainEngines_ : 0; i < engines_.size(); ++i)
        lists.push_back(engines_[i].dictionary->Suggest(normalized));
    if (sharedDictionaries_ && !language_)
        lists.push_back(sharedDictionaries_->Suggestions(normalized));
    // Round robin, so that each dictionary's best guesses come first.
    QSet<QString> seen;
    // With lists (a, b) and (a, c) and max 3, rank 0 gives a once, and rank 1 gives b and c.
    // Duplicates take no place in the count, so the ranks go on until max is reached or a whole
    // rank finds every list used up.
    for (qsizetype rank = 0; int(suggestions.size()) < max; ++rank) {
        bool any = false;
        for (const QStringList& list : lists) {
            if (rank >= list.size())
                continue;
            any = true;
            const QString& s = list[rank];
            if (!seen.contains(s) && int(suggestions.size()) < max) {
                seen.insert(s);
                suggestions << s;
            }
        }
        if (!any)
            break;
    }
    return suggestions;
}

} // namespace vs
