/*
 * Runs "check" and reads its output as the receiving side would: SARIF logs through SarifProblems,
 * GitHub commands through ParseCommand, colours by their escape sequences, text lines through the
 * problem matcher's expression, and the pre-commit hook through its own entry and file pattern.
 * Where two formats describe the same findings, the tests hold one against the other, so that they
 * cannot drift apart unnoticed. Fixture pages, the matcher and the hook file come from the source
 * tree; other pages are written into a TempSite. Tests that need git or script(1) are skipped
 * where those are not installed.
 */
#include "batch_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

namespace {

// The macro has to be a string literal, since it is joined to "/batch" at compile time.
const QString kFixtures = QStringLiteral(VERISCRIBE_FIXTURES "/batch");
const QString kSource = QStringLiteral(VERISCRIBE_SOURCE_DIR);

// A file that cannot be opened gives an empty array; the callers notice it as a failed parse, an
// empty word or a value that does not match.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the SARIF 2.1.0 schema requires of the parts a log of ours holds:
// the properties it names as required, its enumerations and its minimums.
// Empty when the log keeps to it.
QStringList SarifProblems(const QJsonObject& log)
{
    QStringList problems;
    // Collects problems and goes on, so one run of the test can show several at once.
    const auto need = [&](bool ok, const QString& what) {
        if (!ok)
            problems << what;
    };
    // Strict mode refuses characters that need escaping, so a name with a space has to come as
    // "a%20b.htm".
    const auto isUriReference = [](const QJsonValue& uri) {
        return uri.isString() && QUrl(uri.toString(), QUrl::StrictMode).isValid();
    };
    const auto checkArtifact = [&](const QJsonObject& location, const QString& at) {
        need(
            location.contains("uri") && isUriReference(location.value("uri")), at + ": artifactLocation.uri");
    };
    const auto checkMessage = [&](const QJsonValue& message, const QString& at) {
        need(message.toObject().value("text").isString() || message.toObject().value("id").isString(),
            at + ": message needs text or id");
    };
    // A missing property reads as an empty string, so an absent version fails like a wrong one.
    need(log.value("version").toString() == QLatin1String("2.1.0"), "version is \"2.1.0\"");
    const QJsonArray runs = log.value("runs").toArray();
    // One run is what this program's logs hold; the format itself allows several.
    need(log.value("runs").isArray() && runs.size() == 1, "one run");
    for (const QJsonValue& runValue : runs) {
        const QJsonObject run = runValue.toObject();
        const QJsonObject driver = run.value("tool").toObject().value("driver").toObject();
        need(driver.value("name").isString(), "tool.driver.name");
        for (const QJsonValue& rule : driver.value("rules").toArray())
            need(rule.toObject().value("id").isString(), "rule id");
        // The property is optional, so its value is checked just where it is given.
        if (run.contains("columnKind"))
            need(QStringList { "utf16CodeUnits", "unicodeCodePoints" }.contains(
                     run.value("columnKind").toString()),
                "columnKind");
        for (const QJsonValue& invocationValue : run.value("invocations").toArray()) {
            const QJsonObject invocation = invocationValue.toObject();
            need(invocation.value("executionSuccessful").isBool(), "invocation.executionSuccessful");
            for (const QJsonValue& notification : invocation.value("toolExecutionNotifications").toArray()) {
                checkMessage(notification.toObject().value("message"), "notification");
                // Without a level the format takes "warning", hence the default given to toString.
                need(QStringList { "none", "note", "warning", "error" }.contains(
                         notification.toObject().value("level").toString("warning")),
                    "notification level");
            }
        }
        for (const QJsonValue& resultValue : run.value("results").toArray()) {
            const QJsonObject result = resultValue.toObject();
            checkMessage(result.value("message"), "result");
            need(QStringList { "none", "note", "warning", "error" }.contains(
                     result.value("level").toString("warning")),
                "result level");
            for (const QJsonValue& location : result.value("locations").toArray()) {
                const QJsonObject physical = location.toObject().value("physicalLocation").toObject();
                checkArtifact(physical.value("artifactLocation").toObject(), "result location");
                const QJsonObject region = physical.value("region").toObject();
                // The defaults lie below the minimums, 0 for the positions that count from 1 and
                // -1 for the offsets that count from 0, so a missing property fails too.
                need(region.value("startLine").toInt(0) >= 1 && region.value("startColumn").toInt(0) >= 1
                        && region.value("byteOffset").toInt(-1) >= 0
                        && region.value("byteLength").toInt(-1) >= 0,
                    "region minimums");
            }
            for (const QJsonValue& fixValue : result.value("fixes").toArray()) {
                const QJsonArray changes = fixValue.toObject().value("artifactChanges").toArray();
                // A fix has to change something: an empty list of changes, or of replacements
                // below, is a problem.
                need(!changes.isEmpty(), "fix.artifactChanges");
                for (const QJsonValue& change : changes) {
                    checkArtifact(change.toObject().value("artifactLocation").toObject(), "artifactChange");
                    const QJsonArray replacements = change.toObject().value("replacements").toArray();
                    need(!replacements.isEmpty(), "artifactChange.replacements");
                    // The inserted text is not asked for, since a replacement without it is a
                    // plain deletion.
                    for (const QJsonValue& replacement : replacements)
                        need(replacement.toObject().value("deletedRegion").isObject(),
                            "replacement.deletedRegion");
                }
            }
        }
    }
    return problems;
}

// Sets ok just when the text parses and its top level is an object. Otherwise the object returned
// may be empty, so callers test ok before they look into it.
QJsonObject Parse(const QByteArray& out, bool* ok)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    *ok = error.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

// "::warning file=a.htm,line=1,col=4::m" as its parts, as the runner reads it.
struct Command {
    QString name;
    // Values have their escapes undone, so a file name here is the name on disk.
    QMap<QString, QString> properties;
    QString message;
};

// The percent sign has to come last. "%250A" stands for the text "%0A"; with "%25" turned first it
// would become "%0A" and then a line break.
QString Unescape(QString text)
{
    for (const auto& [escaped, plain] :
        { std::pair { "%0D", "\r" }, { "%0A", "\n" }, { "%3A", ":" }, { "%2C", "," }, { "%25", "%" } })
        text.replace(QLatin1String(escaped), QLatin1String(plain));
    return text;
}

std::optional<Command> ParseCommand(const QString& line)
{
    // The property part may hold no colon, so the next "::" ends it; this is why a colon in a file
    // name has to be written as %3A. Without properties, as in "::error::text", the second group
    // is empty.
    static const QRegularExpression form(QStringLiteral("^::([a-z]+)(?: ([^:]*))?::(.*)$"));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    Command command { match.captured(1), {}, Unescape(match.captured(3)) };
    // Split at the commas first and unescape afterwards: "file=a%2Cb%3Ac%25d.htm,line=2,col=4"
    // gives three properties, the first with the value "a,b:c%d.htm". In the other order the comma
    // in the name would cut it in two.
    for (const QString& property : match.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = property.indexOf(QLatin1Char('='));
        command.properties.insert(property.left(eq), Unescape(property.mid(eq + 1)));
    }
    return command;
}

// The artifact URI of an object's first location (a result's, a notification's).
QString FirstUri(const QJsonObject& object)
{
    // A step that is missing gives an empty object or an undefined value, so an object without a
    // location ends as an empty string and not as an error.
    return object.value("locations")
        .toArray()
        .at(0)
        .toObject()
        .value("physicalLocation")
        .toObject()
        .value("artifactLocation")
        .toObject()
        .value("uri")
        .toString();
}

// A YAML scalar of the hook file, "key: value" on its own line.
QString HookValue(const QByteArray& yaml, const QString& key)
{
    // Takes the first line with the key, whether or not a list dash stands before it: "
    // language: system " gives "system". The key goes into the pattern unescaped, so it must hold
    // no special characters. Quotes around a value would be kept, and a missing key gives an empty
    // string.
    const QRegularExpression line(
        QStringLiteral("^\\s*-?\\s*%1:\\s*(.*?)\\s*$").arg(key), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(yaml)).captured(1);
}

} // namespace

