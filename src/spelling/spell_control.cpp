/*
 * Runs a check as a loop that can stop at a word and go on later. SetCheckText stores the text and
 * enters Advance, which ends either in Flag, leaving the place to resume from, or at the end of
 * the text; Next enters it again from that place. What is known of a word comes from Facts, which
 * packs it into a cache, so whatever changes a list must also drop the cached entries it touches.
 * SetLanguage switches the cache and the dictionaries together, so that verdicts stay with their
 * language.
 */
#include "spelling/spell_control.h"

#include "spelling/language_dictionaries.h"
#include "spelling/word_splitter.h"

#include <optional>

namespace vs {
namespace {

// How many words pass between two progress events.
constexpr int kProgressInterval = 256;

} // namespace

// Room for a site's usual vocabulary from the start, instead of growing (and
// rehashing every word met so far) several times on the first page.
SpellControl::SpellControl()
    : facts_(kExpectedDistinctWords)
{
}
SpellControl::~SpellControl() = default;

bool SpellControl::Forward(bool ok)
{
    // Copied on success as well, so the result of an earlier call does not linger.
    outcome_.code = dictionaries_.ResultCode();
    outcome_.message = dictionaries_.ResultMessage();
    return ok;
}

void SpellControl::Raise(const std::function<void()>& event)
{
    // An event without a handler is skipped; calling an empty std::function would throw.
    if (event)
        event();
}

bool SpellControl::OpenStandard(const QString& path)
{
    return Forward(dictionaries_.OpenStandard(path));
}

bool SpellControl::OpenCustom(const QString& path)
{
    return Forward(dictionaries_.OpenCustom(path));
}

bool SpellControl::CreateCustom(const QString& path)
{
    return Forward(dictionaries_.CreateCustom(path));
}

bool SpellControl::AddToCustom(int action, int dictionary)
{
    if (action != kAddAccepted)
        return outcome_.Fail(kSpellInvalidArgument, QStringLiteral("unknown add action %1").arg(action));
    // Stores misspelledWord_, not currentWord_, so that a word set with SetMisspelledWord() is the
    // one added.
    return Forward(dictionaries_.AddToCustom(misspelledWord_, dictionary));
}

void SpellControl::SetLists(const RunLists& lists)
{
    ignoreAll_ = lists.ignoreAll;
    changeAll_ = lists.changeAll;
    // Cached entries carry list bits read from the old lists, in the caches of the other languages
    // too.
    ForEachFacts([](WordCache& facts) { facts.Clear(); });
}

void SpellControl::ClearCommonIRList()
{
    ignoreAll_.clear();
    changeAll_.clear();
    ForEachFacts([](WordCache& facts) { facts.Clear(); });
}

// The bit order must match Unpack: a word looked up and known, with nothing else set, is 1 + 32 =
// 33.
inline WordCache::Value SpellControl::Pack(const WordFacts& facts)
{
    return WordCache::Value(facts.known) | WordCache::Value(facts.allCaps) << 1
        | WordCache::Value(facts.hasDigit) << 2 | WordCache::Value(facts.ignoreAll) << 3
        | WordCache::Value(facts.changeAll) << 4 | WordCache::Value(facts.lookedUp) << 5;
}

inline SpellControl::WordFacts SpellControl::Unpack(WordCache::Value bits)
{
    // Filled by position, so the order follows the members of WordFacts.
    return { (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0,
        (bits & 32) != 0 };
}

inline bool SpellControl::SkippedByOptions(const WordFacts& facts) const
{
    // The options are applied to the stored shape at each check and are not stored themselves, so
    // changing one needs no clearing of the cache.
    return (ignoreFullCaps_ && facts.allCaps) || (ignorePartialNumbers_ && facts.hasDigit) || facts.ignoreAll;
}

SpellControl::WordFacts SpellControl::Facts(QStringView word, std::uint64_t hash, bool lookUp)
{
    // Verdicts from before a change of the dictionaries must not answer for the new ones.
    if (factsVersion_ != dictionaries_.Version()) {
        facts_.Clear();
        factsVersion_ = dictionaries_.Version();
    }
    WordFacts facts;
    const std::optional<WordCache::Value> value = facts_.Find(word, hash);
    if (value) {
        facts = Unpack(*value);
        // An entry may lack its verdict: a word in capitals met while the options ignored it was
        // never looked up. It is enough until a caller needs `known`.
        if (facts.lookedUp || !lookUp)
            return facts;
    } else {
        // A string over the word's characters saves a copy per new word.
        const QString copy = QString::fromRawData(word.data(), word.size());
        facts.allCaps = IsAllCaps(word);
        facts.hasDigit = HasDigit(word);
        // Page words share the Ignore All bit, which is why ClearPageWords has to forget them one
        // by one.
        facts.ignoreAll = ignoreAll_.contains(copy) || pageWords_.contains(copy);
        facts.changeAll = changeAll_.contains(copy);
        // A word the check will look up next is looked up now: one entry, not two.
        lookUp = lookUp || (!SkippedByOptions(facts) && !facts.changeAll && word.size() <= kMaxWordLength);
    }
    if (lookUp) {
        // A word over the limit never reaches the dictionaries and counts as not known.
        facts.known = word.size() <= kMaxWordLength && dictionaries_.IsKnown(word);
        facts.lookedUp = true;
    }
    facts_.Insert(word, hash, Pack(facts));
    return facts;
}

void SpellControl::ForgetFacts(QStringView word)
{
    ForEachFacts([word](WordCache& facts) { facts.Erase(word); });
}

// The run-wide lists hold for every language.
template <class F> void SpellControl::ForEachFacts(F f)
{
    // The cache in use is held apart from the parked ones, so both have to be visited.
    f(facts_);
    for (auto& [key, other] : otherFacts_)
        f(other.facts);
}

void SpellControl::SwitchFacts(const QString& key)
{
    if (key == factsKey_)
        return;
    // Parks the current cache under its key, then takes out the one for `key`. The slot of the
    // language in use holds an empty spare meanwhile. Each version moves with its cache, so that
    // Facts can tell on return whether the verdicts are stale.
    LanguageFacts& away = otherFacts_[factsKey_];
    std::swap(away.facts, facts_);
    std::swap(away.version, factsVersion_);
    LanguageFacts& back = otherFacts_[key];
    std::swap(back.facts, facts_);
    std::swap(back.version, factsVersion_);
    factsKey_ = key;
}

void SpellControl::SetPageLanguages(PageLanguages* languages)
{
    languages_ = languages;
    // Back to the main language, with the remembered tag dropped, so that no links of the former
    // source stay in use and the next tag is asked anew.
    lastLang_.clear();
    lastUse_ = LanguageUse::Main;
    SwitchFacts(QString());
    dictionaries_.SetLanguage(nullptr);
}

QString SpellControl::MainLanguage() const
{
    return mainLanguage_.isEmpty() ? dictionaries_.MainLanguage() : mainLanguage_;
}

SpellControl::LanguageUse SpellControl::SetLanguage(const QString& lang)
{
    // Cheap to call for each piece of text: a repeated value skips the parsing and the search.
    if (lang == lastLang_)
        return lastUse_;
    lastLang_ = lang;
    const LanguageLinks* links = nullptr;
    LanguageUse use = LanguageUse::Main;
    if (!lang.trimmed().isEmpty()) {
        const std::optional<LanguageTag> tag = ParseLanguageTag(lang);
        if (!tag)
            use = LanguageUse::Missing;
        else if (tag->primary != MainLanguage()) {
            // With "en" as the main language, "en-GB" never gets here; "de-DE" does, and is Own if
            // links are found, else Missing.
            links = languages_ ? languages_->Links(*tag) : nullptr;
            use = links ? LanguageUse::Own : LanguageUse::Missing;
        }
        if (links)
            SwitchFacts(tag->Text());
    }
    // Missing also comes here: the main dictionaries give those verdicts, so they belong in the
    // main cache.
    if (!links)
        SwitchFacts(QString());
    dictionaries_.SetLanguage(links);
    lastUse_ = use;
    return use;
}

bool SpellControl::IsKnown(const QString& word)
{
    const QString normalized = NormalizeWord(word);
    // The look-up is forced, since a word skipped by the options or by Ignore All may have no
    // verdict yet. Those do not make it known here.
    return Facts(normalized, WordCache::Hash(normalized), true).known;
}

void SpellControl::SetCheckText(const QString& text)
{
    text_ = text;
    if (clearCounts_)
        changeCount_ = 0;
    pending_ = false;
    checking_ = true;
    resume_ = 0;
    if (!dictionaries_.HasMainDictionary()) {
        // Never "every word is correct": without a main dictionary the check is an error.
        checking_ = false;
        status_ = kSpellNoDictionary;
        outcome_.Fail(kSpellNoDictionary, QStringLiteral("no main dictionary is loaded"));
        return;
    }
    Advance(0);
}

void SpellControl::SetCheckStatus(int status)
{
    // Only drops the claim on the flagged word, so that ApplyReplacement() refuses it; the check
    // itself can still go on with Next().
    if (status == 0)
        pending_ = false;
    status_ = status;
}

int SpellControl::Next()
{
    // A finished check returns its status without raising onCheckDone again.
    if (!checking_ || status_ > 0)
        return status_;
    // A word still undecided is thereby left as it stands, as if ignored once.
    pending_ = false;
    Advance(resume_);
    return status_;
}

bool SpellControl::ReadWord(const WordSplitter& splitter, qsizetype from, QString* buffer, Word* word) const
{
    WordSpan span;
    if (!splitter.Next(from, &span))
        return false;
    // Place and length are those of the raw text, which a replacement needs; the normalised form
    // may differ in length.
    word->start = span.start;
    word->length = span.length;
    const QStringView raw = QStringView(text_).mid(span.start, span.length);
    // The view points into text_ or into `buffer`, so it holds only until either changes.
    word->text = span.plain ? raw : NormalizedView(raw, buffer);
    word->hash = WordCache::Hash(word->text);
    facts_.Prefetch(word->text, word->hash);
    return true;
}

void SpellControl::Advance(qsizetype from)
{
    const SplitOptions options { allowJoinedWords_ };
    int words = 0;
    // The splitter reads the text in place; a replacement changes the text, so
    // a new splitter follows each one.
    std::optional<WordSplitter> splitter(std::in_place, text_, options);
    // Each word is read one ahead of its check, so that the word cache's
    // memory is on its way while the word before is checked. The two words
    // are normalised into two buffers, taken in turn.
    int buffer = 0;
    Word next;
    bool more = ReadWord(*splitter, from, &wordBuffers_[buffer], &next);
    while (more) {
        // `word.text` may view the text itself: used only before the text changes.
        const Word word = next;
        buffer ^= 1;
        more = ReadWord(*splitter, word.start + word.length, &wordBuffers_[buffer], &next);
        // Counted when checked, not when read ahead: the word read after a flagged one is read
        // again by the next call.
        ++wordsChecked_;
        if (++words % kProgressInterval == 0)
            Raise(onProgress);
        WordFacts facts = Facts(word.text, word.hash, false);
        if (SkippedByOptions(facts))
            continue;
        if (facts.changeAll) {
            // Copied out before the text changes, as `word.text` may view it.
            const QString replacement = changeAll_.value(word.text.toString());
            ReplaceAt(word.start, word.length, replacement);
            splitter.emplace(text_, options);
            // The word read ahead came from the old text and is dropped. Reading goes on behind
            // the replacement: 5 characters put in at 4 continue at 9, so the replacement is not
            // checked itself.
            more = ReadWord(*splitter, word.start + replacement.size(), &wordBuffers_[buffer], &next);
            continue;
        }
        // Tested before the look-up, so that a long word gets its own status and not that of an
        // unknown one.
        if (word.text.size() > kMaxWordLength) {
            Flag(word.start, word.length, kStatusLongWord);
            return;
        }
        // Happens when an option that once skipped the word has since been turned off.
        if (!facts.lookedUp)
            facts = Facts(word.text, word.hash, true);
        if (!facts.known) {
            Flag(word.start, word.length, kStatusUnknownWord);
            return;
        }
    }
    checking_ = false;
    pending_ = false;
    // The state is final before the event, so a handler sees the check as ended.
    status_ = 0;
    resume_ = text_.size();
    Raise(onCheckDone);
}

void SpellControl::Flag(qsizetype start, qsizetype length, int status)
{
    wordStart_ = start;
    wordLength_ = length;
    // Set before the event is raised, like the rest; Advance returns right after, so a handler may
    // already decide the word.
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
        return outcome_.Fail(kSpellInvalidArgument, QStringLiteral("no flagged word to replace"));
    // A copy, because an onReplacing handler may set replacement_ while ReplaceAt still uses its
    // argument, and resume_ must match the length put in.
    const QString replacement = replacement_;
    ReplaceAt(wordStart_, wordLength_, replacement);
    resume_ = wordStart_ + replacement.size();
    pending_ = false;
    return outcome_.Succeed();
}

bool SpellControl::ListAction(int action)
{
    if (currentWord_.isEmpty())
        return outcome_.Fail(kSpellInvalidArgument, QStringLiteral("no flagged word"));
    // The lists are searched by the normalised form, so they must be filled with it.
    const QString word = NormalizeWord(currentWord_);
    if (action == kIgnoreAll) {
        ignoreAll_.insert(word);
        ForgetFacts(word);
        return outcome_.Succeed();
    }
    if (action == kChangeAll) {
        // Takes the replacement as it is now, so it has to be set first. The flagged occurrence
        // itself is not changed here.
        changeAll_.insert(word, replacement_);
        ForgetFacts(word);
        return outcome_.Succeed();
    }
    return outcome_.Fail(kSpellInvalidArgument, QStringLiteral("unknown list action %1").arg(action));
}

void SpellControl::AcceptOnPage(const QString& word)
{
    const QString normalized = NormalizeWord(word);
    pageWords_.insert(normalized);
    ForgetFacts(normalized);
}

void SpellControl::ClearPageWords()
{
    // Only these words are forgotten, so the other verdicts survive the change of page.
    for (const QString& word : std::as_const(pageWords_))
        ForgetFacts(word);
    pageWords_.clear();
}

void SpellControl::SetSuggestWord(const QString& word)
{
    suggestions_ = dictionaries_.Suggest(word, maxSuggestions_);
}

QString SpellControl::Suggestion(int i) const
{
    // With three suggestions, 1 to 3 give entries 0 to 2; any other number gives an empty string.
    if (i < 1 || i > int(suggestions_.size()))
        return {};
    return suggestions_[i - 1];
}

} // namespace vs
