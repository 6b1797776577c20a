// Run benchmark: whole spell-check runs over a generated site of 1,000 pages
// and 50 MB (headings, paragraphs with inline tags, entities, IMG ALT, a
// script and a style block per page, 1 % misspelled words), each against a
// reference measured in the same run (medians of interleaved rounds). The
// Ignore All run goes through the run window and the program's own desktop
// on the offscreen platform, so that it pays for its event loop as the
// program does. Prints:
//   run_ignore_all_vs_cat: ratio X (aim at most 10)
//   run_change_vs_safe_save: ratio X (aim at most 1.5)
//   run_change_vs_copy: ratio X (aim at most 8)
//   suggestions_per_word_ms: X
//   run_peak_memory_vs_size: ratio X (aim at most 8)
//   long_line_vs_many_lines: ratio X (aim at most 1.5)
//   next_word_ms: median X, p95 Y (aim p95 at most 100)
#include "../common/bench_arguments.h"
#include "../common/measures.h"
#include "../common/page_words.h"
#include "../common/quiet_desktop.h"
#include "correct/word_decisions.h"
#include "projects/program_context.h"
#include "run/backup_path.h"
#include "run/correction_prompt.h"
#include "run/file_replace.h"
#include "run/spell_check_window.h"
#include "run/spell_run.h"
#include "widgets/qt_desktop_ui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// Generates a site of HTML pages in a temporary directory, runs the spell checker over it and
// prints its cost as ratios to cat, cp and page size. Site owns the directory, the settings file
// and an in-memory copy of each page; RunSeconds builds a new program context around it for each
// timed run, and BenchPrompt answers the questions a user would. The Ignore All rounds come first
// because they leave the pages usable as they are, while each Change round needs Restore
// beforehand. Memory is measured in a second process, started from the same executable with a
// flag, so that the parent's own peak stays out of the figure.
constexpr int kPages = 1000;
// 52 * 1024 is 53,248 bytes, so 1,000 pages come to about 50.8 MB as main prints it. Each page
// runs slightly over this size, because GeneratePage finishes the block it is in.
constexpr qint64 kPageBytes = 52 * 1024;

const char* const kWords[] = { "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "spelling",
    "checker", "website", "project", "language", "dictionary", "paragraph", "information", "available",
    "customers", "service", "caf&eacute;", "na&iuml;ve", "AT&amp;T", "don’t", "and", "of", "to", "in", "is",
    "that", "for", "with", "as", "on", "this", "page", "contact", "products", "history", "&nbsp;", "2024" };
// Plain ASCII without entities, unlike some entries of kWords. Both lists are drawn from by
// std::size, so entries can be added freely, but a change of length changes the generated pages
// from the same seed.
const char* const kMisspelled[] = { "recieve", "teh", "wrods", "seperate", "occured", "definately", "untill",
    "accomodate", "begining", "beleive", "calender", "comming", "concious", "enviroment", "existance",
    "foriegn", "goverment", "harrass", "immediatly", "independant", "knowlege", "libary", "neccessary",
    "noticable", "occassion", "persue", "posession", "prefered", "recomend", "refered", "relevent",
    "succesful", "suprise", "tommorow", "truely", "wierd", "writting", "adress", "buisness", "carefull" };
// Each row holds an opening tag and the closing tag that belongs to it; they must stay paired for
// the markup to nest properly.
const char* const kInline[][2] = { { "<b>", "</b>" }, { "<i>", "</i>" }, { "<em>", "</em>" },
    { "<a href=\"products/index.html\">", "</a>" }, { "<strong>", "</strong>" } };