// The formats and the files that hand the findings to CI and to editors.
class TestCiFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sarifDescribesEveryFinding();
    void sarifReportsWhatFailed_data();
    void sarifReportsWhatFailed();
    void githubCommands_data();
    void githubCommands();
    void colourOnlyWhereAsked_data();
    void colourOnlyWhereAsked();
    void matcherReadsTheTextOutput();
    void preCommitHookChecksStagedPages();

private:
    BatchProgram program_;
};

void TestCiFormats::initTestCase()
{
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        QSKIP("the English Hunspell dictionaries are not installed");
    QVERIFY(program_.isValid());
}

// Each result says what the text line says, at the same line and column,
// and its bytes are the word as the file writes it.
void TestCiFormats::sarifDescribesEveryFinding()
{
    // With --suggest, so that the results carry the fixes looked at below.
    const BatchRun run
        = program_.run({ "check", "--format", "sarif", "--suggest", "misspelled", "attributes" }, kFixtures);
    QCOMPARE(run.exitCode, 1);
    bool ok = false;
    const QJsonObject log = Parse(run.out, &ok);
    QVERIFY2(ok, run.out.constData());
    // Compared with an empty list, so that a failure shows what was wrong.
    QCOMPARE(SarifProblems(log), QStringList());
    const QJsonObject sarifRun = log.value("runs").toArray().at(0).toObject();
    const QJsonObject driver = sarifRun.value("tool").toObject().value("driver").toObject();
    QCOMPARE(driver.value("name").toString(), QStringLiteral("veriscribe"));
    QCOMPARE(driver.value("version").toString(), QStringLiteral(VERISCRIBE_VERSION_TEXT));
    QCOMPARE(driver.value("rules").toArray().size(), 1);
    QCOMPARE(driver.value("rules").toArray().at(0).toObject().value("id").toString(),
        QStringLiteral("unknown-word"));
    QCOMPARE(
        sarifRun.value("invocations").toArray().at(0).toObject().value("executionSuccessful").toBool(), true);

    // Run without --suggest, because the SARIF message is expected to match the plain text line.
    const BatchRun text = program_.run({ "check", "misspelled", "attributes" }, kFixtures);
    const QList<QByteArray> lines = text.outLines();
    const QJsonArray results = sarifRun.value("results").toArray();
    // Has to hold before the loop, which uses one index for both lists and so relies on both
    // formats giving the findings in the same order.
    QCOMPARE(results.size(), lines.size());
    bool sawFix = false;
    for (qsizetype i = 0; i < results.size(); ++i) {
        const QJsonObject result = results[i].toObject();
        QCOMPARE(result.value("ruleId").toString(), QStringLiteral("unknown-word"));
        const QJsonObject physical
            = result.value("locations").toArray().at(0).toObject().value("physicalLocation").toObject();
        // The URI is escaped, the text output is not.
        const QString file = QUrl::fromPercentEncoding(
            physical.value("artifactLocation").toObject().value("uri").toString().toUtf8());
        const QJsonObject region = physical.value("region").toObject();
        // Rebuilds the text line from its parts, in the form "name:2:4: unknown word 'wrod'". The
        // file name is added outside arg(), so a percent sign in it cannot be taken for a place
        // marker.
        const QString asText = file
            + QStringLiteral(":%1:%2: ")
                  .arg(region.value("startLine").toInt())
                  .arg(region.value("startColumn").toInt())
            + result.value("message").toObject().value("text").toString();
        QCOMPARE(asText, QString::fromUtf8(lines[i]));
        // Offset and length count bytes of the file on disk, so the slice is taken from the raw
        // bytes and not from decoded text. An offset past the end gives an empty slice, which
        // fails below.
        const QByteArray raw
            = ReadAll(kFixtures + QLatin1Char('/') + file)
                  .mid(region.value("byteOffset").toInt(), region.value("byteLength").toInt());
        QVERIFY2(!raw.isEmpty() && asText.contains(QLatin1Char('\'')), asText.toUtf8().constData());
        for (const QJsonValue& fix : result.value("fixes").toArray()) {
            const QJsonObject replacement = fix.toObject()
                                                .value("artifactChanges")
                                                .toArray()
                                                .at(0)
                                                .toObject()
                                                .value("replacements")
                                                .toArray()
                                                .at(0)
                                                .toObject();
            const QJsonObject deleted = replacement.value("deletedRegion").toObject();
            // A fix has to delete just the bytes of its own finding; with a wider region, applying
            // it would damage the markup around the word.
            QCOMPARE(deleted.value("byteOffset"), region.value("byteOffset"));
            QCOMPARE(deleted.value("byteLength"), region.value("byteLength"));
            sawFix = sawFix
                || replacement.value("insertedContent").toObject().value("text") == QStringLiteral("menu");
        }
    }
    // The loop over fixes passes when there are none. This makes sure that at least one was there
    // and offered "menu".
    QVERIFY(sawFix);
    // Words joined across tags and written with references have their bytes as written.
    QVERIFY(run.out.contains("\"byteLength\": 14"));
}

