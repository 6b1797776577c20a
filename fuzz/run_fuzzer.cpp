// Feeds arbitrary pages through the whole run in memory (reader, word loop,
// spelling loop and writers, with the American dictionary) while a person
// decides at random, and checks what the run promises:
//  - a run in which every word is ignored changes nothing: no change is
//    counted and the output's bytes are the input's;
//  - a run with changes writes a file that differs from the input only where
//    the output logged an edit (a replaced word, or HTML confirmed for a word
//    with embedded tags); everything else comes back as read.
// Input: byte 0 holds the options (bit 0 every word ignored, bit 1 skip
// SCRIPT/STYLE, bit 2 skip code, bit 3 check ALT text when ignoring, bit 4
// check attribute text when ignoring, bit 5 skip marked text, bit 6 leave
// the page's lang out: every text in American), bytes 1
// to 4 seed the decisions, the rest is the page. The dictionaries are looked
// up in $VERISCRIBE_DICTIONARIES (default ./dictionaries); with
// $VERISCRIBE_FUZZ_DEBUG set, the edits and the output are printed.
#include "base/headless_desktop.h"
#include "base/text_encoding.h"
#include "correct/word_decisions.h"
#include "html/glyphs.h"
#include "projects/program_context.h"
#include "run/run_setup.h"
#include "run/run_state.h"
#include "run/spell_run.h"
#include "run/tag_corrections.h"
#include "spelling/language_dictionaries.h"
#include "spelling/spell_control.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Random {
    std::uint32_t state = 1;
    std::uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return int(Next() % std::uint32_t(n)); }
};

class FuzzDesktop : public vs::HeadlessDesktop {
public:
    Random* random = nullptr;
    vs::MsgAnswer ShowMessage(const vs::Message&) override
    {
        static const vs::MsgAnswer answers[]
            = { vs::MsgAnswer::Yes, vs::MsgAnswer::No, vs::MsgAnswer::Cancel };
        return answers[random->Below(3)];
    }
};

class RandomPrompt : public vs::DecisionPrompt {
public:
    Random* random = nullptr;
    bool ignoreAll = false;
    bool GetNewSpelling(vs::WordDecisions& d) override
    {
        if (ignoreAll)
            return d.Ignore();
        static const char16_t* replacements[] = { u"The", u"", u"A&B<c>",
            u"na\u00EFve \u03BA\u03B1\u03BB\u03AE", u"x y", u"\U0001F600", u"word" };
        for (int guard = 0; guard < 4; ++guard) {
            switch (random->Below(8)) {
            case 0:
                return d.IgnoreAll();
            case 1:
            case 2:
                d.SetChangeTo(QString::fromUtf16(replacements[random->Below(7)]));
                if (d.Change())
                    return true;
                break;
            case 3:
                d.SetChangeTo(QString::fromUtf16(replacements[random->Below(7)]));
                if (d.ChangeAll())
                    return true;
                break;
            case 4:
                if (random->Below(4) == 0 && d.SkipFile())
                    return true;
                break;
            case 5:
                d.SelectSuggestion(0);
                if (d.Change())
                    return true;
                break;
            case 6:
                // Rarely, so that a file still gets through its words.
                if (d.undoAvailable && random->Below(4) == 0 && d.Undo())
                    return true;
                break;
            default:
                return d.Ignore();
            }
        }
        return d.Ignore();
    }
    bool AskCorrectedText(vs::TagChangeRequest& request) override
    {
        switch (random->Below(3)) {
        case 0:
            return false;
        case 1:
            request.strCorrectedText = QStringLiteral("<b>Edited</b>");
            return true;
        default:
            return true;
        }
    }
    bool AskAddCapOnly(const QString&, bool&) override { return true; }
};

struct Environment {
    Environment()
    {
        const QByteArray dir = qgetenv("VERISCRIBE_DICTIONARIES");
        const QString dictionaries
            = dir.isEmpty() ? QStringLiteral("dictionaries") : QString::fromLocal8Bit(dir);
        ready = checker.OpenStandard(dictionaries + QStringLiteral("/American.vtd"))
            && word.OpenStandard(dictionaries + QStringLiteral("/American.vtd"));
        // lang scopes take the other manifests' dictionaries, where installed.
        languages = std::make_unique<vs::LanguageSets>(dictionaries);
        checker.SetPageLanguages(languages.get());
        context = std::make_unique<vs::ProgramContext>(desktop, programDir.path());
        supportAddress = context->SupportAddress();
    }
    QTemporaryDir programDir;
    FuzzDesktop desktop;
    std::unique_ptr<vs::ProgramContext> context;
    QString supportAddress;
    // Before the controls, which point at it.
    std::unique_ptr<vs::LanguageSets> languages;
    vs::SpellControl checker;
    vs::SpellControl word;
    vs::clsGlyphs glyphs;
    vs::TagCorrections corrections;
    RandomPrompt prompt;
    bool ready = false;
};

bool Fail(std::string* failure, const char* what)
{
    if (failure)
        *failure = what;
    return false;
}

// Where two texts part, for the failure message.
std::string Parting(QStringView a, QStringView b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 40);
    return ": read [" + a.mid(from, 80).toString().toStdString() + "] written ["
        + b.mid(from, 80).toString().toStdString() + "]";
}

