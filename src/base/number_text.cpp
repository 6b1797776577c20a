/*
 * Turns the number at the start of a text into a double or a whole number, giving 0 where no
 * finite number can be read and clamping before each cast so that it cannot overflow.
 */
#include "base/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vs {

double LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool digits = false;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point is no number; "-3.5 cm" gets here with "-3.5" scanned, and "1e5" with
    // just "1".
    if (!digits)
        return 0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

qint64 RoundHalfEven(double value)
{
    // The largest qint64 rounds up to 2^63 as a double, which no longer fits a qint64; half of it
    // keeps the cast below in range.
    const double limit = double(std::numeric_limits<qint64>::max() / 2);
    if (!std::isfinite(value))
        return 0;
    value = std::clamp(value, -limit, limit);
    // So 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

int WholeNumberFromText(const QString& text)
{
    const qint64 n = RoundHalfEven(LeadingNumber(text));
    return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace vs
