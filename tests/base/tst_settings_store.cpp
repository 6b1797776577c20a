/*
 * Checks SettingsStore on real files in temporary directories: what it reads from odd or damaged
 * files, which bytes a write or delete changes, when it parses again and what it tells the user on
 * failure. Most tests put bytes on disk, open a store, act on it and then compare the whole file,
 * often reading it again through a second store that knows nothing of the first. A
 * RecordingDesktop collects the messages so that they can be counted. Tables of rows feed the test
 * of the same name, and their column types must match its QFETCH lines.
 */
#include "base/settings_store.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "projects/project_table.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <QElapsedTimer>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using vs::SettingsStore;

namespace {

// The lines of a file, each with its line end, so that a comparison sees
// every byte.
QList<QByteArray> linesOf(const QByteArray& data)
{
    QList<QByteArray> lines;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype nl = data.indexOf('\n', pos);
        // The position moves past the line end, or to the end of the data when the last line has
        // none, so the loop always advances. "a\nb" gives "a\n" and "b", which joined are the
        // input again.
        nl = nl < 0 ? data.size() : nl + 1;
        lines << data.mid(pos, nl - pos);
        pos = nl;
    }
    return lines;
}

// A file replaced by rename gets another inode number, so an equal number shows that the path
// still names the same file. A failed stat gives 0.
ino_t inodeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A settings file that the program never wrote: a byte order mark, both line
// ends, comments, junk, duplicates and bytes that are not text.
QByteArray damagedFile()
{
    // QByteArrayLiteral keeps the NUL byte in the middle; building the array from a plain char
    // pointer would end there. damagedFileKeepsUntouchedLines edits these lines by index, so
    // adding or removing one here means changing the indexes there.
    return QByteArrayLiteral("\xEF\xBB\xBF; written by hand\r\n"
                             "[Settings]\r\n"
                             "Number of Projects=1\r\n"
                             "this line has no equals sign\n"
                             "\x01\x02\xff\xfe binary\0junk\r\n"
                             "Bad=\xc3\x28\xa0\xa1 invalid utf-8\n"
                             "number of projects=7\n"
                             "\n"
                             "[Projects]\n"
                             "Project1=WEB\n"
                             "# another comment\n"
                             "\n"
                             "[settings]\n"
                             "Current Project=9\n"
                             "[Project:WEB]\n"
                             "Name=Web site\n"
                             "Directory=\n");
}

// Builds an undamaged file with projects P1, P2 and so on. The number is part of each name and
// directory, so a test can tell that it got the right project: P7 is called "Project 7".
QByteArray settingsFileOf(int projects)
{
    QByteArray data = "[Settings]\r\nNumber of Projects=" + QByteArray::number(projects)
        + "\r\nCurrent Project=1\r\n[Projects]\r\n";
    for (int n = 1; n <= projects; ++n)
        data += "Project" + QByteArray::number(n) + "=P" + QByteArray::number(n) + "\r\n";
    for (int n = 1; n <= projects; ++n) {
        const QByteArray code = "P" + QByteArray::number(n);
        data += "[Project:" + code + "]\r\nName=Project " + QByteArray::number(n)
            + "\r\nDirectory=/nowhere/site" + QByteArray::number(n)
            + "\r\nInclude Subdirectories=Yes\r\nOnly Scan Linked Files=No\r\n"
            + "Backup To=\r\nHome Page=index.html\r\nFile Mask=*.htm*\r\n";
    }
    return data;
}

} // namespace

// Each test makes its own TempProgramDir and store, so the tests do not depend on the order they
// run in.
class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void readsAsStored_data();
    void readsAsStored();
    void writeChangesOnlyItsLine_data();
    void writeChangesOnlyItsLine();
    void deletes_data();
    void deletes();
    void deletedSectionReadsDefaults();
    void longValuesReadBackWhole_data();
    void longValuesReadBackWhole();
    void valuesReadBackAsWritten_data();
    void valuesReadBackAsWritten();
    void everyReadSeesTheDisk_data();
    void everyReadSeesTheDisk();
    void unchangedFileIsParsedOnce();
    void damagedFileKeepsUntouchedLines();
    void hugeFileLoadsAndKeepsItsLines();
    void firstStartCreatesNothingUntilAWrite();
    void failedWriteIsToldOncePerRun();
    void unreadableFileIsNeverOverwritten();
    void lockHeldElsewhereIsWaitedForAWhileOnly();
    void groupIsOneWrite();
    void windows1252FileWrittenBackAsRead_data();
    void windows1252FileWrittenBackAsRead();
    void damagedFileAtStartUp_data();
    void damagedFileAtStartUp();
};

