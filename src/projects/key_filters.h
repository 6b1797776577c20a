#pragma once

#include <QString>
#include <optional>

namespace vs {

// The Project Properties dialog's two key filters, as predicates over one
// typed character and as filters over a whole text (for pasted or dropped text).

// Code box: a small letter a-z becomes the capital; A-Z and 0-9 pass;
// anything else is refused (nullopt).
std::optional<QChar> CodeKey(QChar typed);

// Mask box: a blank, a line break, < > " \ / : | are refused; everything else passes.
bool IsMaskKeyRefused(QChar typed);

struct FilteredText {
    QString text;
    int cursor = 0; // the cursor moved back by the refused characters before it
    int refused = 0; // how many characters were dropped
};

FilteredText FilterCodeText(const QString& text, int cursor);
FilteredText FilterMaskText(const QString& text, int cursor);

} // namespace vs
