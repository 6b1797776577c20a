/*
 * Runs the built checker as a separate process on small pages in temporary directories and
 * compares its standard output, standard error and exit code with and without a cache file. The
 * usual course is a first run that fills the cache, a change to one thing (page, word list,
 * options or the cache's own bytes), and a second run whose output shows whether the cache or a
 * new check answered. Where the output alone could not tell these apart, the word list is swapped
 * for one of equal size and time, so that only a real lookup would give another result. In these
 * tests exit code 0 goes with no findings, 1 with unknown words found and 2 with a failure or a
 * refusal.
 */
#include "batch_process.h"

#include "batch/batch_cache.h"
#include "batch/batch_report.h"

#include <QDataStream>

#include <QDateTime>
#include <QTest>

// Qt Test runs the private slots in the order declared and feeds a slot from the one of the same
// name with "_data" added, so the two must be renamed together.
class TestBatchCache : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unchangedPagesComeFromTheCache();
    void changedPageIsCheckedAgain();
    void cacheTravelsWithACopiedTree();
    void pageKeyIsTheSameOnEveryMachine();
    void earlierFormatIsRebuilt();
    void changedOptionsOrWordsCheckEverything_data();
    void changedOptionsOrWordsCheckEverything();
    void changedPageNeedsADictionaryOnlyForNewWords_data();
    void changedPageNeedsADictionaryOnlyForNewWords();
    void verdictsGoStaleWithTheFingerprint_data();
    void verdictsGoStaleWithTheFingerprint();
    void cacheIsWrittenOnlyWhenItChanges();
    void pageThatCannotBeCheckedIsNeverCached_data();
    void pageThatCannotBeCheckedIsNeverCached();
    void fileThatIsNoCacheIsNeverReplaced_data();
    void fileThatIsNoCacheIsNeverReplaced();
    void cacheThatIsACheckedPageIsRefused();
    void cacheThatCannotBeWrittenFails();
    void everyOutputFromOneCache();
    void cachedPageGivesTheNotesOfACheckedPage();
    void forgedOutputIsNeverWritten_data();
    void forgedOutputIsNeverWritten();

private:
    // Shared by the tests that leave the program directory as it is. A test that writes settings,
    // a dictionary or custom words makes a program of its own, since those would carry over into
    // later tests.
    BatchProgram program_;
};

namespace {

// A program directory whose American dictionary is a word list of our own,
// so that a test can change its words while its size and time, which the
// cache looks at, stay.
class MiniDictionary {
public:
    // The modification time given to a word list unless a test asks for another. It is a fixed
    // moment in the past, so two lists written at different times still look equally old.
    static inline const QDateTime kStamp = QDateTime::fromSecsSinceEpoch(1000000000);

    // Writes all but the word list itself: writeWords() must follow before the first run. The
    // affix file only names the encoding, so a word is known only in the form listed.
    bool setUp() const
    {
        return program.writeSettings("[Veriscribe]\r\nDictionary Language=English (US only)\r\n")
            && program.writeHomeFile(QStringLiteral("American.vtd"), "hunspell mini\n")
            && program.writeHomeFile(QStringLiteral("mini.aff"), "SET UTF-8\n");
    }
    // Keeping the size is left to the caller: "2\nwrod\nabcd\n", "2\nwrod\nmnue\n" and
    // "x\nwrod\nabcd\n" are all 12 bytes long. A list of another length would change what the
    // cache looks at and defeat the tests that rely on it.
    bool writeWords(const QByteArray& words, const QDateTime& stamp = kStamp) const
    {
        // The flush has to come before the time is set. Bytes still in the buffer would otherwise
        // reach the file when it closes and move its time to now.
        QFile dic(program.homeFile(QStringLiteral("mini.dic")));
        return dic.open(QIODevice::WriteOnly | QIODevice::Truncate) && dic.write(words) == words.size()
            && dic.flush() && dic.setFileTime(stamp, QFileDevice::FileModificationTime);
    }

