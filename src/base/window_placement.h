#pragma once

#include <QString>
#include <optional>

namespace vs {

class SettingsStore;

// Window positions and sizes, in twips, in the "Windows" section under the
// window's tag: tag + " Horiz", " Vert", " Width", " Height".
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

void SaveWindowPos(SettingsStore& store, const QString& tag, int left, int top);
void SaveWindowSize(SettingsStore& store, const QString& tag, int width, int height);

// True when the window has a stored position that it opens at: positive and
// fitting the screen.
bool HasStoredPosition(
    SettingsStore& store, const QString& tag, int width, int height, int screenWidth, int screenHeight);

// Where a window of the given size opens: the stored position when it is
// positive and fits the screen, otherwise centred.
TwipsRect RestoredPosition(
    SettingsStore& store, const QString& tag, int width, int height, int screenWidth, int screenHeight);

// The stored width, when positive and the window's left edge plus it fits.
std::optional<int> RestoredWidth(SettingsStore& store, const QString& tag, int left, int screenWidth);

} // namespace vs
