#include "base/place_beside.h"

#include <algorithm>

namespace vs {

QRect PlaceBeside(const QRect& owner, const QSize& size, const QRect& available, int minimumWidth)
{
    const int height = std::min(size.height(), available.height());
    const int top = std::clamp(owner.top(), available.top(), available.bottom() + 1 - height);
    const int roomRight = available.right() - owner.right();
    const int roomLeft = owner.left() - available.left();
    const int width = std::min(size.width(), available.width());
    if (roomRight >= width)
        return { owner.right() + 1, top, width, height };
    if (roomLeft >= width)
        return { owner.left() - width, top, width, height };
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
    if (available.bottom() - owner.bottom() < size.height())
        return PlaceBeside(owner, size, available, size.width());
    const int left = owner.left() + (owner.width() - size.width()) / 2;
    return { std::clamp(
                 left, available.left(), std::max(available.left(), available.right() + 1 - size.width())),
        owner.bottom() + 1, size.width(), size.height() };
}

} // namespace vs
