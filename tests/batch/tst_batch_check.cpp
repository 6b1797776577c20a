/*
 * Runs the veriscribe program's check command on small HTML pages and compares its standard
 * output, standard error and exit code with fixed expectations. A test usually makes a new
 * BatchProgram, fills a TempSite with pages, and calls check(), which returns a BatchRun to
 * compare. The expectations share one contract: findings go to standard output, messages and the
 * summary to standard error, and the exit code is 0 without unknown words, 1 with some, and 2 when
 * something could not be checked. Functions ending in _data supply rows, and Qt Test runs the
 * function they are named after once per row.
 */
#include "batch_process.h"
#include "common/raw_name_file.h"

#include <QDateTime>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tests on these pages use this as the working directory, so the paths expected in the output
// start with a folder below it, such as misspelled/index.htm.
const QString kFixtures = QStringLiteral(VERISCRIBE_FIXTURES "/batch");

// Builds an argument list that opens with the check command. Callers append with << what is only
// known at run time, such as a temporary path. An empty list gives the bare command, which the
// program answers with a usage error.
QStringList Args(std::initializer_list<const char*> items)
{
    QStringList args { QStringLiteral("check") };
    for (const char* item : items)
        args << QString::fromUtf8(item);
    return args;
}

// Looks only for the .dic file in this one folder, so a dictionary installed elsewhere counts as
// absent and the tests that ask for it are skipped.
bool HasHunspell(const char* name)
{
    return QFile::exists(QStringLiteral("/usr/share/hunspell/%1.dic").arg(QLatin1String(name)));
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot ending in _data first to
// fill the rows of its partner. A new test must therefore be a private slot, and a _data function
// must keep its partner's name exactly, or QFETCH finds no rows.
class TestBatchCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void cleanSiteExitsZero();
    void misspelledSiteGivesEveryLine();
    void columns_data();
    void columns();
    void pathOutsideCurrentDirectoryStaysAbsolute();
    void pagesAreNeverWritten();

    void badInput_data();
    void badInput();
    void unreadableInput_data();
    void unreadableInput();
    void unreadableSubdirectoryIsReported();

    void sameOutputForAnyJobs();

    void customDictionaryWordsAccepted();
    void secondaryLanguageWordsAccepted();
    void suggestionsLeaveEveryPageTheSameVerdicts();
    void dictionaryThatCannotLoadStops();
    void projectFromSettings();
    void settingsAndOptionsDecideWhatIsChecked_data();
    void settingsAndOptionsDecideWhatIsChecked();
    void attributeTextSwitches_data();
    void attributeTextSwitches();
    void commentSwitchesAndNotes();
    void pageLanguage();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void checkOfNothingFails_data();
    void checkOfNothingFails();
    void languageNamesAUserSees_data();
    void languageNamesAUserSees();
    void listLanguagesNamesTheDictionaries();
    void messagesSayWhatFailed_data();
    void messagesSayWhatFailed();

private:
    // Not a slot, so Qt Test does not run it as a test. It dereferences program_, so a test has to
    // make its BatchProgram first. Pass asOrdinaryUser only after
    // BatchProgram::canRunAsOrdinaryUser() has agreed, as the tests of unreadable input do.
    BatchRun check(const QStringList& args, const QString& dir, bool asOrdinaryUser = false)
    {
        return program_->run(args, dir, asOrdinaryUser);
    }

    // Replaced at the start of a test, and so again for each data row: rows that expect the
    // defaults rely on not seeing settings or dictionaries written for an earlier one. The old
    // object is destroyed only after the new one has been constructed, so both exist for a moment.
    std::unique_ptr<BatchProgram> program_;
};

// A skip here skips the whole class. Both dictionaries are required because the default language,
// English (universal), is made of en_US and en_GB.
void TestBatchCheck::initTestCase()
{
    if (!HasHunspell("en_US") || !HasHunspell("en_GB"))
        QSKIP("the English Hunspell dictionaries are not installed");
}

void TestBatchCheck::cleanSiteExitsZero()
{
    program_ = std::make_unique<BatchProgram>();
    const BatchRun run = check(Args({ "clean" }), kFixtures);
    QVERIFY(!run.crashed);
    QCOMPARE(run.out, QByteArray());
    // The mask leaves more/skipped.txt out; its misspelling would count.
    QCOMPARE(run.err, QByteArray("Checked 2 files, 18 words: no unknown words.\n"));
    QCOMPARE(run.exitCode, 0);
}

// Pins the order as well as the text: files come in path order, about/legacy.htm before index.htm,
// and findings within a file by line and then column.
void TestBatchCheck::misspelledSiteGivesEveryLine()
{
    program_ = std::make_unique<BatchProgram>();
    const BatchRun run = check(Args({ "misspelled" }), kFixtures);
    QVERIFY(!run.crashed);
    // The bytes \xc3\x89 are É in UTF-8, the encoding of the output. The escape ends there because
    // the x that follows is no hex digit.
    const QByteArray expected = "misspelled/about/legacy.htm:1:13: unknown word 'wrold'\n"
                                "misspelled/about/legacy.htm:2:4: unknown word '\xc3\x89xtra'\n"
                                "misspelled/index.htm:1:20: unknown word 'Tset'\n"
                                "misspelled/index.htm:4:16: unknown word 'mnue'\n"
                                "misspelled/index.htm:4:27: unknown word 'recieve'\n"
                                "misspelled/index.htm:5:12: unknown word 'wrod'\n"
                                "misspelled/index.htm:6:10: unknown word 'oranje'\n"
                                "misspelled/index.htm:7:26: unknown word 'Mistakn'\n"
                                "misspelled/index.htm:8:27: unknown word 'pictre' in the ALT text of <img>\n";
    QCOMPARE(run.out, expected);
    QCOMPARE(run.err, QByteArray("Checked 2 files, 27 words: 9 unknown words in 2 files.\n"));
    QCOMPARE(run.exitCode, 1);
}