    // Public, so that a test can run the program and write further files beside the dictionary.
    BatchProgram program;
};

// Replaces the kept pieces of output `name` in every entry of the cache file.
bool ForgeOutput(const QString& cachePath, const QByteArray& name, const vs::PageOutput& forged)
{
    // The file is read whole, taken apart, changed in memory and written back. False means that it
    // could not be opened, decoded, read to its last field or rewritten, so callers must verify
    // the result before they run the program on it.
    QFile file(cachePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(file.readAll());
    // The writing stream below is set to the same version, so the fields that are not touched go
    // back in the layout they came in.
    in.setVersion(QDataStream::Qt_6_4);
    // The order of the fields is magic, version, fingerprint, number of entries, the entries as
    // pairs of page key and encoded check, then the word verdicts. This reader and the writer
    // below must both follow any change of that layout.
    quint32 magic = 0, version = 0, count = 0;
    QByteArray fingerprint, verdicts;
    in >> magic >> version >> fingerprint >> count;
    QList<std::pair<QByteArray, QByteArray>> entries;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray hash, bytes;
        in >> hash >> bytes;
        std::optional<vs::CachedCheck> entry = vs::CachedCheck::Decode(bytes);
        if (!entry)
            return false;
        // The old pieces are dropped first, so the forged ones are the only ones under this name.
        // An entry without that output simply gains it.
        std::erase_if(entry->outputs, [&](const auto& output) { return output.first == name; });
        entry->AddOutput(name, forged);
        // The page key is kept, so the unchanged page still finds its entry. Encoding again,
        // rather than patching bytes, keeps the entry well formed around the forged content.
        entries.append({ hash, entry->Encode() });
    }
    in >> verdicts;
    // A stream keeps its first error, so one test after the last field covers all the reads above.
    if (in.status() != QDataStream::Ok)
        return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << magic << version << fingerprint << count;
    for (const auto& [hash, entry] : entries)
        out << hash << entry;
    out << verdicts;
    // An open QFile cannot be opened a second time, so it is closed before it is opened for
    // writing.
    file.close();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// A skip here skips the whole class. The tests that use program_ set up no dictionary of their own
// and so depend on the installed one.
void TestBatchCache::initTestCase()
{
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        QSKIP("the English Hunspell dictionaries are not installed");
}

void TestBatchCache::unchangedPagesComeFromTheCache()
{
    // A dictionary of our own beside the manifest, so that a test can change
    // its words while its size and time, which the cache looks at, stay.
    BatchProgram program;
    // The dictionary is named in the settings, and American.vtd points to the files called mini.
    // All three files have to be there before the first run.
    QVERIFY(program.writeSettings("[Veriscribe]\r\nDictionary Language=English (US only)\r\n"));
    QVERIFY(program.writeHomeFile(QStringLiteral("American.vtd"), "hunspell mini\n"));
    QVERIFY(program.writeHomeFile(QStringLiteral("mini.aff"), "SET UTF-8\n"));
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1000000000);
    // Each list must have the same number of bytes as the one before; the time is set after the
    // flush so that no later write moves it.
    const auto writeWords = [&](const QByteArray& words) {
        QFile dic(program.homeFile(QStringLiteral("mini.dic")));
        return dic.open(QIODevice::WriteOnly | QIODevice::Truncate) && dic.write(words) == words.size()
            && dic.flush() && dic.setFileTime(stamp, QFileDevice::FileModificationTime);
    };
    // 'mnue' is missing from this list, so it is flagged at column 9: "<p>" takes columns 1 to 3,
    // "wrod" 4 to 7 and the space 8.
    QVERIFY(writeWords("2\nwrod\nabcd\n"));
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>wrod mnue</p>\n"));
    const BatchRun first = program.run({ "check", "--cache", "c.cache", "p.htm" }, site.path());
    QCOMPARE(first.out, QByteArray("p.htm:1:9: unknown word 'mnue'\n"));

    QVERIFY(writeWords("2\nwrod\nmnue\n"));
    // Without a cache the page now has no findings. This proves that the new list took effect;
    // otherwise the equal output of the next run would show nothing about the cache.
    QCOMPARE(program.run({ "check", "p.htm" }, site.path()).out, QByteArray());
    // The cache still answers for the page: it was not checked again.
    const BatchRun second = program.run({ "check", "--cache", "c.cache", "p.htm" }, site.path());
    QCOMPARE(second.out, first.out);
    QCOMPARE(second.err, first.err);
    // The exit code, too, follows from the cached finding and not from the present dictionary.
    QCOMPARE(second.exitCode, 1);
}

// Only one of two pages changes, so the second run has to join an old result with a new one in a
// single report and a single summary.
void TestBatchCache::changedPageIsCheckedAgain()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>mnue</p>\n"));
    QVERIFY(site.write(QStringLiteral("b.htm"), "<p>wrod</p>\n"));
    QCOMPARE(program_.run({ "check", "--cache", "c.cache", "." }, site.path()).exitCode, 1);
    QVERIFY(site.write(QStringLiteral("b.htm"), "<p>fine words</p>\n"));
    const BatchRun run = program_.run({ "check", "--cache", "c.cache", "." }, site.path());
    QCOMPARE(run.out, QByteArray("a.htm:1:4: unknown word 'mnue'\n"));
    // The summary counts the unchanged page as well: one word in a.htm and two in the new b.htm
    // make 3. The 'wrod' of the old b.htm is in neither count.
    QCOMPARE(run.err, QByteArray("Checked 2 files, 3 words: 1 unknown word in 1 file.\n"));
}