// clang-format off
void TestSettingsStore::readsAsStored_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");

    // [S] and [s] are the same section to the store. K is asked for and found as "first"; J stands
    // only in the second copy and must come out as the default.
    const QByteArray dup("[S]\nK=first\nK=second\n[T]\n[s]\nK=third\nJ=only in the copy\n");
    QTest::newRow("names without regard to case")
        << QByteArray("[Settings]\nNumber of Projects=3\n") << "SETTINGS" << "number OF projects" << "0" << "3";
    QTest::newRow("missing key gives the default") << QByteArray("[S]\nA=1\n") << "S" << "B" << "dflt" << "dflt";
    QTest::newRow("missing section gives the default") << QByteArray("[S]\nA=1\n") << "T" << "A" << "dflt" << "dflt";
    // A key that is there with nothing after the equals sign is an answer; the default is only for
    // a key that is not there.
    QTest::newRow("empty value is empty, not the default") << QByteArray("[S]\nK=\n") << "S" << "K" << "dflt" << "";
    QTest::newRow("empty value before CR LF") << QByteArray("[S]\r\nK=\r\n") << "S" << "K" << "dflt" << "";
    QTest::newRow("blanks around names and value")
        << QByteArray("[ S ]\n  K \t=  v w \t\n") << "S" << "K" << "" << "v w";
    // Blanks outside the quotes are trimmed first, then one pair of quotes is taken off, and the
    // blanks inside stay.
    QTest::newRow("quotes around the value") << QByteArray("[S]\nK= \" spaced \" \n") << "S" << "K" << "" << " spaced ";
    QTest::newRow("single quotes around the value") << QByteArray("[S]\nK='x'\n") << "S" << "K" << "" << "x";
    QTest::newRow("unmatched quotes stay") << QByteArray("[S]\nK=\"x'\n") << "S" << "K" << "" << "\"x'";
    // Only the first equals sign separates; the others belong to the value.
    QTest::newRow("value holding equals signs") << QByteArray("[S]\nK=a=b=\n") << "S" << "K" << "" << "a=b=";
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[S]\nK=v\n") << "S" << "K" << "" << "v";
    QTest::newRow("CR LF line ends") << QByteArray("[S]\r\nK=v\r\nL=w\r\n") << "S" << "L" << "" << "w";
    QTest::newRow("no final line end") << QByteArray("[S]\nK=v") << "S" << "K" << "" << "v";
    QTest::newRow("comment lines")
        << QByteArray("; top\n[S]\n;K=bad\n# K=bad\nK=good\n") << "S" << "K" << "" << "good";
    QTest::newRow("line without an equals sign") << QByteArray("[S]\njunk line\nK=v\n") << "S" << "K" << "" << "v";
    QTest::newRow("section header with a remark") << QByteArray("[S] ; note\nK=v\n") << "S" << "K" << "" << "v";
    QTest::newRow("duplicate key: the first counts") << dup << "S" << "K" << "" << "first";
    QTest::newRow("duplicate section: the first counts") << dup << "s" << "J" << "dflt" << "dflt";
    QTest::newRow("key before any section") << QByteArray("K=v\n[S]\n") << "S" << "K" << "dflt" << "dflt";
    QTest::newRow("stray binary and NUL bytes")
        << QByteArrayLiteral("[S]\n\x01\x02\xff\xfe\n\0\0=\0\nK=v\n") << "S" << "K" << "" << "v";
    QTest::newRow("invalid UTF-8 on another line")
        << QByteArray("[S]\nBad=\xff\xc3\nK=v\n") << "S" << "K" << "" << "v";
    // The byte FF cannot occur in UTF-8, so the file is read as Windows-1252, where it is the
    // letter ÿ. The literal is split because a b directly after \xff would be taken as another hex
    // digit.
    QTest::newRow("invalid UTF-8: the file is Windows-1252")
        << QByteArray("[S]\nK=a\xff" "b\n") << "S" << "K" << "" << QString::fromUtf8("a\xC3\xBF" "b");
    // The length is given because the conversion would otherwise stop at the NUL.
    QTest::newRow("NUL inside the value") << QByteArrayLiteral("[S]\nK=a\0b\n") << "S" << "K" << "" << QString::fromLatin1("a\0b", 3);
    // Comparing without regard to case has to work for accented letters as well, not just for
    // ASCII.
    QTest::newRow("UTF-8 names and value")
        << QByteArray("[Caf\xc3\xa9]\n\xc3\x89t\xc3\xa9=\xc3\xa0 la\n") << QString::fromUtf8("CAF\xc3\x89")
        << QString::fromUtf8("\xc3\xa9T\xc3\x89") << "" << QString::fromUtf8("\xc3\xa0 la");
    QTest::newRow("empty file") << QByteArray() << "S" << "K" << "dflt" << "dflt";
    QTest::newRow("only a byte order mark") << QByteArray("\xEF\xBB\xBF") << "S" << "K" << "dflt" << "dflt";
    // The missing bracket does not lose the section: its name runs to the end of the line.
    QTest::newRow("unclosed section header") << QByteArray("[S\nK=v\n") << "S" << "K" << "" << "v";
}
// clang-format on

void TestSettingsStore::readsAsStored()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);

    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", file));
    SettingsStore store(dir.iniFile());
    const QString value = store.ReadINI(section, key, defaultValue);
    QCOMPARE(value, expected);
    // QCOMPARE takes a null and an empty QString as equal, so this line is what tells them apart.
    QCOMPARE(value.isNull(), expected.isNull());
}