// Each row holds one page and the single line the check must print for it. Positions count from 1
// in the page's source text, not in the decoded text, so tags and entities before the word count
// in full.
void TestBatchCheck::columns_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("line");

    // <p> takes columns 1 to 3, caf 4 to 6, the eight characters of &eacute; 7 to 14 and the space
    // 15, so mnue starts at 16. Counting the decoded é as one character would give 9.
    QTest::newRow("after an entity") << QByteArray("<p>caf&eacute; mnue</p>\n")
                                     << QByteArray("p.htm:1:16: unknown word 'mnue'");
    // A tab counts as one column, not as a jump to the next tab stop.
    QTest::newRow("after tabs") << QByteArray("\t\tmnue\n") << QByteArray("p.htm:1:3: unknown word 'mnue'");
    // Columns count characters, not bytes: ï is two bytes but one column, so mnue is at 10, where
    // a byte count would give 11.
    QTest::newRow("after a two-byte character")
        << QByteArray("<p>na\xc3\xafve mnue\n") << QByteArray("p.htm:1:10: unknown word 'mnue'");
    // The emoji is one character but two UTF-16 units, the form a QString holds. It must count as
    // one column, which puts mnue at 6; counting QString units would give 7.
    QTest::newRow("after a character outside the BMP")
        << QByteArray("<p>\xf0\x9f\x98\x80 mnue\n") << QByteArray("p.htm:1:6: unknown word 'mnue'");
    // The lone byte \xe9 is not valid UTF-8 and the page declares no charset, so it is read as
    // Windows-1252, where it is é. The same byte in a page that declares UTF-8 is an error in
    // badInput_data().
    QTest::newRow("Windows-1252 page")
        << QByteArray("<p>caf\xe9 mnue\n") << QByteArray("p.htm:1:9: unknown word 'mnue'");
    // The word begins at the ampersand, column 6, while the message shows the reference decoded.
    QTest::newRow("word starting with a reference")
        << QByteArray("<p>x &Eacute;xtra\n") << QByteArray("p.htm:1:6: unknown word '\xc3\x89xtra'");
    QTest::newRow("CR LF line ends") << QByteArray("<p>fine</p>\r\n\r\n<p>mnue</p>\r\n")
                                     << QByteArray("p.htm:3:4: unknown word 'mnue'");
    QTest::newRow("after a tag broken over two lines")
        << QByteArray("<p\nclass=x>mnue\n") << QByteArray("p.htm:2:9: unknown word 'mnue'");
    QTest::newRow("after a tag broken over two CR LF lines")
        << QByteArray("<p\r\nclass=x>mnue\r\n") << QByteArray("p.htm:2:9: unknown word 'mnue'");
    // Inline tags do not end a word, so Te and h are joined and reported once, at the first
    // letter. The h at column 9 gets no line of its own.
    QTest::newRow("joined across inline tags, once at its start")
        << QByteArray("<p>Te<b>h</b> one</p>\n") << QByteArray("p.htm:1:4: unknown word 'Teh'");
    // The position is that of the first letter, column 7, not that of the <b> at column 4.
    QTest::newRow("joined word opening with a tag")
        << QByteArray("<p><b>mn</b>ue</p>\n") << QByteArray("p.htm:1:7: unknown word 'mnue'");
    QTest::newRow("ALT text") << QByteArray("<img src=x.png alt=\"mnue\">\n")
                              << QByteArray("p.htm:1:21: unknown word 'mnue' in the ALT text of <img>");
    QTest::newRow("ALT text after a CR LF inside the tag")
        << QByteArray("<img src=x.png\r\n  alt='a mnue'>\r\n")
        << QByteArray("p.htm:2:10: unknown word 'mnue' in the ALT text of <img>");
    // The < in the script must not be taken for the start of a tag. The script element fills
    // columns 1 to 33, and qwzx inside it is not reported because script contents are skipped by
    // default.
    QTest::newRow("after a script holding a <") << QByteArray("<script>if (a<b) qwzx();</script>mnue\n")
                                                << QByteArray("p.htm:1:34: unknown word 'mnue'");
    QTest::newRow("after a comment") << QByteArray("<!-- qwzx -->\nmnue\n")
                                     << QByteArray("p.htm:2:1: unknown word 'mnue'");
    // The three bytes of the mark take no column, so the word is at 4, right after <p>.
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf<p>mnue\n")
                                     << QByteArray("p.htm:1:4: unknown word 'mnue'");
}

// The output must be exactly one line, so an extra finding fails a row as much as a wrong column
// does. The words around the misspelled one, such as café or naïve, must therefore be known to the
// dictionaries.
void TestBatchCheck::columns()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, line);
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), page));
    const BatchRun run = check(Args({ "p.htm" }), site.path());
    QVERIFY(!run.crashed);
    QCOMPARE(run.outLines(), QList<QByteArray> { line });
    QCOMPARE(run.exitCode, 1);
}

// A page below the working directory is printed with a relative path, one outside it with its
// absolute path, so the same page is checked from two places.
void TestBatchCheck::pathOutsideCurrentDirectoryStaysAbsolute()
{
    program_ = std::make_unique<BatchProgram>();
    TempSite site, elsewhere;
    QVERIFY(site.write(QStringLiteral("sub/p.htm"), "<p>mnue</p>\n"));
    const BatchRun outside = check(Args({}) << site.path(), elsewhere.path());
    QCOMPARE(
        outside.out, site.filePath(QStringLiteral("sub/p.htm")).toUtf8() + ":1:4: unknown word 'mnue'\n");
    // The detour in the argument is folded away: the page prints as sub/p.htm, without the dots.
    const BatchRun below = check(Args({ "./sub/../sub" }), site.path());
    QCOMPARE(below.out, QByteArray("sub/p.htm:1:4: unknown word 'mnue'\n"));
}

