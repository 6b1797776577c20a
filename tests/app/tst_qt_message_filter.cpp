/*
 * Checks that the installed filter swallows Qt's note about a missing XDG_RUNTIME_DIR and hands
 * other warnings on to the handler that was in place before it.
 */
#include "app/qt_message_filter.h"

#include <QStandardPaths>
#include <QTest>

using namespace vs;

namespace {

QStringList received;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    received << message;
}

} // namespace

class TestQtMessageFilter : public QObject {
    Q_OBJECT
private slots:
    void dropsOnlyTheRuntimeDirectoryNote()
    {
        const QtMessageHandler before = qInstallMessageHandler(recordMessage);
        InstallQtMessageFilter();
        // Installing twice must not deliver a message twice: the list compared at the end would
        // then hold the same text two times.
        InstallQtMessageFilter();
        qunsetenv("XDG_RUNTIME_DIR");
        // What Qt itself says when asked for the runtime directory without one.
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/somewhere'");
        qWarning("A warning that matters");
        qInstallMessageHandler(before);
        QCOMPARE(received, QStringList { QStringLiteral("A warning that matters") });
    }
};

QTEST_GUILESS_MAIN(TestQtMessageFilter)
#include "tst_qt_message_filter.moc"
