#include "spelling/dictionary_manifest.h"
#include "spelling/hunspell_dictionary.h"
#include "spelling/shared_word_cache.h"
#include "spelling/word_splitter.h"
#include "spelling_support.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <latch>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

using vs::SharedWordCache;

class TestSharedWordCache : public QObject {
    Q_OBJECT

private slots:
    void firstPublishedResultStands();
    void manyThreadsAgreeWithOneThread_data();
    void manyThreadsAgreeWithOneThread();
    void sharedVocabularyIsNotLookedUpAgain();
    void workersWithTheirOwnHunspellAgreeWithOne();
    void exportedVerdictsComeBack();
};

namespace {

// Words of a site, with what a dictionary says of each: about one in seven
// unknown. Names share long prefixes and tails so that they crowd the hash.
struct Vocabulary {
    std::vector<QString> words;
    std::vector<bool> known;
};

Vocabulary MakeVocabulary(int size)
{
    Vocabulary v;
    for (int i = 0; i < size; ++i) {
        v.words.push_back(QStringLiteral("spell%1ing").arg(i, 0, 26));
        v.known.push_back(i % 7 != 0);
    }
    return v;
}

// A text drawn with a Zipf law from the vocabulary, as real text repeats its
// common words; each thread gets its own.
std::vector<int> ZipfText(int vocabularySize, int length, unsigned seed)
{
    std::vector<double> cdf(static_cast<size_t>(vocabularySize));
    double sum = 0;
    for (int i = 0; i < vocabularySize; ++i)
        cdf[size_t(i)] = sum += 1.0 / std::pow(double(i + 1), 1.1);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(0, sum);
    std::vector<int> text;
    for (int i = 0; i < length; ++i) {
        const auto rank = std::lower_bound(cdf.begin(), cdf.end(), uniform(rng)) - cdf.begin();
        text.push_back(int(std::min<std::ptrdiff_t>(rank, vocabularySize - 1)));
    }
    return text;
}

// What a worker does with each word of its text: the shared result, or its
// own dictionary's answer published. Returns the result of every word.
std::vector<bool> CheckText(SharedWordCache& shared, const std::vector<QString>& words,
    const std::vector<int>& text, const std::function<bool(int)>& lookUp)
{
    std::vector<bool> results;
    results.reserve(text.size());
    for (const int i : text) {
        std::optional<bool> known = shared.Find(words[size_t(i)]);
        if (!known)
            known = shared.Publish(words[size_t(i)], lookUp(i));
        results.push_back(*known);
    }
    return results;
}

// Runs `work` on `threads` threads released together, so that they meet the
// same new words at the same moments.
void RunTogether(int threads, const std::function<void(int)>& work)
{
    std::latch start(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            start.arrive_and_wait();
            work(t);
        });
    }
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace

void TestSharedWordCache::firstPublishedResultStands()
{
    SharedWordCache shared(0);
    QCOMPARE(shared.Find(u"recieve"), std::nullopt);
    QCOMPARE(shared.Publish(u"recieve", false), false);
    QCOMPARE(shared.Publish(u"recieve", true), false);
    QCOMPARE(shared.Find(u"recieve"), std::optional<bool>(false));
    QCOMPARE(shared.Publish(u"receive", true), true);
    QCOMPARE(shared.Find(u"receive"), std::optional<bool>(true));
    QCOMPARE(shared.size(), 2);
    shared.Clear();
    QCOMPARE(shared.Find(u"receive"), std::nullopt);
    QCOMPARE(shared.size(), 0);
}

void TestSharedWordCache::manyThreadsAgreeWithOneThread_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("vocabulary");
    QTest::addColumn<int>("expected"); // the cache's initial room, so that shards grow under load
    QTest::newRow("2 threads") << 2 << 20000 << 20000;
    QTest::newRow("8 threads, growing") << 8 << 20000 << 0;
    QTest::newRow("32 threads, small vocabulary") << 32 << 500 << 0;
}

