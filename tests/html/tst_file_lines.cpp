/*
 * Exercises the path from a page's bytes to stored lines, characters and tokens, and back to the
 * same bytes. Bytes enter either straight through FileLines::Load or from a temporary file through
 * ReadFileLines, and both fill a ReaderState that GetNextChar and GetNextToken then move through.
 * Because that state holds the reading position, the order of calls matters within a test, and
 * tests that need a fresh start build a new one. RecordingDesktop supplies queued answers and
 * counts beeps and yields, while RecordingProgress keeps the fractions drawn. The closing tests
 * join tokens back into file bytes and compare FindChar with QString::indexOf.
 */
#include "base/text_encoding.h"
#include "html/read_file_lines.h"
#include "html/reader_state.h"
#include "html/tokenizer.h"

#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "token_check.h"

#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using vs::LineEndStyle;
using vs::TextEncoding;

// QTest keeps table cells as QVariant, so these enums must be known as metatypes before a column
// of that type is added or fetched. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(vs::LineEndStyle)
Q_DECLARE_METATYPE(vs::TextEncoding)

namespace {

// Lines are numbered from 1, so the loop runs up to and including intLineCount(). An empty file
// has a count of 0 and gives an empty list.
QStringList StoredLines(const vs::FileLines& file)
{
    QStringList lines;
    for (qsizetype k = 1; k <= file.intLineCount(); ++k)
        lines << file.strFileLines(k);
    return lines;
}

// %1 takes the path. The wording blames LF line ends, but the reader asks this for a line over the
// length limit, and a file with no line end at all gets the same text.
const QString kAscii10Text = QStringLiteral(
    "An error has occurred while reading %1\r\rThis file uses an end-of-line marker of ASCII 10 (0A hex) "
    "instead of the DOS/Windows standard of ASCII 13, ASCII 10 (0D0A hex). This program cannot process "
    "this type of file. To correct the problem, open the file in a DOS/Windows text editor and resave "
    "it.\r\rContinue with next file?");

} // namespace

// QTest runs the private slots in the order declared and pairs a slot with its table by name:
// storesLines_data() feeds storesLines(). Renaming one without the other leaves the test without
// its rows. The class has no data members, so nothing passes from one test to the next through it.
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
    void fileFormOfTextsAndTags_data();
    void fileFormOfTextsAndTags();
    void recordsWhatWasRead();
    void changedWhileRead_data();
    void changedWhileRead();
    void noTextIsNotChecked_data();
    void noTextIsNotChecked();
    void everyEncodingAndLineEndComesBack_data();
    void everyEncodingAndLineEndComesBack();
    void findCharAgreesWithIndexOf();
};

