#pragma once

#include "spelling/word_hash.h"

#include <QStringView>

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vs {

// A map from words to a small value, for the spelling check's hot path:
// every word of a text is looked up once, nearly all of them words met
// before. It is Abseil's flat hash map (one probe of a group of control
// bytes, then the key), looked up by a view into the text with no copy; a
// word is copied only when it is added. Our own hash of the UTF-16 text is
// worked out once per word and given to the map, and callers that spread
// words over several maps share it.
class WordCache {
public:
    using Value = std::uint8_t;
    // Real words are far shorter: longer ones are not kept, so that a page
    // of one endless "word" cannot fill the memory.
    static constexpr qsizetype kMaxWordLength = 255;

    // Room for `expectedWords` before the first growth.
    explicit WordCache(qsizetype expectedWords = 0);

    // The word's value, or nullptr; valid until the map next changes.
    const Value* Find(QStringView word) const { return Find(word, Hash(word)); }
    // The same with Hash(word) already known (a caller that shards by it).
    // Inline: it is the check's hottest call.
    const Value* Find(QStringView word, std::uint64_t hash) const
    {
        if (word.size() > kMaxWordLength)
            return nullptr;
        const auto found = map_.find(Key(word), size_t(hash));
        return found == map_.end() ? nullptr : &found->second;
    }
    // Adds the word, or replaces its value. A word longer than kMaxWordLength
    // is not kept (the map is a cache: its facts are simply found again).
    void Insert(QStringView word, Value value) { Insert(word, Hash(word), value); }
    void Insert(QStringView word, std::uint64_t hash, Value value);
    // False when the word was not there.
    bool Erase(QStringView word);
    // Empties the map and keeps room for as many words, for the next run.
    void Clear();

    qsizetype size() const { return qsizetype(map_.size()); }
    bool isEmpty() const { return map_.empty(); }
    qsizetype capacity() const { return qsizetype(map_.capacity()); }

    // 64-bit hash of the word's UTF-16 text, four characters per step. The
    // map uses its low 7 bits as a slot's tag and the bits above them to
    // choose a group (bits 7 to 31 in a map of fewer than 2^25 slots); bits 32
    // to 39 are left for a caller that spreads words over several maps.
    static std::uint64_t Hash(QStringView word) { return word_hash::HashWord(word); }

private:
    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view word) const
        {
            return size_t(Hash(QStringView(word.data(), qsizetype(word.size()))));
        }
    };
    // The characters' bytes, not char_traits' character by character loop.
    // An empty view may have no data at all, which memcmp must not be given.
    struct SameWord {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const
        {
            return a.size() == b.size()
                && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
        }
    };
    static std::u16string_view Key(QStringView word)
    {
        return std::u16string_view(word.utf16(), size_t(word.size()));
    }

    absl::flat_hash_map<std::u16string, Value, WordHash, SameWord> map_;
};

} // namespace vs