// Many threads hammer one cache, each with its own text; every result must be
// the one a single thread gets from the dictionary, and each word is stored
// once however many threads met it.
void TestSharedWordCache::manyThreadsAgreeWithOneThread()
{
    QFETCH(int, threads);
    QFETCH(int, vocabulary);
    QFETCH(int, expected);
    const Vocabulary v = MakeVocabulary(vocabulary);
    std::vector<std::vector<int>> texts;
    for (int t = 0; t < threads; ++t)
        texts.push_back(ZipfText(vocabulary, 60000, 1000u + unsigned(t)));

    SharedWordCache shared(expected);
    std::atomic<long> lookUps = 0;
    std::vector<std::vector<bool>> results(static_cast<size_t>(threads));
    RunTogether(threads, [&](int t) {
        results[size_t(t)] = CheckText(shared, v.words, texts[size_t(t)], [&](int i) {
            lookUps.fetch_add(1, std::memory_order_relaxed);
            return bool(v.known[size_t(i)]);
        });
    });

    std::vector<bool> met(size_t(vocabulary), false);
    for (int t = 0; t < threads; ++t) {
        const std::vector<int>& text = texts[size_t(t)];
        for (size_t k = 0; k < text.size(); ++k) {
            met[size_t(text[k])] = true;
            if (results[size_t(t)][k] != v.known[size_t(text[k])])
                QFAIL(qPrintable(
                    QStringLiteral("thread %1, word %2 (%3)").arg(t).arg(k).arg(v.words[size_t(text[k])])));
        }
    }
    const long distinct = long(std::count(met.begin(), met.end(), true));
    QCOMPARE(shared.size(), qsizetype(distinct));
    // A word is looked up again only by a thread that met it before any
    // answer was published; never twice by the same thread.
    QVERIFY2(lookUps >= distinct && lookUps <= distinct * threads,
        qPrintable(QStringLiteral("%1 look-ups for %2 words").arg(lookUps.load()).arg(distinct)));
    for (int i = 0; i < vocabulary; ++i) {
        if (met[size_t(i)])
            QCOMPARE(shared.Find(v.words[size_t(i)]), std::optional<bool>(v.known[size_t(i)]));
    }
}

// Once one worker has checked a site, the others never ask their dictionaries.
void TestSharedWordCache::sharedVocabularyIsNotLookedUpAgain()
{
    const Vocabulary v = MakeVocabulary(5000);
    std::vector<int> all(5000);
    std::iota(all.begin(), all.end(), 0);
    SharedWordCache shared;
    std::atomic<long> lookUps = 0;
    const auto lookUp = [&](int i) {
        lookUps.fetch_add(1, std::memory_order_relaxed);
        return bool(v.known[size_t(i)]);
    };
    CheckText(shared, v.words, all, lookUp);
    QCOMPARE(lookUps.load(), 5000L);
    std::atomic<int> wrong = 0;
    RunTogether(8, [&](int t) {
        const std::vector<int> text = ZipfText(5000, 40000, 2000u + unsigned(t));
        const std::vector<bool> results = CheckText(shared, v.words, text, lookUp);
        for (size_t k = 0; k < text.size(); ++k)
            wrong += results[k] != v.known[size_t(text[k])] ? 1 : 0;
    });
    QCOMPARE(lookUps.load(), 5000L);
    QCOMPARE(wrong.load(), 0);
}

