/*
 * Checks how a page is read from disk, split into numbered lines and handed on by character or by
 * token. FileLines holds the lines and the reading position inside a RunState; ReadFileLines fills
 * it from disk, and GetNextChar and GetNextToken move the position forward, so what a test has
 * already read decides what it gets next. Lines are stored ending in LF, with the file's line-end
 * style kept beside them. Recording objects take the place of the desktop and the progress bars,
 * answering questions and noting what was shown.
 */
#include "spellrun/read_file_lines.h"
#include "spellrun/run_state.h"
#include "spellrun/tokenizer.h"

#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "token_check.h"

#include <QTest>

#include <QTest>

using vs::LineEndStyle;

// Has to stand at global scope, outside any namespace, because the macro specialises a Qt
// template.
Q_DECLARE_METATYPE(vs::LineEndStyle)

namespace {

// Line numbers run from 1 to intLineCount() inclusive, so an empty file gives an empty list.
QStringList StoredLines(const vs::FileLines& file)
{
    QStringList lines;
    for (qsizetype k = 1; k <= file.intLineCount(); ++k)
        lines << file.strFileLines(k);
    return lines;
}

// %1 takes the path. Both rows with an overlong line expect this text, even the one whose data
// holds no LF at all.
const QString kAscii10Text = QStringLiteral(
    "An error has occurred while reading %1\r\rThis file uses an end-of-line marker of ASCII 10 (0A hex) "
    "instead of the DOS/Windows standard of ASCII 13, ASCII 10 (0D0A hex). This program cannot process "
    "this type of file. To correct the problem, open the file in a DOS/Windows text editor and resave "
    "it.\r\rContinue with next file?");

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Each test
// builds its own RunState or FileLines, so none depends on another having run.
class TestFileLines : public QObject {
    Q_OBJECT

private slots:
    void storesLines_data();
    void storesLines();
    void getNextCharWalksTheLines();
    void getNextCharStopsOnRequest();
    void readsAFile();
    void emptyFileHasNothingToCheck();
    void readErrorsAsk_data();
    void readErrorsAsk();
    void stopRequestedWhileReading();
    void progressWhileReading();
    void progressWhileTokenising();
    void restOfDataIsInFileForm();
};

// Each row gives raw bytes, the lines expected in store, the line-end style, and whether the last
// line had to be given an LF it lacked.
void TestFileLines::storesLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<LineEndStyle>("style");
    QTest::addColumn<bool>("added");

    // The CR LF pair becomes one LF in store. B has no line end, so one is added and the flag
    // records that the file itself did not have it.
    QTest::newRow("A CR LF B") << QByteArray("A\r\nB") << QStringList { "A\n", "B\n" } << LineEndStyle::CrLf
                               << true;
    QTest::newRow("LF line ends") << QByteArray("A\nB\n") << QStringList { "A\n", "B\n" } << LineEndStyle::Lf
                                  << false;
    QTest::newRow("two LF give an empty line")
        << QByteArray("A\n\nB\n") << QStringList { "A\n", "\n", "B\n" } << LineEndStyle::Lf << false;
    QTest::newRow("only an LF") << QByteArray("\n") << QStringList { "\n" } << LineEndStyle::Lf << false;
    // No bytes means no lines, not one empty line, so nothing is added. CrLf is the style reported
    // when there is no line end to judge by.
    QTest::newRow("empty") << QByteArray() << QStringList {} << LineEndStyle::CrLf << false;
    QTest::newRow("no line end at all")
        << QByteArray("abc") << QStringList { "abc\n" } << LineEndStyle::CrLf << true;
    QTest::newRow("lone CR stays in its line")
        << QByteArray("A\rB\r\n") << QStringList { "A\rB\n" } << LineEndStyle::CrLf << false;
    // Only the CR directly before the LF belongs to the line end: x CR CR LF is stored as x CR LF.
    QTest::newRow("CR CR LF") << QByteArray("x\r\r\ny\r\n") << QStringList { "x\r\n", "y\n" }
                              << LineEndStyle::CrLf << false;
    // With both kinds of line end in one file, the style alone cannot tell which line had a CR, so
    // the CR stays in the stored text: a CR LF keeps it, b LF has none.
    QTest::newRow("mixed keeps the CR")
        << QByteArray("a\r\nb\nc") << QStringList { "a\r\n", "b\n", "c\n" } << LineEndStyle::Mixed << true;
    // The length 4 is given because a constructor taking only the literal would stop at the NUL
    // and see just the a.
    QTest::newRow("nul bytes") << QByteArray("a\0b\n", 4)
                               << QStringList { QStringView(u"a\0b\n", 4).toString() } << LineEndStyle::Lf
                               << false;
}

