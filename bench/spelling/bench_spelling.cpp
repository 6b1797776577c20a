// Measures the spelling control against Hunspell used directly, in one run:
//   check_vs_hunspell            Hunspell's time over ours for the words of a 1 MB text
//   word_cache_vs_unordered_map  the word cache's look-ups of that text against a std::unordered_map's
//   word_cache_site_vs_unordered_map  the same over a site's vocabulary: 70,000 words of the
//                                dictionary, capitals included, Zipf-distributed over 12 MB
//   shared_cache_lookups_vs_distinct  Hunspell look-ups of 8 workers sharing results, per distinct word
//   shared_cache_jobs8_vs_unshared  8 workers each on their own over 8 workers sharing results
//   suggest_median/p95_vs_hunspell  ours over Hunspell's, per misspelled word
//   load_custom_vs_hunspell_dic  loading 100,000 custom words over Hunspell loading en_US
#include "../common/bench_arguments.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/hunspell_dictionary.h"
#include "spelling/shared_word_cache.h"
#include "spelling/spell_control.h"
#include "spelling/word_cache.h"
#include "spelling/word_splitter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <latch>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Engines = std::vector<std::unique_ptr<Hunspell>>;

struct Corpus {
    std::vector<QString> paragraphs; // the text, as the run hands it over
    std::vector<std::string> words; // the same words, as Hunspell takes them
    qsizetype bytes = 0;
};

// The words of a .dic file without their affix flags: all of them, or only
// the lower-case ASCII ones.
QStringList ReadDicWords(const QString& dicPath, bool lowerAsciiOnly = true)
{
    QFile file(dicPath);
    QStringList words;
    if (!file.open(QIODevice::ReadOnly))
        return words;
    file.readLine(); // the count
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine()).trimmed();
        line = line.section(u'/', 0, 0);
        if (line.size() < 2)
            continue;
        if (!lowerAsciiOnly && std::all_of(line.begin(), line.end(), [](QChar c) { return c.isLetter(); }))
            words << line;
        else if (line.front().isLower() && std::all_of(line.begin(), line.end(), [](QChar c) {
                     return c.isLetter() && c.unicode() < 128;
                 }))
            words << line;
    }
    return words;
}

QString Misspell(const QString& word, std::mt19937& rng)
{
    QString out = word;
    const int at = int(rng() % (out.size() - 1));
    if (rng() % 2)
        std::swap(out[at], out[at + 1]);
    else
        out.remove(at, 1);
    return out;
}

// The most frequent words of English, most frequent first: in real prose
// they make up about half of all words.
const char* const kCommonWords[] = { "the", "of", "and", "to", "a", "in", "is", "that", "for", "it", "as",
    "was", "with", "be", "by", "on", "not", "he", "I", "this", "are", "or", "his", "from", "at", "which",
    "but", "have", "an", "had", "they", "you", "were", "their", "one", "all", "we", "can", "her", "has",
    "there", "been", "if", "more", "when", "will", "would", "who", "so", "no", "she", "other", "its", "may",
    "these", "what", "them", "than", "some", "him", "time", "into", "only", "do", "could", "new", "about",
    "two", "first", "then", "also", "any", "like", "my", "now", "over", "such", "our", "man", "me", "even",
    "most", "made", "after", "many", "did", "must", "before", "back", "see", "through", "way", "where", "get",
    "much", "go", "well", "your", "know", "should", "down", "work", "year", "because", "good", "each",
    "those", "people", "how", "very" };

// The words a large web site or a book uses: real texts of a megabyte have
// from about 7,000 (a technical book) to 20,000 distinct words.
constexpr qsizetype kVocabularySize = 20000;

// A vocabulary in order of frequency: the common words, then the words of the
// .dic file with shorter ones tending to come first, as in real text.
QStringList FrequencyOrdered(QStringList dicWords, std::mt19937& rng)
{
    std::uniform_real_distribution<double> jitter(0, 6);
    std::vector<std::pair<double, QString>> keyed;
    keyed.reserve(size_t(dicWords.size()));
    for (const QString& word : dicWords)
        keyed.emplace_back(double(word.size()) + jitter(rng), word);
    std::sort(keyed.begin(), keyed.end());
    QStringList ordered;
    for (const char* word : kCommonWords)
        ordered << QString::fromLatin1(word);
    for (const auto& [key, word] : keyed) {
        if (!ordered.contains(word))
            ordered << word;
        if (ordered.size() >= kVocabularySize)
            break;
    }
    return ordered;
}

