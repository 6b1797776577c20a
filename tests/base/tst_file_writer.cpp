/*
 * Exercises the whole-file writer, the append function, the settings store and the custom
 * dictionary against real files, with a program directory of its own for each test. Plain cases
 * call the code in this process. Failing calls, kills and frozen timestamps run in a separate
 * helper process with the fault shim preloaded, which acts at the planned call. The checks then
 * look at what was reported, which bytes are on disk and whether a hidden temporary remains. Cases
 * that need mounts, attributes or another user skip themselves where the system refuses.
 */
#include "base/file_writer.h"
#include "base/settings_store.h"
#include "common/fault_injection.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using vs::SettingsStore;

namespace {

// [Projects] comes last and the text ends with a newline, so a key added to that section gives
// exactly this text plus one line. The hand-written comment line shows whether a rewrite keeps
// what it does not understand.
const QByteArray kOld("[Settings]\nNumber of Projects=1\n; kept by hand\n[Projects]\nProject1=WEB\n");

// Permission bits without the file type, or 0 when the file cannot be examined. stat follows
// symbolic links, so the answer is about the file a link leads to.
mode_t modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Hidden temporaries of the writer, left in the directory.
QStringList temporariesIn(const QString& dir)
{
    // The six question marks stand for the six characters that mkstemp fills in, as in
    // ".htmlquil.ini.aB3xY9". Without QDir::Hidden the listing would leave out names that begin
    // with a dot, and every check for leftovers would pass.
    return QDir(dir).entryList({ QStringLiteral(".*.??????") }, QDir::Files | QDir::Hidden);
}

// The environment that preloads the fault shim for the files in dir, with
// the shim's plan (VS_FAULT_OP and the others).
QProcessEnvironment faultEnvironment(const TempProgramDir& dir, QMap<QString, QString> plan)
{
    // The shim compares path prefixes as text, and for descriptors it uses the resolved path from
    // /proc/self/fd. With a symbolic link left in the directory name those would not match and no
    // fault would strike.
    plan.insert("VS_FAULT_DIR", QDir(dir.appPath()).canonicalPath());
    return FaultShimEnvironment(plan);
}

// What getfattr shows of every attribute, ACLs included; empty when none.
QString attributesOf(const QString& path)
{
    // The pattern "-" lifts getfattr's usual limit to the user namespace, so that
    // system.posix_acl_access is listed too.
    QString out;
    RunProgram("getfattr", { "--absolute-names", "-d", "-m", "-", path }, &out);
    return out;
}

// Runs the fault helper as the ordinary user "nobody".
struct HelperRun {
    // Stays -1 when the helper did not finish in time or did not exit normally, which differs from
    // the 0, 1 and 2 it returns itself.
    int exitCode = -1;
    QString out;
};
HelperRun runAsNobody(const QStringList& args)
{
    QProcess p;
    // setpriv changes the ids and then executes the helper. Clearing the supplementary groups
    // matters as well: a group kept from the calling user could still grant access to the file.
    p.start("setpriv",
        QStringList { "--reuid=65534", "--regid=65534", "--clear-groups", VS_FAULT_HELPER } + args);
    HelperRun r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return r;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot whose name ends in
// _data supplies the rows for the test of the same name. The tests share no changing state.
class TestFileWriter : public QObject {
    Q_OBJECT

private slots:
    void replacesWholeFile();
    void keepsModeOfTarget();
    void swapsBackAFileChangedMeanwhile();
    void writesThroughSymlink_data();
    void writesThroughSymlink();
    void refusesWhatItCannotReplaceSafely();
    void removesOnlyStaleTemporaries();
    void appendsWholeLines();
    void writeAllWritesEveryByteOrSaysWhy();
    void injectedFault_data();
    void injectedFault();
    void killedWriteIsClearedByTheNextRun();
    void readSeesChangeWithinOneTimestampTick();
    void fullDisk();
    void readOnlyTarget_data();
    void readOnlyTarget();
    void ordinaryUserReadOnlyFile_data();
    void ordinaryUserReadOnlyFile();
    void keepsAclsAndExtendedAttributes();
    void customDictionaryAppend_data();
    void customDictionaryAppend();
    void fileSizeLimitIsReported();
    void attributeThatCannotBeKeptRefusesTheWrite();
};

void TestFileWriter::replacesWholeFile()
{
    TempProgramDir dir;
    const QString path = dir.path("data.txt");
    QVERIFY(vs::WriteFileAtomically(path, "first").ok);
    QVERIFY(vs::WriteFileAtomically(path, "second, longer").ok);
    QCOMPARE(dir.read("data.txt"), QByteArray("second, longer"));
    // Empty data is valid content: it has to leave an existing file of size 0, not be taken for
    // nothing to do.
    QVERIFY(vs::WriteFileAtomically(path, QByteArray()).ok);
    QCOMPARE(QFileInfo(path).size(), 0);
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());

    // The directories above the file are not created; the caller gets the system's error code and
    // a text to show.
    const vs::WriteResult missing = vs::WriteFileAtomically(dir.path("no/such/dir/x"), "x");
    QVERIFY(!missing.ok);
    QCOMPARE(missing.error, ENOENT);
    QVERIFY(!missing.message.isEmpty());
}

// The check sees the very file taken out; a no leaves it in place, whole,
// and with no temporary file beside it.
void TestFileWriter::swapsBackAFileChangedMeanwhile()
{
    TempProgramDir dir;
    const QString path = dir.path("page.htm");
    QVERIFY(dir.write("page.htm", "theirs"));
    QByteArray seen;
    // Builds the check handed to the writer: it records what the descriptor yields and gives the
    // chosen answer. "theirs" has 6 bytes, so the 16-byte buffer holds it whole.
    const auto look = [&seen](bool answer) {
        return [&seen, answer](int fd) {
            char buffer[16] = {};
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A failed read returns -1, and QByteArray would take a negative size as a request to
            // measure the text itself. The lower bound of 0 turns a failure into an empty result.
            seen = QByteArray(buffer, int(qMax<ssize_t>(n, 0)));
            return answer;
        };
    };
    // A refusal by the check is marked by changedMeanwhile, which lets a caller tell it apart from
    // a system failure.
    const vs::WriteResult refused = vs::WriteFileAtomically(path, "ours", look(false));
    QVERIFY(!refused.ok);
    QVERIFY(refused.changedMeanwhile);
    QCOMPARE(seen, QByteArray("theirs"));
    QCOMPARE(dir.read("page.htm"), QByteArray("theirs"));
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());