// Appends whole blocks until the page reaches the asked size, then closes the document. With the
// same generator state and size the bytes are the same, which makes figures from different runs
// comparable.
QByteArray GeneratePage(QRandomGenerator& random, qint64 size)
{
    QByteArray page;
    page.reserve(size + 4096);
    page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
            "<title>Our Company &ndash; Products</title>\r\n<style type=\"text/css\">\r\n"
            "body { font-family: Verdana, sans-serif; } p.note { color: #336699; }\r\n</style>\r\n"
            "<script type=\"text/javascript\">\r\nfunction menu(a, b) { if (a < b) { return 'open'; } }\r\n"
            "</script>\r\n</head>\r\n<body>\r\n";
    // Offset in page at which the current output line begins, handed to AppendParagraphWords. It
    // is set again after each block, since every block ends with a line break.
    qint64 lineStart = page.size();
    while (page.size() < size) {
        // Of 20 equally likely values, 0 gives a heading, 1 an image with ALT text and the other
        // 18 a paragraph, so about 90 % of the blocks are running text.
        const int kind = random.bounded(20);
        if (kind == 0) {
            page += "<h2>Products and services</h2>\r\n";
        } else if (kind == 1) {
            page += "<p align=\"center\"><img src=\"images/photo12.jpg\" width=\"240\" height=\"180\" "
                    "alt=\"Our new offices in the city centre\"></p>\r\n";
        } else {
            page += "<p>";
            // The callback picks each word: one draw in 100 takes a misspelled word, the rest a
            // correct one. The error rate therefore holds for paragraph words only; headings and
            // ALT texts are fixed.
            AppendParagraphWords(page, lineStart, random, kInline, [&] {
                return random.bounded(100) == 0 ? kMisspelled[random.bounded(int(std::size(kMisspelled)))]
                                                : kWords[random.bounded(int(std::size(kWords)))];
            });
            page += "</p>\r\n";
        }
        lineStart = page.size();
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

// Creates the missing parent directories first, because QFile does not. Opening with WriteOnly
// truncates, so a page that has grown or shrunk is replaced as a whole.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The person: Ignore All, or Change with the first suggestion (looked up once
// per word and timed apart, outside the run's time).
class BenchPrompt : public vs::DecisionPrompt {
public:
    bool change = false;
    qint64 suggestionNanoseconds = 0;
    int suggested = 0;
    bool GetNewSpelling(vs::WordDecisions& d) override
    {
        if (!change)
            return d.IgnoreAll();
        auto found = firstSuggestion_.constFind(d.lblOld);
        if (found == firstSuggestion_.constEnd()) {
            QElapsedTimer timer;
            timer.start();
            d.SetChangeTo(d.lblOld);
            d.Suggest();
            const QString first = d.suggestionsEnabled ? d.lstSuggestions.first() : d.lblOld;
            suggestionNanoseconds += timer.nsecsElapsed();
            ++suggested;
            found = firstSuggestion_.insert(d.lblOld, first);
        }
        d.SetChangeTo(*found);
        return d.Change() || d.Ignore();
    }
    bool AskCorrectedText(vs::TagChangeRequest&) override { return true; }
    bool AskAddCapOnly(const QString&, bool&) override { return true; }

private:
    QHash<QString, QString> firstSuggestion_;
};

struct Site {
    // Deletes the whole tree when the Site is destroyed, so the Site must outlive each run and
    // copy that uses its paths.
    QTemporaryDir dir;
    QString program() const { return dir.path() + QStringLiteral("/program/"); }
    QString site() const { return dir.path() + QStringLiteral("/site"); }
    // Runs parallel to generated: files[i] is the path of generated[i]. Setup appends to both
    // together, and Restore relies on it.
    QStringList files;
    QList<QByteArray> generated; // as generated, to put the site back after a run that changed it
    qint64 bytes = 0;

    bool Restore() const
    {
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (!WriteFile(files[i], generated[i]))
                return false;
        }
        return true;
    }

    // The program's settings, with backups going to `backup`.
    bool WriteSettings(const QString& backup) const
    {
        const QByteArray ini = "[Settings]\r\nNumber of Projects=1\r\nCurrent Project=1\r\n"
                               "[Projects]\r\nProject1=WEB\r\n[Project:WEB]\r\nName=Web\r\nDirectory="
            + site().toUtf8() + "\r\nBackup To=" + backup.toUtf8()
            + "\r\nFile Mask=*.htm\r\n[Veriscribe]\r\nDictionary Language=English (US only)\r\n"
              "Always Suggest Alternatives=No\r\nAlert to Unrecognized Replace Words=No\r\n";
        return WriteFile(program() + QStringLiteral("htmlquil.ini"), ini);
    }

    bool Setup(int pages, qint64 pageBytes, const QString& backup)
    {
        QDir().mkpath(program());
        const QDir shipped(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries"));
        for (const QString& name : shipped.entryList({ QStringLiteral("*.vtd") }))
            QFile::copy(shipped.filePath(name), program() + name);
        if (!WriteSettings(backup))
            return false;
        QRandomGenerator random(20261220);
        for (int i = 0; i < pages; ++i) {
            const QString path = site() + QStringLiteral("/dir%1/page%2.htm").arg(i / 100).arg(i);
            const QByteArray page = GeneratePage(random, pageBytes);
            if (!WriteFile(path, page))
                return false;
            files << path;
            generated << page;
            bytes += page.size();
        }
        return true;
    }
};

// Times Activate alone; building the context, loading the projects and fetching the report fall
// outside. The locals are declared in order of dependence, desktop, context, run, so that they are
// destroyed in reverse.
double RunSeconds(Site& site, BenchPrompt& prompt, bool backups, QString* report)
{
    QuietDesktop desktop;
    vs::ProgramContext ctx(desktop, site.program());
    ctx.settings.WriteINI(QStringLiteral("Veriscribe"), QStringLiteral("Make Backups"),
        backups ? QStringLiteral("Yes") : QStringLiteral("No"));
    ctx.projects.LoadProjects();
    // The file list is handed over directly, and the project's file count is set to match it.
    // LoadProjects comes first because intCurrentProject is read from the loaded table.
    ctx.files.replace(site.files);
    ctx.projects.setFileCount(ctx.projects.intCurrentProject, int(site.files.size()));
    vs::SpellRun run(ctx, prompt, nullptr);
    QElapsedTimer timer;
    timer.start();
    run.Activate();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (report)
        *report = run.ReportText();
    return seconds;
}

// The same run in the run window, with the program's desktop: window events
// run as they do for the person, and the bars are drawn.
double WindowRunSeconds(Site& site, QString* report)
{
    vs::QtDesktop desktop;
    vs::ProgramContext ctx(desktop, site.program());
    ctx.settings.WriteINI(QStringLiteral("Veriscribe"), QStringLiteral("Make Backups"), QStringLiteral("No"));
    ctx.projects.LoadProjects();
    ctx.files.replace(site.files);
    ctx.projects.setFileCount(ctx.projects.intCurrentProject, int(site.files.size()));
    vs::frmSpellCheck window(ctx, nullptr,
        [](QWidget*) -> std::unique_ptr<vs::CorrectionPrompt> { return std::make_unique<BenchPrompt>(); });
    window.show();
    QElapsedTimer timer;
    timer.start();
    // The run goes on inside; the activation the window posted finds it started.
    window.Form_Activate();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (report)
        *report = window.run().ReportText();
    window.run().ShutDownForm();
    QApplication::processEvents();
    return seconds;
}

// Returns the wall time in seconds, including starting the process, or -1 if it does not start,
// exits with an error or takes over ten minutes. Output goes to the null device, so no pipe has to
// be drained.
double ProcessOnce(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

// Rounds of the run and its reference taken in turn, so that the machine's
// other work falls on both sides alike; each side is the median of its rounds.
constexpr int kIgnoreRounds = 5;
constexpr int kChangeRounds = 3; // a multiple of the three sides of a Change round

// The file system finishes the set-up's writes before a timed side starts.
void Settle()
{
    ::sync();
}

bool WriteDurably(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}

bool FsyncDirectory(const QString& dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Reads a page as each side of the change rounds does, before it writes.
bool ReadPage(const QString& path, QByteArray* bytes, vs::FileSnapshot* readAs = nullptr)
{
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly))
        return false;
    *bytes = page.readAll();
    if (readAs)
        *readAs = vs::TakeSnapshotOfOpenFile(page.handle());
    return true;
}

// The run's own writing alone: each page read, then backed up and replaced
// by the writer as the run does it.
double WriterSeconds(const Site& site, const QString& backup, const QList<QByteArray>& pages)
{
    if (!QDir().mkpath(backup))
        return -1;
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < site.files.size(); ++i) {
        const QString& path = site.files[i];
        QByteArray old;
        vs::FileSnapshot readAs;
        if (!ReadPage(path, &old, &readAs))
            return -1;
        const vs::ReplaceResult result = vs::ReplaceHtmlFile(
            path, old, readAs, pages[i], vs::BackupPathFor(path, site.site(), backup), backup);
        if (result.outcome != vs::ReplaceOutcome::Replaced)
            return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

// An editor's durable save of each page, with a backup: the page read, a
// backup copy written and fsynced, the new page written to a temporary file
// beside it and fsynced, renamed over the page, and the page's directory
// fsynced. `pages[i]` are the bytes saved over files[i].
double SafeSaveSeconds(const Site& site, const QString& backup, const QList<QByteArray>& pages)
{
    if (!QDir().mkpath(backup))
        return -1;
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < site.files.size(); ++i) {
        const QString& path = site.files[i];
        QByteArray old;
        if (!ReadPage(path, &old))
            return -1;
        const QFileInfo info(path);
        const QString copyDir = backup + QLatin1Char('/') + info.dir().dirName();
        QDir().mkpath(copyDir);
        const QByteArray copy = QFile::encodeName(copyDir + QLatin1Char('/') + info.fileName());
        int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || !WriteDurably(fd, old) || ::close(fd) != 0)
            return -1;
        QByteArray temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.save.XXXXXX"));
        fd = ::mkstemp(temporary.data());
        if (fd < 0 || !WriteDurably(fd, pages[i]) || ::close(fd) != 0)
            return -1;
        if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0
            || !FsyncDirectory(info.absolutePath()))
            return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

// Child: a run over one small page loads the dictionaries; the growth of the
// peak resident size during a second run, over one 50 MB page, is what the
// run needed for the page.
int MemoryChild()
{
    Site site;
    // One page of 50 << 20 = 52,428,800 bytes. Its copy in site.generated stays in memory through
    // both readings below, so it cancels out of the difference.
    if (!site.Setup(1, 50 << 20, QString()))
        return 1;
    // Not added to site.files, so neither the second run nor site.bytes includes it.
    const QString small = site.site() + QStringLiteral("/small.htm");
    WriteFile(small, "<p>A small page.</p>\r\n");
    QuietDesktop desktop;
    vs::ProgramContext ctx(desktop, site.program());
    ctx.settings.WriteINI(QStringLiteral("Veriscribe"), QStringLiteral("Make Backups"), QStringLiteral("No"));
    ctx.projects.LoadProjects();
    BenchPrompt prompt;
    vs::SpellRun run(ctx, prompt, nullptr);
    ctx.files.replace({ small });
    ctx.projects.setFileCount(ctx.projects.intCurrentProject, 1);
    run.Activate();
    run.ShutDownForm();
    const qint64 before = StatusKilobytes("VmRSS:");
    ctx.files.replace(site.files);
    run.Activate();
    // VmHWM is the highest resident size since the process began, VmRSS the size at the moment of
    // reading. The peak must therefore be read after the second run, and the baseline just before
    // it.
    const qint64 peak = StatusKilobytes("VmHWM:");
    std::printf("%lld %lld\n", static_cast<long long>(peak - before), static_cast<long long>(site.bytes));
    return 0;
}

// Runs MemoryChild in a new process and reads its two figures, growth in kilobytes and page size
// in bytes. Growth of 204,800 kB over 52,428,800 bytes gives 204,800 * 1024 / 52,428,800 = 4.0.
// Returns -1 if the child fails or prints anything but two fields.
double MemoryRatio()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory-child") });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return -1;
    return figures[0].toLongLong() * 1024.0 / figures[1].toDouble();
}

// Every flagged word is ignored on its own, so that each one builds its
// context (Ignore All would build it once per distinct word).
class IgnoreEachPrompt : public vs::DecisionPrompt {
public:
    int asked = 0;
    bool GetNewSpelling(vs::WordDecisions& d) override
    {
        ++asked;
        return d.Ignore();
    }
    bool AskCorrectedText(vs::TagChangeRequest&) override { return true; }
    bool AskAddCapOnly(const QString&, bool&) override { return true; }
};

// The same 2 MB of words (1 % misspelled) as one line and as one word per
// line: the context after each flagged word must not scan the rest of a long
// line, so both cost the same within a small factor.
double LongLineVsManyLines()
{
    QRandomGenerator random(20270102);
    QList<QByteArray> words;
    qint64 size = 0;
    while (size < (2 << 20)) {
        const bool wrong = random.bounded(100) == 0;
        words << (wrong ? kMisspelled[random.bounded(int(std::size(kMisspelled)))]
                        : kWords[random.bounded(int(std::size(kWords)))]);
        size += words.last().size() + 1;
    }
    std::vector<double> rounds[2];
    int asked = 0;
    for (int round = 0; round < kChangeRounds; ++round) {
        for (int shape = 0; shape < 2; ++shape) {
            Site site;
            if (!site.Setup(0, 0, QString()))
                return -1;
            const QString path = site.site() + QStringLiteral("/long.htm");
            if (!WriteFile(path, "<p>" + words.join(shape == 0 ? ' ' : '\n') + "</p>\n"))
                return -1;
            site.files << path;
            IgnoreEachPrompt prompt;
            QuietDesktop desktop;
            vs::ProgramContext ctx(desktop, site.program());
            ctx.settings.WriteINI(
                QStringLiteral("Veriscribe"), QStringLiteral("Make Backups"), QStringLiteral("No"));
            ctx.projects.LoadProjects();
            ctx.files.replace(site.files);
            ctx.projects.setFileCount(ctx.projects.intCurrentProject, 1);
            vs::SpellRun run(ctx, prompt, nullptr);
            QElapsedTimer timer;
            timer.start();
            run.Activate();
            rounds[shape].push_back(timer.nsecsElapsed() / 1e9);
            asked = prompt.asked;
        }
    }
    const double oneLine = Median(rounds[0]);
    const double manyLines = Median(rounds[1]);
    std::printf("one line %.2f s, one word per line %.2f s, %d words asked (medians of %d rounds)\n", oneLine,
        manyLines, asked, kChangeRounds);
    return oneLine / manyLines;
}

// The word dialog's pace: bench_next_word prints next_word_ms.
void PrintNextWordMs()
{
    QProcess child;
    child.start(QStringLiteral(BENCH_NEXT_WORD), {});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::printf("next_word_ms: failed (%s)\n", child.readAllStandardError().trimmed().constData());
        return;
    }
    std::printf("%s\n", child.readAllStandardOutput().trimmed().constData());
}

} // namespace

