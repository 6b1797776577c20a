// Batch check benchmark: "veriscribe check" over a generated site (or the
// pages of --site DIR) against cat of the same files, in one run. Prints:
//   batch_one_job_vs_cat: ratio X (aim at most 8)
//   batch_jobs8_vs_cat: ratio X (aim at most 2.5)
//   batch_cached_vs_cat: ratio X (aim at most 1.5)
//   batch_vs_aspell: ratio X (aim at least 2)           (when aspell is installed)
//   batch_jobs8_memory_vs_one: ratio X (aim at most 3)
//   lang_site_vs_one_language: ratio X (aim at most 1.3)   (when de_DE is installed)
//     a site with a third of its blocks in lang="de", checked with its
//     languages, against the same site with English in those blocks (and
//     no lang); also, for information, against the German site checked in
//     English alone (--no-page-lang), and the English site with the page's
//     language followed against --no-page-lang
// Each time is the median of interleaved rounds, with the pages in the page cache.
#include "../common/bench_arguments.h"
#include "../common/measures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 5;

struct ChildRun {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

// Runs a program with its standard output to /dev/null (or from `input`),
// giving its wall time and peak memory as the kernel counts them.
ChildRun Spawn(const QStringList& argv, const QString& input = QString())
{
    std::vector<QByteArray> bytes;
    for (const QString& a : argv)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> args;
    for (QByteArray& b : bytes)
        args.push_back(b.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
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

// The words of the installed American dictionary, without their affix flags.
QStringList Vocabulary(int count, const char* dictionary = "en_US")
{
    QFile dic(QStringLiteral("/usr/share/hunspell/%1.dic").arg(QLatin1String(dictionary)));
    QStringList words;
    if (!dic.open(QIODevice::ReadOnly))
        return words;
    dic.readLine();
    while (!dic.atEnd() && words.size() < count) {
        const QString word = QString::fromUtf8(dic.readLine()).trimmed().section(QLatin1Char('/'), 0, 0);
        if (word.size() > 1 && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }))
            words << word;
    }
    return words;
}

// Pages with the markup of real documentation: navigation links, a table,
// paragraphs with many short inline tags and references, images with ALT
// text; words drawn with a Zipf distribution, one in a hundred misspelled.
class SiteWriter {
public:
    // With `other`, a third of the blocks are in a DIV and drawn from it;
    // with `otherLang`, the DIV is in that language.
    explicit SiteWriter(
        const QStringList& vocabulary, const QStringList& other = {}, QByteArray otherLang = {})
        : main_(vocabulary)
        , other_(other)
        , otherLang_(std::move(otherLang))
        , language_(&main_)
    {
    }

    QByteArray Page(int number, qint64 size)
    {
        language_ = &main_;
        QByteArray page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Words(4)
            + " &ndash; page " + QByteArray::number(number) + "</title></head>\n<body><ul class=\"nav\">";
        for (int i = 0; i < 8; ++i)
            page += "<li><a href=\"p" + QByteArray::number(random_.bounded(2000)) + ".html\">" + Words(2)
                + "</a></li>";
        page += "</ul>\n";
        while (page.size() < size) {
            const bool other = !other_.words.isEmpty() && random_.bounded(3) == 0;
            language_ = other ? &other_ : &main_;
            if (other)
                page += otherLang_.isEmpty() ? "<div>" : "<div lang=\"" + otherLang_ + "\">";
            switch (random_.bounded(6)) {
            case 0:
                page += "<table><tr><th>" + Words(1) + "</th><th>" + Words(1) + "</th></tr>\n";
                for (int r = 0; r < 4; ++r)
                    page += "<tr><td>" + Words(2) + "</td><td><code>" + Words(1) + "</code> &amp; " + Words(2)
                        + "</td></tr>\n";
                page += "</table>\n";
                break;
            case 1:
                page += "<p><img src=\"img/" + QByteArray::number(random_.bounded(500)) + ".png\" alt=\""
                    + Words(4) + "\"></p>\n";
                break;
            default:
                page += "<p>";
                for (int i = 0; i < 12; ++i) {
                    static const char* const kInline[][2]
                        = { { "<b>", "</b>" }, { "<em>", "</em>" }, { "<a href=\"ref.html#s\">", "</a>" },
                              { "<code>", "</code>" }, { "<span class=\"k\">", "</span>" } };
                    const auto& tag = kInline[random_.bounded(5)];
                    page += Words(1 + random_.bounded(3)) + ' ' + tag[0] + Words(1) + tag[1];
                    page += random_.bounded(8) == 0 ? "&nbsp;caf&eacute; " : " ";
                }
                page += "</p>\n";
            }
            if (other)
                page += "</div>\n";
        }
        return page + "</body></html>\n";
    }

private:
    // Words with Zipf's distribution over their order.
    struct Language {
        explicit Language(const QStringList& list)
            : words(list)
        {
            double sum = 0;
            for (int rank = 1; rank <= int(words.size()); ++rank)
                cumulative.push_back(sum += 1.0 / rank);
        }
        QStringList words;
        std::vector<double> cumulative;
    };