    const vs::WriteResult written = vs::WriteFileAtomically(path, "ours", look(true));
    QVERIFY(written.ok);
    QCOMPARE(dir.read("page.htm"), QByteArray("ours"));
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());
}

void TestFileWriter::keepsModeOfTarget()
{
    TempProgramDir dir;
    const QString path = dir.iniFile();
    QVERIFY(dir.write("htmlquil.ini", kOld));
    // 0640 is neither mkstemp's 0600 nor the 0644 of a new file under umask 022, so a mode that
    // was not carried over shows up.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    SettingsStore store(path);
    store.WriteINI("Settings", "Current Project", "1");
    QVERIFY(store.lastWrite().ok);
    QCOMPARE(modeOf(path), mode_t(0640));

    // A new file gets what the umask allows, not mkstemp's 0600.
    const mode_t mask = ::umask(022);
    // 0666 less the umask 022 gives 0644. The umask belongs to the whole process, so the former
    // one is put back right after the write.
    QVERIFY(vs::WriteFileAtomically(dir.path("new.txt"), "x").ok);
    ::umask(mask);
    QCOMPARE(modeOf(dir.path("new.txt")), mode_t(0644));
}

// clang-format off
void TestFileWriter::writesThroughSymlink_data()
{
    QTest::addColumn<QString>("linkTarget");  // relative to the program directory's parent
    QTest::newRow("absolute link") << "abs";
    QTest::newRow("relative link") << "rel";
    QTest::newRow("link to a link") << "chain";
}
// clang-format on

void TestFileWriter::writesThroughSymlink()
{
    QFETCH(QString, linkTarget);
    TempProgramDir dir;
    QVERIFY(QDir().mkpath(dir.path("real")));
    const QString real = dir.path("real/settings.ini");
    QVERIFY(dir.write("real/settings.ini", kOld));
    // An unusual mode, so that the later check can tell that it was carried over from the real
    // file.
    QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0604), 0);
    if (linkTarget == "abs") {
        QVERIFY(QFile::link(real, dir.iniFile()));
    } else if (linkTarget == "rel") {
        // The link stores this text as it stands, and it is relative to the directory of the link.
        // Resolving it against the current directory of the process would miss the file.
        QCOMPARE(::symlink("real/settings.ini", QFile::encodeName(dir.iniFile()).constData()), 0);
    } else {
        QVERIFY(QFile::link(real, dir.path("middle.ini")));
        QVERIFY(QFile::link(dir.path("middle.ini"), dir.iniFile()));
    }

    SettingsStore store(dir.iniFile());
    store.WriteINI("Settings", "Number of Projects", "2");
    QVERIFY(store.lastWrite().ok);
    // A rename onto the link's own name would replace the link with a plain file and leave the
    // real file with the old text.
    QVERIFY(QFileInfo(dir.iniFile()).isSymLink());
    QByteArray expected = kOld;
    expected.replace("Projects=1", "Projects=2");
    QCOMPARE(dir.read("real/settings.ini"), expected);
    QCOMPARE(modeOf(real), mode_t(0604));
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());
    // The temporary may have been made beside the link or beside the real file, so both
    // directories are searched.
    QVERIFY(temporariesIn(dir.path("real")).isEmpty());
}