void TestFileLines::storesLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(LineEndStyle, style);
    QFETCH(bool, added);

    vs::FileLines file;
    QCOMPARE(file.Load(bytes), vs::FileLines::LoadStatus::Ok);
    QCOMPARE(StoredLines(file), lines);
    QCOMPARE(file.intLineCount(), lines.size());
    QCOMPARE(file.Format().lineEnds, style);
    QCOMPARE(file.Format().lastLineEndAdded, added);
    QCOMPARE(file.intCurLine(), 1);
    QCOMPARE(file.intCurPos(), 0);
}

void TestFileLines::getNextCharWalksTheLines()
{
    vs::RunState state;
    state.file.Load("A\r\nBC");
    QString read;
    QList<qsizetype> lines, positions;
    for (;;) {
        // GetNextChar moves first and the position is read afterwards, so the lists below hold
        // where each returned character stands.
        const vs::NextChar next = vs::GetNextChar(state);
        if (!next.got) {
            // At the end the result carries a CR with got false. A CR can also be real data, as in
            // a line with a lone CR, so callers must test got and not the character.
            QCOMPARE(next.c, QChar(u'\r'));
            break;
        }
        read += next.c;
        lines << state.file.intCurLine();
        positions << state.file.intCurPos();
    }
    QCOMPARE(read, QString("A\nBC\n"));
    QCOMPARE(lines, (QList<qsizetype> { 1, 1, 2, 2, 2 }));
    QCOMPARE(positions, (QList<qsizetype> { 1, 2, 1, 2, 3 }));
    // Once ended, it stays ended.
    QVERIFY(!vs::GetNextChar(state).got);
    QVERIFY(!vs::GetNextChar(state).got);
    QVERIFY(state.file.AtEnd());
}

void TestFileLines::getNextCharStopsOnRequest()
{
    vs::RunState state;
    state.file.Load("abc");
    QCOMPARE(vs::GetNextChar(state).c, QChar(u'a'));
    // The flag is set with b and c still unread, yet the answer is the same as at the end of the
    // data, and the tokenizer reports its end marker too.
    state.booStopRun = true;
    const vs::NextChar next = vs::GetNextChar(state);
    QVERIFY(!next.got);
    QCOMPARE(next.c, QChar(u'\r'));
    QCOMPARE(vs::GetNextToken(state).strTag, vs::kEndOfDataMarker);
}

void TestFileLines::readsAFile()
{
    TempProgramDir dir;
    QVERIFY(dir.write("page.htm", "<p>One</p>\r\n<p>Two</p>\r\n"));
    vs::RunState state;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop), vs::kReadOk);
    QCOMPARE(state.file.intLineCount(), 2);
    QCOMPARE(state.file.strFileLines(2), QString("<p>Two</p>\n"));
    QVERIFY(desktop.messages.isEmpty());
    QCOMPARE(desktop.beeps, 0);
}

void TestFileLines::emptyFileHasNothingToCheck()
{
    TempProgramDir dir;
    QVERIFY(dir.write("empty.htm", QByteArray()));
    vs::RunState state;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("empty.htm"), desktop), vs::kReadNothingToCheck);
    QVERIFY(desktop.messages.isEmpty());
    // Reading tokens after an empty file is allowed and gives one pair: no text, then the end
    // marker.
    QCOMPARE(AllTokens(state), (QList<QPair<QString, QString>> { { QString(), vs::kEndOfDataMarker } }));
}

void TestFileLines::readErrorsAsk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written unless the name is a folder or missing
    QTest::addColumn<int>("maxLine");
    QTest::addColumn<int>("maxFile");
    QTest::addColumn<QString>("message"); // %1 is the path

    const QString open = QStringLiteral("Unable to open %1. Continue analysis with next file?");
    QTest::newRow("missing") << "missing.htm" << QByteArray() << 0 << 0 << open;
    QTest::newRow("a folder") << "folder" << QByteArray() << 0 << 0 << open;
    // The first line is within the limit of 9 and the second has 10 digits, so the failure comes
    // after one line has already been accepted.
    QTest::newRow("line over the limit, LF ends")
        << "long.htm" << QByteArray("short\n0123456789\n") << 9 << 0 << kAscii10Text;
    QTest::newRow("line over the limit, no line end")
        << "long.htm" << QByteArray("0123456789") << 9 << 0 << kAscii10Text;
    QTest::newRow("file over the limit")
        << "big.htm" << QByteArray(100, 'x') << 0 << 99
        << QStringLiteral("An error has occurred while reading %1. The system reported: File too large. "
                          "Continue analysis with next file?");
}