// In a file whose line ends are CR LF, a changed word (and the tags it holds)
// brings no bare LF of the reader's own form into the file.
bool LineEndsInFileForm(QStringView written, vs::LineEndStyle style)
{
    if (style != vs::LineEndStyle::CrLf)
        return true;
    for (qsizetype lf = written.indexOf(QLatin1Char('\n')); lf >= 0;
         lf = written.indexOf(QLatin1Char('\n'), lf + 1)) {
        if (lf == 0 || written[lf - 1] != QLatin1Char('\r'))
            return false;
    }
    return true;
}

} // namespace

// The check of one input; false with the broken promise in `failure`.
bool RunFuzzOne(const std::uint8_t* data, std::size_t size, std::string* failure)
{
    static Environment env;
    if (!env.ready)
        return Fail(failure, "the American dictionary could not be loaded");
    if (size < 5)
        return true;
    const int flags = data[0];
    Random random;
    random.state = (std::uint32_t(data[1]) << 24 | std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 8
                       | data[4])
        | 1u;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 5), qsizetype(size - 5));
    env.desktop.random = &random;
    env.prompt.random = &random;
    env.prompt.ignoreAll = flags & 1;
    env.checker.ClearCommonIRList();
    env.corrections.InitializeVars();

    vs::RunState state;
    vs::BuildInlineTagList(state.reader.colInlineTags);
    state.reader.booSkipScript = flags & 2;
    state.reader.booSkipCode = flags & 4;
    state.reader.booSkipMarked = flags & 32;
    state.flags.booPageLang = !(flags & 64);
    state.flags.booCheckAlt = (flags & 1) && (flags & 8);
    state.flags.booCheckAttributes = (flags & 1) && (flags & 16);
    state.flags.booAudibleAlerts = false;
    // Suggestions cost a Hunspell search per flagged word and decide nothing here.
    state.flags.booAlwaysSuggest = false;
    state.flags.booAlertReplace = random.Below(2) == 0;
    const vs::DecisionServices decisions { env.word, env.context->settings, env.context->intCustomDictIndex,
        0, {} };
    vs::RunSetup setup(state,
        { env.desktop, env.supportAddress, env.checker, env.glyphs, env.prompt, env.corrections,
            [&state] { state.flags.booPauseRequested = true; }, &decisions });
    if (state.reader.file.Load(bytes) != vs::FileLines::LoadStatus::Ok
        || state.reader.file.intLineCount() == 0)
        return true;
    // As the reader keeps them: an Undo checks the page again from these.
    state.reader.readBytes = bytes.toByteArray();
    std::vector<vs::OutputEdit> edits;
    state.output.Open(state.reader.file.Format());
    state.output.SetEditLog(&edits);
    bool finished = false;
    // A pause after Skip File is honoured between files only: it never stops this page.
    const bool goOn = vs::RunTokenLoop(state, setup.Services(), finished, [] { return true; });
    if (!goOn || state.flags.booHaltRun)
        return Fail(failure, "the run stopped");
    if (env.prompt.ignoreAll && (state.outcome.intFileChanges != 0 || !edits.empty()))
        return Fail(failure, "ignoring every word changed the page");
    if (!finished)
        return state.outcome.intFileChanges == 0 ? true : Fail(failure, "a discarded file kept its changes");

    if (qEnvironmentVariableIsSet("VERISCRIBE_FUZZ_DEBUG")) {
        for (const vs::OutputEdit& e : edits)
            std::fprintf(stderr, "edit at %lld len %lld raw [%s] out [%s]\n", (long long)e.outputStart,
                (long long)e.outputLength, qPrintable(e.raw),
                qPrintable(state.output.Contents().mid(e.outputStart, e.outputLength)));
        std::fprintf(stderr, "OUT [%s]\n", qPrintable(state.output.Contents()));
    }
    // The data as the reader delivered it: with the line end it supplied for
    // a last line without one, which the output may hold and never writes back.
    const vs::FileFormat& format = state.reader.file.Format();
    const QString end = vs::LineEnd(format.lineEnds);
    const QString in = state.reader.file.Text() + (format.lastLineEndAdded ? end : QString());
    const QString& out = state.output.Contents();
    qsizetype ip = 0, op = 0;
    for (const vs::OutputEdit& e : edits) {
        const qsizetype same = e.outputStart - op;
        if (same < 0 || QStringView(out).mid(op, same) != QStringView(in).mid(ip, same)) {
            Fail(failure, "the output differs outside the changed words");
            if (failure)
                *failure += Parting(QStringView(in).mid(ip), QStringView(out).mid(op));
            return false;
        }
        ip += same;
        if (QStringView(in).mid(ip, e.raw.size()) != e.raw)
            return Fail(failure, "an edit does not stand where its word stood");
        if (!LineEndsInFileForm(QStringView(out).mid(e.outputStart, e.outputLength), format.lineEnds))
            return Fail(failure, "a changed word brings a line end of another form");
        ip += e.raw.size();
        op = e.outputStart + e.outputLength;
    }
    const QStringView written = QStringView(out).mid(op);
    const QStringView tail = QStringView(in).mid(ip);
    const bool suppliedEndLeftOut
        = format.lastLineEndAdded && tail.endsWith(end) && written == tail.chopped(end.size());
    if (written != tail && !suppliedEndLeftOut) {
        Fail(failure, "the output differs after the last changed word");
        if (failure)
            *failure += Parting(tail, written);
        return false;
    }
    if (edits.empty() && state.output.EncodedBytes() != bytes)
        return Fail(failure, "an unchanged page does not come back byte for byte");
    return true;
}

#ifndef VERISCRIBE_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string failure;
    if (!RunFuzzOne(data, size, &failure)) {
        std::fprintf(stderr, "run_fuzzer: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
#endif
