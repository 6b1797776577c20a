/*
 * Hooks into Qt's message output and drops one known start-up warning, handing other messages on
 * to the handler saved at installation.
 */
#include "app/qt_message_filter.h"

#include <QString>
#include <QtGlobal>

namespace vs {

namespace {

QtMessageHandler previousHandler = nullptr;

bool isNoise(QtMsgType type, const QString& message)
{
    // Severity and text must both match; only the beginning is compared, so whatever follows it
    // may vary.
    return type == QtWarningMsg
        && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isNoise(type, message))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void InstallQtMessageFilter()
{
    const QtMessageHandler previous = qInstallMessageHandler(filterMessage);
    // Installed twice, the filter must not call itself.
    if (previous != filterMessage)
        previousHandler = previous;
}

} // namespace vs
