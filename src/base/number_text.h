#pragma once

#include <QString>

namespace vs {

// The number at the start of a text, leading blanks skipped (0 when the text
// does not start with a number), like the settings readers expect.
double LeadingNumber(const QString& text);

// Rounds to a whole number, halves to even.
qint64 RoundHalfEven(double value);

// LeadingNumber then RoundHalfEven, clamped to the int range.
int WholeNumberFromText(const QString& text);

} // namespace vs
