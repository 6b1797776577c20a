/*
 * Holds the character rules of the code and mask boxes and one shared loop that applies either
 * rule to a whole text.
 */
#include "projects/key_filters.h"

namespace vs {

namespace {

// Keeps what `keep` returns, possibly changed, and drops the rest. With CodeKey, "ab-c" and cursor
// 3 give "ABC", cursor 2 and one refused.
template <typename Keep> FilteredText filterText(const QString& text, int cursor, Keep keep)
{
    FilteredText result;
    result.cursor = cursor;
    result.text.reserve(text.size());
    for (int i = 0; i < int(text.size()); ++i) {
        if (const std::optional<QChar> kept = keep(text[i])) {
            result.text.append(*kept);
            continue;
        }
        ++result.refused;
        // Only characters dropped before the cursor shift it.
        if (i < cursor)
            --result.cursor;
    }
    return result;
}

} // namespace

std::optional<QChar> CodeKey(QChar typed)
{
    const char16_t c = typed.unicode();
    // Plain ranges rather than QChar's letter tests, so accented and other non-ASCII letters are
    // refused.
    if (c >= u'a' && c <= u'z')
        return QChar(char16_t(c - u'a' + u'A'));
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return typed;
    return std::nullopt;
}

bool IsMaskKeyRefused(QChar typed)
{
    // A line break is refused as a blank is: the settings file cannot hold one.
    static const QString refused = QStringLiteral(" <>\"\\/:|\r\n");
    return refused.contains(typed);
}

FilteredText FilterCodeText(const QString& text, int cursor)
{
    return filterText(text, cursor, CodeKey);
}

FilteredText FilterMaskText(const QString& text, int cursor)
{
    return filterText(text, cursor, [](QChar c) -> std::optional<QChar> {
        if (IsMaskKeyRefused(c))
            return std::nullopt;
        return c;
    });
}

} // namespace vs
