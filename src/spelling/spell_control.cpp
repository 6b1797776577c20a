#include "spelling/spell_control.h"

#include "spelling/custom_dictionary.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/hunspell_dictionary.h"
#include "spelling/shared_word_cache.h"
#include "spelling/word_splitter.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace vs {
namespace {

// How many words pass between two progress events.
constexpr int kProgressInterval = 256;
// Hunspell refuses longer words; asking it for suggestions is pointless.
constexpr qsizetype kMaxSuggestLength = 100;

QString Canonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

bool IsStorableWord(const QString& word)
{
    return !word.trimmed().isEmpty() && word.size() <= CustomDictionary::kMaxEntryLength
        && !word.contains(u'\n') && !word.contains(u'\r') && !word.contains(QChar(0));
}

} // namespace

// Room for a site's usual vocabulary from the start, instead of growing (and
// rehashing every word met so far) several times on the first page.
SpellControl::SpellControl()
    : facts_(kExpectedDistinctWords)
{
}
SpellControl::~SpellControl() = default;

bool SpellControl::Fail(int code, const QString& message)
{
    resultCode_ = code;
    resultMessage_ = message;
    return false;
}

bool SpellControl::Succeed()
{
    resultCode_ = kSpellOk;
    resultMessage_.clear();
    return true;
}

void SpellControl::Raise(const std::function<void()>& event)
{
    if (event)
        event();
}

bool SpellControl::AlreadyLoaded(const QString& canonical) const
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

bool SpellControl::OpenStandard(const QString& path)
{
    const QString canonical = Canonical(path);
    if (AlreadyLoaded(canonical))
        return Fail(kSpellAlreadyLoaded, QStringLiteral("%1 is already loaded").arg(path));
    if (int(standards_.size()) >= kMaxStandardDictionaries)
        return Fail(kSpellTooManyDictionaries, QStringLiteral("too many main dictionaries"));
    DictionaryManifest manifest;
    const ManifestResult read = ReadDictionaryManifest(path, &manifest);
    if (read.code != kSpellOk)
        return Fail(read.code, read.message);

    // All the dictionaries of a manifest load, or none does.
    std::vector<std::unique_ptr<HunspellDictionary>> loaded;
    for (const DictionaryManifest::Entry& entry : manifest.entries) {
        if (!LoadHunspellPair(entry.affPath, entry.dicPath, &loaded))
            return false;
    }
    for (auto& engine : loaded)
        engines_.push_back({ std::move(engine), false, 0 });
    standards_.push_back({ path, canonical });
    DictionariesChanged();
    return Succeed();
}

bool SpellControl::LoadHunspellPair(
    const QString& affPath, const QString& dicPath, std::vector<std::unique_ptr<HunspellDictionary>>* loaded)
{
    // A pair that another manifest already brought (en_US in English and
    // American) is not loaded twice.
    const QString canonical = Canonical(dicPath);
    for (const Engine& engine : engines_) {
        if (Canonical(engine.dictionary->dicPath()) == canonical)
            return true;
    }
    for (const auto& engine : *loaded) {
        if (Canonical(engine->dicPath()) == canonical)
            return true;
    }
    QString error;
    std::unique_ptr<HunspellDictionary> dict = HunspellDictionary::Load(affPath, dicPath, &error);
    if (!dict)
        return Fail(kSpellNotADictionary, error);
    loaded->push_back(std::move(dict));
    return true;
}

bool SpellControl::OpenCustom(const QString& path)
{
    if (AlreadyLoaded(Canonical(path)))
        return Fail(kSpellAlreadyLoaded, QStringLiteral("%1 is already loaded").arg(path));
    return LoadCustom(path);
}