void TestCiFormats::sarifReportsWhatFailed_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("uri");
    // The page is there and the other name is not, so the log holds a result beside the failure.
    QTest::newRow("missing file") << QStringList { "a b%.htm", "gone.htm" }
                                  << "gone.htm: no such file or directory"
                                  << "gone.htm";
    // A wrong option concerns no file, so the notification is expected to have no URI. The same
    // goes for the mask that matches nothing.
    QTest::newRow("usage error") << QStringList { "--frob", "a b%.htm" } << "check: unknown option '--frob'"
                                 << QString();
    QTest::newRow("no file matched") << QStringList { "--mask", "*.txt", "." }
                                     << "no file matched: . with mask '*.txt'" << QString();
}

// A log that still parses and says the run did not succeed, with the reason.
void TestCiFormats::sarifReportsWhatFailed()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(QString, uri);
    TempSite site;
    QVERIFY(site.write(QStringLiteral("a b%.htm"), "<p>wrod</p>\n"));
    const BatchRun run = program_.run(QStringList { "check", "--format=sarif" } + args, site.path());
    QCOMPARE(run.exitCode, 2);
    bool ok = false;
    const QJsonObject log = Parse(run.out, &ok);
    QVERIFY2(ok, run.out.constData());
    QCOMPARE(SarifProblems(log), QStringList());
    const QJsonObject invocation
        = log.value("runs").toArray().at(0).toObject().value("invocations").toArray().at(0).toObject();
    // The default is true so that a missing property fails as well.
    QCOMPARE(invocation.value("executionSuccessful").toBool(true), false);
    const QJsonObject notification
        = invocation.value("toolExecutionNotifications").toArray().at(0).toObject();
    QCOMPARE(notification.value("message").toObject().value("text").toString(), message);
    QCOMPARE(FirstUri(notification), uri);
    // Rows with a URI have checked the other page too: in "a b%.htm" the space becomes %20 and the
    // percent sign %25.
    if (!uri.isEmpty()) {
        const QJsonObject result
            = log.value("runs").toArray().at(0).toObject().value("results").toArray().at(0).toObject();
        QCOMPARE(FirstUri(result), QStringLiteral("a%20b%25.htm"));
    }
}

