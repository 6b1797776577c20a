#include "spelling/word_cache.h"

#include <QString>
#include <QtTest>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using vs::WordCache;

class TestWordCache : public QObject {
    Q_OBJECT

private slots:
    void similarWordsStayApart_data();
    void similarWordsStayApart();
    void collidingHashesStayApart_data();
    void collidingHashesStayApart();
    void viewsIntoALargerTextAreFound();
    void randomOperationsMatchAReferenceMap_data();
    void randomOperationsMatchAReferenceMap();
    void clearKeepsCapacityForTheNextRun();
    void wordsTooLongToKeepAreLeftOut();
    void movedCachesKeepTheirWords();
};

namespace {

QStringView View(const std::u16string& word)
{
    return QStringView(word.data(), qsizetype(word.size()));
}

// The word's value, or -1 when the cache does not hold it.
qint64 ValueOf(const WordCache& cache, QStringView word)
{
    const std::optional<WordCache::Value> value = cache.Find(word);
    return value ? qint64(*value) : -1;
}

// Two words that must not be taken for each other: each keeps its own value,
// and erasing one leaves the other.
void CheckKeptApart(WordCache& cache, const QString& first, const QString& second)
{
    cache.Insert(first, 1);
    QCOMPARE(ValueOf(cache, second), -1);
    cache.Insert(second, 2);
    QCOMPARE(ValueOf(cache, first), 1);
    QCOMPARE(ValueOf(cache, second), 2);
    QVERIFY(cache.Erase(first));
    QCOMPARE(ValueOf(cache, first), -1);
    QCOMPARE(ValueOf(cache, second), 2);
    QCOMPARE(cache.size(), 1);
}

} // namespace

// Words that a careless hash or comparison would confuse: the same
// characters in another length, a difference only in the part read twice by
// an overlapping tail, a zero character.
void TestWordCache::similarWordsStayApart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("empty and zero character") << QString() << QString(QChar(0));
    QTest::newRow("prefix") << "abc"
                            << "abcd";
    QTest::newRow("third of three") << "abc"
                                    << "abd";
    QTest::newRow("second of two") << "ab"
                                   << "ac";
    QTest::newRow("one block and a tail") << "abcd"
                                          << "abcde";
    QTest::newRow("repeated letters") << "aaaa"
                                      << "aaaaaaaa";
    QTest::newRow("last of five") << "abcdX"
                                  << "abcdY";
    QTest::newRow("first of five") << "Xbcde"
                                   << "Ybcde";
    QTest::newRow("last of eight") << "abcdefgh"
                                   << "abcdefgi";
    QTest::newRow("fifth of seven") << "abcdXfg"
                                    << "abcdYfg";
    QTest::newRow("case") << "Word"
                          << "word";
    QTest::newRow("high and low byte") << QString(QChar(0x0161)) << QString(QChar(0x6101));
    QTest::newRow("swapped blocks") << "abcdefgh"
                                    << "efghabcd";
    // Lengths on either side of the compare's and the hash's steps (four to
    // eight characters in two overlapping reads, longer ones in full).
    QTest::newRow("last that fits a slot") << "abcdefghijkl"
                                           << "abcdefghijkm";
    QTest::newRow("one past what fits a slot") << "abcdefghijklm"
                                               << "abcdefghijkln";
    QTest::newRow("slot-sized and one more") << "abcdefghijkl"
                                             << "abcdefghijklm";
    QTest::newRow("last Latin-1 letter and the next")
        << QString::fromUtf16(u"ab\u00ff") << QString::fromUtf16(u"ab\u0100");
    QTest::newRow("high byte dropped by a narrowing")
        << QString::fromUtf16(u"a\u0161c") << QString::fromUtf16(u"aac");
    QTest::newRow("zero byte and a character beyond Latin-1")
        << QString::fromUtf16(u"a") + QChar(0) << QString::fromUtf16(u"a\u0100");
    QTest::newRow("arena words equal in their first four")
        << QString::fromUtf16(u"\u0101bcdX") << QString::fromUtf16(u"\u0101bcdY");
}