// Words drawn with a Zipf law (s = 1.1, as measured on English prose) from
// that vocabulary, so that common words repeat as they do in real text: about
// 6 % of the words are distinct; about 1 in 200 is misspelt.
Corpus MakeCorpus(const QStringList& vocabulary, qsizetype minBytes, std::mt19937& rng, double exponent = 1.1)
{
    const int v = int(vocabulary.size());
    std::vector<double> cdf(static_cast<size_t>(v));
    double sum = 0;
    for (int i = 0; i < v; ++i)
        cdf[size_t(i)] = sum += 1.0 / std::pow(double(i + 1), exponent);
    std::uniform_real_distribution<double> uniform(0, sum);
    Corpus corpus;
    while (corpus.bytes < minBytes) {
        QString paragraph;
        const int sentences = 3 + int(rng() % 5);
        for (int s = 0; s < sentences; ++s) {
            const int length = 6 + int(rng() % 15);
            for (int w = 0; w < length; ++w) {
                const auto rank
                    = size_t(std::lower_bound(cdf.begin(), cdf.end(), uniform(rng)) - cdf.begin());
                QString word = vocabulary[qsizetype(std::min(rank, size_t(v - 1)))];
                if (rng() % 200 == 0 && word.size() > 3)
                    word = Misspell(word, rng);
                if (w == 0 && word.size() > 0)
                    word[0] = word[0].toUpper();
                corpus.words.push_back(word.toStdString());
                paragraph += word;
                paragraph += (w + 1 == length)
                    ? QStringLiteral(". ")
                    : (rng() % 8 == 0 ? QStringLiteral(", ") : QStringLiteral(" "));
            }
        }
        paragraph += QStringLiteral("\r\n");
        corpus.bytes += paragraph.toUtf8().size();
        corpus.paragraphs.push_back(paragraph);
    }
    return corpus;
}

Engines LoadEngines(const vs::DictionaryManifest& manifest)
{
    Engines engines;
    for (const auto& entry : manifest.entries)
        engines.push_back(std::make_unique<Hunspell>(
            QFile::encodeName(entry.affPath).constData(), QFile::encodeName(entry.dicPath).constData()));
    return engines;
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = size_t(std::lround(p * double(values.size() - 1)));
    return values[index];
}

// A real text instead of the generated one: paragraphs split at blank lines,
// and the words the control finds in them, as Hunspell takes them.
Corpus ReadCorpus(const QString& path)
{
    QFile file(path);
    Corpus corpus;
    if (!file.open(QIODevice::ReadOnly))
        return corpus;
    const QByteArray bytes = file.readAll();
    corpus.bytes = bytes.size();
    const QString text = QString::fromUtf8(bytes);
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"))) {
        corpus.paragraphs.push_back(paragraph);
        vs::WordSplitter splitter(paragraph, {});
        vs::WordSpan span;
        for (qsizetype pos = 0; splitter.Next(pos, &span); pos = span.start + span.length)
            corpus.words.push_back(
                vs::NormalizeWord(QStringView(paragraph).mid(span.start, span.length)).toStdString());
    }
    return corpus;
}

// Each round starts a new run (a new control, so an empty cache) and times
// both sides, the one that goes first alternating; the figure is the median of
// the rounds' ratios, so that a burst of load on the shared machine moves a
// round or two, not the result.
constexpr int kCheckRounds = 21;