// The page is one that a save could easily alter: it has a CR LF line end, an entity and no final
// line break. Content, modification time and folder listing are compared, as each can catch a
// write the others miss.
void TestBatchCheck::pagesAreNeverWritten()
{
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    const QByteArray page = "<p>Teh mnue caf&eacute;</p>\r\n<img alt='wrod'>";
    QVERIFY(site.write(QStringLiteral("p.htm"), page));
    const QString path = site.filePath(QStringLiteral("p.htm"));
    {
        // A fixed time far in the past: rewriting the page with the very same bytes would pass the
        // content comparison below but change this. The block closes the file before the program
        // runs.
        QFile stamp(path);
        QVERIFY(stamp.open(QIODevice::ReadWrite));
        QVERIFY(
            stamp.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime));
    }
    // Hidden files are listed too, so a backup or temporary file left beside the page would show
    // up in the second listing.
    const QStringList before
        = QDir(site.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(check(Args({ "--suggest", "--jobs", "4", "p.htm" }), site.path()).exitCode, 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), page);
    QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), 1000000000);
    QCOMPARE(QDir(site.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// The rows fall into two groups. A bad path is reported and the other paths are still checked,
// while a bad option or a missing argument stops the run before a page is checked. Both end with
// exit code 2.
void TestBatchCheck::badInput_data()
{
    // kind: 0 nothing to make, 1 the named file with `content`, 2 a FIFO.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    const QByteArray none;
    QTest::newRow("missing path") << 0 << none << Args({ "good.htm", "bad.htm" })
                                  << "veriscribe: bad.htm: no such file or directory";
    QTest::newRow("FIFO") << 2 << none << Args({ "good.htm", "bad.htm" })
                          << "veriscribe: bad.htm: not a regular file";
    // The length 14 is given because the data holds zero bytes; without it QByteArray would stop
    // at the first one and keep only GIF89a.
    QTest::newRow("binary file") << 1 << QByteArray("GIF89a\0\0\x01\0mnue", 14)
                                 << Args({ "good.htm", "bad.htm" })
                                 << "veriscribe: bad.htm: binary data, not an HTML page";
    QTest::newRow("page declaring UTF-8 that is not")
        << 1 << QByteArray("<meta charset=\"UTF-8\"><p>caf\xe9</p>\n") << Args({ "good.htm", "bad.htm" })
        << "veriscribe: bad.htm: not valid UTF-8, though it declares UTF-8";
    // A byte order mark counts as declaring UTF-8, so this page gets the same message as one with
    // a meta charset and is not read as Windows-1252.
    QTest::newRow("byte order mark before bytes that are not UTF-8")
        << 1 << QByteArray("\xef\xbb\xbf<p>caf\xe9</p>\n") << Args({ "good.htm", "bad.htm" })
        << "veriscribe: bad.htm: not valid UTF-8, though it declares UTF-8";
    QTest::newRow("unknown language name") << 0 << none << Args({ "--lang", "Klingon", "good.htm" })
                                           << "veriscribe: unknown language 'Klingon' for --lang (a language "
                                              "of the options, or a Hunspell dictionary "
                                              "name such as de_DE)";
    // Unlike Klingon, xx_YY has the form of a Hunspell dictionary name, so the message says that
    // it is not installed instead of listing what a name may be.
    QTest::newRow("Hunspell dictionary not installed") << 0 << none << Args({ "--lang=xx_YY", "good.htm" })
                                                       << "veriscribe: unknown language 'xx_YY' for --lang: "
                                                          "no Hunspell dictionary of that name is installed";
    QTest::newRow("unknown secondary language")
        << 0 << none << Args({ "--secondary", "Klingon", "good.htm" })
        << "veriscribe: unknown language 'Klingon' for --secondary (a language of the options, or a Hunspell "
           "dictionary name such as de_DE)";
    QTest::newRow("mask naming a path") << 0 << none << Args({ "--mask", "sub/*.htm", "." })
                                        << "veriscribe: invalid mask 'sub/*.htm' for --mask";
    QTest::newRow("jobs 0") << 0 << none << Args({ "--jobs", "0", "good.htm" })
                            << "veriscribe: check: --jobs needs a whole number from 1 to 1024, not '0'";
    // -3 must be taken as the value of --jobs although it starts with a dash; otherwise the
    // message would speak of a missing value or an unknown option.
    QTest::newRow("jobs -3") << 0 << none << Args({ "--jobs", "-3", "good.htm" })
                             << "veriscribe: check: --jobs needs a whole number from 1 to 1024, not '-3'";
    QTest::newRow("jobs not a number")
        << 0 << none << Args({ "--jobs=many", "good.htm" })
        << "veriscribe: check: --jobs needs a whole number from 1 to 1024, not 'many'";
    QTest::newRow("option without its value")
        << 0 << none << Args({ "good.htm", "--lang" }) << "veriscribe: check: --lang needs a value";
    QTest::newRow("unknown option") << 0 << none << Args({ "--frobnicate", "good.htm" })
                                    << "veriscribe: check: unknown option '--frobnicate'";
    QTest::newRow("unknown format")
        << 0 << none << Args({ "--format", "xml", "good.htm" })
        << "veriscribe: check: --format takes 'text', 'json', 'sarif' or 'github', not 'xml'";
    QTest::newRow("--set of a key that does not exist")
        << 0 << none << Args({ "--set", "Ignore Words in Capitals=Yes", "good.htm" })
        << "veriscribe: check: --set: there is no option 'Ignore Words in Capitals' (--show-settings lists "
           "them)";
    QTest::newRow("--set of a value outside its list")
        << 0 << none << Args({ "--set=Capitalized word add mode=Never", "good.htm" })
        << "veriscribe: check: --set: 'Capitalized word add mode' takes 'Ask', 'Cap' or 'Both', not 'Never'";
    QTest::newRow("--set without a value") << 0 << none << Args({ "--set", "Make Backups", "good.htm" })
                                           << "veriscribe: check: --set needs KEY=VALUE, not 'Make Backups'";
    // A switch is turned off by its --no- form, here --no-uppercase, so a value after the = is
    // refused.
    QTest::newRow("a switch given a value") << 0 << none << Args({ "--uppercase=No", "good.htm" })
                                            << "veriscribe: check: --uppercase takes no value";
    QTest::newRow("nothing to check")
        << 0 << none << Args({})
        << "veriscribe: check: name a PATH to check, --files-from FILE, or --project CODE";
    QTest::newRow("project and paths")
        << 0 << none << Args({ "--project", "SITE", "good.htm" })
        << "veriscribe: check: --project checks a project's files; name no PATH with it";
}

// Puts good.htm, which has one finding, beside the bad input, so that the output shows whether the
// run went on or stopped.
void TestBatchCheck::badInput()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("good.htm"), "<p>mnue</p>\n"));
    if (kind == 1)
        QVERIFY(site.write(QStringLiteral("bad.htm"), content));
    // Opening a FIFO to read normally blocks until someone opens it to write, and nobody does
    // here, so a program that simply opened it would hang.
    if (kind == 2)
        QCOMPARE(::mkfifo(QFile::encodeName(site.filePath(QStringLiteral("bad.htm"))).constData(), 0644), 0);

    const BatchRun run = check(args, site.path());
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.outIsWholeLines());
    const QList<QByteArray> errLines = run.err.split('\n');
    QCOMPARE(errLines.first(), message.toUtf8());
    // Holds where bad.htm is at fault: kinds 1 and 2, and the kind 0 row that names it without
    // making it. The other rows are usage errors, which must leave standard output empty.
    if (kind != 0 || args.contains(QStringLiteral("bad.htm"))) {
        // The rest is still checked.
        QCOMPARE(run.out, QByteArray("good.htm:1:4: unknown word 'mnue'\n"));
        // The summary follows the message. bad.htm is not among the checked files; it is counted
        // apart, as a path that could not be checked.
        QCOMPARE(errLines.at(1),
            QByteArray("Checked 1 file, 1 word: 1 unknown word in 1 file; 1 path could not be checked."));
    } else {
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(errLines.size(), 2); // the message and the final line end
    }
}

void TestBatchCheck::unreadableInput_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("file") << false;
    QTest::newRow("directory") << true;
}

