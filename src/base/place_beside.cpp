/*
 * Works out window rectangles from the owner, the wanted size and the free screen area, without
 * touching any window. PlaceBelow falls back on PlaceBeside, and PlaceBesideOrBelow passes its
 * choice through KeepOnScreen. QRect's right() and bottom() name the last pixel inside, hence the
 * + 1 where the pixel after an edge is meant.
 */
#include "base/place_beside.h"

#include <algorithm>

namespace vs {

QRect PlaceBeside(const QRect& owner, const QSize& size, const QRect& available, int minimumWidth)
{
    const int height = std::min(size.height(), available.height());
    // The height is cut first, so the upper bound cannot fall below the lower one, which
    // std::clamp requires.
    const int top = std::clamp(owner.top(), available.top(), available.bottom() + 1 - height);
    const int roomRight = available.right() - owner.right();
    const int roomLeft = owner.left() - available.left();
    const int width = std::min(size.width(), available.width());
    if (roomRight >= width)
        return { owner.right() + 1, top, width, height };
    if (roomLeft >= width)
        return { owner.left() - width, top, width, height };
    // With an area from 0 to 999 and an owner from 300 to 799, the left has 300 pixels and the
    // right 200; a window 400 wide is cut to 300 if minimumWidth allows.
    const int room = std::max(roomRight, roomLeft);
    if (room >= minimumWidth) {
        if (roomRight >= roomLeft)
            return { owner.right() + 1, top, room, height };
        return { available.left(), top, room, height };
    }
    return { available.right() + 1 - width, top, width, height };
}

QRect PlaceBelow(const QRect& owner, const QSize& size, const QRect& available)
{
    // Passing the full width as the minimum keeps PlaceBeside from narrowing the window to a
    // side's room.
    if (available.bottom() - owner.bottom() < size.height())
        return PlaceBeside(owner, size, available, size.width());
    const int left = owner.left() + (owner.width() - size.width()) / 2;
    return { std::clamp(
                 left, available.left(), std::max(available.left(), available.right() + 1 - size.width())),
        owner.bottom() + 1, size.width(), size.height() };
}

QRect PlaceBesideOrBelow(const QRect& owner, const QSize& size, const QRect& available)
{
    const int top = std::clamp(owner.top(), available.top(), available.bottom() + 1 - size.height());
    if (available.right() - owner.right() >= size.width())
        return KeepOnScreen({ owner.right() + 1, top, size.width(), size.height() }, available);
    if (owner.left() - available.left() >= size.width())
        return KeepOnScreen({ owner.left() - size.width(), top, size.width(), size.height() }, available);
    const int left = owner.left() + (owner.width() - size.width()) / 2;
    // Near the bottom edge KeepOnScreen moves the window up, where it may cover the owner.
    return KeepOnScreen({ left, owner.bottom() + 1, size.width(), size.height() }, available);
}

QRect KeepOnScreen(const QRect& frame, const QRect& available)
{
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    return { std::clamp(frame.left(), available.left(), available.right() + 1 - width),
        std::clamp(frame.top(), available.top(), available.bottom() + 1 - height), width, height };
}

} // namespace vs
