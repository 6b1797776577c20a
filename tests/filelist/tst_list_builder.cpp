/*
 * Exercises the code that builds a file list: walking a directory tree, listing one directory by
 * mask, keeping and sorting the entries, and wording what was left out. Tests that touch the disk
 * build their own small tree in a QTemporaryDir, so no state passes from one test to the next. A
 * RecordingDesktop takes the place of the user interface and keeps the messages and pointer shapes
 * it is given. A test then compares the returned status, the entries in added order and those
 * records with what it expects. Special files, links and permissions are made with POSIX calls, so
 * the tests need a Unix system.
 */
#include "common/raw_name_file.h"
#include "common/recording_desktop.h"
#include "filelist/directory_reader.h"
#include "filelist/file_list_entries.h"
#include "filelist/list_builder.h"
#include "tree_fixture.h"
#include <QTest>

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a walk that is never cancelled and returns the paths in the order they were added, not in
// display order. The three pointers are optional outputs: pass null for whatever a test does not
// look at.
QStringList walk(const QString& dir, const QString& mask, RecordingDesktop& desktop,
    vs::BuildStatus* status = nullptr, QList<int>* served = nullptr, vs::LeftOut* leftOut = nullptr)
{
    vs::FileListEntries list;
    const auto result = vs::WalkDirectoryTree(
        desktop, dir, mask, list,
        [&](int found) {
            if (served)
                *served << found;
            return true;
        },
        leftOut);
    // Written on every call that passes a pointer, which is why callers may leave their
    // BuildStatus uninitialised.
    if (status)
        *status = result;
    return list.inAddedOrder();
}

