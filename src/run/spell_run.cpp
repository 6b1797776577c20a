#include "run/spell_run.h"

#include "base/desktop.h"
#include "base/directory_lock.h"
#include "html/alt_text.h"
#include "html/comment_switch.h"
#include "html/glyphs.h"
#include "html/html_references.h"
#include "html/read_file_lines.h"
#include "html/tokenizer.h"
#include "options/language_table.h"
#include "options/option_keys.h"
#include "options/option_reader.h"
#include "options/site_settings.h"
#include "projects/program_context.h"
#include "projects/project_table.h"
#include "run/backup_path.h"
#include "run/correction_prompt.h"
#include "run/run_setup.h"
#include "run/run_view.h"
#include "run/spelling_loop.h"
#include "run/tag_corrections.h"
#include "run/word_loop.h"
#include "run/word_writers.h"
#include "spelling/dictionary_setup.h"
#include "spelling/language_dictionaries.h"
#include "spelling/spell_control.h"

#include <QCoreApplication>
#include <new>
#include <optional>
#include <stdexcept>

namespace vs {
namespace {

const char* const kInitializing = QT_TRANSLATE_NOOP("vs::SpellRun", "Initializing . . .");
const QString kPause = QStringLiteral(QT_TRANSLATE_NOOP("vs::SpellRun", "&Pause"));
const QString kContinue = QStringLiteral(QT_TRANSLATE_NOOP("vs::SpellRun", "&Continue"));

// An attribute value with the replacements of its check (made in `checked`,
// the value decoded; `map` says where each of its characters came from)
// written as HTML over the raw span of each word; the value stands inside an
// attribute, so a quote is written as a reference too, and so is whatever
// would end the value: the other quote in a value in single quotes, and
// blanks as well in a bare one.
QString ValueWithReplacements(const QString& value, const QString& checked, const CharMap& map,
    const std::vector<TextReplacement>& replacements, QChar quote)
{
    QString out;
    qsizetype cursor = 0;
    const qsizetype n = qsizetype(map.size());
    for (const TextReplacement& replaced : replacements) {
        if (replaced.start < 0 || replaced.start + replaced.length > n)
            continue;
        const qsizetype spanStart = replaced.start < n ? map[size_t(replaced.start)].first : value.size();
        const qsizetype spanEnd
            = replaced.length > 0 ? map[size_t(replaced.start + replaced.length - 1)].second : spanStart;
        if (spanStart < cursor)
            continue;
        const KeptEnds kept = KeptEndsOf(map, checked, replaced, spanStart, spanEnd);
        out += QStringView(value).mid(cursor, kept.rawStart - cursor);
        const QStringView middle = QStringView(replaced.replacement)
                                       .mid(kept.head, replaced.replacement.size() - kept.head - kept.tail);
        QString escaped = EscapeReplacement(middle).replace(QLatin1Char('"'), QLatin1String("&quot;"));
        if (quote != u'"')
            escaped.replace(QLatin1Char('\''), QLatin1String("&#39;"));
        if (quote.isNull()) {
            escaped.replace(QLatin1Char(' '), QLatin1String("&#32;"));
            escaped.replace(QLatin1Char('\t'), QLatin1String("&#9;"));
        }
        out += escaped;
        out += QStringView(value).mid(kept.rawEnd, spanEnd - kept.rawEnd);
        cursor = spanEnd;
    }
    out += QStringView(value).mid(cursor);
    return out;
}

// A comment's words accepted for the rest of the page; a comment that reads
// like a switch but is none noted where it starts.
void TakeCommentSwitch(RunState& state, RunServices& services, const QString& tag)
{
    const CommentSwitch comment = ReadCommentSwitch(tag);
    if (comment.kind == CommentSwitch::Kind::Words) {
        for (const QString& word : comment.words)
            services.SplChecker.AcceptOnPage(word);
    } else if (comment.kind == CommentSwitch::Kind::NoSwitch) {
        const FileLines& file = state.reader.file;
        const qsizetype tagEnd = file.Text().size() - file.RestOfData().size();
        state.noSwitchAt.push_back(std::max<qsizetype>(0, tagEnd - state.output.TagLength(tag)));
    }
}

QString ProjectInUseMessage(const QString& projectDir)
{
    return QCoreApplication::translate(
               "vs::SpellRun", "Another spell-check run is working on the files of this project (")
        + projectDir
        + QCoreApplication::translate(
            "vs::SpellRun", "). Wait until it has finished, then start this run again.");
}

} // namespace

struct SpellRun::Parts {
    // The dictionaries of the languages pages name, loaded at their first
    // word; before the controls, which point at them.
    std::unique_ptr<LanguageSets> languages;
    SpellControl checker;
    SpellControl word;
    clsGlyphs glyphs;
    TagCorrections corrections;
    // Set up anew by each run, after its spelling controls (the custom
    // dictionary's number is known only then); declared after the controls,
    // whose events it disconnects when it goes.
    std::optional<DecisionServices> decisions;
    std::optional<RunSetup> setup;
    bool notText = false;
    bool outside = false;
    // Held from the start of a run to its end.
    DirectoryLock projectLock;
};

SpellRun::SpellRun(ProgramContext& ctx, CorrectionPrompt& prompt, RunView* view)
    : ctx_(ctx)
    , prompt_(prompt)
    , view_(view)
    , parts_(std::make_unique<Parts>())
    , pace_(ctx.desktop)
{
    state_.reader.progress = view;
}

SpellRun::~SpellRun() = default;

SpellControl& SpellRun::SplChecker()
{
    return parts_->checker;
}

SpellControl& SpellRun::SplCheckWord()
{
    return parts_->word;
}

TagCorrections& SpellRun::Corrections()
{
    return parts_->corrections;
}

void SpellRun::DoEvents()
{
    pace_.WhenDue();
}

void SpellRun::Draw(ProgressBar bar, double fraction)
{
    if (view_)
        view_->DrawProgress(bar, fraction);
}

void SpellRun::SetButtons(bool pauseEnabled, bool closeEnabled)
{
    pauseEnabled_ = pauseEnabled;
    closeEnabled_ = closeEnabled;
    if (view_)
        view_->SetButtons(pauseCaption_, pauseEnabled, closeEnabled);
}

void SpellRun::DisplayReport(const QString& strMsg)
{
    report_.DisplayReport(strMsg);
    if (view_)
        view_->ShowReport(report_.Text());
    DoEvents();
    DoEvents();
}

void SpellRun::Activate()
{
    if (state_.flags.booRunStarted)
        return;
    try {
        PointerHourglass(ctx_.desktop);
        if (!InitializeRun()) {
            ShutDownForm();
            return;
        }
        parts_->corrections.InitializeVars();
        PointerDefault(ctx_.desktop);
        if (state_.reader.booStopRun)
            return;
        state_.flags.booRunStarted = true;
        DoEvents();
    } catch (const std::exception&) {
        PointerDefault(ctx_.desktop);
        ShutDownForm();
        return;
    }
    CheckAllFiles();
}

// Both the start and the end of a run show no file and empty bars.
void SpellRun::ShowNoFileYet()
{
    if (view_) {
        view_->SetFileCounter(QCoreApplication::translate("vs::SpellRun", kInitializing));
        view_->SetFilePath(QString());
    }
    Draw(ProgressBar::pnlFile, 0);
    Draw(ProgressBar::pnlRead, 0);
    Draw(ProgressBar::pnlAnalyze, 0);
}

bool SpellRun::InitializeRun()
{
    Desktop& desktop = ctx_.desktop;
    PointerHourglass(desktop);
    state_.flags.booHaltRun = false;
    state_.reader.booStopRun = false;
    state_.flags.booPauseRequested = false;
    ShowNoFileYet();
    report_.Clear();
    totals_ = RunTotals();
    runFinished_ = false;
    record_ = RunRecord();
    record_.date = QDateTime::currentDateTime();
    record_.projectCode = ctx_.projects.field(colCode, ctx_.projects.intCurrentProject);
    record_.projectName = ctx_.projects.currentName();
    if (view_)
        view_->ShowReport(QString());
    pauseCaption_ = kPause;
    SetButtons(false, false);
    DoEvents();

    PutSiteInForce(ctx_, ctx_.projects.field(colDirectory, ctx_.projects.intCurrentProject));
    if (!InitSpeller(ctx_, parts_->checker, true, state_.flags.strErrorStage)
        || !InitSpeller(ctx_, parts_->word, false, state_.flags.strErrorStage)) {
        PointerDefault(desktop);
        return false;
    }
    BuildInlineTagList(state_.reader.colInlineTags);
    if (!parts_->languages)
        parts_->languages = std::make_unique<LanguageSets>(ctx_.strAppPath);
    parts_->checker.SetPageLanguages(parts_->languages.get());
    const OptionReader options(ctx_);
    RunFlags& flags = state_.flags;
    flags.booAlertReplace = options.AlertReplace().isYes();
    flags.booAudibleAlerts = options.AudibleAlerts().isYes();
    flags.booCheckAlt = options.CheckALT().isYes();
    flags.booCheckAttributes = options.CheckAttributes().isYes();
    flags.booPageLang = options.PageLanguage().isYes();
    flags.booAlwaysSuggest = options.AlwaysSuggest().isYes();
    flags.strMakeBackups = options.MakeBackups().text;
    state_.reader.booSkipScript = options.SkipScriptStyle().isYes();
    state_.reader.booSkipCode = options.SkipCode().isYes();
    state_.reader.booSkipMarked = options.SkipMarked().isYes();

    const ProjectTable& projects = ctx_.projects;
    backups_.projectDir = projects.field(colDirectory, projects.intCurrentProject);
    backups_.backupDir = projects.field(colBackupTo, projects.intCurrentProject);
    if (!parts_->projectLock.TryLock(backups_.projectDir)) {
        PointerDefault(desktop);
        ShowWarning(desktop, ProjectInUseMessage(backups_.projectDir));
        return false;
    }
    if (flags.strMakeBackups == kYes) {
        const BackupCheck check = CheckBackupDirectory(backups_, desktop);
        if (check == BackupCheck::WithoutBackups)
            flags.strMakeBackups = kNo;
        if (check == BackupCheck::EndRun) {
            PointerDefault(desktop);
            return false;
        }
    }
    backups_.makeBackups = flags.strMakeBackups == kYes;
    backups_.changesOff = false;
    SetUpServices();
    PointerDefault(desktop);
    return true;
}

void SpellRun::SetUpServices()
{
    Parts& p = *parts_;
    p.setup.reset();
    p.decisions.emplace(DecisionServices { p.word, ctx_.settings, ctx_.intCustomDictIndex,
        ctx_.intSiteDictIndex, ctx_.intSiteDictIndex > 0 ? ctx_.siteWords : QString() });
    p.setup.emplace(state_,
        RunServices { ctx_.desktop, ctx_.SupportAddress(), p.checker, p.glyphs, prompt_, p.corrections,
            [this] { SetPauseMode(); }, &*p.decisions });
}

void SpellRun::CheckAllFiles()
{
    PointerArrowHourglass(ctx_.desktop);
    const QStringList files = ctx_.files.firstEntries(ctx_.projects.currentFileCount());
    qsizetype i = 0;
    int number = 0;
    totals_.filesInRun = files.size();
    try {
        RemoveStaleRunTemporaries(files, backups_);
        CheckFiles(files, i);
        return;
    } catch (const std::bad_alloc&) {
        number = 7;
    } catch (const std::exception&) {
        number = 51;
    }
    // Nothing below may fail again: the file being checked is left as it was.
    PointerDefault(ctx_.desktop);
    ctx_.desktop.Beep();
    ShowWarning(ctx_.desktop,
        HaltOnErrorMessage(number, i, files.size(), state_.flags.strCurrentFile, ctx_.SupportAddress()));
    state_.flags.booHaltRun = true;
    ShutDownForm();
}

void SpellRun::CheckFiles(const QStringList& files, qsizetype& i)
{
    const qsizetype n = files.size();
    for (i = 1; i <= n; ++i) {
        ResetForFile();
        state_.flags.strCurrentFile = files[i - 1];
        if (view_) {
            view_->SetFileCounter(FileCounterText(i, n));
            view_->SetFilePath(state_.flags.strCurrentFile);
        }
        DoEvents();
        if (state_.reader.booStopRun) {
            ShutDownForm();
            return;
        }
        if (!CheckFile(state_.flags.strCurrentFile)) {
            ShutDownForm();
            return;
        }
        if (!FinishCurrentFile()) {
            ShutDownForm();
            return;
        }
        Draw(ProgressBar::pnlFile, double(i) / double(n));
        if (i < n && state_.flags.booPauseRequested) {
            WaitWhilePaused();
            if (state_.reader.booStopRun) {
                if (state_.flags.booPauseWait)
                    ShutDownForm();
                return;
            }
            SetButtons(pauseEnabled_, false);
        }
    }
    parts_->projectLock.Unlock();
    if (view_) {
        view_->SetFileCounter(FinishedCounterText(n));
        view_->SetFilePath(QString());
    }
    Draw(ProgressBar::pnlRead, 0);
    Draw(ProgressBar::pnlAnalyze, 0);
    runFinished_ = true;
    RecordRun();
    DisplayReport(TotalsLine(RunEnd::Finished, totals_));
    SetButtons(false, true);
    if (view_)
        view_->FocusClose();
    PointerDefault(ctx_.desktop);
}

void SpellRun::ResetForFile()
{
    state_.reader.booStopRun = false;
    state_.outcome = FileOutcome();
    state_.reader.strSkipUntil.clear();
    Draw(ProgressBar::pnlRead, 0);
    Draw(ProgressBar::pnlAnalyze, 0);
    SetButtons(true, false);
}

bool SpellRun::CheckFile(const QString& strFile)
{
    state_.context.strContextBefore.clear();
    state_.context.strContextAfter.clear();
    DisplayReport(QCoreApplication::translate("vs::SpellRun", "Processing: ") + strFile);
    readOk_ = false;
    fileError_ = false;
    parts_->notText = false;
    parts_->outside = LeadsOutsideProject(strFile, backups_.projectDir);
    state_.output.Clear();
    bool result = true;
    switch (parts_->outside ? kReadNothingToCheck : ReadFileLines(state_.reader, strFile, ctx_.desktop)) {
    case kReadNothingToCheck:
        break;
    case kReadNotText:
        parts_->notText = true;
        break;
    case kReadStopRun:
        result = false;
        break;
    default:
        state_.output.Open(state_.reader.file.Format(), state_.reader.file.Text().size());
        bool finished = false;
        result = TokenLoop(finished);
        readOk_ = result && finished;
        fileError_ = result && !finished && state_.outcome.intFileAction != FileAction::SkipDiscard;
        break;
    }
    state_.outcome.intFileAction = FileAction::Finished;
    if (state_.reader.booStopRun)
        return false;
    return result;
}

// The token loop of one file. finished: the output holds the whole file.
bool SpellRun::TokenLoop(bool& finished)
{
    return RunTokenLoop(state_, parts_->setup->Services(), finished, [this] {
        WaitWhilePaused();
        if (state_.reader.booStopRun) {
            if (state_.flags.booPauseWait)
                ShutDownForm();
            return false;
        }
        SetButtons(pauseEnabled_, false);
        return true;
    });
}

namespace {

// Back to the start of the file as it was read, with nothing written yet.
bool RestartFile(RunState& state)
{
    ReaderState& reader = state.reader;
    if (reader.file.Load(reader.readBytes) != FileLines::LoadStatus::Ok)
        return false;
    reader.booBufferOverflow = false;
    reader.booTagUnterminated = false;
    reader.strSkipUntil.clear();
    reader.alt = AltContext();
    state.word = WordAssembly();
    state.context = WordContextValues();
    state.replacements.clear();
    state.outcome = FileOutcome();
    state.output.Open(reader.file.Format(), reader.file.Text().size());
    return true;
}

} // namespace

bool RunTokenLoop(RunState& state, RunServices& services, bool& finished, const std::function<bool()>& pause)
{
    services.prompt.FileStarted(services, false);
    FileOutcome& outcome = state.outcome;
    // Two tokens in turn: the word loop keeps the last tag (the current tag,
    // the tag lists) until the next token is done, so refilling the same token
    // would find its buffers shared and allocate new ones every time.
    Token tokens[2];
    int turn = 0;
    bool booFirstToken = true;
    // The tag whose values are being checked, whose language they are in.
    const QString* tagChecked = nullptr;
    // An attribute value is decoded as page text is; its bytes go back as read.
    const auto checkAlt = [&](const QString& value) {
        if (state.flags.booHaltRun)
            return value;
        state.strCheckLang = state.flags.booPageLang ? state.reader.langs.OfTag(*tagChecked) : QString();
        CharMap map;
        QString decoded;
        AppendDecodedHtml(value, decoded, &map, 0, true);
        SpellCheckBuffer(state, services, decoded);
        return state.flags.booHaltRun
            ? value
            : ValueWithReplacements(value, decoded, map, state.replacements, state.reader.alt.quote);
    };
    finished = false;
    state.reader.langs.Clear();
    state.missingLangs.clear();
    // The words a page's comments accept hold for that page only.
    services.SplChecker.ClearPageWords();
    for (;;) {
        StepEvents(services);
        switch (outcome.intFileAction) {
        case FileAction::SkipDiscard:
            // ShutDownCurrentFile: the output is incomplete and is never written.
            if (state.reader.progress) {
                state.reader.progress->DrawProgress(ProgressBar::pnlRead, 0);
                state.reader.progress->DrawProgress(ProgressBar::pnlAnalyze, 0);
            }
            outcome.intFileChanges = 0;
            return !state.reader.booStopRun;
        case FileAction::SkipKeep:
            if (!DumpFileToDisk(state))
                return false;
            finished = true;
            return true;
        case FileAction::Finished:
            // Set only once the loop is over: the next pass looks again.
            continue;
        case FileAction::Undo:
            if (!RestartFile(state)) {
                outcome.intFileChanges = 0;
                return true;
            }
            services.prompt.FileStarted(services, true);
            booFirstToken = true;
            state.reader.langs.Clear();
            continue;
        case FileAction::Continue:
            break;
        }
        if (state.flags.booPauseRequested && (!pause || !pause()))
            return false;
        Token& token = tokens[turn];
        turn ^= 1;
        GetNextToken(state.reader, token);
        const bool end = token.IsEndOfData();
        // A switch ends the word before it, and its words count after it.
        const bool comment = !end && !token.booSkipped && IsCommentTag(token.strTag);
        const CommentSwitch::Kind switchKind
            = comment ? ReadCommentSwitch(token.strTag).kind : CommentSwitch::Kind::None;
        if ((state.flags.booCheckAlt || state.flags.booCheckAttributes) && !end && !token.booSkipped
            && !token.booMarked) {
            tagChecked = &token.strTag;
            token.strTag = CheckTagValues(state.reader.alt, token.strTag, state.flags.booCheckAlt,
                state.flags.booCheckAttributes, checkAlt);
        }
        if (state.flags.booHaltRun)
            return false;
        // The end marker is no tag of the page. A reference, not `end ? QString() : strTag`,
        // which would copy the tag for every token.
        static const QString noTag;
        const TokenResult result = ProcessToken(state, services, token.strText, end ? noTag : token.strTag,
            booFirstToken, token.booSkipped || token.booOpensSkip || switchKind != CommentSwitch::Kind::None);
        if (state.flags.booHaltRun)
            return false;
        if (switchKind != CommentSwitch::Kind::None)
            TakeCommentSwitch(state, services, token.strTag);
        // The tag's scope begins after its own text and attributes.
        if (state.flags.booPageLang && !end && !token.booSkipped)
            state.reader.langs.Take(token.strTag, token.booOpensSkip);
        if (result == TokenResult::Error) {
            // The file's changes are discarded; the run goes on.
            outcome.intFileChanges = 0;
            return true;
        }
        if (outcome.intFileAction == FileAction::Undo)
            continue;
        if (end) {
            FlushPending(state);
            finished = true;
            return true;
        }
    }
}

bool SpellRun::FinishCurrentFile()
{
    ++totals_.filesChecked;
    if (parts_->notText || parts_->outside) {
        for (const QString& line : parts_->notText ? NotTextReportLines() : OutsideProjectReportLines())
            DisplayReport(line);
        return true;
    }
    for (const QString& lang : std::as_const(state_.missingLangs))
        DisplayReport(MissingLanguageLine(lang, MainLanguageName(OptionReader(ctx_.settings))));
    FinishedFile file;
    file.path = state_.flags.strCurrentFile;
    file.intFileChanges = readOk_ ? state_.outcome.intFileChanges : 0;
    if (file.intFileChanges > 0)
        file.newBytes = state_.output.EncodedBytes();
    file.readBytes = state_.reader.readBytes;
    file.readSnapshot = state_.reader.readSnapshot;
    ReplaceOutcome outcome = ReplaceOutcome::Replaced;
    for (const QString& line : FinishFile(file, backups_, &outcome))
        DisplayReport(line);
    // Only a page the run wrote counts as modified: a swap refused (changed on
    // disk, backup failed, changes off) left it as it was.
    const bool modified = file.intFileChanges > 0 && outcome == ReplaceOutcome::Replaced;
    if (modified) {
        const QString backup = backups_.makeBackups
            ? BackupPathFor(file.path, backups_.projectDir, backups_.backupDir)
            : QString();
        record_.pages << RecordPage(file.path, file.newBytes, backup, file.readBytes);
        ++totals_.filesModified;
        totals_.changesMade += file.intFileChanges;
    } else if (file.intFileChanges > 0 || fileError_) {
        ++totals_.filesWithErrors;
    }
    state_.output.Clear();
    // Asked once: every other file would fail alike, each after all its words.
    if (outcome == ReplaceOutcome::BackupFailed && !backups_.changesOff) {
        if (!AskGoOnWithoutChanges(file.path, ctx_.desktop))
            return false;
        backups_.changesOff = true;
        PointerArrowHourglass(ctx_.desktop);
    }
    return true;
}

void SpellRun::RecordRun()
{
    if (record_.pages.isEmpty())
        return;
    const QString error = WriteRunRecord(RunRecordsFolder(ctx_.strAppPath), record_);
    if (!error.isEmpty())
        report_.DisplayReport(QCoreApplication::translate(
                                  "vs::SpellRun", "The record of this run for Restore could not be written: ")
            + error);
}

void SpellRun::WaitWhilePaused()
{
    // A run closed meanwhile has no window left to continue it: its callers
    // see booStopRun and end the run.
    if (state_.reader.booStopRun)
        return;
    pauseCaption_ = kContinue;
    SetButtons(true, true);
    PointerDefault(ctx_.desktop);
    state_.flags.booPauseWait = true;
    while (state_.flags.booPauseWait && !state_.reader.booStopRun)
        ctx_.desktop.WaitForEvents();
    state_.flags.booPauseRequested = false;
}

void SpellRun::SetPauseMode()
{
    state_.flags.booPauseRequested = true;
    SetButtons(false, closeEnabled_);
    PointerHourglass(ctx_.desktop);
}

void SpellRun::PressPauseContinue()
{
    if (pauseCaption_ == kPause) {
        SetPauseMode();
        return;
    }
    state_.flags.booPauseWait = false;
    pauseCaption_ = kPause;
    SetButtons(true, closeEnabled_);
    PointerArrowHourglass(ctx_.desktop);
}

void SpellRun::ShutDownForm()
{
    parts_->projectLock.Unlock();
    // No yield here: the window is going away while a button is handled.
    if (state_.flags.booRunStarted && !runFinished_) {
        RecordRun();
        report_.DisplayReport(TotalsLine(state_.flags.booHaltRun ? RunEnd::Halted : RunEnd::Closed, totals_));
        if (view_)
            view_->ShowReport(report_.Text());
    }
    state_.reader.booStopRun = true;
    state_.flags.booPauseRequested = true;
    pauseCaption_ = kPause;
    SetButtons(false, false);
    state_.flags.booPauseWait = false;
    ShowNoFileYet();
    if (view_)
        view_->SetReportCaption(QString());
    state_.flags.booRunStarted = false;
    PointerDefault(ctx_.desktop);
    if (view_)
        view_->HideWindow();
}

} // namespace vs
