// The directory browser: its start, OK and Cancel results, opening and
// highlighting directories, the greyed file list, the drive list and the "not ready" step
// back, and the close box.
#include "common/program_fixture.h"
#include "widgets/browse_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace vs;

namespace {

// Searches all levels of the tree and returns null unless exactly one entry has the name, so an
// ambiguous name fails the test instead of picking a wrong directory.
QTreeWidgetItem* dirItem(frmBrowse& browser, const QString& name)
{
    auto* dirs = browser.findChild<QTreeWidget*>(QStringLiteral("dirDir1"));
    const auto found = dirs->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

QStringList files(frmBrowse& browser)
{
    auto* list = browser.findChild<QListWidget*>(QStringLiteral("flFile"));
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

// The browser changes the current directory of the whole process, so each test sets its start
// directory first and relies on nothing left by the one before. The fixture is declared ahead of
// the browser because the browser is built on its context and must be destroyed first.
class TestBrowseDialog : public QObject {
    Q_OBJECT
private slots:
    void startDirectoryIsAcceptedOnlyWhenItCanBeShown();
    void okWithoutChangeReturnsTheStart();
    void cancelReturnsNothingAfterMoving();
    void openingADirectoryShowsItsContents();
    void highlightedDirectoryIsWhatOkReturns();
    void clickingAFileChangesNothing();
    void driveNotReadyStepsBack();
    void drivesChangeTheDirectory();
    void closeBoxActsAsCancel();
};

void TestBrowseDialog::startDirectoryIsAcceptedOnlyWhenItCanBeShown()
{
    ProjectsFixture f;
    frmBrowse browser(*f.context);
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    QCOMPARE(browser.path(), f.site());
    QCOMPARE(QDir::currentPath(), f.site());
    // A missing directory, a file and a blank name are all refused, and a refusal leaves the
    // directory shown before in place.
    QVERIFY(!browser.SetBrowseStartDir(f.site() + "/missing"));
    QVERIFY(!browser.SetBrowseStartDir(f.site() + "/a.htm"));
    QVERIFY(!browser.SetBrowseStartDir(QStringLiteral("   ")));
    QCOMPARE(browser.path(), f.site());
    // Outer blanks and the closing slash are dropped, so path() can be compared as plain text.
    QVERIFY(browser.SetBrowseStartDir(" " + f.site() + "/sub/ "));
    QCOMPARE(browser.path(), f.site() + "/sub");
}

void TestBrowseDialog::okWithoutChangeReturnsTheStart()
{
    ProjectsFixture f;
    frmBrowse browser(*f.context);
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    browser.show();
    // The full path is read from the label's tool tip.
    QCOMPARE(browser.findChild<QLabel*>(QStringLiteral("lblPath"))->toolTip(), f.site());
    browser.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    QVERIFY(!browser.isVisible());
    QCOMPARE(browser.strBrowseResult, f.site());
}

void TestBrowseDialog::cancelReturnsNothingAfterMoving()
{
    ProjectsFixture f;
    frmBrowse browser(*f.context);
    // An old value is put in so that the empty result at the end proves Cancel cleared it.
    browser.strBrowseResult = QStringLiteral("old");
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    browser.show();
    auto* dirs = browser.findChild<QTreeWidget*>(QStringLiteral("dirDir1"));
    // The signal is sent directly, which opens the directory without needing the entry's place on
    // screen.
    emit dirs->itemDoubleClicked(dirItem(browser, QStringLiteral("sub")), 0);
    QCOMPARE(browser.path(), f.site() + "/sub");
    browser.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QVERIFY(!browser.isVisible());
    QCOMPARE(browser.strBrowseResult, QString());
    // Cancel drops the result but does not take back the move: the process stays in the directory
    // last opened.
    QCOMPARE(QDir::currentPath(), f.site() + "/sub");
}

void TestBrowseDialog::openingADirectoryShowsItsContents()
{
    ProjectsFixture f;
    frmBrowse browser(*f.context);
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    browser.show();
    // Files of every type are listed, and the subdirectory is not among them.
    QCOMPARE(files(browser), QStringList({ "a.htm", "b.html", "notes.txt" }));
    QTreeWidgetItem* sub = dirItem(browser, QStringLiteral("sub"));
    QVERIFY(sub);
    auto* dirs = browser.findChild<QTreeWidget*>(QStringLiteral("dirDir1"));
    // Return acts on the current entry, so sub is made current before the key is sent.
    dirs->setCurrentItem(sub);
    QTest::keyClick(dirs, Qt::Key_Return);
    QVERIFY(browser.isVisible()); // Enter opened the directory, it did not press OK
    QCOMPARE(browser.path(), f.site() + "/sub");
    QCOMPARE(files(browser), QStringList { "c.htm" });
    // The parent is still in the list, to go back up.
    QTreeWidgetItem* site = dirItem(browser, QStringLiteral("site"));
    // Checked before use, because the tree now shows the contents of sub and the entry for its
    // parent must have been kept.
    QVERIFY(site);
    emit dirs->itemDoubleClicked(site, 0);
    QCOMPARE(browser.path(), f.site());
}

// Highlighting and opening are separate: the highlight moves the label and decides what OK
// returns, while path(), the file list and the current directory follow only an opened directory.
void TestBrowseDialog::highlightedDirectoryIsWhatOkReturns()
{
    ProjectsFixture f;
    frmBrowse browser(*f.context);
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    browser.show();
    auto* dirs = browser.findChild<QTreeWidget*>(QStringLiteral("dirDir1"));
    auto* label = browser.findChild<QLabel*>(QStringLiteral("lblPath"));
    QTreeWidgetItem* sub = dirItem(browser, QStringLiteral("sub"));
    QVERIFY(sub);
    // The click goes to the viewport because that is the widget receiving an item view's mouse
    // input, and visualItemRect is in its coordinates.
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualItemRect(sub).center());
    QCOMPARE(label->toolTip(), f.site() + "/sub");
    QCOMPARE(browser.path(), f.site()); // a single click opens nothing
    QCOMPARE(QDir::currentPath(), f.site());
    QCOMPARE(files(browser), QStringList({ "a.htm", "b.html", "notes.txt" }));

    QTest::keyClick(dirs, Qt::Key_Up); // back to the open directory
    QCOMPARE(label->toolTip(), f.site());
    // The entry for sub lies directly below the open directory, so one key press each way is
    // enough.
    QTest::keyClick(dirs, Qt::Key_Down);
    QCOMPARE(label->toolTip(), f.site() + "/sub");
    browser.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    // OK returns the highlighted sub although it was never opened.
    QCOMPARE(browser.strBrowseResult, f.site() + "/sub");

    // Cancel returns nothing, whatever is highlighted.
    browser.show();
    // The entry is looked up again instead of reusing the earlier pointer, so this step does not
    // depend on the tree having kept its items.
    QTest::mouseClick(
        dirs->viewport(), Qt::LeftButton, {}, dirs->visualItemRect(dirItem(browser, "sub")).center());
    browser.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QCOMPARE(browser.strBrowseResult, QString());
}

void TestBrowseDialog::clickingAFileChangesNothing()
{
    ProjectsFixture f;
    frmBrowse browser(*f.context);
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    browser.show();
    auto* list = browser.findChild<QListWidget*>(QStringLiteral("flFile"));
    // Taken after show(), when the list has been laid out and the rectangle is where the entry can
    // be clicked.
    const QRect rect = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(browser.path(), f.site());
    // The list is for looking only: neither a single nor a double click may select a file, move
    // the browser or close it.
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(browser.isVisible());
    QCOMPARE(list->item(0)->foreground().color(), QColor(0xC0, 0xC0, 0xC0));
}

void TestBrowseDialog::driveNotReadyStepsBack()
{
    ProjectsFixture f;
    // Nothing creates this path, so choosing it as a drive has to fail.
    const QString missing = f.program.path(QStringLiteral("no-medium"));
    frmBrowse browser(*f.context);
    // The list is supplied by the test, so the result does not depend on the machine's drives. The
    // lambda refers to the local string, which therefore has to be declared before the browser.
    browser.setDriveSource([&] { return QStringList { "/", missing }; });
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    browser.show();
    auto* drives = browser.findChild<QComboBox*>(QStringLiteral("drvDrive"));
    QCOMPARE(drives->currentText(), QStringLiteral("/"));
    drives->setCurrentIndex(1);
    // Setting the index in code does not send activated(), which Qt keeps for choices made by the
    // user, so the signal is sent by hand.
    emit drives->activated(1);
    QCOMPARE(f.desktop.texts(), QStringList { "Drive " + missing + " not ready." });
    // After the message the box must show the old drive again; otherwise it would name a drive
    // whose directories are not the ones listed.
    QCOMPARE(drives->currentText(), QStringLiteral("/"));
    QCOMPARE(browser.path(), f.site()); // the last directory shown on that drive
    QVERIFY(browser.isVisible());
}

void TestBrowseDialog::drivesChangeTheDirectory()
{
    ProjectsFixture f;
    const QString volume = f.site() + "/sub"; // stands for a mounted volume
    frmBrowse browser(*f.context);
    browser.setDriveSource([&] { return QStringList { "/", volume }; });
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    browser.show();
    auto* drives = browser.findChild<QComboBox*>(QStringLiteral("drvDrive"));
    drives->setCurrentIndex(1);
    emit drives->activated(1);
    QVERIFY(f.desktop.messages.isEmpty());
    // The volume also lies below "/", but the chosen entry counts, and its top directory is
    // opened.
    QCOMPARE(browser.path(), volume);
    QCOMPARE(QDir::currentPath(), volume);
    drives->setCurrentIndex(0);
    emit drives->activated(0);
    // Each drive remembers its last directory: going back to "/" gives the site directory, not the
    // root.
    QCOMPARE(browser.path(), f.site()); // back where "/" was left
}

void TestBrowseDialog::closeBoxActsAsCancel()
{
    ProjectsFixture f;
    frmBrowse browser(*f.context);
    QVERIFY(browser.SetBrowseStartDir(f.site()));
    browser.show();
    // Set after the start directory and the showing, so only the closing can have emptied it.
    browser.strBrowseResult = QStringLiteral("old");
    browser.close();
    QVERIFY(!browser.isVisible());
    QCOMPARE(browser.strBrowseResult, QString());
    // The window's position entry must be present in the settings once the box has closed.
    QVERIFY(f.read("Windows", "Browse Horiz") != QStringLiteral("<missing>"));
}

// Widgets need a full QApplication, so the guiless main of the core tests would not do here.
QTEST_MAIN(TestBrowseDialog)
#include "tst_browse_dialog.moc"
