#include "batch/run_word_finder.h"

#include "base/program_directory.h"
#include "base/text_encoding.h"
#include "batch/batch_desktop.h"
#include "batch/finding_output.h"
#include "correct/tag_corrections.h"
#include "correct/word_decisions.h"
#include "html/glyphs.h"
#include "projects/program_context.h"
#include "run/correction_prompt.h"
#include "run/flagged_word_span.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "run/spell_run.h"
#include "run/spelling_loop.h"
#include "spelling/spell_control.h"

#include <QHash>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

namespace vs {

namespace {

// The person of a batch check: notes each flagged word and ignores it once,
// as the Ignore button does, so every later occurrence is flagged again.
class Recorder : public CorrectionPrompt {
public:
    Recorder(SpellControl& checker, const clsGlyphs& glyphs, bool suggest)
        : checker_(checker)
        , glyphs_(glyphs)
        , suggest_(suggest)
    {
    }

    void Start(const RunState& state, FileCheck& result)
    {
        state_ = &state;
        result_ = &result;
    }

    bool GetNewSpelling(WordDecisions& decisions) override
    {
        const std::optional<FileSpan> span = FlaggedWordSpan(*state_, checker_, glyphs_);
        if (span) {
            Finding finding;
            finding.word = decisions.lblOld;
            finding.place = state_->reader.alt.booCheckingAlt ? FindingPlace::Alt : FindingPlace::Text;
            finding.start = span->start;
            finding.length = span->length;
            finding.context = LineContext(state_->reader.file.Text(), span->start, span->length);
            if (suggest_)
                finding.suggestions = SuggestionsFor(finding.word);
            result_->findings.push_back(std::move(finding));
        }
        return decisions.Ignore();
    }
    // Asked only for a changed word, and no word is changed.
    bool GetCorrectedText(TagChangeRequest&) override { return false; }
    bool AddCapOnly(const QString&, bool&) override { return false; }

private:
    QStringList SuggestionsFor(const QString& word)
    {
        const auto found = suggestions_.constFind(word);
        if (found != suggestions_.constEnd())
            return *found;
        checker_.SetSuggestWord(word);
        return *suggestions_.insert(word, checker_.Suggestions());
    }

    SpellControl& checker_;
    const clsGlyphs& glyphs_;
    const bool suggest_;
    const RunState* state_ = nullptr;
    FileCheck* result_ = nullptr;
    QHash<QString, QStringList> suggestions_;
};

} // namespace

struct RunWordFinder::Parts {
    Parts(SpellControl& control, const FinderOptions& finderOptions)
        : options(finderOptions)
        , checker(control)
        , ctx(desktop, home.path())
        , recorder(control, glyphs, finderOptions.suggest)
        , services { ctx, desktop, checker, word, glyphs, recorder, corrections, {} }
    {
        corrections.InitializeVars();
        BuildInlineTagList(inlineTags);
    }

    FinderOptions options;
    SpellControl& checker;
    // Consulted only by Change, which the recorder never chooses: it needs
    // no dictionaries of its own.
    SpellControl word;
    // An empty program directory: the run's decisions read their defaults,
    // none of the user's settings.
    QTemporaryDir home;
    BatchDesktop desktop;
    ProgramContext ctx;
    clsGlyphs glyphs;
    TagCorrections corrections;
    Recorder recorder;
    RunServices services;
    InlineTagList inlineTags;
};

RunWordFinder::RunWordFinder(SpellControl& control, const FinderOptions& options)
    : parts_(std::make_unique<Parts>(control, options))
{
}

RunWordFinder::~RunWordFinder() = default;

FileCheck RunWordFinder::Find(const QByteArray& bytes)
{
    FileCheck result;
    if (!IsTextData(bytes)) {
        result.status = FileCheck::Status::NotText;
        return result;
    }
    RunState state;
    if (state.reader.file.Load(bytes) == FileLines::LoadStatus::LineTooLong) {
        result.status = FileCheck::Status::LineTooLong;
        return result;
    }
    result.text = state.reader.file.Text();
    result.format = state.reader.file.Format();
    if (state.reader.file.intLineCount() == 0)
        return result;

    Parts& p = *parts_;
    state.reader.colInlineTags = p.inlineTags;
    state.reader.booSkipScript = p.options.skipScript;
    state.reader.booSkipCode = p.options.skipCode;
    state.flags.booCheckAlt = p.options.checkAlt;
    // The dialog's own suggestions would cost a Hunspell search for every
    // occurrence; the recorder asks once per word, and only when told to.
    state.flags.booAlwaysSuggest = false;
    // Findings carry their own line of context.
    state.booKeepContext = false;
    state.output.Open(state.reader.file.Format(), state.reader.file.Text().size());
    SpellControl& checker = p.checker;
    ConnectSpellEvents(state, p.services);
    const qint64 wordsBefore = checker.WordsChecked();
    const auto disconnect = qScopeGuard([&] {
        checker.onCheckDone = nullptr;
        checker.onReplacing = nullptr;
        checker.onProgress = nullptr;
    });
    p.recorder.Start(state, result);
    bool finished = false;
    RunTokenLoop(state, p.services, finished, {});
    result.words = checker.WordsChecked() - wordsBefore;
    std::stable_sort(result.findings.begin(), result.findings.end(),
        [](const Finding& a, const Finding& b) { return a.start < b.start; });
    return result;
}

FinderMaker RunFinderMaker()
{
    return { QByteArrayLiteral("run word finder 1"),
        [](SpellControl& control, const FinderOptions& options) -> std::unique_ptr<WordFinder> {
            return std::make_unique<RunWordFinder>(control, options);
        } };
}

} // namespace vs