// clang-format off
void TestSettingsStore::writeChangesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The call spells both names differently from the file, and the file's own spelling stays.
    QTest::newRow("replaced in place, spelling kept")
        << QByteArray("[settings]\nnumber of projects=1\nOther=x\n") << "Settings" << "Number of Projects" << "2"
        << QByteArray("[settings]\nnumber of projects=2\nOther=x\n");
    QTest::newRow("appended to its section")
        << QByteArray("[A]\nX=1\n[B]\nY=2\n") << "a" << "Z" << "3" << QByteArray("[A]\nX=1\nZ=3\n[B]\nY=2\n");
    // The new key goes after the last line with content, so the blank lines still separate the
    // sections.
    QTest::newRow("appended before the section's trailing blank lines")
        << QByteArray("[A]\nX=1\n\n\r\n[B]\nY=2\n") << "A" << "Z" << "3"
        << QByteArray("[A]\nX=1\nZ=3\n\n\r\n[B]\nY=2\n");
    // A new section follows whatever ends the file; the blank line already there stays and none is
    // added.
    QTest::newRow("missing section appended at the end")
        << QByteArray("[A]\nX=1\n\n") << "C" << "K" << "v" << QByteArray("[A]\nX=1\n\n[C]\nK=v\n");
    // The last line gets its line end first; otherwise Z=3 would become part of the value of X.
    QTest::newRow("into the last line without a line end")
        << QByteArray("[A]\nX=1") << "A" << "Z" << "3" << QByteArray("[A]\nX=1\nZ=3\n");
    QTest::newRow("new section after a line without a line end")
        << QByteArray("[A]\nX=1") << "C" << "K" << "v" << QByteArray("[A]\nX=1\n[C]\nK=v\n");
    // Without a line feed the CR is part of the value. Adding only a line feed would make the two
    // read as one CR LF line end and lose the CR, so a full CR LF is added after it, although the
    // new lines end in a plain line feed.
    QTest::newRow("a last line ending in a bare CR keeps it in its value")
        << QByteArray("[A]\nX=1\r") << "C" << "K" << "v" << QByteArray("[A]\nX=1\r\r\n[C]\nK=v\n");
    QTest::newRow("CR LF file gets CR LF lines")
        << QByteArray("[A]\r\nX=1\r\n") << "A" << "Z" << "3" << QByteArray("[A]\r\nX=1\r\nZ=3\r\n");
    QTest::newRow("byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\nX=1\n") << "A" << "X" << "2" << QByteArray("\xEF\xBB\xBF[A]\nX=2\n");
    // The copy that reading uses is the one that has to change, or the new value would never be
    // read back.
    QTest::newRow("duplicate key: the first is replaced")
        << QByteArray("[A]\nX=1\nX=2\n") << "A" << "x" << "9" << QByteArray("[A]\nX=9\nX=2\n");
    // The second [a] already has a Y, but reading ignores it, so the key is added to the first
    // section instead.
    QTest::newRow("duplicate section: the first gets the key")
        << QByteArray("[A]\nX=1\n[B]\n[a]\nY=2\n") << "A" << "Y" << "3"
        << QByteArray("[A]\nX=1\nY=3\n[B]\n[a]\nY=2\n");
    QTest::newRow("empty file") << QByteArray() << "A" << "X" << "1" << QByteArray("[A]\nX=1\n");
    QTest::newRow("empty value") << QByteArray("[A]\nX=1\n") << "A" << "X" << "" << QByteArray("[A]\nX=\n");
    QTest::newRow("binary lines around the key survive")
        << QByteArrayLiteral("[A]\n\x01\xff\0junk\nX=1\n;c\xfe\n") << "A" << "X" << "2"
        << QByteArrayLiteral("[A]\n\x01\xff\0junk\nX=2\n;c\xfe\n");
    // Each of the two characters becomes a blank, so "a\r\nb" is stored with two blanks. A real
    // line break would start a new line of the file.
    QTest::newRow("line break in a value stays on one line")
        << QByteArray("[A]\n") << "A" << "X" << "a\r\nb" << QByteArray("[A]\nX=a  b\n");
}
// clang-format on

void TestSettingsStore::writeChangesOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", before));
    SettingsStore store(dir.iniFile());
    store.WriteINI(section, key, value);
    QVERIFY(store.lastWrite().ok);
    // The whole file is compared, so a change to any other line fails too.
    QCOMPARE(dir.read("htmlquil.ini"), after);
}

// clang-format off
void TestSettingsStore::deletes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");  // null: delete the section
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("key") << QByteArray("[A]\nX=1\nY=2\n") << "A" << "X" << QByteArray("[A]\nY=2\n");
    QTest::newRow("key without regard to case") << QByteArray("[A]\nX=1\nY=2\n") << "a" << "x" << QByteArray("[A]\nY=2\n");
    // If one copy stayed, it would become the first and its value would turn up again. The X in
    // [B] is another key and stays.
    QTest::newRow("key with every copy in its section")
        << QByteArray("[A]\nX=1\nX=2\nY=3\n[B]\nX=4\n") << "A" << "X" << QByteArray("[A]\nY=3\n[B]\nX=4\n");
    QTest::newRow("missing key changes nothing") << QByteArray("[A]\nX=1\n") << "A" << "Z" << QByteArray("[A]\nX=1\n");
    // A section runs to the next header, so the remark about C goes with B. The null key asks for
    // the whole section.
    QTest::newRow("section") << QByteArray("[A]\nX=1\n[B]\nY=2\n; about C\n[C]\n") << "B" << QString()
                             << QByteArray("[A]\nX=1\n[C]\n");
    // A leftover [b] would become the first section of that name and bring Z back.
    QTest::newRow("section with its copies") << QByteArray("[B]\nY=1\n[A]\nX=1\n[b]\nZ=2\n") << "B" << QString()
                                             << QByteArray("[A]\nX=1\n");
    QTest::newRow("last section without a final line end")
        << QByteArray("[A]\nX=1\n[B]\nY=2") << "B" << QString() << QByteArray("[A]\nX=1\n");
    QTest::newRow("missing section changes nothing") << QByteArray("[A]\nX=1\n") << "Q" << QString()
                                                     << QByteArray("[A]\nX=1\n");
}
// clang-format on

