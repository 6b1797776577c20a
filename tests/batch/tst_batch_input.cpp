/*
 * Feeds the "check" command its pages, or a list of page names, through standard input or a list
 * file, and compares exit status, standard output and standard error with the expected bytes. The
 * tests share one BatchProgram, while each declares its own TempSite, so pages written by one are
 * not there for another. The table-driven tests take their rows from the slot of the same name
 * ending in _data. Expected exit statuses are 0 for no unknown words, 1 for unknown words, and 2
 * when something could not be checked or the command line is wrong.
 */
#include "batch_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Pages and lists of pages from a pipe: "check -" and "--files-from".
class TestBatchInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void standardInputIsOnePage();
    void standardInputThatIsNotText();
    void filesFromList_data();
    void filesFromList();
    void filesFromMissingEntryFailsButChecksTheRest();
    void filesFromGitDiff();
    void badInputIsAUsageError_data();
    void badInputIsAUsageError();

private:
    BatchProgram program_;
};

void TestBatchInput::initTestCase()
{
    // A skip in initTestCase skips the test functions after it too; their expected words hold only
    // with this dictionary.
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        QSKIP("the English Hunspell dictionaries are not installed");
    QVERIFY(program_.isValid());
}

void TestBatchInput::standardInputIsOnePage()
{
    TempSite site;
    // A page with its own misspelling lies in the directory, so the exact output below also shows
    // that "-" alone reads nothing from disk.
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>wrod</p>\n"));
    const QByteArray page = "<p>fine</p>\n<p>mnue</p>\n";
    const BatchRun plain = program_.runWith({ "check", "-" }, site.path(), page);
    QCOMPARE(plain.exitCode, 1);
    // Lines and columns count from 1: "<p>" fills columns 1 to 3 of the second line, so the word
    // starts at 2:4.
    QCOMPARE(plain.out, QByteArray("-:2:4: unknown word 'mnue'\n"));

    // Named as asked, in its place among the other paths.
    const BatchRun named
        = program_.runWith({ "check", "--stdin-name", "site/new page.htm", "-", "a.htm" }, site.path(), page);
    QCOMPARE(named.exitCode, 1);
    QCOMPARE(named.out,
        QByteArray("site/new page.htm:2:4: unknown word 'mnue'\n"
                   "a.htm:1:4: unknown word 'wrod'\n"));
    // The three words are "fine" and "mnue" from the pipe and "wrod" from a.htm.
    QCOMPARE(named.err, QByteArray("Checked 2 files, 3 words: 2 unknown words in 2 files.\n"));

    // A clean page passes; an empty one is a page of no words.
    QCOMPARE(program_.runWith({ "check", "-" }, site.path(), "<p>fine words</p>").exitCode, 0);
    // Empty input still counts as one file checked and passes, whereas an empty list of names,
    // tested further down, exits with 2.
    const BatchRun empty = program_.runWith({ "check", "-" }, site.path(), QByteArray());
    QCOMPARE(empty.exitCode, 0);
    QCOMPARE(empty.err, QByteArray("Checked 1 file, 0 words: no unknown words.\n"));
}

void TestBatchInput::standardInputThatIsNotText()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>wrod</p>\n"));
    // The bytes hold NULs, at which a constructor without a length would stop: 1 + 3 + 3 + 1 makes
    // the 8. The literal is split after \x7f because the E of "ELF" is a hex digit and would join
    // the escape.
    const BatchRun run = program_.runWith({ "check", "-", "a.htm" }, site.path(),
        QByteArray("\x7f"
                   "ELF\0\0\0\x02",
            8));
    // The refused page decides the status, 2 and not the 1 that "wrod" alone would give, but a.htm
    // is still checked and reported.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray("a.htm:1:4: unknown word 'wrod'\n"));
    QVERIFY2(run.err.startsWith("veriscribe: -: binary data, not an HTML page\n"), run.err.constData());

    // A page declaring UTF-8 that is not is refused as a file is.
    const BatchRun bad = program_.runWith(
        { "check", "--stdin-name", "in.htm", "-" }, site.path(), "<meta charset=\"utf-8\"><p>caf\xe9</p>");
    // In UTF-8 the byte E9 opens a three-byte sequence, which the "<" after it cannot continue.
    QCOMPARE(bad.exitCode, 2);
    QVERIFY2(bad.err.startsWith("veriscribe: in.htm: not valid UTF-8"), bad.err.constData());
}

