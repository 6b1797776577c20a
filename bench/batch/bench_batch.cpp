// Batch check benchmark: "veriscribe check" over a generated documentation
// site (or the pages of --site DIR) against references measured in the same
// run. Prints the site's density, then one line per figure of kFigures:
//   batch_one_job_vs_cat: ratio X (aim at most 8)
//   batch_all_jobs_vs_cat: ratio X (aim at most 2.5)
//   batch_jobs_memory_vs_one: ratio X (aim at most 3)
//   batch_cached_vs_cat: ratio X (aim at most 1.5)
//   batch_vs_aspell: ratio X (aim at least 2)     (skipped when aspell is not installed)
//   lang_site_vs_one_language: ratio X (aim at most 1.3)   (skipped without a German dictionary)
//     a generated site of half the size with a third of its blocks in
//     lang="de" and German words, checked with its languages, against the
//     same site with English words in those blocks and no lang, all jobs;
//   lang_site_vs_checked_as_english: ratio X    (for information) the German
//     site with its languages against the same checked with --no-page-lang;
//   page_lang_followed_vs_not_one_job: ratio X  (for information) the English
//     site with the page's language followed against --no-page-lang, one job.
// Each time is the median of interleaved rounds, with the pages in the page cache.
// --write-site DIR writes the generated site and measures nothing; --figure
// NAME, once or more, measures those figures alone.
#include "../common/bench_arguments.h"
#include "../common/measures.h"
#include "../common/quiet_desktop.h"
#include "doc_site.h"
#include "html/read_file_lines.h"
#include "html/reader_state.h"
#include "html/tokenizer.h"
#include "spelling/language_dictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// main settles on one list of pages, generated through WriteSite and SiteWriter or found by
// SitePages, and then times whole child processes over it with Spawn. The cat run over the same
// list is the yardstick, so a printed ratio depends less on the machine's speed than a plain time
// would. The order of the sections matters: the cached rounds append to the pages in place, so the
// uncached figures are taken before them, and the aspell comparison measures both of its sides
// again on the grown pages.
extern char** environ;