void TestFileWriter::refusesWhatItCannotReplaceSafely()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", kOld));
    // Gives the file a second hard link. A rename would attach only one name to the new file and
    // leave "other" with the old contents, so the write has to be refused.
    QVERIFY(
        ::link(QFile::encodeName(dir.iniFile()).constData(), QFile::encodeName(dir.path("other")).constData())
        == 0);
    const vs::WriteResult linked = vs::WriteFileAtomically(dir.iniFile(), "new");
    QVERIFY(!linked.ok);
    QCOMPARE(linked.error, EMLINK);
    QCOMPARE(dir.read("htmlquil.ini"), kOld);
    QCOMPARE(dir.read("other"), kOld);

    QVERIFY(QDir().mkpath(dir.path("folder")));
    // The target is a directory here; it has to survive, and the attempt may leave no temporary
    // behind.
    QVERIFY(!vs::WriteFileAtomically(dir.path("folder"), "new").ok);
    QVERIFY(QFileInfo(dir.path("folder")).isDir());
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());
}

void TestFileWriter::removesOnlyStaleTemporaries()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", kOld));
    // Only the first name qualifies in the end. Qq1234 has the right form but stays young, "short"
    // has five characters where six are needed, and the last two belong to other files, one of
    // them by letter case alone.
    for (const char* name : { ".htmlquil.ini.aB3xY9", ".htmlquil.ini.Qq1234", ".htmlquil.ini.short",
             ".other.ini.aB3xY9", ".HTMLQUIL.INI.aB3xY9" })
        QVERIFY(dir.write(name, "junk"));
    // Ten minutes back, well past the limit of 60 seconds passed to RemoveStaleTemporaries below.
    // Qq1234 is left out of the loop and keeps its fresh time, as a write still in progress would.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
    for (const char* name :
        { ".htmlquil.ini.aB3xY9", ".htmlquil.ini.short", ".other.ini.aB3xY9", ".HTMLQUIL.INI.aB3xY9" }) {
        QFile f(dir.path(name));
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QCOMPARE(vs::RemoveStaleTemporaries(dir.iniFile(), 60), 1);
    QStringList left = QDir(dir.appPath()).entryList(QDir::Files | QDir::Hidden);
    // The sort goes by character code, so capitals come before small letters and the dot before
    // both; the expected list is written in that order.
    left.sort();
    QCOMPARE(left,
        QStringList({ ".HTMLQUIL.INI.aB3xY9", ".htmlquil.ini.Qq1234", ".htmlquil.ini.short",
            ".other.ini.aB3xY9", "htmlquil.ini" }));
}

void TestFileWriter::writeAllWritesEveryByteOrSaysWhy()
{
    TempProgramDir dir;
    // The different ending makes a lost or repeated tail visible, which a run of equal bytes would
    // show only by its length.
    const QByteArray data = QByteArray(100000, 'x') + "end";
    const int fd = ::open(QFile::encodeName(dir.path("out")).constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    int err = 0;
    QVERIFY(vs::WriteAll(fd, data, &err));
    QCOMPARE(err, 0);
    ::close(fd);
    QCOMPARE(dir.read("out"), data);
    // A descriptor opened for reading only takes nothing: the system's reason.
    const int readOnly = ::open(QFile::encodeName(dir.path("out")).constData(), O_RDONLY);
    QVERIFY(readOnly >= 0);
    QVERIFY(!vs::WriteAll(readOnly, "more", &err));
    QCOMPARE(err, EBADF);
    ::close(readOnly);
    QCOMPARE(dir.read("out"), data);
}

void TestFileWriter::appendsWholeLines()
{
    TempProgramDir dir;
    QVERIFY(dir.write("custom1.vtc", "alpha\r\n"));
    QVERIFY(vs::AppendToFile(dir.path("custom1.vtc"), "beta\r\n").ok);
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("alpha\r\nbeta\r\n"));
    // Appending needs an existing file: a missing one is a failure and must not be created on the
    // way.
    QVERIFY(!vs::AppendToFile(dir.path("missing.vtc"), "x\r\n").ok);
    QVERIFY(!QFile::exists(dir.path("missing.vtc")));
}

