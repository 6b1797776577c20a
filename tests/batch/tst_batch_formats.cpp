/*
 * Runs the batch `check` command on fixture pages and temporary sites, and compares its exit code,
 * standard output and standard error with what is expected. JSON output goes through
 * ParseDocument, whose flag has to be checked before the fields mean anything; text output is
 * compared byte for byte. The tests tie the two forms together: offsets, lines and columns must
 * lead back to the source bytes, and counts must agree with and without --unique. In these runs
 * the exit code is 1 when unknown words were found, and 2 when a path failed or the arguments were
 * refused.
 */
#include "batch_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <sys/stat.h>

namespace {

// VERISCRIBE_FIXTURES has to be defined by the build as a string literal, since it is joined to
// "/batch" at compile time.
const QString kFixtures = QStringLiteral(VERISCRIBE_FIXTURES "/batch");

// A file that cannot be opened reads as empty; callers notice because the bytes they then compare
// do not match.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject ParseDocument(const QByteArray& out, bool* ok)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    *ok = error.error == QJsonParseError::NoError && doc.isObject();
    // This is an empty object when parsing failed or the root is an array, and its missing values
    // would read as 0 or "", so callers test `ok`.
    return doc.object();
}

} // namespace

class TestBatchFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void jsonDescribesEveryFinding();
    void jsonBytesPointAtTheWordInTheFile_data();
    void jsonBytesPointAtTheWordInTheFile();
    void jsonListsFilesThatFailed();
    void jsonNamesTheAttribute();
    void jsonFileCountsSameWithUnique();
    void usageErrorStillGivesJson_data();
    void usageErrorStillGivesJson();
    void uniqueCountsEachWord();
    void suggestionsWhenAsked();

private:
    BatchProgram program_;
};

void TestBatchFormats::initTestCase()
{
    // Skipping here skips all the tests of the class, since they need real verdicts on English
    // words.
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        QSKIP("the English Hunspell dictionaries are not installed");
    QVERIFY(program_.isValid());
}

void TestBatchFormats::jsonDescribesEveryFinding()
{
    const BatchRun run = program_.run({ "check", "--format", "json", "--suggest", "misspelled" }, kFixtures);
    QCOMPARE(run.exitCode, 1);
    bool ok = false;
    const QJsonObject doc = ParseDocument(run.out, &ok);
    QVERIFY2(ok, run.out.constData());
    QCOMPARE(doc.value("version").toInt(), 1);

    const QJsonArray files = doc.value("files").toArray();
    // Findings follow the order of the files: index.htm has 7 of the 9, so entries 0 and 1 belong
    // to the other page and 2 to 8 to index.htm.
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[1].toObject().value("file").toString(), QStringLiteral("misspelled/index.htm"));
    QCOMPARE(files[1].toObject().value("words").toInt(), 23);
    QCOMPARE(files[1].toObject().value("unknown").toInt(), 7);
    QCOMPARE(doc.value("errors").toArray().size(), 0);

    const QJsonArray findings = doc.value("findings").toArray();
    QCOMPARE(findings.size(), 9);
    const QJsonObject mnue = findings[3].toObject();
    // QJsonObject::keys() returns sorted names, so this list must stay in alphabetical order. The
    // comparison is exact: a field added to the output has to be added here as well.
    const QStringList keys { "byteLength", "byteOffset", "column", "context", "file", "lang", "line",
        "suggestions", "where", "word" };
    QCOMPARE(mnue.keys(), keys);
    QCOMPARE(mnue.value("file").toString(), QStringLiteral("misspelled/index.htm"));
    QCOMPARE(mnue.value("word").toString(), QStringLiteral("mnue"));
    QCOMPARE(mnue.value("line").toInt(), 4);
    // Columns count source characters from 1, with a reference at its full written length: 3 for
    // the opening tag, 3 for "Caf", 8 for the reference and 1 for the space put "mnue" at column
    // 16.
    QCOMPARE(mnue.value("column").toInt(), 16);
    QCOMPARE(mnue.value("where").toString(), QStringLiteral("text"));
    QCOMPARE(mnue.value("lang").toString(), QStringLiteral("en"));
    QCOMPARE(mnue.value("context").toString(), QStringLiteral("<p>Caf&eacute; mnue and a recieve</p>"));
    QVERIFY(mnue.value("suggestions").toArray().contains(QStringLiteral("menu")));
    QCOMPARE(findings[8].toObject().value("where").toString(), QStringLiteral("alt"));
    // The word is reported decoded, although the page writes its first letter as a character
    // reference.
    QCOMPARE(findings[1].toObject().value("word").toString(), QStringLiteral("\u00c9xtra"));

    const QJsonObject summary = doc.value("summary").toObject();
    QCOMPARE(summary.value("files").toInt(), 2);
    // Totals cover both pages: index.htm gives 23 words, which leaves 4 for the other.
    QCOMPARE(summary.value("words").toInt(), 27);
    QCOMPARE(summary.value("unknown").toInt(), 9);
    QCOMPARE(summary.value("filesWithUnknown").toInt(), 2);
    QCOMPARE(summary.value("failed").toInt(), 0);

    // Without --suggest, no suggestions are looked up or shown.
    const BatchRun plain = program_.run({ "check", "--format=json", "misspelled" }, kFixtures);
    const QJsonObject first = ParseDocument(plain.out, &ok).value("findings").toArray()[0].toObject();
    QVERIFY(ok);
    QVERIFY(!first.contains("suggestions"));
}

