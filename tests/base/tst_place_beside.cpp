#include "base/place_beside.h"

#include <QTest>

using namespace vs;

class TestPlaceBeside : public QObject {
    Q_OBJECT
private slots:
    void besideTheOwner_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        const QSize help(400, 300);
        // The screen is 0,0 1000 x 700 in every row.
        QTest::newRow("room on the right") << QRect(100, 50, 300, 200) << help << QRect(400, 50, 400, 300);
        QTest::newRow("exactly room on the right")
            << QRect(200, 50, 400, 200) << help << QRect(600, 50, 400, 300);
        QTest::newRow("room on the left only")
            << QRect(500, 50, 300, 200) << help << QRect(100, 50, 400, 300);
        QTest::newRow("cut to the right side")
            << QRect(100, 50, 520, 200) << help << QRect(620, 50, 380, 300);
        QTest::newRow("cut to the left side") << QRect(380, 50, 500, 200) << help << QRect(0, 50, 380, 300);
        QTest::newRow("no room: at the screen's right edge")
            << QRect(200, 50, 700, 200) << help << QRect(600, 50, 400, 300);
        QTest::newRow("kept on the screen vertically")
            << QRect(100, 600, 300, 80) << help << QRect(400, 400, 400, 300);
        QTest::newRow("owner above the screen")
            << QRect(100, -40, 300, 80) << help << QRect(400, 0, 400, 300);
        QTest::newRow("taller than the screen")
            << QRect(100, 50, 300, 200) << QSize(400, 900) << QRect(400, 0, 400, 700);
    }
    void besideTheOwner()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        const QRect screen(0, 0, 1000, 700);
        const QRect placed = PlaceBeside(owner, size, screen, 360);
        QCOMPARE(placed, expected);
        QVERIFY(screen.contains(placed));
    }

    void below_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("expected");
        // A 200 x 150 box on the 1000 x 700 screen.
        QTest::newRow("centred below") << QRect(300, 100, 400, 200) << QRect(400, 300, 200, 150);
        QTest::newRow("exactly room below") << QRect(300, 100, 400, 450) << QRect(400, 550, 200, 150);
        QTest::newRow("kept on the screen") << QRect(-150, 100, 200, 200) << QRect(0, 300, 200, 150);
        QTest::newRow("no room below: beside") << QRect(300, 400, 400, 200) << QRect(700, 400, 200, 150);
        QTest::newRow("no room below or on the right: left")
            << QRect(700, 400, 250, 200) << QRect(500, 400, 200, 150);
    }
    void below()
    {
        QFETCH(QRect, owner);
        QFETCH(QRect, expected);
        QCOMPARE(PlaceBelow(owner, QSize(200, 150), QRect(0, 0, 1000, 700)), expected);
    }
};

QTEST_GUILESS_MAIN(TestPlaceBeside)
#include "tst_place_beside.moc"
