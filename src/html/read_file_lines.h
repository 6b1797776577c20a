#pragma once

#include "html/file_lines.h"

#include <QString>

namespace vs {

class Desktop;
struct ReaderState;

// Result codes of ReadFileLines.
inline constexpr int kReadNothingToCheck = 0; // empty, or unreadable and the user goes on
inline constexpr int kReadStopRun = 1; // unreadable and the user stops, or a stop was requested
inline constexpr int kReadOk = 2;
inline constexpr int kReadNotText = 3; // binary data: not checked, reported as not modified

// Reads the file whole into state.file and rewinds the reader; the bytes and
// their snapshot go to state.readBytes and state.readSnapshot. pnlRead is
// drawn as the lines are taken and full at the end, with a yield to the
// window at each drawing. A file that cannot be opened or read beeps and asks
// whether to go on (Yes: 0, No: 1), naming the reason: cannot open, a line too
// long to hold (the "ASCII 10" message), or the system's reason; a file whose
// size or modification time changed while it was read, or that gave fewer or
// more bytes than it had when opened, counts as unreadable. Data that is no
// text (IsTextData) gives kReadNotText without a question.
int ReadFileLines(ReaderState& state, const QString& path, Desktop& desktop, const ReaderLimits& limits = {});

} // namespace vs
