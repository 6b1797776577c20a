/*
 * Checks how a site's veriscribe.ini is found, how it ranks between the program's own settings and
 * the command line, and what happens when it is wrong. The tests build a scratch site with
 * makeRepository, add settings and word lists, run "check" in it and mostly compare the reported
 * words, which Words cuts out of the output. Which words of kPage are reported depends on the
 * options, so the list shows which settings were in force. TreeDigest, taken before and after a
 * run, shows whether the site was left alone. init makes a new BatchProgram before each test
 * function and data row, so settings written by one do not reach the next.
 */
#include "batch_process.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTest>

#include <memory>

namespace {

// A scratch repository: ".git" at its root, a page with one word of each
// kind the options decide about, two directories deep.
const QByteArray kPage = "<p>WRODD wrod2 zorblax mnue</p>\n<img src=x.png alt=\"a pictre\">\n";
// The depth leaves room for site files and .git marks at the root, in docs and beside the page.
const QString kPagePath = QStringLiteral("docs/guide/p.htm");

// Starts the list with "check"; Args({}) gives the bare command, to which callers append paths
// built at run time.
QStringList Args(std::initializer_list<const char*> items)
{
    QStringList args { QStringLiteral("check") };
    for (const char* item : items)
        args << QString::fromUtf8(item);
    return args;
}

// The words reported, in order.
QByteArrayList Words(const BatchRun& run)
{
    QByteArrayList words;
    // Splitting "p.htm:1:4: unknown word 'mnue'" at the quotes gives three parts, the word being
    // part 1. A path with an apostrophe in it would shift the parts, so the test paths have none.
    // A line without quotes gives an empty word, which makes the comparison fail.
    for (const QByteArray& line : run.outLines())
        words << line.split('\'').value(1);
    return words;
}

// Every file's path and bytes: what the check must leave as it found.
QByteArray TreeDigest(const QString& root)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hidden entries and directories are included, so a new dot file or an empty directory changes
    // the digest too.
    QDirIterator it(
        root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    // QDirIterator promises no order; without sorting, two digests of the same tree could differ.
    paths.sort();
    for (const QString& path : paths) {
        hash.addData(path.toUtf8());
        QFile file(path);
        // A directory cannot be opened for reading and adds just its path.
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
    }
    return hash.result();
}

} // namespace

class TestBatchSite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init before each row of a table as well, not just once for each function.
    void init() { program_ = std::make_unique<BatchProgram>(); }
    void siteFileFound_data();
    void siteFileFound();
    void precedenceAndShowSettings();
    void wordListIsTheSitesDictionary();
    void badSiteFile_data();
    void badSiteFile();
    void changedSiteAnswersNotFromTheCache();

private:
    BatchRun check(const QStringList& args, const QString& dir) { return program_->run(args, dir); }
    bool makeRepository(TempSite& site)
    {
        // The empty .git directory marks the root, which also keeps a site file somewhere above
        // the temporary directory out of the tests. mkdir fails when the directory exists, so this
        // is called once for a site.
        return QDir(site.path()).mkdir(QStringLiteral(".git")) && site.write(kPagePath, kPage);
    }

    std::unique_ptr<BatchProgram> program_; // a fresh program directory for each test
};

void TestBatchSite::initTestCase()
{
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        QSKIP("the English Hunspell dictionaries are not installed");
}