void TestSettingsStore::deletes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);

    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", before));
    const ino_t inode = inodeOf(dir.iniFile());
    SettingsStore store(dir.iniFile());
    // Deleting something that is not there also has to return true; only a failure to change the
    // file gives false.
    QVERIFY(key.isNull() ? store.DeleteINISection(section) : store.DeleteINIKey(section, key));
    QCOMPARE(dir.read("htmlquil.ini"), after);
    // With equal contents the bytes cannot show whether a write took place, but the inode number
    // can.
    if (before == after)
        QCOMPARE(inodeOf(dir.iniFile()), inode); // not even rewritten
    if (!key.isNull())
        QCOMPARE(store.ReadINI(section, key, "dflt"), QString("dflt"));
}

void TestSettingsStore::deletedSectionReadsDefaults()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini",
        "[Project:WEB]\nName=Web\nDirectory=/srv\n[Other]\nName=kept\n"
        "[project:web]\nHome Page=copy.html\n"));
    SettingsStore store(dir.iniFile());
    QVERIFY(store.DeleteINISection("Project:WEB"));
    // "Home Page" stands only in the second copy, so it shows whether that copy was deleted along
    // with the first.
    for (const char* key : { "Name", "Directory", "Home Page" })
        QCOMPARE(store.ReadINI("Project:WEB", key, "dflt"), QString("dflt"));
    QCOMPARE(SettingsStore(dir.iniFile()).ReadINI("Project:WEB", "Home Page", "dflt"), QString("dflt"));
    QCOMPARE(store.ReadINI("Other", "Name", ""), QString("kept"));
}

// clang-format off
void TestSettingsStore::longValuesReadBackWhole_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("a project directory of 250") << 250;
    QTest::newRow("a value of 100,000") << 100000;
}
// clang-format on

void TestSettingsStore::longValuesReadBackWhole()
{
    QFETCH(int, length);
    QString value;
    // Holds the characters that mean something in the file format, together with letters outside
    // ASCII, to show that none of them ends or cuts a value.
    const QString pieces = QString::fromUtf8("/dir=é;[x]#\xe2\x82\xac ");
    // The 13 characters repeat until the length is reached: 250 is 19 rounds of 13 and then "/di".
    // Neither length ends on the blank, so the value needs no quotes at its end.
    while (value.size() < length)
        value += pieces[value.size() % pieces.size()];

    TempProgramDir dir;
    SettingsStore store(dir.iniFile());
    store.WriteINI("Project:WEB", "Directory", value);
    // A second key after the long line shows that the end of the long value did not spill over
    // into what follows.
    store.WriteINI("Project:WEB", "Name", "after");
    QCOMPARE(store.ReadINI("Project:WEB", "Directory", ""), value);
    QCOMPARE(SettingsStore(dir.iniFile()).ReadINI("Project:WEB", "Directory", ""), value);
    QCOMPARE(SettingsStore(dir.iniFile()).ReadINI("Project:WEB", "Name", ""), QString("after"));
}

// clang-format off
// clang-format off
void TestSettingsStore::valuesReadBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "C:/sites/one" << QByteArray("K=C:/sites/one\n");
    // Reading trims blanks at the ends, so such a value is stored in quotes, which reading takes
    // off again.
    QTest::newRow("blanks at the start") << "  lead" << QByteArray("K=\"  lead\"\n");
    QTest::newRow("blanks at the end") << "trail \t" << QByteArray("K=\"trail \t\"\n");
    // Reading removes one pair of quotes, so a value that has a pair of its own gets a second one
    // around it.
    QTest::newRow("quoted") << "\"quoted\"" << QByteArray("K=\"\"quoted\"\"\n");
    QTest::newRow("single-quoted") << "'single'" << QByteArray("K=\"'single'\"\n");
    QTest::newRow("two quotes") << "\"\"" << QByteArray("K=\"\"\"\"\n");
    // A single quote is no pair, so nothing would be taken off and nothing has to be added.
    QTest::newRow("one quote") << "\"" << QByteArray("K=\"\n");
    // The value neither starts nor ends with a quote, so it is stored as it is.
    QTest::newRow("quotes inside") << "a \"b\" c" << QByteArray("K=a \"b\" c\n");
    QTest::newRow("only blanks") << "   " << QByteArray("K=\"   \"\n");
    QTest::newRow("empty") << "" << QByteArray("K=\n");
}
// clang-format on