void TestBatchFormats::jsonBytesPointAtTheWordInTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("raw");

    QTest::newRow("Windows-1252 page") << "misspelled/about/legacy.htm"
                                       << "wrold" << QByteArray("wrold");
    QTest::newRow("starting with a reference") << "misspelled/about/legacy.htm"
                                               << "\u00c9xtra" << QByteArray("&Eacute;xtra");
    QTest::newRow("after a two-byte character") << "misspelled/index.htm"
                                                << "oranje" << QByteArray("oranje");
    QTest::newRow("joined across inline tags") << "misspelled/index.htm"
                                               << "Mistakn" << QByteArray("Mis<i>tak</i>n");
    QTest::newRow("in ALT text") << "misspelled/index.htm"
                                 << "pictre" << QByteArray("pictre");
}

void TestBatchFormats::jsonBytesPointAtTheWordInTheFile()
{
    QFETCH(QString, file);
    QFETCH(QString, word);
    QFETCH(QByteArray, raw);
    const BatchRun run = program_.run({ "check", "--format", "json", "misspelled" }, kFixtures);
    bool ok = false;
    const QJsonArray findings = ParseDocument(run.out, &ok).value("findings").toArray();
    QVERIFY(ok);
    const QByteArray bytes = ReadAll(kFixtures + QLatin1Char('/') + file);
    // Counts the findings compared, since a loop that matched nothing would otherwise pass.
    int matched = 0;
    for (const QJsonValue& value : findings) {
        const QJsonObject f = value.toObject();
        if (f.value("file").toString() != file || f.value("word").toString() != word)
            continue;
        ++matched;
        // byteOffset counts from 0 in the undecoded file, and byteLength is the length in the
        // source, not that of the word.
        QCOMPARE(bytes.mid(f.value("byteOffset").toInt(), f.value("byteLength").toInt()), raw);
        // The line and column name the same place as the byte offset.
        const qsizetype lineStart = bytes.lastIndexOf('\n', f.value("byteOffset").toInt() - 1) + 1;
        QCOMPARE(bytes.left(lineStart).count('\n') + 1, f.value("line").toInt());
        const QByteArray before = bytes.mid(lineStart, f.value("byteOffset").toInt() - lineStart);
        // The encoding is told from the file name: a new fixture that is not UTF-8 needs "legacy"
        // in its path or the column check will miscount.
        const bool utf8 = !file.contains(QLatin1String("legacy"));
        // Columns count characters, not bytes. In UTF-8 an accented letter takes two bytes but one
        // column, so the text is decoded first; in Windows-1252 a byte is a character and the byte
        // count serves.
        QCOMPARE(utf8 ? QString::fromUtf8(before).size() : before.size(), f.value("column").toInt() - 1);
    }
    QCOMPARE(matched, 1);
}

