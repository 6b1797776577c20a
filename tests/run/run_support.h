#pragma once

#include "common/american_site.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "correct/word_decisions.h"
#include "projects/program_context.h"
#include "run/correction_prompt.h"
#include "run/run_report.h"
#include "run/run_view.h"
#include "run/spell_run.h"
#include "run/tag_corrections.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/spell_result.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QQueue>
#include <QTest>
#include <functional>
#include <optional>

// A person who decides from a script. Each flagged word takes the next answer
// of `answers`, else the answer for its word in `byWord`, else Ignore; an
// answer that keeps the dialog open (No to a question, a failed Add) is
// followed by the next one, or by Ignore.
struct ScriptedPrompt : vs::DecisionPrompt {
    enum Kind { Ignore, IgnoreAll, Change, ChangeAll, Add, SkipFile, Close, Fail, Undo };
    struct Answer {
        Kind kind = Ignore;
        QString text; // Change To text; empty keeps the proposal for Change (use suggestion)
        bool useProposal = false;
    };
    struct Shown {
        QString word;
        QString proposal;
        QStringList suggestions;
        vs::WordContextView context;
        QString caption;
        QString changeCaption;
    };

    static Answer change(const QString& to) { return { Change, to, false }; }
    static Answer changeAll(const QString& to) { return { ChangeAll, to, false }; }
    static Answer proposal() { return { Change, {}, true }; }
    static Answer act(Kind kind) { return { kind, {}, false }; }
    void script(std::initializer_list<Answer> list)
    {
        for (const Answer& a : list)
            answers.enqueue(a);
    }

    bool GetNewSpelling(vs::WordDecisions& d) override
    {
        shown.append(
            { d.lblOld, d.txtNew, d.lstSuggestions, d.context, d.fraViewCaption, d.cmdChangeCaption() });
        if (onWord)
            onWord(d);
        for (int guard = 0; guard < 10; ++guard) {
            Answer a;
            if (!answers.isEmpty())
                a = answers.dequeue();
            else if (byWord.contains(d.lblOld))
                a = byWord.value(d.lblOld);
            if (a.kind == Fail)
                return false;
            if (!a.useProposal && (a.kind == Change || a.kind == ChangeAll))
                d.SetChangeTo(a.text);
            if (Decide(d, a.kind))
                return true;
        }
        return d.Ignore();
    }
    static bool Decide(vs::WordDecisions& d, Kind kind)
    {
        switch (kind) {
        case IgnoreAll:
            return d.IgnoreAll();
        case Change:
            return d.Change();
        case ChangeAll:
            return d.ChangeAll();
        case Add:
            return d.Add();
        case SkipFile:
            return d.SkipFile();
        case Close:
            return d.Close();
        case Undo:
            return d.Undo();
        default:
            return d.Ignore();
        }
    }
    bool AskCorrectedText(vs::TagChangeRequest& request) override
    {
        tagRequests << request;
        if (tagAnswers.isEmpty())
            return true;
        const std::optional<QString> a = tagAnswers.dequeue();
        if (!a)
            return false;
        request.strCorrectedText = *a;
        return true;
    }
    bool AskAddCapOnly(const QString& strWord, bool& booDoNotAskAgain) override
    {
        capWords << strWord;
        booDoNotAskAgain = capDoNotAsk;
        return capYes;
    }
    QStringList words() const
    {
        QStringList w;
        for (const Shown& s : shown)
            w << s.word;
        return w;
    }

    QQueue<Answer> answers;
    QHash<QString, Answer> byWord;
    QList<Shown> shown;
    std::function<void(vs::WordDecisions&)> onWord;
    QList<vs::TagChangeRequest> tagRequests;
    QQueue<std::optional<QString>> tagAnswers; // nullopt = Cancel; default OK
    QStringList capWords;
    bool capYes = true;
    bool capDoNotAsk = false;
};