void TestBatchInput::filesFromList_data()
{
    // args follows "check"; list is piped in or, with listInFile, written to list.txt; out is the
    // whole of standard output. The test expects exit status 1 from each row, so a new row has to
    // report at least one word.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("listInFile");
    QTest::addColumn<QByteArray>("out");

    const QByteArray both = "a b.htm:1:4: unknown word 'wrod'\n"
                            "sub/c.html:1:4: unknown word 'mnue'\n";
    // Names the mask does not match (a style sheet, a text file) are left out.
    QTest::newRow("lines") << QStringList { "--files-from", "-" }
                           << QByteArray("a b.htm\nstyle.css\nsub/c.html\n") << false << both;
    QTest::newRow("lines ending in CR LF, blank lines")
        << QStringList { "--files-from", "-" } << QByteArray("a b.htm\r\n\r\nsub/c.html\r\n") << false
        << both;
    // The last name has no line end and must be read all the same.
    QTest::newRow("in a file") << QStringList { "--files-from", "list.txt" }
                               << QByteArray("a b.htm\nnotes.txt\nsub/c.html") << true << both;
    // The explicit length carries the list past its first NUL. In the report the line break inside
    // the name is written as \x0a, which keeps one finding on one line.
    QTest::newRow("NUL-separated, a line break in a name")
        << QStringList { "-0", "--files-from=-" } << QByteArray("a b.htm\0odd\nname.htm\0", 22) << false
        << QByteArray("a b.htm:1:4: unknown word 'wrod'\n"
                      "odd\\x0aname.htm:1:4: unknown word 'zqxj'\n");
    QTest::newRow("a directory listed is walked") << QStringList { "--files-from",
        "-" } << QByteArray("sub\n") << false << QByteArray("sub/c.html:1:4: unknown word 'mnue'\n");
    // The given mask takes the place of the usual one: style.css is now checked and "a b.htm" left
    // out.
    QTest::newRow("--mask chooses the pages")
        << QStringList { "--mask", "*.css", "--files-from", "-" } << QByteArray("a b.htm\nstyle.css\n")
        << false << QByteArray("style.css:1:4: unknown word 'Colr'\n");
}

void TestBatchInput::filesFromList()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, list);
    QFETCH(bool, listInFile);
    QFETCH(QByteArray, out);
    TempSite site;
    // The misspelling differs from file to file, so the output tells which files were read.
    QVERIFY(site.write(QStringLiteral("a b.htm"), "<p>wrod</p>\n"));
    QVERIFY(site.write(QStringLiteral("sub/c.html"), "<p>mnue</p>\n"));
    QVERIFY(site.write(QStringLiteral("odd\nname.htm"), "<p>zqxj</p>\n"));
    QVERIFY(site.write(QStringLiteral("style.css"), "<p>Colr</p>\n"));
    QVERIFY(site.write(QStringLiteral("notes.txt"), "<p>Wrng</p>\n"));
    if (listInFile)
        QVERIFY(site.write(QStringLiteral("list.txt"), list));
    // With the list in a file standard input stays empty, so the names can come from list.txt
    // alone.
    const BatchRun run
        = program_.runWith(QStringList { "check" } + args, site.path(), listInFile ? QByteArray() : list);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 1);
}

void TestBatchInput::filesFromMissingEntryFailsButChecksTheRest()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>wrod</p>\n"));
    QVERIFY(site.write(QStringLiteral("b.htm"), "<p>fine</p>\n"));
    const BatchRun run
        = program_.runWith({ "check", "--files-from", "-" }, site.path(), "a.htm\ngone.htm\nb.htm\n");
    // The missing name outranks the unknown word: 2, not 1.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray("a.htm:1:4: unknown word 'wrod'\n"));
    // The two files and two words are those of a.htm and b.htm; gone.htm is counted apart, as a
    // path.
    QCOMPARE(run.err,
        QByteArray("veriscribe: gone.htm: no such file or directory\n"
                   "Checked 2 files, 2 words: 1 unknown word in 1 file; 1 path could not be checked.\n"));

    // In JSON the missing entry is among the errors, the others among the files.
    const BatchRun json = program_.runWith(
        { "check", "--format", "json", "--files-from", "-" }, site.path(), "gone.htm\nb.htm\n");
    QCOMPARE(json.exitCode, 2);
    const QJsonObject doc = QJsonDocument::fromJson(json.out).object();
    // b.htm is listed although it has no unknown word.
    QCOMPARE(doc.value("files").toArray().size(), 1);
    QCOMPARE(
        doc.value("errors").toArray().at(0).toObject().value("file").toString(), QStringLiteral("gone.htm"));

    // An empty list checks nothing: a failure unless asked to pass.
    QCOMPARE(program_.runWith({ "check", "--files-from", "-" }, site.path(), "").exitCode, 2);
    // notes.txt is not written to this site, yet no error is expected: the mask leaves the name
    // out, and --allow-empty lets the list that is then empty pass.
    QCOMPARE(program_.runWith({ "check", "--allow-empty", "--files-from", "-" }, site.path(), "notes.txt\n")
                 .exitCode,
        0);
}