// Root can read files whatever their mode, so the program has to run as an ordinary user here, and
// the test is skipped where that cannot be arranged.
void TestBatchCheck::unreadableInput()
{
    QFETCH(bool, directory);
    if (!BatchProgram::canRunAsOrdinaryUser())
        QSKIP("needs root, setpriv, and a program the ordinary user can reach");
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("good.htm"), "<p>mnue</p>\n"));
    QVERIFY(site.write(QStringLiteral("bad/page.htm"), "<p>wrod</p>\n"));
    const QString bad = directory ? QStringLiteral("bad") : QStringLiteral("bad/page.htm");
    // An empty Permissions value clears the mode bits. In the file row only the page is closed and
    // its folder stays readable; in the directory row the folder itself is closed.
    QVERIFY(QFile::setPermissions(site.filePath(bad), QFileDevice::Permissions()));

    const BatchRun run = check(Args({ "good.htm" }) << bad, site.path(), true);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray("good.htm:1:4: unknown word 'mnue'\n"));
    // Both texts end with a line break, so startsWith() compares the whole first line and leaves
    // open what comes after it.
    const QByteArray expected = directory ? "veriscribe: bad: directory cannot be read\n"
                                          : "veriscribe: bad/page.htm: cannot be read: Permission denied\n";
    QVERIFY2(run.err.startsWith(expected), run.err.constData());
}

// Here the closed folder is met while walking the current directory, not named by the user.
// good.htm is still checked and has a finding, yet the exit code is 2 and not 1: a failure
// outranks findings.
void TestBatchCheck::unreadableSubdirectoryIsReported()
{
    if (!BatchProgram::canRunAsOrdinaryUser())
        QSKIP("needs root, setpriv, and a program the ordinary user can reach");
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("good.htm"), "<p>mnue</p>\n"));
    QVERIFY(site.write(QStringLiteral("locked/page.htm"), "<p>wrod</p>\n"));
    QVERIFY(QFile::setPermissions(site.filePath(QStringLiteral("locked")), QFileDevice::Permissions()));
    const BatchRun run = check(Args({ "." }), site.path(), true);
    QCOMPARE(run.out, QByteArray("good.htm:1:4: unknown word 'mnue'\n"));
    QCOMPARE(run.exitCode, 2);
    // Named by itself, with the reason.
    QVERIFY2(run.err.startsWith("veriscribe: locked: directory cannot be read: Permission denied\n"),
        run.err.constData());
    // In JSON the failure is part of the document on standard output, so a reader of that stream
    // alone learns of it. The expected text pins the line breaks and indentation too.
    const BatchRun json = check(Args({ "--format", "json", "." }), site.path(), true);
    QCOMPARE(json.exitCode, 2);
    QVERIFY2(json.out.contains(
                 "\"errors\": [\n    {\"file\": \"locked\", \"message\": \"locked: directory cannot be "
                 "read: Permission denied\"}\n  ]"),
        json.out.constData());
    QVERIFY2(json.out.contains("\"failed\": 1"), json.out.constData());
}

// Demands identical bytes from 1, 3 and 8 jobs, so results have to be printed in a fixed order and
// not in the order in which the workers finish.
void TestBatchCheck::sameOutputForAnyJobs()
{
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    // Pages of very different sizes, so that the workers finish out of order.
    for (int i = 0; i < 48; ++i) {
        QByteArray page = "<html><body>\n";
        // Gives 1 to 361 paragraphs: i % 7 runs from 0 to 6, times 60, plus 1.
        const int paragraphs = (i % 7) * 60 + 1;
        for (int p = 0; p < paragraphs; ++p)
            page += "<p>The quick brown fox jumps over the lazy dog, again and again.</p>\n";
        // A word with a digit, such as mnue3, is ignored by default, so this line gives one
        // finding: wrod, wrodx or wrodxx.
        page += "<p>mnue" + QByteArray::number(i % 5) + " wrod" + QByteArray(i % 3, 'x') + " page</p>\n";
        page += "<img alt=\"a pictre\"></body></html>\n";
        // Spreads the pages over the folders d0 to d3. Numbers are padded to two digits so that
        // order by name is also order by number, page04 before page12.
        QVERIFY(
            site.write(QStringLiteral("d%1/page%2.htm").arg(i % 4).arg(i, 2, 10, QLatin1Char('0')), page));
    }
    const BatchRun one = check(Args({ "--jobs", "1", "." }), site.path());
    QCOMPARE(one.exitCode, 1);
    // Two findings on each of the 48 pages: one form of wrod, and pictre in the ALT text.
    QCOMPARE(one.outLines().size(), 48 * 2);
    QVERIFY(one.out.startsWith("d0/page00.htm:"));
    QCOMPARE(check(Args({ "--jobs", "8", "." }), site.path()).out, one.out);
    QCOMPARE(check(Args({ "--jobs=3", "." }), site.path()).out, one.out);
    const BatchRun json = check(Args({ "--jobs", "1", "--format", "json", "." }), site.path());
    QCOMPARE(check(Args({ "--jobs", "8", "--format", "json", "." }), site.path()).out, json.out);
}

// A custom dictionary gets in by the --custom option or as custom1.vtc in the program's home
// folder. The order of the steps matters: the first run must report both words, which holds only
// until custom1.vtc is written.
void TestBatchCheck::customDictionaryWordsAccepted()
{
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>Zorblat mnue</p>\n"));
    QVERIFY(site.write(QStringLiteral("words.vtc"), "Zorblat\r\n"));
    const QByteArray both = "p.htm:1:4: unknown word 'Zorblat'\np.htm:1:12: unknown word 'mnue'\n";
    const QByteArray mnueOnly = "p.htm:1:12: unknown word 'mnue'\n";
    QCOMPARE(check(Args({ "p.htm" }), site.path()).out, both);
    QCOMPARE(check(Args({ "--custom", "words.vtc", "p.htm" }), site.path()).out, mnueOnly);

    // The settings' custom dictionary, even one whose last line has no line
    // end, which the check reads without mending.
    QVERIFY(program_->writeHomeFile(QStringLiteral("custom1.vtc"), "Zorblat"));
    QCOMPARE(check(Args({ "p.htm" }), site.path()).out, mnueOnly);
    QFile custom(program_->homeFile(QStringLiteral("custom1.vtc")));
    QVERIFY(custom.open(QIODevice::ReadOnly));
    QCOMPARE(custom.readAll(), QByteArray("Zorblat"));

    // A named dictionary that does not exist ends the run without findings, although custom1.vtc
    // is still in place. Going on without it would report its words as unknown.
    const BatchRun missing = check(Args({ "--custom", "nothere.vtc", "p.htm" }), site.path());
    QCOMPARE(missing.exitCode, 2);
    QVERIFY2(missing.err.startsWith("veriscribe: the custom dictionary cannot be loaded"),
        missing.err.constData());
    QCOMPARE(missing.out, QByteArray());
}