double CheckRatio(
    const QString& manifestPath, const QString& internalPath, const Engines& engines, const Corpus& corpus)
{
    std::vector<double> ours;
    std::vector<double> hunspell;
    std::vector<double> ratios;
    long flaggedOurs = 0;
    long flaggedHunspell = 0;
    QElapsedTimer timer;
    const auto runOurs = [&] {
        vs::SpellControl control;
        control.OpenStandard(manifestPath);
        control.OpenCustom(internalPath);
        flaggedOurs = 0;
        timer.restart();
        for (const QString& paragraph : corpus.paragraphs) {
            control.SetCheckText(paragraph);
            for (int status = control.CheckStatus(); status < 0; status = control.Next())
                ++flaggedOurs;
        }
        ours.push_back(double(timer.nsecsElapsed()));
    };
    const auto runHunspell = [&] {
        flaggedHunspell = 0;
        timer.restart();
        for (const std::string& word : corpus.words) {
            const bool known
                = std::any_of(engines.begin(), engines.end(), [&](const auto& e) { return e->spell(word); });
            flaggedHunspell += known ? 0 : 1;
        }
        hunspell.push_back(double(timer.nsecsElapsed()));
    };
    for (int round = 0; round < kCheckRounds; ++round) {
        if (round % 2 == 0) {
            runOurs();
            runHunspell();
        } else {
            runHunspell();
            runOurs();
        }
        ratios.push_back(hunspell.back() / ours.back());
    }
    const std::set<std::string> distinct(corpus.words.begin(), corpus.words.end());
    std::printf("check: %zu words (%zu distinct), %.1f MB; ours %.1f ms (%ld flagged), Hunspell %.1f ms (%ld "
                "flagged), medians of %d interleaved rounds\n",
        corpus.words.size(), distinct.size(), double(corpus.bytes) / 1e6, Percentile(ours, 0.5) / 1e6,
        flaggedOurs, Percentile(hunspell, 0.5) / 1e6, flaggedHunspell, kCheckRounds);
    return Percentile(ratios, 0.5);
}

// The look-ups of a check alone: every word of the text, as the control
// meets it (a view into the text), in the word cache and in
// std::unordered_map with FNV-1a over u16string keys, looked up by view.
// Each round starts with empty maps, as a run does.
double CacheRatio(const Corpus& corpus, const char* name)
{
    struct Fnv {
        using is_transparent = void;
        size_t operator()(std::u16string_view word) const
        {
            std::uint64_t hash = 14695981039346656037ULL;
            for (const char16_t c : word)
                hash = (hash ^ c) * 1099511628211ULL;
            return size_t(hash);
        }
    };
    std::vector<QStringView> words;
    for (const QString& paragraph : corpus.paragraphs) {
        vs::WordSplitter splitter(paragraph, {});
        vs::WordSpan span;
        for (qsizetype pos = 0; splitter.Next(pos, &span); pos = span.start + span.length)
            words.push_back(QStringView(paragraph).mid(span.start, span.length));
    }
    std::vector<double> ratios;
    std::vector<double> flat;
    std::vector<double> node;
    QElapsedTimer timer;
    long found = 0;
    const auto runFlat = [&] {
        timer.restart();
        vs::WordCache cache(16384);
        for (const QStringView word : words) {
            if (const std::optional<vs::WordCache::Value> value = cache.Find(word))
                found += *value;
            else
                cache.Insert(word, 1);
        }
        flat.push_back(double(timer.nsecsElapsed()));
    };
    const auto runNode = [&] {
        timer.restart();
        std::unordered_map<std::u16string, std::uint32_t, Fnv, std::equal_to<>> map;
        map.reserve(16384);
        for (const QStringView word : words) {
            const std::u16string_view key(word.utf16(), size_t(word.size()));
            if (const auto it = map.find(key); it != map.end())
                found += it->second;
            else
                map.emplace(key, 1);
        }
        node.push_back(double(timer.nsecsElapsed()));
    };
    for (int round = 0; round < kCheckRounds; ++round) {
        if (round % 2 == 0) {
            runFlat();
            runNode();
        } else {
            runNode();
            runFlat();
        }
        ratios.push_back(node.back() / flat.back());
    }
    const std::set<QStringView> distinct(words.begin(), words.end());
    std::printf("%s: %zu look-ups of %zu distinct words; word cache %.2f ms (%.1f ns each), unordered_map "
                "%.2f ms (%.1f ns each), medians of %d interleaved rounds\n",
        name, words.size(), distinct.size(), Percentile(flat, 0.5) / 1e6,
        Percentile(flat, 0.5) / double(words.size()), Percentile(node, 0.5) / 1e6,
        Percentile(node, 0.5) / double(words.size()), kCheckRounds);
    return Percentile(ratios, 0.5);
}

// The words of a text spread over worker threads as a batch check spreads
// files: paragraph i to worker i mod kJobs. Each worker owns its Hunspell
// objects and keeps its own cache of words met before; with `shared`, a word
// new to it is looked for in the shared cache before its Hunspell objects
// are asked, and their answer is published there.
constexpr int kJobs = 8;
constexpr int kSharedRounds = 15;
using OwnEngines = std::vector<std::unique_ptr<vs::HunspellDictionary>>;

