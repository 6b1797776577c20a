/*
 * These tests cover saving a window's place in an INI file and restoring it, with all measures in
 * twips. Rows write raw strings under the keys the code reads, then check whether RestoredPosition
 * uses them or centres the window, and whether RestoredWidth returns a width or nothing. A final
 * test goes the other way, saving through SaveWindowPos and SaveWindowSize, reading the file's
 * text and restoring from it. Each run builds its own TempProgramDir and SettingsStore, so stored
 * values do not carry over between rows.
 */
#include "base/settings_store.h"
#include "base/window_placement.h"

#include "common/temp_program_dir.h"

#include <QTest>

using namespace vs;

namespace {
// A 1024 x 768 screen at 96 dpi, in twips.
constexpr int kScreenW = 15360;
// At 96 dpi a pixel is 15 twips, so 768 pixels make 11520.
constexpr int kScreenH = 11520;
constexpr int kWinW = 6000;
constexpr int kWinH = 3000;
// The centred place is 4680, 4260 for this window size. Both differences are even, so rounding
// plays no part here.
constexpr int kCentreLeft = (kScreenW - kWinW) / 2;
constexpr int kCentreTop = (kScreenH - kWinH) / 2;
const QString kTag = QStringLiteral("Projects");
// Marks a key that must be absent from the file, which is a different case from a key stored with
// an empty value.
const QString kMissing = QStringLiteral("<missing>");

// The key is the tag plus a suffix that brings its own leading blank, as in "Projects Horiz".
void store(SettingsStore& settings, const QString& key, const QString& value)
{
    if (value != kMissing)
        settings.WriteINI(QStringLiteral("Windows"), kTag + key, value);
}
} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void restoredPosition_data()
    {
        QTest::addColumn<QString>("horiz");
        QTest::addColumn<QString>("vert");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("no settings: centred") << kMissing << kMissing << kCentreLeft << kCentreTop;
        QTest::newRow("stored position kept") << "1000"
                                              << "2000" << 1000 << 2000;
        // One unusable coordinate discards both: the valid 2000 is dropped too and the window is
        // centred on both axes.
        QTest::newRow("left 0 counts as none") << "0"
                                               << "2000" << kCentreLeft << kCentreTop;
        QTest::newRow("top 0 counts as none") << "1000"
                                              << "0" << kCentreLeft << kCentreTop;
        QTest::newRow("negative") << "-15"
                                  << "2000" << kCentreLeft << kCentreTop;
        QTest::newRow("not a number") << "abc"
                                      << "2000" << kCentreLeft << kCentreTop;
        // 9361 + 6000 = 15361, one twip past the screen. The next row stores 9360, which ends
        // exactly at 15360 and is kept.
        QTest::newRow("off the right edge")
            << QString::number(kScreenW - kWinW + 1) << "2000" << kCentreLeft << kCentreTop;
        QTest::newRow("right edge on the screen edge")
            << QString::number(kScreenW - kWinW) << "2000" << kScreenW - kWinW << 2000;
        QTest::newRow("off the bottom edge")
            << "1000" << QString::number(kScreenH - kWinH + 1) << kCentreLeft << kCentreTop;
        QTest::newRow("bottom edge on the screen edge")
            << "1000" << QString::number(kScreenH - kWinH) << 1000 << kScreenH - kWinH;
        // Ties go to the even neighbour: 1000.5 becomes 1000, while 2001.5 becomes 2002.
        QTest::newRow("fraction rounded half to even") << "1000.5"
                                                       << "2001.5" << 1000 << 2002;
        // Parsing skips leading blanks and stops at the first character that cannot belong to the
        // number.
        QTest::newRow("leading blanks and junk") << "  1200twips"
                                                 << "900" << 1200 << 900;
        // The value does not fit in a 32-bit int, so it has to be rejected without wrapping round
        // to a plausible position.
        QTest::newRow("huge") << "99999999999"
                              << "2000" << kCentreLeft << kCentreTop;
    }
    void restoredPosition()
    {
        QFETCH(QString, horiz);
        QFETCH(QString, vert);
        QFETCH(int, left);
        QFETCH(int, top);
        TempProgramDir dir;
        SettingsStore settings(dir.iniFile());
        store(settings, QStringLiteral(" Horiz"), horiz);
        store(settings, QStringLiteral(" Vert"), vert);
        // Only the position comes from the file; the size passed in must come back unchanged.
        const TwipsRect placed = RestoredPosition(settings, kTag, kWinW, kWinH, kScreenW, kScreenH);
        QCOMPARE(placed.left, left);
        QCOMPARE(placed.top, top);
        QCOMPARE(placed.width, kWinW);
        QCOMPARE(placed.height, kWinH);
    }

    void centringRoundsHalfToEven()
    {
        TempProgramDir dir;
        SettingsStore settings(dir.iniFile());
        // (15360 - 6001) / 2 = 4679.5 -> 4680; (11520 - 3003) / 2 = 4258.5 -> 4258.
        const TwipsRect placed = RestoredPosition(settings, kTag, 6001, 3003, kScreenW, kScreenH);
        QCOMPARE(placed.left, 4680);
        QCOMPARE(placed.top, 4258);
    }

    void restoredWidth_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("expected"); // -1: the designed width stays
        QTest::newRow("nothing stored") << kMissing << 1000 << -1;
        QTest::newRow("stored 0") << "0" << 1000 << -1;
        QTest::newRow("negative") << "-8000" << 1000 << -1;
        QTest::newRow("fits") << "8000" << 1000 << 8000;
        QTest::newRow("right edge on the screen edge") << "8000" << kScreenW - 8000 << 8000;
        // The limit depends on the left edge: 7361 + 8000 = 15361 is one twip too far, and the
        // stored width is then dropped, not trimmed to fit.
        QTest::newRow("beyond the right edge") << "8000" << kScreenW - 7999 << -1;
        QTest::newRow("rounded") << "7999.5" << 1000 << 8000;
    }
    void restoredWidth()
    {
        QFETCH(QString, width);
        QFETCH(int, left);
        QFETCH(int, expected);
        TempProgramDir dir;
        SettingsStore settings(dir.iniFile());
        store(settings, QStringLiteral(" Width"), width);
        // The stored height is never read back.
        store(settings, QStringLiteral(" Height"), QStringLiteral("1"));
        const auto w = RestoredWidth(settings, kTag, left, kScreenW);
        QCOMPARE(w.value_or(-1), expected);
    }

    void saveWritesTheFourKeys()
    {
        TempProgramDir dir;
        SettingsStore settings(dir.iniFile());
        // Saving does not clamp or filter, so the negative top reaches the file as it is.
        SaveWindowPos(settings, QStringLiteral("Speller Word"), 1234, -60);
        SaveWindowSize(settings, QStringLiteral("Speller Word"), 7000, 4500);
        // The file is read while the store is still alive, so the saves must have reached the disk
        // by now.
        const QByteArray text = dir.read(QStringLiteral("htmlquil.ini"));
        QVERIFY2(text.contains("[Windows]"), text.constData());
        QVERIFY2(text.contains("Speller Word Horiz=1234"), text.constData());
        QVERIFY2(text.contains("Speller Word Vert=-60"), text.constData());
        QVERIFY2(text.contains("Speller Word Width=7000"), text.constData());
        QVERIFY2(text.contains("Speller Word Height=4500"), text.constData());
        // Saved and restored is the same place.
        SaveWindowPos(settings, QStringLiteral("Speller Word"), 1234, 600);
        // The window ends at 8234 and 5100, well inside the screen. Centring would give 4180 and
        // 3510, so a match proves the saved values were used.
        const TwipsRect placed
            = RestoredPosition(settings, QStringLiteral("Speller Word"), 7000, 4500, kScreenW, kScreenH);
        QCOMPARE(placed.left, 1234);
        QCOMPARE(placed.top, 600);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
