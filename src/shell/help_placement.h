#pragma once

#include <QRect>

namespace vs {

// Where the help window goes so that it does not cover the window it
// explains: beside `owner` (right first, then left), top edges aligned, on
// `available` (the screen less its panels). When neither side has room for
// `size`, the wider side is used with the width cut to what fits, down to
// minimumWidth; with less room than that the help lies at the right edge of
// the screen, over part of the owner. All rectangles are frame rectangles.
QRect PlaceBeside(const QRect& owner, const QSize& size, const QRect& available, int minimumWidth);

} // namespace vs
