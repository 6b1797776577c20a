/*
 * Rewrites line ends and tabs, extracts tag names and finds word delimiters. The functions keep no
 * state between calls. Both delimiter searches test single characters against one table built at
 * compile time.
 */
#include "html/text_utils.h"

#include <array>

namespace vs {
namespace {

// A delimiter of 128 or more would index past the table and fail to compile.
constexpr std::array<bool, 128> MakeDelimiterTable()
{
    std::array<bool, 128> table {};
    for (const char16_t* p = kDelimiterSet; *p; ++p)
        table[*p] = true;
    return table;
}

constexpr std::array<bool, 128> kIsDelimiter = MakeDelimiterTable();

} // namespace

QString CorrectCRLF(QStringView strInput)
{
    const qsizetype n = strInput.size();
    QString out;
    out.reserve(n + n / 32 + 1);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = strInput[i];
        if (c == QLatin1Char('\n') && i > 0 && i < n - 1 && strInput[i - 1] != QLatin1Char('\r'))
            out += QLatin1Char('\r');
        out += c;
    }
    return out;
}

QString TabsToSpaces(QStringView text)
{
    QString out = text.toString();
    out.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return out;
}

std::optional<QString> GetTagName(QStringView tag)
{
    const qsizetype a = tag.size();
    if (a < 2)
        return std::nullopt;
    const qsizetype blank = tag.indexOf(QLatin1Char(' '));
    // Without a blank, b lies past the end, so length becomes a - 2 and drops the first and last
    // characters: <br/> gives BR/.
    const qsizetype b = blank < 0 ? a + 10000 : blank + 1;
    if (b == 2)
        return QStringLiteral(" ");
    if (a == 2)
        return QString();
    const qsizetype length = b < a ? b - 2 : a - 2;
    return tag.mid(1, length).toString().toUpper();
}

bool IsDelimiter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 && kIsDelimiter[u];
}

bool IsDelimiter(QStringView c)
{
    if (c.isEmpty())
        return true;
    if (c.size() == 1)
        return IsDelimiter(c[0]);
    // Order counts in a longer piece: comma then blank is found, blank then comma is not.
    return QStringView(kDelimiterSet).indexOf(c) >= 0;
}

qsizetype FindFirstDelimiter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsDelimiter(text[i]))
            return i + 1;
    }
    return 0;
}

qsizetype FindLastDelimiter(QStringView text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (IsDelimiter(text[i]))
            return i + 1;
    }
    return 0;
}

} // namespace vs
