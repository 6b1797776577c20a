#pragma once

#include <QStringView>

#include <cstdint>
#include <cstring>

// The word caches' hash, inline since every word of a text is hashed.
namespace vs::word_hash {

// The 128-bit product of a and b, its halves folded together (wyhash's
// "mum"): one multiply spreads every bit of both over the whole result, so
// both the high bits (the group) and the low bits (the tag) are good.
inline std::uint64_t Fold(std::uint64_t a, std::uint64_t b)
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

inline std::uint64_t Load4(const char16_t* p)
{
    std::uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    return chunk;
}

inline std::uint64_t Load1To3(const char16_t* p, size_t n)
{
    std::uint64_t chunk = p[0];
    if (n > 1)
        chunk |= std::uint64_t(p[1]) << 16;
    if (n > 2)
        chunk |= std::uint64_t(p[2]) << 32;
    return chunk;
}

inline std::uint64_t HashWord(QStringView word)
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

} // namespace vs::word_hash
