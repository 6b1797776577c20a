/*
 * Tests the project table against real settings files in a temporary program directory. A test
 * typically writes an htmlquil.ini, calls LoadProjects, then compares the table's rows, count and
 * current project with what is expected, and often the file on disk as well. Project rows are
 * numbered from 1. Loading must leave the file as it was, while SaveProject, RemoveProject and
 * SelectProject write their result through to it. Edits come after a load, because they work on
 * the loaded rows and count.
 */
#include "base/settings_store.h"
#include "projects/project_table.h"

#include "common/projects_ini.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace vs;

namespace {

// One program directory with its settings and table. The members are initialized in the order they
// are declared, so dir must precede settings, which needs its path, and desktop and settings must
// precede table, which is built from both.
struct Fixture {
    RecordingDesktop desktop;
    TempProgramDir dir;
    SettingsStore settings { dir.iniFile() };
    ProjectTable table { settings, desktop };

    QString read(const QString& section, const QString& key)
    {
        return settings.ReadINI(section, key, QStringLiteral("<none>"));
    }
    // The raw bytes on disk, for checks that the store's lookups cannot make, such as unchanged
    // line ends or a section that is wholly gone.
    QByteArray file() const { return dir.read(QStringLiteral("htmlquil.ini")); }
};

// Checks that a row holds the default in every column. A failing QCOMPARE returns from this
// function only; the test is still marked failed, but the caller runs on to its next line.
void verifyPlaceholder(const ProjectTable& t, int row)
{
    QCOMPARE(t.field(colCode, row), QStringLiteral("NEWPR"));
    QCOMPARE(t.field(colName, row), QStringLiteral("New Project"));
    QCOMPARE(t.field(colDirectory, row), QString());
    QCOMPARE(t.field(colIncludeSubs, row), QStringLiteral("No"));
    QCOMPARE(t.field(colOnlyLinked, row), QStringLiteral("No"));
    QCOMPARE(t.field(colHomePage, row), QString());
    QCOMPARE(t.field(colBackupTo, row), QString());
    QCOMPARE(t.field(colFileMask, row), QStringLiteral("*.htm*"));
}

} // namespace

