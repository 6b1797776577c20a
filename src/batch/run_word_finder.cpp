/*
 * Finds the unknown words of a file by running the spell-check loop over its bytes with a prompt
 * that takes notes instead of asking. Find loads the bytes into a new RunState, sets the reader
 * and the flags from the options, and starts RunTokenLoop with the Recorder among its services.
 * Flagged words come back through DecideFlaggedWord, which appends to the result that Find is
 * building. Parts lives on from file to file while the RunState does not, so calls of Find on one
 * finder must follow each other and not overlap.
 */
#include "batch/run_word_finder.h"

#include "base/program_environment.h"
#include "base/text_encoding.h"
#include "batch/batch_desktop.h"
#include "batch/finding_output.h"
#include "html/glyphs.h"
#include "run/correction_prompt.h"
#include "run/flagged_word_span.h"
#include "run/run_setup.h"
#include "run/run_state.h"
#include "run/spell_run.h"
#include "run/spelling_loop.h"
#include "run/tag_corrections.h"
#include "spelling/spell_control.h"

#include <QHash>

#include <algorithm>

namespace vs {

namespace {

// The person of a batch check: notes each flagged word and ignores it once,
// as the Ignore button does, so every later occurrence is flagged again. It
// needs none of the word dialog's decisions, nor their second control.
class Recorder : public CorrectionPrompt {
public:
    Recorder(bool suggest, bool context)
        : suggest_(suggest)
        , context_(context)
    {
    }

    // Has to be called before each run, because the pointer leads to a local of Find. It must not
    // be followed once that run is over.
    void Start(FileCheck& result) { result_ = &result; }

    bool DecideFlaggedWord(RunState& state, RunServices& services, const QString&, const QString&) override
    {
        SpellControl& checker = services.SplChecker;
        const std::optional<FileSpan> span = FlaggedWordSpan(state, checker);
        // A flagged word that cannot be placed in the file gives no finding.
        if (span) {
            Finding finding;
            finding.word = WithoutZeroByte(checker.MisspelledWord());
            const AltContext& alt = state.reader.alt;
            finding.place = FindingPlace::Text;
            if (alt.booCheckingAlt) {
                // Only the ALT of an IMG counts as Alt; the alt of an INPUT, say, is an Attribute.
                // Both names are compared in lower case, as the finding stores them.
                finding.place
                    = alt.strAttribute == QLatin1String("alt") && alt.strElement == QLatin1String("img")
                    ? FindingPlace::Alt
                    : FindingPlace::Attribute;
                finding.attribute = alt.strAttribute;
                finding.element = alt.strElement;
            }
            finding.lang = checker.CheckLanguage();
            finding.start = span->start;
            finding.length = span->length;
            if (context_)
                finding.context = LineContext(state.reader.file.Text(), span->start, span->length);
            // Comes after the word and the language have been read, since asking for suggestions
            // sets a new word on the same control.
            if (suggest_)
                finding.suggestions = SuggestionsFor(checker, finding.word);
            result_->findings.push_back(std::move(finding));
        }
        // Reached with or without a span, so a word that could not be placed is answered just like
        // one that was noted.
        checker.SetCheckStatus(0);
        return true;
    }
    // Asked only for a changed word, and no word is changed.
    bool GetCorrectedText(TagChangeRequest&) override { return false; }
    bool AddCapOnly(const QString&, bool&) override { return false; }

private:
    QStringList SuggestionsFor(SpellControl& checker, const QString& word)
    {
        const auto found = suggestions_.constFind(word);
        if (found != suggestions_.constEnd())
            return *found;
        checker.SetSuggestWord(word);
        return *suggestions_.insert(word, checker.Suggestions());
    }

