/*
 * Tests the words, verdicts and suggestions of SpellDictionaries without a running text check.
 * Most tests start from OpenTiny, whose few words make every answer predictable, and then change
 * the dictionaries and look at what follows: the version, the link to shared verdicts, the custom
 * file on disk. A stub of listed words stands in for shared dictionaries and counts how often it
 * is asked. Standard dictionaries are numbered 1 and up, custom ones -1 and down.
 */
#include "common/temp_program_dir.h"
#include "spelling/shared_word_cache.h"
#include "spelling/spell_dictionaries.h"
#include "spelling_support.h"

#include <QtTest>

using vs::SpellDictionaries;

// The dictionary half used alone, as a batch check's pool uses it: no text,
// no lists, only verdicts and suggestions.
class TestSpellDictionaries : public QObject {
    Q_OBJECT

private slots:
    void knowsTheWordsOfItsDictionaries();
    void addedWordIsKnownAtOnceAndKeptInTheFile();
    void addRejectsBadRequests();
    void versionMovesWhenAVerdictMay();
    void sharedVerdictsAreReadAndPublishedByIsKnownOnly();
    void changeDropsTheSharedVerdicts();
    void suggestionsMergeAndStopAtTheMaximum();
    void sharedDictionariesAreAMainDictionary();
    void removedAndHiddenWords();

private:
    // Dictionaries over a tiny Hunspell dictionary (foo, bar, baz) and an
    // empty custom dictionary, both in `dir`.
    static bool OpenTiny(SpellDictionaries& dictionaries, const TempProgramDir& dir);
};

bool TestSpellDictionaries::OpenTiny(SpellDictionaries& dictionaries, const TempProgramDir& dir)
{
    // The files have to be written before the manifest is opened, as Tiny.vtd names the pair
    // tiny.aff and tiny.dic. The 3 at the head of tiny.dic is the word count that Hunspell expects
    // there. "Zorblat" in custom1.vtc is the word that later tests look up and suggest.
    return dir.write("tiny.aff", "SET UTF-8\nTRY abfoqrzx\n") && dir.write("tiny.dic", "3\nfoo\nbar\nbaz\n")
        && dir.write("Tiny.vtd", "hunspell tiny\n") && dir.write("custom1.vtc", "Zorblat\r\n")
        && dictionaries.OpenStandard(dir.path("Tiny.vtd"))
        && dictionaries.OpenCustom(dir.path("custom1.vtc"));
}

void TestSpellDictionaries::knowsTheWordsOfItsDictionaries()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    QVERIFY2(OpenTiny(dictionaries, dir), qPrintable(dictionaries.ResultMessage()));
    QCOMPARE(dictionaries.StandardCount(), 1);
    QCOMPARE(dictionaries.CustomCount(), 1);
    QCOMPARE(dictionaries.DictionaryName(1), dir.path("Tiny.vtd"));
    QCOMPARE(dictionaries.DictionaryName(-1), dir.path("custom1.vtc"));
    QVERIFY(dictionaries.HasMainDictionary());
    // Capitals may be added but not taken away: "foo" also covers "Foo", and "Zorblat" covers
    // "ZORBLAT", while "zorblat" in the next loop is unknown.
    for (const QString& word : QStringList { "foo", "Foo", "bar", "Zorblat", "ZORBLAT" }) {
        QVERIFY2(dictionaries.IsKnown(word), qPrintable(word));
        QVERIFY2(dictionaries.Accepts(word), qPrintable(word));
    }
    for (const QString& word : QStringList { "qux", "fooo", "zorblat" }) {
        QVERIFY2(!dictionaries.IsKnown(word), qPrintable(word));
        QVERIFY2(!dictionaries.Accepts(word), qPrintable(word));
    }
    // A file that is already open is refused with its own code, so it cannot take a second number.
    QVERIFY(!dictionaries.OpenCustom(dir.path("custom1.vtc")));
    QCOMPARE(dictionaries.ResultCode(), int(vs::kSpellAlreadyLoaded));
}

