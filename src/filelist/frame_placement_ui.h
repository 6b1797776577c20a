#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class QWidget;

namespace vs {

class SettingsStore;

// Brings a resizable window back exactly where and as large as it was left:
// the stored frame position and width (SaveWindowPos, SaveWindowSize) at its
// first showing, where it was hidden at later ones. What is stored counts
// the window's frame, whose size a window manager tells only after it has
// framed the window; until then the margins it had before, or those of the
// window it belongs to, stand in, and the placement is made again once the
// real frame is known when the guess was wrong. The height is the window's
// own. The window calls shown(), hidden() and moved() from its events.
class FramePlacement {
public:
    FramePlacement(QWidget* window, SettingsStore& settings, const QString& tag);

    void shown();
    void hidden();
    // From every move and resize of the window.
    void moved();

private:
    QRect restoredFrame();
    QMargins frameMargins();
    void apply();

    QWidget* window_;
    SettingsStore& settings_;
    QString tag_;
    QRect placement_;
    bool placedOnce_ = false;
    bool awaitingFrame_ = false;
    QMargins knownMargins_;
    QMargins appliedMargins_;
};

} // namespace vs