// A stored line ends in a single LF whatever the file used; the style and the flag for an added
// last line end are kept apart, so that the original bytes can be rebuilt.
void TestFileLines::storesLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<LineEndStyle>("style");
    QTest::addColumn<bool>("added");

    // The last line has no end in the file, so B is stored as "B\n" and the flag is set; writing
    // back must take that end off again.
    QTest::newRow("A CR LF B") << QByteArray("A\r\nB") << QStringList { "A\n", "B\n" } << LineEndStyle::CrLf
                               << true;
    QTest::newRow("LF line ends") << QByteArray("A\nB\n") << QStringList { "A\n", "B\n" } << LineEndStyle::Lf
                                  << false;
    QTest::newRow("two LF give an empty line")
        << QByteArray("A\n\nB\n") << QStringList { "A\n", "\n", "B\n" } << LineEndStyle::Lf << false;
    QTest::newRow("only an LF") << QByteArray("\n") << QStringList { "\n" } << LineEndStyle::Lf << false;
    // No bytes give no lines, so nothing is added. With no line end to judge by, the style falls
    // back to CR LF, as it does for "abc" below.
    QTest::newRow("empty") << QByteArray() << QStringList {} << LineEndStyle::CrLf << false;
    QTest::newRow("no line end at all")
        << QByteArray("abc") << QStringList { "abc\n" } << LineEndStyle::CrLf << true;
    // A CR counts as part of a line end only directly before an LF. Here the first CR is plain
    // data and does not make the style mixed.
    QTest::newRow("lone CR stays in its line")
        << QByteArray("A\rB\r\n") << QStringList { "A\rB\n" } << LineEndStyle::CrLf << false;
    // Only the CR next to the LF belongs to the line end. Of "x\r\r\n" the first CR stays as data,
    // giving "x\r\n", and the style is still CR LF because both ends are.
    QTest::newRow("CR CR LF") << QByteArray("x\r\r\ny\r\n") << QStringList { "x\r\n", "y\n" }
                              << LineEndStyle::CrLf << false;
    // One style cannot describe both ends, so the CR is left in the line: "a\r\n" and "b\n" differ
    // in storage, and adding nothing to an LF on the way back restores each.
    QTest::newRow("mixed keeps the CR")
        << QByteArray("a\r\nb\nc") << QStringList { "a\r\n", "b\n", "c\n" } << LineEndStyle::Mixed << true;
    // The explicit length 4 is needed because a string built from a plain char pointer would stop
    // at the nul.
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
    vs::ReaderState state;
    state.file.Load("A\r\nBC");
    QString read;
    QList<qsizetype> lines, positions;
    for (;;) {
        const vs::NextChar next = vs::GetNextChar(state);
        // The end is told by got, not by the character: a CR is returned at the end, but a lone CR
        // can also be real data in a line.
        if (!next.got) {
            QCOMPARE(next.c, QChar(u'\r'));
            break;
        }
        read += next.c;
        lines << state.file.intCurLine();
        positions << state.file.intCurPos();
    }
    // Five characters come back from five bytes, but not the same five: the CR is gone and an LF
    // was added after C.
    QCOMPARE(read, QString("A\nBC\n"));
    QCOMPARE(lines, (QList<qsizetype> { 1, 1, 2, 2, 2 }));
    QCOMPARE(positions, (QList<qsizetype> { 1, 2, 1, 2, 3 }));
    // Once ended, it stays ended.
    QVERIFY(!vs::GetNextChar(state).got);
    QVERIFY(!vs::GetNextChar(state).got);
    QVERIFY(state.file.AtEnd());
}

// A stop request looks like the end of the data to callers. Although "bc" is still unread,
// GetNextChar reports nothing and GetNextToken gives the end marker, so loops over tokens finish
// without a check of their own.
void TestFileLines::getNextCharStopsOnRequest()
{
    vs::ReaderState state;
    state.file.Load("abc");
    QCOMPARE(vs::GetNextChar(state).c, QChar(u'a'));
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
    vs::ReaderState state;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop), vs::kReadOk);
    QCOMPARE(state.file.intLineCount(), 2);
    QCOMPARE(state.file.strFileLines(2), QString("<p>Two</p>\n"));
    QVERIFY(desktop.messages.isEmpty());
    QCOMPARE(desktop.beeps, 0);
}

// An empty file is no error: nobody is asked and nothing beeps. The tokenizer still gives one
// token, an empty text with the end marker, so a caller can rely on seeing the marker.
void TestFileLines::emptyFileHasNothingToCheck()
{
    TempProgramDir dir;
    QVERIFY(dir.write("empty.htm", QByteArray()));
    vs::ReaderState state;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("empty.htm"), desktop), vs::kReadNothingToCheck);
    QVERIFY(desktop.messages.isEmpty());
    QCOMPARE(AllTokens(state), (QList<QPair<QString, QString>> { { QString(), vs::kEndOfDataMarker } }));
}

// A limit of 0 means that the test keeps the default of ReaderLimits. The message column is a
// template in which the test puts the full path of its own temporary directory.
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
    // With a limit of 9, "short" passes and the ten digits of the second line do not. The next row
    // shows that the limit also holds when no line end ever comes.
    QTest::newRow("line over the limit, LF ends")
        << "long.htm" << QByteArray("short\n0123456789\n") << 9 << 0 << kAscii10Text;
    QTest::newRow("line over the limit, no line end")
        << "long.htm" << QByteArray("0123456789") << 9 << 0 << kAscii10Text;
    QTest::newRow("file over the limit")
        << "big.htm" << QByteArray(100, 'x') << 0 << 99
        << QStringLiteral("An error has occurred while reading %1. The system reported: File too large. "
                          "Continue analysis with next file?");
}

