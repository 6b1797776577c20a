#pragma once

#include "spelling/word_hash.h"

#include <QStringView>

#include <absl/container/flat_hash_set.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vs {

// A map from words to a small value, for the spelling check's hot path:
// every word of a text is looked up once, nearly all of them words met
// before. It is Abseil's flat hash map (one probe of a group of control
// bytes, then the key), looked up by a view into the text with no copy. The
// map's keys are places in one array of characters that holds every word
// kept with its value, in the order they came: a slot is 4 bytes, so that
// the table of a site's vocabulary stays in the processor's cache, the words
// met first (the most frequent) lie side by side, and adding a word
// allocates nothing. Our
// own hash of the UTF-16 text is worked out once per word and given to the
// map, and callers that spread words over several maps share it.
class WordCache {
public:
    using Value = std::uint8_t;
    // Real words are far shorter: longer ones are not kept, so that a page
    // of one endless "word" cannot fill the memory.
    static constexpr qsizetype kMaxWordLength = 255;

    // Room for `expectedWords` before the first growth.
    explicit WordCache(qsizetype expectedWords = 0);
    ~WordCache();
    WordCache(WordCache&& other) noexcept;
    WordCache& operator=(WordCache&& other) noexcept;
    WordCache(const WordCache&) = delete;
    WordCache& operator=(const WordCache&) = delete;

    // The word's value, or nothing.
    std::optional<Value> Find(QStringView word) const { return Find(word, Hash(word)); }
    // The same with Hash(word) already known (a caller that shards by it).
    // Inline: it is the check's hottest call.
    std::optional<Value> Find(QStringView word, std::uint64_t hash) const
    {
        if (word.size() > kMaxWordLength)
            return std::nullopt;
        const auto found = map_.find(Sought { Key(word), hash });
        if (found == map_.end())
            return std::nullopt;
        return ValueAt(*chars_, *found);
    }
    // Asks for the memory that Find(word, hash) will read first, for a
    // caller that knows its next word early.
    void Prefetch(QStringView word, std::uint64_t hash) const { map_.prefetch(Sought { Key(word), hash }); }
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
    // Each word kept is a header (its length, its value above it), then its characters.
    using Chars = std::vector<char16_t>;
    using Place = std::uint32_t;
    // A word looked for, with its hash already worked out.
    struct Sought {
        std::u16string_view word;
        std::uint64_t hash;
    };

    static qsizetype LengthAt(const Chars& chars, Place at) { return chars[at] & 0xff; }
    static Value ValueAt(const Chars& chars, Place at) { return Value(chars[at] >> 8); }
    static char16_t Header(qsizetype length, Value value) { return char16_t(length | value << 8); }
    static QStringView WordAt(const Chars& chars, Place at)
    {
        return QStringView(chars.data() + at + 1, LengthAt(chars, at));
    }
    // The map finds a kept word's characters through these, so they hold
    // the array itself, which stays where it is when the cache moves.
    struct WordHash {
        using is_transparent = void;
        const Chars* chars;
        size_t operator()(const Sought& sought) const { return size_t(sought.hash); }
        size_t operator()(Place at) const { return size_t(Hash(WordAt(*chars, at))); }
    };
    // Most words have four to eight characters: two overlapping 8-byte
    // compares, with no call; longer ones by memcmp, which must never be
    // given an empty word's missing characters.
    static bool SameChars(const char16_t* a, const char16_t* b, size_t n)
    {
        if (n >= 4 && n <= 8)
            return word_hash::Load4(a) == word_hash::Load4(b)
                && word_hash::Load4(a + n - 4) == word_hash::Load4(b + n - 4);
        if (n < 4) {
            for (size_t i = 0; i < n; ++i) {
                if (a[i] != b[i])
                    return false;
            }
            return true;
        }
        return std::memcmp(a, b, n * sizeof(char16_t)) == 0;
    }
    struct SameWord {
        using is_transparent = void;
        const Chars* chars;
        bool operator()(Place at, const Sought& sought) const
        {
            const char16_t* kept = chars->data() + at;
            return size_t(kept[0] & 0xff) == sought.word.size()
                && SameChars(kept + 1, sought.word.data(), sought.word.size());
        }
        bool operator()(const Sought& sought, Place at) const { return (*this)(at, sought); }
        bool operator()(Place a, Place b) const { return a == b; }
    };
    using Map = absl::flat_hash_set<Place, WordHash, SameWord>;

    static std::u16string_view Key(QStringView word)
    {
        return std::u16string_view(word.utf16(), size_t(word.size()));
    }
    Place Keep(QStringView word, Value value);
    // Copies the words still in the map to a new array, dropping the erased ones.
    void Compact();

    std::unique_ptr<Chars> chars_;
    qsizetype erasedChars_ = 0; // in chars_, of words no longer in the map
    Map map_;
};

} // namespace vs