// clang-format off
void TestFileWriter::injectedFault_data()
{
    QTest::addColumn<QString>("writer");  // "store" or "atomic"
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("err");
    // How many matching calls pass before the fault. The writer syncs the file first and the
    // directory after the rename, so 1 together with fsync aims at the directory.
    QTest::addColumn<int>("after");
    // How many calls are faulted from there on. The shim reads -1 as no limit; with after 0 and
    // times 1 only the first call fails and a retry gets through.
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("outcome");  // "old": failed, reported, no temporary; "killed": old,
                                           // process died; "new": written whole

    const QStringList writers{"store", "atomic"};
    for (const QString& w : writers) {
        // newRow returns a reference, which a plain auto return type would turn into a copy of the
        // row. The lambda returns the address instead, and each line below dereferences it.
        auto row = [&](const char* name) { return &QTest::newRow(qPrintable(w + ": " + name)); };
        *row("write fails with ENOSPC") << w << "write" << "fail" << ENOSPC << 0 << -1 << "old";
        *row("write fails with EIO") << w << "write" << "fail" << EIO << 0 << -1 << "old";
        *row("fsync fails") << w << "fsync" << "fail" << EIO << 0 << -1 << "old";
        *row("close fails") << w << "close" << "fail" << EIO << 0 << -1 << "old";
        *row("rename fails") << w << "rename" << "fail" << EXDEV << 0 << -1 << "old";
        *row("temporary file cannot be made") << w << "mkstemp" << "fail" << EACCES << 0 << -1 << "old";
        *row("killed at the write") << w << "write" << "kill" << 0 << 0 << -1 << "killed";
        *row("killed at the fsync") << w << "fsync" << "kill" << 0 << 0 << -1 << "killed";
        *row("killed at the close") << w << "close" << "kill" << 0 << 0 << -1 << "killed";
        *row("killed at the rename") << w << "rename" << "kill" << 0 << 0 << -1 << "killed";
        *row("killed at the directory fsync") << w << "fsync" << "kill" << 0 << 1 << -1 << "new killed";
        *row("directory fsync fails") << w << "fsync" << "fail" << EIO << 1 << -1 << "new";
        *row("short writes") << w << "write" << "short" << 0 << 0 << -1 << "new";
        *row("write interrupted once") << w << "write" << "fail" << EINTR << 0 << 1 << "new";
    }
}
// clang-format on

void TestFileWriter::injectedFault()
{
    QFETCH(QString, writer);
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(int, err);
    QFETCH(int, after);
    QFETCH(int, times);
    QFETCH(QString, outcome);

    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", kOld));
    // The store adds one line at the end of the last section, while the plain writer replaces the
    // whole text.
    const QByteArray expectedNew = writer == "store" ? kOld + "Project2=NEW\n" : QByteArray("replaced whole");

    QProcess helper;
    helper.setProcessEnvironment(faultEnvironment(dir,
        { { "VS_FAULT_OP", op }, { "VS_FAULT_MODE", mode }, { "VS_FAULT_ERRNO", QString::number(err) },
            { "VS_FAULT_AFTER", QString::number(after) }, { "VS_FAULT_TIMES", QString::number(times) } }));
    // Resolved in the same way as VS_FAULT_DIR, because the shim compares the paths given to
    // rename and mkstemp without resolving them.
    const QString target = QDir(dir.appPath()).canonicalPath() + "/htmlquil.ini";
    if (writer == "store")
        helper.start(VS_FAULT_HELPER, { "store", target, "Projects", "Project2", "NEW" });
    else
        helper.start(VS_FAULT_HELPER, { "atomic", target, "replaced whole" });
    QVERIFY(helper.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    const QString why = out + QString::fromLocal8Bit(helper.readAllStandardError());

    // Matches "killed" and "new killed". At the directory fsync the rename is already done, so the
    // new contents are in place when the process dies; at the earlier steps the old ones are.
    if (outcome.endsWith("killed")) {
        // SIGKILL ends the helper by a signal, which QProcess reports as a crash. A normal exit
        // here would mean that the fault did not strike.
        QVERIFY2(helper.exitStatus() == QProcess::CrashExit, qPrintable(why));
        QCOMPARE(dir.read("htmlquil.ini"), outcome == "killed" ? kOld : expectedNew);
        return; // a hidden temporary may remain; the next run clears it
    }
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    // Asked for before the outcomes part, so a failed write has to clear its temporary just as a
    // successful one does.
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());
    if (outcome == "new") {
        QVERIFY2(helper.exitCode() == 0 && out.startsWith("ok\n"), qPrintable(why));
        QCOMPARE(dir.read("htmlquil.ini"), expectedNew);
        return;
    }
    QCOMPARE(dir.read("htmlquil.ini"), kOld);
    QVERIFY2(helper.exitCode() == 1, qPrintable(why));
    const QString reason = QString::fromLocal8Bit(strerror(err));
    QVERIFY2(out.startsWith("failed: ") && out.contains(reason), qPrintable(why));
    // The plain writer knows no desktop, so only the store shows a message box. The reason then
    // appears twice in the output: once in the "failed:" line and once in the "message:" line.
    if (writer == "store") {
        QCOMPARE(out.count("message: "), 1);
        QVERIFY2(out.contains("message: The settings file " + target + " could not be written")
                && out.count(reason) == 2,
            qPrintable(why));
    }
}