// The CI idiom: the pages a change touched, named relative to the current
// directory as git names them; nothing is written into the repository.
void TestBatchInput::filesFromGitDiff()
{
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        QSKIP("git is not installed");
    TempSite repo;
    QVERIFY(repo.write(QStringLiteral("site/index.html"), "<p>fine</p>\n"));
    QVERIFY(repo.write(QStringLiteral("site/about.html"), "<p>fine</p>\n"));
    QVERIFY(repo.write(QStringLiteral("README.md"), "Nothng\n"));
    // The commit is the state the later writes differ from; index.html is not touched again, so
    // the diff leaves it out.
    QVERIFY(Git(repo.path(), { "init", "-q" }));
    QVERIFY(Git(repo.path(), { "add", "." }));
    QVERIFY(Git(repo.path(), { "commit", "-qm", "first" }));
    QVERIFY(repo.write(QStringLiteral("site/about.html"), "<p>fine</p>\n<p>Teh end</p>\n"));
    QVERIFY(repo.write(QStringLiteral("README.md"), "Nothng new\n"));
    QByteArray changed;
    QVERIFY(Git(repo.path(), { "diff", "--name-only" }, &changed));
    // Pins what git prints before it is used as input. README.md has a misspelling of its own, so
    // the run below would report it if the mask let it through.
    QCOMPARE(changed, QByteArray("README.md\nsite/about.html\n"));
    QByteArray statusBefore;
    // --ignored lists files that ignore rules would hide, so a stray file of that kind would show
    // up as well.
    QVERIFY(Git(repo.path(), { "status", "--porcelain", "--ignored" }, &statusBefore));

    const BatchRun run = program_.runWith({ "check", "--files-from", "-" }, repo.path(), changed);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("site/about.html:2:4: unknown word 'Teh'\n"));
    QByteArray statusAfter;
    QVERIFY(Git(repo.path(), { "status", "--porcelain", "--ignored" }, &statusAfter));
    QCOMPARE(statusAfter, statusBefore);
}

void TestBatchInput::badInputIsAUsageError_data()
{
    // err is the whole of standard error, not just its beginning.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");
    // Both would have to read the same stream, so the combination is refused.
    QTest::newRow("standard input twice")
        << QStringList { "--files-from", "-", "-" }
        << QByteArray(
               "veriscribe: check: standard input gives either the list of --files-from - or a page '-', "
               "not both\n");
    QTest::newRow("list that cannot be read")
        << QStringList { "--files-from", "nolist.txt" }
        << QByteArray("veriscribe: --files-from nolist.txt: cannot be read: No such file or directory\n");
    QTest::newRow("with a project") << QStringList { "--project", "WEB", "--files-from", "-" }
                                    << QByteArray(
                                           "veriscribe: check: --project checks a project's files; give no "
                                           "--files-from with it\n");
    // The option stands last, with nothing after it to be its value.
    QTest::newRow("--stdin-name without a value") << QStringList { "-",
        "--stdin-name" } << QByteArray("veriscribe: check: --stdin-name needs a value\n");
}

void TestBatchInput::badInputIsAUsageError()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    TempSite site;
    // The piped a.htm does not exist in the empty site, and the exact messages do not mention it:
    // the command line is refused before the list is followed.
    const BatchRun run = program_.runWith(QStringList { "check" } + args, site.path(), "a.htm\n");
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, err);
    QVERIFY(run.out.isEmpty());
}

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestBatchInput)
#include "tst_batch_input.moc"