    QByteArray Word()
    {
        const std::vector<double>& cumulative_ = language_->cumulative;
        const double pick = random_.generateDouble() * cumulative_.back();
        const size_t rank
            = size_t(std::lower_bound(cumulative_.begin(), cumulative_.end(), pick) - cumulative_.begin());
        QString word = language_->words[qsizetype(std::min(rank, cumulative_.size() - 1))];
        // Letters, not bytes, change places: a page stays valid UTF-8.
        if (random_.bounded(100) == 0 && word.size() > 3)
            std::swap(word[1], word[2]);
        return word.toUtf8();
    }

    QByteArray Words(int n)
    {
        QByteArray out = Word();
        for (int i = 1; i < n; ++i)
            out += ' ' + Word();
        return out;
    }

    Language main_;
    Language other_;
    QByteArray otherLang_;
    const Language* language_;
    QRandomGenerator random_ { 20261220 };
};

// kind 0: English; 1: a third of the blocks German in lang="de"; 2: the same
// blocks in English, in a DIV without lang.
QStringList WriteSite(const QString& dir, int pages, qint64 pageSize, int kind = 0)
{
    const QStringList english = Vocabulary(70000);
    SiteWriter writer(english,
        kind == 1       ? Vocabulary(70000, "de_DE")
            : kind == 2 ? english
                        : QStringList(),
        kind == 1 ? QByteArrayLiteral("de") : QByteArray());
    QStringList files;
    for (int i = 0; i < pages; ++i) {
        const QString path = QStringLiteral("%1/s%2/p%3.html").arg(dir).arg(i % 20).arg(i);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(writer.Page(i, pageSize));
        files << path;
    }
    return files;
}

QStringList SitePages(const QString& dir)
{
    QStringList files;
    QDirIterator it(dir, { QStringLiteral("*.htm*") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!ArgumentsKnown(argc, argv, {}, { "--site" }, "bench_batch [--site DIR]"))
        return 2;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir temp;
    QString site = temp.filePath(QStringLiteral("site"));
    QStringList files;
    if (const qsizetype at = args.indexOf(QStringLiteral("--site")); at >= 0 && at + 1 < args.size()) {
        site = QDir(args[at + 1]).absolutePath();
        files = SitePages(site);
    } else {
        files = WriteSite(site, 2000, 52 * 1024);
    }
    qint64 bytes = 0, tags = 0;
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray page = file.readAll();
            bytes += page.size();
            tags += page.count('<');
        }
    }
    std::printf("site: %lld pages, %.1f MB, %.0f tokens per MB\n", (long long)files.size(), bytes / 1048576.0,
        tags / (bytes / 1048576.0));

    const QString home = temp.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("VERISCRIBE_HOME", QFile::encodeName(home));
    const QString program = QStringLiteral(VERISCRIBE_PROGRAM_DIR "/veriscribe");
    const QStringList cat = QStringList { QStringLiteral("cat") } + files;
    const auto check = [&](int jobs) {
        return QStringList { program, QStringLiteral("check"), QStringLiteral("--jobs"),
            QString::number(jobs), site };
    };

    Spawn(cat); // the pages into the page cache
    std::vector<double> catTimes, one, eight;
    long onePeak = 0, eightPeak = 0;
    for (int round = 0; round < kRounds; ++round) {
        catTimes.push_back(Spawn(cat).seconds);
        const ChildRun a = Spawn(check(1));
        const ChildRun b = Spawn(check(8));
        if (a.status < 0 || a.status > 1 || b.status < 0 || b.status > 1) {
            std::printf("veriscribe check failed (status %d, %d)\n", a.status, b.status);
            return 1;
        }
        one.push_back(a.seconds);
        eight.push_back(b.seconds);
        onePeak = std::max(onePeak, a.peakKb);
        eightPeak = std::max(eightPeak, b.peakKb);
    }
    const double catMedian = Median(catTimes);
    std::printf(
        "cat: %.3f s, check --jobs 1: %.3f s, --jobs 8: %.3f s\n", catMedian, Median(one), Median(eight));
    std::printf("batch_one_job_vs_cat: ratio %.2f (aim at most 8)\n", Median(one) / catMedian);
    std::printf("batch_jobs8_vs_cat: ratio %.2f (aim at most 2.5)\n", Median(eight) / catMedian);