void TestBatchSite::siteFileFound_data()
{
    // Site files (path: content) written into the repository, the directory
    // the check runs in, and the words it reports.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("workingDir");
    QTest::addColumn<QByteArray>("words");

    // This option is the probe: "No" brings WRODD into the report, "Yes" gives the same words as
    // no site file at all.
    const QString upperOff = QStringLiteral("[Veriscribe]\nIgnore Words in UPPERCASE=No\n");
    const QString upperOn = QStringLiteral("[Veriscribe]\nIgnore Words in UPPERCASE=Yes\n");
    // Without a site file WRODD, in capitals, and wrod2, with a digit, are passed over, while
    // "pictre" in the ALT text is reported.
    QTest::newRow("none") << QStringList {} << QString() << QByteArray("zorblax mnue pictre");
    // The file is found by going up from docs/guide.
    QTest::newRow("at the root, checked from a subdirectory")
        << QStringList { QStringLiteral("veriscribe.ini:") + upperOff } << QStringLiteral("docs/guide")
        << QByteArray("WRODD zorblax mnue pictre");
    // The check runs at the root here, so the search has to start from the checked page and not
    // from the working directory.
    QTest::newRow("in the checked directory")
        << QStringList { QStringLiteral("docs/guide/veriscribe.ini:") + upperOff } << QString()
        << QByteArray("WRODD zorblax mnue pictre");
    // Were the root's file read in place of the nearer one, WRODD would be reported.
    QTest::newRow("the nearest wins") << QStringList { QStringLiteral("veriscribe.ini:") + upperOff,
        QStringLiteral("docs/veriscribe.ini:") + upperOn }
                                      << QString() << QByteArray("zorblax mnue pictre");
    // Writing docs/.git/HEAD creates the .git directory in docs. The search ends there and does
    // not reach the root's file, so WRODD stays out.
    QTest::newRow("not above a .git directory")
        << QStringList { QStringLiteral("veriscribe.ini:") + upperOff, QStringLiteral("docs/.git/HEAD:x") }
        << QString() << QByteArray("zorblax mnue pictre");
    // In worktrees and submodules git keeps a file named .git in place of the directory; it has to
    // end the search too.
    QTest::newRow("not above a .git file")
        << QStringList { QStringLiteral("veriscribe.ini:") + upperOff, QStringLiteral("docs/.git:gitdir: x") }
        << QString() << QByteArray("zorblax mnue pictre");
    // The directory holding the mark is still searched itself. The text in the .git file plays no
    // part.
    QTest::newRow("a .git beside the site file is the root")
        << QStringList { QStringLiteral("docs/veriscribe.ini:") + upperOff, QStringLiteral("docs/.git:x") }
        << QString() << QByteArray("WRODD zorblax mnue pictre");
}

void TestBatchSite::siteFileFound()
{
    QFETCH(QStringList, files);
    QFETCH(QString, workingDir);
    QFETCH(QByteArray, words);
    TempSite site;
    QVERIFY(makeRepository(site));
    for (const QString& file : files) {
        // Cut at the first colon, so the content may hold more of them: "docs/.git:gitdir: x" is
        // the path "docs/.git" with the content "gitdir: x".
        const qsizetype colon = file.indexOf(QLatin1Char(':'));
        QVERIFY(site.write(file.left(colon), file.mid(colon + 1).toUtf8()));
    }
    const QString dir = site.filePath(workingDir);
    // From docs/guide this is "p.htm", from the root "docs/guide/p.htm".
    const QString page = QDir(dir).relativeFilePath(site.filePath(kPagePath));
    const BatchRun run = check(Args({}) << page, dir);
    QVERIFY2(!run.crashed && run.exitCode == 1, run.err.constData());
    QCOMPARE(Words(run), words.split(' '));
}

// The program's settings, then the site file, then the command line.
void TestBatchSite::precedenceAndShowSettings()
{
    TempSite site;
    QVERIFY(makeRepository(site));
    QVERIFY(
        program_->writeSettings("[Veriscribe]\r\nIgnore Words in UPPERCASE=No\r\n"
                                "Ignore Words with Numbers=No\r\nCheck ALT attributes of IMG tags=No\r\n"));
    QVERIFY(site.write(QStringLiteral("veriscribe.ini"),
        "; the site's own settings\n[Veriscribe]\nIgnore Words in UPPERCASE=yes\n"
        "Ignore Words with Numbers=Yes\n[Project]\nFile Mask=*.htm\n"));
    const QStringList overSite = { QStringLiteral("--no-numbers"), QStringLiteral("docs") };

    const BatchRun run = check(Args({}) << overSite, site.path());
    QCOMPARE(run.exitCode, 1);
    // WRODD is out because the site's Yes overrides the settings' No. wrod2 is in because
    // --no-numbers overrides the site's Yes. "pictre" is out because the ALT option is set in the
    // program's settings alone, where it is No.
    QCOMPARE(Words(run), QByteArray("wrod2 zorblax mnue").split(' '));

    const BatchRun shown = check(Args({ "--show-settings" }) << overSite, site.path());
    // The status is 0 although the same path has unknown words.
    QCOMPARE(shown.exitCode, 0);
    const QString siteFile = site.filePath(QStringLiteral("veriscribe.ini"));
    const QByteArrayList lines = shown.outLines();
    const QByteArrayList wanted = {
        "Site file: " + siteFile.toUtf8(),
        "Check ALT attributes of IMG tags=No  (settings)",
        "Ignore Words in UPPERCASE=Yes  (site file " + siteFile.toUtf8() + ":3)",
        "Ignore Words with Numbers=No  (command line)",
        "Skip code and preformatted text=No  (default)",
        "File Mask=*.htm  (site file " + siteFile.toUtf8() + ":6)",
        "Include Subdirectories=Yes  (default)",
    };
    for (const QByteArray& line : wanted)
        QVERIFY2(lines.contains(line), line.constData());
    for (const QByteArray& line : lines)
        QVERIFY2(!line.startsWith("Words="), "no word list named");
}