double WorkersRun(const Corpus& corpus, const std::vector<OwnEngines>& workers,
    std::vector<vs::WordCache>& locals, vs::SharedWordCache* sharedCache, long* lookUps)
{
    // A run starts empty but keeps the memory of the last one, as a worker's
    // caches do from one file to the next.
    if (sharedCache)
        sharedCache->Clear();
    for (vs::WordCache& local : locals)
        local.Clear();
    std::atomic<long> asked = 0;
    std::latch go(1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kJobs; ++t) {
        threads.emplace_back([&, t] {
            const OwnEngines& engines = workers[size_t(t)];
            vs::WordCache& local = locals[size_t(t)];
            QString buffer;
            long mine = 0;
            go.wait();
            for (size_t p = size_t(t); p < corpus.paragraphs.size(); p += kJobs) {
                const QString& paragraph = corpus.paragraphs[p];
                vs::WordSplitter splitter(paragraph, {});
                vs::WordSpan span;
                for (qsizetype pos = 0; splitter.Next(pos, &span); pos = span.start + span.length) {
                    const QStringView word
                        = vs::NormalizedView(QStringView(paragraph).mid(span.start, span.length), &buffer);
                    if (local.Find(word))
                        continue;
                    std::optional<bool> known = sharedCache ? sharedCache->Find(word) : std::nullopt;
                    if (!known) {
                        const QString copy = word.toString();
                        known = std::any_of(
                            engines.begin(), engines.end(), [&](const auto& e) { return e->Spell(copy); });
                        ++mine;
                        if (sharedCache)
                            sharedCache->Publish(word, *known);
                    }
                    local.Insert(word, *known ? 1 : 0);
                }
            }
            asked += mine;
        });
    }
    QElapsedTimer timer;
    timer.start();
    go.count_down();
    for (std::thread& thread : threads)
        thread.join();
    *lookUps = asked;
    return double(timer.nsecsElapsed());
}

void SharedCacheRatios(const vs::DictionaryManifest& manifest, const Corpus& corpus)
{
    std::vector<OwnEngines> workers(kJobs);
    for (OwnEngines& engines : workers) {
        for (const auto& entry : manifest.entries) {
            QString error;
            engines.push_back(vs::HunspellDictionary::Load(entry.affPath, entry.dicPath, &error));
            if (!engines.back()) {
                std::printf("shared: %s\n", qPrintable(error));
                return;
            }
        }
    }
    std::vector<vs::WordCache> locals;
    for (int t = 0; t < kJobs; ++t)
        locals.emplace_back(16384);
    vs::SharedWordCache shared;
    std::vector<double> ratios;
    std::vector<double> sharedTimes;
    std::vector<double> ownTimes;
    long sharedLookUps = 0;
    long ownLookUps = 0;
    // A first run of each kind that is not timed grows the caches.
    WorkersRun(corpus, workers, locals, &shared, &sharedLookUps);
    WorkersRun(corpus, workers, locals, nullptr, &ownLookUps);
    for (int round = 0; round < kSharedRounds; ++round) {
        if (round % 2 == 0) {
            sharedTimes.push_back(WorkersRun(corpus, workers, locals, &shared, &sharedLookUps));
            ownTimes.push_back(WorkersRun(corpus, workers, locals, nullptr, &ownLookUps));
        } else {
            ownTimes.push_back(WorkersRun(corpus, workers, locals, nullptr, &ownLookUps));
            sharedTimes.push_back(WorkersRun(corpus, workers, locals, &shared, &sharedLookUps));
        }
        ratios.push_back(ownTimes.back() / sharedTimes.back());
    }
    std::set<QString> distinct;
    QString buffer;
    for (const QString& paragraph : corpus.paragraphs) {
        vs::WordSplitter splitter(paragraph, {});
        vs::WordSpan span;
        for (qsizetype pos = 0; splitter.Next(pos, &span); pos = span.start + span.length)
            distinct.insert(
                vs::NormalizedView(QStringView(paragraph).mid(span.start, span.length), &buffer).toString());
    }
    std::printf("shared: %d workers, %zu distinct words; Hunspell asked %ld times sharing, %ld on their own; "
                "%.1f ms sharing, %.1f ms on their own (medians of %d interleaved rounds)\n",
        kJobs, distinct.size(), sharedLookUps, ownLookUps, Percentile(sharedTimes, 0.5) / 1e6,
        Percentile(ownTimes, 0.5) / 1e6, kSharedRounds);
    std::printf("shared_cache_lookups_vs_distinct: ratio %.2f (aim at most 1.1)\n",
        double(sharedLookUps) / double(distinct.size()));
    std::printf("shared_cache_jobs8_vs_unshared: ratio %.2f (aim at least 1.5)\n", Percentile(ratios, 0.5));
}