// Each failure is played twice, once with Yes and once with No. Yes skips this file and gives
// kReadNothingToCheck, the same result as an empty file; No ends the whole run with kReadStopRun.
void TestFileLines::readErrorsAsk()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, maxLine);
    QFETCH(int, maxFile);
    QFETCH(QString, message);

    TempProgramDir dir;
    if (name == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(dir.path(name)));
    else if (name != QLatin1String("missing.htm"))
        QVERIFY(dir.write(name, content));
    vs::ReaderLimits limits;
    if (maxLine > 0)
        limits.maxLineChars = maxLine;
    if (maxFile > 0)
        limits.maxFileBytes = maxFile;

    // State, progress and desktop are built anew for each answer, so the counts of messages and
    // beeps start at zero. The answer must be queued before ReadFileLines, which asks while it
    // runs.
    for (const bool goOn : { true, false }) {
        vs::ReaderState state;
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
        QVERIFY(!progress.Fractions(vs::ProgressBar::pnlRead).isEmpty());
        // The bar is filled even when reading fails, so it does not stand half drawn while the run
        // goes on. The check above for an empty list keeps last() from being called on nothing.
        QCOMPARE(progress.Fractions(vs::ProgressBar::pnlRead).last(), 1.0);
        QCOMPARE(state.file.intLineCount(), 0);
    }
}

// The flag is set from inside the reader's own yield, as a click on a stop button would do it. The
// reader must look at it again after yielding; six bytes in three lines are enough to get there.
void TestFileLines::stopRequestedWhileReading()
{
    TempProgramDir dir;
    QVERIFY(dir.write("page.htm", "a\nb\nc\n"));
    vs::ReaderState state;
    RecordingDesktop desktop;
    desktop.onDoEvents = [&] { state.booStopRun = true; };
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop), vs::kReadStopRun);
    QVERIFY(desktop.doEventsCalls > 0);
}

// The file has 12 bytes, four per line with its LF. The two LF lines draw 4/12 and 8/12; "ghij"
// has no LF and is covered by the closing 1.0.
void TestFileLines::progressWhileReading()
{
    TempProgramDir dir;
    QVERIFY(dir.write("page.htm", "abc\ndef\nghij"));
    vs::ReaderState state;
    RecordingProgress progress;
    state.progress = &progress;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop), vs::kReadOk);
    const QList<double> read = progress.Fractions(vs::ProgressBar::pnlRead);
    // One drawing per line ending in LF, then full.
    QCOMPARE(read, (QList<double> { 4.0 / 12, 8.0 / 12, 1.0 }));
    // The reader yields once for each of the two lines ending in LF; the last drawing brings no
    // further yield.
    QCOMPARE(desktop.doEventsCalls, 2);
}

// Here progress is counted in lines, not bytes: four stored lines give steps of a quarter. The
// tokens themselves are dropped, since reading them is what moves the bar.
void TestFileLines::progressWhileTokenising()
{
    vs::ReaderState state;
    RecordingProgress progress;
    state.progress = &progress;
    state.file.Load("<p>a</p>\n<p>b</p>\n<p>c</p>\n<p>d</p>\n");
    AllTokens(state);
    QCOMPARE(progress.Fractions(vs::ProgressBar::pnlAnalyze), (QList<double> { 0.25, 0.5, 0.75, 1.0 }));
}

// A token is the text before a tag together with that tag, so each call moves past both.
// RestOfData starts at the reading position and turns the stored LF back into CR LF, inside a text
// as well as between tags.
void TestFileLines::restOfDataIsInFileForm()
{
    vs::ReaderState state;
    state.file.Load("<p>one</p>\r\n<p>two\r\nthree</p>\r\n");
    QCOMPARE(vs::GetNextToken(state).strTag, QString("<p>"));
    QCOMPARE(state.file.RestOfData(), QString("one</p>\r\n<p>two\r\nthree</p>\r\n"));
    vs::GetNextToken(state); // one, </p>
    QCOMPARE(state.file.RestOfData(), QString("\r\n<p>two\r\nthree</p>\r\n"));
    vs::GetNextToken(state); // CR LF, <p>
    QCOMPARE(state.file.RestOfData(), QString("two\r\nthree</p>\r\n"));
}

