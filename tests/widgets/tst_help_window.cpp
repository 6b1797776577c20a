// The help window as the program shows it, opened from modal dialogs: beside
// the dialog, not under it, and taking clicks while the dialogs wait. Clicks
// go in through the window system, where Qt drops input to blocked windows.
#include "common/modal_driver.h"
#include "common/temp_program_dir.h"
#include "widgets/help_window.h"
#include "widgets/qt_desktop_ui.h"

#include <QListWidget>
#include <QTest>
#include <QWindow>

using namespace vs;

namespace {

const QByteArray kHelp = "@topic 1 Main Window\nThe main window.\n"
                         "@topic 14 Project Manager\nThe projects.\n"
                         "@topic 15 Project Properties\nOne project.\n";

// Clicks the topic's entry in the list as a user would; true when the help
// window then shows it.
bool clickTopic(HelpWindow* help, const QString& title)
{
    auto* list = help->findChild<QListWidget*>(QStringLiteral("lstTopics"));
    const auto items = list->findItems(title, Qt::MatchExactly);
    if (items.size() != 1)
        return false;
    const QPoint at = list->viewport()->mapTo(help, list->visualItemRect(items.first()).center());
    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, at);
    return QTest::qWaitFor([&] { return help->currentText().startsWith(title); }, 1000);
}

QDialog* dialogAt(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setGeometry(geometry);
    return dialog;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void usableWhileDialogsWait();
    void opensBesideTheWindowItExplains();
};

void TestHelpWindow::usableWhileDialogsWait()
{
    TempProgramDir dir;
    QVERIFY(dir.write(QStringLiteral("SPELL.HLP"), kHelp));
    QtDesktop desktop;
    desktop.SetHelpFile(dir.path(QStringLiteral("SPELL.HLP")));
    QWidget main;
    main.setGeometry(20, 20, 300, 200);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    std::unique_ptr<QDialog> outer(dialogAt(&main, "outer", QRect(40, 40, 300, 200)));

    bool reached = false;
    WhenModal(QStringLiteral("outer"), [&](QDialog* dialog) {
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        desktop.ShowHelpTopic(15);
        HelpWindow* help = desktop.helpWindow();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QVERIFY(help->currentText().startsWith(QStringLiteral("Project Properties")));
        QVERIFY2(!help->frameGeometry().intersects(dialog->frameGeometry()), "help lies under the dialog");
        QVERIFY(clickTopic(help, QStringLiteral("Project Manager")));

        // A dialog opened from the first, while help stays open.
        std::unique_ptr<QDialog> inner(dialogAt(dialog, "inner", QRect(60, 60, 200, 120)));
        WhenModal(QStringLiteral("inner"), [&](QDialog*) {
            QVERIFY(clickTopic(help, QStringLiteral("Main Window")));
            reached = true;
        });
        inner->exec();
        QVERIFY(reached);
        reached = false;
        QVERIFY(clickTopic(help, QStringLiteral("Project Properties")));
        reached = true;
    });
    outer->exec();
    QVERIFY(reached);
    HelpWindow* help = desktop.helpWindow();
    QVERIFY(help->isVisible());
    QVERIFY(clickTopic(help, QStringLiteral("Main Window")));
}

void TestHelpWindow::opensBesideTheWindowItExplains()
{
    TempProgramDir dir;
    QVERIFY(dir.write(QStringLiteral("SPELL.HLP"), kHelp));
    QtDesktop desktop;
    desktop.SetHelpFile(dir.path(QStringLiteral("SPELL.HLP")));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    // At the right edge, so the help has to go to the left.
    main.setGeometry(screen.right() - 300, screen.top() + 30, 300, 200);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    desktop.ShowHelpTopic(1);
    HelpWindow* help = desktop.helpWindow();
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->frameGeometry().right() + 1, main.frameGeometry().left());
    QCOMPARE(help->frameGeometry().top(), main.frameGeometry().top());
    QVERIFY(screen.contains(help->frameGeometry()));

    // Moved by the user, clear of the window, it stays where it was put.
    help->move(screen.topLeft() + QPoint(0, 60));
    const QPoint moved = help->pos();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    desktop.ShowHelpTopic(14);
    QCOMPARE(help->pos(), moved);
}

QTEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