void SuggestRatios(vs::SpellControl& control, const Engines& engines, const QStringList& misspelt)
{
    std::vector<double> ours;
    std::vector<double> theirs;
    QElapsedTimer timer;
    for (const QString& word : misspelt) {
        const std::string bytes = word.toStdString();
        double best[2] = { 1e300, 1e300 };
        for (int round = 0; round < 2; ++round) {
            // Alternate the order so that neither side always runs on a warm cache.
            for (int side = 0; side < 2; ++side) {
                const bool oursNow = (side + round) % 2 == 0;
                timer.restart();
                if (oursNow) {
                    control.SetSuggestWord(word);
                } else {
                    size_t n = 0;
                    for (const auto& engine : engines)
                        n += engine->suggest(bytes).size();
                    (void)n;
                }
                best[oursNow ? 0 : 1] = std::min(best[oursNow ? 0 : 1], double(timer.nsecsElapsed()));
            }
        }
        ours.push_back(best[0]);
        theirs.push_back(best[1]);
    }
    const double ourMedian = Percentile(ours, 0.5);
    const double theirMedian = Percentile(theirs, 0.5);
    const double ourP95 = Percentile(ours, 0.95);
    const double theirP95 = Percentile(theirs, 0.95);
    std::printf(
        "suggest: %lld words; median ours %.2f ms, Hunspell %.2f ms; p95 ours %.2f ms, Hunspell %.2f ms\n",
        static_cast<long long>(misspelt.size()), ourMedian / 1e6, theirMedian / 1e6, ourP95 / 1e6,
        theirP95 / 1e6);
    std::printf("suggest_median_vs_hunspell: ratio %.2f (aim at most 1.1)\n", ourMedian / theirMedian);
    std::printf("suggest_p95_vs_hunspell: ratio %.2f (aim at most 1.1)\n", ourP95 / theirP95);
}

