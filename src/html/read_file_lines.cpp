/*
 * Reads a page from disk in chunks and loads it as lines into the reader state. The file is
 * described by a snapshot before and after reading, and the bytes are kept only if both agree and
 * the length is as expected. Events run between chunks and during loading, so the window stays
 * alive on large pages. Failures go through ReadFailed, which empties the state and lets the user
 * choose between the next file and stopping; data that is not text returns its own code without a
 * question.
 */
#include "html/read_file_lines.h"

#include "base/desktop.h"
#include "base/event_pace.h"
#include "base/text_encoding.h"
#include "html/file_snapshot.h"
#include "html/reader_state.h"
#include "html/run_progress.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <new>

namespace vs {
namespace {

// The path is joined with +, not filled into a placeholder, so a % in it stays as it is.
QString OpenFailureMessage(const QString& path)
{
    return QCoreApplication::translate("vs::ReadFileLines", "Unable to open ") + path
        + QCoreApplication::translate("vs::ReadFileLines", ". Continue analysis with next file?");
}

QString LineTooLongMessage(const QString& path)
{
    return QCoreApplication::translate("vs::ReadFileLines", "An error has occurred while reading ") + path
        + QCoreApplication::translate("vs::ReadFileLines",
            "\r\rThis file uses an end-of-line marker of ASCII 10 (0A hex) instead of the "
            "DOS/Windows standard of ASCII 13, ASCII 10 (0D0A hex). This program cannot "
            "process this type of file. To correct the problem, open the file in a "
            "DOS/Windows text editor and resave it.\r\rContinue with next file?");
}

// The reason is either QFile's error string or one of the texts ReadFileLines supplies, such as
// "File too large".
QString ReadFailureMessage(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("vs::ReadFileLines", "An error has occurred while reading ") + path
        + QCoreApplication::translate("vs::ReadFileLines", ". The system reported: ") + reason
        + QCoreApplication::translate("vs::ReadFileLines", ". Continue analysis with next file?");
}

void DrawRead(ReaderState& state, double fraction)
{
    // Without a progress display the read runs the same, just undrawn.
    if (state.progress)
        state.progress->DrawProgress(ProgressBar::pnlRead, fraction);
}

// Beeps, asks, and draws pnlRead full: Yes goes on with the next file.
int ReadFailed(ReaderState& state, Desktop& desktop, const QString& message)
{
    // Emptied before the question is asked: when Load fails, readBytes and readSnapshot are
    // already set.
    state.file.Clear();
    state.readBytes.clear();
    state.readSnapshot = {};
    desktop.Beep();
    const int result = AskYesNo(desktop, message) ? kReadNothingToCheck : kReadStopRun;
    DrawRead(state, 1.0);
    return result;
}

} // namespace

int ReadFileLines(ReaderState& state, const QString& path, Desktop& desktop, const ReaderLimits& limits)
{
    // Cleared first, so that no early return leaves the previous page's lines or bytes behind.
    state.file.Clear();
    state.readBytes.clear();
    state.readSnapshot = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return ReadFailed(state, desktop, OpenFailureMessage(path));
    // Taken from the open handle, not the path, so it describes the very file being read.
    const FileSnapshot atOpen = TakeSnapshotOfOpenFile(file.handle());
    if (!atOpen.IsValid())
        return ReadFailed(state, desktop, OpenFailureMessage(path));
    const qint64 length = atOpen.size;
    // Checked before the buffer is allocated; a file of exactly the limit is still read.
    if (length > limits.maxFileBytes)
        return ReadFailed(state, desktop,
            ReadFailureMessage(path, QCoreApplication::translate("vs::ReadFileLines", "File too large")));

    FileLines::LoadStatus status = FileLines::LoadStatus::Ok;
    try {
        // Left uninitialized because a buffer not filled to its full length is refused below.
        QByteArray bytes(length, Qt::Uninitialized);
        qint64 got = 0;
        while (got < length) {
            // A length of 100 with chunks of 64 reads 64, then 36.
            const qint64 n = file.read(bytes.data() + got, std::min(limits.readChunkBytes, length - got));
            if (n < 0)
                return ReadFailed(state, desktop, ReadFailureMessage(path, file.errorString()));
            // The file ended early; the comparison of got with length below reports it.
            if (n == 0)
                break;
            got += n;
            if (got < length)
                desktop.DoEvents();
        }
        // Neither version of a page that changed meanwhile may be taken for it.
        const FileSnapshot atEnd = TakeSnapshotOfOpenFile(file.handle());
        char more = 0;
        // Three signs of change: fewer bytes than expected, a further byte past the old end, or
        // different metadata, which can also show a rewrite that kept the size.
        if (got != length || file.read(&more, 1) != 0 || !SameMetadata(atOpen, atEnd))
            return ReadFailed(state, desktop,
                ReadFailureMessage(path,
                    QCoreApplication::translate("vs::ReadFileLines", "The file changed while it was read")));
        file.close();
        if (!IsTextData(bytes)) {
            DrawRead(state, 1.0);
            return kReadNotText;
        }
        // QByteArray shares its data, so this copies no bytes.
        state.readBytes = bytes;
        state.readSnapshot = atEnd;
        EventPace pace(desktop);
        status = state.file.Load(bytes, limits, [&](double fraction) {
            DrawRead(state, fraction);
            pace.Step();
        });
    } catch (const std::bad_alloc&) {
        return ReadFailed(state, desktop,
            ReadFailureMessage(path, QCoreApplication::translate("vs::ReadFileLines", "Not enough memory")));
    }
    // Handled after the try block, once Load has returned; ReadFailed then drops the bytes stored
    // above.
    if (status == FileLines::LoadStatus::LineTooLong)
        return ReadFailed(state, desktop, LineTooLongMessage(path));

    DrawRead(state, 1.0);
    if (state.file.intLineCount() == 0)
        return kReadNothingToCheck;
    // On a stop the loaded lines remain in the state; only the result differs.
    return state.booStopRun ? kReadStopRun : kReadOk;
}

} // namespace vs
