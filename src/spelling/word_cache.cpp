#include "spelling/word_cache.h"

#include <algorithm>
#include <utility>

namespace vs {
namespace {

// Erased words are left in the array until they outweigh the words kept
// and this much: a page's own words come and go at every page.
constexpr qsizetype kMinErasedToCompact = 4096;
// The array holds about this many characters per word (length included).
constexpr qsizetype kCharsPerWord = 8;

} // namespace

WordCache::WordCache(qsizetype expectedWords)
    : chars_(std::make_unique<Chars>())
    , map_(0, WordHash { chars_.get() }, SameWord { chars_.get() })
{
    const qsizetype words = std::max<qsizetype>(expectedWords, 0);
    map_.reserve(size_t(words));
    chars_->reserve(size_t(words * kCharsPerWord));
}

WordCache::~WordCache() = default;

// The map's hash and comparison point at the array, so both move together;
// the cache left behind is an empty one, not a broken one.
WordCache::WordCache(WordCache&& other) noexcept
    : WordCache()
{
    *this = std::move(other);
}

WordCache& WordCache::operator=(WordCache&& other) noexcept
{
    std::swap(chars_, other.chars_);
    std::swap(erasedChars_, other.erasedChars_);
    map_.swap(other.map_);
    return *this;
}

WordCache::Place WordCache::Keep(QStringView word, Value value)
{
    const Place at = Place(chars_->size());
    chars_->push_back(Header(word.size(), value));
    chars_->insert(chars_->end(), word.utf16(), word.utf16() + word.size());
    return at;
}

void WordCache::Insert(QStringView word, std::uint64_t hash, Value value)
{
    if (word.size() > kMaxWordLength)
        return;
    // One probe that finds the word or where it goes; it is copied only then.
    const auto at = map_.lazy_emplace(
        Sought { Key(word), hash }, [&](const Map::constructor& make) { make(Keep(word, value)); });
    (*chars_)[*at] = Header(word.size(), value);
}

bool WordCache::Erase(QStringView word)
{
    if (word.size() > kMaxWordLength)
        return false;
    const auto found = map_.find(Sought { Key(word), Hash(word) });
    if (found == map_.end())
        return false;
    map_.erase(found);
    erasedChars_ += word.size() + 1;
    if (erasedChars_ >= kMinErasedToCompact && erasedChars_ > qsizetype(chars_->size()) / 2)
        Compact();
    return true;
}

void WordCache::Compact()
{
    auto chars = std::make_unique<Chars>();
    chars->reserve(chars_->size() - size_t(erasedChars_));
    Map map(0, WordHash { chars.get() }, SameWord { chars.get() });
    map.reserve(map_.size());
    // In the order the words came, so that the first met stay side by side.
    std::vector<Place> kept(map_.begin(), map_.end());
    std::sort(kept.begin(), kept.end());
    for (const Place at : kept) {
        const QStringView word = WordAt(*chars_, at);
        const Place moved = Place(chars->size());
        chars->push_back((*chars_)[at]);
        chars->insert(chars->end(), word.utf16(), word.utf16() + word.size());
        map.insert(moved);
    }
    chars_ = std::move(chars);
    map_.swap(map);
    erasedChars_ = 0;
}

void WordCache::Clear()
{
    // Abseil's clear() gives a large table's memory back; the next run of
    // the same vocabulary would grow it again, step by step.
    const size_t words = map_.size();
    map_.clear();
    map_.reserve(words);
    chars_->clear();
    erasedChars_ = 0;
}

} // namespace vs