// Texts and tags need different mappings because a token's text holds a line end as CR LF, while
// its tag keeps the bare LF of the stored line. Each piece is therefore run through both
// functions.
void TestFileLines::fileFormOfTextsAndTags_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<LineEndStyle>("style");
    QTest::addColumn<QString>("text"); // the piece as a token's text, in file form
    QTest::addColumn<QString>("tag"); // the piece as a tag, in file form

    // As text for a CR LF file the piece is already right, and its bare LF stays bare. As a tag,
    // each LF gains a CR, even one that has a CR before it: "a\r\n" becomes "a\r\r\n".
    QTest::newRow("CR LF file") << "a\r\nb\nc" << LineEndStyle::CrLf << "a\r\nb\nc"
                                << "a\r\r\nb\r\nc";
    // As text, each CR LF loses exactly one CR, so "a\r\r\n" becomes "a\r\n" and a CR that was
    // data survives. A tag needs no change in an LF file.
    QTest::newRow("LF file") << "\r\na\r\r\nb\n"
                             << LineEndStyle::Lf << "\na\r\nb\n"
                             << "\r\na\r\r\nb\n";
    // Mixed files map as LF files do, because the CR of a CR LF was left in the stored line as
    // data.
    QTest::newRow("mixed file") << "a\r\nb\n"
                                << LineEndStyle::Mixed << "a\nb\n"
                                << "a\r\nb\n";
    QTest::newRow("CR LF file, LF at both ends") << "\nx\n"
                                                 << LineEndStyle::CrLf << "\nx\n"
                                                 << "\r\nx\r\n";
    QTest::newRow("no line end") << "abc" << LineEndStyle::Lf << "abc"
                                 << "abc";
    QTest::newRow("empty") << "" << LineEndStyle::CrLf << ""
                           << "";
}

void TestFileLines::fileFormOfTextsAndTags()
{
    QFETCH(QString, piece);
    QFETCH(LineEndStyle, style);
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QCOMPARE(vs::TextToFileForm(piece, style), text);
    QCOMPARE(vs::TagToFileForm(piece, style), tag);
}

// The 200 lines take 3290 bytes, so a chunk of 100 means 33 pieces. The kept bytes must be the raw
// file, CR LF included, and the snapshot must match one taken afterwards, or an untouched page
// would count as changed.
void TestFileLines::recordsWhatWasRead()
{
    TempProgramDir dir;
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "<p>line " + QByteArray::number(i) + "</p>\r\n";
    QVERIFY(dir.write("page.htm", bytes));
    vs::ReaderState state;
    RecordingDesktop desktop;
    vs::ReaderLimits limits;
    limits.readChunkBytes = 100; // many pieces, a yield between them
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop, limits), vs::kReadOk);
    QCOMPARE(state.readBytes, bytes);
    QVERIFY(vs::SameMetadata(state.readSnapshot, vs::TakeSnapshot(dir.path("page.htm"))));
    QVERIFY(vs::FileMetadataUnchangedSince(dir.path("page.htm"), state.readSnapshot));
    QCOMPARE(state.file.intLineCount(), 200);
}

void TestFileLines::changedWhileRead_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("cut short") << "truncate";
    QTest::newRow("grown") << "append";
    // The size stays the same here, so only the file's time can give the change away.
    QTest::newRow("rewritten in place, same size") << "rewrite";
}

// Someone changes the page while the reader takes it in pieces.
void TestFileLines::changedWhileRead()
{
    // The name of the change picks the branch in the hook below.
    QFETCH(QString, change);
    TempProgramDir dir;
    const QString path = dir.path("page.htm");
    // Sixteen bytes repeated 40 times make 640, read in ten pieces of 64. The hook therefore gets
    // its turn while most of the file is still to come.
    const QByteArray bytes = QByteArray("<p>old text</p>\n").repeated(40);
    QVERIFY(dir.write("page.htm", bytes));
    // An old time, so that any write during the read shows in it.
    const struct timespec old[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);

    vs::ReaderState state;
    RecordingDesktop desktop;
    desktop.answers.enqueue(vs::MsgAnswer::Yes);
    bool changed = false;
    // The reader calls this at each yield, but the page is changed only at the first. A failing
    // QVERIFY in here records the failure and leaves the lambda, not the test.
    desktop.onDoEvents = [&] {
        if (changed)
            return;
        changed = true;
        // The file object goes out of scope before the hook returns, which closes it and flushes
        // the write, so the change is on disk when reading goes on.
        QFile f(path);
        if (change == "truncate") {
            QVERIFY(f.resize(10));
        } else if (change == "append") {
            QVERIFY(f.open(QIODevice::Append));
            f.write("<p>more</p>\n");
        } else {
            // ReadWrite keeps the old content, where WriteOnly alone would cut the file to
            // nothing. The five new bytes go to offsets 634 to 638 of 640, so the size does not
            // change.
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(bytes.size() - 6);
            f.write("NEW!\n");
        }
    };
    vs::ReaderLimits limits;
    limits.readChunkBytes = 64;
    QCOMPARE(vs::ReadFileLines(state, path, desktop, limits), vs::kReadNothingToCheck);
    QVERIFY(changed);
    QCOMPARE(desktop.texts(),
        QStringList { "An error has occurred while reading " + path
            + ". The system reported: The file changed while it was read. Continue analysis with next "
              "file?" });
    QCOMPARE(desktop.beeps, 1);
    QCOMPARE(state.file.intLineCount(), 0);
    // Nothing of the half-read page may remain: lines, bytes and snapshot are all cleared, so
    // later code cannot take them for a page that was read.
    QVERIFY(state.readBytes.isEmpty());
    QVERIFY(!state.readSnapshot.IsValid());
}