void TestSettingsStore::valuesReadBackAsWritten()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    TempProgramDir dir;
    SettingsStore store(dir.iniFile());
    store.WriteINI("S", "K", value);
    // The file did not exist, so it consists of just the new section header and the one line.
    QCOMPARE(dir.read("htmlquil.ini"), "[S]\n" + line);
    // Read twice: by the store that wrote it and by a new one that has to parse the line from
    // disk.
    QCOMPARE(store.ReadINI("S", "K", "dflt"), value);
    QCOMPARE(SettingsStore(dir.iniFile()).ReadINI("S", "K", "dflt"), value);
}

void TestSettingsStore::everyReadSeesTheDisk_data()
{
    // The text chooses the branch in everyReadSeesTheDisk, so the two must agree letter for
    // letter.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rewritten longer") << "longer"
                                      << "a longer value";
    QTest::newRow("rewritten in place, same size") << "same size"
                                                   << "bbbb";
    QTest::newRow("same size, modification time put back") << "same size, old time"
                                                           << "cccc";
    QTest::newRow("replaced by rename") << "rename"
                                        << "dddd";
    QTest::newRow("written by another store") << "store"
                                              << "eeee";
    QTest::newRow("deleted") << "delete"
                             << "dflt";
}
// clang-format on

void TestSettingsStore::everyReadSeesTheDisk()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);

    TempProgramDir dir;
    const QString ini = dir.iniFile();
    QVERIFY(dir.write("htmlquil.ini", "[S]\nK=aaaa\n"));
    SettingsStore store(ini);
    // The first read makes the store load the file, so that there is something out of date to find
    // later.
    QCOMPARE(store.ReadINI("S", "K", "dflt"), QString("aaaa"));

    // Taken before the change so that one branch can put the old times back.
    struct stat before { };
    QCOMPARE(::stat(QFile::encodeName(ini).constData(), &before), 0);
    if (how == "longer") {
        QVERIFY(dir.write("htmlquil.ini", "[S]\nK=a longer value\n"));
    } else if (how == "same size") {
        // Same inode, same size, and most likely the same timestamp tick.
        QFile f(ini);
        // ReadWrite does not truncate, so the bytes are changed inside the existing file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        // "[S]\n" is 4 bytes and "K=" 2, so the value starts at offset 6. The file is closed at
        // the end of this branch, which puts the bytes on disk before the next read.
        QVERIFY(f.seek(6));
        QCOMPARE(f.write("bbbb"), 4);
    } else if (how == "same size, old time") {
        QVERIFY(dir.write("htmlquil.ini", "[S]\nK=cccc\n"));
        // Size and modification time are then what they were, so a store comparing only those two
        // would go on giving "aaaa".
        const struct timespec times[2] = { before.st_atim, before.st_mtim };
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(ini).constData(), times, 0), 0);
    } else if (how == "rename") {
        QVERIFY(dir.write("new.ini", "[S]\nK=dddd\n"));
        // The new file has another inode under the old name.
        QVERIFY(
            ::rename(QFile::encodeName(dir.path("new.ini")).constData(), QFile::encodeName(ini).constData())
            == 0);
    } else if (how == "store") {
        // A temporary store makes the change, so the first one hears of it only through the file.
        SettingsStore(ini).WriteINI("S", "K", "eeee");
    } else if (how == "delete") {
        QVERIFY(QFile::remove(ini));
    }
    // With the file gone, the value read earlier must be forgotten as well.
    QCOMPARE(store.ReadINI("S", "K", "dflt"), expected);
    QCOMPARE(store.ReadINI("s", "k", "dflt"), expected);
}

void TestSettingsStore::unchangedFileIsParsedOnce()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", settingsFileOf(20)));
    SettingsStore store(dir.iniFile());
    // The store may look at the file on each read, but an unchanged one must not be parsed again:
    // 500 reads, one parse.
    for (int i = 0; i < 500; ++i)
        QCOMPARE(store.ReadINI("Project:P7", "Name", ""), QString("Project 7"));
    QCOMPARE(store.parseCount(), 1);

    // Our own write leaves nothing to parse either.
    store.WriteINI("Project:P7", "Name", "Seven");
    QCOMPARE(store.ReadINI("Project:P7", "Name", ""), QString("Seven"));
    // The store knows what it wrote, so its own change must not look like one from outside.
    QCOMPARE(store.parseCount(), 1);

    // A change made past the store costs one more parse, bringing the count to 2.
    QVERIFY(dir.write("htmlquil.ini", "[Project:P7]\nName=Changed\n"));
    QCOMPARE(store.ReadINI("Project:P7", "Name", ""), QString("Changed"));
    QCOMPARE(store.parseCount(), 2);
}