void TestBatchSite::wordListIsTheSitesDictionary()
{
    TempSite site;
    QVERIFY(makeRepository(site));
    // Comments, blank lines, a CR LF and no final line end.
    QVERIFY(site.write(QStringLiteral("spelling/words.txt"), "# our words\r\nzorblax\r\n\n#mnue\npictre"));
    QVERIFY(site.write(QStringLiteral("veriscribe.ini"), "[Veriscribe]\nWords=spelling/words.txt\n"));
    // Taken after the last write, or the setup itself would count as a change.
    const QByteArray before = TreeDigest(site.path());

    const BatchRun run = check(Args({ "--unique", "docs" }), site.path());
    QCOMPARE(run.exitCode, 1);
    // --unique prints a word, a tab and its count. "zorblax" and "pictre" are in the list, the
    // latter read without a line end; "#mnue" is a comment, so "mnue" stays unknown.
    QCOMPARE(run.outLines(), QByteArrayList { "mnue\t1" });
    QCOMPARE(TreeDigest(site.path()), before);

    // No path is given here, so the site file is found from the working directory, docs. The
    // relative entry is shown as a full path.
    const BatchRun shown = check(Args({ "--show-settings" }), site.filePath(QStringLiteral("docs")));
    QVERIFY(shown.outLines().contains("Words=" + site.filePath(QStringLiteral("spelling/words.txt")).toUtf8()
        + "  (site file " + site.filePath(QStringLiteral("veriscribe.ini")).toUtf8() + ":2)"));
}