// The target is stored in the link as given: it need not exist, and a relative one is resolved
// from the folder holding the link, not from the working directory. Returns false when the link
// could not be made, for example because its name is taken.
bool symlinkTo(const QString& target, const QString& link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data fills a table, and the slot of the same
// name then runs once per row, fetching columns by name. A failing QVERIFY or QCOMPARE returns
// from the function it stands in, so any cleanup placed after it is skipped.
class TestListBuilder : public QObject {
    Q_OBJECT
private slots:
    void walkOrderAndStop_data();
    void walkOrderAndStop();
    void listEmptiedWhileServedStaysEmpty();
    void displayOrderIsSortedWithoutRegardToCase();
    void listFilesByMaskListsTopDirectoryOnce();
    void namesDifferingInCaseAreTwoFiles();
    void specialEntries_data();
    void specialEntries();
    void directorySymlinksAreEnteredButNeverLoop();
    void linksLeadingOutsideAreNotFollowed_data();
    void linksLeadingOutsideAreNotFollowed();
    void leftOutText_data();
    void leftOutText();
    void vanishingDirectoryIsLeftOut();
    void unreadableDirectoryIsLeftOut();
    void fullListStopsWalkWithMessage();
    void listHoldsAtMost32767Entries();
    void isDirAccessible_data();
    void isDirAccessible();
};

void TestListBuilder::walkOrderAndStop_data()
{
    QTest::addColumn<int>("stopAt"); // the serve call that asks to stop; 0: none
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QList<int>>("served");
    // Depth first in name order; served once per directory, after its own
    // files: A, B, D, C.
    QTest::newRow("whole walk") << 0 << int(vs::BuildStatus::Complete)
                                << QStringList { "a1.htm", "a2.htm", "B/b1.htm", "B/D/d1.htm", "C/c1.htm" }
                                << QList<int> { 2, 3, 4, 5 };
    // The served numbers are running totals, not files per directory: 2 after A, 3 once B adds
    // one. A cancelled walk keeps what it had added up to then, including the files of the
    // directory just served.
    QTest::newRow("stopped after B") << 2 << int(vs::BuildStatus::Cancelled)
                                     << QStringList { "a1.htm", "a2.htm", "B/b1.htm" } << QList<int> { 2, 3 };
    QTest::newRow("stopped at the first directory")
        << 1 << int(vs::BuildStatus::Cancelled) << QStringList { "a1.htm", "a2.htm" } << QList<int> { 2 };
}

void TestListBuilder::walkOrderAndStop()
{
    QFETCH(int, stopAt);
    QFETCH(int, status);
    QFETCH(QStringList, added);
    QFETCH(QList<int>, served);
    QTemporaryDir root;
    const QString a = MakeWalkTree(root.path());
    RecordingDesktop desktop;
    vs::FileListEntries list;
    QList<int> calls;
    const auto result = vs::WalkDirectoryTree(desktop, a, "*.htm*", list, [&](int found) {
        calls << found;
        // The call is recorded before the comparison, so sizes start at 1. With stopAt 2, the
        // first call gives 1 != 2 and goes on, the second gives 2 != 2 and stops. A stopAt of 0
        // never equals the size, so that walk runs to its end.
        return int(calls.size()) != stopAt;
    });
    QCOMPARE(int(result), status);
    QCOMPARE(list.inAddedOrder(), Prefixed(a, added));
    QCOMPARE(calls, served);
    QVERIFY(desktop.messages.isEmpty());
}

void TestListBuilder::listEmptiedWhileServedStaysEmpty()
{
    // The progress window's Cancel empties the list from inside `serve`; the
    // walk must not read back the entries it had added.
    QTemporaryDir root;
    const QString a = MakeWalkTree(root.path());
    RecordingDesktop desktop;
    vs::FileListEntries list;
    const auto status = vs::WalkDirectoryTree(desktop, a, "*.htm", list, [&](int) {
        // The lambda holds the same list the walk is filling, so the entries vanish in the middle
        // of the walk, and returning false then asks it to stop.
        list.clear();
        return false;
    });
    QCOMPARE(status, vs::BuildStatus::Cancelled);
    QVERIFY(list.isEmpty());
    QVERIFY(list.sortedForDisplay().isEmpty());
    // Clearing must also forget which paths were listed: this path was added by the walk before,
    // yet it has to come back as Added and not as AlreadyListed.
    QVERIFY(list.add(a + "a1.htm") == vs::AddOutcome::Added);
    QCOMPARE(list.sortedForDisplay(), QStringList { a + "a1.htm" });
}

void TestListBuilder::displayOrderIsSortedWithoutRegardToCase()
{
    // Names where a directory sorts differently from its own files ("ab/"
    // against "ab.c"), directories differing only in case, and non-ASCII.
    QTemporaryDir root;
    const QString top = root.path() + "/";
    // No two of these names are equal once case is ignored, so the expected order has no ties that
    // two sorts could settle differently. "AB/w.htm", "ab/x.htm", "ab/Y.htm" and "AB/z.htm" check
    // that the files of two directories can interleave.
    for (const char* name :
        { "ab.htm", "Ab0.htm", "ab/x.htm", "ab/Y.htm", "AB/w.htm", "AB/z.htm", "ab.c/m.htm", "E.htm",
            "\xc3\xa9t\xc3\xa9.htm", "\xc3\x89T\xc3\x89/in.htm", "z.htm", "ab/deep/q.htm" })
        QVERIFY(MakeTreeFile(top, QString::fromUtf8(name)));
    RecordingDesktop desktop;
    vs::FileListEntries list;
    QCOMPARE(vs::WalkDirectoryTree(desktop, top, "*.htm", list, [](int) { return true; }),
        vs::BuildStatus::Complete);
    QCOMPARE(list.count(), 12);
    // The reference is a plain sort of whole paths with DisplayLess. Both sortedForDisplay and
    // SortForDisplay must give exactly this order, whatever way they reach it.
    QStringList expected = list.inAddedOrder();
    std::sort(expected.begin(), expected.end(), vs::DisplayLess);
    QCOMPARE(list.sortedForDisplay(), expected);
    QStringList resorted = list.inAddedOrder();
    vs::SortForDisplay(resorted);
    QCOMPARE(resorted, expected);
    // A list that changes after the walk is sorted afresh.
    QCOMPARE(list.add(top + "AAA.htm"), vs::AddOutcome::Added);
    // The entry was added last, so it can come first only if the order returned earlier is not
    // reused: "AAA" precedes "ab" at the second letter.
    QCOMPARE(list.sortedForDisplay().constFirst(), top + "AAA.htm");
}

void TestListBuilder::listFilesByMaskListsTopDirectoryOnce()
{
    QTemporaryDir root;
    const QString a = MakeWalkTree(root.path());
    MakeTreeFile(a, "README");
    MakeTreeFile(a, "Z.HTM");
    RecordingDesktop desktop;
    vs::FileListEntries list;
    // The same pattern twice, and a second pattern that matches the same files again.
    QCOMPARE(vs::ListFilesByMask(desktop, a, "*.htm;*.HTM;a*", list), vs::BuildStatus::Complete);
    // "a1.htm" matches both "*.htm" and "a*" but may appear once only. Files under B and C are
    // absent because this function does not descend, and README matches none of the three
    // patterns.
    QCOMPARE(list.inAddedOrder(), Prefixed(a, { "a1.htm", "a2.htm", "Z.HTM" }));
    list.clear();
    QCOMPARE(vs::ListFilesByMask(desktop, a, "*.*", list), vs::BuildStatus::Complete);
    // "*.*" has to match README too, although it has no dot. The order also shows that case is
    // ignored: comparing by character code would put README and Z.HTM before a1.htm.
    QCOMPARE(list.sortedForDisplay(), Prefixed(a, { "a1.htm", "a2.htm", "README", "Z.HTM" }));
    QVERIFY(desktop.messages.isEmpty());
    QCOMPARE(desktop.pointer, vs::PointerShape::Default);
    // The final pointer alone would not show that it ever changed, so the history is checked for
    // the hourglass as well.
    QVERIFY(desktop.pointerHistory.contains(vs::PointerShape::Hourglass));
}

void TestListBuilder::namesDifferingInCaseAreTwoFiles()
{
    QTemporaryDir root;
    const QString dir = root.path() + "/";
    MakeTreeFile(dir, "page.htm");
    MakeTreeFile(dir, "Page.htm");
    RecordingDesktop desktop;
    vs::FileListEntries list;
    vs::ListFilesByMask(desktop, dir, "*.htm", list);
    QCOMPARE(list.count(), 2);
    // FindListItem gives a position in added order, and a negative number when nothing matches.
    // The match is exact in case: "PAGE.htm" is not found although "page.htm" and "Page.htm" are
    // both listed.
    QCOMPARE(vs::FindListItem(list, dir + "Page.htm"), list.inAddedOrder().indexOf(dir + "Page.htm"));
    QVERIFY(vs::FindListItem(list, dir + "PAGE.htm") < 0);
    QCOMPARE(list.add(dir + "page.htm"), vs::AddOutcome::AlreadyListed);
    QCOMPARE(list.count(), 2);
}

void TestListBuilder::specialEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::newRow("FIFO") << "fifo"
                          << "page.html" << false;
    QTest::newRow("socket") << "socket"
                            << "sock.htm" << false;
    QTest::newRow("dangling symlink") << "dangling"
                                      << "gone.htm" << false;
    QTest::newRow("symlink loop") << "selfloop"
                                  << "loop.htm" << false;
    QTest::newRow("symlink to a file") << "filelink"
                                       << "link.htm" << true;
    QTest::newRow("symlink to a directory named like a file") << "dirlink"
                                                              << "dir.htm" << false;
    // The kind "file" has no branch of its own in the test and falls to the last one, which makes
    // an ordinary file at that path.
    QTest::newRow("hidden file") << "file"
                                 << ".hidden.htm" << false;
    QTest::newRow("hidden directory") << "file"
                                      << ".git/inside.htm" << false;
    QTest::newRow("invalid UTF-8 name") << "rawname" << QString::fromLatin1("bad\xff.htm") << false;
    QTest::newRow("UTF-8 name") << "rawname" << QString::fromLatin1("caf\xc3\xa9.htm") << true;
}

