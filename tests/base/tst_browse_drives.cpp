// The directory browser's drive list: which mounts count as drives, which
// drive holds a path, and the last directory remembered on each drive.
#include "base/browse_drives.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace vs;

class TestBrowseDrives : public QObject {
    Q_OBJECT
private slots:
    void userVolumes_data();
    void userVolumes();
    void driveOfPath_data();
    void driveOfPath();
    void drivesStartWithRoot();
    void readableDirectory();
    void eachDriveKeepsItsLastDirectory();
};

void TestBrowseDrives::userVolumes_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("user");

    // An overlay is what / usually is inside a container, so the root has to count as a drive
    // whatever its type says.
    QTest::newRow("root, even on an overlay") << "/"
                                              << "overlay" << true;
    QTest::newRow("proc") << "/proc"
                          << "proc" << false;
    QTest::newRow("sysfs") << "/sys"
                           << "sysfs" << false;
    QTest::newRow("cgroup below sys") << "/sys/fs/cgroup"
                                      << "cgroup2" << false;
    QTest::newRow("devpts") << "/dev/pts"
                            << "devpts" << false;
    QTest::newRow("runtime tmpfs") << "/run/lock"
                                   << "tmpfs" << false;
    // ext4 is an ordinary disk type, so the refusal has to come from the mount point itself, which
    // is a file and cannot be browsed.
    QTest::newRow("a file bind-mounted") << "/etc/hostname"
                                         << "ext4" << false;
    QTest::newRow("missing mount point") << "/no/such/mount/point"
                                         << "ext4" << false;
}

void TestBrowseDrives::userVolumes()
{
    QFETCH(QString, root);
    QFETCH(QString, type);
    QFETCH(bool, user);
    QCOMPARE(IsUserVolume(root, type), user);
}

void TestBrowseDrives::driveOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");

    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("plain directory") << "/home/user/web"
                                     << "/";
    QTest::newRow("on a mounted volume") << "/media/usb/site"
                                         << "/media/usb";
    QTest::newRow("the volume's root") << "/media/usb"
                                       << "/media/usb";
    // All three roots in the list contain this path: "/", "/media/usb" and "/media/usb/inner". The
    // first match would give "/", so the longest one has to be chosen.
    QTest::newRow("longest root wins") << "/media/usb/inner/x"
                                       << "/media/usb/inner";
    // "/media/usb" is a prefix of this text but not a parent directory of the path. A match has to
    // end at a slash or at the end of the path.
    QTest::newRow("a name that only starts like the volume") << "/media/usb2/site"
                                                             << "/";
}

void TestBrowseDrives::driveOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, drive);
    // A fixed list keeps the result independent of what is mounted on the machine that runs the
    // test.
    const QStringList drives { "/", "/media/usb", "/media/usb/inner" };
    QCOMPARE(DriveOfPath(drives, path), drive);
}

void TestBrowseDrives::drivesStartWithRoot()
{
    const QStringList drives = BrowseDrives();
    QVERIFY(!drives.isEmpty());
    QCOMPARE(drives.first(), QStringLiteral("/"));
    QCOMPARE(drives.count(QStringLiteral("/")), 1);
    QVERIFY(!drives.contains(QStringLiteral("/proc")));
}

void TestBrowseDrives::readableDirectory()
{
    QTemporaryDir dir;
    QVERIFY(IsReadableDirectory(dir.path()));
    QVERIFY(!IsReadableDirectory(dir.filePath("missing")));
    // QDir takes an empty path as the current directory, so a check that leaned on QDir alone
    // would accept the empty string.
    QVERIFY(!IsReadableDirectory(QString()));
    QFile file(dir.filePath("a.htm"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!IsReadableDirectory(file.fileName()));
}

void TestBrowseDrives::eachDriveKeepsItsLastDirectory()
{
    QTemporaryDir dir;
    const QString volume = dir.filePath("volume"); // stands for a mounted volume
    QVERIFY(QDir().mkpath(volume + "/site/old"));
    QVERIFY(QDir().mkpath(dir.filePath("web")));
    // The volume lies below "/" as well, so the calls of Remember below also depend on the longest
    // root being chosen, as in driveOfPath.
    const QStringList drives { "/", volume };
    // One object serves the whole test, and the later checks rely on what the earlier calls
    // stored, so the order of the steps matters.
    DriveDirectories last;

    QCOMPARE(last.DirectoryFor(volume), volume); // nothing shown there yet: its root
    QCOMPARE(last.Remember(drives, dir.filePath("web")), QStringLiteral("/"));
    QCOMPARE(last.Remember(drives, volume + "/site/old"), volume);
    QCOMPARE(last.Remember(drives, volume + "/site"), volume); // the later one counts
    QCOMPARE(last.DirectoryFor("/"), dir.filePath("web"));
    QCOMPARE(last.DirectoryFor(volume), volume + "/site");

    // With "/" left out of the list, no drive holds the path. The empty result says so, and the
    // entry stored earlier for "/" has to stay.
    QCOMPARE(last.Remember({ volume }, dir.filePath("web")), QString()); // on no drive: not kept
    QCOMPARE(last.DirectoryFor("/"), dir.filePath("web"));

    // A directory removed since it was shown: the drive's root instead.
    QVERIFY(QDir(volume + "/site").removeRecursively());
    QCOMPARE(last.DirectoryFor(volume), volume);
}

QTEST_GUILESS_MAIN(TestBrowseDrives)
#include "tst_browse_drives.moc"
