#include "spelling/word_cache.h"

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

size_t CapacityFor(size_t words)
{
    const size_t needed = words * kMaxLoadDenominator / kMaxLoadNumerator + 1;
    return std::bit_ceil(std::max(needed, kMinCapacity));
}

// The 128-bit product of a and b, its halves folded together (wyhash's
// "mum"): one multiply spreads every bit of both over the whole result, so
// both the high bits (the home slot) and the low bits (the tag) are good.
std::uint64_t Fold(std::uint64_t a, std::uint64_t b)
{
#ifdef __SIZEOF_INT128__
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return std::uint64_t(product) ^ std::uint64_t(product >> 64);
#else
    // MurmurHash3's finaliser over the 64-bit product where there is no 128-bit one.
    std::uint64_t h = a * (b | 1);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
#endif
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
    if (n < 4)
        return n == 0 || Load1To3(a, n) == Load1To3(b, n);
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
    constexpr std::uint64_t k0 = 0xa0761d6478bd642fULL;
    constexpr std::uint64_t k1 = 0xe7037ed1a0b428dbULL;
    constexpr std::uint64_t k2 = 0x8ebc6af09c88c6e3ULL;
    // Most words have four to eight letters: two overlapping loads and one
    // multiply, with no loop whose length the processor has to guess.
    if (n >= 4 && n <= 8)
        return Fold(Load4(p) ^ k0 ^ n, Load4(p + n - 4) ^ k1);
    if (n < 4)
        return Fold((n > 0 ? Load1To3(p, n) : 0) ^ k0 ^ n, k2);
    std::uint64_t h = k2 ^ n;
    size_t i = 0;
    for (; i + 4 < n; i += 4)
        h = Fold(Load4(p + i) ^ k0, h ^ k1);
    // The last four characters, overlapping the last block read.
    return Fold(Load4(p + n - 4) ^ k2, h ^ k1);
}

WordCache::Probe WordCache::ProbeFor(QStringView word, std::uint64_t hash)
{
    Probe probe;
    const char16_t* p = word.utf16();
    const size_t n = size_t(word.size());
    bool narrow = n <= size_t(kInlineLength);
    for (size_t i = 0; narrow && i < n; ++i)
        narrow = p[i] <= 0xFF;
    probe.inArena = !narrow;
    std::uint16_t tag = std::uint16_t(hash & 0x7FFF);
    if (tag == 0)
        tag = 1;
    probe.slot.tag = narrow ? tag : std::uint16_t(tag | 0x8000);
    probe.slot.length = std::uint8_t(std::min<size_t>(n, 255));
    if (narrow) {
        for (size_t i = 0; i < n; ++i)
            probe.slot.key[i] = static_cast<unsigned char>(p[i]);
    } else {
        std::memcpy(probe.slot.key + 4, p, std::min<size_t>(n, 4) * sizeof(char16_t));
    }
    return probe;
}

WordCache::WordCache(qsizetype expectedWords)
{
    const size_t words = size_t(std::max<qsizetype>(expectedWords, 0));
    Rehash(CapacityFor(words));
}

bool WordCache::Holds(const Slot& slot, QStringView word, const Probe& probe) const
{
    // Fixed-size comparisons, which the compiler does in a few loads.
    if (slot.tag != probe.slot.tag || slot.length != probe.slot.length)
        return false;
    if (!probe.inArena)
        return std::memcmp(slot.key, probe.slot.key, sizeof slot.key) == 0;
    // The offset, in the first 4 bytes, differs between the two.
    if (std::memcmp(slot.key + 4, probe.slot.key + 4, sizeof slot.key - 4) != 0)
        return false;
    std::uint32_t offset;
    std::memcpy(&offset, slot.key, sizeof offset);
    return SameCharacters(arena_.data() + offset, word.utf16(), slot.length);
}

QStringView WordCache::KeyOf(const Slot& slot, char16_t* buffer) const
{
    if ((slot.tag & 0x8000) != 0) {
        std::uint32_t offset;
        std::memcpy(&offset, slot.key, sizeof offset);
        return QStringView(arena_.data() + offset, qsizetype(slot.length));
    }
    for (size_t i = 0; i < slot.length; ++i)
        buffer[i] = slot.key[i];
    return QStringView(buffer, qsizetype(slot.length));
}

size_t WordCache::Locate(QStringView word, const Probe& probe, std::uint64_t hash) const
{
    size_t i = HomeOf(hash);
    // The load factor keeps an empty slot in every probe sequence.
    while (slots_[i].tag != 0 && !Holds(slots_[i], word, probe))
        i = (i + 1) & mask_;
    return i;
}

const WordCache::Value* WordCache::Find(QStringView word, std::uint64_t hash) const
{
    if (word.size() > kMaxWordLength)
        return nullptr;
    const Slot& slot = slots_[Locate(word, ProbeFor(word, hash), hash)];
    return slot.tag == 0 ? nullptr : &slot.value;
}

void WordCache::Insert(QStringView word, std::uint64_t hash, Value value)
{
    if (word.size() > kMaxWordLength)
        return;
    const Probe probe = ProbeFor(word, hash);
    size_t i = Locate(word, probe, hash);
    if (slots_[i].tag != 0) {
        slots_[i].value = value;
        return;
    }
    // Offsets are 32-bit: an arena that would outgrow them starts over.
    if (probe.inArena && arena_.size() + size_t(word.size()) > std::numeric_limits<std::uint32_t>::max()) {
        Clear();
        i = Locate(word, probe, hash);
    }
    if (size_t(size_ + 1) * kMaxLoadDenominator > slots_.size() * kMaxLoadNumerator) {
        Rehash(slots_.size() * 2);
        i = Locate(word, probe, hash);
    }
    Slot& slot = slots_[i];
    slot = probe.slot;
    slot.value = value;
    if (probe.inArena) {
        const auto offset = std::uint32_t(arena_.size());
        std::memcpy(slot.key, &offset, sizeof offset);
        arena_.insert(arena_.end(), word.utf16(), word.utf16() + word.size());
    }
    ++size_;
}

bool WordCache::Erase(QStringView word)
{
    if (word.size() > kMaxWordLength)
        return false;
    const std::uint64_t hash = Hash(word);
    size_t hole = Locate(word, ProbeFor(word, hash), hash);
    if (slots_[hole].tag == 0)
        return false;
    // Backward shift: move up each later slot of the run whose home lies at or
    // before the hole (cyclically), so every remaining word stays reachable.
    char16_t buffer[kInlineLength];
    for (size_t i = (hole + 1) & mask_; slots_[i].tag != 0; i = (i + 1) & mask_) {
        const size_t home = HomeOf(Hash(KeyOf(slots_[i], buffer)));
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
    char16_t buffer[kInlineLength];
    for (const Slot& slot : old) {
        if (slot.tag == 0)
            continue;
        size_t i = HomeOf(Hash(KeyOf(slot, buffer)));
        while (slots_[i].tag != 0)
            i = (i + 1) & mask_;
        slots_[i] = slot;
    }
}

} // namespace vs