    // A cached check after 1 % of the pages changed, in every round other pages.
    const QString cacheFile = temp.filePath(QStringLiteral("check.cache"));
    const QStringList cached
        = QStringList { program, QStringLiteral("check"), QStringLiteral("--cache"), cacheFile, site };
    Spawn(cached);
    std::vector<double> cachedTimes, catAgain;
    const qsizetype changed = std::max<qsizetype>(1, files.size() / 100);
    for (int round = 0; round < kRounds; ++round) {
        for (qsizetype i = 0; i < changed; ++i) {
            QFile page(files[(round * changed + i) % files.size()]);
            if (page.open(QIODevice::Append))
                page.write("<p>changed in round " + QByteArray::number(round) + "</p>\n");
        }
        catAgain.push_back(Spawn(cat).seconds);
        cachedTimes.push_back(Spawn(cached).seconds);
    }
    std::printf("cached check after %lld pages changed: %.3f s\n", (long long)changed, Median(cachedTimes));
    std::printf(
        "batch_cached_vs_cat: ratio %.2f (aim at most 1.5)\n", Median(cachedTimes) / Median(catAgain));

    if (const QString aspell = QStandardPaths::findExecutable(QStringLiteral("aspell")); !aspell.isEmpty()) {
        const QString all = temp.filePath(QStringLiteral("all.html"));
        QFile out(all);
        if (out.open(QIODevice::WriteOnly)) {
            for (const QString& f : files) {
                QFile in(f);
                if (in.open(QIODevice::ReadOnly))
                    out.write(in.readAll());
            }
        }
        out.close();
        std::vector<double> theirs, ours;
        for (int round = 0; round < kRounds; ++round) {
            theirs.push_back(Spawn({ aspell, QStringLiteral("list"), QStringLiteral("--mode=html"),
                                       QStringLiteral("--lang=en_US") },
                all)
                                 .seconds);
            ours.push_back(Spawn(check(1)).seconds);
        }
        std::printf("batch_vs_aspell: ratio %.2f (aim at least 2)\n", Median(theirs) / Median(ours));
    }
    std::printf("batch_jobs8_memory_vs_one: ratio %.2f (aim at most 3) (%ld KB against %ld KB)\n",
        double(eightPeak) / double(std::max(1L, onePeak)), eightPeak, onePeak);

    if (!QFileInfo::exists(QStringLiteral("/usr/share/hunspell/de_DE.dic"))) {
        std::printf("lang_site_vs_one_language: not measured (the German dictionary is not installed)\n");
        return 0;
    }
    // The same bytes both ways: the reference checks the German blocks as
    // English, which leaves only the second language's dictionaries out.
    const QString langSite = temp.filePath(QStringLiteral("lang-site"));
    const QString twinSite = temp.filePath(QStringLiteral("twin-site"));
    const QStringList langPages = WriteSite(langSite, 1000, 52 * 1024, 1);
    const QStringList twinPages = WriteSite(twinSite, 1000, 52 * 1024, 2);
    const auto langCheck = [&](const QString& dir, bool pageLang, int jobs) {
        return QStringList { program, QStringLiteral("check"), QStringLiteral("--jobs"),
            QString::number(jobs),
            pageLang ? QStringLiteral("--page-lang") : QStringLiteral("--no-page-lang"), dir };
    };
    Spawn(QStringList { QStringLiteral("cat") } + langPages + twinPages);
    std::vector<double> withLang, twin, asEnglish, followed, notFollowed;
    for (int round = 0; round < kRounds; ++round) {
        const ChildRun runs[] = { Spawn(langCheck(langSite, true, 8)), Spawn(langCheck(twinSite, true, 8)),
            Spawn(langCheck(langSite, false, 8)), Spawn(langCheck(twinSite, true, 1)),
            Spawn(langCheck(twinSite, false, 1)) };
        for (const ChildRun& r : runs) {
            if (r.status < 0 || r.status > 1) {
                std::printf("veriscribe check failed (status %d)\n", r.status);
                return 1;
            }
        }
        withLang.push_back(runs[0].seconds);
        twin.push_back(runs[1].seconds);
        asEnglish.push_back(runs[2].seconds);
        followed.push_back(runs[3].seconds);
        notFollowed.push_back(runs[4].seconds);
    }
    std::printf("lang site --jobs 8: %.3f s with its languages; the same site in English %.3f s; "
                "the German site checked as English %.3f s\n",
        Median(withLang), Median(twin), Median(asEnglish));
    std::printf("lang_site_vs_one_language: ratio %.2f (aim at most 1.3)\n", Median(withLang) / Median(twin));
    std::printf("lang_site_vs_checked_as_english: ratio %.2f\n", Median(withLang) / Median(asEnglish));
    std::printf("page_lang_followed_vs_not_one_job: ratio %.2f\n", Median(followed) / Median(notFollowed));
    return 0;
}