void TestSpellDictionaries::addedWordIsKnownAtOnceAndKeptInTheFile()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    QVERIFY(OpenTiny(dictionaries, dir));
    QVERIFY(!dictionaries.IsKnown(u"doesn'tqz"));
    // Stored in the form that is looked up.
    QVERIFY(dictionaries.AddToCustom(QStringLiteral("doesn&rsquo;tqz"), -1));
    QCOMPARE(dictionaries.ResultCode(), int(vs::kSpellOk));
    QVERIFY(dictionaries.IsKnown(u"doesn'tqz"));
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("Zorblat\r\ndoesn'tqz\r\n"));
}

void TestSpellDictionaries::addRejectsBadRequests()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    QVERIFY(OpenTiny(dictionaries, dir));
    const std::uint64_t version = dictionaries.Version();
    // None of these names an open custom dictionary: 1 is the standard one, 0 is nothing, and -2
    // would be a second custom dictionary, but only one is open.
    for (const int dictionary : { 1, 0, -2 }) {
        QVERIFY(!dictionaries.AddToCustom(QStringLiteral("word"), dictionary));
        QCOMPARE(dictionaries.ResultCode(), int(vs::kSpellInvalidArgument));
    }
    // Empty, blank, two lines, and 101 characters. With one word per line in the file, a line
    // break would turn one entry into two.
    for (const QString& word :
        QStringList { QString(), QString("  "), QString("two\nlines"), QString(101, u'a') }) {
        QVERIFY(!dictionaries.AddToCustom(word, -1));
        QCOMPARE(dictionaries.ResultCode(), int(vs::kSpellInvalidArgument));
    }
    // A refused word must leave no trace: the same version, so that remembered verdicts stay
    // valid, and the same bytes in the file.
    QCOMPARE(dictionaries.Version(), version);
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("Zorblat\r\n"));
}

void TestSpellDictionaries::versionMovesWhenAVerdictMay()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    std::uint64_t version = dictionaries.Version();
    // Compares with the version seen last and then takes over the new one, so each call reports
    // only what happened since the call before.
    const auto moved = [&] {
        const bool moves = dictionaries.Version() != version;
        version = dictionaries.Version();
        return moves;
    };
    QVERIFY(OpenTiny(dictionaries, dir));
    QVERIFY(moved());
    // An open that fails changes no verdict, so the version must stay.
    QVERIFY(!dictionaries.OpenStandard(dir.path("Missing.vtd")));
    QVERIFY(!moved());
    QVERIFY(dictionaries.AddToCustom(QStringLiteral("qux"), -1));
    QVERIFY(moved());
    // Custom words given to Hunspell make compounds of them known.
    dictionaries.PrepareSuggestions();
    QVERIFY(moved());
    dictionaries.PrepareSuggestions();
    QVERIFY(!moved());
    // Suggest needs the custom words in Hunspell as well, but PrepareSuggestions has already given
    // them, so nothing moves here.
    dictionaries.Suggest(QStringLiteral("fooo"), 10);
    QVERIFY(!moved());
    ListedDictionaries shared({ "word" });
    dictionaries.SetSharedDictionaries(&shared);
    QVERIFY(moved());
    // Setting the same pointer again is no change; setting it and taking it away both are, as
    // either may turn a verdict.
    dictionaries.SetSharedDictionaries(&shared);
    QVERIFY(!moved());
    dictionaries.SetSharedDictionaries(nullptr);
    QVERIFY(moved());
    // Looking words up changes nothing.
    dictionaries.IsKnown(u"foo");
    dictionaries.Accepts(QStringLiteral("foo"));
    QVERIFY(!moved());
}