void TestSettingsStore::damagedFileKeepsUntouchedLines()
{
    TempProgramDir dir;
    const QByteArray before = damagedFile();
    QVERIFY(dir.write("htmlquil.ini", before));
    SettingsStore store(dir.iniFile());

    // "number of projects=7" further down is a duplicate once case is ignored, so the first value
    // counts.
    QCOMPARE(store.ReadINI("Settings", "Number of Projects", ""), QString("1"));
    QCOMPARE(store.ReadINI("Settings", "Current Project", "dflt"), QString("dflt")); // in the copy
    QCOMPARE(store.ReadINI("Projects", "Project1", ""), QString("WEB"));
    QCOMPARE(store.ReadINI("Project:WEB", "Directory", "dflt"), QString());

    // Four kinds of change on one damaged file: a value replaced, a key added, a section added and
    // a key deleted.
    store.WriteINI("Settings", "Number of Projects", "2");
    store.WriteINI("Projects", "Project2", "NEW");
    store.WriteINI("Project:NEW", "Name", "New one");
    QVERIFY(store.DeleteINIKey("Project:WEB", "Directory"));

    // Starts from the original lines and makes the same changes by hand, so that all other lines,
    // junk included, have to come back byte for byte.
    QList<QByteArray> expected = linesOf(before);
    expected[2] = "Number of Projects=2\r\n";
    expected.insert(11, "Project2=NEW\r\n"); // before the section's trailing blank line
    // Has to follow the insertion: Directory= is the last line only as long as the new section is
    // not appended.
    expected.removeLast(); // Directory=
    // The added lines end in CR LF like the first line of the file, even though the lines just
    // before them end in a bare line feed.
    expected << "[Project:NEW]\r\n"
             << "Name=New one\r\n";
    QCOMPARE(linesOf(dir.read("htmlquil.ini")), expected);
    QCOMPARE(SettingsStore(dir.iniFile()).ReadINI("Project:NEW", "Name", ""), QString("New one"));
}

void TestSettingsStore::hugeFileLoadsAndKeepsItsLines()
{
    TempProgramDir dir;
    const QByteArray before = settingsFileOf(999);
    QVERIFY(dir.write("htmlquil.ini", before));
    RecordingDesktop desktop;
    SettingsStore store(dir.iniFile(), &desktop);
    vs::ProjectTable table(store, desktop);
    table.LoadProjects();

    QCOMPARE(table.intProjectCount, 999);
    QCOMPARE(table.field(vs::colName, 999), QString("Project 999"));
    QCOMPARE(table.field(vs::colDirectory, 500), QString("/nowhere/site500"));
    // Loading reads several keys for each of 999 projects, all from a single parse.
    QCOMPARE(store.parseCount(), 1);

    store.WriteINI("Project:P500", "Name", "Half way");
    QByteArray expected = before;
    // The line end is part of the pattern, and the full name occurs once in the file, so exactly
    // one line changes.
    expected.replace("Name=Project 500\r\n", "Name=Half way\r\n");
    QCOMPARE(dir.read("htmlquil.ini"), expected);
    QVERIFY(desktop.messages.isEmpty());
}

