/*
 * Checks which directory ResolveProgramDirectory settles on: a home that is passed in comes first,
 * otherwise the executable's directory if it can be written, otherwise the user data directory.
 * Before each test, init() lays out an executable directory with a help file, a manifest and a
 * fake binary, so a test can see what is copied into a newly chosen directory and what is left
 * behind. Success gives a path ending in a slash and an empty error; failure gives an empty path
 * and an error text. Tests that need an unwritable directory lock it with chattr and skip where
 * that is refused.
 */
#include "shell/program_directory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace vs;

namespace {

// write() gives -1 on an error, so comparing with the size catches that as well as a short write.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A missing file reads as empty, just like an empty one, so callers compare with content that is
// not empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes a directory unwritable even for root; false when the machine does not allow it.
bool setImmutable(const QString& dir, bool on)
{
    // execute() gives a negative value when chattr cannot be started, so exit code 0 alone counts
    // as success.
    return QProcess::execute(
               QStringLiteral("chattr"), { on ? QStringLiteral("+i") : QStringLiteral("-i"), dir })
        == 0;
}

} // namespace

class TestProgramDirectory : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString exeDir;

private slots:
    void init()
    {
        QVERIFY(tmp.isValid());
        // The temporary directory is shared by the whole test object, hence one executable
        // directory per test function; the rows of one function write the same files again.
        exeDir = tmp.filePath(QStringLiteral("bin-%1").arg(QTest::currentTestFunction()));
        QVERIFY(QDir().mkpath(exeDir));
        QVERIFY(writeFile(exeDir + QStringLiteral("/SPELL.HLP"), "@topic 1 Help\ntext\n"));
        QVERIFY(writeFile(exeDir + QStringLiteral("/English.vtd"), "hunspell en_US\n"));
        QVERIFY(writeFile(exeDir + QStringLiteral("/veriscribe"), "binary"));
    }

    void executableDirectoryWhenWritable()
    {
        const ProgramDirectory dir
            = ResolveProgramDirectory({}, exeDir, tmp.filePath(QStringLiteral("data")));
        QVERIFY2(dir.error.isEmpty(), qPrintable(dir.error));
        QCOMPARE(dir.path, exeDir + QLatin1Char('/'));
        // A fallback that is not needed must not be created either.
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("data"))));
    }

    void missingHomeIsCreatedAndSeeded()
    {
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
        // English.vtd exists on both sides: en_GB in the home must win over en_US beside the
        // executable.
        QVERIFY(ResolveProgramDirectory(home, exeDir, {}).error.isEmpty());
        QCOMPARE(readFile(home + QStringLiteral("/English.vtd")), QByteArray("hunspell en_GB\n"));
    }

    void unusableHome_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("a file") << "plain-file";
        QTest::newRow("under a file") << "plain-file/sub";
    }
    void unusableHome()
    {
        QFETCH(QString, relative);
        QVERIFY(writeFile(tmp.filePath(QStringLiteral("plain-file")), "x"));
        const QString home = tmp.filePath(relative);
        const ProgramDirectory dir
            = ResolveProgramDirectory(home, exeDir, tmp.filePath(QStringLiteral("data")));
        // A home that was asked for and fails is an error, although a usable data directory was
        // offered.
        QVERIFY(dir.path.isEmpty());
        QVERIFY2(dir.error.contains(home), qPrintable(dir.error));
    }

    void unwritableHomeIsAnError()
    {
        const QString home = tmp.filePath(QStringLiteral("locked-home"));
        QVERIFY(QDir().mkpath(home));
        if (!setImmutable(home, true))
            QSKIP("chattr +i is not allowed here");
        // Also runs when a check returns early; a directory left immutable could not be removed
        // with the temporary one.
        auto unlock = qScopeGuard([&] { setImmutable(home, false); });
        const ProgramDirectory dir = ResolveProgramDirectory(home, exeDir, {});
        QVERIFY(dir.path.isEmpty());
        QVERIFY2(dir.error.contains(QStringLiteral("cannot be written")), qPrintable(dir.error));
    }

    void unwritableExecutableDirectoryFallsBackToUserData()
    {
        if (!setImmutable(exeDir, true))
            QSKIP("chattr +i is not allowed here");
        auto unlock = qScopeGuard([&] { setImmutable(exeDir, false); });
        const QString data = tmp.filePath(QStringLiteral("user/data"));
        const ProgramDirectory dir = ResolveProgramDirectory({}, exeDir, data);
        QVERIFY2(dir.error.isEmpty(), qPrintable(dir.error));
        QCOMPARE(dir.path, data + QLatin1Char('/'));
        QCOMPARE(readFile(data + QStringLiteral("/SPELL.HLP")), QByteArray("@topic 1 Help\ntext\n"));
        QCOMPARE(readFile(data + QStringLiteral("/English.vtd")), QByteArray("hunspell en_US\n"));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/veriscribe")));
    }
};

QTEST_GUILESS_MAIN(TestProgramDirectory)
#include "tst_program_directory.moc"
