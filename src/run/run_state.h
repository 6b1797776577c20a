#pragma once

#include "html/reader_state.h"
#include "run/output_file.h"
#include "run/pending_text.h"

#include <QString>
#include <QStringList>
#include <string>

namespace vs {

// What the word loop gathers between tokens of one file: the pending word
// fragment, the two tag lists, the raw HTML read but not yet written.
struct WordAssembly {
    QString strCheckText; // the text handed to the spelling control in the current step
    QString strCheckSpare; // the buffer of the text checked before, refilled next
    QString strRest; // the text after a fragment that a token ended, checked next
    bool booCheckTextDecoded = false; // strCheckText had its references decoded
    // Where each character of strCheckText came from in the pending text:
    // made when first asked during a check (the context view asks at every
    // flagged word), forgotten when the check text is prepared anew.
    CharMap checkMap;
    bool booCheckMapValid = false;
    // What placing the flagged words of the current check text has counted
    // (its flagged words come in order): whether its pieces hold a reference,
    // and the file-form length up to the raw position of the last word
    // placed. Forgotten, as the map is, when the check text is prepared anew.
    struct SpanCount {
        bool known = false;
        bool references = false;
        qsizetype raw = 0;
        qsizetype form = 0;
    } spanCount;
    QString strFragment; // text after the last delimiter, met before an inline tag
    qint32 lngTagOffset = 0; // length of the fragment when its first embedded tag was met
    int intTagsAtOffset = 0; // embedded tags met while the fragment still had that length
    TagList colPreceding; // tags met while no fragment was open
    TagList colEmbedded; // tags met inside the open fragment
    PendingText strPendingText;
    // The page's language where the fragment's first character stands: a
    // word joined across tags is checked in it.
    QString strFragmentLang;
};

// The values the word dialogs show about the word being checked.
struct WordContextValues {
    QString strContextBefore; // tail of what was written (at most 500 characters before each addition)
    QString strContextAfter; // what follows the checked text
    // What follows the checked text in the token being read (its text with
    // CR LF, its tag with LF), kept for the whole check: the context view
    // shows it between the pending text and the unread data.
    QString strAfterChecked;
    QString strCurrentTag;
    bool booWordHasTags = false;
    bool booTagsInsideWord = false;
    QString strWordHTML;
    QString strOriginalHTML;
    QString strCorrectedHTML;
};

// What to do with the current file: keep checking it, skip it and discard
// its changes, skip the rest keeping the changes made so far, it is finished,
// or check it again from its start (an Undo: the decisions kept are replayed).
enum class FileAction { Continue = 0, SkipDiscard = 1, SkipKeep = 2, Finished = 3, Undo = 4 };

// What happens to the current file.
struct FileOutcome {
    FileAction intFileAction = FileAction::Continue;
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
    bool booCheckAttributes = true;
    // lang and xml:lang choose the dictionary of the text inside.
    bool booPageLang = true;
    // Whether the word dialog opens with Hunspell's suggestions.
    bool booAlwaysSuggest = true;
    QString strMakeBackups = QStringLiteral("Yes");
};

// Sets strErrorStage to a stage code, a string literal: the string refers to
// the literal instead of copying it, since the loops pass a stage for every
// token and every text.
inline void SetErrorStage(RunFlags& flags, const char16_t* code)
{
    // The same literal again (most texts end at the same stage) leaves it as it is.
    if (flags.strErrorStage.constData() == reinterpret_cast<const QChar*>(code))
        return;
    // Built here as QStringLiteral builds its strings, without a call into the library.
    flags.strErrorStage = QString(QString::DataPointer(
        nullptr, const_cast<char16_t*>(code), qsizetype(std::char_traits<char16_t>::length(code))));
}

// A replacement the spelling control made in the text it checked, placed in
// that text as it was handed over (before any replacement).
struct TextReplacement {
    qsizetype start = 0;
    qsizetype length = 0;
    QString replacement;
};

// The state of one spell-check run, grouped by the stage that owns each part:
// the reader's record (the current file's lines and position, what was read,
// the inline tag list, the ALT context), the word assembly, the values
// prepared for the dialogs, the output of the current file, the file's
// outcome and the run's flags. Nothing here is global.
struct RunState {
    ReaderState reader;

    // Whether the values the word dialogs show are gathered (the text before
    // and after each word, the word's HTML, its tags); a check that shows no
    // dialog saves gathering them, and its prompt gets empty tags.
    bool booKeepContext = true;

    WordAssembly word;
    WordContextValues context;
    OutputFile output;
    FileOutcome outcome;
    RunFlags flags;
    // The replacements of the last SpellCheckBuffer call.
    std::vector<TextReplacement> replacements;
    // Where each comment that reads like a spell-check switch but is none
    // starts in the file's text.
    std::vector<qsizetype> noSwitchAt;
    // The page's language of the text SpellCheckBuffer checks next (empty:
    // the main language), and the languages of this page that had no
    // dictionary, each once, as the page writes them.
    QString strCheckLang;
    QStringList missingLangs;
};

} // namespace vs