// The intended use: each worker owns its Hunspell object and checks the
// words of a page, misspelt ones among them; together they must say what one
// Hunspell says alone.
void TestSharedWordCache::workersWithTheirOwnHunspellAgreeWithOne()
{
    REQUIRE_MANIFEST("American.vtd");
    vs::DictionaryManifest manifest;
    QCOMPARE(vs::ReadDictionaryManifest(ShippedManifest("American.vtd"), &manifest).code, vs::kSpellOk);
    const auto load = [&manifest] {
        QString error;
        return vs::HunspellDictionary::Load(
            manifest.entries.front().affPath, manifest.entries.front().dicPath, &error);
    };
    QFile page(QStringLiteral(VERISCRIBE_FIXTURES "/spelling/english_page.txt"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    std::vector<QString> words;
    vs::WordSplitter splitter(text, {});
    vs::WordSpan span;
    for (qsizetype pos = 0; splitter.Next(pos, &span); pos = span.start + span.length) {
        const QString word = vs::NormalizeWord(QStringView(text).mid(span.start, span.length));
        words.push_back(word);
        if (word.size() > 3) // and a misspelling of it
            words.push_back(word.left(1) + word.mid(2, 1) + word.mid(1, 1) + word.mid(3));
    }
    const std::unique_ptr<vs::HunspellDictionary> alone = load();
    QVERIFY(alone);
    std::vector<bool> expected;
    for (const QString& word : words)
        expected.push_back(alone->Spell(word));
    QVERIFY(std::count(expected.begin(), expected.end(), false) > 50);

    constexpr int kThreads = 8;
    SharedWordCache shared;
    std::vector<std::vector<int>> orders(kThreads);
    std::vector<std::vector<bool>> results(kThreads);
    RunTogether(kThreads, [&](int t) {
        const std::unique_ptr<vs::HunspellDictionary> own = load();
        std::vector<int>& order = orders[size_t(t)];
        order.resize(words.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(3000u + unsigned(t)));
        results[size_t(t)]
            = CheckText(shared, words, order, [&](int i) { return own && own->Spell(words[size_t(i)]); });
    });
    for (int t = 0; t < kThreads; ++t) {
        for (size_t k = 0; k < words.size(); ++k)
            QCOMPARE(bool(results[size_t(t)][k]), bool(expected[size_t(orders[size_t(t)][k])]));
    }
}

void TestSharedWordCache::exportedVerdictsComeBack()
{
    SharedWordCache earlier;
    earlier.Publish(u"before", true); // not kept for export yet
    earlier.KeepForExport();
    const std::vector<std::pair<QString, bool>> verdicts = { { "receive", true }, { "recieve", false },
        { QStringLiteral("caf\u00e9"), true }, { QStringLiteral("\U0001F600x"), false }, { "it's", true } };
    for (const auto& [word, known] : verdicts)
        earlier.Publish(word, known);
    // Never written: a word that could not be read back as one line.
    earlier.Publish(u"two\nlines", true);
    // Nor a lone surrogate, which UTF-8 would bring back as "?", the key of another word.
    const QString lone = QStringLiteral("ab") + QChar(0xD800);
    earlier.Publish(lone, false);
    const QByteArray exported = earlier.Export();

    SharedWordCache later(0);
    later.KeepForExport();
    later.Publish(u"receive", false); // what stands is kept
    later.Import(exported + "\n?odd line\n+\n-\nwrod");
    QCOMPARE(later.Find(u"receive"), std::optional<bool>(false));
    for (size_t i = 1; i < verdicts.size(); ++i)
        QCOMPARE(later.Find(verdicts[i].first), std::optional<bool>(verdicts[i].second));
    QCOMPARE(later.Find(u"two\nlines"), std::nullopt);
    QCOMPARE(later.Find(u"ab?"), std::nullopt);
    QCOMPARE(later.Find(u"odd line"), std::nullopt);
    QCOMPARE(later.Find(u"wrod"), std::nullopt);
    QCOMPARE(later.Find(u"before"), std::nullopt);
    QCOMPARE(later.size(), qsizetype(verdicts.size()));
    // Imported verdicts are exported again, as are the ones published since.
    later.Publish(u"mnue", false);
    SharedWordCache third;
    third.Import(later.Export());
    QCOMPARE(third.size(), qsizetype(verdicts.size() + 1));
    QCOMPARE(third.Find(u"mnue"), std::optional<bool>(false));
}

QTEST_GUILESS_MAIN(TestSharedWordCache)
#include "tst_shared_word_cache.moc"