void TestWordCache::similarWordsStayApart()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Equal hashes would still be told apart, but a hash that misses a
    // character puts whole families of words into one probe sequence.
    QVERIFY(WordCache::Hash(first) != WordCache::Hash(second));
    WordCache cache;
    CheckKeptApart(cache, first, second);
}

void TestWordCache::collidingHashesStayApart_data()
{
    QTest::addColumn<int>("length");
    for (const int length : { 2, 3, 4, 5, 8, 11 })
        QTest::newRow(qPrintable(QStringLiteral("%1 characters").arg(length))) << length;
}

// Two words of one length whose hashes agree in the bits a small table looks
// at (the low 7 of a slot's tag, and the next ones that choose the group):
// only the comparison of their characters can tell them apart.
void TestWordCache::collidingHashesStayApart()
{
    QFETCH(int, length);
    QHash<quint64, QString> byBits;
    QString first;
    QString second;
    for (int i = 0; i < 2000000 && first.isEmpty(); ++i) {
        // Letters of a large script, so that even one-letter words are many.
        QString word(length, u' ');
        for (int k = 0, n = i; k < length; ++k, n /= 4096)
            word[k] = QChar(char16_t(0x4e00 + n % 4096));
        const std::uint64_t hash = WordCache::Hash(word);
        const quint64 bits = hash & 0xffff;
        if (const auto found = byBits.constFind(bits); found != byBits.cend() && *found != word) {
            first = *found;
            second = word;
        }
        byBits.insert(bits, word);
    }
    if (first.isEmpty())
        QSKIP("no two words collide in these bits");
    WordCache cache;
    CheckKeptApart(cache, first, second);
    // 16 bits choose the tag and the group below 512 slots.
    QVERIFY(cache.capacity() < 512);
}

// The check looks words up by views into the text it checks: no terminating
// zero, any alignment.
void TestWordCache::viewsIntoALargerTextAreFound()
{
    const QString text = QStringLiteral("Xthe spelling of the spelling checkers");
    WordCache cache;
    cache.Insert(QStringView(text).mid(1, 3), 7); // "the"
    cache.Insert(QStringView(text).mid(5, 8), 8); // "spelling"
    QCOMPARE(ValueOf(cache, QStringView(text).mid(17, 3)), 7);
    QCOMPARE(ValueOf(cache, QStringView(text).mid(21, 8)), 8);
    QCOMPARE(ValueOf(cache, QStringLiteral("spelling")), 8);
    QCOMPARE(ValueOf(cache, QStringView(text).mid(30, 8)), -1); // "checkers"
    QCOMPARE(ValueOf(cache, QStringView(text).mid(21, 7)), -1); // "spellin"
}

// Inserts, overwrites, erases and clears over a small alphabet, so that
// words collide, clusters form and wrap around the end of the table, and the
// table grows many times; after every step a sample of words, and now and
// then every word, must give what a standard map gives.
void TestWordCache::randomOperationsMatchAReferenceMap_data()
{
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("alphabet");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("eraseShare"); // in percent
    QTest::newRow("growth from nothing") << 0 << 3 << 9 << 10;
    QTest::newRow("mostly erasing near the growth threshold") << 64 << 4 << 6 << 48;
    QTest::newRow("long words") << 16 << 2 << 70 << 25;
    QTest::newRow("letters beyond Latin-1") << 1000 << 5 << 12 << 30;
    // Short and long words, Latin-1 and beyond, in the same probe runs.
    QTest::newRow("both kinds of slot") << 0 << 300 << 15 << 30;
}

