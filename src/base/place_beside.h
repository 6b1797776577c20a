#pragma once

#include <QRect>

namespace vs {

// Where a window goes so that it does not cover the window it talks about,
// `owner`, on `available` (the screen less its panels). All rectangles are
// frame rectangles.

// Beside the owner (right first, then left), top edges aligned. When neither
// side has room for `size`, the wider side is used with the width cut to what
// fits, down to minimumWidth; with less room than that the window lies at the
// right edge of the screen, over part of the owner. (The help window.)
QRect PlaceBeside(const QRect& owner, const QSize& size, const QRect& available, int minimumWidth);

// Below the owner, centred under it, when there is room; else beside it as
// above, never cut. (A note about the window, such as Getting Started.)
QRect PlaceBelow(const QRect& owner, const QSize& size, const QRect& available);

// Beside the owner (right first, then left) when a side has room for the
// whole window, else below it, kept on the screen. (The word dialog beside
// the run window, whose progress and report stay in sight.)
QRect PlaceBesideOrBelow(const QRect& owner, const QSize& size, const QRect& available);

// The frame moved, and cut to the area where larger, so that it lies wholly
// inside `available`: its title bar on the screen, wherever it was stored
// (a screen that is gone, a larger one, above the top edge).
QRect KeepOnScreen(const QRect& frame, const QRect& available);

} // namespace vs