double LoadRatio(
    const QString& manifestPath, const vs::DictionaryManifest::Entry& enUS, const QString& customPath)
{
    std::vector<double> ours;
    std::vector<double> theirs;
    QElapsedTimer timer;
    for (int round = 0; round < 5; ++round) {
        vs::SpellControl control;
        control.OpenStandard(manifestPath);
        timer.restart();
        if (!control.OpenCustom(customPath)) {
            std::printf("load: %s\n", qPrintable(control.ResultMessage()));
            return 0;
        }
        ours.push_back(double(timer.nsecsElapsed()));
        timer.restart();
        {
            Hunspell hunspell(
                QFile::encodeName(enUS.affPath).constData(), QFile::encodeName(enUS.dicPath).constData());
        }
        theirs.push_back(double(timer.nsecsElapsed()));
    }
    const double our = Percentile(ours, 0.5);
    const double their = Percentile(theirs, 0.5);
    std::printf(
        "load: 100000 custom words %.1f ms, Hunspell en_US %.1f ms (medians of 5)\n", our / 1e6, their / 1e6);

    // Custom words join the Hunspell lists only when suggestions are first asked for.
    vs::SpellControl control;
    control.OpenStandard(manifestPath);
    control.OpenCustom(customPath);
    timer.restart();
    control.SetSuggestWord(QStringLiteral("recieve"));
    std::printf("first suggestion after loading them: %.1f ms (custom words reach Hunspell then)\n",
        double(timer.nsecsElapsed()) / 1e6);
    return our / their;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!ArgumentsKnown(argc, argv, { "check", "cache", "suggest", "load", "shared" }, { "--text" },
            "bench_spelling [check|cache|suggest|load|shared]... [--text FILE]"))
        return 2;
    QCoreApplication app(argc, argv);
    // Optional: --text FILE checks a real text instead of the generated one;
    // the parts to run (check, cache, shared, suggest, load), all by default.
    QStringList parts = app.arguments().mid(1);
    QString textFile;
    if (const qsizetype at = parts.indexOf(QStringLiteral("--text")); at >= 0 && at + 1 < parts.size()) {
        textFile = parts[at + 1];
        parts.remove(at, 2);
    }
    const auto wanted
        = [&parts](const char* part) { return parts.isEmpty() || parts.contains(QLatin1String(part)); };
    const QString manifestPath = QCoreApplication::applicationDirPath() + QStringLiteral("/English.vtd");
    vs::DictionaryManifest manifest;
    const vs::ManifestResult read = vs::ReadDictionaryManifest(manifestPath, &manifest);
    if (read.code != vs::kSpellOk) {
        std::printf("bench_spelling: %s\n", qPrintable(read.message));
        return 1;
    }
    std::mt19937 rng(20240514);
    QStringList vocabulary = ReadDicWords(manifest.entries.front().dicPath);
    std::shuffle(vocabulary.begin(), vocabulary.end(), rng);

    QTemporaryDir dir;
    const QString internalPath = dir.filePath(QStringLiteral("internal.vtc"));
    {
        QFile internal(internalPath);
        internal.open(QIODevice::WriteOnly);
        for (const char* word :
            { "HTML", "URL", "website", "websites", "homepage", "login", "TCP/IP", "spam" })
            internal.write(QByteArray(word) + "\r\n");
    }

    vs::SpellControl control;
    if (!control.OpenStandard(manifestPath) || !control.OpenCustom(internalPath)) {
        std::printf("bench_spelling: %s\n", qPrintable(control.ResultMessage()));
        return 1;
    }
    Engines engines = LoadEngines(manifest);
    for (const auto& engine : engines) {
        for (const char* word :
            { "HTML", "URL", "website", "websites", "homepage", "login", "TCP/IP", "spam" })
            engine->add(word);
    }

    std::optional<Corpus> corpus;
    if (wanted("check") || wanted("cache") || wanted("shared")) {
        corpus = textFile.isEmpty() ? MakeCorpus(FrequencyOrdered(vocabulary, rng), 1'100'000, rng)
                                    : ReadCorpus(textFile);
    }
    if (wanted("check"))
        std::printf("check_vs_hunspell: ratio %.2f (aim at least 2)\n",
            CheckRatio(manifestPath, internalPath, engines, *corpus));
    if (wanted("check") || wanted("cache"))
        std::printf("word_cache_vs_unordered_map: ratio %.2f (aim at least 2)\n",
            CacheRatio(*corpus, "word cache, prose"));
    if (wanted("cache")) {
        QStringList siteWords = ReadDicWords(manifest.entries.front().dicPath, false);
        std::shuffle(siteWords.begin(), siteWords.end(), rng);
        siteWords = siteWords.mid(0, 70000);
        const Corpus site = MakeCorpus(siteWords, 12'000'000, rng, 1.0);
        std::printf("word_cache_site_vs_unordered_map: ratio %.2f (aim at least 2)\n",
            CacheRatio(site, "word cache, site"));
    }
    if (wanted("shared"))
        SharedCacheRatios(manifest, *corpus);
    if (!wanted("suggest") && !wanted("load"))
        return 0;

    QStringList misspelt;
    for (qsizetype i = 0; misspelt.size() < 200 && i < vocabulary.size(); ++i) {
        if (vocabulary[i].size() < 5)
            continue;
        const QString word = Misspell(vocabulary[i], rng);
        if (!control.IsKnown(word))
            misspelt << word;
    }
    if (wanted("suggest"))
        SuggestRatios(control, engines, misspelt);
    if (!wanted("load"))
        return 0;

    const QString customPath = dir.filePath(QStringLiteral("custom100k.vtc"));
    {
        QFile custom(customPath);
        custom.open(QIODevice::WriteOnly);
        for (int i = 0; i < 100000; ++i) {
            const QString& base = vocabulary[i % vocabulary.size()];
            custom.write((i < vocabulary.size() ? base : base + QString::number(i)).toUtf8() + "\r\n");
        }
    }
    std::printf("load_custom_vs_hunspell_dic: ratio %.2f (aim at most 2)\n",
        LoadRatio(manifestPath, manifest.entries.front(), customPath));
    return 0;
}