void TestWordCache::randomOperationsMatchAReferenceMap()
{
    QFETCH(int, expected);
    QFETCH(int, alphabet);
    QFETCH(int, maxLength);
    QFETCH(int, eraseShare);
    std::mt19937 rng(20261220u + unsigned(alphabet * 131 + maxLength));
    const char16_t base = alphabet == 5 ? u'\u0430' : u'a';
    const auto randomWord = [&] {
        std::u16string word(size_t(rng() % unsigned(maxLength + 1)), u' ');
        for (char16_t& c : word)
            c = char16_t(base + rng() % unsigned(alphabet));
        return word;
    };
    WordCache cache(expected);
    std::unordered_map<std::u16string, WordCache::Value> reference;
    std::vector<std::u16string> seen;
    for (int step = 0; step < 40000; ++step) {
        const std::u16string word
            = (rng() % 3 == 0 && !seen.empty()) ? seen[rng() % seen.size()] : randomWord();
        const int roll = int(rng() % 100);
        if (roll < eraseShare) {
            QCOMPARE(cache.Erase(View(word)), reference.erase(word) == 1);
        } else if (step % 9973 == 9972) {
            cache.Clear();
            reference.clear();
        } else {
            const auto value = WordCache::Value(rng());
            cache.Insert(View(word), value);
            reference[word] = value;
            seen.push_back(word);
        }
        QCOMPARE(cache.size(), qsizetype(reference.size()));
        const std::u16string& probe = seen.empty() ? word : seen[rng() % seen.size()];
        const auto it = reference.find(probe);
        QCOMPARE(ValueOf(cache, View(probe)), it == reference.end() ? -1 : qint64(it->second));
        if (step % 4000 != 0)
            continue;
        for (const auto& [key, value] : reference)
            QVERIFY2(ValueOf(cache, View(key)) == value, qPrintable(QString::fromStdU16String(key)));
    }
}

void TestWordCache::clearKeepsCapacityForTheNextRun()
{
    WordCache cache;
    std::vector<QString> words;
    for (int i = 0; i < 5000; ++i)
        words.push_back(QStringLiteral("word%1").arg(i));
    for (const QString& word : words)
        cache.Insert(word, 1);
    const qsizetype grown = cache.capacity();
    QVERIFY(grown >= 5000);
    cache.Clear();
    QVERIFY(cache.isEmpty());
    QCOMPARE(cache.capacity(), grown);
    QCOMPARE(ValueOf(cache, words.front()), -1);
    // The same vocabulary again fits the table it left.
    for (const QString& word : words)
        cache.Insert(word, 2);
    QCOMPARE(cache.capacity(), grown);
    QCOMPARE(ValueOf(cache, words.back()), 2);
}

// A word's header holds lengths up to the limit; a longer word must not come back
// under a cut length.
void TestWordCache::wordsTooLongToKeepAreLeftOut()
{
    const QString longest(WordCache::kMaxWordLength, u'x');
    const QString tooLong = longest + u'x';
    WordCache cache;
    cache.Insert(longest, 1);
    cache.Insert(tooLong, 2);
    cache.Insert(tooLong.mid(int(WordCache::kMaxWordLength - 3)), 3); // "xxxx"
    QCOMPARE(ValueOf(cache, longest), 1);
    QCOMPARE(ValueOf(cache, tooLong), -1);
    QCOMPARE(ValueOf(cache, QStringLiteral("xxxx")), 3);
    QCOMPARE(cache.size(), 2);
    QVERIFY(!cache.Erase(tooLong));
}

// The spelling control swaps a language's cache in and out: each must find
// its own words afterwards, grow without losing them, and the one left
// behind by a move must work as an empty cache.
void TestWordCache::movedCachesKeepTheirWords()
{
    WordCache english;
    WordCache german;
    english.Insert(QStringLiteral("the"), 1);
    german.Insert(QStringLiteral("der"), 2);
    std::swap(english, german);
    QCOMPARE(ValueOf(german, QStringLiteral("the")), 1);
    QCOMPARE(ValueOf(english, QStringLiteral("der")), 2);
    QCOMPARE(ValueOf(english, QStringLiteral("the")), -1);
    for (int i = 0; i < 3000; ++i)
        german.Insert(QStringLiteral("word%1").arg(i), 3);
    QCOMPARE(ValueOf(german, QStringLiteral("the")), 1);
    QCOMPARE(ValueOf(german, QStringLiteral("word2999")), 3);

    WordCache moved(std::move(german));
    QCOMPARE(ValueOf(moved, QStringLiteral("word0")), 3);
    QVERIFY(german.isEmpty());
    german.Insert(QStringLiteral("die"), 4);
    QCOMPARE(ValueOf(german, QStringLiteral("die")), 4);
    QCOMPARE(ValueOf(moved, QStringLiteral("die")), -1);
}

QTEST_GUILESS_MAIN(TestWordCache)
#include "tst_word_cache.moc"