// The run window as a test sees it.
struct RecordingView : vs::RunView {
    void DrawProgress(vs::ProgressBar bar, double f) override { bars[int(bar)] = f; }
    void SetFileCounter(const QString& t) override
    {
        counter = t;
        counters << t;
    }
    void SetFilePath(const QString& p) override { path = p; }
    void ShowReport(const QString& t) override { report = t; }
    void SetButtons(const QString& caption, bool pause, bool close) override
    {
        pauseCaption = caption;
        pauseEnabled = pause;
        closeEnabled = close;
    }
    void FocusClose() override { closeFocused = true; }
    void SetReportCaption(const QString& c) override { reportCaption = c; }
    void HideWindow() override { ++hidden; }

    double bars[3] = { 0, 0, 0 };
    QString counter, path, report, pauseCaption, reportCaption;
    QStringList counters;
    bool pauseEnabled = false, closeEnabled = false, closeFocused = false;
    int hidden = 0;
};

// A program directory with the shipped manifests, American English, and one
// project whose directory is site/ and whose backups go to backup/.
struct RunFixture {
    RunFixture()
    {
        WriteAmericanSite(dir, site(), false);
        ctx.projects.LoadProjects();
    }
    QString site() const { return dir.path(QStringLiteral("site")); }
    QString page(const QString& name) const { return site() + QLatin1Char('/') + name; }
    void option(const QString& key, const QString& value)
    {
        ctx.settings.WriteINI(QStringLiteral("Veriscribe"), key, value);
    }
    // Writes the pages and makes them the selected files, in order.
    void pages(const QList<std::pair<QString, QByteArray>>& files)
    {
        QStringList list;
        for (const auto& [name, bytes] : files) {
            dir.write(QStringLiteral("site/") + name, bytes);
            list << page(name);
        }
        ctx.files.replace(list);
        ctx.projects.setFileCount(ctx.projects.intCurrentProject, int(list.size()));
    }
    QByteArray read(const QString& name) const { return dir.read(QStringLiteral("site/") + name); }
    // Runs a whole check; returns the report.
    QString run()
    {
        run_ = std::make_unique<vs::SpellRun>(ctx, prompt, viewOverride ? viewOverride : &view);
        run_->Activate();
        return run_->ReportText();
    }
    vs::SpellRun& spellRun() { return *run_; }

    RecordingDesktop desktop;
    TempProgramDir dir;
    vs::ProgramContext ctx { desktop, dir.appPath() };
    ScriptedPrompt prompt;
    RecordingView view;
    vs::RunView* viewOverride = nullptr;
    std::unique_ptr<vs::SpellRun> run_;
};

// The report's last line: how the run ended and its totals.
inline QString TotalsBlock(vs::RunEnd end, int inRun, int checked, int modified, int changes, int errors = 0)
{
    return vs::TotalsLine(end, { inRun, checked, modified, changes, errors }) + QStringLiteral("\r\n");
}

inline QString FinishedBlock(int checked, int modified, int changes, int errors = 0)
{
    return TotalsBlock(vs::RunEnd::Finished, checked, checked, modified, changes, errors);
}

// The report block of one file that was not changed.
inline QString NotModifiedBlock(const QString& path)
{
    return QStringLiteral("Processing: ") + path
        + QStringLiteral("\r\n    0 changes made. File not modified.\r\n\r\n");
}

// Runs one page, a.htm, with the prompt's script and returns what is on disk after.
inline QByteArray RunPage(RunFixture& f, const QByteArray& page)
{
    f.pages({ { QStringLiteral("a.htm"), page } });
    f.run();
    return f.read(QStringLiteral("a.htm"));
}

// A table of one-change runs: the page, the word the person changes, whether
// with Change All, the replacement, and the page expected on disk after.
inline void AddOneChangeColumns()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QByteArray>("expected");
}

// Runs the current row of such a table, without the question about an
// unknown replacement, and compares what is on disk after.
inline void CheckOneChangeRow()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    QFETCH(QString, word);
    QFETCH(bool, all);
    QFETCH(QString, replacement);
    QFETCH(QByteArray, expected);
    RunFixture f;
    f.option(QStringLiteral("Alert to Unrecognized Replace Words"), QStringLiteral("No"));
    f.prompt.byWord.insert(
        word, all ? ScriptedPrompt::changeAll(replacement) : ScriptedPrompt::change(replacement));
    QCOMPARE(RunPage(f, page), expected);
}