bool SpellControl::LoadCustom(const QString& path)
{
    if (int(customs_.size()) >= kMaxCustomDictionaries)
        return Fail(kSpellTooManyDictionaries, QStringLiteral("too many custom dictionaries"));
    CustomDictionary::Result result;
    std::unique_ptr<CustomDictionary> dict = CustomDictionary::Open(path, &result);
    if (!dict)
        return Fail(result.code, result.message);
    if (std::any_of(engines_.begin(), engines_.end(), [](const Engine& e) { return e.hasCustomWords; }))
        customWordsForEngines_ += dict->words().values();
    customs_.push_back(std::move(dict));
    DictionariesChanged();
    return Succeed();
}

bool SpellControl::CreateCustom(const QString& path)
{
    if (AlreadyLoaded(Canonical(path)))
        return Fail(kSpellAlreadyLoaded, QStringLiteral("%1 is already loaded").arg(path));
    if (int(customs_.size()) >= kMaxCustomDictionaries)
        return Fail(kSpellTooManyDictionaries, QStringLiteral("too many custom dictionaries"));
    const CustomDictionary::Result created = CustomDictionary::Create(path);
    if (created.code != kSpellOk)
        return Fail(created.code, created.message);
    return LoadCustom(path);
}

void SpellControl::GiveCustomWordsToEngines()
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
        engine.hasCustomWords = true;
    }
    customWordsForEngines_.clear();
    DictionariesChanged();
}

void SpellControl::DictionariesChanged()
{
    facts_.Clear();
    sharedVerdicts_ = nullptr;
}

void SpellControl::SetSharedDictionaries(SharedDictionaries* dictionaries)
{
    if (dictionaries == sharedDictionaries_)
        return;
    sharedDictionaries_ = dictionaries;
    DictionariesChanged();
}

// What decides whether a word is known: the dictionaries by file, a custom
// list's words by their count (the list grows only through this control,
// which drops its link then), and the shared dictionaries by identity.
QByteArray SpellControl::DictionaryKey() const
{
    QByteArray key;
    for (const Standard& s : standards_)
        key += "standard " + s.canonical.toUtf8() + '\n';
    for (const auto& c : customs_)
        key += "custom " + Canonical(c->path()).toUtf8() + ' ' + QByteArray::number(c->words().size()) + '\n';
    for (const Engine& e : engines_)
        key += "hunspell " + QByteArray::number(e.customWordsAdded) + '\n';
    key += "shared " + QByteArray::number(quintptr(sharedDictionaries_), 16);
    return key;
}

bool SpellControl::SetSharedVerdicts(SharedWordCache* verdicts)
{
    sharedVerdicts_ = nullptr;
    if (verdicts && !verdicts->Serves(DictionaryKey()))
        return false;
    sharedVerdicts_ = verdicts;
    return true;
}

bool SpellControl::DictionaryIsLoaded(int n) const
{
    if (n < 0)
        return -n <= CustomCount();
    return n > 0 && n <= StandardCount();
}

QString SpellControl::DictionaryName(int n) const
{
    if (!DictionaryIsLoaded(n))
        return {};
    return n < 0 ? customs_[size_t(-n - 1)]->path() : standards_[size_t(n - 1)].path;
}

bool SpellControl::AddToCustom(int action, int dictionary)
{
    if (action != kAddAccepted)
        return Fail(kSpellInvalidArgument, QStringLiteral("unknown add action %1").arg(action));
    if (dictionary >= 0 || !DictionaryIsLoaded(dictionary))
        return Fail(kSpellInvalidArgument, QStringLiteral("no custom dictionary %1").arg(-dictionary));
    const QString word = NormalizeWord(misspelledWord_);
    if (!IsStorableWord(word))
        return Fail(kSpellInvalidArgument, QStringLiteral("\"%1\" cannot be stored as a word").arg(word));
    CustomDictionary& custom = *customs_[size_t(-dictionary - 1)];
    const CustomDictionary::Result appended = custom.Append(word);
    if (appended.code != kSpellOk)
        return Fail(appended.code, appended.message);
    customWordsForEngines_ << word;
    DictionariesChanged();
    return Succeed();
}

void SpellControl::ClearCommonIRList()
{
    ignoreAll_.clear();
    changeAll_.clear();
    facts_.Clear();
}