// The encoding column counts only in rows that end in kReadOk; in the others it is a filler.
void TestFileLines::noTextIsNotChecked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QStringList>("lines");

    const QStringList none;
    QTest::newRow("nul in the first line")
        << QByteArray("<p>a\0b</p>\n", 11) << vs::kReadNotText << TextEncoding::Ascii << none;
    QTest::newRow("page of nul bytes")
        << QByteArray(20000, '\0') << vs::kReadNotText << TextEncoding::Ascii << none;
    // Seven bytes are a mark of two, two whole units and half of a third, so the data cannot be
    // UTF-16.
    QTest::newRow("utf-16 with an odd byte")
        << QByteArray("\xFF\xFE<\0p\0>", 7) << vs::kReadNotText << TextEncoding::Ascii << none;
    // The nul sits at offset 8192, the first byte past the 8 KB that are searched. It is then
    // accepted and kept as a character of the line.
    QTest::newRow("nul after the first 8 KB")
        << QByteArray(8192, 'a') + QByteArray("\0\n", 2) << vs::kReadOk << TextEncoding::Ascii
        << QStringList { QString(8192, 'a') + QChar(0) + "\n" };
    QTest::newRow("utf-16 le page") << QByteArray("\xFF\xFEO\0n\0\r\0\n\0\xE9\0", 12) << vs::kReadOk
                                    << TextEncoding::Utf16Le
                                    << QStringList { "On\n", QString::fromUtf16(u"é\n") };
    QTest::newRow("utf-16 be page") << QByteArray("\xFE\xFF\0O\0\n\0\xE9", 8) << vs::kReadOk
                                    << TextEncoding::Utf16Be
                                    << QStringList { "O\n", QString::fromUtf16(u"é\n") };
}

// A file that is not text is passed over quietly, with no question and no beep, unlike a read
// error. The bar is still filled and no lines are kept.
void TestFileLines::noTextIsNotChecked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(TextEncoding, encoding);
    QFETCH(QStringList, lines);
    TempProgramDir dir;
    QVERIFY(dir.write("page.htm", bytes));
    vs::ReaderState state;
    RecordingProgress progress;
    state.progress = &progress;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop), result);
    QVERIFY(desktop.messages.isEmpty());
    QCOMPARE(desktop.beeps, 0);
    QCOMPARE(progress.Fractions(vs::ProgressBar::pnlRead).last(), 1.0);
    QCOMPARE(StoredLines(state.file), lines);
    if (result == vs::kReadOk) {
        QCOMPARE(state.file.Format().encoding, encoding);
        QCOMPARE(state.readBytes, bytes);
    }
}

