// The shared placement helpers on real windows: a stored width, which
// counts the window's frame, comes back as it was left, start after start,
// also for a window that is not framed yet when its width is restored.
#include "base/settings_store.h"
#include "common/temp_program_dir.h"
#include "widgets/window_helpers_ui.h"

#include <QDialog>
#include <QTest>
#include <cmath>
#include <memory>

using namespace vs;

namespace {
const QString kTag = QStringLiteral("Speller Word");

int frameWidthTwips(const QWidget* window)
{
    return int(std::lround(window->frameGeometry().width() * TwipsPerPixelX(window)));
}
} // namespace

class TestWindowHelpers : public QObject {
    Q_OBJECT
private slots:
    void storedWidthDoesNotCreep_data()
    {
        QTest::addColumn<bool>("withOwner");
        QTest::newRow("alone") << false;
        QTest::newRow("over a framed owner") << true;
    }
    void storedWidthDoesNotCreep()
    {
        QFETCH(bool, withOwner);
        TempProgramDir dir;
        SettingsStore settings(dir.iniFile());
        QWidget owner;
        if (withOwner) {
            owner.resize(300, 200);
            owner.show();
            QVERIFY(QTest::qWaitForWindowExposed(&owner));
        }
        const int stored = 9000;
        settings.WriteINI(
            QStringLiteral("Windows"), kTag + QStringLiteral(" Width"), QString::number(stored));
        for (int start = 1; start <= 4; ++start) {
            // Each start makes the window anew and restores its width before it is shown.
            auto window = std::make_unique<QDialog>(withOwner ? &owner : nullptr);
            window->resize(400, 300);
            RestoreWindowWidth(window.get(), settings, kTag);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QVERIFY(!KnownFrameMargins(window.get()).isNull());
            // Within a pixel's rounding.
            QTRY_VERIFY2(std::abs(frameWidthTwips(window.get()) - stored) <= 15,
                qPrintable(QStringLiteral("start %1: %2").arg(start).arg(frameWidthTwips(window.get()))));
            SaveWindowSize(window.get(), settings, kTag);
            const int saved
                = settings.ReadINI(QStringLiteral("Windows"), kTag + QStringLiteral(" Width"), QString())
                      .toInt();
            QVERIFY2(std::abs(saved - stored) <= 15, qPrintable(QString::number(saved)));
        }
    }
};

QTEST_MAIN(TestWindowHelpers)
#include "tst_window_helpers.moc"