void TestBatchFormats::jsonListsFilesThatFailed()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("good.htm"), "<p>mnue</p>\n"));
    // The length is given because a QByteArray made from a plain C string would end at the first
    // zero byte and leave the file empty.
    QVERIFY(site.write(QStringLiteral("bad.htm"), QByteArray("\0\0\0\0", 4)));
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang; the
    // program has to report it without waiting for data.
    QCOMPARE(::mkfifo(QFile::encodeName(site.filePath(QStringLiteral("pipe.htm"))).constData(), 0644), 0);
    const BatchRun run = program_.run(
        { "check", "--format", "json", "good.htm", "bad.htm", "gone.htm", "pipe.htm" }, site.path());
    // good.htm has an unknown word, which alone would give 1; the failed paths take precedence.
    QCOMPARE(run.exitCode, 2);
    bool ok = false;
    const QJsonObject doc = ParseDocument(run.out, &ok);
    QVERIFY2(ok, run.out.constData());
    // Paths that failed appear under "errors" and not in "files", so only good.htm is left here.
    QCOMPARE(doc.value("files").toArray().size(), 1);
    QStringList errors;
    for (const QJsonValue error : doc.value("errors").toArray())
        errors << error.toObject().value("file").toString() + " | "
                + error.toObject().value("message").toString();
    // Sorted so that the test does not depend on the order in which failures are reported.
    errors.sort();
    QCOMPARE(errors,
        QStringList({ "bad.htm | bad.htm: binary data, not an HTML page",
            "gone.htm | gone.htm: no such file or directory", "pipe.htm | pipe.htm: not a regular file" }));
    QCOMPARE(doc.value("summary").toObject().value("failed").toInt(), 3);
    // The failures go to standard error as well, even when the output is JSON.
    QVERIFY(run.err.contains("veriscribe: gone.htm: no such file or directory\n"));
    QVERIFY2(
        run.err.endsWith("Checked 1 file, 1 word: 1 unknown word in 1 file; 3 paths could not be checked.\n"),
        run.err.constData());

    // Never a clean result when nothing could be checked.
    const BatchRun none = program_.run({ "check", "gone.htm" }, site.path());
    QCOMPARE(none.exitCode, 2);
    // With no unknown words the summary leaves out that part, and one failure takes the singular
    // "path".
    QCOMPARE(none.err,
        QByteArray("veriscribe: gone.htm: no such file or directory\n"
                   "Checked 0 files, 0 words; 1 path could not be checked.\n"));
}

// A word in an attribute: "where" names the attribute, the bytes point at
// the word inside its value, and the text line says where it stands.
void TestBatchFormats::jsonNamesTheAttribute()
{
    const BatchRun run = program_.run({ "check", "--format", "json", "attributes" }, kFixtures);
    QCOMPARE(run.exitCode, 1);
    bool ok = false;
    const QJsonArray findings = ParseDocument(run.out, &ok).value("findings").toArray();
    QVERIFY2(ok, run.out.constData());
    const QByteArray bytes = ReadAll(kFixtures + QStringLiteral("/attributes/form.htm"));
    QStringList found;
    for (const QJsonValue& value : findings) {
        const QJsonObject f = value.toObject();
        found << f.value("where").toString() + QLatin1Char(':') + f.value("word").toString();
        // The bytes must be the word itself, not the whole attribute value; decoding them as UTF-8
        // suits this fixture.
        QCOMPARE(QString::fromUtf8(bytes.mid(f.value("byteOffset").toInt(), f.value("byteLength").toInt())),
            f.value("word").toString());
    }
    // Unlike the failures above, findings are compared unsorted: their order in the page is part
    // of what is checked.
    QCOMPARE(found, (QStringList { "placeholder:Yuor", "aria-label:Serach", "value:Sned", "title:hlep" }));

    const BatchRun text = program_.run({ "check", "attributes" }, kFixtures);
    // The text form also names the element that carries the attribute.
    QCOMPARE(text.out,
        QByteArray("attributes/form.htm:5:32: unknown word 'Yuor' in the placeholder of <input>\n"
                   "attributes/form.htm:6:35: unknown word 'Serach' in the aria-label of <button>\n"
                   "attributes/form.htm:7:29: unknown word 'Sned' in the value of <input>\n"
                   "attributes/form.htm:8:29: unknown word 'hlep' in the title of <a>\n"));
}

void TestBatchFormats::jsonFileCountsSameWithUnique()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>mnue wrod mnue</p>\n"));
    QVERIFY(site.write(QStringLiteral("b.htm"), "<p>fine words</p>\n"));
    bool ok = false;
    const QJsonObject plain
        = ParseDocument(program_.run({ "check", "--format", "json", "." }, site.path()).out, &ok);
    QVERIFY(ok);
    const QJsonObject unique
        = ParseDocument(program_.run({ "check", "--unique", "--format", "json", "." }, site.path()).out, &ok);
    QVERIFY(ok);
    // "mnue" counts twice and "wrod" once: "unknown" counts occurrences, not the two different
    // words.
    QCOMPARE(plain.value("files").toArray().at(0).toObject().value("unknown").toInt(), 3);
    // --unique changes how findings are listed, but must leave the counts for each file and the
    // summary as they were.
    QCOMPARE(unique.value("files"), plain.value("files"));
    QCOMPARE(unique.value("summary"), plain.value("summary"));
}

