// F1 in every window of the program, reached as a user reaches it: from the
// main window through the buttons that open each dialog modally, pressed on
// one of the window's own controls rather than on the window itself.
#include "app/app_composition_ui.h"
#include "common/modal_driver.h"
#include "common/program_fixture.h"
#include "filelist/files_dialog.h"

#include <QPushButton>
#include <QTest>

using namespace vs;

namespace {

// One step down: press `button` in the current window, then `dialog` is the
// modal window to drive next.
struct Step {
    const char* button;
    const char* dialog;
};

bool ready(QDialog* dialog)
{
    // The files dialog is driven only once its list is built.
    auto* files = qobject_cast<frmFiles*>(dialog);
    return !files || files->timesBuilt() > 0;
}

// Opens the chain of dialogs from `window` and runs `last` in the innermost.
void openChain(QWidget* window, QList<Step> steps, const std::function<void(QWidget*)>& last)
{
    if (steps.isEmpty()) {
        last(window);
        return;
    }
    const Step step = steps.takeFirst();
    WhenModal(
        QLatin1String(step.dialog), [steps, last](QDialog* dialog) { openChain(dialog, steps, last); },
        ready);
    auto* button = Child<QPushButton>(window, step.button);
    QVERIFY2(button && button->isEnabled(), step.button);
    button->click();
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestHelpKey : public QObject {
    Q_OBJECT
private slots:
    void f1OnAControlOpensTheWindowsTopic_data();
    void f1OnAControlOpensTheWindowsTopic();
};

void TestHelpKey::f1OnAControlOpensTheWindowsTopic_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("topics");

    const Step manager { "cmdProject", "frmProject" };
    const Step details { "cmdNew", "frmDetails" };
    QTest::newRow("main window") << QList<Step> {} << "cmdProject" << QList<int> { 1 };
    QTest::newRow("Project Manager") << QList<Step> { manager } << "lstProjects" << QList<int> { 14 };
    QTest::newRow("Project Properties") << QList<Step> { manager, details } << "txtCode" << QList<int> { 15 };
    QTest::newRow("project files dialog")
        << QList<Step> { { "cmdFiles", "frmFiles" } } << "lstFileList" << QList<int> { 12 };
    QTest::newRow("options dialog") << QList<Step> { { "cmdOptions", "frmSpellOptions" } } << "lstLanguage"
                                    << QList<int> { 5 };
    QTest::newRow("directory browser")
        << QList<Step> { manager, details, { "cmdBrowse", "frmBrowse" } } << "dirDir1" << QList<int> { 23 };
}

void TestHelpKey::f1OnAControlOpensTheWindowsTopic()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QString, control);
    QFETCH(QList<int>, topics);

    ProjectsFixture f;
    f.load(TwoProjectsIni(f.site()));
    f.desktop.defaultAnswer = MsgAnswer::No;
    AppComposition app(*f.context);
    frmMain& main = app.mainWindow();
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    bool reached = false;
    openChain(&main, steps, [&](QWidget* window) {
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        auto* target = window->findChild<QWidget*>(control);
        QVERIFY2(target, qPrintable(control));
        target->setFocus();
        f.desktop.helpTopics.clear();
        QTest::keyClick(target, Qt::Key_F1);
        QCOMPARE(f.desktop.helpTopics, topics);
        reached = true;
    });
    QVERIFY(reached);
}

QTEST_MAIN(TestHelpKey)
#include "tst_help_key.moc"