void TestFileLines::readErrorsAsk()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, maxLine);
    QFETCH(int, maxFile);
    QFETCH(QString, message);

    TempProgramDir dir;
    // The folder exists but cannot be read as a file, while the missing name is left uncreated;
    // both must lead to the same message.
    if (name == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(dir.path(name)));
    else if (name != QLatin1String("missing.htm"))
        QVERIFY(dir.write(name, content));
    vs::ReaderLimits limits;
    // A 0 in the row means the default limit stays in force.
    if (maxLine > 0)
        limits.maxLineChars = maxLine;
    if (maxFile > 0)
        limits.maxFileBytes = maxFile;

    // Both answers are tried with a fresh state. Yes gives up this file only, while No ends the
    // whole run.
    for (const bool goOn : { true, false }) {
        vs::RunState state;
        RecordingProgress progress;
        state.progress = &progress;
        RecordingDesktop desktop;
        desktop.answers.enqueue(goOn ? vs::MsgAnswer::Yes : vs::MsgAnswer::No);
        const int result = vs::ReadFileLines(state, dir.path(name), desktop, limits);
        QCOMPARE(result, goOn ? vs::kReadNothingToCheck : vs::kReadStopRun);
        QCOMPARE(desktop.texts(), QStringList { message.arg(dir.path(name)) });
        QCOMPARE(desktop.messages.first().title, vs::kQuestionTitle);
        QCOMPARE(desktop.messages.first().buttons, vs::MsgButtons::YesNo);
        QCOMPARE(desktop.beeps, 1);
        // Checked first because last() must not be called on an empty list.
        QVERIFY(!progress.Fractions(vs::ProgressBar::pnlRead).isEmpty());
        QCOMPARE(progress.Fractions(vs::ProgressBar::pnlRead).last(), 1.0);
        // Nothing of a failed file may remain, not even the good line before the overlong one.
        QCOMPARE(state.file.intLineCount(), 0);
    }
}

void TestFileLines::stopRequestedWhileReading()
{
    TempProgramDir dir;
    QVERIFY(dir.write("page.htm", "a\nb\nc\n"));
    vs::RunState state;
    RecordingDesktop desktop;
    // The request arrives while events are being processed, as a click on a stop button would, so
    // reading has to look at the flag after DoEvents.
    desktop.onDoEvents = [&] { state.booStopRun = true; };
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop), vs::kReadStopRun);
    QVERIFY(desktop.doEventsCalls > 0);
}

void TestFileLines::progressWhileReading()
{
    TempProgramDir dir;
    QVERIFY(dir.write("page.htm", "abc\ndef\nghij"));
    vs::RunState state;
    RecordingProgress progress;
    state.progress = &progress;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop), vs::kReadOk);
    // The file has 12 bytes: abc LF and def LF are 4 each, giving 4/12 and 8/12, and ghij without
    // a line end brings the bar to 1.
    const QList<double> read = progress.Fractions(vs::ProgressBar::pnlRead);
    // One drawing per line ending in LF, then full.
    QCOMPARE(read, (QList<double> { 4.0 / 12, 8.0 / 12, 1.0 }));
    QCOMPARE(desktop.doEventsCalls, 2);
}

void TestFileLines::progressWhileTokenising()
{
    vs::RunState state;
    RecordingProgress progress;
    state.progress = &progress;
    // Four lines, so finishing each one moves the bar by a quarter.
    state.file.Load("<p>a</p>\n<p>b</p>\n<p>c</p>\n<p>d</p>\n");
    AllTokens(state);
    QCOMPARE(progress.Fractions(vs::ProgressBar::pnlAnalyze), (QList<double> { 0.25, 0.5, 0.75, 1.0 }));
}

void TestFileLines::restOfDataIsInFileForm()
{
    vs::RunState state;
    state.file.Load("<p>one</p>\r\n<p>two\r\nthree</p>\r\n");
    QCOMPARE(vs::GetNextToken(state).strTag, QString("<p>"));
    // The stored lines hold only LF, so RestOfData has to put the CR back. It starts just after
    // the last token read and does not move the position.
    QCOMPARE(state.file.RestOfData(), QString("one</p>\r\n<p>two\r\nthree</p>\r\n"));
    vs::GetNextToken(state); // one, </p>
    QCOMPARE(state.file.RestOfData(), QString("\r\n<p>two\r\nthree</p>\r\n"));
    vs::GetNextToken(state); // CR LF, <p>
    QCOMPARE(state.file.RestOfData(), QString("two\r\nthree</p>\r\n"));
}

QTEST_GUILESS_MAIN(TestFileLines)
#include "tst_file_lines.moc"
