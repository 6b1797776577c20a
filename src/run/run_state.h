#pragma once

#include "html/file_lines.h"
#include "html/file_snapshot.h"
#include "html/inline_tags.h"
#include "run/output_file.h"

#include <QString>
#include <QStringList>
#include <string>

namespace vs {

class RunProgress;

// What the word loop gathers between tokens of one file: the pending word
// fragment, the two tag lists, the raw HTML read but not yet written.
struct WordAssembly {
    QString strCheckText; // the text handed to the spelling control in the current step
    QString strCheckSpare; // the buffer of the text checked before, refilled next
    QString strRest; // the text after a fragment that a token ended, checked next
    bool booCheckTextDecoded = false; // strCheckText had its letter references decoded
    QString strFragment; // text after the last delimiter, met before an inline tag
    qint32 lngTagOffset = 0; // length of the fragment when its first embedded tag was met
    int intTagsAtOffset = 0; // embedded tags met while the fragment still had that length
    TagList colPreceding; // tags met while no fragment was open
    TagList colEmbedded; // tags met inside the open fragment
    PendingText strPendingText;
};

// The values the word dialogs show about the word being checked.
struct WordContextValues {
    QString strContextBefore; // tail of what was written (at most 500 characters before each addition)
    QString strContextAfter; // what follows the checked text
    QString strCurrentTag;
    bool booWordHasTags = false;
    bool booTagsInsideWord = false;
    QString strWordHTML;
    QString strOriginalHTML;
    QString strCorrectedHTML;
};

// What happens to the current file.
struct FileOutcome {
    int intFileAction = 0; // 0 keep checking, 1 skip and discard, 2 skip and keep changes, 3 finished
    int intFileChanges = 0;
    bool booTextChanged = false;
    bool booReencode = false;
    bool booCheckDone = false;
};

// The run's own flags and the options read when it started.
struct RunFlags {
    bool booRunStarted = false;
    bool booHaltRun = false;
    bool booPauseRequested = false;
    bool booPauseWait = false;
    QString strErrorStage;
    QString strCurrentFile;
    bool booAlertReplace = true;
    bool booAudibleAlerts = true;
    bool booCheckAlt = true;
    // Whether the word dialog opens with Hunspell's suggestions.
    bool booAlwaysSuggest = true;
    QString strMakeBackups = QStringLiteral("Yes");
};

// Sets strErrorStage to a stage code, a string literal: the string refers to
// the literal instead of copying it, since the loops pass a stage for every
// token and every text.
inline void SetErrorStage(RunFlags& flags, const char16_t* code)
{
    flags.strErrorStage = QString::fromRawData(
        reinterpret_cast<const QChar*>(code), qsizetype(std::char_traits<char16_t>::length(code)));
}

// A replacement the spelling control made in the text it checked, placed in
// that text as it was handed over (before any replacement).
struct TextReplacement {
    qsizetype start = 0;
    qsizetype length = 0;
    QString replacement;
};

// The state of one spell-check run, grouped by the stage that owns each part:
// the reader (the current file's lines and position, the inline tag list, the
// ALT context, what was read), the word assembly, the values prepared for the
// dialogs, the output of the current file, the file's outcome and the run's
// flags. Nothing here is global.
struct RunState {
    // Stop requested (the window was closed): the reader reports the end of the data.
    bool booStopRun = false;

    FileLines file;
    // The last text run was cut because it grew past 8191 characters.
    bool booBufferOverflow = false;
    // The last tag (or comment) ran into the end of the data unclosed.
    bool booTagUnterminated = false;

    // Contents the reader hands over unchecked: SCRIPT and STYLE, and PRE,
    // CODE, KBD, SAMP, VAR, TT and elements marked spellcheck="false" or
    // translate="no". The name of the element whose end the reader waits for.
    bool booSkipScript = false;
    bool booSkipCode = false;
    QString strSkipUntil;

    // Whether the text before each word is kept for the word dialog's
    // context; a check that shows no dialog saves gathering it.
    bool booKeepContext = true;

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

    WordAssembly word;
    WordContextValues context;
    OutputFile output;
    FileOutcome outcome;
    RunFlags flags;
    // The replacements of the last SpellCheckBuffer call.
    std::vector<TextReplacement> replacements;
};

} // namespace vs
