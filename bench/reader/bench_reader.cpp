// Reader benchmark: reading and tokenising a generated 20 MB page against
// reading and decoding the same bytes alone, the same for a 20 MB page as
// dense in tags as documentation pages, and the peak memory of reading and
// tokenising a 50 MB page against its size. Prints one line per figure:
//   tokenize_vs_decode: ratio X (aim at most 5)
//   tokenize_vs_decode_dense: ratio X (aim at most 4)
//   peak_memory_vs_size: ratio X (aim at most 6)
// followed by informative lines for pathological shapes.
#include "../common/bench_arguments.h"
#include "../common/measures.h"
#include "../common/page_words.h"
#include "../common/quiet_desktop.h"
#include "base/desktop.h"
#include "base/text_encoding.h"
#include "html/read_file_lines.h"
#include "html/reader_state.h"
#include "html/tokenizer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>

namespace {

// A page as web sites hold them: paragraphs of English words with inline
// tags, entity references, a few non-ASCII letters, comments and IMG tags,
// CR LF line ends at about 80 characters.
QByteArray GeneratePage(qint64 size)
{
    static const char* const kWords[] = { "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
        "spelling", "checker", "website", "project", "language", "dictionary", "paragraph", "information",
        "available", "customers", "service", "caf&eacute;", "na&iuml;ve", "AT&amp;T", "don’t", "résumé",
        "and", "of", "to", "in", "is", "that", "for", "with", "as", "on", "this", "page", "contact",
        "products", "history", "&nbsp;", "2024", "—" };
    static const char* const kInline[][2] = { { "<b>", "</b>" }, { "<i>", "</i>" }, { "<em>", "</em>" },
        { "<a href=\"products/index.html\">", "</a>" }, { "<font color=\"#336699\">", "</font>" },
        { "<strong>", "</strong>" } };
    QRandomGenerator random(20240613);
    QByteArray page;
    page.reserve(size + 4096);
    page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
            "<title>Our Company &ndash; Products and Services</title>\r\n</head>\r\n<body>\r\n";
    qint64 lineStart = page.size();
    while (page.size() < size) {
        const int kind = random.bounded(20);
        if (kind == 0) {
            page += "<!-- navigation: <a href=\"x.htm\">old link</a> -->\r\n";
        } else if (kind == 1) {
            page += "<p align=\"center\"><img src=\"images/photo12.jpg\" width=\"240\" height=\"180\" "
                    "alt=\"Our new offices in the city centre\"></p>\r\n";
        } else {
            page += random.bounded(4) == 0 ? "<h2>" : "<p>";
            AppendParagraphWords(page, lineStart, random, kInline,
                [&] { return kWords[random.bounded(int(std::size(kWords)))]; });
            page += "</p>\r\n";
        }
        lineStart = page.size();
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

// A page as documentation sites generate them, with their token density
// (a token is a run of text and the tag that ends it): a navigation list of
// links, headings with anchors, paragraphs with inline code, links and
// entity references, tables of short cells, highlighted code blocks. Real
// pages of this kind carry about 38,000 tokens per MB; this one a little more.
QByteArray GenerateDensePage(qint64 size)
{
    static const char* const kWords[] = { "the", "function", "returns", "a", "value", "of", "type", "when",
        "called", "with", "an", "argument", "that", "is", "not", "valid", "see", "also", "example", "for",
        "each", "element", "in", "list", "this", "option", "sets", "default", "behaviour", "file", "path",
        "string", "object", "method", "class", "module", "parameters", "raises", "error", "if", "and", "or",
        "to", "be", "used", "by", "configuration", "&nbsp;", "&amp;", "&lt;T&gt;", "&mdash;", "don&rsquo;t",
        "caf&eacute;" };
    static const char* const kIdentifiers[]
        = { "open()", "read_file", "QString", "size_t", "std::vector", "--verbose", "None", "True", "argv",
              "os.path.join", "__init__", "getValue", "0x1F", "utf-8", "max_length" };
    QRandomGenerator random(20261220);
    const auto word = [&] { return kWords[random.bounded(int(std::size(kWords)))]; };
    const auto identifier = [&] { return kIdentifiers[random.bounded(int(std::size(kIdentifiers)))]; };
    QByteArray page;
    page.reserve(size + 8192);
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Reference &mdash; Library documentation</title>\n"
            "<link rel=\"stylesheet\" href=\"_static/style.css\" type=\"text/css\">\n</head>\n<body>\n";
    int section = 0;
    while (page.size() < size) {
        switch (random.bounded(14)) {
        case 0: // navigation
            page += "<nav class=\"toc\"><ul>\n";
            for (int i = 0, n = 5 + random.bounded(10); i < n; ++i)
                page += QByteArray("<li class=\"toctree-l2\"><a class=\"reference internal\" href=\"#s")
                    + QByteArray::number(random.bounded(500)) + "\">" + word() + " " + word() + "</a></li>\n";
            page += "</ul></nav>\n";
            break;
        case 1: // heading
            ++section;
            page += QByteArray("<h2 id=\"s") + QByteArray::number(section) + "\">" + word() + " " + word()
                + "<a class=\"headerlink\" href=\"#s" + QByteArray::number(section)
                + "\" title=\"Permalink\">&para;</a></h2>\n";
            break;
        case 2: { // table
            page += "<table class=\"docutils\">\n<thead><tr><th>Name</th><th>Type</th><th>Default</th>"
                    "<th>Description</th></tr></thead>\n<tbody>\n";
            for (int i = 0, n = 3 + random.bounded(8); i < n; ++i)
                page += QByteArray("<tr><td><code>") + identifier() + "</code></td><td>" + word()
                    + "</td><td><code>" + identifier() + "</code></td><td>" + word() + " " + word() + " "
                    + word() + "</td></tr>\n";
            page += "</tbody>\n</table>\n";
            break;
        }
        case 3: // code block
            page += "<div class=\"highlight\"><pre>";
            for (int i = 0, n = 3 + random.bounded(6); i < n; ++i)
                page += QByteArray("<span class=\"k\">def</span> <span class=\"nf\">") + identifier()
                    + "</span><span class=\"p\">(</span><span class=\"n\">" + word()
                    + "</span><span class=\"p\">):</span>\n";
            page += "</pre></div>\n";
            break;
        default: { // paragraph
            page += "<p>";
            qint64 lineStart = page.size();
            for (int w = 0, n = 30 + random.bounded(90); w < n; ++w) {
                const int kind = random.bounded(16);
                if (kind == 0)
                    page += QByteArray("<code class=\"docutils literal\"><span class=\"pre\">") + identifier()
                        + "</span></code>";
                else if (kind == 1)
                    page += QByteArray("<a class=\"reference internal\" href=\"api.html#") + identifier()
                        + "\">" + word() + "</a>";
                else if (kind == 2)
                    page += QByteArray("<em>") + word() + "</em>";
                else
                    page += word();
                page += random.bounded(9) == 0 ? ", " : " ";
                // Source lines wrapped as the generators write them.
                if (page.size() - lineStart > 100) {
                    page += "\n";
                    lineStart = page.size();
                }
            }
            page += "</p>\n";
            break;
        }
        }
    }
    page += "</body>\n</html>\n";
    return page;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

qint64 ReadAndDecode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const vs::DecodedText decoded = vs::DecodeHtmlBytes(file.readAll());
    return decoded.text.size();
}

qint64 ReadAndTokenise(const QString& path)
{
    vs::ReaderState state;
    QuietDesktop desktop;
    if (vs::ReadFileLines(state, path, desktop) != vs::kReadOk)
        return -1;
    vs::Token token;
    qint64 tokens = 0;
    do {
        vs::GetNextToken(state, token);
        ++tokens;
    } while (!token.IsEndOfData());
    return tokens;
}

template <typename F> double BestSeconds(int runs, F work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (work() < 0)
            return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

struct Interleaved {
    double ratio = -1; // median of the rounds' measured / reference
    double reference = 0; // medians, in seconds
    double measured = 0;
};

// Times both sides in each round, the one that goes first alternating, and
// takes medians: on a shared machine a burst of load then moves a round or
// two, not the figure.
template <typename R, typename M> Interleaved InterleavedRounds(int rounds, R reference, M measured)
{
    std::vector<double> ref;
    std::vector<double> mea;
    std::vector<double> ratios;
    const auto time = [](auto& work, std::vector<double>& into) {
        QElapsedTimer timer;
        timer.start();
        const bool ok = work() >= 0;
        into.push_back(timer.nsecsElapsed() / 1e9);
        return ok;
    };
    for (int round = 0; round < rounds; ++round) {
        const bool ok = round % 2 == 0 ? time(reference, ref) && time(measured, mea)
                                       : time(measured, mea) && time(reference, ref);
        if (!ok)
            return {};
        ratios.push_back(mea.back() / ref.back());
    }
    return { Median(ratios), Median(ref), Median(mea) };
}

constexpr int kTokeniseRounds = 11;

// Child: reads and tokenises one file and prints the growth of its peak
// resident memory. The baseline is the resident size just before reading (Qt
// and the program loaded); VmHWM afterwards is the high-water mark of the run,
// so the difference is what reading and tokenising needed at their peak.
int MemoryChild(const QString& path)
{
    const qint64 before = StatusKilobytes("VmRSS:");
    if (ReadAndTokenise(path) < 0)
        return 1;
    const qint64 peak = StatusKilobytes("VmHWM:");
    std::printf("%lld\n", static_cast<long long>(peak - before));
    return 0;
}

double MemoryRatio(const QString& path, qint64 size)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory-child"), path });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    const qint64 kilobytes = child.readAllStandardOutput().trimmed().toLongLong();
    return kilobytes * 1024.0 / double(size);
}

// Inputs that a careless reader walks in quadratic time: each is read and
// tokenised at 2 MB and at 16 MB. A linear reader takes about 8 times as long,
// a quadratic one 64. glibc is told to map every large block afresh, as it
// does anyway for the big sizes, so that both sizes pay the same page faults
// per byte and the cache of freed heap memory does not favour the small one.
void Shapes(const QString& dir)
{
    using Shape = QByteArray (*)(int);
    const QList<QPair<const char*, Shape>> shapes
        = { { "letters without a tag", [](int n) { return QByteArray(n, 'a'); } },
              { "comment that never ends", [](int n) { return QByteArray("<!--") + QByteArray(n, 'x'); } },
              { "tag that never ends", [](int n) { return QByteArray("<") + QByteArray(n, 'x'); } },
              { "only <", [](int n) { return QByteArray(n, '<'); } },
              { "only LF", [](int n) { return QByteArray(n, '\n'); } },
              { "only CR", [](int n) { return QByteArray(n, '\r'); } },
              { "one tag per character", [](int n) { return QByteArray(n / 2, 'x').replace("x", "<>"); } },
              { "only &", [](int n) { return QByteArray(n, '&'); } } };
    const QString path = dir + QStringLiteral("/shape.htm");
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    for (const auto& shape : shapes) {
        double seconds[2] = { 0, 0 };
        for (int i = 0; i < 2; ++i) {
            WriteFile(path, shape.second(i == 0 ? 2 << 20 : 16 << 20));
            seconds[i] = BestSeconds(3, [&] { return ReadAndTokenise(path); });
        }
        std::printf("shape %s: 16 MB vs 2 MB time ratio %.1f (linear is 8), %.1f ms for 16 MB\n", shape.first,
            seconds[1] / seconds[0], seconds[1] * 1e3);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!ArgumentsKnown(argc, argv, {}, { "--memory-child" }, "bench_reader"))
        return 2;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--memory-child"))
        return MemoryChild(args[2]);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString page20 = dir.filePath(QStringLiteral("page20.htm"));
    if (!WriteFile(page20, GeneratePage(20 << 20)))
        return 1;
    const Interleaved plain = InterleavedRounds(
        kTokeniseRounds, [&] { return ReadAndDecode(page20); }, [&] { return ReadAndTokenise(page20); });
    std::printf("decode %.1f ms, read and tokenise %.1f ms (%lld tokens), medians of %d interleaved rounds\n",
        plain.reference * 1e3, plain.measured * 1e3, static_cast<long long>(ReadAndTokenise(page20)),
        kTokeniseRounds);
    std::printf("tokenize_vs_decode: ratio %.2f (aim at most 5)\n", plain.ratio);

    const QString dense = dir.filePath(QStringLiteral("dense20.htm"));
    const QByteArray denseBytes = GenerateDensePage(20 << 20);
    if (!WriteFile(dense, denseBytes))
        return 1;
    const qint64 denseTokens = ReadAndTokenise(dense);
    const Interleaved tagged = InterleavedRounds(
        kTokeniseRounds, [&] { return ReadAndDecode(dense); }, [&] { return ReadAndTokenise(dense); });
    std::printf("dense page: %lld tokens, %.0f per MB; decode %.1f ms, read and tokenise %.1f ms\n",
        static_cast<long long>(denseTokens), double(denseTokens) * 1e6 / double(denseBytes.size()),
        tagged.reference * 1e3, tagged.measured * 1e3);
    std::printf("tokenize_vs_decode_dense: ratio %.2f (aim at most 4)\n", tagged.ratio);
    std::fflush(stdout);

    const QString page50 = dir.filePath(QStringLiteral("page50.htm"));
    const QByteArray bytes50 = GeneratePage(50 << 20);
    if (!WriteFile(page50, bytes50))
        return 1;
    std::printf("peak_memory_vs_size: ratio %.2f (aim at most 6)\n", MemoryRatio(page50, bytes50.size()));
    std::fflush(stdout);

    Shapes(dir.path());
    return 0;
}