void TestFileWriter::killedWriteIsClearedByTheNextRun()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", kOld));
    QProcess helper;
    // Killed just before the rename, the helper has finished its temporary but not put it in
    // place, so exactly one hidden file remains beside the old settings.
    helper.setProcessEnvironment(
        faultEnvironment(dir, { { "VS_FAULT_OP", "rename" }, { "VS_FAULT_MODE", "kill" } }));
    helper.start(VS_FAULT_HELPER, { "store", dir.iniFile(), "Settings", "Current Project", "1" });
    QVERIFY(helper.waitForFinished(30000));
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
    QCOMPARE(dir.read("htmlquil.ini"), kOld);
    const QStringList left = temporariesIn(dir.appPath());
    QCOMPARE(left.size(), 1);

    // As if the program started again some minutes later.
    QFile temp(dir.path(left.first()));
    QVERIFY(temp.open(QIODevice::ReadWrite));
    // A fresh temporary might belong to a write still under way and is spared, as
    // removesOnlyStaleTemporaries shows. Setting the time back by 300 seconds makes this one count
    // as abandoned.
    QVERIFY(temp.setFileTime(QDateTime::currentDateTime().addSecs(-300), QFileDevice::FileModificationTime));
    temp.close();
    SettingsStore store(dir.iniFile());
    store.WriteINI("Settings", "Current Project", "1");
    QVERIFY(store.lastWrite().ok);
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());
}

// A file rewritten in place with the same size in the same timestamp tick
// keeps its inode, size and times; only the bytes tell the change.
void TestFileWriter::readSeesChangeWithinOneTimestampTick()
{
    TempProgramDir dir;
    // Both texts have 11 bytes, and the helper rewrites the file without truncating or replacing
    // it. With the times frozen by the shim, nothing that stat reports gives the change away.
    QVERIFY(dir.write("htmlquil.ini", "[S]\nK=aaaa\n"));
    QProcess helper;
    helper.setProcessEnvironment(faultEnvironment(dir, { { "VS_FREEZE_TIMES", "1" } }));
    helper.start(VS_FAULT_HELPER, { "reread", dir.iniFile(), "S", "K", "[S]\nK=bbbb\n" });
    QVERIFY(helper.waitForFinished(30000));
    QCOMPARE(helper.exitCode(), 0);
    // A store that trusted the file's size and times would print aaaa twice.
    QCOMPARE(QString::fromLocal8Bit(helper.readAllStandardOutput()), QString("first: aaaa\nsecond: bbbb\n"));
}

