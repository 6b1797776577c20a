#pragma once

#include <QString>
#include <QStringList>

namespace vs {

// On X11 and Wayland systems Qt aborts with a core dump when it finds no
// display. Before the application object is made, this tells whether one
// can be found (a display variable, a chosen platform plugin, or
// "-platform" among the arguments); when not, the one line to tell the
// user, else the empty string.
QString NoDisplayMessage(const QStringList& arguments);

} // namespace vs
