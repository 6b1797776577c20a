#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace vs {

// A map from words to a small value, built for the spelling check's hot path:
// every word of a text is looked up once, nearly all of them words met
// before. Open addressing with linear probing over one array of slots; the
// keys' UTF-16 text lives in one arena, so that once the table and the arena
// have grown to the vocabulary nothing is allocated per word, and a look-up
// touches one slot of 8 bytes (its stored part of the hash rejects the
// others) and one key.
//
// Erase() shifts the following slots back instead of leaving tombstones; the
// erased word's characters stay in the arena until Clear(), which empties the
// map and keeps the memory for the next run.
class WordCache {
public:
    using Value = std::uint8_t;
    // Real words are far shorter; a slot of 8 bytes keeps the table small
    // enough for the processor's caches.
    static constexpr qsizetype kMaxWordLength = 255;

    // Room for `expectedWords` before the first growth.
    explicit WordCache(qsizetype expectedWords = 0);

    // The word's value, or nullptr; valid until the map next changes.
    const Value* Find(QStringView word) const { return Find(word, Hash(word)); }
    // The same with Hash(word) already known (a caller that shards by it).
    const Value* Find(QStringView word, std::uint64_t hash) const;
    // Adds the word, or replaces its value. A word longer than kMaxWordLength
    // is not kept (the map is a cache: its facts are simply found again).
    void Insert(QStringView word, Value value) { Insert(word, Hash(word), value); }
    void Insert(QStringView word, std::uint64_t hash, Value value);
    // False when the word was not there.
    bool Erase(QStringView word);
    void Clear();

    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    qsizetype capacity() const { return qsizetype(slots_.size()); }

    // 64-bit hash of the word's UTF-16 text, four characters per step. The
    // map uses its low 16 bits and its top bits (as many as the table has
    // slots, under 2^24); bits 32 to 39 are left for a caller that spreads
    // words over several maps.
    static std::uint64_t Hash(QStringView word);

private:
    struct Slot {
        std::uint32_t offset = 0; // first character in the arena
        std::uint16_t tag = 0; // low bits of the hash, never 0 in a used slot; 0: empty
        std::uint8_t length = 0;
        Value value = 0;
    };

    static std::uint16_t TagOf(std::uint64_t hash);
    size_t HomeOf(std::uint64_t hash) const { return size_t(hash >> shift_); }
    // The slot holding the word, or the empty slot where it would go.
    size_t Probe(QStringView word, std::uint64_t hash) const;
    bool Holds(const Slot& slot, QStringView word, std::uint16_t tag) const;
    void Rehash(size_t newCapacity);

    std::vector<Slot> slots_;
    std::vector<char16_t> arena_;
    size_t mask_ = 0;
    int shift_ = 64;
    qsizetype size_ = 0;
};

} // namespace vs