void TestFileWriter::fullDisk()
{
    TempProgramDir dir;
    const QString disk = dir.path("disk");
    QVERIFY(QDir().mkpath(disk));
    Mount mount(disk, { "-t", "tmpfs", "-o", "size=64k", "tmpfs" });
    if (!mount.mounted())
        QSKIP(qPrintable("a small tmpfs cannot be mounted here: " + mount.error()));

    const QString ini = disk + "/htmlquil.ini";
    QByteArray old = kOld;
    // Each round adds 66 bytes, so the file ends a little above 8000 bytes, two pages of 4 KiB. It
    // fits easily into the 64 KiB disk, but a second copy of it needs room that the filled disk no
    // longer has.
    while (old.size() < 8000)
        old += "Note=" + QByteArray(60, 'x') + "\n";
    QVERIFY(vs::WriteFileAtomically(ini, old).ok);
    QVERIFY(FillDisk(disk));

    RecordingDesktop desktop;
    SettingsStore store(ini, &desktop);
    // Reads once before the failure, so the store has already taken in the contents when the
    // writes fail.
    QCOMPARE(store.ReadINI("Projects", "Project1", ""), QString("WEB"));
    store.WriteINI("Projects", "Project2", "NEW");
    // The second failure in a row; the count of one message below shows that the user is not told
    // again for each write.
    store.WriteINI("Projects", "Project3", "NEWER");
    QVERIFY(!store.lastWrite().ok);
    QCOMPARE(store.lastWrite().error, ENOSPC);
    QCOMPARE(dir.read("disk/htmlquil.ini"), old);
    QVERIFY(temporariesIn(disk).isEmpty());
    QCOMPARE(desktop.messages.size(), 1);
    QVERIFY2(desktop.messages.first().text.contains(QString::fromLocal8Bit(strerror(ENOSPC))),
        qPrintable(desktop.messages.first().text));
    // A value that did not reach the disk must not be served from memory either, so the default
    // comes back.
    QCOMPARE(store.ReadINI("Projects", "Project2", "dflt"), QString("dflt"));

    // Room again: the next write succeeds, and a later failure is told again.
    QVERIFY(QFile::remove(disk + "/filler"));
    store.WriteINI("Projects", "Project2", "NEW");
    QVERIFY(store.lastWrite().ok);
    // A second store starts with nothing in memory, so the value has to come from the file.
    QCOMPARE(SettingsStore(ini).ReadINI("Projects", "Project2", ""), QString("NEW"));
    QVERIFY(FillDisk(disk));
    store.WriteINI("Projects", "Project3", "NEWER");
    QVERIFY(!store.lastWrite().ok);
    // The successful write in between ended the silence: the first failure after it is told again,
    // which makes two messages in all.
    QCOMPARE(desktop.messages.size(), 2);
}

// clang-format off
void TestFileWriter::readOnlyTarget_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("immutable file") << "chattr";
    QTest::newRow("read-only bind mount") << "bind";
}
// clang-format on

void TestFileWriter::readOnlyTarget()
{
    QFETCH(QString, how);
    TempProgramDir dir;
    QVERIFY(QDir().mkpath(dir.path("home")));
    const QString home = dir.path("home");
    const QString ini = home + "/htmlquil.ini";
    QVERIFY(dir.write("home/htmlquil.ini", kOld));

    std::unique_ptr<Mount> bind, readOnly;
    QString out;
    if (how == "chattr") {
        // The immutable flag stops even root, whom an ordinary read-only mode would not stop.
        if (!RunProgram("chattr", { "+i", ini }, &out))
            QSKIP(qPrintable("chattr +i is not allowed here: " + out.trimmed()));
    } else {
        // The directory is mounted onto itself first, because the read-only remount that follows
        // needs a mount at this point. It then affects this mount alone, and the rest of the file
        // system stays writable.
        bind = std::make_unique<Mount>(home, QStringList { "--bind", home });
        if (!bind->mounted())
            QSKIP(qPrintable("a bind mount is not allowed here: " + bind->error()));
        readOnly = std::make_unique<Mount>(home, QStringList { "-o", "remount,ro,bind" });
        if (!readOnly->mounted())
            QSKIP(qPrintable("a read-only remount is not allowed here: " + readOnly->error()));
    }
    // While the flag is set, the file cannot be deleted and would block the removal of its
    // directory. The guard also runs when a failed check leaves the function early.
    auto cleanup = qScopeGuard([&] {
        if (how == "chattr")
            RunProgram("chattr", { "-i", ini });
    });

    RecordingDesktop desktop;
    SettingsStore store(ini, &desktop);
    store.WriteINI("Projects", "Project2", "NEW");
    QVERIFY(!store.lastWrite().ok);
    store.WriteINI("Projects", "Project3", "NEW");
    // Third failure in a row, still with one message in total. Unlike WriteINI, this call is
    // checked through its own return value.
    QVERIFY(!store.DeleteINISection("Projects")); // a delete's failure reaches its caller
    QCOMPARE(dir.read("home/htmlquil.ini"), kOld);
    QVERIFY(temporariesIn(home).isEmpty());
    QCOMPARE(desktop.messages.size(), 1);
    // Reading has to go on working although nothing can be written.
    QCOMPARE(store.ReadINI("Projects", "Project1", ""), QString("WEB"));
}