void TestCiFormats::githubCommands_data()
{
    // name is the file created for the row, line the one command expected for it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "a.htm" << QByteArray("::warning file=a.htm,line=2,col=4::unknown word 'wrod'");
    // A name must not end the file property or start a command of its own.
    QTest::newRow("comma, colon and percent")
        << "a,b:c%d.htm" << QByteArray("::warning file=a%2Cb%3Ac%25d.htm,line=2,col=4::unknown word 'wrod'");
    QTest::newRow("starting as a command")
        << "::error::x.htm"
        << QByteArray("::warning file=%3A%3Aerror%3A%3Ax.htm,line=2,col=4::unknown word 'wrod'");
    // Written as it is, the second half of this name would begin a line with "::error::", which
    // the runner would take for a command.
    QTest::newRow("line break") << "x\n::error::y.htm"
                                << QByteArray(
                                       "::warning file=x%0A%3A%3Aerror%3A%3Ay.htm,line=2,col=4::unknown word "
                                       "'wrod'");
}

void TestCiFormats::githubCommands()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    TempSite site;
    // Not through QDir, which takes a name starting with ':' for a resource.
    QFile page(site.path() + QLatin1Char('/') + name);
    // The misspelling is on the second line, which gives the line=2,col=4 of the rows.
    QVERIFY(page.open(QIODevice::WriteOnly) && page.write("<p>fine</p>\n<p>wrod</p>\n") > 0);
    page.close();
    // The name goes in by the pipe with -0, so a line break in it is part of the name and does not
    // end it.
    const BatchRun run = program_.runWith(
        { "check", "--format", "github", "-0", "--files-from", "-" }, site.path(), name.toUtf8());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.outLines(), QList<QByteArray> { line });
    // The expected line equals the output by now, so reading it back shows that the runner gets
    // the name as it is on disk.
    const std::optional<Command> command = ParseCommand(QString::fromUtf8(line));
    QVERIFY(command);
    QCOMPARE(command->name, QStringLiteral("warning"));
    QCOMPARE(command->properties.value("file"), name);
    QCOMPARE(command->message, QStringLiteral("unknown word 'wrod'"));
    // Nor does the text output start a line with a command.
    const BatchRun text
        = program_.runWith({ "check", "-0", "--files-from", "-" }, site.path(), name.toUtf8());
    // One line even for the name that holds a line break.
    QCOMPARE(text.outLines().size(), 1);
    QVERIFY2(!text.out.startsWith("::") && !text.err.contains("\n::"), text.out.constData());

    // What could not be checked is an error command; so is a usage error.
    const BatchRun failed = program_.run({ "check", "--format", "github", "gone.htm" }, site.path());
    QCOMPARE(failed.exitCode, 2);
    // The command names the file but no line or column, as there is no place to point at.
    QCOMPARE(failed.out, QByteArray("::error file=gone.htm::gone.htm: no such file or directory\n"));
    const BatchRun usage = program_.run({ "check", "--format=github", "--frob", "a.htm" }, site.path());
    QCOMPARE(usage.exitCode, 2);
    QCOMPARE(usage.out, QByteArray("::error::check: unknown option '--frob'\n"));
    // With suggestions in the message; --unique has no places to give.
    const BatchRun suggest = program_.run({ "check", "--format", "github", "--suggest", "." }, site.path());
    QVERIFY2(suggest.out.contains("::unknown word 'wrod' (suggestions: "), suggest.out.constData());
    QCOMPARE(program_.run({ "check", "--format", "github", "--unique", "." }, site.path()).exitCode, 2);
}

