#include "filelist/frame_placement_ui.h"

#include "base/place_beside.h"
#include "base/window_placement.h"
#include "widgets/window_helpers_ui.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace vs {

FramePlacement::FramePlacement(QWidget* window, SettingsStore& settings, const QString& tag)
    : window_(window)
    , settings_(settings)
    , tag_(tag)
{
}

void FramePlacement::shown()
{
    if (!placedOnce_)
        placement_ = restoredFrame();
    placedOnce_ = true;
    apply();
    awaitingFrame_ = KnownFrameMargins(window_).isNull();
}

void FramePlacement::hidden()
{
    placement_ = window_->frameGeometry();
    awaitingFrame_ = false;
}

// The first move or resize that shows the frame: the width counted a guessed
// frame, and a window manager that framed the window late may have put it
// elsewhere; either way it is placed again, once.
void FramePlacement::moved()
{
    if (!awaitingFrame_ || !window_->isVisible())
        return;
    const QMargins real = KnownFrameMargins(window_);
    if (real.isNull())
        return;
    awaitingFrame_ = false;
    const QRect frame = window_->frameGeometry();
    if (real != appliedMargins_ || frame.topLeft() != placement_.topLeft()
        || frame.width() != placement_.width())
        apply();
    // A modal dialog that the window manager framed late may not have been
    // given the focus.
    if (window_->isModal() && !window_->isActiveWindow())
        window_->activateWindow();
}

QMargins FramePlacement::frameMargins()
{
    const QMargins own = KnownFrameMargins(window_);
    if (!own.isNull())
        return knownMargins_ = own;
    if (!knownMargins_.isNull())
        return knownMargins_;
    const QWidget* owner = window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible())
        return KnownFrameMargins(owner);
    return own;
}

// Where the window was left: the stored position (or centred) and width,
// as the frame's rectangle in pixels.
QRect FramePlacement::restoredFrame()
{
    const double tx = TwipsPerPixelX(window_), ty = TwipsPerPixelY(window_);
    const QScreen* s = window_->screen();
    const QRect area = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const QSize frame = window_->size().grownBy(frameMargins());
    const int screenWidth = int(std::lround(area.width() * tx));
    const TwipsRect placed = RestoredPosition(settings_, tag_, int(std::lround(frame.width() * tx)),
        int(std::lround(frame.height() * ty)), screenWidth, int(std::lround(area.height() * ty)));
    int width = frame.width();
    if (const auto stored = RestoredWidth(settings_, tag_, placed.left, screenWidth))
        width = int(std::lround(*stored / tx));
    return { area.topLeft() + QPoint(int(std::lround(placed.left / tx)), int(std::lround(placed.top / ty))),
        QSize(width, frame.height()) };
}

// Before the window manager has framed the window its frame is unknown, and
// a client position would land the title bar off by it (above the screen at
// the top edge): then the frame's position is asked for, which the window
// manager honours as it frames. The window is kept wholly inside the
// screen's available area.
void FramePlacement::apply()
{
    appliedMargins_ = frameMargins();
    const QMargins& m = appliedMargins_;
    if (const QScreen* s = window_->screen()) {
        const int frameHeight = window_->height() + m.top() + m.bottom();
        placement_ = KeepOnScreen(
            QRect(placement_.topLeft(), QSize(placement_.width(), frameHeight)), s->availableGeometry());
    }
    const int width = std::max(1, placement_.width() - m.left() - m.right());
    window_->resize(width, window_->height());
    MoveFrameTo(window_, placement_.topLeft());
}

} // namespace vs
