// The boxes of the running program's desktop, as real modal windows.
#include "app/main_window.h"
#include "common/modal_driver.h"
#include "common/temp_program_dir.h"
#include "projects/program_context.h"
#include "widgets/qt_desktop_ui.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace vs;

class TestQtDesktop : public QObject {
    Q_OBJECT
private slots:
    // The first start's note points at Select Project..., so it must leave
    // the main window in sight.
    void gettingStartedLeavesTheMainWindowInSight()
    {
        TempProgramDir dir;
        QtDesktop desktop;
        ProgramContext context(desktop, dir.appPath());
        frmMain main(context, {});
        const QRect screen = main.screen()->availableGeometry();
        main.move(screen.topLeft() + QPoint(10, 10));
        bool shown = false;
        WhenModal(QStringLiteral("MessageBox"), [&](QDialog* box) {
            QVERIFY(
                qobject_cast<QMessageBox*>(box)->text().startsWith(QStringLiteral("* Getting Started *")));
            QVERIFY2(
                !box->frameGeometry().intersects(main.frameGeometry()), "the box covers the main window");
            QVERIFY(screen.contains(box->frameGeometry()));
            shown = true;
        });
        main.show();
        main.activateWindow();
        QTRY_VERIFY(shown);
    }

    // Other boxes stay centred over the window they come from.
    void warningsStayOverTheWindow()
    {
        QtDesktop desktop;
        QWidget window;
        window.setGeometry(100, 100, 500, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bool shown = false;
        WhenModal(QStringLiteral("MessageBox"), [&](QDialog* box) {
            QVERIFY(window.frameGeometry().contains(box->frameGeometry().center()));
            shown = true;
        });
        ShowWarning(desktop, QStringLiteral("A warning."));
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestQtDesktop)
#include "tst_qt_desktop.moc"
