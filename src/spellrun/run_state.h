#pragma once

#include "spellrun/file_lines.h"
#include "spellrun/file_snapshot.h"
#include "spellrun/inline_tags.h"

#include <QString>

namespace vs {

class RunProgress;

// The state of one spell-check run that the reader and the text utilities
// work on: the current file's lines and reading position, the inline tag list
// and the ALT context read by the Word Not in Dictionary dialog. The run
// driver extends it with its own flags (booHaltRun, intFileAction,
// intFileChanges, ...); nothing here is global.
struct RunState {
    // Stop requested (the window was closed): the reader reports the end of the data.
    bool booStopRun = false;

    FileLines file;
    // The last text run was cut because it grew past 8191 characters.
    bool booBufferOverflow = false;
    // The last tag (or comment) ran into the end of the data unclosed.
    bool booTagUnterminated = false;

    // The bytes of the current file exactly as read, and what the file was
    // then: the backup is written from them and the replacement checks them.
    QByteArray readBytes;
    FileSnapshot readSnapshot;

    InlineTagList colInlineTags;

    // ALT context: an ALT value is being checked, its 1-based position in its
    // tag, and the tag before and after it (tabs replaced by blanks).
    bool booCheckingAlt = false;
    qsizetype intAltPos = 0;
    QString strAltBefore;
    QString strAltAfter;

    // Where pnlRead and pnlAnalyze are drawn; may be null (no window).
    RunProgress* progress = nullptr;
};

} // namespace vs