void TestBatchCheck::secondaryLanguageWordsAccepted()
{
    if (!HasHunspell("de_DE"))
        QSKIP("the German Hunspell dictionary is not installed");
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>Schmetterling mnue</p>\n"));
    // Schmetterling has 13 letters and starts at column 4, so mnue lands at 18. A secondary
    // language only adds accepted words: mnue, which is in neither, stays reported.
    const QByteArray both = "p.htm:1:4: unknown word 'Schmetterling'\np.htm:1:18: unknown word 'mnue'\n";
    const QByteArray mnueOnly = "p.htm:1:18: unknown word 'mnue'\n";
    QCOMPARE(check(Args({ "p.htm" }), site.path()).out, both);
    QCOMPARE(check(Args({ "--secondary", "German", "p.htm" }), site.path()).out, mnueOnly);
    QCOMPARE(check(Args({ "--secondary", "de_DE", "p.htm" }), site.path()).out, mnueOnly);
    // From here on the settings name German as the secondary language, so a later run that must do
    // without it has to say so. Both (none) and none do that.
    QVERIFY(program_->writeSettings("[Veriscribe]\r\nDictionary secondary Language=German\r\n"));
    QCOMPARE(check(Args({ "p.htm" }), site.path()).out, mnueOnly);
    QCOMPARE(check(Args({ "--secondary", "(none)", "p.htm" }), site.path()).out, both);
    // German alone knows the butterfly but not the English word "butterfly".
    QVERIFY(site.write(QStringLiteral("q.htm"), "<p>Schmetterling butterfly</p>\n"));
    QCOMPARE(check(Args({ "--lang", "German", "--secondary", "none", "q.htm" }), site.path()).out,
        QByteArray("q.htm:1:18: unknown word 'butterfly'\n"));
}

void TestBatchCheck::suggestionsLeaveEveryPageTheSameVerdicts()
{
    // Custom words reach Hunspell for its suggestions, and a compound of
    // one then passes: it must pass on every page, before the first
    // suggestion as after it, whatever the number of jobs.
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("words.vtc"), "Zorblat\r\n"));
    // The pages are identical, so a difference between their findings can only come from when and
    // by which worker they were checked.
    for (const char* name : { "a.htm", "b.htm", "c.htm" })
        QVERIFY(site.write(QString::fromLatin1(name), "<p>Zorblat-dog mnue</p>\n"));
    // With one job the pages are checked in turn, so the later ones come after the first
    // suggestions; with three they may be checked side by side.
    for (const char* jobs : { "1", "3" }) {
        const BatchRun run
            = check(Args({ "--suggest", "--jobs", jobs, "--custom", "words.vtc", "." }), site.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.outLines().size(), 3);
        // Looks only for the word, since the suggestions themselves depend on the installed
        // dictionaries.
        for (const QByteArray& line : run.outLines())
            QVERIFY2(line.contains("'mnue'"), line.constData());
    }
}

// Italian is found through the manifest Italian.vtd in the home folder, which points to a Hunspell
// dictionary that does not exist. The language name is thus accepted and the failure comes only on
// loading.
void TestBatchCheck::dictionaryThatCannotLoadStops()
{
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue</p>\n"));
    QVERIFY(program_->writeSettings("[Veriscribe]\r\nDictionary Language=Italian\r\n"));
    QVERIFY(program_->writeHomeFile(QStringLiteral("Italian.vtd"), "hunspell xx_NOWHERE\n"));
    const BatchRun run = check(Args({ "p.htm" }), site.path());
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("veriscribe: the main dictionary cannot be loaded: "), run.err.constData());
    // A single line break means that the message stands alone: no summary follows it.
    QCOMPARE(run.err.count('\n'), 1);
}

// The run starts in an unrelated folder, so the pages can only be found through the project's
// Directory. The project code is matched without regard to case: site finds SITE.
void TestBatchCheck::projectFromSettings()
{
    program_ = std::make_unique<BatchProgram>();
    const QByteArray ini
        = "[Settings]\r\nNumber of Projects=1\r\n[Projects]\r\nProject1=SITE\r\n[Project:SITE]\r\n"
          "Name=Site\r\nDirectory="
        + QFile::encodeName(kFixtures) + "/misspelled\r\nInclude Subdirectories=No\r\nFile Mask=*.htm\r\n";
    QVERIFY(program_->writeSettings(ini));
    TempSite elsewhere;
    const BatchRun run = check(Args({ "--project", "site" }), elsewhere.path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.outLines().size(), 7);
    // The page lies outside the working directory, so its path is absolute and only the end of the
    // line is compared.
    QVERIFY(run.outLines().first().endsWith("misspelled/index.htm:1:20: unknown word 'Tset'"));
    // Options override the project's settings.
    QCOMPARE(
        check(Args({ "--project", "SITE", "--mask", "*.html", "--allow-empty" }), elsewhere.path()).exitCode,
        0);
    // legacy.htm exists, but in the subfolder about. Replacing the mask leaves the project's
    // Include Subdirectories=No in force, so nothing is checked.
    QCOMPARE(
        check(Args({ "--project", "SITE", "--mask", "legacy.htm", "--allow-empty" }), elsewhere.path()).out,
        QByteArray());
    QCOMPARE(check(Args({ "--project", "SITE" }), elsewhere.path()).err,
        QByteArray("Checked 1 file, 23 words: 7 unknown words in 1 file.\n"));

    const BatchRun missing = check(Args({ "--project", "NOPE" }), elsewhere.path());
    QCOMPARE(missing.exitCode, 2);
    QCOMPARE(missing.err,
        "veriscribe: --project NOPE: the settings file "
            + QFile::encodeName(program_->homeFile("htmlquil.ini")) + " holds no such project\n");
}