// clang-format off
void TestFileWriter::ordinaryUserReadOnlyFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("written");
    for (const char* w : { "store", "atomic" }) {
        QTest::newRow(qPrintable(QString(w) + ": 0444")) << w << 0444 << false;
        QTest::newRow(qPrintable(QString(w) + ": 0644")) << w << 0644 << true;
    }
}
// clang-format on

// The directory is writable, so only the writer itself can keep the rename
// from replacing a file that its owner made read-only.
void TestFileWriter::ordinaryUserReadOnlyFile()
{
    QFETCH(QString, writer);
    QFETCH(int, mode);
    QFETCH(bool, written);
    // Without arguments the helper prints its usage and returns 2. That makes a cheap probe: with
    // any other result setpriv, or the helper under that user, does not work here.
    if (runAsNobody({}).exitCode != 2)
        QSKIP("setpriv cannot run the helper as an ordinary user here");
    TempProgramDir dir;
    const QString home = dir.path("home");
    QVERIFY(QDir().mkpath(home));
    QVERIFY(dir.write("home/htmlquil.ini", kOld));
    const QByteArray ini = QFile::encodeName(home + "/htmlquil.ini");
    // The other user has to pass through the program directory and to create and rename files in
    // "home". With these rights granted, the mode of the file itself is the only obstacle left.
    QCOMPARE(::chmod(QFile::encodeName(dir.appPath()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(home).constData(), 0777), 0);
    // The file belongs to the user who writes it, so a refusal cannot come from foreign ownership.
    QCOMPARE(::chown(ini.constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(ini.constData(), mode_t(mode)), 0);

    const HelperRun r = writer == "store"
        ? runAsNobody({ "store", QString::fromLocal8Bit(ini), "Projects", "Project2", "NEW" })
        : runAsNobody({ "atomic", QString::fromLocal8Bit(ini), "replaced whole" });
    QVERIFY(temporariesIn(home).isEmpty());
    if (written) {
        QVERIFY2(r.exitCode == 0, qPrintable(r.out));
        QVERIFY(dir.read("home/htmlquil.ini") != kOld);
        QCOMPARE(modeOf(QString::fromLocal8Bit(ini)), mode_t(mode));
        return;
    }
    QVERIFY2(r.exitCode == 1, qPrintable(r.out));
    // The text has to name the cause, that the file is read-only, and not only give the system's
    // words for EACCES.
    QVERIFY2(r.out.startsWith("failed: the file is read-only: " + QString::fromLocal8Bit(strerror(EACCES))),
        qPrintable(r.out));
    QCOMPARE(dir.read("home/htmlquil.ini"), kOld);
    if (writer == "store")
        QCOMPARE(r.out.count("message: "), 1);
}

void TestFileWriter::keepsAclsAndExtendedAttributes()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", kOld));
    const QString ini = dir.iniFile();
    QCOMPARE(::chmod(QFile::encodeName(ini).constData(), 0640), 0);
    QString out;
    if (!RunProgram("setfacl", { "-m", "u:65534:rw", ini }, &out)
        || !RunProgram("setfattr", { "-n", "user.origin", "-v", "by hand", ini }, &out))
        QSKIP(qPrintable("ACLs or user attributes cannot be set here: " + out.trimmed()));
    const QString before = attributesOf(ini);
    // With an ACL the group bits of the mode show its mask. Granting rw to the named user widens
    // the mask, so the 0640 set above reads as 0660 here, while the owning group's own entry stays
    // r--.
    const mode_t modeBefore = modeOf(ini);
    // Makes sure that both attributes are really listed; otherwise two empty listings could be
    // compared below and agree.
    QVERIFY2(
        before.contains("system.posix_acl_access") && before.contains("user.origin"), qPrintable(before));

    SettingsStore store(ini);
    store.WriteINI("Projects", "Project2", "NEW");
    QVERIFY(store.lastWrite().ok);
    QCOMPARE(dir.read("htmlquil.ini"), kOld + "Project2=NEW\n");
    QCOMPARE(attributesOf(ini), before);
    QCOMPARE(modeOf(ini), modeBefore);
    // The owning group keeps read only; the named user keeps read and write.
    RunProgram("getfacl", { "-c", "-n", ini }, &out);
    QVERIFY2(out.contains("group::r--") && out.contains("user:65534:rw-"), qPrintable(out));
}

void TestFileWriter::attributeThatCannotBeKeptRefusesTheWrite()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", kOld));
    const QString target = QDir(dir.appPath()).canonicalPath() + "/htmlquil.ini";
    QString out;
    if (!RunProgram("setfattr", { "-n", "user.origin", "-v", "by hand", target }, &out))
        QSKIP(qPrintable("user attributes cannot be set here: " + out.trimmed()));

    QProcess helper;
    // No VS_FAULT_MODE is given, so the shim's default "fail" applies, and every fsetxattr in the
    // directory returns ENOTSUP.
    helper.setProcessEnvironment(faultEnvironment(
        dir, { { "VS_FAULT_OP", "fsetxattr" }, { "VS_FAULT_ERRNO", QString::number(ENOTSUP) } }));
    helper.start(VS_FAULT_HELPER, { "atomic", target, "replaced whole" });
    QVERIFY(helper.waitForFinished(30000));
    out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    QCOMPARE(helper.exitCode(), 1);
    // The message names the attribute at fault, so the user learns what would have been lost.
    QVERIFY2(out.startsWith(
                 "failed: keep extended attribute user.origin: " + QString::fromLocal8Bit(strerror(ENOTSUP))),
        qPrintable(out));
    QCOMPARE(dir.read("htmlquil.ini"), kOld);
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());
    // The refusal comes before the old file is replaced, so it still carries its attribute.
    QVERIFY(attributesOf(target).contains("user.origin"));
}

