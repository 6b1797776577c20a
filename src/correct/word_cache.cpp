#include "correct/word_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace vs {
namespace {

// Linear probing stays short (about 2 slots on a hit) up to this load.
constexpr size_t kMaxLoadNumerator = 7;
constexpr size_t kMaxLoadDenominator = 10;
constexpr size_t kMinCapacity = 16;
// A typical word is shorter than this; the arena starts with room for them.
constexpr size_t kTypicalWordLength = 8;

size_t CapacityFor(size_t words)
{
    const size_t needed = words * kMaxLoadDenominator / kMaxLoadNumerator + 1;
    return std::bit_ceil(std::max(needed, kMinCapacity));
}

std::uint64_t Mix(std::uint64_t h)
{
    // The finaliser of MurmurHash3: every input bit reaches every output bit,
    // so both the high bits (the home slot) and the low bits (the tag) are good.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

std::uint64_t Load4(const char16_t* p)
{
    std::uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    return chunk;
}

std::uint64_t Load1To3(const char16_t* p, size_t n)
{
    std::uint64_t chunk = p[0];
    if (n > 1)
        chunk |= std::uint64_t(p[1]) << 16;
    if (n > 2)
        chunk |= std::uint64_t(p[2]) << 32;
    return chunk;
}

// Words are short: comparing four characters at a time inline beats a call
// to memcmp.
bool SameCharacters(const char16_t* a, const char16_t* b, size_t n)
{
    if (n < 4) {
        for (size_t i = 0; i < n; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    for (size_t i = 0; i + 4 < n; i += 4) {
        if (Load4(a + i) != Load4(b + i))
            return false;
    }
    return Load4(a + n - 4) == Load4(b + n - 4);
}

} // namespace

std::uint64_t WordCache::Hash(QStringView word)
{
    const char16_t* p = word.utf16();
    const size_t n = size_t(word.size());
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ (n * 0x100000001b3ULL);
    // Four characters per multiply instead of FNV-1a's one: a word of eight
    // letters costs two dependent multiplies, not eight.
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        h = (h ^ Load4(p + i)) * 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 31;
    }
    if (i < n) {
        // The last four characters again, overlapping (the length is hashed
        // in), or the whole of a shorter word: fixed-size loads only, as a
        // copy of a varying size stalls on the store it makes.
        const std::uint64_t tail = n >= 4 ? Load4(p + n - 4) : Load1To3(p, n);
        h = (h ^ tail) * 0x94d049bb133111ebULL;
    }
    return Mix(h);
}

std::uint32_t WordCache::TagOf(std::uint64_t hash)
{
    const auto tag = std::uint32_t(hash);
    return tag == 0 ? 1 : tag;
}

WordCache::WordCache(qsizetype expectedWords)
{
    const size_t words = size_t(std::max<qsizetype>(expectedWords, 0));
    Rehash(CapacityFor(words));
    arena_.reserve(words * kTypicalWordLength);
}

bool WordCache::Holds(const Slot& slot, QStringView word, std::uint32_t tag) const
{
    return slot.tag == tag && slot.length == size_t(word.size())
        && SameCharacters(arena_.data() + slot.offset, word.utf16(), slot.length);
}

size_t WordCache::Probe(QStringView word, std::uint64_t hash) const
{
    const std::uint32_t tag = TagOf(hash);
    size_t i = HomeOf(hash);
    // The load factor keeps an empty slot in every probe sequence.
    while (slots_[i].tag != 0 && !Holds(slots_[i], word, tag))
        i = (i + 1) & mask_;
    return i;
}

const WordCache::Value* WordCache::Find(QStringView word, std::uint64_t hash) const
{
    const Slot& slot = slots_[Probe(word, hash)];
    return slot.tag == 0 ? nullptr : &slot.value;
}

void WordCache::Insert(QStringView word, std::uint64_t hash, Value value)
{
    size_t i = Probe(word, hash);
    if (slots_[i].tag != 0) {
        slots_[i].value = value;
        return;
    }
    // Offsets and lengths are 32-bit: an arena that would outgrow them starts
    // over, and a word too long for them is not kept.
    if (size_t(word.size()) > std::numeric_limits<std::uint32_t>::max())
        return;
    if (arena_.size() + size_t(word.size()) > std::numeric_limits<std::uint32_t>::max()) {
        Clear();
        i = Probe(word, hash);
    }
    if (size_t(size_ + 1) * kMaxLoadDenominator > slots_.size() * kMaxLoadNumerator) {
        Rehash(slots_.size() * 2);
        i = Probe(word, hash);
    }
    Slot& slot = slots_[i];
    slot.tag = TagOf(hash);
    slot.offset = std::uint32_t(arena_.size());
    slot.length = std::uint32_t(word.size());
    slot.value = value;
    arena_.insert(arena_.end(), word.utf16(), word.utf16() + word.size());
    ++size_;
}

bool WordCache::Erase(QStringView word)
{
    size_t hole = Probe(word, Hash(word));
    if (slots_[hole].tag == 0)
        return false;
    // Backward shift: move up each later slot of the run whose home lies at or
    // before the hole (cyclically), so every remaining word stays reachable.
    for (size_t i = (hole + 1) & mask_; slots_[i].tag != 0; i = (i + 1) & mask_) {
        const QStringView key(arena_.data() + slots_[i].offset, qsizetype(slots_[i].length));
        const size_t home = HomeOf(Hash(key));
        if (((i - home) & mask_) >= ((i - hole) & mask_)) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = Slot {};
    --size_;
    return true;
}

void WordCache::Clear()
{
    std::fill(slots_.begin(), slots_.end(), Slot {});
    arena_.clear();
    size_ = 0;
}

void WordCache::Rehash(size_t newCapacity)
{
    std::vector<Slot> old(newCapacity);
    old.swap(slots_);
    mask_ = newCapacity - 1;
    shift_ = 64 - std::countr_zero(newCapacity);
    // The slots keep only part of the hash; the keys give the rest again.
    for (const Slot& slot : old) {
        if (slot.tag == 0)
            continue;
        const QStringView key(arena_.data() + slot.offset, qsizetype(slot.length));
        size_t i = HomeOf(Hash(key));
        while (slots_[i].tag != 0)
            i = (i + 1) & mask_;
        slots_[i] = slot;
    }
}

} // namespace vs