// The words column lists the misspellings expected from the one page used below, where each
// belongs to a rule: zqxj to scripts, mnue to preformatted text, qwzx to text marked as not to be
// checked, WRODD to capitals, wrod2 to digits, pictre to ALT text. wrod is plain text and stays in
// each row. The word that is missing or extra in a failed row thus shows which rule went wrong.
void TestBatchCheck::settingsAndOptionsDecideWhatIsChecked_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("words");

    const QByteArray none;
    QTest::newRow("defaults") << none << Args({}) << QByteArray("mnue wrod pictre");
    QTest::newRow("--no-alt") << none << Args({ "--no-alt" }) << QByteArray("mnue wrod");
    QTest::newRow("ALT off in the settings")
        << QByteArray("Check ALT attributes of IMG tags=No") << Args({}) << QByteArray("mnue wrod");
    // A switch on the command line wins over the settings file: the settings drop pictre and --alt
    // brings it back.
    QTest::newRow("--alt over the settings") << QByteArray("Check ALT attributes of IMG tags=No")
                                             << Args({ "--alt" }) << QByteArray("mnue wrod pictre");
    QTest::newRow("--skip-code") << none << Args({ "--skip-code" }) << QByteArray("wrod pictre");
    QTest::newRow("code skipped in the settings")
        << QByteArray("Skip code and preformatted text=Yes") << Args({}) << QByteArray("wrod pictre");
    QTest::newRow("scripts checked in the settings")
        << QByteArray("Skip SCRIPT and STYLE contents=No") << Args({}) << QByteArray("zqxj mnue wrod pictre");
    QTest::newRow("capitals looked up in the settings")
        << QByteArray("Ignore Words in UPPERCASE=No") << Args({}) << QByteArray("mnue WRODD wrod pictre");
    QTest::newRow("words with digits looked up in the settings")
        << QByteArray("Ignore Words with Numbers=No") << Args({}) << QByteArray("mnue wrod wrod2 pictre");
    QTest::newRow("--no-marked") << none << Args({ "--no-marked" }) << QByteArray("mnue qwzx wrod pictre");
    QTest::newRow("marked text checked in the settings")
        << QByteArray("Skip text marked not to be checked=No") << Args({})
        << QByteArray("mnue qwzx wrod pictre");
    QTest::newRow("--marked over the settings") << QByteArray("Skip text marked not to be checked=No")
                                                << Args({ "--marked" }) << QByteArray("mnue wrod pictre");
    QTest::newRow("--no-uppercase") << none << Args({ "--no-uppercase" })
                                    << QByteArray("mnue WRODD wrod pictre");
    QTest::newRow("--uppercase over the settings")
        << QByteArray("Ignore Words in UPPERCASE=No") << Args({ "--uppercase" })
        << QByteArray("mnue wrod pictre");
    QTest::newRow("--no-numbers") << none << Args({ "--no-numbers" }) << QByteArray("mnue wrod wrod2 pictre");
    QTest::newRow("--numbers over the settings") << QByteArray("Ignore Words with Numbers=No")
                                                 << Args({ "--numbers" }) << QByteArray("mnue wrod pictre");
    QTest::newRow("--no-skip-code over the settings")
        << QByteArray("Skip code and preformatted text=Yes") << Args({ "--no-skip-code" })
        << QByteArray("mnue wrod pictre");
    QTest::newRow("--no-skip-script")
        << none << Args({ "--no-skip-script" }) << QByteArray("zqxj mnue wrod pictre");
    // Both the key and the value of --set are matched without regard to case.
    QTest::newRow("--set in any letter case")
        << none << Args({ "--set", "ignore words in uppercase=no", "--no-alt" })
        << QByteArray("mnue WRODD wrod");
    // The later option decides: --set asks for words with digits to be looked up, --numbers then
    // ignores them again, and wrod2 is not reported.
    QTest::newRow("a switch after --set wins")
        << none << Args({ "--set=Ignore Words with Numbers=No", "--numbers" })
        << QByteArray("mnue wrod pictre");
    // mnue goes with the <pre>, but qwzx stays because the settings want marked text checked: the
    // two rules do not affect each other.
    QTest::newRow("--skip-code leaves marked text to its option")
        << QByteArray("Skip text marked not to be checked=No") << Args({ "--skip-code" })
        << QByteArray("qwzx wrod pictre");
}

void TestBatchCheck::settingsAndOptionsDecideWhatIsChecked()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, words);
    program_ = std::make_unique<BatchProgram>();
    // Rows without settings write nothing, and so show the program's defaults.
    if (!settings.isEmpty())
        QVERIFY(program_->writeSettings("[Veriscribe]\r\n" + settings + "\r\n"));
    TempSite site;
    // The inner <div> carries no mark of its own, so qwzx is skipped only if the outer mark is
    // inherited. The words after both end tags must be checked again.
    QVERIFY(site.write(QStringLiteral("p.htm"),
        "<script>zqxj();</script><pre>mnue</pre><div spellcheck=\"false\"><div>qwzx</div></div> WRODD wrod "
        "wrod2\n<img src=x.png alt=\"a pictre\">\n"));
    const BatchRun run = check(args << QStringLiteral("--unique") << QStringLiteral("p.htm"), site.path());
    QByteArrayList found;
    // With --unique a line opens with the word, followed by a tab, so the first field is the word.
    for (const QByteArray& line : run.outLines())
        found << line.split('\t').first();
    QByteArrayList wanted = words.split(' ');
    // Both lists are sorted, so a row may name its words in any order. A word printed twice would
    // still fail, as the lengths must match.
    std::sort(found.begin(), found.end());
    std::sort(wanted.begin(), wanted.end());
    QCOMPARE(found, wanted);
}

// ALT text has a switch apart from that of other attribute text: --no-attributes leaves pictre in
// place, and --no-alt leaves titel.
void TestBatchCheck::attributeTextSwitches_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("words");

    const QByteArray none;
    const QByteArray off = "Check attribute text=No";
    QTest::newRow("defaults") << none << Args({}) << QByteArray("titel pictre wrod");
    QTest::newRow("--no-attributes") << none << Args({ "--no-attributes" }) << QByteArray("pictre wrod");
    QTest::newRow("off in the settings") << off << Args({}) << QByteArray("pictre wrod");
    QTest::newRow("--attributes over the settings")
        << off << Args({ "--attributes" }) << QByteArray("titel pictre wrod");
    QTest::newRow("--no-alt leaves the title") << none << Args({ "--no-alt" }) << QByteArray("titel wrod");
}

void TestBatchCheck::attributeTextSwitches()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, words);
    program_ = std::make_unique<BatchProgram>();
    if (!settings.isEmpty())
        QVERIFY(program_->writeSettings("[Veriscribe]\r\n" + settings + "\r\n"));
    TempSite site;
    QVERIFY(site.write(
        QStringLiteral("p.htm"), "<img src=x.png title=\"a titel\" alt=\"a pictre\"><p>wrod</p>\n"));
    const BatchRun run = check(args << QStringLiteral("p.htm"), site.path());
    QByteArrayList found;
    // The word is what stands between the first two quotes of the line, here titel, pictre or
    // wrod.
    for (const QByteArray& line : run.outLines())
        found << line.split('\'').at(1);
    // Nothing is sorted here, so a row must list its words in page order, with the title before
    // the ALT text.
    QCOMPARE(found, words.split(' '));
}

