#include "spelling/word_splitter.h"

#include <QString>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <utility>

class TestWordSplitter : public QObject {
    Q_OBJECT

private slots:
    void wordsOfAText_data();
    void wordsOfAText();
    void steppedOverChunks_data();
    void steppedOverChunks();
};

namespace {

QStringList WordsOf(const QString& text, bool joinHyphens)
{
    const vs::WordSplitter splitter(text, vs::SplitOptions { joinHyphens });
    QStringList words;
    vs::WordSpan span;
    for (qsizetype from = 0; splitter.Next(from, &span); from = span.start + span.length)
        words << text.mid(span.start, span.length);
    return words;
}

} // namespace

// A word needs a letter somewhere in it, joiners included: the scan that
// finds its end also tells whether it has one.
void TestWordSplitter::wordsOfAText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("joinHyphens");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain words") << "the quick  brown\tfox" << true
                                 << QStringList { "the", "quick", "brown", "fox" };
    QTest::newRow("numbers are no words") << "12 3.5 2024-01-02 a1 1a" << true << QStringList { "a1", "1a" };
    QTest::newRow("digits joined by a hyphen") << "1-2 x-2 2-x" << true << QStringList { "x-2", "2-x" };
    QTest::newRow("hyphen parts apart") << "x-2 well-known" << false << QStringList { "x", "well", "known" };
    QTest::newRow("apostrophes") << "don't don’t 1'2 1’2" << true << QStringList { "don't", "don’t" };
    // The modifier letter apostrophe is itself a letter.
    QTest::newRow("modifier apostrophe")
        << QString::fromUtf8("1\u02bc2 don\u02bct") << true
        << QStringList { QString::fromUtf8("1\u02bc2"), QString::fromUtf8("don\u02bct") };
    // A reference that joins keeps its letters in the word.
    QTest::newRow("joining references") << "1&rsquo;2 1&#39;2 1&#x2019;2 doesn&rsquo;t" << true
                                        << QStringList { "1&rsquo;2", "1&#x2019;2", "doesn&rsquo;t" };
    QTest::newRow("letters beyond ASCII")
        << QString::fromUtf8("café 3\u00e9 \u0661\u0662 na\u0308ive") << true
        << QStringList { QString::fromUtf8("café"), QString::fromUtf8("3\u00e9"),
               QString::fromUtf8("na\u0308ive") };
    QTest::newRow("soft hyphen") << QString::fromUtf8("spel\u00adling 1\u00ad2") << true
                                 << QStringList { QString::fromUtf8("spel\u00adling") };
    // A chunk's leading letters and digits are read with the chunk, the rest
    // of its first word after them; a word later in the chunk is read whole.
    QTest::newRow("word after its chunk's start")
        << "(word) ,and x,y2 12,ab 1.5x" << true << QStringList { "word", "and", "x", "y2", "ab", "5x" };
    QTest::newRow("leading letters, then more")
        << QString::fromUtf8("abc\u2019d\u00e9f ab12-cd AB&shy;CD") << true
        << QStringList { QString::fromUtf8("abc\u2019d\u00e9f"), "ab12-cd", "AB&shy;CD" };
    QTest::newRow("URL and address stepped over")
        << "see www.example.com or a@b.org now" << true << QStringList { "see", "or", "now" };
}

void TestWordSplitter::wordsOfAText()
{
    QFETCH(QString, text);
    QFETCH(bool, joinHyphens);
    QFETCH(QStringList, words);
    QCOMPARE(WordsOf(text, joinHyphens), words);
    // A word said to be plain is looked up as it stands, unnormalised: it
    // must be ASCII letters and digits only. A lone word of those is plain.
    const vs::WordSplitter splitter(text, vs::SplitOptions { joinHyphens });
    vs::WordSpan span;
    for (qsizetype from = 0; splitter.Next(from, &span); from = span.start + span.length) {
        const QStringView word = QStringView(text).mid(span.start, span.length);
        const bool asciiAlnum = std::all_of(
            word.begin(), word.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
        if (span.plain)
            QVERIFY2(asciiAlnum, qPrintable(word.toString()));
        if (QTest::currentDataTag() == QByteArray("plain words"))
            QVERIFY2(span.plain, qPrintable(word.toString()));
    }
}

// Each form that is stepped over, and chunks that have its mark but are
// words all the same.
void TestWordSplitter::steppedOverChunks_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<bool>("steppedOver");
    const std::pair<const char*, bool> rows[] = { { "http://x.org/a", true }, { "www.example.com", true },
        { "a@b.org", true }, { "example.com", true }, { "\"x.org\",", true }, { "x..y.com", false },
        { "Xtrans.h", true }, { "FILE.PDF", true }, { "x.pdf.", true }, { "a.Pdf", false },
        { "end.So", false }, { "e.g.", false }, { "/usr/src", true }, { "C:\\Windows", true },
        { "a\\b", true }, { "~/.config", true }, { "a/b/c", true }, { "and/or", false },
        { "parsedate_tz", true }, { "sm_53", true }, { "__init__", false }, { "mailto:x", true },
        { "a:b", false }, { "3.5", false }, { "word,", false }, { "_", false } };
    for (const auto& [chunk, steppedOver] : rows)
        QTest::newRow(chunk) << QString::fromLatin1(chunk) << steppedOver;
}

void TestWordSplitter::steppedOverChunks()
{
    QFETCH(QString, chunk);
    QFETCH(bool, steppedOver);
    QCOMPARE(vs::IsSteppedOverChunk(chunk), steppedOver);
}

QTEST_GUILESS_MAIN(TestWordSplitter)
#include "tst_word_splitter.moc"