namespace {

constexpr int kRounds = 5;
constexpr double kDefaultMegabytes = 100;
// Real documentation pages (2,211 of them, 102.6 MB) carry this much; a site
// below it flatters every figure.
constexpr double kRealFindingsPerMb = 3000;
constexpr double kRealTokensPerMb = 38000;

struct ChildRun {
    double seconds = 0;
    long peakKb = 0;
    // Stays -1 when the program could not be started, and is set to -1 when a signal ended it;
    // otherwise it is the exit code.
    int status = -1;
};

// Runs a program with its standard output to `output` (or /dev/null) and its
// input from `input`, giving its wall time and peak memory as the kernel counts them.
ChildRun Spawn(const QStringList& argv, const QString& input = QString(), const QString& output = QString())
{
    std::vector<QByteArray> bytes;
    for (const QString& a : argv)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> args;
    for (QByteArray& b : bytes)
        args.push_back(b.data());
    args.push_back(nullptr);
    const QByteArray out = output.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(output);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!input.isEmpty())
        posix_spawn_file_actions_addopen(
            &actions, STDIN_FILENO, QFile::encodeName(input).constData(), O_RDONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        struct rusage usage { };
        int status = 0;
        wait4(pid, &status, 0, &usage);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKb = usage.ru_maxrss;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

QStringList SitePages(const QString& dir)
{
    QStringList files;
    QDirIterator it(dir, { QStringLiteral("*.htm*") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Directory order is not defined; sorting fixes the order cat reads in and which pages the
    // cached rounds change.
    std::sort(files.begin(), files.end());
    return files;
}

// Tokens as the check's reader cuts them by default (a run of text and the
// tag that ends it; SCRIPT and STYLE contents and text marked not to be
// checked come as one token each).
qint64 CountTokens(const QString& path)
{
    vs::ReaderState state;
    state.booSkipScript = true;
    state.booSkipMarked = true;
    QuietDesktop desktop;
    if (vs::ReadFileLines(state, path, desktop) != vs::kReadOk)
        return 0;
    vs::Token token;
    qint64 tokens = 0;
    do {
        vs::GetNextToken(state, token);
        ++tokens;
    } while (!token.IsEndOfData());
    return tokens;
}

// A check exits 0 (no unknown word) or 1 (some); anything else is a failure.
bool CheckRan(const ChildRun& run)
{
    return run.status == 0 || run.status == 1;
}

// The site, the programs and what the rounds measured, shared by the figures.
class Bench {
public:
    QTemporaryDir temp;
    QString site;
    QStringList files;
    QString program = QStringLiteral(VERISCRIBE_PROGRAM_DIR "/veriscribe");
    double megabytes = kDefaultMegabytes;
    int allJobs = int(std::max(1U, std::thread::hardware_concurrency()));
    bool failed = false;

    QStringList Check(int jobs) const
    {
        return { program, QStringLiteral("check"), QStringLiteral("--jobs"), QString::number(jobs), site };
    }
    QStringList Cat() const { return QStringList { QStringLiteral("cat") } + files; }

    // The interleaved rounds of cat, one job and all jobs, run once for every figure that reads them.
    struct Side {
        std::vector<double> seconds;
        long peakKb = 0;
        double Median() const { return ::Median(seconds); }
    };
    const std::map<QString, Side>& JobRounds()
    {
        if (!jobRounds_.empty())
            return jobRounds_;
        for (int round = 0; round < kRounds; ++round) {
            Record(jobRounds_, QStringLiteral("cat"), Spawn(Cat()), false);
            Record(jobRounds_, QStringLiteral("one"), Spawn(Check(1)), true);
            Record(jobRounds_, QStringLiteral("all"), Spawn(Check(allJobs)), true);
        }
        const auto& r = jobRounds_;
        std::printf("cat: %.3f s, check --jobs 1: %.3f s, --jobs %d: %.3f s (medians of %d rounds)\n",
            r.at(QStringLiteral("cat")).Median(), r.at(QStringLiteral("one")).Median(), allJobs,
            r.at(QStringLiteral("all")).Median(), kRounds);
        return jobRounds_;
    }

    // The interleaved rounds over a site with a third of its blocks in German
    // and its twin with English in those blocks, run once for the figures that
    // read them: "lang", "twin" and "lang as English" with all jobs, "twin
    // followed" and "twin not followed" with one. Empty, with `langSkipped`
    // saying why, when there is no German dictionary.
    const std::map<QString, Side>& LangRounds()
    {
        if (langMeasured_)
            return langRounds_;
        langMeasured_ = true;
        // The dictionary the check itself takes for lang="de", so that the
        // German words are words to it.
        const std::optional<vs::FoundLanguage> german = vs::FindLanguageDictionaries(
            *vs::ParseLanguageTag(u"de"), QStringLiteral(VERISCRIBE_PROGRAM_DIR));
        if (!german || german->manifest.entries.isEmpty()) {
            langSkipped = QStringLiteral("no German dictionary is installed; the benchmark installs nothing");
            return langRounds_;
        }
        const auto& dictionary = german->manifest.entries.first();
        DocSite langWriter, twinWriter;
        const QList<QByteArray> words
            = DocSite::GermanWords(dictionary.affPath, dictionary.dicPath, twinWriter.Vocabulary().size());
        if (words.size() < 1000) {
            langSkipped = QStringLiteral("%1 gave %2 words").arg(dictionary.dicPath).arg(words.size());
            return langRounds_;
        }
        langWriter.SetOtherBlocks(words, QByteArrayLiteral("de"));
        twinWriter.SetOtherBlocks(twinWriter.Vocabulary().mid(0, words.size()), QByteArray());
        const QString langSite = temp.filePath(QStringLiteral("lang-site"));
        const QString twinSite = temp.filePath(QStringLiteral("twin-site"));
        const QStringList langPages = langWriter.Write(langSite, megabytes / 2);
        const QStringList twinPages = twinWriter.Write(twinSite, megabytes / 2);
        const auto check = [this](const QString& dir, bool pageLang, int jobs) {
            return QStringList { program, QStringLiteral("check"), QStringLiteral("--jobs"),
                QString::number(jobs),
                pageLang ? QStringLiteral("--page-lang") : QStringLiteral("--no-page-lang"), dir };
        };
        Spawn(QStringList { QStringLiteral("cat") } + langPages + twinPages);
        for (int round = 0; round < kRounds; ++round) {
            Record(langRounds_, QStringLiteral("lang"), Spawn(check(langSite, true, allJobs)), true);
            Record(langRounds_, QStringLiteral("twin"), Spawn(check(twinSite, true, allJobs)), true);
            Record(
                langRounds_, QStringLiteral("lang as English"), Spawn(check(langSite, false, allJobs)), true);
            Record(langRounds_, QStringLiteral("twin followed"), Spawn(check(twinSite, true, 1)), true);
            Record(langRounds_, QStringLiteral("twin not followed"), Spawn(check(twinSite, false, 1)), true);
        }
        const auto& r = langRounds_;
        std::printf("lang sites: %lld and %lld pages of %.0f MB (%s, %lld words); --jobs %d: %.3f s with "
                    "its languages, the same site in English %.3f s, the German site checked as English "
                    "%.3f s; --jobs 1 over the English one: %.3f s with --page-lang, %.3f s without "
                    "(medians of %d rounds)\n",
            (long long)langPages.size(), (long long)twinPages.size(), megabytes / 2,
            qPrintable(dictionary.name), (long long)words.size(), allJobs,
            r.at(QStringLiteral("lang")).Median(), r.at(QStringLiteral("twin")).Median(),
            r.at(QStringLiteral("lang as English")).Median(), r.at(QStringLiteral("twin followed")).Median(),
            r.at(QStringLiteral("twin not followed")).Median(), kRounds);
        return langRounds_;
    }
    QString langSkipped;

private:
    void Record(std::map<QString, Side>& rounds, const QString& name, const ChildRun& run, bool isCheck)
    {
        if (isCheck && !CheckRan(run)) {
            std::printf("veriscribe check failed (status %d)\n", run.status);
            failed = true;
        }
        Side& side = rounds[name];
        side.seconds.push_back(run.seconds);
        side.peakKb = std::max(side.peakKb, run.peakKb);
    }

    std::map<QString, Side> jobRounds_;
    std::map<QString, Side> langRounds_;
    bool langMeasured_ = false;
};

// A figure's value, or why there is none.
struct Ratio {
    double value = -1;
    QString skipped;
};

Ratio Value(double value)
{
    return { value, QString() };
}
Ratio Skipped(const QString& why)
{
    return { -1, why };
}

struct Figure {
    const char* name;
    const char* aim; // null: for information
    std::function<Ratio(Bench&)> measure;
    bool ownSites = false; // measured on sites of its own, not on the site of the others
};

Ratio OneJobVsCat(Bench& bench)
{
    const auto& r = bench.JobRounds();
    return Value(r.at(QStringLiteral("one")).Median() / r.at(QStringLiteral("cat")).Median());
}

Ratio AllJobsVsCat(Bench& bench)
{
    const auto& r = bench.JobRounds();
    return Value(r.at(QStringLiteral("all")).Median() / r.at(QStringLiteral("cat")).Median());
}

Ratio JobsMemoryVsOne(Bench& bench)
{
    const auto& r = bench.JobRounds();
    const long one = r.at(QStringLiteral("one")).peakKb, all = r.at(QStringLiteral("all")).peakKb;
    std::printf("peak memory: %ld KB with %d jobs, %ld KB with one\n", all, bench.allJobs, one);
    return Value(double(all) / double(std::max(1L, one)));
}

// A cached check after 1 % of the pages changed, other pages in each round.
Ratio CachedVsCat(Bench& bench)
{
    const QString cacheFile = bench.temp.filePath(QStringLiteral("check.cache"));
    const QStringList cached { bench.program, QStringLiteral("check"), QStringLiteral("--jobs"),
        QString::number(bench.allJobs), QStringLiteral("--cache"), cacheFile, bench.site };
    if (!CheckRan(Spawn(cached))) {
        bench.failed = true;
        return Skipped(QStringLiteral("the first cached check failed"));
    }
    std::vector<double> cachedTimes, catTimes;
    const qsizetype changed = std::max<qsizetype>(1, bench.files.size() / 100);
    for (int round = 0; round < kRounds; ++round) {
        for (qsizetype i = 0; i < changed; ++i) {
            QFile page(bench.files[(round * changed + i) % bench.files.size()]);
            if (page.open(QIODevice::Append))
                page.write("<p>changed in round " + QByteArray::number(round) + "</p>\n");
        }
        catTimes.push_back(Spawn(bench.Cat()).seconds);
        const ChildRun run = Spawn(cached);
        bench.failed = bench.failed || !CheckRan(run);
        cachedTimes.push_back(run.seconds);
    }
    std::printf("cached check after %lld pages changed: %.3f s, cat: %.3f s\n", (long long)changed,
        Median(cachedTimes), Median(catTimes));
    return Value(Median(cachedTimes) / Median(catTimes));
}

// aspell over the same pages, one process, against one job of ours, interleaved.
Ratio AspellVsOurs(Bench& bench)
{
    const QString aspell = QStandardPaths::findExecutable(QStringLiteral("aspell"));
    if (aspell.isEmpty())
        return Skipped(QStringLiteral("aspell is not installed; the benchmark installs nothing"));
    const QString all = bench.temp.filePath(QStringLiteral("all.html"));
    QFile out(all);
    if (!out.open(QIODevice::WriteOnly))
        return Skipped(QStringLiteral("cannot write the joined pages"));
    for (const QString& f : std::as_const(bench.files)) {
        QFile in(f);
        if (in.open(QIODevice::ReadOnly))
            out.write(in.readAll());
    }
    out.close();
    const QStringList theirs { aspell, QStringLiteral("list"), QStringLiteral("--mode=html"),
        QStringLiteral("--lang=en_US") };
    std::vector<double> aspellTimes, ours;
    for (int round = 0; round < kRounds; ++round) {
        const ChildRun a = Spawn(theirs, all);
        if (a.status != 0)
            return Skipped(
                QStringLiteral("aspell failed (status %1; is aspell-en installed?)").arg(a.status));
        aspellTimes.push_back(a.seconds);
        const ChildRun b = Spawn(bench.Check(1));
        bench.failed = bench.failed || !CheckRan(b);
        ours.push_back(b.seconds);
    }
    std::printf("aspell list: %.3f s, check --jobs 1: %.3f s\n", Median(aspellTimes), Median(ours));
    return Value(Median(aspellTimes) / Median(ours));
}

// The languages followed over a site with German blocks, against the same
// site with English in them: the German dictionaries' loading and look-ups.
Ratio LangSiteVsOneLanguage(Bench& bench)
{
    const auto& r = bench.LangRounds();
    if (r.empty())
        return Skipped(bench.langSkipped);
    return Value(r.at(QStringLiteral("lang")).Median() / r.at(QStringLiteral("twin")).Median());
}

// Against the German blocks checked in English, every German word a finding.
Ratio LangSiteVsCheckedAsEnglish(Bench& bench)
{
    const auto& r = bench.LangRounds();
    if (r.empty())
        return Skipped(bench.langSkipped);
    return Value(r.at(QStringLiteral("lang")).Median() / r.at(QStringLiteral("lang as English")).Median());
}

// What following the elements' languages costs a site in one language.
Ratio PageLangFollowedVsNot(Bench& bench)
{
    const auto& r = bench.LangRounds();
    if (r.empty())
        return Skipped(bench.langSkipped);
    return Value(
        r.at(QStringLiteral("twin followed")).Median() / r.at(QStringLiteral("twin not followed")).Median());
}

// The figures, in the order they are printed. A new figure is one function and one row.
const Figure kFigures[] = {
    { "batch_one_job_vs_cat", "at most 8", OneJobVsCat },
    { "batch_all_jobs_vs_cat", "at most 2.5", AllJobsVsCat },
    { "batch_jobs_memory_vs_one", "at most 3", JobsMemoryVsOne },
    { "batch_cached_vs_cat", "at most 1.5", CachedVsCat },
    { "batch_vs_aspell", "at least 2", AspellVsOurs },
    { "lang_site_vs_one_language", "at most 1.3", LangSiteVsOneLanguage, true },
    { "lang_site_vs_checked_as_english", nullptr, LangSiteVsCheckedAsEnglish, true },
    { "page_lang_followed_vs_not_one_job", nullptr, PageLangFollowedVsNot, true },
};

// Prints the site's size and density as the program finds it: findings counted
// in the output of one check, tokens as the reader cuts them. False when the check failed.
bool PrintDensity(Bench& bench)
{
    qint64 bytes = 0, tokens = 0;
    for (const QString& f : std::as_const(bench.files)) {
        bytes += QFileInfo(f).size();
        tokens += CountTokens(f);
    }
    const QString output = bench.temp.filePath(QStringLiteral("findings.txt"));
    const ChildRun run = Spawn(bench.Check(bench.allJobs), QString(), output);
    if (!CheckRan(run)) {
        std::printf("veriscribe check failed (status %d)\n", run.status);
        return false;
    }
    QFile file(output);
    const QList<QByteArray> lines
        = file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
    const qint64 findings = std::max<qint64>(0, lines.size() - 1);
    // Each distinct unknown word costs Hunspell a miss once; repeats cost a look-up in the verdicts.
    QSet<QByteArray> distinct;
    for (const QByteArray& line : lines) {
        const qsizetype at = line.indexOf(" unknown word '");
        if (at >= 0)
            distinct.insert(line.mid(at + 15, line.indexOf('\'', at + 15) - at - 15));
    }
    const double mb = double(bytes) / 1048576.0;
    std::printf("site: %lld pages, %.1f MB, %.0f findings per MB (%lld distinct words), %.0f tokens per MB\n",
        (long long)bench.files.size(), mb, double(findings) / mb, (long long)distinct.size(),
        double(tokens) / mb);
    if (double(findings) / mb < kRealFindingsPerMb || double(tokens) / mb < kRealTokensPerMb)
        std::printf(
            "note: this site is less dense than real documentation pages (%.0f findings, %.0f tokens per "
            "MB): its figures flatter\n",
            kRealFindingsPerMb, kRealTokensPerMb);
    return true;
}

QString ArgumentValue(const QStringList& args, const char* name)
{
    const qsizetype at = args.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

} // namespace

int main(int argc, char* argv[])
{
    if (!ArgumentsKnown(argc, argv, {}, { "--site", "--write-site", "--megabytes", "--figure" },
            "bench_batch [--site DIR | --write-site DIR] [--megabytes N] [--figure NAME]..."))
        return 2;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool sizeOk = true;
    const QString sizeText = ArgumentValue(args, "--megabytes");
    const double megabytes = sizeText.isEmpty() ? kDefaultMegabytes : sizeText.toDouble(&sizeOk);
    if (!sizeOk || megabytes <= 0) {
        std::fprintf(stderr, "--megabytes needs a positive number, not '%s'\n", qPrintable(sizeText));
        return 2;
    }
    // Each --figure NAME picks one; none picks all, in the table's order.
    QStringList picked;
    for (qsizetype at = args.indexOf(QLatin1String("--figure")); at >= 0 && at + 1 < args.size();
         at = args.indexOf(QLatin1String("--figure"), at + 2))
        picked << args[at + 1];
    std::vector<const Figure*> figures;
    for (const Figure& figure : kFigures) {
        if (picked.isEmpty() || picked.contains(QLatin1String(figure.name)))
            figures.push_back(&figure);
    }
    for (const QString& name : std::as_const(picked)) {
        if (std::none_of(std::begin(kFigures), std::end(kFigures),
                [&](const Figure& f) { return name == QLatin1String(f.name); })) {
            std::fprintf(stderr, "no figure is named '%s'; the figures:", qPrintable(name));
            for (const Figure& figure : kFigures)
                std::fprintf(stderr, " %s", figure.name);
            std::fprintf(stderr, "\n");
            return 2;
        }
    }
    if (const QString target = ArgumentValue(args, "--write-site"); !target.isEmpty()) {
        const QStringList files = DocSite().Write(QDir(target).absolutePath(), megabytes);
        std::printf("wrote %lld pages under %s\n", (long long)files.size(), qPrintable(target));
        return files.isEmpty() ? 1 : 0;
    }

    Bench bench;
    bench.megabytes = megabytes;
    const QString home = bench.temp.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("VERISCRIBE_HOME", QFile::encodeName(home));
    if (std::any_of(figures.begin(), figures.end(), [](const Figure* f) { return !f->ownSites; })) {
        if (const QString given = ArgumentValue(args, "--site"); !given.isEmpty()) {
            bench.site = QDir(given).absolutePath();
            bench.files = SitePages(bench.site);
        } else {
            bench.site = bench.temp.filePath(QStringLiteral("site"));
            bench.files = DocSite().Write(bench.site, megabytes);
        }
        if (bench.files.isEmpty()) {
            std::printf("no page in %s\n", qPrintable(bench.site));
            return 1;
        }
        Spawn(bench.Cat()); // the pages into the page cache
        if (!PrintDensity(bench))
            return 1;
    }
    for (const Figure* figure : figures) {
        const Ratio ratio = figure->measure(bench);
        if (!ratio.skipped.isEmpty())
            std::printf("%s: skipped (%s)\n", figure->name, qPrintable(ratio.skipped));
        else if (figure->aim == nullptr)
            std::printf("%s: ratio %.2f\n", figure->name, ratio.value);
        else
            std::printf("%s: ratio %.2f (aim %s)\n", figure->name, ratio.value, figure->aim);
        std::fflush(stdout);
    }
    return bench.failed ? 1 : 0;
}
