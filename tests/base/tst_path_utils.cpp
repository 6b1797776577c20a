/*
 * Checks the path helpers: the text ones against tables, the ones that touch the disk against real
 * files, pipes and sockets. The slots share one object and so one temporary directory, and what a
 * slot creates there stays for the later ones; each therefore works under its own names. The open
 * test expects 0 for a file that can be opened, 1 for a file missing from an existing directory, 2
 * for a bad or refused path and 3 for a device error.
 */
#include "base/path_utils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vs;

class TestPathUtils : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString root() const { return tmp.path(); }

private slots:
    // Qt Test runs this first and skips the other slots if it fails. Without a valid directory
    // root() would be empty, and a path such as "/exists.txt" would point at the file system root.
    void initTestCase() { QVERIFY(tmp.isValid()); }

    void addBackslash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        // Blanks alone count as no path and must not become "/" or "   /". In a real path a
        // trailing blank belongs to the name and is kept, as a row below shows, so the result
        // can't simply be trimmed.
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("root unchanged") << "/"
                                        << "/";
        QTest::newRow("plain dir") << "/home/web"
                                   << "/home/web/";
        QTest::newRow("already ends") << "/home/web/"
                                      << "/home/web/";
        QTest::newRow("trailing space kept") << "/home/web "
                                             << "/home/web /";
        QTest::newRow("relative") << "site"
                                  << "site/";
    }
    void addBackslash()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(AddBackslash(path), expected);
    }

    void getFileNamePart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no separator, trimmed") << "  file.txt "
                                               << "file.txt";
        QTest::newRow("forward slashes") << "/var/www/index.html"
                                         << "index.html";
        QTest::newRow("backslashes") << "C:\\dir\\file.txt"
                                     << "file.txt";
        // Both kinds of separator count, and the last one of either kind decides: "a\b/c.htm" is
        // cut at the slash, giving "c.htm".
        QTest::newRow("mixed, last wins") << "a\\b/c.htm"
                                          << "c.htm";
        QTest::newRow("ends in separator") << "/var/www/"
                                           << "";
        QTest::newRow("ends in backslash") << "C:\\dir\\"
                                           << "";
        QTest::newRow("only a final separator") << "dir/"
                                                << "";
        // A separator at index 0 still counts, so a search result of 0 must not be taken for "not
        // found".
        QTest::newRow("leading separator") << "\\file.txt"
                                           << "file.txt";
        QTest::newRow("part trimmed") << "/a/  b.htm  "
                                      << "b.htm";
        QTest::newRow("empty") << ""
                               << "";
    }
    void getFileNamePart()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(GetFileNamePart(path), expected);
    }

    void testFileOpen_data()
    {
        QTest::addColumn<QString>("relative"); // under the temporary root; "" means the root itself
        QTest::addColumn<int>("expected");
        QTest::newRow("readable file") << "exists.txt" << 0;
        QTest::newRow("missing file in existing dir") << "missing.txt" << 1;
        // The system reports ENOENT both here and for a missing file in an existing directory, so
        // the error number alone can't tell 2 from 1.
        QTest::newRow("path through missing dir") << "nodir/file.txt" << 2;
        QTest::newRow("path through a file") << "exists.txt/inner" << 2;
        QTest::newRow("a directory") << "" << 2;
        QTest::newRow("a subdirectory") << "sub" << 2;
        // 300 characters exceed the usual limit of 255 for one name.
        QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << 2;
        // Here each name is a single character, but the whole comes to 2 * 3000 + 1 = 6001
        // characters, above Linux's path limit of 4096.
        QTest::newRow("path too long") << QString("d/").repeated(3000) + "f" << 2;
    }
    void testFileOpen()
    {
        QFETCH(QString, relative);
        QFETCH(int, expected);
        // This setup runs again for every row. mkpath succeeds on an existing directory and
        // WriteOnly truncates the file, so repeating it does no harm.
        QDir(root()).mkpath(QStringLiteral("sub"));
        QFile f(root() + QStringLiteral("/exists.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        const QString path = relative.isEmpty() ? root() : root() + QLatin1Char('/') + relative;
        QCOMPARE(TestFileOpen(path), expected);
    }

    void testFileOpenEmptyName() { QCOMPARE(TestFileOpen(QString()), 2); }

    void testFileOpenFifoDoesNotBlock()
    {
        const QString fifo = root() + QStringLiteral("/pipe");
        // mkfifo fails if the name exists already, so no other slot may use "pipe".
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QElapsedTimer timer;
        timer.start();
        // Nobody opens the write end, so an ordinary blocking open for reading would wait here
        // forever.
        QCOMPARE(TestFileOpen(fifo), 0);
        QVERIFY(timer.elapsed() < 5000);
    }

    // A Unix socket cannot be opened as a file (ENXIO): a device that is not available.
    void testFileOpenSocketIsDeviceError()
    {
        const QByteArray name = QFile::encodeName(root() + QStringLiteral("/sock"));
        sockaddr_un address {};
        // The >= keeps one byte for the terminating null, which the zeroed address supplies after
        // the memcpy below.
        if (name.size() >= qsizetype(sizeof(address.sun_path)))
            QSKIP("temporary directory path too long for a socket name");
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        // QSKIP returns from the slot, so the descriptor has to be closed before it.
        if (!bound) {
            ::close(fd);
            QSKIP("cannot bind a Unix socket here");
        }
        // The result is stored first because QCOMPARE returns on a mismatch and would leave the
        // socket open.
        const int result = TestFileOpen(QString::fromLocal8Bit(name));
        ::close(fd);
        QCOMPARE(result, 3);
    }

    void testFileOpenRefusedAccess()
    {
        // Root passes the permission check whatever the mode, so the open would succeed.
        if (::geteuid() == 0)
            QSKIP("running as root: a mode of 000 refuses nothing");
        const QString file = root() + QStringLiteral("/secret.txt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The mode is cleared only after the file is created and closed. Deleting it later depends
        // on the directory's permissions, so the temporary directory can still be removed.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0) == 0);
        QCOMPARE(TestFileOpen(file), 2);
    }

    void makeDirectoryPathCreatesChain()
    {
        const QString a = root() + QStringLiteral("/chain/a");
        QVERIFY(QDir().mkpath(a));
        // Only "a" exists so far, so one call has to create two levels, b and then c inside it.
        QVERIFY(MakeDirectoryPath(a + QStringLiteral("/b/c")));
        QVERIFY(QFileInfo(a + QStringLiteral("/b")).isDir());
        QVERIFY(QFileInfo(a + QStringLiteral("/b/c")).isDir());
        // Existing all the way is fine, with or without a final separator.
        QVERIFY(MakeDirectoryPath(a + QStringLiteral("/b/c/")));
        QVERIFY(MakeDirectoryPath(a));
    }

    void makeDirectoryPathRefuses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << "";
        QTest::newRow("root") << "/";
        QTest::newRow("two leading separators") << "//x";
        QTest::newRow("two leading separators, long") << "//server/share/dir";
        QTest::newRow("relative") << "rel/dir";
        // On Unix a backslash is an ordinary character in a name, so this is a relative path and
        // not one from the root.
        QTest::newRow("backslash path") << "\\a\\b";
    }
    void makeDirectoryPathRefuses()
    {
        QFETCH(QString, path);
        // The root listing is taken before and after the call, so a refusal that still created
        // something, such as /x for "//x", would show up. The relative row would leave its trace
        // in the working directory, which is why "rel" is checked separately.
        const QStringList before
            = QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY(!MakeDirectoryPath(path));
        QCOMPARE(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(!QFileInfo::exists(QStringLiteral("rel")));
    }

    void makeDirectoryPathStopsAtFile()
    {
        const QString base = root() + QStringLiteral("/withfile");
        QVERIFY(QDir().mkpath(base));
        QFile f(base + QStringLiteral("/plain"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // "plain" is a file in the middle of the chain. The call must fail there and leave the
        // file as it was, not replace it with a directory.
        QVERIFY(!MakeDirectoryPath(base + QStringLiteral("/plain/next/deeper")));
        QVERIFY(QFileInfo(base + QStringLiteral("/plain")).isFile());
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/plain/next")));
        // The last component itself being a file is no directory made either.
        QVERIFY(!MakeDirectoryPath(base + QStringLiteral("/plain")));
    }

    void makeDirectoryPathKeepsWhatItMade()
    {
        const QString base = root() + QStringLiteral("/partial");
        QVERIFY(QDir().mkpath(base));
        const QString tooLong(300, QLatin1Char('n'));
        // "made" can be created, but the 300-character name after it can't. The call reports
        // failure and yet "made" stays: directories already created are not rolled back, so a
        // false result doesn't mean that the disk is unchanged.
        QVERIFY(!MakeDirectoryPath(base + QStringLiteral("/made/") + tooLong + QStringLiteral("/z")));
        QVERIFY(QFileInfo(base + QStringLiteral("/made")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestPathUtils)
#include "tst_path_utils.moc"
