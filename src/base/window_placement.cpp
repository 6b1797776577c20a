/*
 * Stores window positions and sizes as decimal text and decides whether stored values still suit
 * the current screen. Saving writes values unchecked; the checks happen on reading, because the
 * screen may differ by then. Zero and negative values count as nothing stored.
 */
#include "base/window_placement.h"

#include "base/number_text.h"
#include "base/settings_store.h"

namespace vs {

namespace {
const QString kWindows = QStringLiteral("Windows");

int storedNumber(SettingsStore& store, const QString& key)
{
    return WholeNumberFromText(store.ReadINI(kWindows, key, QStringLiteral("0")));
}
} // namespace

void SaveWindowPos(SettingsStore& store, const QString& tag, int left, int top)
{
    store.WriteINI(kWindows, tag + QStringLiteral(" Horiz"), QString::number(left));
    store.WriteINI(kWindows, tag + QStringLiteral(" Vert"), QString::number(top));
}

void SaveWindowSize(SettingsStore& store, const QString& tag, int width, int height)
{
    store.WriteINI(kWindows, tag + QStringLiteral(" Width"), QString::number(width));
    store.WriteINI(kWindows, tag + QStringLiteral(" Height"), QString::number(height));
}

// Both axes must pass, so one bad coordinate rejects the whole position. The sums are done in 64
// bits because a stored number near the int limit would overflow. Touching the screen's edge still
// fits.
bool HasStoredPosition(
    SettingsStore& store, const QString& tag, int width, int height, int screenWidth, int screenHeight)
{
    const int left = storedNumber(store, tag + QStringLiteral(" Horiz"));
    const int top = storedNumber(store, tag + QStringLiteral(" Vert"));
    return left > 0 && qint64(left) + width <= screenWidth && top > 0 && qint64(top) + height <= screenHeight;
}

TwipsRect RestoredPosition(
    SettingsStore& store, const QString& tag, int width, int height, int screenWidth, int screenHeight)
{
    int left = storedNumber(store, tag + QStringLiteral(" Horiz"));
    int top = storedNumber(store, tag + QStringLiteral(" Vert"));
    if (!HasStoredPosition(store, tag, width, height, screenWidth, screenHeight)) {
        // Both coordinates are replaced together. A window larger than the screen gets a negative
        // one: width 12000 on 10000 gives -1000.
        left = int(RoundHalfEven((screenWidth - width) / 2.0));
        top = int(RoundHalfEven((screenHeight - height) / 2.0));
    }
    return { left, top, width, height };
}

std::optional<int> RestoredWidth(SettingsStore& store, const QString& tag, int left, int screenWidth)
{
    const int w = storedNumber(store, tag + QStringLiteral(" Width"));
    // With left 3000 on a screen of 12000, a stored 9000 is accepted and 9001 is not.
    if (w > 0 && qint64(left) + w <= screenWidth)
        return w;
    return std::nullopt;
}

} // namespace vs
