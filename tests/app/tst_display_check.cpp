/*
 * Checks that NoDisplayMessage stays empty when a display variable or a -platform argument is
 * given, and otherwise returns a text that names xvfb-run.
 */
#include "app/display_check.h"

#include <QTest>

using namespace vs;

class TestDisplayCheck : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init before each data row. Without it the session's own DISPLAY would
        // break the "nothing" row, and a variable set by one row would still be there in the next.
        for (const char* name : kVariables)
            qunsetenv(name);
    }

    void findsADisplay_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("found");
        QTest::newRow("nothing") << QByteArray() << QStringList { "veriscribe" } << false;
        QTest::newRow("X11") << QByteArray("DISPLAY") << QStringList { "veriscribe" } << true;
        QTest::newRow("Wayland") << QByteArray("WAYLAND_DISPLAY") << QStringList { "veriscribe" } << true;
        QTest::newRow("platform variable")
            << QByteArray("QT_QPA_PLATFORM") << QStringList { "veriscribe" } << true;
        QTest::newRow("platform argument")
            << QByteArray() << QStringList { "veriscribe", "-platform", "offscreen" } << true;
    }
    void findsADisplay()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QStringList, arguments);
        QFETCH(bool, found);
        // Rows with an empty name set no variable. The value "x" names no real display, as being
        // set is enough here.
        if (!variable.isEmpty())
            qputenv(variable.constData(), "x");
        const QString message = NoDisplayMessage(arguments);
        QCOMPARE(message.isEmpty(), found);
        if (!found)
            QVERIFY(message.contains(QStringLiteral("xvfb-run -a")));
    }

private:
    static constexpr const char* kVariables[] = { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" };
};

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_display_check.moc"
