/*
 * Checks that worker threads can look words up through one DictionaryPool and get the answers that
 * a single set of dictionaries gives. The tests choose a language in a BatchDictionaries, build a
 * pool on it, then read SetsLoaded() and Error() to see when dictionaries load and what a failed
 * load leaves behind. Words reach the pool directly or through a SpellControl, which may also be
 * given a SharedWordCache of verdicts. The language must be chosen before the pool is used, and
 * the pool must outlive the controls and threads that hold a pointer to it.
 */
#include "common/temp_program_dir.h"

#include "base/settings_store.h"
#include "batch/batch_dictionaries.h"
#include "batch/batch_options.h"
#include "spelling/shared_word_cache.h"
#include "spelling/spell_control.h"
#include "spelling/spell_dictionaries.h"

#include <QTest>

#include <latch>
#include <thread>

using vs::BatchDictionaries;
using vs::DictionaryPool;
using vs::SpellControl;

class TestBatchDictionaries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void workersShareAFewSetsAndAgreeWithOne_data();
    void workersShareAFewSetsAndAgreeWithOne();
    void wordsTheVerdictsKnowLoadNothing();
    void firstSetLoadsAhead();
    void dictionaryThatCannotLoadGivesItsReason();

private:
    // Chooses `language` (a Hunspell name or a manifest in the directory).
    static bool Choose(BatchDictionaries& dictionaries, const TempProgramDir& dir, const QString& language)
    {
        vs::SettingsStore settings(dir.iniFile());
        vs::BatchOptions options;
        options.language = language;
        QString error;
        return dictionaries.Choose(dir.appPath(), settings, options, &error);
    }
};

namespace {

// No answer is written down here: the expected ones come from a separate dictionary set at run
// time, so a word can be added without knowing its verdict.
const QStringList kWords = { "the", "colour", "color", "mnue", "recieve", "receive", "well-known", "it's",
    "Teh", "organisation", "qwzx", "butterfly", "dog-zqx", "HTML", "wrod", "words" };

} // namespace

void TestBatchDictionaries::initTestCase()
{
    // A skip in initTestCase skips the whole class, including the broken-dictionary test, which
    // brings its own files.
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        QSKIP("the English Hunspell dictionaries are not installed");
}

void TestBatchDictionaries::workersShareAFewSetsAndAgreeWithOne_data()
{
    // Both limits are below the eight workers, so sets have to be shared.
    QTest::addColumn<int>("maxSets");
    QTest::newRow("one set") << 1;
    QTest::newRow("two sets") << 2;
}

