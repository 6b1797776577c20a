/*
 * Checks the placing functions against tables of rectangles: a box beside its owner, below it,
 * beside or else below it, and a stored frame pulled back onto the screen. Each _data slot fills
 * rows that Qt Test hands one at a time to the slot of the same name, so column names and types
 * must match the QFETCH lines there. A QRect is given as x, y, width, height, so the right edge
 * used in the sums is x + width.
 */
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
        // The owner ends at 200 + 400 = 600 and 600 + 400 = 1000, so the box fits with nothing to
        // spare.
        QTest::newRow("exactly room on the right")
            << QRect(200, 50, 400, 200) << help << QRect(600, 50, 400, 300);
        // Only 1000 - 800 = 200 is free on the right, so the box goes to 500 - 400 = 100.
        QTest::newRow("room on the left only")
            << QRect(500, 50, 300, 200) << help << QRect(100, 50, 400, 300);
        // From 620 there are 380 left: less than the 400 asked for but above the limit of 360, so
        // the width is cut.
        QTest::newRow("cut to the right side")
            << QRect(100, 50, 520, 200) << help << QRect(620, 50, 380, 300);
        QTest::newRow("cut to the left side") << QRect(380, 50, 500, 200) << help << QRect(0, 50, 380, 300);
        // 100 free on the right and 200 on the left are both under 360, so the box keeps its full
        // width and covers part of the owner, at 1000 - 400 = 600.
        QTest::newRow("no room: at the screen's right edge")
            << QRect(200, 50, 700, 200) << help << QRect(600, 50, 400, 300);
        // A top of 600 would put the bottom at 900, so the box moves up to 700 - 300 = 400.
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
        // The last argument is the narrowest width the box may be cut to before a side counts as
        // having no room.
        const QRect placed = PlaceBeside(owner, size, screen, 360);
        QCOMPARE(placed, expected);
        QVERIFY(screen.contains(placed));
    }

    void below_data()
    {
        QTest::addColumn<QRect>("owner");
        // Centred means 300 + (400 - 200) / 2 = 400, and the top is the owner's bottom, 100 + 200
        // = 300.
        QTest::addColumn<QRect>("expected");
        // A 200 x 150 box on the 1000 x 700 screen.
        QTest::newRow("centred below") << QRect(300, 100, 400, 200) << QRect(400, 300, 200, 150);
        QTest::newRow("exactly room below") << QRect(300, 100, 400, 450) << QRect(400, 550, 200, 150);
        QTest::newRow("kept on the screen") << QRect(-150, 100, 200, 200) << QRect(0, 300, 200, 150);
        // Below 600 only 100 of the needed 150 are left, so the box goes beside the owner, level
        // with its top.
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

    void besideOrBelow_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("expected");
        // A 400 x 300 dialog beside a run window, on 0,20 1000 x 680 (a panel above).
        QTest::newRow("room on the right") << QRect(100, 100, 450, 400) << QRect(550, 100, 400, 300);
        QTest::newRow("room on the left only") << QRect(450, 100, 450, 400) << QRect(50, 100, 400, 300);
        // Both sides have 250 free. Below, 330 + 300 = 630 stays within the bottom edge at 700.
        QTest::newRow("no room beside: below, centred")
            << QRect(250, 30, 500, 300) << QRect(300, 330, 400, 300);
        // From 650 a height of 300 does not fit, so the top is pulled up to 700 - 300 = 400 while
        // x stays centred.
        QTest::newRow("no room beside or below: on the screen over the owner")
            << QRect(250, 200, 500, 450) << QRect(300, 400, 400, 300);
        QTest::newRow("owner above the panel: top kept below it")
            << QRect(100, 0, 450, 400) << QRect(550, 20, 400, 300);
    }
    void besideOrBelow()
    {
        QFETCH(QRect, owner);
        QFETCH(QRect, expected);
        const QRect available(0, 20, 1000, 680);
        const QRect placed = PlaceBesideOrBelow(owner, QSize(400, 300), available);
        QCOMPARE(placed, expected);
        QVERIFY(available.contains(placed));
    }

    void keptOnScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        // The available area is 0,24 1280 x 976: a panel above, one below.
        QTest::newRow("inside: kept") << QRect(100, 100, 600, 300) << QRect(100, 100, 600, 300);
        QTest::newRow("title bar above the screen") << QRect(-1, -20, 600, 300) << QRect(0, 24, 600, 300);
        QTest::newRow("under the top panel") << QRect(300, 10, 600, 300) << QRect(300, 24, 600, 300);
        // The area ends at 24 + 976 = 1000, so the lowest top for a height of 300 is 700.
        QTest::newRow("below the bottom") << QRect(300, 900, 600, 300) << QRect(300, 700, 600, 300);
        QTest::newRow("stored on a second screen that is gone")
            << QRect(2200, 400, 600, 300) << QRect(680, 400, 600, 300);
        QTest::newRow("stored on a larger screen that is gone")
            << QRect(1900, 1300, 600, 300) << QRect(680, 700, 600, 300);
        QTest::newRow("left of the screen") << QRect(-700, 400, 600, 300) << QRect(0, 400, 600, 300);
        // A frame larger than the area is cut to it, not only moved.
        QTest::newRow("wider than the screen") << QRect(-50, 100, 1500, 300) << QRect(0, 100, 1280, 300);
        QTest::newRow("taller than the screen") << QRect(100, 0, 600, 1200) << QRect(100, 24, 600, 976);
        QTest::newRow("exactly the area") << QRect(0, 24, 1280, 976) << QRect(0, 24, 1280, 976);
    }
    void keptOnScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        const QRect available(0, 24, 1280, 976);
        QCOMPARE(KeepOnScreen(frame, available), expected);
    }
};

QTEST_GUILESS_MAIN(TestPlaceBeside)
#include "tst_place_beside.moc"