void TestFileLines::everyEncodingAndLineEndComesBack_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The breaks between these lines fall in awkward places: inside a quoted attribute value and
    // inside a comment. Tags with line ends in them are thus covered as well as texts. The last
    // line holds characters that Windows-1252 lacks, one of them a surrogate pair.
    const QStringList lines = { QString::fromUtf16(u"<p class=\"a\">Cr\u00E8me <b>br\u00FBl\u00E9e</b>"),
        QString::fromUtf16(u"\u201Cquoted\u201D \u2014 &eacute; <img alt='x"), "y'> <!-- a", "b --></p>",
        QString::fromUtf16(u"\U0001F600 \u0100") };
    const QList<QPair<const char*, QString>> ends = { { "CR LF", "\r\n" }, { "LF", "\n" }, { "mixed", "" } };
    // The flag says whether a byte order mark is written; UTF-16 is tried only with one. Six
    // encodings, three kinds of line end and two endings make 36 rows.
    const QList<QPair<const char*, QPair<TextEncoding, bool>>> encodings
        = { { "ascii", { TextEncoding::Ascii, false } }, { "utf-8", { TextEncoding::Utf8, false } },
              { "utf-8 bom", { TextEncoding::Utf8, true } }, { "1252", { TextEncoding::Windows1252, false } },
              { "utf-16 le", { TextEncoding::Utf16Le, true } },
              { "utf-16 be", { TextEncoding::Utf16Be, true } } };
    for (const auto& [encodingName, encoding] : encodings) {
        for (const auto& [endName, end] : ends) {
            for (const bool finalEnd : { true, false }) {
                QString text;
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    text += lines[i];
                    if (i + 1 < lines.size() || finalEnd)
                        text += end.isEmpty() ? (i % 2 ? "\n" : "\r\n") : end;
                }
                QTest::addRow("%s, %s%s", encodingName, endName, finalEnd ? "" : ", no final line end")
                    << vs::EncodeHtmlText(text, encoding.first, encoding.second);
            }
        }
    }
}

// Read, cut into tokens, mapped back to the file's form and encoded again:
// the same bytes, whatever the encoding and the line ends.
void TestFileLines::everyEncodingAndLineEndComesBack()
{
    QFETCH(QByteArray, bytes);
    TempProgramDir dir;
    QVERIFY(dir.write("page.htm", bytes));
    vs::ReaderState state;
    RecordingDesktop desktop;
    QCOMPARE(vs::ReadFileLines(state, dir.path("page.htm"), desktop), vs::kReadOk);
    const vs::FileFormat format = state.file.Format();
    QString joined;
    for (const auto& token : AllTokens(state)) {
        joined += vs::TextToFileForm(token.first, format.lineEnds);
        // The last token's text belongs to the file, but its tag is the end marker, which does
        // not, so only the text is joined.
        if (token.second != vs::kEndOfDataMarker)
            joined += vs::TagToFileForm(token.second, format.lineEnds);
    }
    // Loading gave the last line an end that the file lacks, and it has come through the tokens in
    // file form. Its length depends on the style: two characters for CR LF, one for LF.
    if (format.lastLineEndAdded)
        joined.chop(vs::LineEnd(format.lineEnds).size());
    QCOMPARE(vs::EncodeHtmlText(joined, format.encoding, format.hasBom), bytes);
}

// The search compares a stretch in blocks before it hands over: hits and
// misses on both sides of every block and stretch boundary.
void TestFileLines::findCharAgreesWithIndexOf()
{
    // The lengths sit just below, at and above 8, 16 and 256, where the way of searching may
    // change. A hit of -1 stands for a text without the character.
    for (const qsizetype length : { 0, 1, 7, 8, 9, 16, 17, 255, 256, 257, 265, 600 }) {
        for (qsizetype hit = -1; hit < length; ++hit) {
            QString text(length, QLatin1Char('a'));
            if (hit >= 0) {
                text[hit] = QLatin1Char('<');
                // A second hit three places on shows that the first one wins. With length 16 and a
                // hit at 5, a search from 5 gives 5 and one from 6 gives 8.
                if (hit + 3 < length)
                    text[hit + 3] = QLatin1Char('<');
            }
            for (const qsizetype from : { qsizetype(-1), qsizetype(0), qsizetype(1), hit, hit + 1, length }) {
                // QString::indexOf counts a negative start from the end of the string, while
                // FindChar takes it as 0, so the start is clamped for the comparison.
                const qsizetype expected = text.indexOf(QLatin1Char('<'), std::max<qsizetype>(from, 0));
                QCOMPARE(vs::FindChar(text, u'<', from), expected);
            }
            // A view into a larger string sees nothing past its end.
            const QString wider = text + QLatin1String("<<<<<<<<");
            // The characters just behind the view are all hits, so a block compare that ran over
            // the end would return an index where -1 is expected.
            QCOMPARE(vs::FindChar(QStringView(wider).left(length), u'<'), text.indexOf(QLatin1Char('<')));
        }
    }
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileLines)
#include "tst_file_lines.moc"
