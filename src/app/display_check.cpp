/*
 * Judges by environment variables and arguments alone, without trying to open a display; on macOS
 * and systems other than Unix the answer is the empty string.
 */
#include "app/display_check.h"

#include <QtGlobal>

namespace vs {

QString NoDisplayMessage(const QStringList& arguments)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        // A variable that is set but empty counts as missing.
        if (!qEnvironmentVariableIsEmpty(name))
            return {};
    }
    if (arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform")))
        return {};
    return QStringLiteral("HTML Veriscribe needs a display: start it in a desktop session, or under a "
                          "virtual one with xvfb-run -a.");
#else
    Q_UNUSED(arguments);
    return {};
#endif
}

} // namespace vs
