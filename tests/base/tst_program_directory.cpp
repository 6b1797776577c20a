/*
 * Checks how ResolveProgramDirectory picks the directory the program works in from three
 * candidates, in argument order a home directory, the executable's directory and a user data
 * directory, where an empty string means not given. Before each test, init() lays out an
 * executable directory with a help file, a dictionary and a dummy program. The test then resolves
 * and looks at the returned path, the error text and the files on disk. Success is an empty error
 * and a path ending in a slash; failure is an empty path and an error text.
 */
#include "base/program_directory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace vs;

namespace {

// WriteOnly truncates, so a file already there is replaced. A short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that is missing or cannot be opened reads as empty, so comparing with non-empty bytes
// also proves that the file exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes a directory unwritable even for root; false when the machine does not allow it.
bool setImmutable(const QString& dir, bool on)
{
    // QProcess::execute gives a negative number when chattr cannot be started or crashes, so a
    // machine without it also ends up as false.
    return QProcess::execute(
               QStringLiteral("chattr"), { on ? QStringLiteral("+i") : QStringLiteral("-i"), dir })
        == 0;
}

} // namespace

class TestProgramDirectory : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Set anew by init() for each test function; tmp itself lives as long as the test object.
    QString exeDir;

private slots:
    // Qt Test calls this before every test function and again before every data row. Rows of one
    // function share the directory, so the files are written over those of the row before.
    void init()
    {
        QVERIFY(tmp.isValid());
        // The function's name keeps what one test puts beside the executable, such as an
        // htmlquil.ini, out of the others.
        exeDir = tmp.filePath(QStringLiteral("bin-%1").arg(QTest::currentTestFunction()));
        QVERIFY(QDir().mkpath(exeDir));
        QVERIFY(writeFile(exeDir + QStringLiteral("/SPELL.HLP"), "@topic 1 Help\ntext\n"));
        QVERIFY(writeFile(exeDir + QStringLiteral("/English.vtd"), "hunspell en_US\n"));
        // Stands beside the files to be copied so that tests can check that the program itself is
        // not copied.
        QVERIFY(writeFile(exeDir + QStringLiteral("/veriscribe"), "binary"));
    }

    // Without VERISCRIBE_HOME the user's data stays out of the build or
    // installation, whether or not the executable's directory can be written.
    void userDataDirectoryWithoutHome_data()
    {
        QTest::addColumn<bool>("lockedExecutableDirectory");
        QTest::newRow("writable executable directory") << false;
        QTest::newRow("unwritable executable directory") << true;
    }
    void userDataDirectoryWithoutHome()
    {
        QFETCH(bool, lockedExecutableDirectory);
        if (lockedExecutableDirectory && !setImmutable(exeDir, true))
            QSKIP("chattr +i is not allowed here");
        // QVERIFY and QCOMPARE return from the function when they fail, so the lock is undone by a
        // guard. A directory left immutable could not be removed with tmp, nor could init() write
        // into it again.
        auto unlock = qScopeGuard([&] {
            if (lockedExecutableDirectory)
                setImmutable(exeDir, false);
        });
        // The bool becomes 0 or 1, giving each row its own target. The parent "user" does not
        // exist in the first row, so resolving has to create more than one level.
        const QString data = tmp.filePath(QStringLiteral("user/data-%1").arg(lockedExecutableDirectory));
        const ProgramDirectory dir = ResolveProgramDirectory({}, exeDir, data);
        QVERIFY2(dir.error.isEmpty(), qPrintable(dir.error));
        QCOMPARE(dir.path, data + QLatin1Char('/'));
        QCOMPARE(readFile(data + QStringLiteral("/SPELL.HLP")), QByteArray("@topic 1 Help\ntext\n"));
        QCOMPARE(readFile(data + QStringLiteral("/English.vtd")), QByteArray("hunspell en_US\n"));
        // Copying is selective: the executable stays behind, and no settings file is made up when
        // there was none to bring along.
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/veriscribe")));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/htmlquil.ini")));
    }

    void executableDirectoryWhenThereIsNoUserData()
    {
        // With neither a home nor a user data directory given, the executable's directory is what
        // remains.
        const ProgramDirectory dir = ResolveProgramDirectory({}, exeDir, {});
        QVERIFY2(dir.error.isEmpty(), qPrintable(dir.error));
        QCOMPARE(dir.path, exeDir + QLatin1Char('/'));
    }

    // Projects an earlier version kept beside the executable come along once.
    void earlierSettingsMoveToUserDataOnce()
    {
        QVERIFY(
            writeFile(exeDir + QStringLiteral("/htmlquil.ini"), "[Settings]\r\nNumber of Projects=1\r\n"));
        QVERIFY(writeFile(exeDir + QStringLiteral("/custom1.vtc"), "Veriscribe\r\n"));
        const QString data = tmp.filePath(QStringLiteral("adopting"));
        // The first call creates the data directory and copies the settings and the .vtc file into
        // it.
        QVERIFY(ResolveProgramDirectory({}, exeDir, data).error.isEmpty());
        QCOMPARE(readFile(data + QStringLiteral("/htmlquil.ini")),
            readFile(exeDir + QStringLiteral("/htmlquil.ini")));
        QCOMPARE(readFile(data + QStringLiteral("/custom1.vtc")), QByteArray("Veriscribe\r\n"));

        // Afterwards the user's own settings are never replaced.
        QVERIFY(writeFile(data + QStringLiteral("/htmlquil.ini"), "[Settings]\r\nNumber of Projects=2\r\n"));
        // The second call finds settings already there. Project count 2 must survive, although the
        // file beside the executable still says 1.
        QVERIFY(ResolveProgramDirectory({}, exeDir, data).error.isEmpty());
        QCOMPARE(readFile(data + QStringLiteral("/htmlquil.ini")),
            QByteArray("[Settings]\r\nNumber of Projects=2\r\n"));
    }

    // The help file belongs to the program: a new version brings its own.
    void helpFileFollowsTheProgram_data()
    {
        QTest::addColumn<bool>("home");
        QTest::newRow("VERISCRIBE_HOME") << true;
        QTest::newRow("user data") << false;
    }
    void helpFileFollowsTheProgram()
    {
        QFETCH(bool, home);
        // The directory exists beforehand with an older help file and another dictionary, so the
        // test sees which of the two is replaced.
        const QString dir = tmp.filePath(QStringLiteral("older-%1").arg(home));
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(writeFile(dir + QStringLiteral("/SPELL.HLP"), "@topic 1 Old\n"));
        QVERIFY(writeFile(dir + QStringLiteral("/English.vtd"), "hunspell en_GB\n"));
        // The same directory is passed once as home and once as user data; the rule must hold for
        // both.
        const ProgramDirectory resolved
            = home ? ResolveProgramDirectory(dir, exeDir, {}) : ResolveProgramDirectory({}, exeDir, dir);
        QVERIFY2(resolved.error.isEmpty(), qPrintable(resolved.error));
        QCOMPARE(readFile(dir + QStringLiteral("/SPELL.HLP")), QByteArray("@topic 1 Help\ntext\n"));
        // The dictionary may be the user's own choice, so unlike the help file it is not replaced.
        QCOMPARE(readFile(dir + QStringLiteral("/English.vtd")), QByteArray("hunspell en_GB\n"));
    }

    void missingHomeIsCreatedAndSeeded()
    {
        // None of the three levels exists yet.
        const QString home = tmp.filePath(QStringLiteral("new/home/dir"));
        const ProgramDirectory dir = ResolveProgramDirectory(home, exeDir, {});
        QVERIFY2(dir.error.isEmpty(), qPrintable(dir.error));
        QCOMPARE(dir.path, home + QLatin1Char('/'));
        QVERIFY(QFileInfo(home).isDir());
        QCOMPARE(readFile(home + QStringLiteral("/SPELL.HLP")), QByteArray("@topic 1 Help\ntext\n"));
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/English.vtd")));
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/veriscribe")));
    }

    void seedingKeepsTheUsersFiles()
    {
        const QString home = tmp.filePath(QStringLiteral("kept"));
        QVERIFY(QDir().mkpath(home));
        QVERIFY(writeFile(home + QStringLiteral("/English.vtd"), "hunspell en_GB\n"));
        QVERIFY(ResolveProgramDirectory(home, exeDir, {}).error.isEmpty());
        QCOMPARE(readFile(home + QStringLiteral("/English.vtd")), QByteArray("hunspell en_GB\n"));
    }

    void unusableHome_data()
    {
        QTest::addColumn<QString>("relative");
        // In the first row the home path is itself a file; in the second a parent is a file, so
        // the directory cannot be created.
        QTest::newRow("a file") << "plain-file";
        QTest::newRow("under a file") << "plain-file/sub";
    }
    void unusableHome()
    {
        QFETCH(QString, relative);
        QVERIFY(writeFile(tmp.filePath(QStringLiteral("plain-file")), "x"));
        const QString home = tmp.filePath(relative);
        // A usable user data directory is offered as well. The result must still be an error: a
        // home that was asked for is not silently swapped for another place.
        const ProgramDirectory dir
            = ResolveProgramDirectory(home, exeDir, tmp.filePath(QStringLiteral("data")));
        QVERIFY(dir.path.isEmpty());
        QVERIFY2(dir.error.contains(home), qPrintable(dir.error));
    }

    void unwritableHomeIsAnError()
    {
        const QString home = tmp.filePath(QStringLiteral("locked-home"));
        QVERIFY(QDir().mkpath(home));
        // The directory exists and can be entered, but no file can be created in it, even by root.
        if (!setImmutable(home, true))
            QSKIP("chattr +i is not allowed here");
        auto unlock = qScopeGuard([&] { setImmutable(home, false); });
        const ProgramDirectory dir = ResolveProgramDirectory(home, exeDir, {});
        QVERIFY(dir.path.isEmpty());
        QVERIFY2(dir.error.contains(QStringLiteral("cannot be written")), qPrintable(dir.error));
    }

    void nothingWritableIsAnError()
    {
        if (!setImmutable(exeDir, true))
            QSKIP("chattr +i is not allowed here");
        auto unlock = qScopeGuard([&] { setImmutable(exeDir, false); });
        // The locked executable directory is the only candidate, so nothing is left to fall back
        // on, and the message has to name it.
        const ProgramDirectory dir = ResolveProgramDirectory({}, exeDir, {});
        QVERIFY(dir.path.isEmpty());
        QVERIFY2(dir.error.contains(exeDir), qPrintable(dir.error));
    }
};

QTEST_GUILESS_MAIN(TestProgramDirectory)
#include "tst_program_directory.moc"