// A comment switch holds in the batch check as in the run; one that is none
// is noted on standard error, where it stands.
void TestBatchCheck::commentSwitchesAndNotes()
{
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    // The first line holds three valid switches: one makes qwzx known, OFF in capitals silences
    // wrod, and on resumes checking. The second has "of", which must switch nothing, so mnue is
    // reported. That comment starts at column 3 and is 23 characters long, which puts mnue at 26.
    QVERIFY(site.write(QStringLiteral("p.htm"),
        "<!-- spellcheck: words qwzx -->qwzx <!-- SPELLCHECK: OFF -->wrod<!-- spellcheck: on -->\n"
        "  <!-- spellcheck: of -->mnue\n"));
    const BatchRun run = check(Args({ "p.htm" }), site.path());
    QCOMPARE(run.out, QByteArray("p.htm:2:26: unknown word 'mnue'\n"));
    // The two words are qwzx and mnue: an accepted word is counted, while wrod, where checking is
    // off, is not.
    QCOMPARE(run.err,
        QByteArray(
            "p.htm:2:3: note: this comment is no spell-check switch; it is read as an ordinary comment\n"
            "Checked 1 file, 2 words: 1 unknown word in 1 file.\n"));
    QCOMPARE(run.exitCode, 1);
}

// A German block in an English site: its misspelled word is found and its
// correct words are not; a language with no dictionary is noted once per
// page on standard error and checked in the main language; JSON names the
// language of each finding; the same with many jobs and from the cache.
void TestBatchCheck::pageLanguage()
{
    if (!HasHunspell("de_DE"))
        QSKIP("the German Hunspell dictionary is not installed");
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    // The literal is broken after \x9f because the next letter, e, is a hex digit and would be
    // read as part of the escape. The bytes before it are ü and ß, one column each, so Berlinn is
    // at 32.
    QVERIFY(site.write(QStringLiteral("p.htm"),
        "<p>Haus mnue</p>\n<div lang=\"de\"><p title=\"Gr\xc3\xbc\xc3\x9f"
        "e Berlinn\">Das Haus ist "
        "sch\xc3\xb6n, Fehlerr.</p></div>\n<p lang=\"tlh\">Qapla</p><p lang=\"tlh\">x</p>\n"));
    const QByteArray found = "p.htm:1:4: unknown word 'Haus'\n"
                             "p.htm:1:9: unknown word 'mnue'\n"
                             "p.htm:2:32: unknown word 'Berlinn' in the title of <p>\n"
                             "p.htm:2:61: unknown word 'Fehlerr'\n"
                             "p.htm:3:15: unknown word 'Qapla'\n";
    const QByteArray note = "p.htm: note: No dictionary for language tlh; checked as English (universal)\n";
    const BatchRun run = check(Args({ "p.htm" }), site.path());
    QCOMPARE(run.out, found);
    QCOMPARE(run.err, note + "Checked 1 file, 11 words: 5 unknown words in 1 file.\n");
    QCOMPARE(check(Args({ "--jobs", "4", "--page-lang", "p.htm" }), site.path()).out, found);
    // The first run with --cache fills the file and the next one uses it. The note has to be kept
    // with the findings, or a cached page would lose it.
    QCOMPARE(check(Args({ "--cache", "findings.cache", "p.htm" }), site.path()).err, run.err);
    const BatchRun cached = check(Args({ "--cache", "findings.cache", "p.htm" }), site.path());
    QCOMPARE(cached.out, found);
    QCOMPARE(cached.err, run.err);

    const BatchRun json = check(Args({ "--format", "json", "p.htm" }), site.path());
    QStringList langs;
    for (const QByteArray& line : json.out.split('\n')) {
        // The searched text is nine characters long, so at + 9 is the first letter of the code and
        // the next quote ends it. One value is taken per line, which relies on each finding having
        // its own line.
        const qsizetype at = line.indexOf("\"lang\": \"");
        if (at >= 0)
            langs << QString::fromUtf8(line.mid(at + 9, line.indexOf('"', at + 9) - at - 9));
    }
    // Qapla stands in a tlh paragraph but is listed as en, the language it was actually checked
    // in.
    QCOMPARE(langs, (QStringList { "en", "en", "de", "de", "en" }));

    // Off: the German words are English words nobody knows, and nothing is noted.
    const BatchRun off = check(Args({ "--no-page-lang", "p.htm" }), site.path());
    QVERIFY2(off.out.contains("unknown word 'Das'"), off.out.constData());
    QVERIFY(!off.err.contains("No dictionary"));
}

void TestBatchCheck::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("--help") << QStringList { "--help" } << QByteArray("Usage: veriscribe ");
    QTest::newRow("check --help") << QStringList { "check", "--help" }
                                  << QByteArray("Usage: veriscribe check ");
    // No PATH is given, which would otherwise be a usage error: the request for help goes first,
    // even after other options.
    QTest::newRow("check -h after options")
        << QStringList { "check", "--jobs", "2", "-h" } << QByteArray("Usage: veriscribe check ");
    // The line break belongs to the expected start, so nothing may follow the version on its line.
    QTest::newRow("--version") << QStringList { "--version" }
                               << QByteArray("veriscribe " VERISCRIBE_VERSION_TEXT "\n");
}

void TestBatchCheck::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, start);
    program_ = std::make_unique<BatchProgram>();
    const BatchRun run = check(args, kFixtures);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(start), run.out.constData());
    QCOMPARE(run.err, QByteArray());
}

// Matching no file ends with exit code 2, since 0 would look the same as a site without
// misspellings. The message names what was searched and the mask in force, which is *.htm* when
// none is given.
void TestBatchCheck::checkOfNothingFails_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("empty folder") << Args({ "empty" })
                                  << QByteArray("veriscribe: no file matched: empty with mask '*.htm*'\n");
    QTest::newRow("mask matching nothing")
        << Args({ "--mask", "*.html", "site" })
        << QByteArray("veriscribe: no file matched: site with mask '*.html'\n");
    QTest::newRow("project's mask replaced")
        << Args({ "--project", "WEB1", "--mask", "*.html" })
        << QByteArray("veriscribe: no file matched: project WEB1 (site) with mask '*.html'\n");
}

void TestBatchCheck::checkOfNothingFails()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    program_ = std::make_unique<BatchProgram>();
    TempSite work;
    QVERIFY(work.write(QStringLiteral("site/index.htm"), "<p>mnue</p>\n"));
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("empty"))));
    QVERIFY(program_->writeSettings("[Settings]\r\nNumber of Projects=1\r\n[Projects]\r\nProject1=WEB1\r\n"
                                    "[Project:WEB1]\r\nName=Web\r\nDirectory=site\r\n"
                                    "Include Subdirectories=Yes\r\nFile Mask=*.htm\r\n"));
    const BatchRun run = check(args, work.path());
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    // Compared in full, so no summary may follow the message. With --allow-empty the summary takes
    // its place.
    QCOMPARE(run.err, message);
    // Scripts that mean it say so.
    const BatchRun allowed = check(QStringList(args) << QStringLiteral("--allow-empty"), work.path());
    QCOMPARE(allowed.exitCode, 0);
    QCOMPARE(allowed.err, QByteArray("Checked 0 files, 0 words: no unknown words.\n"));
}