void TestCiFormats::colourOnlyWhereAsked_data()
{
    // A null noColor means that the variable is not set, "" that it is set but empty. The terminal
    // runs tell the two apart.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QString>("noColor");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("pipe") << QStringList {} << false << QString() << false;
    QTest::newRow("pipe, always") << QStringList { "--color=always" } << false << QString() << true;
    // An explicit "always" outranks NO_COLOR; the variable decides just where the choice is left
    // to the program.
    QTest::newRow("pipe, always, NO_COLOR") << QStringList { "--color", "always" } << false << "1" << true;
    QTest::newRow("terminal") << QStringList {} << true << QString() << true;
    QTest::newRow("terminal, NO_COLOR") << QStringList {} << true << "1" << false;
    // An empty NO_COLOR counts as not set.
    QTest::newRow("terminal, empty NO_COLOR") << QStringList { "--color=auto" } << true << "" << true;
    QTest::newRow("terminal, never") << QStringList { "--color=never" } << true << QString() << false;
    // JSON stays free of escape sequences even with "always" on a terminal, since they would spoil
    // it for a parser.
    QTest::newRow("terminal, JSON") << QStringList { "--color=always", "--format=json" } << true << QString()
                                    << false;
}

void TestCiFormats::colourOnlyWhereAsked()
{
    QFETCH(QStringList, args);
    QFETCH(bool, terminal);
    QFETCH(QString, noColor);
    QFETCH(bool, coloured);
    TempSite site;
    QVERIFY(site.write(QStringLiteral("a.htm"), "<p>fine</p>\n<p>wrod</p>\n"));
    QMap<QString, QString> env { { QStringLiteral("NO_COLOR"), noColor } };
    QStringList command = QStringList { "check" } + args + QStringList { "a.htm" };
    BatchRun run;
    if (terminal) {
        // script(1) gives the program a terminal for standard output.
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty())
            QSKIP("script(1) is not installed");
        // script(1) hands this line to a shell, so each argument is put in single quotes. An
        // argument with a single quote of its own would break the line; the rows have none.
        QString line = QStringLiteral("'" VERISCRIBE_PROGRAM_DIR "/veriscribe'");
        for (const QString& argument : command)
            line += QStringLiteral(" '") + argument + QLatin1Char('\'');
        // Standard error apart: on a terminal it would carry the progress line.
        line += QStringLiteral(" 2>/dev/null");
        QProcess process;
        QProcessEnvironment processEnv = QProcessEnvironment::systemEnvironment();
        // The program is not started through program_ here, so its home directory has to be passed
        // on by hand.
        processEnv.insert(QStringLiteral("VERISCRIBE_HOME"), program_.home());
        // Qt has no platform plugin of this name and a GUI application would abort on it, so the
        // run also shows that a check needs no display.
        processEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        // A NO_COLOR from the environment of the test itself must not decide the row.
        processEnv.remove(QStringLiteral("NO_COLOR"));
        if (!noColor.isNull())
            processEnv.insert(QStringLiteral("NO_COLOR"), noColor);
        process.setProcessEnvironment(processEnv);
        process.setWorkingDirectory(site.path());
        // -e makes script(1) return the exit status of the command, which is compared below; -q
        // leaves out its own messages, and the typescript goes to /dev/null.
        process.start(script, { "-qec", line, "/dev/null" });
        QVERIFY(process.waitForFinished(60000));
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput();
    } else {
        run = program_.runWith(command, site.path(), {}, env);
    }
    QCOMPARE(run.exitCode, 1);
    // Colour sequences begin with the escape character, so its absence is enough.
    if (!coloured) {
        QVERIFY2(!run.out.contains('\033'), run.out.constData());
        return;
    }
    // The file name is magenta (35), line and column are green (32) and the word is bold red
    // (01;31), each ended by a reset; the colons and quotes stay plain. Searched for within the
    // output, because a terminal may turn the line end into CR LF.
    QVERIFY2(run.out.contains("\033[35ma.htm\033[m:\033[32m2:4\033[m: unknown word '\033[01;31mwrod\033[m'"),
        run.out.constData());
}