// A CI runner restores the cache into a checkout at another path: the pages
// are found again, however the tree is named, but a changed one is not.
void TestBatchCache::cacheTravelsWithACopiedTree()
{
    MiniDictionary mini;
    QVERIFY(mini.setUp() && mini.writeWords("2\nwrod\nabcd\n"));
    // Pairs of name and content, written alike into both trees so that only the directory above
    // them differs.
    const QByteArray pages[][2]
        = { { "site/p.htm", "<p>wrod mnue</p>\n" }, { "site/sub/q.htm", "<p>mnue</p>\n" } };
    TempSite first;
    for (const auto& [name, bytes] : pages)
        QVERIFY(first.write(QString::fromUtf8(name), bytes));
    const BatchRun made = mini.program.run({ "check", "--cache", "c.cache", "site" }, first.path());
    QCOMPARE(made.out,
        QByteArray("site/p.htm:1:9: unknown word 'mnue'\nsite/sub/q.htm:1:4: unknown word 'mnue'\n"));

    TempSite copy;
    for (const auto& [name, bytes] : pages)
        QVERIFY(copy.write(QString::fromUtf8(name), bytes));
    // The cache is copied as plain bytes into the second tree, whose files are new and have times
    // of their own.
    QFile cache(first.filePath(QStringLiteral("c.cache")));
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QVERIFY(copy.write(QStringLiteral("c.cache"), cache.readAll()));
    // A check of the pages themselves would flag nothing now.
    QVERIFY(mini.writeWords("2\nwrod\nmnue\n"));
    // Confirms that a fresh check would give nothing, so the findings below can only come from the
    // copied cache.
    QCOMPARE(mini.program.run({ "check", "site" }, copy.path()).out, QByteArray());

    const BatchRun reused = mini.program.run({ "check", "--cache", "c.cache", "site" }, copy.path());
    QCOMPARE(reused.out, made.out);
    QCOMPARE(reused.err, made.err);
    // The same tree by its full path, from another working directory. The findings must carry the
    // path as it was given in this run, which would fail if the cache held the paths of the run
    // that made it.
    const QString absolute = copy.filePath(QStringLiteral("site"));
    const BatchRun byAbsolutePath = mini.program.run(
        { "check", "--cache", copy.filePath(QStringLiteral("c.cache")), absolute }, first.path());
    QCOMPARE(byAbsolutePath.out,
        QFile::encodeName(absolute) + "/p.htm:1:9: unknown word 'mnue'\n" + QFile::encodeName(absolute)
            + "/sub/q.htm:1:4: unknown word 'mnue'\n");

    // The changed page's new word is looked up in today's dictionary.
    QVERIFY(copy.write(QStringLiteral("site/p.htm"), "<p>wrod abcd</p>\n"));
    // 'abcd' was in the first list but is not in the present one, so flagging it shows a new
    // lookup. 'mnue' in q.htm is known by now and is still flagged, because that page did not
    // change and its entry answers.
    const BatchRun changed = mini.program.run({ "check", "--cache", "c.cache", "site" }, copy.path());
    QCOMPARE(changed.out,
        QByteArray("site/p.htm:1:9: unknown word 'abcd'\nsite/sub/q.htm:1:4: unknown word 'mnue'\n"));
}

// The key is XXH3-128 of the bytes (its published value for no bytes) after
// their length, so that a cache made on one processor serves another.
void TestBatchCache::pageKeyIsTheSameOnEveryMachine()
{
    QCOMPARE(vs::FindingsCache::HashOfPage(QByteArray()).toHex(),
        QByteArray("0000000000000000"
                   "99aa06d3014798d86001c324468d497f"));
    // The length comes first as eight bytes, highest byte first: "<p>mnue</p>\n" has 3 + 4 + 4 + 1
    // = 12 bytes, hence the 0c. The other sixteen bytes are the hash.
    QCOMPARE(vs::FindingsCache::HashOfPage("<p>mnue</p>\n").toHex(),
        QByteArray("000000000000000c"
                   "aaeeba6eadc0fab774a028aaf7ab536b"));
}

// A cache of an earlier version is the program's own: it is checked anew and
// replaced, never read with today's layout nor refused.
void TestBatchCache::earlierFormatIsRebuilt()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue</p>\n"));
    // The length 34 is passed because the text holds zero bytes, at which a plain conversion would
    // stop after "VSBC". The four bytes after that are the version number, here 7.
    QVERIFY(
        site.write(QStringLiteral("c.cache"), QByteArray("VSBC\0\0\0\x07 entries of another layout", 34)));
    const BatchRun run = program_.run({ "check", "--cache", "c.cache", "p.htm" }, site.path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("p.htm:1:4: unknown word 'mnue'\n"));
    QFile rebuilt(site.filePath(QStringLiteral("c.cache")));
    QVERIFY(rebuilt.open(QIODevice::ReadOnly));
    // The file now carries version 8. When the format version goes up, this number and those in
    // the rows for an earlier and a later version have to move with it.
    QVERIFY(rebuilt.readAll().startsWith(QByteArray("VSBC\0\0\0\x08", 8)));
    // A further run has to read the rebuilt file and give the same findings.
    QCOMPARE(program_.run({ "check", "--cache", "c.cache", "p.htm" }, site.path()).out, run.out);
}

