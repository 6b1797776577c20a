#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace vs {

// A map from words to a small value, built for the spelling check's hot path:
// every word of a text is looked up once, nearly all of them words met
// before. Open addressing with linear probing over one array of 16-byte
// slots. A word of up to 12 characters, all of them Latin-1, is kept inside
// its slot, so that its look-up touches one cache line; the characters of any
// other word live in one arena, its slot keeping the first four to reject
// the others without reading it. Once the table and the arena have grown to
// the vocabulary nothing is allocated per word.
//
// Erase() shifts the following slots back instead of leaving tombstones; the
// erased word's characters stay in the arena until Clear(), which empties the
// map and keeps the memory for the next run.
class WordCache {
public:
    using Value = std::uint8_t;
    // Real words are far shorter; the length fits a byte of the slot.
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
    // map uses its low 15 bits and its top bits (as many as the table has
    // slots, under 2^24); bits 32 to 39 are left for a caller that spreads
    // words over several maps.
    static std::uint64_t Hash(QStringView word);

private:
    // Characters that fit a slot: a word this short whose characters are all
    // Latin-1 keeps them there, one byte each.
    static constexpr qsizetype kInlineLength = 12;

    // tag: bit 15 set when the characters are in the arena, the low 15 bits
    // from the hash (never all 0); 0 marks an empty slot. key: the inline
    // characters, zero-padded; or the arena offset (4 bytes) and the first
    // four characters of the word (zero-padded).
    struct alignas(16) Slot {
        std::uint16_t tag = 0;
        std::uint8_t length = 0;
        Value value = 0;
        unsigned char key[12] = {};
    };
    static_assert(sizeof(Slot) == 16);

    // What a look-up compares with each slot, worked out once per word.
    struct Probe {
        Slot slot; // tag, length and key as a slot holding the word has them (offset 0)
        bool inArena = false;
    };

    static Probe ProbeFor(QStringView word, std::uint64_t hash);
    size_t HomeOf(std::uint64_t hash) const { return size_t(hash >> shift_); }
    // The slot holding the word, or the empty slot where it would go.
    size_t Locate(QStringView word, const Probe& probe, std::uint64_t hash) const;
    bool Holds(const Slot& slot, QStringView word, const Probe& probe) const;
    // The word a slot holds; `buffer` receives the characters of an inline one.
    QStringView KeyOf(const Slot& slot, char16_t* buffer) const;
    void Rehash(size_t newCapacity);

    std::vector<Slot> slots_;
    std::vector<char16_t> arena_;
    size_t mask_ = 0;
    int shift_ = 64;
    qsizetype size_ = 0;
};

} // namespace vs