void TestListBuilder::specialEntries()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QTemporaryDir root;
    const QString dir = root.path() + "/";
    QVERIFY(MakeTreeFile(dir, "plain.htm"));
    // Serves as target for the link rows. Its ".txt" name does not match the mask, so it never
    // adds to the count itself, neither under "sub" nor through a link to that folder.
    QVERIFY(MakeTreeFile(dir, "sub/target.txt"));
    QString path = dir + name;
    // Declared outside the branch so that the object lives until the end of the test, past both
    // listings. Only the "rawname" rows fill it.
    std::optional<RawNameFile> rawFile;
    if (kind == "fifo") {
        // Opening a FIFO for reading blocks until a writer appears, so a listed one could hang
        // whatever opens the entries later.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        // The path must be shorter than sun_path: the address starts zeroed and the copy leaves at
        // least one zero byte as terminator. The bind below creates the socket's directory entry,
        // which stays after the descriptor is closed.
        if (size_t(bytes.size()) >= sizeof(address.sun_path))
            QSKIP("temporary path too long for a socket");
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    } else if (kind == "dangling") {
        QVERIFY(symlinkTo(dir + "nowhere.htm", path));
    } else if (kind == "selfloop") {
        // A link that names itself can never be resolved; opening it fails with ELOOP.
        QVERIFY(symlinkTo(path, path));
    } else if (kind == "filelink") {
        // The link's own name is what the mask sees: "link.htm" matches "*.htm*" while
        // "target.txt" does not, and the path listed is that of the link.
        QVERIFY(symlinkTo(dir + "sub/target.txt", path));
    } else if (kind == "dirlink") {
        QVERIFY(symlinkTo(dir + "sub", path));
    } else if (kind == "rawname") {
        // Bytes as they stand on disk: the name column holds them as Latin-1.
        rawFile.emplace(QFile::encodeName(dir) + name.toLatin1());
        QVERIFY(rawFile->ok());
        // For valid bytes this gives the real name: C3 A9 becomes "é". For the byte FF the
        // conversion puts in a replacement character, so that path no longer names the file on
        // disk and could not be used to open it.
        path = QString::fromUtf8(QFile::encodeName(dir) + name.toLatin1());
    } else {
        QVERIFY(MakeTreeFile(dir, name));
    }

    RecordingDesktop desktop;
    vs::BuildStatus status;
    vs::LeftOut leftOut;
    const QStringList added = walk(dir, "*.htm*", desktop, &status, nullptr, &leftOut);
    QCOMPARE(status, vs::BuildStatus::Complete);
    // Of these, only a name that is not UTF-8 is worth telling the user about.
    QCOMPARE(leftOut.invalidNames, kind == "rawname" && !listed ? 1 : 0);
    QCOMPARE(leftOut.outsideLinks + leftOut.unreadableFolders, 0);
    QVERIFY(added.contains(dir + "plain.htm"));
    QCOMPARE(added.contains(path), listed);
    // "plain.htm" is there in every row, so the total is 2 when the special entry is listed and 1
    // when it is not. This also catches a path added under some unexpected spelling.
    QCOMPARE(added.size(), listed ? 2 : 1);
    QVERIFY(desktop.messages.isEmpty());
    vs::FileListEntries top;
    // The listing of a single directory must judge the same entry as the walk does.
    vs::ListFilesByMask(desktop, dir, "*.htm*", top);
    QCOMPARE(top.inAddedOrder().contains(path), listed);
    // Every listed path opens again.
    for (const QString& p : added) {
        QFile f(p);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(p));
    }
}