void TestBatchCache::changedOptionsOrWordsCheckEverything_data()
{
    QTest::addColumn<QStringList>("secondArgs");
    QTest::addColumn<QByteArray>("customWords");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray both
        = "p.htm:1:4: unknown word 'mnue'\np.htm:2:13: unknown word 'pictre' in the ALT text of <img>\n";
    // Nothing changes in this row, which shows that the full output comes back when the other rows
    // lose or alter part of it.
    QTest::newRow("same options") << QStringList {} << QByteArray() << both;
    QTest::newRow("ALT left out") << QStringList { "--no-alt" } << QByteArray()
                                  << QByteArray("p.htm:1:4: unknown word 'mnue'\n");
    QTest::newRow("a custom word added")
        << QStringList {} << QByteArray("mnue\r\n")
        << QByteArray("p.htm:2:13: unknown word 'pictre' in the ALT text of <img>\n");
    // Another output and an option that needs more than the stored findings. Since the comparison
    // looks at the start only, whatever follows the first suggestion is left open.
    QTest::newRow("suggestions asked for")
        << QStringList { "--unique", "--suggest" } << QByteArray() << QByteArray("mnue\t1\tmenu");
}

void TestBatchCache::changedOptionsOrWordsCheckEverything()
{
    QFETCH(QStringList, secondArgs);
    QFETCH(QByteArray, customWords);
    QFETCH(QByteArray, expected);
    // A new program directory for each row, or the custom word of one row would still be known in
    // the next.
    BatchProgram program;
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue</p>\n<img alt=\"a pictre\">\n"));
    QCOMPARE(program.run({ "check", "--cache", "c.cache", "p.htm" }, site.path()).exitCode, 1);
    // Written only after the first run, so the cache was made while the word was still unknown.
    if (!customWords.isEmpty())
        QVERIFY(program.writeHomeFile(QStringLiteral("custom1.vtc"), customWords));
    const BatchRun run = program.run(
        QStringList { "check", "--cache", "c.cache" } + secondArgs + QStringList { "p.htm" }, site.path());
    QVERIFY2(run.out.startsWith(expected), run.out.constData());
}

void TestBatchCache::changedPageNeedsADictionaryOnlyForNewWords_data()
{
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");

    // The same two words in another order: the page's bytes no longer match its entry, yet both
    // words already have a verdict in the cache. 'mnue' moves from column 9 to 4.
    QTest::newRow("words met before")
        << QByteArray("<p>mnue wrod</p>\n") << 1 << QByteArray("p.htm:1:4: unknown word 'mnue'\n");
    // 'abcd' stood in the word list of the first run but not on the page, so no verdict was kept
    // for it. The dictionary has to be loaded, which fails, and nothing is printed.
    QTest::newRow("a new word") << QByteArray("<p>mnue wrod abcd</p>\n") << 2 << QByteArray();
}

void TestBatchCache::changedPageNeedsADictionaryOnlyForNewWords()
{
    QFETCH(QByteArray, changed);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    MiniDictionary mini;
    QVERIFY(mini.setUp() && mini.writeWords("2\nwrod\nabcd\n"));
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>wrod mnue</p>\n"));
    QCOMPARE(mini.program.run({ "check", "--cache", "c.cache", "p.htm" }, site.path()).exitCode, 1);
    // The same size and time, but no dictionary any more: loading it fails.
    QVERIFY(mini.writeWords("x\nwrod\nabcd\n"));
    // Without a cache the run fails, which proves that the dictionary is really unusable. An exit
    // code of 1 further down therefore means that it was not needed.
    QCOMPARE(mini.program.run({ "check", "p.htm" }, site.path()).exitCode, 2);

    QVERIFY(site.write(QStringLiteral("p.htm"), changed));
    const BatchRun run = mini.program.run({ "check", "--cache", "c.cache", "p.htm" }, site.path());
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
    // Only the start of the message is compared, because the reason that follows is not this
    // test's concern. In the other row the summary shows that both words were counted without a
    // dictionary.
    if (exitCode == 2)
        QVERIFY2(
            run.err.startsWith("veriscribe: the main dictionary cannot be loaded: "), run.err.constData());
    else
        QCOMPARE(run.err, QByteArray("Checked 1 file, 2 words: 1 unknown word in 1 file.\n"));
}

