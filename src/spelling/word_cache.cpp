#include "spelling/word_cache.h"

#include <algorithm>
#include <cstring>

namespace vs {

WordCache::WordCache(qsizetype expectedWords)
{
    map_.reserve(size_t(std::max<qsizetype>(expectedWords, 0)));
}

void WordCache::Insert(QStringView word, std::uint64_t hash, Value value)
{
    if (word.size() > kMaxWordLength)
        return;
    if (const auto found = map_.find(Key(word), size_t(hash)); found != map_.end()) {
        found->second = value;
        return;
    }
    map_.try_emplace(Key(word), value);
}

bool WordCache::Erase(QStringView word)
{
    return word.size() <= kMaxWordLength && map_.erase(Key(word)) == 1;
}

void WordCache::Clear()
{
    // Abseil's clear() gives a large table's memory back; the next run of
    // the same vocabulary would grow it again, step by step.
    const size_t words = map_.size();
    map_.clear();
    map_.reserve(words);
}

} // namespace vs
