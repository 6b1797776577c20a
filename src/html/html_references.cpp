/*
 * Decodes the character references in a piece of HTML text. AppendDecodedHtml goes from one & to
 * the next and asks ReadHtmlReference what stands there, which sends &# to the numeric reader and
 * anything else to the name lookup. A result of length 0 means no reference, and that & stays in
 * the output as plain text. The optional source map gets one entry for each UTF-16 unit appended,
 * so its entries stay in step with the output.
 */
#include "html/html_references.h"

#include "html/entity_table.h"
#include "html/file_lines.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace vs {
namespace {

bool IsAsciiAlnum(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The characters HTML puts in place of the numbers 128 to 159.
constexpr char16_t kC1Replacements[32] = { 0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178 };

char32_t NumericValue(char32_t value)
{
    // A number that ReadNumeric capped at 0x110000 ends here too, so digits without end also give
    // U+FFFD.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    // 128 gives U+20AC; 129 has no replacement, and its table entry is 0x81 itself.
    if (value >= 0x80 && value <= 0x9F)
        return kC1Replacements[value - 0x80];
    return value;
}

// The caller has checked the "&#" at `at`. For "&#x41;" the digits start at 3, the value is 65,
// and the length is 6 with the ";".
HtmlReference ReadNumeric(QStringView text, qsizetype at)
{
    const qsizetype n = text.size();
    qsizetype j = at + 2;
    const bool hex = j < n && (text[j] == u'x' || text[j] == u'X');
    if (hex)
        ++j;
    const qsizetype digits = j;
    // The cap in the loop also prevents wrapping: 0x110000 * 16 + 15 still fits 32 bits.
    char32_t value = 0;
    // isDigit alone would accept digits of other scripts, hence the test for ASCII.
    for (; j < n && (hex ? IsHexDigit(text[j].unicode()) : text[j].isDigit() && text[j].unicode() < 128);
         ++j) {
        const char16_t c = text[j].unicode();
        // Setting bit 0x20 lower-cases a hex letter, so A and a both give 10.
        const char32_t digit = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
        // Past U+10FFFF the value only has to stay too large.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
    }
    if (j == digits)
        return {};
    if (j < n && text[j] == u';')
        ++j;
    return { j - at, NumericValue(value), 0 };
}

// Asked for every reference of every page: a hash of the names, built once,
// spares the search of the sorted list and its string lengths.
const EntityRow* FindRow(std::string_view name)
{
    // The keys are views of the names in kEntityRows, not copies.
    static const std::unordered_map<std::string_view, const EntityRow*> rows = [] {
        std::unordered_map<std::string_view, const EntityRow*> all;
        all.reserve(kEntityRowCount);
        for (std::size_t i = 0; i < kEntityRowCount; ++i)
            all.emplace(kEntityRows[i].name, &kEntityRows[i]);
        return all;
    }();
    const auto found = rows.find(name);
    return found == rows.end() ? nullptr : found->second;
}

// The longest name of the list that the text after "&" starts with.
HtmlReference ReadNamed(QStringView text, qsizetype at, bool inAttribute)
{
    // The name buffer has room beyond this for the ";" added before the first lookup.
    constexpr qsizetype kLongestName = 32;
    const qsizetype n = text.size();
    char name[kLongestName + 2];
    qsizetype length = 0;
    for (qsizetype j = at + 1; j < n && length < kLongestName && IsAsciiAlnum(text[j].unicode()); ++j)
        name[length++] = char(text[j].unicode());
    if (length == 0)
        return {};
    // The name with its ";" is a key of its own and is tried first, so &notin; is found whole
    // before the shorter "not" can match.
    if (at + 1 + length < n && text[at + 1 + length] == u';') {
        name[length] = ';';
        if (const EntityRow* row = FindRow(std::string_view(name, size_t(length + 1))))
            return { length + 2, row->first, row->second };
    }
    // Only the legacy names stand without ";", and none is longer than 6.
    for (qsizetype k = std::min<qsizetype>(length, 6); k >= 2; --k) {
        // Longest first: &notit fails on "notit" and "noti", then matches "not" with length 4, and
        // "it" stays text.
        const EntityRow* row = FindRow(std::string_view(name, size_t(k)));
        if (!row)
            continue;
        const qsizetype after = at + 1 + k;
        // This keeps ?a=1&copy=2 as written. Trying shorter names would not help: each would be
        // followed by a letter or digit of this one.
        if (inAttribute && after < n && (text[after] == u'=' || IsAsciiAlnum(text[after].unicode())))
            return {};
        return { k + 1, row->first, row->second };
    }
    return {};
}

void AppendCodePoint(QString& out, char32_t c)
{
    // QString holds UTF-16, so U+1F600 takes two units, D83D and DE00.
    if (c < 0x10000) {
        out += QChar(char16_t(c));
        return;
    }
    out += QChar(QChar::highSurrogate(c));
    out += QChar(QChar::lowSurrogate(c));
}

} // namespace

HtmlReference ReadHtmlReference(QStringView text, qsizetype at, bool inAttribute)
{
    // An & at the very end is plain text; past this test text[at + 1] can be read.
    if (at + 1 >= text.size() || text[at] != u'&')
        return {};
    if (text[at + 1] == u'#')
        return ReadNumeric(text, at);
    return ReadNamed(text, at, inAttribute);
}

void AppendDecodedHtml(QStringView text, QString& out, SourceMap* map, qsizetype base, bool inAttribute)
{
    qsizetype from = 0;
    const qsizetype n = text.size();
    // Copies [from, to) unchanged but does not move `from`; the loop below does that.
    auto literal = [&](qsizetype to) {
        out += text.mid(from, to - from);
        if (map) {
            for (qsizetype i = from; i < to; ++i)
                map->emplace_back(base + i, base + i + 1);
        }
    };
    for (;;) {
        qsizetype amp = FindChar(text, u'&', from);
        while (amp >= 0) {
            const HtmlReference ref = ReadHtmlReference(text, amp, inAttribute);
            if (ref.length > 0) {
                literal(amp);
                const qsizetype before = out.size();
                AppendCodePoint(out, ref.first);
                if (ref.second)
                    AppendCodePoint(out, ref.second);
                // With base 0, "a&amp;b" maps to [0,1), [1,6), [6,7).
                if (map) {
                    for (qsizetype i = before; i < out.size(); ++i)
                        map->emplace_back(base + amp, base + amp + ref.length);
                }
                // Going on after the reference keeps decoded text from being decoded again:
                // &amp;lt; gives &lt;, not <.
                from = amp + ref.length;
                break;
            }
            // `from` stays put, so the refused & is copied with the next literal run.
            amp = FindChar(text, u'&', amp + 1);
        }
        if (amp < 0) {
            literal(n);
            return;
        }
    }
}

QString DecodeHtml(QStringView text, bool inAttribute)
{
    QString out;
    out.reserve(text.size());
    AppendDecodedHtml(text, out, nullptr, 0, inAttribute);
    return out;
}

} // namespace vs