void TestBatchCache::verdictsGoStaleWithTheFingerprint_data()
{
    // What changes besides the page after the first check flagged 'mnue'.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");

    // The word list now knows 'mnue', but nothing the cache looks at has changed, so the old
    // verdict stands. The next two rows differ from this one only in what makes it stale.
    QTest::newRow("words of the same size and time: the cache answers")
        << "same stamp" << 1 << QByteArray("p.htm:1:4: unknown word 'mnue'\n");
    QTest::newRow("the dictionary's time") << "new stamp" << 0 << QByteArray();
    QTest::newRow("a custom word") << "custom" << 0 << QByteArray();
    // A broken dictionary of the same size and time shows that the
    // dictionary is asked again.
    QTest::newRow("an option") << "option" << 2 << QByteArray();
}

void TestBatchCache::verdictsGoStaleWithTheFingerprint()
{
    QFETCH(QString, change);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    MiniDictionary mini;
    QVERIFY(mini.setUp() && mini.writeWords("2\nwrod\nabcd\n"));
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>wrod mnue</p>\n"));
    QCOMPARE(mini.program.run({ "check", "--cache", "c.cache", "p.htm" }, site.path()).exitCode, 1);

    // Each branch changes one thing that counts for the cache, apart from the first, which changes
    // only what the cache does not look at.
    QStringList args { "check", "--cache", "c.cache" };
    if (change == "same stamp") {
        QVERIFY(mini.writeWords("2\nwrod\nmnue\n"));
    } else if (change == "new stamp") {
        // The same words as in the branch above with a time 60 seconds later, so a different
        // result is due to the time alone.
        QVERIFY(mini.writeWords("2\nwrod\nmnue\n", MiniDictionary::kStamp.addSecs(60)));
    } else if (change == "custom") {
        QVERIFY(mini.program.writeHomeFile(QStringLiteral("custom1.vtc"), "mnue\r\n"));
    } else {
        QVERIFY(mini.writeWords("x\nwrod\nabcd\n"));
        // The page has no ALT text, so the option cannot alter its findings. It matters only
        // because the options differ from those the verdicts were made with.
        args << "--no-alt";
    }
    // The page changes as well, so its own entry no longer answers and the result depends on the
    // verdicts kept for single words. Both words were met in the first run.
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue wrod</p>\n"));
    const BatchRun run = mini.program.run(args << "p.htm", site.path());
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
    if (exitCode == 2)
        QVERIFY2(
            run.err.startsWith("veriscribe: the main dictionary cannot be loaded: "), run.err.constData());
}

void TestBatchCache::cacheIsWrittenOnlyWhenItChanges()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>mnue</p>\n"));
    QVERIFY(site.write(QStringLiteral("b.htm"), "<p>wrod</p>\n"));
    const QStringList args { "check", "--cache", "c.cache", "." };
    QCOMPARE(program_.run(args, site.path()).exitCode, 1);
    const QString path = site.filePath(QStringLiteral("c.cache"));
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    // Opened for reading and writing because setting the time needs an open file, while write-only
    // mode would empty the cache.
    const auto setOld = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime);
    };
    QVERIFY(setOld());
    QCOMPARE(program_.run(args, site.path()).exitCode, 1);
    // The old time shows that the file was not written. Dating it back to a fixed moment makes any
    // write visible, even one made within the same second.
    QCOMPARE(QFileInfo(path).lastModified(), old);
    // A page gone leaves the cache.
    QVERIFY(QFile::remove(site.filePath(QStringLiteral("b.htm"))));
    QCOMPARE(program_.run(args, site.path()).exitCode, 1);
    QVERIFY(QFileInfo(path).lastModified() != old);
    // So does a page changed.
    QVERIFY(setOld());
    // The finding is the same as before, but the bytes differ, so the page has another key and the
    // cache has to be written.
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>mnue!</p>\n"));
    QCOMPARE(program_.run(args, site.path()).exitCode, 1);
    QVERIFY(QFileInfo(path).lastModified() != old);
}

void TestBatchCache::pageThatCannotBeCheckedIsNeverCached_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("message");
    // The byte e9 is an accented letter in Latin-1. In UTF-8 it would start a longer sequence, and
    // the "<" after it cannot continue one.
    QTest::newRow("declares UTF-8 and is not")
        << QByteArray("<meta charset=\"UTF-8\"><p>caf\xe9</p>\n")
        << QByteArray("veriscribe: bad.htm: not valid UTF-8, though it declares UTF-8\n");
    // The length is given because of the zero bytes: 6 for the signature, 4 after it and 4 for
    // 'mnue', 14 in all.
    QTest::newRow("binary") << QByteArray("GIF89a\0\0\x01\0mnue", 14)
                            << QByteArray("veriscribe: bad.htm: binary data, not an HTML page\n");
}