void TestBatchFormats::usageErrorStillGivesJson_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // The faulty option stands before --format, so the error must still come out as JSON although
    // the format is named only later.
    QTest::newRow("bad option value before --format") << QStringList { "check", "--jobs", "0", "--format",
        "json", "p.htm" } << "check: --jobs needs a whole number from 1 to 1024, not '0'";
    QTest::newRow("unknown option") << QStringList { "check", "--format=json", "--frob", "p.htm" }
                                    << "check: unknown option '--frob'";
    QTest::newRow("unknown language")
        << QStringList { "check", "--format", "json", "--lang", "xx_YY", "p.htm" }
        << "unknown language 'xx_YY' for --lang: no Hunspell dictionary of that "
           "name is installed";
    QTest::newRow("no file matched") << QStringList { "check", "--format", "json", "--mask", "*.txt", "." }
                                     << "no file matched: . with mask '*.txt'";
}

void TestBatchFormats::usageErrorStillGivesJson()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue</p>\n"));
    const BatchRun run = program_.run(args, site.path());
    QCOMPARE(run.exitCode, 2);
    // Standard error holds this one line and nothing else, so no summary of checked files follows
    // a usage error.
    QCOMPARE(run.err, "veriscribe: " + message.toUtf8() + "\n");
    bool ok = false;
    const QJsonObject doc = ParseDocument(run.out, &ok);
    QVERIFY2(ok, run.out.constData());
    QCOMPARE(doc.value("version").toInt(), 1);
    QCOMPARE(doc.value("files").toArray().size(), 0);
    const QJsonArray errors = doc.value("errors").toArray();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0].toObject().value("message").toString(), message);
    // "failed" counts paths that could not be checked; a refused command line adds an entry to
    // "errors" but no failed path.
    QCOMPARE(doc.value("summary").toObject().value("failed").toInt(), 0);
}

void TestBatchFormats::uniqueCountsEachWord()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>mnue wrod mnue</p>\n<p>zqxj</p>\n"));
    QVERIFY(site.write(QStringLiteral("b.htm"), "<p>wrod mnue</p>\n"));
    const BatchRun run = program_.run({ "check", "--unique", "." }, site.path());
    QCOMPARE(run.exitCode, 1);
    // Counts are added up over the files: "mnue" has 2 in a.htm and 1 in b.htm, "wrod" one in
    // each, "zqxj" one in all.
    QCOMPARE(run.out, QByteArray("mnue\t3\nwrod\t2\nzqxj\t1\n"));
    // The summary still counts occurrences, 3 + 2 + 1 = 6, not the three different words.
    QCOMPARE(run.err, QByteArray("Checked 2 files, 6 words: 6 unknown words in 2 files.\n"));

    const BatchRun json = program_.run({ "check", "--unique", "--format", "json", "." }, site.path());
    bool ok = false;
    const QJsonArray words = ParseDocument(json.out, &ok).value("unique").toArray();
    QVERIFY(ok);
    QCOMPARE(words.size(), 3);
    // The entries are read by position, in the same order as the text lines above.
    QCOMPARE(words[1].toObject().value("word").toString(), QStringLiteral("wrod"));
    QCOMPARE(words[1].toObject().value("count").toInt(), 2);
}

void TestBatchFormats::suggestionsWhenAsked()
{
    TempSite site;
    QVERIFY(site.write(QStringLiteral("p.htm"), "<p>mnue zqxjvw</p>\n"));
    const BatchRun run = program_.run({ "check", "--suggest", "p.htm" }, site.path());
    const QList<QByteArray> lines = run.outLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("p.htm:1:4: unknown word 'mnue' (suggestions: "), lines[0].constData());
    QVERIFY(lines[0].endsWith(")"));
    // The 14 skips the length of "(suggestions: " and chopped(1) drops the closing bracket, which
    // leaves the bare list to split at its commas.
    const QByteArrayList offered
        = lines[0].mid(lines[0].indexOf("(suggestions: ") + 14).chopped(1).split(',');
    QVERIFY(offered.size() <= 10);
    // The leading space makes the match start at a word, whether "menu" comes first after the
    // colon or later after a comma and space.
    QVERIFY(lines[0].contains(" menu"));
    // A word Hunspell has nothing for gets the plain line.
    QCOMPARE(lines[1], QByteArray("p.htm:1:9: unknown word 'zqxjvw'"));
}

QTEST_GUILESS_MAIN(TestBatchFormats)
#include "tst_batch_formats.moc"