void TestListBuilder::directorySymlinksAreEnteredButNeverLoop()
{
    QTemporaryDir root;
    const QString a = MakeWalkTree(root.path());
    QVERIFY(MakeTreeFile(a, ".store/x.htm"));
    QVERIFY(symlinkTo(a, a + "B/D/up")); // back to the top
    QVERIFY(symlinkTo(".", a + "C/self"));
    // Hidden folders are skipped under their own name, so x.htm is expected once, as
    // "shown/x.htm", and not as ".store/x.htm". The two links above lead to folders the walk is
    // already in; entering them again would give paths such as "B/D/up/a1.htm" without end.
    QVERIFY(symlinkTo(".store", a + "shown")); // a hidden folder, entered through a link inside
    RecordingDesktop desktop;
    vs::BuildStatus status;
    const QStringList added = walk(a, "*.htm", desktop, &status);
    QCOMPARE(status, vs::BuildStatus::Complete);
    QCOMPARE(added, Prefixed(a, { "a1.htm", "a2.htm", "B/b1.htm", "B/D/d1.htm", "C/c1.htm", "shown/x.htm" }));
}

void TestListBuilder::linksLeadingOutsideAreNotFollowed_data()
{
    QTest::addColumn<QString>("link"); // relative to the project directory
    QTest::addColumn<QString>("target"); // "@" is the folder holding the project
    QTest::newRow("root -> /") << "root"
                               << "/";
    QTest::newRow("shared -> ../other") << "shared"
                                        << "../other";
    QTest::newRow("absolute link to a folder outside") << "ext"
                                                       << "@/other";
    QTest::newRow("file link to a file outside") << "page.htm"
                                                 << "@/other/x.htm";
    // Resolved from B, "../.." is the temporary folder, "A/.." leads into the project and out
    // again, and "other" lies beside it. Where the link finally ends decides, not the folders it
    // passes through.
    QTest::newRow("folder link via the project back out") << "B/loop"
                                                          << "../../A/../other";
}

