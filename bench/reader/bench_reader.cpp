// Reader benchmark: reading and tokenising a generated 20 MB page against
// reading and decoding the same bytes alone, and the peak memory of reading
// and tokenising a 50 MB page against its size. Prints one line per figure:
//   tokenize_vs_decode: ratio X (aim at most 5)
//   peak_memory_vs_size: ratio X (aim at most 6)
// followed by informative lines for pathological shapes.
#include "../common/quiet_desktop.h"
#include "shell/desktop.h"
#include "spellrun/read_file_lines.h"
#include "spellrun/run_state.h"
#include "spellrun/text_encoding.h"
#include "spellrun/tokenizer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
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
            const int words = 30 + random.bounded(80);
            for (int w = 0; w < words; ++w) {
                const bool tagged = random.bounded(12) == 0;
                const auto& pair = kInline[random.bounded(int(std::size(kInline)))];
                if (tagged)
                    page += pair[0];
                page += kWords[random.bounded(int(std::size(kWords)))];
                if (tagged)
                    page += pair[1];
                page += random.bounded(10) == 0 ? ", " : " ";
                if (page.size() - lineStart > 80) {
                    page += "\r\n";
                    lineStart = page.size();
                }
            }
            page += "</p>\r\n";
        }
        lineStart = page.size();
    }
    page += "</body>\r\n</html>\r\n";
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
    vs::RunState state;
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

qint64 StatusKilobytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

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
    const double decode = BestSeconds(5, [&] { return ReadAndDecode(page20); });
    const double tokenise = BestSeconds(5, [&] { return ReadAndTokenise(page20); });
    std::printf("decode %.1f ms, read and tokenise %.1f ms (%lld tokens)\n", decode * 1e3, tokenise * 1e3,
        static_cast<long long>(ReadAndTokenise(page20)));
    std::printf("tokenize_vs_decode: ratio %.2f (aim at most 5)\n", tokenise / decode);

    const QString page50 = dir.filePath(QStringLiteral("page50.htm"));
    const QByteArray bytes50 = GeneratePage(50 << 20);
    if (!WriteFile(page50, bytes50))
        return 1;
    std::printf("peak_memory_vs_size: ratio %.2f (aim at most 6)\n", MemoryRatio(page50, bytes50.size()));
    std::fflush(stdout);

    Shapes(dir.path());
    return 0;
}
