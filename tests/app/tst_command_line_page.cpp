// A page named on the window's command line: found among the arguments, and
// made the file list of a one-file run.
#include "app/command_line_page.h"
#include "projects/program_context.h"

#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"

#include <QDir>
#include <QTest>

using namespace vs;

// The first pair of methods tests the search through the arguments alone, with no program state.
// The others hand a path to ChooseCommandLinePage and look at what it did to the context.
class TestCommandLinePage : public QObject {
    Q_OBJECT
private slots:
    void pageAmongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("page");
        const QString absolute = QStringLiteral("/srv/site/index.html");
        QTest::newRow("none") << QStringList { "veriscribe" } << QString();
        QTest::newRow("absolute") << QStringList { "veriscribe", absolute } << absolute;
        QTest::newRow("relative") << QStringList { "veriscribe", "site/a.htm" }
                                  << QDir::current().absoluteFilePath("site/a.htm");
        // An argument that starts with a dash is passed over, so the page is the next one and not
        // the word right after the program name.
        QTest::newRow("options skipped") << QStringList { "veriscribe", "-reverse", absolute } << absolute;
        // After "--" a leading dash no longer marks an option. The name is relative, so the
        // expected path is built on the current directory.
        QTest::newRow("after --") << QStringList { "veriscribe", "--", "-odd.htm" }
                                  << QDir::current().absoluteFilePath("-odd.htm");
        // A name with shell characters is a path like any other, never a command.
        QTest::newRow("shell characters") << QStringList { "veriscribe", "/tmp/$(rm -rf x);.htm" }
                                          << QStringLiteral("/tmp/$(rm -rf x);.htm");
    }
    void pageAmongArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, page);
        QCOMPARE(CommandLinePage(arguments), page);
    }

    void pageBecomesOneFileRun()
    {
        RecordingDesktop desktop;
        TempProgramDir dir;
        // One stored project, set as current, gives the choice a project whose file count it can
        // set to 1.
        QVERIFY(dir.write(QStringLiteral("htmlquil.ini"),
            "[Settings]\r\nNumber of Projects=1\r\nCurrent Project=1\r\n[Projects]\r\nProject1=WEB\r\n"
            "[Project:WEB]\r\nName=Web Site\r\nDirectory=/srv/web\r\n"));
        QVERIFY(dir.write(QStringLiteral("page.htm"), "<p>Hello</p>\n"));
        ProgramContext context(desktop, dir.appPath());
        context.projects.LoadProjects();
        // Starts as true so that the last check proves the choice cleared it; starting from false,
        // it would pass even if nothing touched the flag.
        context.booFilesCancelled = true;
        QVERIFY(ChooseCommandLinePage(context, dir.path(QStringLiteral("page.htm"))));
        QCOMPARE(context.files.strFileList, QStringList { dir.path(QStringLiteral("page.htm")) });
        QCOMPARE(context.projects.currentFileCount(), 1);
        QVERIFY(!context.booFilesCancelled);
    }

    void notAFileChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.htm";
        QTest::newRow("directory") << "sub";
    }
    void notAFileChangesNothing()
    {
        QFETCH(QString, name);
        RecordingDesktop desktop;
        TempProgramDir dir;
        // Makes the "directory" row name something that exists, so existing is not enough to be
        // taken as a page.
        QVERIFY(QDir().mkpath(dir.path(QStringLiteral("sub"))));
        ProgramContext context(desktop, dir.appPath());
        context.projects.LoadProjects();
        QVERIFY(!ChooseCommandLinePage(context, dir.path(name)));
        // A refused name leaves the list and the count as they were at the start, empty and 0.
        QVERIFY(context.files.strFileList.isEmpty());
        QCOMPARE(context.projects.currentFileCount(), 0);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestCommandLinePage)
#include "tst_command_line_page.moc"