void TestListBuilder::linksLeadingOutsideAreNotFollowed()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QTemporaryDir root;
    const QString a = MakeWalkTree(root.path());
    QVERIFY(MakeTreeFile(root.path(), "other/x.htm"));
    QVERIFY(MakeTreeFile(root.path(), "other/deeper/y.htm"));
    // Rows without "@" pass through unchanged, so relative targets stay relative in the link.
    QVERIFY(symlinkTo(QString(target).replace("@", root.path()), a + link));
    RecordingDesktop desktop;
    vs::BuildStatus status;
    vs::LeftOut leftOut;
    const QStringList added = walk(a, "*.htm", desktop, &status, nullptr, &leftOut);
    QCOMPARE(status, vs::BuildStatus::Complete);
    QCOMPARE(added, Prefixed(a, { "a1.htm", "a2.htm", "B/b1.htm", "B/D/d1.htm", "C/c1.htm" }));
    // Following a link out is not an error: the walk completes without a message and only the
    // count tells of it. The count is per link, so "other" adds 1 although it holds two files and
    // a subfolder.
    QVERIFY(desktop.messages.isEmpty());
    // Said, not silent: one link leading outside.
    QCOMPARE(leftOut.outsideLinks, 1);
    QCOMPARE(leftOut.invalidNames + leftOut.unreadableFolders, 0);
}

void TestListBuilder::leftOutText_data()
{
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("folders");
    QTest::addColumn<QString>("line");
    // Parts with a count of zero are dropped from the sentence, and with nothing left out the text
    // is empty. Each part has its own singular and plural, including the verb in "is not valid"
    // and "are not valid".
    QTest::newRow("nothing") << 0 << 0 << 0 << QString();
    QTest::newRow("one of each") << 1 << 1 << 1
                                 << "Left out: 1 link leading outside the project, 1 name that is not valid "
                                    "UTF-8, 1 folder that cannot be read.";
    QTest::newRow("several")
        << 3 << 0 << 2 << "Left out: 3 links leading outside the project, 2 folders that cannot be read.";
    QTest::newRow("names only") << 0 << 4 << 0 << "Left out: 4 names that are not valid UTF-8.";
}

void TestListBuilder::leftOutText()
{
    QFETCH(int, links);
    QFETCH(int, names);
    QFETCH(int, folders);
    QFETCH(QString, line);
    // The values are set by position: links, names, folders. Reordering the first three members of
    // LeftOut would still compile here but mix up the counts.
    const vs::LeftOut leftOut { links, names, folders, {} };
    QCOMPARE(vs::LeftOutText(leftOut), line);
    QCOMPARE(leftOut.any(), !line.isEmpty());
}

void TestListBuilder::vanishingDirectoryIsLeftOut()
{
    QTemporaryDir root;
    const QString a = MakeWalkTree(root.path());
    RecordingDesktop desktop;
    vs::FileListEntries list;
    bool removed = false;
    const auto status = vs::WalkDirectoryTree(desktop, a, "*.htm", list, [&](int) {
        if (!removed)
            removed = QDir(a + "C").removeRecursively();
        return true;
    });
    QVERIFY(removed);
    QCOMPARE(status, vs::BuildStatus::Complete);
    QCOMPARE(list.inAddedOrder(), Prefixed(a, { "a1.htm", "a2.htm", "B/b1.htm", "B/D/d1.htm" }));
    QVERIFY(desktop.messages.isEmpty());
}

