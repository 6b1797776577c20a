/*
 * Loads one page into the run state as raw bytes, a snapshot and split lines, and returns whether
 * to check it, skip it or stop the run. The bytes and the snapshot are stored before the lines are
 * split, and they later serve the backup and the replacement check. Failures end in one question
 * to the user, whose answer picks between the next file and the end of the run.
 */
#include "spellrun/read_file_lines.h"

#include "shell/desktop.h"
#include "spellrun/file_snapshot.h"
#include "spellrun/run_progress.h"
#include "spellrun/run_state.h"

#include <QFile>
#include <new>

namespace vs {
namespace {

QString OpenFailureMessage(const QString& path)
{
    return QStringLiteral("Unable to open ") + path + QStringLiteral(". Continue analysis with next file?");
}

QString LineTooLongMessage(const QString& path)
{
    return QStringLiteral("An error has occurred while reading ") + path
        + QStringLiteral("\r\rThis file uses an end-of-line marker of ASCII 10 (0A hex) instead of the "
                         "DOS/Windows standard of ASCII 13, ASCII 10 (0D0A hex). This program cannot "
                         "process this type of file. To correct the problem, open the file in a "
                         "DOS/Windows text editor and resave it.\r\rContinue with next file?");
}

QString ReadFailureMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("An error has occurred while reading ") + path
        + QStringLiteral(". The system reported: ") + reason
        + QStringLiteral(". Continue analysis with next file?");
}

void DrawRead(RunState& state, double fraction)
{
    if (state.progress)
        state.progress->DrawProgress(ProgressBar::pnlRead, fraction);
}

// Beeps, asks, and draws pnlRead full: Yes goes on with the next file.
int ReadFailed(RunState& state, Desktop& desktop, const QString& message)
{
    state.file.Clear();
    desktop.Beep();
    const int result = AskYesNo(desktop, message) ? kReadNothingToCheck : kReadStopRun;
    DrawRead(state, 1.0);
    return result;
}

} // namespace

int ReadFileLines(RunState& state, const QString& path, Desktop& desktop, const ReaderLimits& limits)
{
    // Emptied first, so that an early return cannot leave the previous page's bytes and snapshot
    // in the state.
    state.file.Clear();
    state.readBytes.clear();
    state.readSnapshot = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadFailed(state, desktop, OpenFailureMessage(path));
    const qint64 length = file.size();
    // The size is tested before readAll, so an oversized file is never brought into memory.
    if (length > limits.maxFileBytes)
        return ReadFailed(state, desktop, ReadFailureMessage(path, QStringLiteral("File too large")));

    FileLines::LoadStatus status = FileLines::LoadStatus::Ok;
    // Both the whole-file read and the splitting into lines allocate with the size of the page;
    // running out of memory becomes the same question as other read errors.
    try {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return ReadFailed(state, desktop, ReadFailureMessage(path, file.errorString()));
        file.close();
        state.readBytes = bytes;
        // The metadata is taken after the read, but the hash comes from the bytes in hand. If the
        // content was replaced in between, the hash will not match the file and FileUnchangedSince
        // returns false.
        state.readSnapshot = TakeSnapshot(path, bytes);
        status = state.file.Load(bytes, limits, [&](double fraction) {
            DrawRead(state, fraction);
            // Pending events are handled during the load, so a stop request can arrive here;
            // booStopRun is therefore tested once more before kReadOk is returned.
            desktop.DoEvents();
        });
    } catch (const std::bad_alloc&) {
        return ReadFailed(state, desktop, ReadFailureMessage(path, QStringLiteral("Not enough memory")));
    }
    if (status == FileLines::LoadStatus::LineTooLong)
        return ReadFailed(state, desktop, LineTooLongMessage(path));

    DrawRead(state, 1.0);
    if (state.file.intLineCount() == 0)
        return kReadNothingToCheck;
    return state.booStopRun ? kReadStopRun : kReadOk;
}

} // namespace vs