void TestBatchSite::badSiteFile_data()
{
    // The site file's text, the first line of standard error (after the
    // program's name, with SITE for the file's path) and the exit status.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("a value outside its list")
        << QByteArray("[Veriscribe]\nCheck ALT attributes of IMG tags=Yes\nIgnore Words in UPPERCASE=Maybe\n")
        << "SITE:3: 'Ignore Words in UPPERCASE' takes 'Yes' or 'No', not 'Maybe'" << 2;
    QTest::newRow("a language that is none")
        << QByteArray("[Veriscribe]\nDictionary Language=Klingon\n")
        << "SITE:2: 'Dictionary Language' takes 'English (universal)', 'English (US only)', 'English (UK "
           "only)', 'French', 'German' or 'Italian', not 'Klingon'"
        << 2;
    QTest::newRow("the program's own custom dictionary")
        << QByteArray("[Veriscribe]\nCustom dictionary=../../home/custom1.vtc\n")
        << "SITE:2: 'Custom dictionary' belongs to the program's own settings; a site file may not set it"
        << 2;
    QTest::newRow("backups")
        << QByteArray("[Veriscribe]\nMake Backups=No\n")
        << "SITE:2: 'Make Backups' belongs to the program's own settings; a site file may "
           "not set it"
        << 2;
    QTest::newRow("a line that is no key")
        << QByteArray("[Veriscribe]\nIgnore Words in UPPERCASE No\n")
        << "SITE:2: not a KEY=VALUE line: 'Ignore Words in UPPERCASE No'" << 2;
    QTest::newRow("a key before any section")
        << QByteArray("Make Backups=No\n") << "SITE:1: 'Make Backups' stands before any section" << 2;
    // DIR stands for the site's directory: a relative entry is looked up from where the site file
    // lies.
    QTest::newRow("a missing word list")
        << QByteArray("[Veriscribe]\nWords=words.txt\n")
        << "SITE:2: the word list 'words.txt' does not exist (DIR/words.txt)" << 2;
    QTest::newRow("a word list outside the site")
        << QByteArray("[Veriscribe]\nWords=/etc/hostname\n")
        << "SITE:2: the word list '/etc/hostname' lies outside the site file's directory" << 2;
    QTest::newRow("a bad mask") << QByteArray("[Project]\nFile Mask=sub/*.htm\n")
                                << "invalid mask 'sub/*.htm' (site file SITE:2)" << 2;
    // The check goes on after a warning, so the status is the 1 of the page's unknown words.
    QTest::newRow("an unknown key is only a warning")
        << QByteArray("[Veriscribe]\nIgnore Words in Capitals=Yes\n")
        << "warning: SITE:2: unknown key 'Ignore Words in Capitals', not read" << 1;
    QTest::newRow("an unknown section is only a warning")
        << QByteArray("[Colours]\nInk=Blue\n") << "warning: SITE:1: unknown section [Colours], not read" << 1;
    // FF FE is the byte order mark of little-endian UTF-16. The length is given because the text
    // holds NULs.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe[\0V\0", 6) << "SITE: cannot be read (it is UTF-16 text)"
                            << 2;
}

void TestBatchSite::badSiteFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(int, exitCode);
    TempSite site;
    QVERIFY(makeRepository(site));
    QVERIFY(site.write(QStringLiteral("veriscribe.ini"), text));
    const QByteArray before = TreeDigest(site.path());
    const BatchRun run = check(Args({ "docs" }), site.path());
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, exitCode);
    message.replace(QStringLiteral("SITE"), site.filePath(QStringLiteral("veriscribe.ini")));
    // The replacement heeds letter case, so the word "directory" in the messages is left as it is.
    message.replace(QStringLiteral("DIR"), site.path());
    // Only the first line is compared; after a warning the run may write more.
    QCOMPARE(run.err.split('\n').first(), QByteArray("veriscribe: ") + message.toUtf8());
    // Status 2 means the settings were refused, and then no page's findings may appear.
    if (exitCode == 2)
        QCOMPARE(run.out, QByteArray());
    QCOMPARE(TreeDigest(site.path()), before);
}

void TestBatchSite::changedSiteAnswersNotFromTheCache()
{
    TempSite site;
    // The cache lies outside the site, apart from the files being checked.
    QTemporaryDir cacheDir;
    QVERIFY(makeRepository(site));
    QVERIFY(site.write(QStringLiteral("words.txt"), "zorblax\n"));
    QVERIFY(site.write(QStringLiteral("veriscribe.ini"), "[Veriscribe]\nWords=words.txt\n"));
    // The three runs share these arguments and so the same cache; an answer kept from an earlier
    // run would repeat that run's words.
    const QStringList args = Args({ "--unique", "docs", "--cache" })
        << cacheDir.filePath(QStringLiteral("c"));
    QCOMPARE(check(args, site.path()).outLines(), (QByteArrayList { "mnue\t1", "pictre\t1" }));

    // Just the word list changes; neither the page nor veriscribe.ini does.
    QVERIFY(site.write(QStringLiteral("words.txt"), "zorblax\nmnue\n"));
    QCOMPARE(check(args, site.path()).outLines(), QByteArrayList { "pictre\t1" });

    // Now the list stays and an option changes. "pictre" stands in the ALT text, so nothing is
    // left to report and the status becomes 0.
    QVERIFY(site.write(QStringLiteral("veriscribe.ini"),
        "[Veriscribe]\nWords=words.txt\nCheck ALT attributes of IMG tags=No\n"));
    const BatchRun run = check(args, site.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
}

QTEST_GUILESS_MAIN(TestBatchSite)
#include "tst_batch_site.moc"