void TestSettingsStore::firstStartCreatesNothingUntilAWrite()
{
    TempProgramDir dir;
    RecordingDesktop desktop;
    SettingsStore store(dir.iniFile(), &desktop);
    QCOMPARE(store.ReadINI("Settings", "Number of Projects", "0"), QString("0"));
    QCOMPARE(store.ReadINI("Veriscribe", "Make Backups", "Yes"), QString("Yes"));
    // There is nothing to delete, which counts as success and must not create the file.
    QVERIFY(store.DeleteINIKey("Settings", "Current Project"));
    QVERIFY(store.DeleteINISection("Project:WEB"));
    vs::ProjectTable table(store, desktop);
    table.LoadProjects();
    // Loading a table without any settings must not write defaults to disk either.
    QVERIFY(table.booNoProjects);
    QCOMPARE(table.currentName(), QString("New Project"));
    QVERIFY(!QFile::exists(dir.iniFile()));
    // Hidden entries are listed too, so a stray lock or temporary file would also be noticed.
    QCOMPARE(
        QDir(dir.appPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    store.WriteINI("Settings", "Current Project", "1");
    QCOMPARE(dir.read("htmlquil.ini"), QByteArray("[Settings]\nCurrent Project=1\n"));
    QVERIFY(desktop.messages.isEmpty());
}

// The user is told about the first failure in a row of failures and not about those that follow. A
// write that succeeds ends the row, so the next failure is told again.
void TestSettingsStore::failedWriteIsToldOncePerRun()
{
    TempProgramDir dir;
    const QString folder = dir.path("settings");
    RecordingDesktop desktop;
    SettingsStore store(folder + "/htmlquil.ini", &desktop);

    store.WriteINI("Settings", "Current Project", "1"); // the folder is missing
    QVERIFY(!store.lastWrite().ok);
    store.WriteINI("Settings", "Current Project", "2");
    // Two writes have failed by now, with one message between them.
    QCOMPARE(desktop.messages.size(), 1);
    const RecordingDesktop::Shown& shown = desktop.messages.first();
    QCOMPARE(shown.title, vs::kAppTitle);
    QCOMPARE(shown.icon, vs::MsgIcon::Warning);
    // The message has to give the file, what went wrong and the system's own reason, here that the
    // path does not exist.
    QVERIFY2(shown.text.contains(folder + "/htmlquil.ini") && shown.text.contains("could not be written")
            && shown.text.contains(QString::fromLocal8Bit(strerror(ENOENT))),
        qPrintable(shown.text));
    QCOMPARE(store.ReadINI("Settings", "Current Project", "dflt"), QString("dflt")); // nothing pretends

    // With the folder in place the same store can write again, without being opened anew.
    QVERIFY(QDir().mkpath(folder));
    store.WriteINI("Settings", "Current Project", "3");
    QVERIFY(store.lastWrite().ok);
    QCOMPARE(desktop.messages.size(), 1);

    // Taking the folder away once more starts a second row of failures, which brings the second
    // message.
    QVERIFY(QDir(folder).removeRecursively());
    store.WriteINI("Settings", "Current Project", "4");
    QVERIFY(!store.lastWrite().ok);
    QCOMPARE(desktop.messages.size(), 2);
}

// Another holder of the lock (here: another descriptor of this process,
// which lets go after two seconds) delays a change for the set wait only;
// the change is then not written and the failure is told.
void TestSettingsStore::lockHeldElsewhereIsWaitedForAWhileOnly()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", "[Settings]\r\nCurrent Project=1\r\n"));
    // The lock is taken on a separate file beside the settings file, with .lock added to its name.
    const int held = ::open(QFile::encodeName(dir.iniFile() + ".lock").constData(), O_RDONLY | O_CREAT, 0644);
    QVERIFY(held >= 0);
    // A flock lock belongs to the opened descriptor, so a second open of the same file conflicts
    // with it even within one process.
    QCOMPARE(::flock(held, LOCK_EX), 0);
    // Closing the only descriptor releases the lock. This happens after 2 seconds, well past the
    // wait set below.
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ::close(held);
    });
    RecordingDesktop desktop;
    SettingsStore store(dir.iniFile(), &desktop);
    // The wait is in milliseconds; the message below gives it as 0.3 seconds.
    store.setLockWait(300);
    QElapsedTimer waited;
    waited.start();
    store.WriteINI("Settings", "Current Project", "2");
    // Taken before the join, which would add the rest of the 2 seconds.
    const qint64 ms = waited.elapsed();
    // Joined before any check, because a failing check returns and destroying a thread that was
    // not joined ends the program.
    release.join();
    // 1500 lies between the wait of 300 and the release at 2000, so it shows that the store gave
    // up and did not get the lock late.
    QVERIFY2(ms < 1500, qPrintable(QString::number(ms)));
    QVERIFY(!store.lastWrite().ok);
    // A change that could not get the lock must leave the file exactly as it was.
    QCOMPARE(dir.read("htmlquil.ini"), QByteArray("[Settings]\r\nCurrent Project=1\r\n"));
    QCOMPARE(desktop.texts(),
        QStringList { "The settings file " + dir.iniFile()
            + " could not be written (another program has "
              "held its lock file "
            + dir.iniFile()
            + ".lock for 0.3 seconds). The change you just "
              "made has not been saved." });
    // Once it is free, changes are written again.
    store.WriteINI("Settings", "Current Project", "3");
    QVERIFY(store.lastWrite().ok);
    QCOMPARE(store.ReadINI("Settings", "Current Project", ""), QString("3"));
}

void TestSettingsStore::unreadableFileIsNeverOverwritten()
{
    // A directory where the file should be: it exists but reads as nothing.
    TempProgramDir dir;
    // The inner directory lets the last check see that what stood in the file's place was not
    // removed.
    QVERIFY(QDir().mkpath(dir.path("htmlquil.ini/inside")));
    RecordingDesktop desktop;
    SettingsStore store(dir.iniFile(), &desktop);
    QCOMPARE(store.ReadINI("Settings", "Current Project", "dflt"), QString("dflt"));
    // Writing here would mean replacing something whose contents the store never saw, so it has to
    // refuse and say so.
    store.WriteINI("Settings", "Current Project", "1");
    QVERIFY(!store.lastWrite().ok);
    QCOMPARE(desktop.messages.size(), 1);
    QVERIFY(QFileInfo(dir.path("htmlquil.ini/inside")).isDir());
}

void TestSettingsStore::groupIsOneWrite()
{
    TempProgramDir dir;
    QVERIFY(dir.write("htmlquil.ini", "[A]\nX=1\n[Old]\nY=2\n"));
    SettingsStore store(dir.iniFile());
    QCOMPARE(store.ReadINI("A", "X", ""), QString("1"));
    const int writes = store.writeCount();
    // Changes made inside the function are collected and written together at the end. A failing
    // check in it only leaves the lambda, so the checks after the call still run.
    const bool ok = store.ApplyGroup([&] {
        store.WriteINI("A", "X", "2");
        QCOMPARE(store.ReadINI("A", "X", ""), QString("2")); // the group sees its own changes
        QVERIFY(store.DeleteINISection("Old"));
        // A group within a group joins the outer one: its change waits for the outer end and makes
        // no write of its own.
        store.ApplyGroup([&] { store.WriteINI("B", "Z", "3"); });
        QCOMPARE(dir.read("htmlquil.ini"), QByteArray("[A]\nX=1\n[Old]\nY=2\n")); // nothing yet
    });
    QVERIFY(ok);
    // Three changes, one of them from the inner group, count as one write.
    QCOMPARE(store.writeCount(), writes + 1);
    QCOMPARE(dir.read("htmlquil.ini"), QByteArray("[A]\nX=2\n[B]\nZ=3\n"));
}