// The problem matcher's expression, applied to real text output, finds each
// finding's file, line, column and message.
void TestCiFormats::matcherReadsTheTextOutput()
{
    bool ok = false;
    const QJsonObject matcher
        = Parse(ReadAll(kSource + QStringLiteral("/.github/veriscribe-matcher.json")), &ok);
    // A matcher file that is missing fails here too, as empty text does not parse.
    QVERIFY(ok);
    const QJsonObject pattern = matcher.value("problemMatcher")
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value("pattern")
                                    .toArray()
                                    .at(0)
                                    .toObject();
    const QRegularExpression regexp(pattern.value("regexp").toString());
    QVERIFY2(regexp.isValid(), qPrintable(regexp.errorString()));

    // With --suggest the lines go on after the message, and the expression has to cope with that;
    // hence startsWith for the message below.
    const BatchRun run = program_.run({ "check", "--suggest", "misspelled", "attributes" }, kFixtures);
    const BatchRun json
        = program_.run({ "check", "--format", "json", "misspelled", "attributes" }, kFixtures);
    const QJsonArray findings = QJsonDocument::fromJson(json.out).object().value("findings").toArray();
    const QList<QByteArray> lines = run.outLines();
    QCOMPARE(lines.size(), findings.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = regexp.match(QString::fromUtf8(lines[i]));
        QVERIFY2(match.hasMatch(), lines[i].constData());
        const QJsonObject f = findings[i].toObject();
        // The pattern holds the number of the group for each part. A missing number reads as 0,
        // which is the whole match, and the comparison then fails.
        QCOMPARE(match.captured(pattern.value("file").toInt()), f.value("file").toString());
        QCOMPARE(match.captured(pattern.value("line").toInt()).toInt(), f.value("line").toInt());
        QCOMPARE(match.captured(pattern.value("column").toInt()).toInt(), f.value("column").toInt());
        QVERIFY(match.captured(pattern.value("message").toInt())
                    .startsWith("unknown word '" + f.value("word").toString()));
    }
    // The summary and messages on standard error are no findings.
    QVERIFY(
        !regexp.match(QStringLiteral("Checked 2 files, 27 words: 9 unknown words in 2 files.")).hasMatch());
}