// clang-format off
void TestFileWriter::customDictionaryAppend_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("err");
    QTest::addColumn<bool>("added");
    // The word and its line end make 12 bytes, so at one byte a call the line needs twelve writes.
    // Stopping after the first would leave half a word in the dictionary.
    QTest::newRow("every write takes one byte") << "short" << 0 << true;
    QTest::newRow("interrupted once") << "fail" << EINTR << true;
    QTest::newRow("disk full") << "fail" << ENOSPC << false;
}
// clang-format on

void TestFileWriter::customDictionaryAppend()
{
    QFETCH(QString, mode);
    QFETCH(int, err);
    QFETCH(bool, added);
    TempProgramDir dir;
    QVERIFY(dir.write("custom1.vtc", "alpha\r\n"));
    QProcess helper;
    // Short writes go on to the end, while a failure strikes only once: after EINTR the retry
    // succeeds, whereas ENOSPC has to be reported although a second try would have worked.
    helper.setProcessEnvironment(faultEnvironment(dir,
        { { "VS_FAULT_OP", "write" }, { "VS_FAULT_MODE", mode }, { "VS_FAULT_ERRNO", QString::number(err) },
            { "VS_FAULT_TIMES", mode == "short" ? "-1" : "1" } }));
    helper.start(VS_FAULT_HELPER, { "append", dir.path("custom1.vtc"), "Veriscribe" });
    QVERIFY(helper.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    if (added) {
        QVERIFY2(helper.exitCode() == 0, qPrintable(out));
        QCOMPARE(dir.read("custom1.vtc"), QByteArray("alpha\r\nVeriscribe\r\n"));
        return;
    }
    QCOMPARE(helper.exitCode(), 1);
    QVERIFY2(out.contains(QString::fromLocal8Bit(strerror(err))), qPrintable(out));
    // The very first write fails, so no part of the new line may be in the file.
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("alpha\r\n"));
}

// Past ulimit -f the kernel sends SIGXFSZ, which would end the program
// without a word; the write must fail with EFBIG instead and say so.
void TestFileWriter::fileSizeLimitIsReported()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", kOld));
    QProcess shell;
    // bash counts the limit in blocks of 1024 bytes, so 8192 bytes go far beyond it. The paths
    // travel as $0 and $1 and need no quoting of their own, and exec makes the helper's exit
    // status that of the shell.
    shell.start("bash",
        { "-c", "ulimit -f 1 && exec \"$0\" atomic-size \"$1\" 8192", VS_FAULT_HELPER, dir.iniFile() });
    QVERIFY(shell.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(shell.readAllStandardOutput() + shell.readAllStandardError());
    // An unhandled SIGXFSZ would show here as a crash; the helper calls IgnoreFileSizeLimitSignal
    // at its start, so the write returns an error instead.
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QVERIFY2(
        shell.exitCode() == 1 && out.startsWith("failed: write: " + QString::fromLocal8Bit(strerror(EFBIG))),
        qPrintable(out));
    // What fitted under the limit went into the temporary, so the settings file is whole and the
    // temporary is gone.
    QCOMPARE(dir.read("htmlquil.ini"), kOld);
    QVERIFY(temporariesIn(dir.appPath()).isEmpty());
}

QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_file_writer.moc"