void TestBatchCache::pageThatCannotBeCheckedIsNeverCached()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, message);
    TempSite site;
    QVERIFY(site.write(QStringLiteral("bad.htm"), page));
    QVERIFY(site.write(QStringLiteral("good.htm"), "<p>mnue</p>\n"));
    // The second round is the real test: had the first one stored the page, the message would be
    // gone or the exit code would no longer be 2. The good page beside it is reported both times.
    for (int run = 0; run < 2; ++run) {
        const BatchRun check = program_.run({ "check", "--cache", "c.cache", "." }, site.path());
        QCOMPARE(check.exitCode, 2);
        QCOMPARE(check.out, QByteArray("good.htm:1:4: unknown word 'mnue'\n"));
        QVERIFY2(check.err.startsWith(message), check.err.constData());
    }
}

void TestBatchCache::fileThatIsNoCacheIsNeverReplaced_data()
{
    QTest::addColumn<QString>("cache"); // the --cache argument
    QTest::addColumn<QString>("link"); // when not empty, cache is a symlink to this
    QTest::addColumn<QByteArray>("bytes"); // what the file (or the link's target) holds
    QTest::addColumn<QByteArray>("message"); // after "veriscribe: " and the cache's path

    // Has the right first four bytes, but what follows is no version the program has used, so the
    // start alone must not be taken as proof of ownership.
    QTest::newRow("another program's file")
        << "c.cache" << QString() << QByteArray("VSBC but not really a cache")
        << QByteArray(" is no cache of this program and is left as it is\n");
    // One above the present version. Unlike an earlier one it is refused, so an older program does
    // not discard the cache of a newer one.
    QTest::newRow("a later version") << "c.cache" << QString() << QByteArray("VSBC\0\0\0\x09", 8)
                                     << QByteArray(" is no cache of this program and is left as it is\n");
    QTest::newRow("empty file") << "c.cache" << QString() << QByteArray()
                                << QByteArray(" is no cache of this program and is left as it is\n");
    // The bytes column is not used here: the file at this path is the page that the test writes
    // anyway.
    QTest::newRow("the page being checked")
        << "p.htm" << QString() << QByteArray() << QByteArray(" is one of the pages being checked\n");
    QTest::newRow("symlink to a file") << "c.cache"
                                       << "target.txt" << QByteArray("precious")
                                       << QByteArray(" is a symbolic link, which is never written through\n");
    // The target does not exist and must not come into being, which a write through the link would
    // cause.
    QTest::newRow("dangling symlink") << "c.cache"
                                      << "missing.txt" << QByteArray()
                                      << QByteArray(" is a symbolic link, which is never written through\n");
}

// What the check did not write must stay byte for byte, and it says so in
// one line before it checks anything.
void TestBatchCache::fileThatIsNoCacheIsNeverReplaced()
{
    QFETCH(QString, cache);
    QFETCH(QString, link);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, message);
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue</p>\n"));
    // The file whose content must survive: the link's target where there is a link, otherwise the
    // cache path itself.
    const QString written = link.isEmpty() ? cache : link;
    // Two rows write nothing here: p.htm must keep its page, and missing.txt must stay missing for
    // the link to dangle.
    if (cache != QStringLiteral("p.htm") && !(link == QStringLiteral("missing.txt")))
        QVERIFY(site.write(written, bytes));
    if (!link.isEmpty())
        QVERIFY(QFile::link(link, site.filePath(cache)));
    // "(none)" stands for a file that cannot be opened, so a missing file is told apart from an
    // empty one. A file created by the run would show up as a difference.
    const QByteArray before = [&] {
        QFile f(site.filePath(written));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }();
    const BatchRun run = program_.run({ "check", "--cache", cache, "p.htm" }, site.path());
    QCOMPARE(run.exitCode, 2);
    // The page has an unknown word, so empty output shows that the refusal came before any
    // findings were written.
    QCOMPARE(run.out, QByteArray());
    const QByteArray prefix = cache == QStringLiteral("p.htm") || !link.isEmpty()
        ? QByteArray("veriscribe: the cache ")
        : QByteArray("veriscribe: ");
    // The message names the cache by its full path although the argument was relative.
    QCOMPARE(run.err, prefix + QFile::encodeName(site.filePath(cache)) + message);
    QFile after(site.filePath(written));
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray("(none)"), before);
    // The link itself must still be there with the same target, not replaced by an ordinary file.
    if (!link.isEmpty())
        QCOMPARE(QFileInfo(site.filePath(cache)).symLinkTarget(), site.filePath(link));
}

