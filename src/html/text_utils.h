#pragma once

#include <QString>
#include <QStringView>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

// Small text utilities shared by the run: line ends, tabs, tag names, the
// word delimiter set and a character search for tags. Delimiter positions
// are 1-based; 0 means "none".
namespace vs {

// The 35 word delimiters: "-, `~!@#$%^&*()_+={}[]|\;:"<>/?." then CR, LF, TAB.
inline constexpr char16_t kDelimiterSet[] = u"-, `~!@#$%^&*()_+={}[]|\\;:\"<>/?.\r\n\t";

// Puts a CR before every LF not preceded by one, except an LF in the first or
// the last position.
QString CorrectCRLF(QStringView strInput);
// Every TAB becomes one blank.
QString TabsToSpaces(QStringView text);

// Upper-case name of a tag: <b> gives B, <A HREF=x.htm> gives A, </Font> gives
// /FONT, <!-- x --> gives !--, "< x>" gives a single blank, <> gives empty.
// No name (nullopt) for a tag shorter than two characters.
std::optional<QString> GetTagName(QStringView tag);

bool IsDelimiter(QChar c);
// True for the empty string and for a piece of the delimiter set.
bool IsDelimiter(QStringView c);
qsizetype FindFirstDelimiter(QStringView text);
qsizetype FindLastDelimiter(QStringView text);

// Whether at(i) holds for a position i (0-based) of c in text, asked in order until
// it does. With fold 0x20, c is a lower-case ASCII letter found in either
// case. Tags are short and most hold few of the characters asked for: four
// characters are compared at a time, without a call per hit.
template <typename At> bool AnyCharAt(QStringView text, char16_t c, At at, char16_t fold = 0)
{
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // A lane of `hits` is set where the character may be c: a lane above
        // one that is can be set too, so each is compared again.
        constexpr std::uint64_t kOnes = 0x0001000100010001ULL;
        constexpr std::uint64_t kHigh = 0x8000800080008000ULL;
        for (; i + 4 <= n; i += 4) {
            std::uint64_t four;
            std::memcpy(&four, p + i, sizeof four);
            const std::uint64_t x = (four | kOnes * fold) ^ (kOnes * c);
            for (std::uint64_t hits = (x - kOnes) & ~x & kHigh; hits != 0; hits &= hits - 1) {
                const qsizetype at4 = i + std::countr_zero(hits) / 16;
                if (char16_t(p[at4] | fold) == c && at(at4))
                    return true;
            }
        }
    }
    for (; i < n; ++i) {
        if (char16_t(p[i] | fold) == c && at(i))
            return true;
    }
    return false;
}

} // namespace vs