void TestListBuilder::unreadableDirectoryIsLeftOut()
{
    QTemporaryDir root;
    const QString a = MakeWalkTree(root.path());
    // Readable to anyone but B, which nobody may list.
    QVERIFY(QFile::setPermissions(root.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther));
    QCOMPARE(::chmod(QFile::encodeName(a + "B").constData(), 0), 0);
    // Returns the problem as text, empty when all is well, instead of using the QVERIFY macros: it
    // may run in a forked child, whose test results would never reach the parent.
    const auto check = [&]() -> QString {
        RecordingDesktop desktop;
        vs::BuildStatus status;
        vs::LeftOut leftOut;
        const QStringList added = walk(a, "*.htm", desktop, &status, nullptr, &leftOut);
        if (status != vs::BuildStatus::Complete || !desktop.messages.isEmpty())
            return "walk did not complete quietly";
        if (leftOut.unreadableFolders != 1)
            return "unreadable folders counted: " + QString::number(leftOut.unreadableFolders);
        if (added != Prefixed(a, { "a1.htm", "a2.htm", "C/c1.htm" }))
            return "listed: " + added.join(",");
        if (vs::IsDirAccessible(a + "B"))
            return "unreadable directory called accessible";
        return {};
    };
    // An ordinary user is already refused by mode 0, so the check can run in this process. The
    // mode is restored before the verdict, because a failing QVERIFY2 returns at once and the
    // temporary folder could then not be emptied.
    if (::geteuid() != 0) {
        const QString problem = check();
        ::chmod(QFile::encodeName(a + "B").constData(), 0755);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        return;
    }
    // Root reads everything: check as nobody, in a child process.
    int pipeFds[2];
    QCOMPARE(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        QByteArray answer = "cannot drop privileges";
        // The group has to go first: once the user id is dropped, the process no longer has the
        // right to change its group.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0)
            answer = check().toUtf8();
        // Success is sent as a word so that it differs from a child that died without writing,
        // which the parent sees as an empty answer. The child then leaves through _exit, so no
        // destructor runs there and the parent's temporary tree is not removed.
        if (answer.isEmpty())
            answer = "ok";
        (void)!::write(pipeFds[1], answer.constData(), size_t(answer.size()));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    // The parent has closed its own write end by now; otherwise this read would wait forever if
    // the child ended without writing.
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof(buffer));
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    ::chmod(QFile::encodeName(a + "B").constData(), 0755);
    // A failed read returns -1, which is raised to 0 and so gives an empty answer that fails the
    // comparison below.
    const QByteArray answer(buffer, std::max<ssize_t>(0, got));
    if (answer == "cannot drop privileges")
        QSKIP("cannot run as nobody here");
    QCOMPARE(answer, QByteArray("ok"));
}

void TestListBuilder::fullListStopsWalkWithMessage()
{
    QTemporaryDir root;
    const QString a = MakeWalkTree(root.path());
    RecordingDesktop desktop;
    // Room for 3 of the 5 matching files: a1, a2 and b1 fit, and d1 is the one refused. What was
    // added before stays in the list, and the user is told once.
    vs::FileListEntries list(3);
    const auto status = vs::WalkDirectoryTree(desktop, a, "*.htm", list, [](int) { return true; });
    QCOMPARE(status, vs::BuildStatus::Failed);
    QCOMPARE(list.inAddedOrder(), Prefixed(a, { "a1.htm", "a2.htm", "B/b1.htm" }));
    QCOMPARE(desktop.texts(), QStringList { vs::kBuildErrorMessage });
    QCOMPARE(desktop.messages[0].icon, vs::MsgIcon::Warning);
}

void TestListBuilder::listHoldsAtMost32767Entries()
{
    QTemporaryDir root;
    const QByteArray dir = QFile::encodeName(root.path()) + "/";
    // The loop includes the limit itself, so it makes one file more than the list can hold:
    // numbers 0 to 32767 are 32768 files.
    for (int i = 0; i <= vs::kMaxListEntries; ++i) {
        const int fd
            = ::open((dir + "f" + QByteArray::number(i) + ".htm").constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    RecordingDesktop desktop;
    vs::FileListEntries list;
    QCOMPARE(vs::ListFilesByMask(desktop, root.path(), "*.htm", list), vs::BuildStatus::Failed);
    // Compared with the number and not with kMaxListEntries, so that a change of the constant
    // makes this test fail.
    QCOMPARE(list.count(), 32767);
    QCOMPARE(desktop.texts(), QStringList { vs::kBuildErrorMessage });
    QCOMPARE(desktop.pointer, vs::PointerShape::Default);
}

void TestListBuilder::isDirAccessible_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("accessible");
    QTest::newRow("existing directory") << "A" << true;
    QTest::newRow("with trailing separator") << "A/" << true;
    // "@" marks where the temporary folder goes, which puts the blanks around the whole path and
    // not inside it.
    QTest::newRow("surrounded by blanks") << " @A " << true;
    QTest::newRow("missing directory") << "missing" << false;
    QTest::newRow("a file") << "A/a1.htm" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
}

void TestListBuilder::isDirAccessible()
{
    QFETCH(QString, relative);
    QFETCH(bool, accessible);
    QTemporaryDir root;
    MakeWalkTree(root.path());
    QString path = relative;
    // Empty and blank input is passed on as it stands. With the folder put in front, "" would
    // become the temporary folder itself, which exists, and the row would test nothing.
    if (!relative.trimmed().isEmpty())
        path = relative.contains('@') ? QString(relative).replace("@", root.path() + "/")
                                      : root.path() + "/" + relative;
    QCOMPARE(vs::IsDirAccessible(path), accessible);
}

// Runs on QCoreApplication, so no display is needed. The .moc file is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestListBuilder)
#include "tst_list_builder.moc"