// A real cache that the walk meets as a page is refused too.
void TestBatchCache::cacheThatIsACheckedPageIsRefused()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue</p>\n"));
    // The name ends in .html so that a walk of the directory takes it for a page. This run names
    // only p.htm, so the cache is made without complaint.
    const BatchRun first = program_.run({ "check", "--cache", "c.html", "p.htm" }, site.path());
    QCOMPARE(first.exitCode, 1);
    QFile made(site.filePath(QStringLiteral("c.html")));
    QVERIFY(made.open(QIODevice::ReadOnly));
    const QByteArray cache = made.readAll();
    made.close();
    const BatchRun run = program_.run({ "check", "--cache", "c.html", "." }, site.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err,
        "veriscribe: the cache " + QFile::encodeName(site.filePath("c.html"))
            + " is one of the pages being checked\n");
    QVERIFY(made.open(QIODevice::ReadOnly));
    // Byte for byte the cache of the first run: being the program's own file does not make it
    // replaceable while it is also among the pages.
    QCOMPARE(made.readAll(), cache);
}

void TestBatchCache::cacheThatCannotBeWrittenFails()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue</p>\n"));
    const BatchRun run = program_.run({ "check", "--cache", "no/such/dir/c.cache", "p.htm" }, site.path());
    QCOMPARE(run.exitCode, 2);
    // The findings are still written. Only the exit code, 2 instead of 1, and the message show
    // that the cache was lost.
    QCOMPARE(run.out, QByteArray("p.htm:1:4: unknown word 'mnue'\n"));
    QVERIFY2(run.err.contains("veriscribe: the cache "
                 + QFile::encodeName(site.filePath("no/such/dir/c.cache")) + " could not be written: "),
        run.err.constData());
}

// Each output, taken from one cache in turn (the first run of an output
// formats the cached findings, the second takes its own pieces), is what a
// check without a cache writes, paths and all.
void TestBatchCache::everyOutputFromOneCache()
{
    TempSite site;
    // Unknown words in running text and in an ALT text, so both kinds of finding pass through each
    // format.
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>mnue wrod</p>\n<img alt=\"qwzx here\">\n"));
    // A space, a comma and a percent sign in the path are characters that some formats have to
    // escape. The path must be put in and escaped when the output is written, as cached pieces are
    // reused.
    QVERIFY(site.write(QStringLiteral("sub dir/b,c%.htm"), "<p>fine mnue</p>\n"));
    QVERIFY(site.write(QStringLiteral("clean.htm"), "<p>fine words</p>\n"));
    // The empty list is the default text output. The cache file stays from one output to the next
    // and through both rounds, so each format also meets entries left by the others.
    const QList<QStringList> outputs { {}, { "--format", "json" }, { "--format", "github" },
        { "--format", "sarif" }, { "--unique" }, { "--color=always" }, { "--jobs", "1" } };
    for (int round = 0; round < 2; ++round) {
        for (const QStringList& output : outputs) {
            const BatchRun plain
                = program_.run(QStringList { "check" } + output + QStringList { "." }, site.path());
            const BatchRun cached = program_.run(
                QStringList { "check", "--cache", "c.cache" } + output + QStringList { "." }, site.path());
            // Two empty outputs would be equal as well, so the plain run must print something for
            // the comparison to mean anything.
            QVERIFY2(!plain.out.isEmpty(), qPrintable(output.join(' ')));
            QCOMPARE(cached.out, plain.out);
            QCOMPARE(cached.err, plain.err);
            QCOMPARE(cached.exitCode, plain.exitCode);
        }
    }
}

// The notes on standard error (a comment that is no switch, a language
// without a dictionary) are the same from the cache as from a check.
void TestBatchCache::cachedPageGivesTheNotesOfACheckedPage()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"),
        "<p>mnue</p>\n  <!-- spellcheck: of -->\n<div lang=\"xx\"><p>wrod</p></div>\n"));
    const BatchRun plain = program_.run({ "check", "p.htm" }, site.path());
    // Makes sure that both notes are there; without this, the comparisons below would also hold if
    // no notes were given.
    QCOMPARE(plain.err.count("note: "), 2);
    // The notes do not depend on the output format, so one plain run serves both. The second round
    // of each format reads what the first one left.
    for (const char* format : { "text", "json" }) {
        for (int round = 0; round < 2; ++round) {
            const BatchRun cached
                = program_.run({ "check", "--cache", "c.cache", "--format", format, "p.htm" }, site.path());
            QCOMPARE(cached.err, plain.err);
        }
    }
}