// colour and color tell the dictionaries apart: American flags colour, British flags color, and
// English, which joins both, flags neither. mnue is in none of them and shows that the check took
// place.
void TestBatchCheck::languageNamesAUserSees_data()
{
    // The rows pass the name as a plain literal, which Qt Test stores as a QString, so the column
    // must have that type.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("words"); // what the language flags of "colour color mnue"

    QTest::newRow("table entry") << "English (US only)" << QByteArray("colour mnue");
    QTest::newRow("table entry in other case") << "english (uk only)" << QByteArray("color mnue");
    QTest::newRow("manifest name") << "English" << QByteArray("mnue");
    QTest::newRow("manifest name American") << "American" << QByteArray("colour mnue");
    QTest::newRow("manifest name in other case") << "bRITISH" << QByteArray("color mnue");
    QTest::newRow("manifest file") << "British.vtd" << QByteArray("color mnue");
    QTest::newRow("Hunspell name") << "en_GB" << QByteArray("color mnue");
    QTest::newRow("Hunspell name in other case") << "EN_us" << QByteArray("colour mnue");
    // Case and the hyphen are both forgiven: en-us and EN_us mean en_US.
    QTest::newRow("Hunspell name with a hyphen") << "en-us" << QByteArray("colour mnue");
}

void TestBatchCheck::languageNamesAUserSees()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, words);
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>colour color mnue</p>\n"));
    const BatchRun run = check(QStringList { "check", "--unique", "--lang", name, "p.htm" }, site.path());
    QVERIFY2(run.exitCode == 1, run.err.constData());
    QByteArrayList found;
    for (const QByteArray& line : run.outLines())
        found << line.split('\t').first();
    std::sort(found.begin(), found.end());
    // Only the found words are sorted, so a row must list its words in byte order, color or colour
    // before mnue.
    QCOMPARE(found.join(' '), words);
}

void TestBatchCheck::listLanguagesNamesTheDictionaries()
{
    program_ = std::make_unique<BatchProgram>();
    const BatchRun run = check(Args({ "--list-languages" }), kFixtures);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QList<QByteArray> lines = run.outLines();
    // The fields are the language, its manifest name and the Hunspell dictionaries it uses. The
    // first two are padded to 21 and 10 characters, so the spaces in the expected lines matter.
    QVERIFY2(lines.contains("English (universal)  English   en_US en_GB"), run.out.constData());
    QVERIFY2(lines.contains("English (US only)    American  en_US"), run.out.constData());
    QVERIFY2(lines.contains("English (UK only)    British   en_GB"), run.out.constData());
    // A dictionary that is not installed is named as missing.
    QVERIFY(program_->writeHomeFile(QStringLiteral("Italian.vtd"), "hunspell xx_NOWHERE\n"));
    QVERIFY2(check(Args({ "--list-languages" }), kFixtures)
                 .outLines()
                 .contains("Italian              Italian   xx_NOWHERE (not installed)"),
        run.out.constData());
}

void TestBatchCheck::messagesSayWhatFailed_data()
{
    // kind: 0 a symlink loop "la", 1 a page whose name holds a line break, 2 a name that is not UTF-8.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("symlink loop") << 0 << QByteArray("la") << 2 << QByteArray()
                                  << QByteArray("veriscribe: la: too many levels of symbolic links\n");
    // The line break in the name is printed as \x0a, so that a finding still fills exactly one
    // line.
    QTest::newRow("line break in a name named")
        << 1 << QByteArray("a\nb.htm") << 1 << QByteArray("a\\x0ab.htm:1:4: unknown word 'mnue'\n")
        << QByteArray();
    QTest::newRow("line break in a name walked")
        << 1 << QByteArray(".") << 1 << QByteArray("a\\x0ab.htm:1:4: unknown word 'mnue'\n") << QByteArray();
    QTest::newRow("name that is not UTF-8 named")
        << 2 << QByteArray("x\xff.htm") << 2 << QByteArray()
        << QByteArray("veriscribe: x\\xff.htm: a name that is not valid UTF-8 is not checked\n");
    // A bad name met while walking is only counted, under the folder that was named; given on the
    // command line, it gets a message of its own with the byte shown as \xff.
    QTest::newRow("name that is not UTF-8 walked")
        << 2 << QByteArray(".") << 2 << QByteArray()
        << QByteArray("veriscribe: .: 1 name that is not valid UTF-8 cannot be checked\n");
}

void TestBatchCheck::messagesSayWhatFailed()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, named);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    program_ = std::make_unique<BatchProgram>();
    TempSite site;
    // Paths are built as bytes here because the name with \xff cannot pass through a QString
    // unchanged.
    const QByteArray dir = QFile::encodeName(site.path()) + '/';
    // Declared outside the branch so that the object made there lives until the program has run.
    // Being declared after site, it is also destroyed before it.
    std::optional<RawNameFile> raw;
    if (kind == 0) {
        // Two relative links that point at each other. The first is made before its target exists,
        // which symlink() allows.
        QCOMPARE(::symlink("lb", (dir + "la").constData()), 0);
        QCOMPARE(::symlink("la", (dir + "lb").constData()), 0);
    } else {
        // A page without misspellings, so that findings on standard output can only come from the
        // file with the raw name.
        QVERIFY(site.write(QStringLiteral("ok.htm"), "<p>fine</p>\n"));
        // Made from the bytes: Qt would turn the name into valid UTF-8.
        raw.emplace(dir + (kind == 1 ? "a\nb.htm" : "x\xff.htm"), "<p>mnue</p>\n");
        QVERIFY(raw->ok());
    }
    // Arguments as bytes, as a shell hands them over.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VERISCRIBE_HOME"), program_->home());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(site.path());
    // The name travels as base64, plain ASCII that a QString keeps intact, and the shell turns it
    // back into bytes. $0 is the program and $1 the encoded name. The quotes keep a line break
    // inside the name, though $(...) would drop one at its end. exec puts the program in the
    // shell's place, so the exit code read below is its own.
    process.start(QStringLiteral("sh"),
        { QStringLiteral("-c"), QStringLiteral("exec \"$0\" check \"$(printf '%s' \"$1\" | base64 -d)\""),
            QStringLiteral(VERISCRIBE_PROGRAM_DIR "/veriscribe"), QString::fromLatin1(named.toBase64()) });
    QVERIFY(process.waitForFinished(60000));
    const QByteArray stderrText = process.readAllStandardError();
    QCOMPARE(process.readAllStandardOutput(), out);
    // Only the start is compared, as a summary may follow. An empty err matches any text, so those
    // rows are decided by standard output and the exit code.
    QVERIFY2(stderrText.startsWith(err), stderrText.constData());
    QCOMPARE(process.exitCode(), exitCode);
}

// Makes a main() around QCoreApplication, so the tests themselves need no display either. The moc
// output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBatchCheck)
#include "tst_batch_check.moc"