// The hook as pre-commit runs it: its entry with the staged names its file
// pattern selects, at the repository's top.
void TestCiFormats::preCommitHookChecksStagedPages()
{
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        QSKIP("git is not installed");
    const QByteArray hooks = ReadAll(kSource + QStringLiteral("/.pre-commit-hooks.yaml"));
    // "system" means that pre-commit installs nothing and runs the program found on the machine;
    // pass_filenames adds the selected names to the entry.
    QCOMPARE(HookValue(hooks, "language"), QStringLiteral("system"));
    QCOMPARE(HookValue(hooks, "pass_filenames"), QStringLiteral("true"));
    // The first part is the program's name, the others are its arguments; the run below passes
    // just the arguments to the program under test.
    const QStringList entry = HookValue(hooks, "entry").split(QLatin1Char(' '));
    QCOMPARE(entry.value(0), QStringLiteral("veriscribe"));
    // pre-commit's patterns are Python's; this one reads the same in PCRE.
    const QRegularExpression files(HookValue(hooks, "files"));
    QVERIFY2(files.isValid(), qPrintable(HookValue(hooks, "files")));

    TempSite repo;
    QVERIFY(Git(repo.path(), { "init", "-q" }));
    QVERIFY(repo.write(QStringLiteral("index.html"), "<p>fine</p>\n"));
    // The upper-case ending shows that the file pattern does not depend on letter case.
    QVERIFY(repo.write(QStringLiteral("docs/Guide.HTM"), "<p>Teh guide</p>\n"));
    QVERIFY(repo.write(QStringLiteral("notes.txt"), "Nothng here\n"));
    QVERIFY(repo.write(QStringLiteral("draft.html"), "<p>unstaged mistak</p>\n"));
    // draft.html stays out of the index, so its misspelling must not be reported. notes.txt is
    // staged, but the pattern has to leave it out.
    QVERIFY(Git(repo.path(), { "add", "index.html", "docs/Guide.HTM", "notes.txt" }));
    QByteArray staged;
    // With -z git separates the names by NULs and does not quote unusual ones.
    QVERIFY(Git(repo.path(), { "diff", "--cached", "--name-only", "-z" }, &staged));
    QStringList names;
    for (const QByteArray& name : staged.split('\0')) {
        // The list ends in a NUL, which leaves an empty last part to pass over. The pattern may
        // match anywhere in the name, as it does in pre-commit.
        if (!name.isEmpty() && files.match(QString::fromUtf8(name)).hasMatch())
            names << QString::fromUtf8(name);
    }
    QCOMPARE(names, (QStringList { "docs/Guide.HTM", "index.html" }));
    QByteArray statusBefore;
    // Taken after the files are staged. The status is not empty, with staged files and the
    // untracked draft.html in it, so it is compared with its own earlier state.
    QVERIFY(Git(repo.path(), { "status", "--porcelain", "--ignored" }, &statusBefore));

    // The names are relative to the top of the repository, so the run has to start there.
    const BatchRun run = program_.run(entry.mid(1) + names, repo.path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray("docs/Guide.HTM:1:4: unknown word 'Teh'\n"));
    QByteArray statusAfter;
    QVERIFY(Git(repo.path(), { "status", "--porcelain", "--ignored" }, &statusAfter));
    QCOMPARE(statusAfter, statusBefore);
}

QTEST_GUILESS_MAIN(TestCiFormats)
#include "tst_ci_formats.moc"
