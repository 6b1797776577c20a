#include "filelist/frame_placement_ui.h"

#include "base/window_placement.h"
#include "widgets/window_helpers_ui.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace vs {

namespace {

QMargins frameMarginsOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry(), client = window->geometry();
    return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom() };
}

} // namespace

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
    awaitingFrame_ = frameMarginsOf(window_).isNull();
}

void FramePlacement::hidden()
{
    placement_ = window_->frameGeometry();
    awaitingFrame_ = false;
}

// The first move or resize that shows the frame: when it is not what was
// guessed, and nothing else has placed the window meanwhile, place it
// again, so that it neither grows nor shifts.
void FramePlacement::moved()
{
    if (!awaitingFrame_ || !window_->isVisible())
        return;
    const QMargins real = frameMarginsOf(window_);
    if (real.isNull())
        return;
    awaitingFrame_ = false;
    // The height follows the window's layout, so only position and width tell.
    const QRect now = window_->geometry();
    if (real != appliedMargins_ && now.topLeft() == appliedGeometry_.topLeft()
        && now.width() == appliedGeometry_.width())
        apply();
}

QMargins FramePlacement::frameMargins()
{
    const QMargins own = frameMarginsOf(window_);
    if (!own.isNull())
        return knownMargins_ = own;
    if (!knownMargins_.isNull())
        return knownMargins_;
    const QWidget* owner = window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible())
        return frameMarginsOf(owner);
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

// The client area is placed, not the frame: a frame position asked for
// before the window manager has framed the window lands off by the frame.
void FramePlacement::apply()
{
    appliedMargins_ = frameMargins();
    const QMargins& m = appliedMargins_;
    window_->setGeometry(QRect(placement_.topLeft() + QPoint(m.left(), m.top()),
        QSize(std::max(1, placement_.width() - m.left() - m.right()), window_->height())));
    appliedGeometry_ = window_->geometry();
}

} // namespace vs
