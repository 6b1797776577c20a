#pragma once

#include "html/alt_text.h"
#include "html/file_lines.h"
#include "html/file_snapshot.h"
#include "html/inline_tags.h"
#include "html/lang_scope.h"

#include <QByteArray>
#include <QString>

namespace vs {

class RunProgress;

// The reader's own record over the current file of a run: what was read and
// where reading stands, the options that make it hand contents over
// unchecked, and what it noticed about the last token. The run's state holds
// one; the reader, the tokeniser and the ALT check take only this.
struct ReaderState {
    // Stop requested (the window was closed): the reader reports the end of the data.
    bool booStopRun = false;

    FileLines file;
    // The last text run was cut because it grew past 8191 characters.
    bool booBufferOverflow = false;
    // The last tag (or comment) ran into the end of the data unclosed.
    bool booTagUnterminated = false;

    // Contents the reader hands over unchecked: SCRIPT and STYLE; PRE,
    // CODE, KBD, SAMP, VAR and TT; elements marked spellcheck="false",
    // translate="no" or class "notranslate". The name of the element whose
    // end the reader waits for.
    bool booSkipScript = false;
    bool booSkipCode = false;
    bool booSkipMarked = false;
    QString strSkipUntil;

    // The bytes of the current file exactly as read, and what the file was
    // then: the backup is written from them and the replacement checks them.
    QByteArray readBytes;
    FileSnapshot readSnapshot;

    // The tags that may stand inside a word, which the word loop asks about
    // every tag the reader delivers.
    InlineTagList colInlineTags;

    // The languages that lang and xml:lang give, followed only when the
    // page's language is used.
    LangScopes langs;

    // Set while the ALT value of the last tag is being checked.
    AltContext alt;

    // Where pnlRead and pnlAnalyze are drawn; may be null (no window).
    RunProgress* progress = nullptr;
};

} // namespace vs