// clang-format off
void TestSettingsStore::windows1252FileWrittenBackAsRead_data()
{
    QTest::addColumn<QString>("name"); // written to Name; Directory is written back as read
    QTest::addColumn<QByteArray>("after");
    // In Windows-1252 the byte 80 is the euro sign and E9 is é. Neither stands here as valid
    // UTF-8, which is how the encoding is told.
    const QByteArray head("; \x80 by hand\r\n[Project:WEB]\r\nDirectory=/srv/caf\xE9\r\n");
    QTest::newRow("ASCII value") << "Plain" << head + "Name=Plain\r\n";
    // The name is given in UTF-8 and must be stored in the file's encoding: é as E9 and the euro
    // sign as 80.
    QTest::newRow("Windows-1252 letters") << QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC") << head + "Name=Caf\xE9 \x80\r\n";
    // The letter ā has no Windows-1252 byte. One file cannot hold two encodings, so the lines not
    // written to are converted too: the 80 in the remark becomes E2 82 AC and the E9 becomes C3
    // A9.
    QTest::newRow("a letter Windows-1252 lacks: the file becomes UTF-8")
        << QString::fromUtf8("\xC4\x81") << QByteArray("; \xE2\x82\xAC by hand\r\n[Project:WEB]\r\n"
                                                        "Directory=/srv/caf\xC3\xA9\r\nName=\xC4\x81\r\n");
}
// clang-format on

void TestSettingsStore::windows1252FileWrittenBackAsRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, after);
    TempProgramDir dir;
    const QByteArray before("; \x80 by hand\r\n[Project:WEB]\r\nDirectory=/srv/caf\xE9\r\nName=Old\r\n");
    QVERIFY(dir.write("htmlquil.ini", before));
    SettingsStore store(dir.iniFile());
    const QString directory = store.ReadINI("Project:WEB", "Directory", "");
    QCOMPARE(directory, QString::fromUtf8("/srv/caf\xC3\xA9"));

    store.WriteINI("Project:WEB", "Directory", directory); // as a dialog's OK does
    // Writing back a value just as it was read must not change a byte, neither in its own line nor
    // in the remark above.
    QCOMPARE(dir.read("htmlquil.ini"), before);
    store.WriteINI("Project:WEB", "Name", name);
    QCOMPARE(dir.read("htmlquil.ini"), after);
    // A new store has to work out the encoding by itself, whichever of the two the file now has.
    SettingsStore again(dir.iniFile());
    QCOMPARE(again.ReadINI("Project:WEB", "Directory", ""), directory);
    QCOMPARE(again.ReadINI("Project:WEB", "Name", ""), name);
}

void TestSettingsStore::damagedFileAtStartUp_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: a directory stands there
    QTest::addColumn<QString>("reason");
    QByteArray utf16;
    for (char c : QByteArray("[Settings]\r\nNumber of Projects=1\r\n"))
        utf16 += QByteArray(1, c) + '\0';
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 251);
    QTest::newRow("binary") << binary << "it is not a text file";
    // FF FE is the byte order mark for UTF-16 with the low byte first. With it the reason can name
    // the encoding; without it, in the next row, the file only counts as not being text.
    QTest::newRow("UTF-16 with a byte order mark") << "\xFF\xFE" + utf16 << "it is UTF-16 text";
    QTest::newRow("UTF-16 without one") << utf16 << "it is not a text file";
    QTest::newRow("a directory") << QByteArray() << "it is not a regular file";
}

void TestSettingsStore::damagedFileAtStartUp()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TempProgramDir dir;
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(dir.path("htmlquil.ini/inside")));
    else
        QVERIFY(dir.write("htmlquil.ini", bytes));
    RecordingDesktop desktop;
    SettingsStore store(dir.iniFile(), &desktop);
    // False means that the file is there but cannot be used, and the user has been told.
    QVERIFY(!store.ReportUnreadableFile());
    QCOMPARE(desktop.messages.size(), 1);
    const QString text = desktop.messages.first().text;
    QVERIFY2(text.contains(dir.iniFile()) && text.contains("could not be read (" + reason + ")")
            && text.contains("will not overwrite the file"),
        qPrintable(text));

    QCOMPARE(store.ReadINI("Settings", "Number of Projects", "0"), QString("0"));
    // From here on each way of changing the settings is tried, and each has to report failure
    // without touching the file.
    store.WriteINI("Settings", "Number of Projects", "2");
    QVERIFY(!store.lastWrite().ok);
    QVERIFY(!store.DeleteINISection("Settings"));
    QVERIFY(!store.ApplyGroup([&] { store.WriteINI("Settings", "Current Project", "1"); }));
    QVERIFY(!store.ReportUnreadableFile());
    // The refused changes and the second report add no messages to the one from the start.
    QCOMPARE(desktop.messages.size(), 1); // told once
    if (bytes.isEmpty())
        QVERIFY(QFileInfo(dir.path("htmlquil.ini/inside")).isDir());
    else
        QCOMPARE(dir.read("htmlquil.ini"), bytes);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