void SpellControl::SetAllowJoinedWords(bool allow)
{
    allowJoinedWords_ = allow;
}

bool SpellControl::LookUp(const QString& word) const
{
    for (const auto& custom : customs_) {
        if (custom->Contains(word))
            return true;
    }
    for (const Engine& engine : engines_) {
        if (engine.dictionary->Spell(word))
            return true;
    }
    return sharedDictionaries_ && sharedDictionaries_->IsKnown(word);
}

WordCache::Value SpellControl::Pack(const WordFacts& facts)
{
    return WordCache::Value(facts.known) | WordCache::Value(facts.allCaps) << 1
        | WordCache::Value(facts.hasDigit) << 2 | WordCache::Value(facts.ignoreAll) << 3
        | WordCache::Value(facts.changeAll) << 4 | WordCache::Value(facts.lookedUp) << 5;
}

SpellControl::WordFacts SpellControl::Unpack(WordCache::Value bits)
{
    return { (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0,
        (bits & 32) != 0 };
}

SpellControl::WordFacts SpellControl::Facts(QStringView word, bool lookUp)
{
    WordFacts facts;
    const bool found = [&] {
        const WordCache::Value* value = facts_.Find(word);
        if (value)
            facts = Unpack(*value);
        return value != nullptr;
    }();
    if (found && (facts.lookedUp || !lookUp))
        return facts;
    // The look-ups below keep nothing of the word: a string over its
    // characters saves a copy per new word.
    const QString copy = QString::fromRawData(word.data(), word.size());
    if (!found) {
        facts.allCaps = IsAllCaps(word);
        facts.hasDigit = HasDigit(word);
        facts.ignoreAll = ignoreAll_.contains(copy);
        facts.changeAll = changeAll_.contains(copy);
    }
    if (lookUp) {
        facts.known = word.size() <= kMaxWordLength && Known(word, copy);
        facts.lookedUp = true;
    }
    facts_.Insert(word, Pack(facts));
    return facts;
}

bool SpellControl::Known(QStringView word, const QString& copy)
{
    if (!sharedVerdicts_)
        return LookUp(copy);
    if (const std::optional<bool> known = sharedVerdicts_->Find(word))
        return *known;
    return sharedVerdicts_->Publish(word, LookUp(copy));
}

void SpellControl::ForgetFacts(QStringView word)
{
    facts_.Erase(word);
}

bool SpellControl::IsKnown(const QString& word)
{
    const QString normalized = NormalizeWord(word);
    return Facts(normalized, true).known;
}

void SpellControl::SetCheckText(const QString& text)
{
    text_ = text;
    if (clearCounts_)
        changeCount_ = 0;
    pending_ = false;
    checking_ = true;
    resume_ = 0;
    if (engines_.empty() && !sharedDictionaries_) {
        // Never "every word is correct": without a main dictionary the check is an error.
        checking_ = false;
        status_ = kSpellNoDictionary;
        Fail(kSpellNoDictionary, QStringLiteral("no main dictionary is loaded"));
        return;
    }
    Advance(0);
}

void SpellControl::SetCheckStatus(int status)
{
    if (status == 0)
        pending_ = false;
    status_ = status;
}

int SpellControl::Next()
{
    if (!checking_ || status_ > 0)
        return status_;
    pending_ = false;
    Advance(resume_);
    return status_;
}

void SpellControl::Advance(qsizetype from)
{
    const SplitOptions options { allowJoinedWords_ };
    qsizetype pos = from;
    int words = 0;
    WordSpan span;
    // The splitter reads the text in place; a replacement changes the text, so
    // a new splitter follows each one.
    std::optional<WordSplitter> splitter(std::in_place, text_, options);
    while (splitter->Next(pos, &span)) {
        ++wordsChecked_;
        if (++words % kProgressInterval == 0)
            Raise(onProgress);
        pos = span.start + span.length;
        // `word` may view the text itself: used only before the text changes.
        const QStringView word
            = NormalizedView(QStringView(text_).mid(span.start, span.length), &wordBuffer_);
        WordFacts facts = Facts(word, false);
        if ((ignoreFullCaps_ && facts.allCaps) || (ignorePartialNumbers_ && facts.hasDigit)
            || facts.ignoreAll)
            continue;
        if (facts.changeAll) {
            const QString replacement = changeAll_.value(word.toString());
            ReplaceAt(span.start, span.length, replacement);
            pos = span.start + replacement.size();
            splitter.emplace(text_, options);
            continue;
        }
        if (word.size() > kMaxWordLength) {
            Flag(span.start, span.length, kStatusLongWord);
            return;
        }
        if (!facts.lookedUp)
            facts = Facts(word, true);
        if (!facts.known) {
            Flag(span.start, span.length, kStatusUnknownWord);
            return;
        }
    }
    checking_ = false;
    pending_ = false;
    status_ = 0;
    resume_ = text_.size();
    Raise(onCheckDone);
}

void SpellControl::Flag(qsizetype start, qsizetype length, int status)
{
    wordStart_ = start;
    wordLength_ = length;
    resume_ = start + length;
    currentWord_ = text_.mid(start, length);
    misspelledWord_ = currentWord_;
    pending_ = true;
    status_ = status;
    Raise(onWordFlagged);
}

void SpellControl::ReplaceAt(qsizetype start, qsizetype length, const QString& replacement)
{
    // The event sees the old word in CurrentWord() and the new one in Replacement().
    wordStart_ = start;
    wordLength_ = length;
    currentWord_ = text_.mid(start, length);
    replacement_ = replacement;
    Raise(onReplacing);
    text_.replace(start, length, replacement);
    ++changeCount_;
}

bool SpellControl::ApplyReplacement()
{
    if (!pending_)
        return Fail(kSpellInvalidArgument, QStringLiteral("no flagged word to replace"));
    const QString replacement = replacement_;
    ReplaceAt(wordStart_, wordLength_, replacement);
    resume_ = wordStart_ + replacement.size();
    pending_ = false;
    return Succeed();
}

bool SpellControl::ListAction(int action)
{
    if (currentWord_.isEmpty())
        return Fail(kSpellInvalidArgument, QStringLiteral("no flagged word"));
    const QString word = NormalizeWord(currentWord_);
    if (action == kIgnoreAll) {
        ignoreAll_.insert(word);
        ForgetFacts(word);
        return Succeed();
    }
    if (action == kChangeAll) {
        changeAll_.insert(word, replacement_);
        ForgetFacts(word);
        return Succeed();
    }
    return Fail(kSpellInvalidArgument, QStringLiteral("unknown list action %1").arg(action));
}

void SpellControl::SetSuggestWord(const QString& word)
{
    suggestions_.clear();
    const QString normalized = NormalizeWord(word);
    if (normalized.isEmpty() || normalized.size() > kMaxSuggestLength || maxSuggestions_ <= 0)
        return;
    GiveCustomWordsToEngines();
    std::vector<QStringList> lists;
    lists.reserve(engines_.size() + 1);
    for (const Engine& engine : engines_)
        lists.push_back(engine.dictionary->Suggest(normalized));
    if (sharedDictionaries_)
        lists.push_back(sharedDictionaries_->Suggestions(normalized));
    // Round robin, so that each dictionary's best guesses come first.
    QSet<QString> seen;
    for (qsizetype rank = 0; int(suggestions_.size()) < maxSuggestions_; ++rank) {
        bool any = false;
        for (const QStringList& list : lists) {
            if (rank >= list.size())
                continue;
            any = true;
            const QString& s = list[rank];
            if (!seen.contains(s) && int(suggestions_.size()) < maxSuggestions_) {
                seen.insert(s);
                suggestions_ << s;
            }
        }
        if (!any)
            break;
    }
}

QString SpellControl::Suggestion(int i) const
{
    if (i < 1 || i > int(suggestions_.size()))
        return {};
    return suggestions_[i - 1];
}

} // namespace vs