void TestSpellDictionaries::sharedVerdictsAreReadAndPublishedByIsKnownOnly()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    QVERIFY(OpenTiny(dictionaries, dir));
    vs::SharedWordCache verdicts;
    QVERIFY(dictionaries.SetSharedVerdicts(&verdicts));
    QCOMPARE(dictionaries.SharedVerdicts(), &verdicts);
    QVERIFY(dictionaries.IsKnown(u"foo"));
    QVERIFY(!dictionaries.IsKnown(u"qux"));
    QCOMPARE(verdicts.Find(u"foo"), std::optional<bool>(true));
    QCOMPARE(verdicts.Find(u"qux"), std::optional<bool>(false));
    // A verdict placed there is believed by IsKnown, never by Accepts.
    QVERIFY(verdicts.Publish(u"quux", true));
    QVERIFY(dictionaries.IsKnown(u"quux"));
    // Accepts goes by the dictionaries alone, so the verdict planted for "quux" does not sway it.
    QVERIFY(!dictionaries.Accepts(QStringLiteral("quux")));
    QVERIFY(!dictionaries.Accepts(QStringLiteral("quuz")));
    // An empty optional means that no verdict is stored, which is not the same as a stored false.
    // Accepts did not publish its answer on "quuz".
    QCOMPARE(verdicts.Find(u"quuz"), std::optional<bool>());

    // Other dictionaries never share these verdicts.
    TempProgramDir otherDir;
    SpellDictionaries other;
    QVERIFY(otherDir.write("other.vtc", "quux\r\n") && other.OpenCustom(otherDir.path("other.vtc")));
    QVERIFY(!other.SetSharedVerdicts(&verdicts));
    QCOMPARE(other.SharedVerdicts(), nullptr);
}

void TestSpellDictionaries::changeDropsTheSharedVerdicts()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    QVERIFY(OpenTiny(dictionaries, dir));
    vs::SharedWordCache verdicts;
    QVERIFY(dictionaries.SetSharedVerdicts(&verdicts));
    // Publishes "unknown" for "qux", the verdict that the addition below makes wrong for these
    // dictionaries.
    QVERIFY(!dictionaries.IsKnown(u"qux"));
    QVERIFY(dictionaries.AddToCustom(QStringLiteral("qux"), -1));
    QCOMPARE(dictionaries.SharedVerdicts(), nullptr);
    QVERIFY(dictionaries.IsKnown(u"qux"));
    // The others keep the verdict of their dictionaries.
    QCOMPARE(verdicts.Find(u"qux"), std::optional<bool>(false));
    // Linked again, the cache refuses them: they are other dictionaries now.
    QVERIFY(!dictionaries.SetSharedVerdicts(&verdicts));
}

void TestSpellDictionaries::suggestionsMergeAndStopAtTheMaximum()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    QVERIFY(OpenTiny(dictionaries, dir));
    QVERIFY2(dictionaries.Suggest(QStringLiteral("fooo"), 10).contains("foo"),
        qPrintable(dictionaries.Suggest(QStringLiteral("fooo"), 10).join(',')));
    // Custom words are suggested too.
    QVERIFY2(dictionaries.Suggest(QStringLiteral("Zorblatt"), 10).contains("Zorblat"),
        qPrintable(dictionaries.Suggest(QStringLiteral("Zorblatt"), 10).join(',')));
    // No room for a result, no word, and a word of 101 characters: each gives an empty list, not
    // an error.
    QCOMPARE(dictionaries.Suggest(QStringLiteral("fooo"), 0), QStringList());
    QCOMPARE(dictionaries.Suggest(QString(), 10), QStringList());
    QCOMPARE(dictionaries.Suggest(QString(101, u'f'), 10), QStringList());

    // The shared dictionaries' guesses come after Hunspell's of the same rank, once each.
    ListedDictionaries shared({ "baz", "foo", "fool", "food" });
    dictionaries.SetSharedDictionaries(&shared);
    const QStringList merged = dictionaries.Suggest(QStringLiteral("fooo"), 10);
    QCOMPARE(merged.first(), QStringLiteral("foo"));
    // Both Hunspell and the stub offer "foo"; the merged list keeps it once, in first place.
    QCOMPARE(merged.count("foo"), 1);
    QVERIFY2(merged.contains("fool") && merged.contains("food"), qPrintable(merged.join(',')));
    // The limit holds for the merged list, not for each source: the stub alone has four words to
    // offer.
    QCOMPARE(dictionaries.Suggest(QStringLiteral("fooo"), 2).size(), 2);
}