int main(int argc, char** argv)
{
    if (!ArgumentsKnown(argc, argv,
            { "--memory-child", "--ignore-all-only", "--change-only", "--long-line-only" }, {},
            "bench_run [--ignore-all-only | --change-only | --long-line-only]"))
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--memory-child")))
        return MemoryChild();
    if (app.arguments().contains(QStringLiteral("--long-line-only"))) {
        std::printf("long_line_vs_many_lines: ratio %.2f (aim at most 1.5)\n", LongLineVsManyLines());
        return 0;
    }

    Site site;
    const QString backup = site.dir.path() + QStringLiteral("/backup");
    if (!site.Setup(kPages, kPageBytes, backup))
        return 1;
    std::printf("site: %d pages, %.1f MB\n", kPages, site.bytes / 1048576.0);

    QString report;
    const bool changeOnly = app.arguments().contains(QStringLiteral("--change-only"));
    if (!changeOnly) {
        // Both sides read the pages from the page cache: the site was just
        // written, and a first run of each reads it once more before timing.
        BenchPrompt ignoring;
        WindowRunSeconds(site, &report);
        ProcessOnce(QStringLiteral("cat"), site.files);
        if (report.count(QStringLiteral("File not modified")) != kPages)
            std::fprintf(stderr, "the Ignore All run reported %d of %d files: %s\n",
                int(report.count(QStringLiteral("File not modified"))), kPages,
                qPrintable(report.right(300)));
        // Without a window and with a desktop that lets nothing run, for what the
        // event loop costs.
        std::vector<double> runs, headless, cats;
        for (int round = 0; round < kIgnoreRounds; ++round) {
            runs.push_back(WindowRunSeconds(site, nullptr));
            headless.push_back(RunSeconds(site, ignoring, false, nullptr));
            cats.push_back(ProcessOnce(QStringLiteral("cat"), site.files));
        }
        const double ignoreAll = Median(runs);
        const double cat = Median(cats);
        std::printf(
            "ignore all %.2f s in the window (%.2f s without one), cat %.3f s (medians of %d rounds)\n",
            ignoreAll, Median(headless), cat, kIgnoreRounds);
        std::printf("run_ignore_all_vs_cat: ratio %.1f (aim at most 10)\n", ignoreAll / cat);
        std::fflush(stdout);
        // For profiling the checking alone.
        if (app.arguments().contains(QStringLiteral("--ignore-all-only")))
            return 0;
    }

    // Each round starts from the generated site (written back in place) and
    // writes its backups and copies into new, empty directories: nothing is
    // deleted between rounds. On ext4 without a journal the allocator passes
    // over every inode freed in the last minutes, one look-up each, and every
    // page replaced frees one: a side pays for the sides that ran before it.
    // So the run, the editor's save and the writer alone take turns at going
    // first, and each stands once at each place. The save and the writer
    // write what the run wrote.
    BenchPrompt changing;
    changing.change = true;
    std::vector<double> changes, saves, writes, copies;
    int modified = 0;
    QList<QByteArray> changed;
    for (int round = 0; round < kChangeRounds; ++round) {
        const QString fresh = site.dir.path() + QStringLiteral("/round%1/").arg(round);
        const QString runBackup = fresh + QStringLiteral("run-backup");
        if (!site.WriteSettings(runBackup) || !QDir().mkpath(runBackup))
            return 1;
        const auto run = [&] {
            const qint64 suggestionsBefore = changing.suggestionNanoseconds;
            const double seconds = RunSeconds(site, changing, true, &report);
            changes.push_back(seconds - (changing.suggestionNanoseconds - suggestionsBefore) / 1e9);
            modified = int(report.count(QStringLiteral("File modified")));
            if (changed.isEmpty()) {
                for (const QString& path : site.files) {
                    QFile file(path);
                    changed << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
                }
            }
        };
        const auto save
            = [&] { saves.push_back(SafeSaveSeconds(site, fresh + QStringLiteral("save-backup"), changed)); };
        const auto write = [&] {
            writes.push_back(WriterSeconds(site, fresh + QStringLiteral("writer-backup"), changed));
        };
        // The first round's run makes the bytes the others write.
        const std::function<void()> sides[] = { run, save, write };
        for (int turn = 0; turn < 3; ++turn) {
            if (!site.Restore())
                return 1;
            Settle();
            sides[(round + turn) % 3]();
        }
        if (!site.Restore())
            return 1;
        QStringList cp1 { QStringLiteral("-t"), fresh + QStringLiteral("copy1") };
        QStringList cp2 { QStringLiteral("-t"), fresh + QStringLiteral("copy2") };
        QDir().mkpath(cp1[1]);
        QDir().mkpath(cp2[1]);
        cp1 += site.files;
        cp2 += site.files;
        Settle();
        copies.push_back(ProcessOnce(QStringLiteral("cp"), cp1) + ProcessOnce(QStringLiteral("cp"), cp2));
    }
    const double change = Median(changes);
    const double save = Median(saves);
    const double copy = Median(copies);
    std::printf("change %.2f s (without %d suggestion look-ups), editor's durable save with backup %.2f s, "
                "copy twice %.3f s, %d files modified (medians of %d rounds)\n",
        change, changing.suggested, save, copy, modified, kChangeRounds);
    std::printf(
        "the run's writer alone %.2f s: writer_vs_safe_save %.2f\n", Median(writes), Median(writes) / save);
    std::printf("run_change_vs_safe_save: ratio %.2f (aim at most 1.5)\n", change / save);
    std::printf("run_change_vs_copy: ratio %.1f (aim at most 8)\n", change / copy);
    std::printf("suggestions_per_word_ms: %.2f\n",
        changing.suggested ? changing.suggestionNanoseconds / 1e6 / changing.suggested : 0.0);
    std::fflush(stdout);
    // For profiling the writing alone.
    if (changeOnly)
        return 0;

    std::printf("run_peak_memory_vs_size: ratio %.2f (aim at most 8)\n", MemoryRatio());
    std::printf("long_line_vs_many_lines: ratio %.2f (aim at most 1.5)\n", LongLineVsManyLines());
    PrintNextWordMs();
    return 0;
}