void TestBatchCache::forgedOutputIsNeverWritten_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The offsets at which the pieces start within the bytes, one for each finding.
    QTest::addColumn<QList<qint32>>("pieces");
    QTest::newRow("text: a line of its own")
        << "text" << QByteArray("text") << QByteArray(":1:4: unknown word 'mnue'\n::error::forged\n")
        << QList<qint32> { 0 };
    QTest::newRow("text: a terminal escape")
        << "text" << QByteArray("text") << QByteArray(":1:4: unknown word '\x1b]0;x\x07mnue'\n")
        << QList<qint32> { 0 };
    QTest::newRow("text: not UTF-8") << "text" << QByteArray("text")
                                     << QByteArray(":1:4: unknown word '\xff'\n") << QList<qint32> { 0 };
    // Each line is well formed by itself. The second starts at offset 26, the length of the first
    // with its line end, but the page has only one finding.
    QTest::newRow("text: more findings than the page has")
        << "text" << QByteArray("text") << QByteArray(":1:4: unknown word 'mnue'\n:1:9: unknown word 'x'\n")
        << QList<qint32> { 0, 26 };
    // Without the line end, whatever is written next would run on in the same line.
    QTest::newRow("text: no line end")
        << "text" << QByteArray("text") << QByteArray(":1:4: unknown word 'mnue'") << QList<qint32> { 0 };
    QTest::newRow("github: a command of its own")
        << "github" << QByteArray("github")
        << QByteArray(",line=1,col=4::unknown word 'mnue'\n::error::forged\n") << QList<qint32> { 0 };
    // A single line at the right position, so counting line ends would not catch it; the text
    // after the position has to be looked at too.
    QTest::newRow("github: another command")
        << "github" << QByteArray("github") << QByteArray(",line=1,col=4::add-mask::x\n")
        << QList<qint32> { 0 };
    QTest::newRow("json: an item of its own")
        << "json" << QByteArray("json")
        << QByteArray(
               ", \"line\": 1, \"column\": 4, \"byteOffset\": 3, \"byteLength\": 4, \"word\": \"mnue\", "
               "\"where\": \"text\", \"lang\": \"en\", \"context\": \"mnue\"}, {\"forged\": true}")
        << QList<qint32> { 0 };
    // The C++ escape puts a real line break between "mn" and "ue", which JSON does not allow
    // inside a string.
    QTest::newRow("json: a line break in a string")
        << "json" << QByteArray("json")
        << QByteArray(
               ", \"line\": 1, \"column\": 4, \"byteOffset\": 3, \"byteLength\": 4, \"word\": \"mn\nue\", "
               "\"where\": \"text\", \"lang\": \"en\", \"context\": \"mnue\"}")
        << QList<qint32> { 0 };
    // The last quote is escaped in the JSON, so it belongs to the string, and the closing brace
    // and whatever follows would be taken in as well.
    QTest::newRow("json: a string left open")
        << "json" << QByteArray("json")
        << QByteArray(
               ", \"line\": 1, \"column\": 4, \"byteOffset\": 3, \"byteLength\": 4, \"word\": \"mnue\", "
               "\"where\": \"text\", \"lang\": \"en\", \"context\": \"mnue\\\"}")
        << QList<qint32> { 0 };
}

// A cache from elsewhere may hold anything: pieces the output would not
// write send the page to be checked again, and the output is the check's.
void TestBatchCache::forgedOutputIsNeverWritten()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<qint32>, pieces);
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue</p>\n"));
    const QStringList args { "check", "--cache", "c.cache", "--format", format, "p.htm" };
    const BatchRun first = program_.run(args, site.path());
    QCOMPARE(first.exitCode, 1);
    // Pieces of the right shape are used as they are: the forgery is seen to be read.
    vs::PageOutput sound;
    // The word 'sound' is not on the page, so seeing it in the output proves that the pieces came
    // from the cache. Without this step the forged pieces could be ignored for an unrelated reason
    // and the test would still pass.
    sound.bytes = format == u"json"
        ? QByteArray(", \"line\": 1, \"column\": 4, \"byteOffset\": 3, "
                     "\"byteLength\": 4, \"word\": \"sound\", \"where\": \"text\", "
                     "\"lang\": \"en\", \"context\": \"mnue\"}")
        : format == u"github" ? QByteArray(",line=1,col=4::unknown word 'sound'\n")
                              : QByteArray(":1:4: unknown word 'sound'\n");
    sound.pieces = { 0 };
    QVERIFY(ForgeOutput(site.filePath(QStringLiteral("c.cache")), name, sound));
    QVERIFY(program_.run(args, site.path()).out.contains("sound"));

    vs::PageOutput forged;
    forged.bytes = bytes;
    forged.pieces.assign(pieces.cbegin(), pieces.cend());
    // Replaces the pieces forged just before, so the entry holds one version of this output.
    QVERIFY(ForgeOutput(site.filePath(QStringLiteral("c.cache")), name, forged));
    const BatchRun again = program_.run(args, site.path());
    // Equal to the first run: neither the forged pieces nor the word 'sound' may remain, and the
    // page is not dropped because its entry was unusable.
    QCOMPARE(again.out, first.out);
    QCOMPARE(again.err, first.err);
    QCOMPARE(again.exitCode, 1);
}

// The guiless main sets up a core application only, so the tests themselves need no display, like
// the program they start.
QTEST_GUILESS_MAIN(TestBatchCache)
#include "tst_batch_cache.moc"