void TestBatchDictionaries::workersShareAFewSetsAndAgreeWithOne()
{
    QFETCH(int, maxSets);
    TempProgramDir dir;
    BatchDictionaries dictionaries;
    QVERIFY(Choose(dictionaries, dir, QStringLiteral("en_US")));
    // One set of the dictionaries, asked directly.
    vs::SpellDictionaries alone;
    QString error;
    QVERIFY2(dictionaries.SetUp(alone, &error), qPrintable(error));
    QStringList expected;
    for (const QString& word : kWords)
        expected << (alone.IsKnown(word) ? "known" : "unknown");

    DictionaryPool pool(dictionaries, maxSets, false);
    QCOMPARE(pool.SetsLoaded(), 0);
    constexpr int kThreads = 8;
    // Sized before the threads start, and each worker appends to its own element alone, so no lock
    // is needed.
    std::vector<QStringList> seen(kThreads);
    vs::SharedWordCache verdicts;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            SpellControl control;
            dictionaries.SetUpWordOptions(control);
            control.Dictionaries().SetSharedDictionaries(&pool);
            // Half the workers share their verdicts, half ask the pool for each word.
            if (t % 2 == 0)
                control.Dictionaries().SetSharedVerdicts(&verdicts);
            // Holds every worker until all eight are set up, so that their first look-ups compete.
            start.arrive_and_wait();
            for (int round = 0; round < 50; ++round) {
                for (qsizetype i = 0; i < kWords.size(); ++i) {
                    // Each worker starts at another word: worker 3 begins with "mnue" and wraps
                    // round to "color".
                    const QString& word = kWords[(i + t) % kWords.size()];
                    // The first round goes through the control and is recorded; the other 49 ask
                    // the pool directly, so workers with shared verdicts load it too.
                    if (round == 0)
                        seen[size_t(t)] << word + (control.IsKnown(word) ? " known" : " unknown");
                    else
                        pool.IsKnown(word);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QVERIFY(pool.Error().isEmpty());
    QVERIFY(pool.SetsLoaded() >= 1 && pool.SetsLoaded() <= maxSets);
    for (int t = 0; t < kThreads; ++t) {
        QStringList answers;
        for (qsizetype i = 0; i < kWords.size(); ++i)
            answers << kWords[i] + ' ' + expected[i];
        QStringList got = seen[size_t(t)];
        // Workers met the words in rotated order, so both lists are sorted before comparing.
        got.sort();
        answers.sort();
        QCOMPARE(got, answers);
    }
}

void TestBatchDictionaries::wordsTheVerdictsKnowLoadNothing()
{
    TempProgramDir dir;
    BatchDictionaries dictionaries;
    QVERIFY(Choose(dictionaries, dir, QStringLiteral("en_US")));
    DictionaryPool pool(dictionaries, 2, false);
    vs::SharedWordCache verdicts;
    SpellControl control;
    dictionaries.SetUpWordOptions(control);
    control.Dictionaries().SetSharedDictionaries(&pool);
    QVERIFY(control.Dictionaries().SetSharedVerdicts(&verdicts));
    // These verdicts are all the text below needs: the check stops at "mnue" and later reaches its
    // end with no set loaded. "dog" was not published, so it loads the first.
    verdicts.Publish(u"cat", true);
    verdicts.Publish(u"mnue", false);
    control.SetCheckText(QStringLiteral("cat mnue cat"));
    QCOMPARE(control.CheckStatus(), SpellControl::kStatusUnknownWord);
    QCOMPARE(control.MisspelledWord(), QStringLiteral("mnue"));
    control.SetCheckStatus(0);
    QCOMPARE(control.Next(), 0);
    QCOMPARE(pool.SetsLoaded(), 0);
    QVERIFY(control.IsKnown(QStringLiteral("dog")));
    QCOMPARE(pool.SetsLoaded(), 1);
}

// The first set may load ahead of the first look-up, once.
void TestBatchDictionaries::firstSetLoadsAhead()
{
    TempProgramDir dir;
    BatchDictionaries dictionaries;
    QVERIFY(Choose(dictionaries, dir, QStringLiteral("en_US")));
    DictionaryPool pool(dictionaries, 3, false);
    // Races with the look-up below; whichever comes first, one set must result, though the pool
    // may hold three.
    std::thread ahead([&pool] { pool.LoadFirstSet(); });
    QVERIFY(pool.IsKnown(QStringLiteral("cat")));
    ahead.join();
    pool.LoadFirstSet();
    QCOMPARE(pool.SetsLoaded(), 1);
    QVERIFY(!pool.IsKnown(QStringLiteral("mnue")));
}

void TestBatchDictionaries::dictionaryThatCannotLoadGivesItsReason()
{
    TempProgramDir dir;
    QVERIFY(dir.write("Broken.vtd", "hunspell broken\n"));
    QVERIFY(dir.write("broken.aff", "SET UTF-8\n"));
    // Hunspell expects a word count on the first line of a .dic file, so choosing the manifest
    // succeeds and the failure shows only on loading.
    QVERIFY(dir.write("broken.dic", "not a word count\ncat\n"));
    BatchDictionaries dictionaries;
    QVERIFY(Choose(dictionaries, dir, QStringLiteral("Broken.vtd")));
    DictionaryPool pool(dictionaries, 3, false);
    // A load ahead of need says nothing: a check may need no dictionary.
    pool.LoadFirstSet();
    QVERIFY(pool.Error().isEmpty());
    // "cat" is listed in broken.dic, yet counts as unknown because nothing was loaded.
    QVERIFY(!pool.IsKnown(QStringLiteral("cat")));
    QVERIFY2(pool.Error().startsWith("the main dictionary cannot be loaded: "), qPrintable(pool.Error()));
    QVERIFY2(pool.Error().contains("broken.dic"), qPrintable(pool.Error()));
    QCOMPARE(pool.SetsLoaded(), 0);
    // Every later look-up says the same at once.
    QVERIFY(!pool.IsKnown(QStringLiteral("dog")));
    QCOMPARE(pool.Suggestions(QStringLiteral("dgo")), QStringList());
}

QTEST_GUILESS_MAIN(TestBatchDictionaries)
#include "tst_batch_dictionaries.moc"