void TestSpellDictionaries::sharedDictionariesAreAMainDictionary()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    QVERIFY(dir.write("words.vtc", "hello\r\n") && dictionaries.OpenCustom(dir.path("words.vtc")));
    QVERIFY(!dictionaries.HasMainDictionary());
    ListedDictionaries shared({ "world" });
    dictionaries.SetSharedDictionaries(&shared);
    QVERIFY(dictionaries.HasMainDictionary());
    // Their own dictionaries first: the shared ones hear only of the rest.
    QVERIFY(dictionaries.IsKnown(u"hello"));
    QCOMPARE(shared.asked, 0);
    QVERIFY(dictionaries.IsKnown(u"world"));
    QVERIFY(!dictionaries.IsKnown(u"nowhere"));
    // "world" and "nowhere" were each asked once; "hello" was found in the custom dictionary
    // before the stub had its turn.
    QCOMPARE(shared.asked, 2);
}

// Taking added words back: one rewrite that keeps every other line as it
// was; hidden words are unknown until added again, which writes nothing.
void TestSpellDictionaries::removedAndHiddenWords()
{
    TempProgramDir dir;
    SpellDictionaries dictionaries;
    QVERIFY(OpenTiny(dictionaries, dir));
    // Mixed line ends and spaces around "other" are there on purpose: a rewrite that tidied the
    // lines would show up in the comparisons below.
    QVERIFY(dir.write("custom2.vtc", "Zorblat\r\nkept\n  other  \r\n"));
    QVERIFY(dictionaries.OpenCustom(dir.path("custom2.vtc")));
    QVERIFY(dictionaries.AddToCustom(QStringLiteral("qqzz"), -2));
    QVERIFY(dictionaries.AddToCustom(QStringLiteral("wwxx"), -2));
    // Suggestions give the words to Hunspell too, which would accept them.
    dictionaries.Suggest(QStringLiteral("qqz"), 5);
    QVERIFY(dictionaries.IsKnown(u"qqzz"));

    // The word has to go from the file, from the custom words and from Hunspell, which got it
    // through Suggest; left in any of the last two, it would still be known.
    QVERIFY(dictionaries.RemoveFromCustom({ QStringLiteral("qqzz") }, -2));
    QCOMPARE(dir.read("custom2.vtc"), QByteArray("Zorblat\r\nkept\n  other  \r\nwwxx\r\n"));
    QVERIFY(!dictionaries.IsKnown(u"qqzz"));
    QVERIFY(dictionaries.IsKnown(u"wwxx"));

    // Hiding leaves the file alone, and the word is still in it. That is why adding it again only
    // makes it known: a second line "wwxx" would break the comparison below.
    dictionaries.HideCustomWords({ QStringLiteral("wwxx") }, -2);
    QVERIFY(!dictionaries.IsKnown(u"wwxx"));
    QVERIFY(dictionaries.AddToCustom(QStringLiteral("wwxx"), -2));
    QVERIFY(dictionaries.IsKnown(u"wwxx"));
    QCOMPARE(dir.read("custom2.vtc"), QByteArray("Zorblat\r\nkept\n  other  \r\nwwxx\r\n"));
    dictionaries.HideCustomWords({ QStringLiteral("kept") }, -2);
    dictionaries.RevealCustomWords();
    QVERIFY(dictionaries.IsKnown(u"kept"));
    // Nothing to take out: nothing is written.
    const QDateTime before = QFileInfo(dir.path("custom2.vtc")).lastModified();
    // Taking out a word that is not there still succeeds. The time stamp shows that the file was
    // not rewritten with the same content.
    QVERIFY(dictionaries.RemoveFromCustom({ QStringLiteral("absent") }, -2));
    QCOMPARE(QFileInfo(dir.path("custom2.vtc")).lastModified(), before);
    // Number 1 is the standard dictionary, and words can be removed from custom ones only.
    QVERIFY(!dictionaries.RemoveFromCustom({ QStringLiteral("qqzz") }, 1));
}

QTEST_GUILESS_MAIN(TestSpellDictionaries)
#include "tst_spell_dictionaries.moc"