    const bool suggest_;
    const bool context_;
    FileCheck* result_ = nullptr;
    QHash<QString, QStringList> suggestions_;
};

} // namespace

// What one finder keeps between files. The control is only referred to: it belongs to the caller
// and must outlive the finder.
struct RunWordFinder::Parts {
    Parts(SpellControl& control, const FinderOptions& finderOptions)
        : options(finderOptions)
        , checker(control)
        , recorder(finderOptions.suggest, finderOptions.context)
    {
        // Built once here and given to each file's reader in Find, which saves building the list
        // for every page.
        BuildInlineTagList(inlineTags);
    }

    FinderOptions options;
    SpellControl& checker;
    BatchDesktop desktop;
    clsGlyphs glyphs;
    TagCorrections corrections;
    Recorder recorder;
    InlineTagList inlineTags;
};

RunWordFinder::RunWordFinder(SpellControl& control, const FinderOptions& options)
    : parts_(std::make_unique<Parts>(control, options))
{
}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
RunWordFinder::~RunWordFinder() = default;

FileCheck RunWordFinder::Find(const QByteArray& bytes)
{
    FileCheck result;
    // Both refusals return before text and format are set, so for NotText and LineTooLong a caller
    // gets only the status, with the other fields at their defaults.
    if (!IsTextData(bytes)) {
        result.status = FileCheck::Status::NotText;
        return result;
    }
    RunState state;
    if (state.reader.file.Load(bytes) == FileLines::LoadStatus::LineTooLong) {
        result.status = FileCheck::Status::LineTooLong;
        return result;
    }
    // Taken before the run, so a file without lines still returns Ok with its text and format,
    // zero words and no findings.
    result.text = state.reader.file.Text();
    result.format = state.reader.file.Format();
    if (state.reader.file.intLineCount() == 0)
        return result;

    Parts& p = *parts_;
    state.reader.colInlineTags = p.inlineTags;
    state.reader.booSkipScript = p.options.skipScript;
    state.reader.booSkipCode = p.options.skipCode;
    state.reader.booSkipMarked = p.options.skipMarked;
    state.flags.booCheckAlt = p.options.checkAlt;
    state.flags.booCheckAttributes = p.options.checkAttributes;
    state.flags.booPageLang = p.options.pageLang;
    // Findings carry their own line of context.
    state.booKeepContext = false;
    // Nothing is written: the output only places the words.
    state.output.OpenCounting(state.reader.file.Format());
    SpellControl& checker = p.checker;
    RunSetup setup(state,
        { p.desktop, kDefaultSupportAddress, checker, p.glyphs, p.recorder, p.corrections, {}, nullptr });
    // The control serves one file after another and its count runs on, so the file's words are the
    // difference: 500 before and 740 after make 240.
    const qint64 wordsBefore = checker.WordsChecked();
    p.recorder.Start(result);
    bool finished = false;
    RunTokenLoop(state, setup.Services(), finished, {});
    result.words = checker.WordsChecked() - wordsBefore;
    result.noSwitchAt = std::move(state.noSwitchAt);
    result.missingLangs = std::move(state.missingLangs);
    // Mostly in order already: a look costs less than a sort that moves every finding.
    const auto byStart = [](const Finding& a, const Finding& b) { return a.start < b.start; };
    // Consumers such as PositionCounter need starts that never go back. The stable sort leaves
    // findings with the same start in the order the run flagged them.
    if (!std::is_sorted(result.findings.begin(), result.findings.end(), byStart))
        std::stable_sort(result.findings.begin(), result.findings.end(), byStart);
    return result;
}

FinderMaker RunFinderMaker()
{
    // The name has to change with anything that alters the findings, what the Recorder notes
    // included, or a cache could return findings made under the old rules. The lambda captures
    // nothing and makes a new finder at each call, so workers share no Parts.
    return { QByteArrayLiteral("run word finder 4"),
        [](SpellControl& control, const FinderOptions& options) -> std::unique_ptr<WordFinder> {
            return std::make_unique<RunWordFinder>(control, options);
        } };
}

} // namespace vs