// Each test builds its own Fixture, so no settings or table state passes from one to the next. A
// slot whose name ends in _data supplies the rows for the test of the same name, which runs once
// per row.
class TestProjectTable : public QObject {
    Q_OBJECT
private slots:
    void placeholderProject_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("no settings file") << QByteArray();
        QTest::newRow("no Number of Projects") << QByteArray("[Settings]\r\nConfirm Refresh=Yes\r\n");
        QTest::newRow("zero") << QByteArray("[Settings]\r\nNumber of Projects=0\r\n");
        QTest::newRow("not a number") << QByteArray("[Settings]\r\nNumber of Projects=abc\r\n");
        // 0.5 counts as no projects, just like 0, which fits the rounding of halves to the even
        // neighbour that projectCount checks.
        QTest::newRow("below a half") << QByteArray("[Settings]\r\nNumber of Projects=0.5\r\n");
    }
    void placeholderProject()
    {
        QFETCH(QByteArray, ini);
        Fixture f;
        // The row with empty bytes writes nothing, so that the load meets a missing file and not
        // an empty one.
        if (!ini.isEmpty())
            QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ini));
        f.table.LoadProjects();
        QCOMPARE(f.table.intProjectCount, 1);
        QCOMPARE(f.table.intCurrentProject, 1);
        QVERIFY(f.table.booNoProjects);
        verifyPlaceholder(f.table, 1);
        QCOMPARE(f.table.currentName(), QStringLiteral("New Project"));
        QCOMPARE(f.table.currentFileCount(), 0);
        // Nothing is written.
        QCOMPARE(f.file(), ini);
        // Only the row without a file is really tested here. Comparing bytes cannot tell a missing
        // file from an empty one, so this makes sure that loading did not create it.
        QVERIFY(ini.isEmpty() ? !QFileInfo::exists(f.dir.iniFile()) : true);
        // The hourglass is shown and taken away again.
        QCOMPARE(f.desktop.pointerHistory.constFirst(), PointerShape::Hourglass);
        QCOMPARE(f.desktop.pointer, PointerShape::Default);
    }

    void projectCount_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("count");
        // The count is capped at 999, so 1000 and 1500 both load as 999, while 999 itself passes
        // unchanged.
        QTest::newRow("1500 capped") << "1500" << 999;
        QTest::newRow("1000 capped") << "1000" << 999;
        QTest::newRow("999") << "999" << 999;
        // A negative count loses its sign: -2 gives two projects. The current project number is
        // treated differently, see currentProject_data.
        QTest::newRow("-2 by its size") << "-2" << 2;
        QTest::newRow("leading blanks, junk") << "  3 projects" << 3;
        // The two halves are needed together: rounding up would give 3 and 4, cutting off would
        // give 2 and 3, and only rounding to the even neighbour gives 2 and 4.
        QTest::newRow("2.5 to even") << "2.5" << 2;
        QTest::newRow("3.5 to even") << "3.5" << 4;
    }
    void projectCount()
    {
        QFETCH(QString, stored);
        QFETCH(int, count);
        Fixture f;
        // Only Project1 is stored, whatever the count says. Every row from 2 up to the count
        // therefore has no key, and as the smallest count here is 2, the last row is never the
        // stored one.
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"),
            "[Settings]\r\nNumber of Projects=" + stored.toUtf8()
                + "\r\n[Projects]\r\nProject1=WEB\r\n"
                  "[Project:WEB]\r\nName=Web site\r\n"));
        // Taken before the load, to show that a capped or rounded count is not written back.
        const QByteArray before = f.file();
        f.table.LoadProjects();
        QCOMPARE(f.table.intProjectCount, count);
        QVERIFY(!f.table.booNoProjects);
        QCOMPARE(f.table.field(colCode, 1), QStringLiteral("WEB"));
        QCOMPARE(f.table.field(colName, 1), QStringLiteral("Web site"));
        // Rows without a key take every default.
        verifyPlaceholder(f.table, count);
        // The arrays must reach beyond the last row: with 999 projects they hold at least 1002
        // entries. A new project is saved at the row after the count, so that row must exist.
        QVERIFY(f.table.strProjects.size() >= count + 3);
        QVERIFY(f.table.intFileCount.size() >= count + 3);
        QCOMPARE(f.file(), before);
    }

    void currentProject_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("current");
        // A number outside 1 to the project count falls back to 1. It is not moved to the nearest
        // end: 7 of 5 gives 1, not 5.
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("-1 is not made positive") << "-1" << 1;
        QTest::newRow("7 of 5") << "7" << 1;
        QTest::newRow("5 of 5") << "5" << 5;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("not a number") << "x" << 1;
        QTest::newRow("2.5 to even") << "2.5" << 2;
    }
    void currentProject()
    {
        QFETCH(QString, stored);
        QFETCH(int, current);
        Fixture f;
        QByteArray ini = ProjectsIni({ "A", "B", "C", "D", "E" }, 1);
        // The replacement does nothing unless this exact text is present, which is why the
        // settings are built with project 1 as the current one.
        ini.replace("Current Project=1", "Current Project=" + stored.toUtf8());
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ini));
        f.table.LoadProjects();
        QCOMPARE(f.table.intProjectCount, 5);
        QCOMPARE(f.table.intCurrentProject, current);
        // The fallback to 1 stays in memory; the file keeps the number it had.
        QCOMPARE(f.file(), ini);
    }

    void missingProjectKeyGivesDefaults()
    {
        Fixture f;
        QByteArray ini = ProjectsIni({ "A", "B", "C" }, 1);
        // The count stays at 3, so row 3 is still loaded. Without its key there is no code to lead
        // to a section, and the row takes the defaults.
        ini.replace("Project3=C\r\n", "");
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ini));
        f.table.LoadProjects();
        QCOMPARE(f.table.intProjectCount, 3);
        // Row 2 has values that differ from the defaults, such as *.html against *.htm*, so this
        // shows that the gap in row 3 does not spread to its neighbour.
        QCOMPARE(f.table.field(colName, 2), QStringLiteral("Site B"));
        QCOMPARE(f.table.field(colFileMask, 2), QStringLiteral("*.html"));
        QCOMPARE(f.table.field(colIncludeSubs, 2), QStringLiteral("Yes"));
        verifyPlaceholder(f.table, 3);
    }

    void valuesAreKeptAsStored()
    {
        Fixture f;
        // 5 characters and 245 more make a path of 250, which must come back uncut.
        const QString longDir = QStringLiteral("/srv/") + QString(245, QLatin1Char('d'));
        // Section and key names are written in another case than the program uses, and lines end
        // in LF alone; both must still be found.
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"),
            "[settings]\nnumber of projects=1\n[PROJECTS]\nproject1=web\n[project:WEB]\n"
            "name=Two  spaces\ndirectory="
                + longDir.toUtf8()
                + "\ninclude subdirectories=yes\n"
                  "Home Page=\n"));
        f.table.LoadProjects();
        // The code keeps the case of the Project1 value, although the section that it leads to is
        // spelled WEB.
        QCOMPARE(f.table.field(colCode, 1), QStringLiteral("web"));
        QCOMPARE(f.table.field(colName, 1), QStringLiteral("Two  spaces"));
        QCOMPARE(f.table.field(colDirectory, 1), longDir);
        QCOMPARE(f.table.field(colIncludeSubs, 1), QStringLiteral("yes"));
        // isYes ignores case, so the stored "yes" counts although the field itself is not
        // rewritten as "Yes". The linked-files key is absent and defaults to No.
        QVERIFY(f.table.isYes(colIncludeSubs, 1));
        QVERIFY(!f.table.isYes(colOnlyLinked, 1));
        // An empty Home Page key is empty, not the default.
        QCOMPARE(f.table.field(colHomePage, 1), QString());
    }

    void homePageDefault_data()
    {
        QTest::addColumn<bool>("withIndex");
        QTest::addColumn<bool>("trailingSeparator");
        QTest::addColumn<QString>("expected");
        // There is no Home Page key in these settings. The default is index.html if that file
        // exists in the project's directory, otherwise empty.
        QTest::newRow("index.html opens") << true << false << "index.html";
        QTest::newRow("index.html opens, dir ends in /") << true << true << "index.html";
        QTest::newRow("no index.html") << false << false << "";
    }
    void homePageDefault()
    {
        QFETCH(bool, withIndex);
        QFETCH(bool, trailingSeparator);
        QFETCH(QString, expected);
        Fixture f;
        TempProgramDir site;
        if (withIndex)
            QVERIFY(site.write(QStringLiteral("index.html"), "<html></html>"));
        QString dir = site.appPath();
        // appPath() ends in a separator; removing it gives the form in which the directory and
        // file name must be joined with one.
        if (!trailingSeparator)
            dir.chop(1);
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"),
            "[Settings]\nNumber of Projects=1\n[Projects]\nProject1=WEB\n"
            "[Project:WEB]\nDirectory="
                + dir.toUtf8() + "\n"));
        f.table.LoadProjects();
        QCOMPARE(f.table.field(colHomePage, 1), expected);
    }

    // An empty Directory is no directory: an index.html in the current directory must not count.
    void homePageDefaultIgnoresCurrentDirectory()
    {
        Fixture f;
        TempProgramDir cwd;
        QVERIFY(cwd.write(QStringLiteral("index.html"), "x"));
        // The current directory belongs to the whole process. It is put back before the
        // comparison, because a failing QCOMPARE returns at once and would leave later tests in a
        // directory that is about to go.
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(cwd.appPath()));
        f.table.LoadProjects();
        QDir::setCurrent(old);
        QCOMPARE(f.table.field(colHomePage, 1), QString());
    }

    void fileCountsSurviveReload()
    {
        Fixture f;
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "A", "B" }, 2)));
        f.table.LoadProjects();
        // The count is set on the table, not through the settings file, so a second load must
        // leave it alone.
        f.table.setFileCount(2, 17);
        QCOMPARE(f.table.currentFileCount(), 17);
        f.table.LoadProjects();
        QCOMPARE(f.table.intFileCount.value(2), 17);
    }

    void removeSecondOfFour()
    {
        Fixture f;
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "A", "B", "C", "D" }, 4)));
        f.table.LoadProjects();
        f.table.setFileCount(4, 9);
        // Rows after the removed one move up by one: C goes from 3 to 2 and D from 4 to 3, in the
        // table and in the Project keys alike.
        f.table.RemoveProject(2);

        QCOMPARE(f.table.intProjectCount, 3);
        QCOMPARE(f.table.field(colCode, 1), QStringLiteral("A"));
        QCOMPARE(f.table.field(colCode, 2), QStringLiteral("C"));
        QCOMPARE(f.table.field(colCode, 3), QStringLiteral("D"));
        QCOMPARE(f.table.field(colName, 2), QStringLiteral("Site C"));
        QCOMPARE(f.table.field(colDirectory, 3), QStringLiteral("/srv/d"));
        // The old last row keeps its content beyond the count; current row and counts stay.
        QCOMPARE(f.table.field(colCode, 4), QStringLiteral("D"));
        QCOMPARE(f.table.intCurrentProject, 4);
        QCOMPARE(f.table.intFileCount.value(4), 9);

        QCOMPARE(f.read("Projects", "Project1"), QStringLiteral("A"));
        QCOMPARE(f.read("Projects", "Project2"), QStringLiteral("C"));
        QCOMPARE(f.read("Projects", "Project3"), QStringLiteral("D"));
        QCOMPARE(f.read("Projects", "Project4"), QStringLiteral("<none>"));
        QCOMPARE(f.read("Project:B", "Name"), QStringLiteral("<none>"));
        // Looking up a key cannot tell an emptied section from a removed one, so the header is
        // searched for in the raw file.
        QVERIFY(!f.file().contains("[Project:B]"));
        QCOMPARE(f.read("Project:C", "Name"), QStringLiteral("Site C"));
        QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("3"));
        QCOMPARE(f.read("Settings", "Current Project"), QStringLiteral("4"));

        // What was written reads back as the same table.
        ProjectTable again(f.settings, f.desktop);
        again.LoadProjects();
        QCOMPARE(again.intProjectCount, 3);
        QCOMPARE(again.field(colCode, 2), QStringLiteral("C"));
        // The file says project 4 of 3, which is out of range, so the load falls back to 1.
        QCOMPARE(again.intCurrentProject, 1);
    }

    void changeCodeOfExistingProject()
    {
        Fixture f;
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "DOCS", "ABC", "WEB" }, 2)));
        f.table.LoadProjects();
        // The blanks around code, name, directory and home page must be trimmed before saving. The
        // linked-files flag is left at its default and must be written as No.
        ProjectFields fields;
        fields.code = QStringLiteral(" XYZ ");
        fields.name = QStringLiteral("  Renamed site ");
        fields.directory = QStringLiteral(" /srv/xyz ");
        fields.backupTo = QStringLiteral("/backup/xyz");
        fields.fileMask = QStringLiteral("*.htm;*.html");
        fields.homePage = QStringLiteral(" start.html ");
        fields.includeSubdirectories = true;
        // The second argument is 1 when an existing row is saved and 0 when addFourthProject adds
        // one.
        f.table.SaveProject(2, 1, fields);

        QCOMPARE(f.table.intProjectCount, 3);
        QCOMPARE(f.table.field(colCode, 2), QStringLiteral("XYZ"));
        QCOMPARE(f.table.field(colName, 2), QStringLiteral("Renamed site"));
        QCOMPARE(f.table.field(colHomePage, 2), QStringLiteral("start.html"));
        QCOMPARE(f.table.field(colIncludeSubs, 2), QStringLiteral("Yes"));
        QCOMPARE(f.table.field(colOnlyLinked, 2), QStringLiteral("No"));

        QCOMPARE(f.read("Projects", "Project2"), QStringLiteral("XYZ"));
        QVERIFY(!f.file().contains("[Project:ABC]"));
        QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("3"));
        // The section holds the seven keys, in this order.
        const QByteArray text = f.file();
        const qsizetype at = text.indexOf("[Project:XYZ]");
        QVERIFY(at >= 0);
        // The text begins with '[', so splitting there gives an empty part 0, and part 1 runs from
        // "Project:XYZ]" to the next header. This holds as long as no value contains a '['.
        const QByteArray section = text.mid(at).split('[').value(1);
        QCOMPARE(
            QString::fromUtf8(section).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts),
            QStringList({ "Project:XYZ]", "Name=Renamed site", "Directory=/srv/xyz", "Backup To=/backup/xyz",
                "Include Subdirectories=Yes", "Only Scan Linked Files=No", "Home Page=start.html",
                "File Mask=*.htm;*.html" }));
        // Other projects are untouched.
        QCOMPARE(f.read("Project:DOCS", "Name"), QStringLiteral("Site DOCS"));
        QCOMPARE(f.read("Project:WEB", "Directory"), QStringLiteral("/srv/web"));
    }

    void sameCodeOtherCaseKeepsSection()
    {
        Fixture f;
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "ABC" }, 1)));
        f.table.LoadProjects();
        ProjectFields fields;
        // Section names are matched without regard to case, so ABC and abc are one section.
        // Removing the old one as if the code had changed would delete the values just saved.
        fields.code = QStringLiteral("abc");
        fields.name = QStringLiteral("Lower");
        fields.fileMask = QStringLiteral("*.htm*");
        f.table.SaveProject(1, 1, fields);
        QCOMPARE(f.read("Project:ABC", "Name"), QStringLiteral("Lower"));
        QCOMPARE(f.read("Projects", "Project1"), QStringLiteral("abc"));
    }

    void addFourthProject()
    {
        Fixture f;
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "A", "B", "C" }, 2)));
        f.table.LoadProjects();
        f.table.setFileCount(2, 5);
        ProjectFields fields;
        fields.code = QStringLiteral("NEW4");
        fields.name = QStringLiteral("Fourth");
        fields.directory = QStringLiteral("/srv/four");
        fields.fileMask = QStringLiteral("*.htm*");
        // The row after the last one adds a project: with three loaded, this saves row 4. The
        // current project and its file count must not move to it.
        f.table.SaveProject(f.table.intProjectCount + 1, 0, fields);

        QCOMPARE(f.table.intProjectCount, 4);
        QCOMPARE(f.table.field(colCode, 4), QStringLiteral("NEW4"));
        QCOMPARE(f.table.field(colName, 4), QStringLiteral("Fourth"));
        QCOMPARE(f.table.field(colHomePage, 4), QString());
        QCOMPARE(f.table.intCurrentProject, 2);
        QCOMPARE(f.table.currentFileCount(), 5);
        QCOMPARE(f.table.field(colCode, 3), QStringLiteral("C"));
        QCOMPARE(f.read("Projects", "Project4"), QStringLiteral("NEW4"));
        QCOMPARE(f.read("Project:NEW4", "Name"), QStringLiteral("Fourth"));
        QCOMPARE(f.read("Project:NEW4", "Only Scan Linked Files"), QStringLiteral("No"));
        QCOMPARE(f.read("Settings", "Number of Projects"), QStringLiteral("4"));
        QCOMPARE(f.read("Settings", "Current Project"), QStringLiteral("2"));
        QVERIFY(f.table.strProjects.size() >= 7);
    }

    void selectProject()
    {
        Fixture f;
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ProjectsIni({ "A", "B", "C" }, 1)));
        f.table.LoadProjects();
        f.table.setFileCount(3, 12);
        // Loading puts the hourglass in the history, so it is cleared to leave only what
        // SelectProject does.
        f.desktop.pointerHistory.clear();
        f.table.SelectProject(3);
        QCOMPARE(f.table.intCurrentProject, 3);
        // Selecting a project resets its file count: the 12 set for row 3 becomes 0.
        QCOMPARE(f.table.currentFileCount(), 0);
        QCOMPARE(f.read("Settings", "Current Project"), QStringLiteral("3"));
        QVERIFY(f.desktop.pointerHistory.isEmpty());
    }

    void outOfRangeRowsChangeNothing()
    {
        Fixture f;
        const QByteArray ini = ProjectsIni({ "A", "B" }, 1);
        QVERIFY(f.dir.write(QStringLiteral("htmlquil.ini"), ini));
        f.table.LoadProjects();
        // With two projects, rows 1 and 2 can be removed and row 3 could be added, so 0 and 3 are
        // out of range here and 7 is below.
        f.table.RemoveProject(0);
        f.table.RemoveProject(3);
        f.table.SaveProject(7, 1, ProjectFields {});
        QCOMPARE(f.table.intProjectCount, 2);
        // Reading a row far outside the table gives an empty string.
        QCOMPARE(f.table.field(colCode, 99), QString());
        QCOMPARE(f.file(), ini);
    }
};

// Runs without a GUI application, so no display is needed; RecordingDesktop takes the pointer
// changes.
QTEST_GUILESS_MAIN(TestProjectTable)
#include "tst_project_table.moc"
