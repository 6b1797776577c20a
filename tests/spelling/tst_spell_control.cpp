/*
 * Puts the interactive spell check through its paces: a text goes in, the check stops at a word it
 * doubts, the caller decides, and the check moves on. SetCheckText already runs to the first stop,
 * so dictionaries, options and callbacks have to be in place before it; Next goes on to the
 * following stop or to the end, where the status is 0. The later tests turn to suggestions, custom
 * words, the word count, and verdicts or dictionaries shared between controls. Each test builds
 * its own controls, so none depends on what another left behind.
 */
#include "common/temp_program_dir.h"
#include "spelling/shared_word_cache.h"
#include "spelling/spell_control.h"
#include "spelling_support.h"

#include <QFile>
#include <QtTest>

using vs::SpellControl;

// Qt Test runs the private slots as tests, so openEnglish sits in the plain private section, where
// it is not taken for one. A slot ending in _data fills the table for the slot of the same name,
// which then runs once per row; the names and types in QFETCH have to match the columns added
// there.
class TestSpellControl : public QObject {
    Q_OBJECT

private slots:
    void englishPageFlagsOnlyUnknownWords();
    void languagesCheckTheirSentences_data();
    void languagesCheckTheirSentences();
    void wordRules_data();
    void wordRules();
    void decisionsFollowTheProtocol();
    void changeAllReplacesLaterOccurrencesAndCounts();
    void listsLastForTheRunUntilCleared();
    void longWordInLongTextIsFlagged();
    void emptyTextEndsAtOnce();
    void checkWithoutDictionaryIsAnError();
    void suggestionsMergeDictionariesAndCustomWords();
    void addedWordIsAcceptedAtOnce();
    void wordsCheckedCountsEachWordOnce_data();
    void wordsCheckedCountsEachWordOnce();
    void sharedVerdictAnswersBeforeTheDictionaries();
    void staleSharedVerdictIsNeverUsed_data();
    void staleSharedVerdictIsNeverUsed();
    void controlsOfOtherDictionariesNeverShareVerdicts();
    void sharedDictionariesAnswerForTheControl();
    void ignoredWordsAreNotLookedUp();

private:
    // A control over English with an empty custom dictionary in `dir`.
    bool openEnglish(SpellControl& control, const TempProgramDir& dir);
};

// The && chain fixes the order: the empty file must exist before OpenCustom reads it, and a failed
// step skips the rest. Callers declare `dir` before the control, so the control is destroyed first
// and its custom file is there for as long as it may write to it.
bool TestSpellControl::openEnglish(SpellControl& control, const TempProgramDir& dir)
{
    return control.OpenStandard(ShippedManifest("English.vtd")) && dir.write("custom1.vtc", "")
        && control.OpenCustom(dir.path("custom1.vtc"));
}

void TestSpellControl::englishPageFlagsOnlyUnknownWords()
{
    REQUIRE_MANIFEST("English.vtd");
    QFile page(QStringLiteral(VERISCRIBE_FIXTURES "/spelling/english_page.txt"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    SpellControl control;
    QVERIFY2(control.OpenStandard(ShippedManifest("English.vtd")), qPrintable(control.ResultMessage()));
    control.SetIgnoreFullCaps(true);
    control.SetIgnorePartialNumbers(true);
    // The list is in text order and keeps the capitals of the page, hence "Accomodation" with its
    // capital A.
    QCOMPARE(FlaggedWords(control, text), QStringList({ "recieve", "Accomodation" }));
    // Collecting flagged words decides nothing about them, so the result must equal the input,
    // line ends and punctuation included.
    QCOMPARE(control.ResultText(), text);
}

void TestSpellControl::languagesCheckTheirSentences_data()
{
    QTest::addColumn<QString>("manifest");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("flagged");
    QTest::newRow("German") << "German.vtd"
                            << "Die Straße vor unserem Haus ist schön grün, aber das Wetter ist schlechtt."
                            << QStringList { "schlechtt" };
    // The curly apostrophes in L’élève and aujourd’hui are part of the test: neither word may be
    // flagged because of them.
    QTest::newRow("French") << "French.vtd"
                            << "L’élève a reçu aujourd’hui une très belle lettrre de sa grand-mère."
                            << QStringList { "lettrre" };
    QTest::newRow("Italian") << "Italian.vtd"
                             << "Il ragazzo è andato a scuola perché c'era il sole e la città era bellisima."
                             << QStringList { "bellisima" };
    // This row and the next mirror each other: every spelling accepted here is the one flagged or
    // replaced there, which shows that the two manifests do not load the same words.
    QTest::newRow("British") << "British.vtd"
                             << "The colour of the organisation's flag is grey; the color isn't."
                             << QStringList { "color" };
    QTest::newRow("American") << "American.vtd"
                              << "The color of the organization's flag is gray; the colour isn't."
                              << QStringList { "colour" };
}

void TestSpellControl::languagesCheckTheirSentences()
{
    QFETCH(QString, manifest);
    QFETCH(QString, sentence);
    QFETCH(QStringList, flagged);
    REQUIRE_MANIFEST(manifest);
    SpellControl control;
    QVERIFY2(control.OpenStandard(ShippedManifest(manifest)), qPrintable(control.ResultMessage()));
    QCOMPARE(FlaggedWords(control, sentence), flagged);
}

void TestSpellControl::wordRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ignoreCaps");
    QTest::addColumn<bool>("ignoreNumbers");
    QTest::addColumn<QStringList>("flagged");
    const QStringList none;
    QTest::newRow("references") << "a&nbsp;b &mdash; &#8212; &#x2014; &copy;&amp;&lt;tag&gt;" << false
                                << false << none;
    // Five ways to write an apostrophe as a reference, named, decimal and hexadecimal. Each has to
    // join the letters around it: if one separated them, pieces such as "doesn" would be looked up
    // and flagged.
    QTest::newRow("apostrophe references join")
        << "doesn&rsquo;t can&#8217;t it&#39;s we&apos;re isn&#x2019;t" << false << false << none;
    // The flagged word comes back as it is written in the text, reference included, and not in the
    // decoded form that is looked up.
    QTest::newRow("apostrophe reference in unknown word")
        << "doesn&rsquo;tt" << false << false << QStringList { "doesn&rsquo;tt" };
    QTest::newRow("curly apostrophes") << "don’t won’t they’re" << false << false << none;
    QTest::newRow("soft hyphen") << "spel&shy;ling hyphen\u00ADation" << false << false << none;
    // A reference that is not an apostrophe or a soft hyphen ends the word, even when it stands
    // for a letter: "caf&eacute;" leaves "caf", which is flagged, while "tea&amp;coffee" gives two
    // known words.
    QTest::newRow("other reference separates")
        << "caf&eacute; tea&amp;coffee" << false << false << QStringList { "caf" };
    // The addresses hold unknown words such as "exmaple" and "zzq", so the row passes only if each
    // address is skipped whole, up to the comma, space or full stop that ends it.
    QTest::newRow("URLs")
        << "see http://exmaple.com/a-b?c=d&amp;e, https://x.y/zzq ftp://qq.rr and www.qwzx.org." << false
        << false << none;
    QTest::newRow("e-mail") << "mail jnoe.doe@exmaple.com or <qwzx@xyzzy.co.uk>" << false << false << none;
    QTest::newRow("host names") << "visit exmaple.com or qwzx.org.uk today" << false << false << none;
    QTest::newRow("caps ignored") << "NASA QWZX and the BBCX" << true << false << none;
    QTest::newRow("caps checked") << "NASA QWZX" << false << false << QStringList { "QWZX" };
    // With the option on, words that mix letters and digits pass. The next row turns it off:
    // "qw2zx" is flagged then, but the plain number 2024 still is not.
    QTest::newRow("digits ignored") << "mp3 3dxq qw2zx 2024 10:30" << false << true << none;
    QTest::newRow("digits checked") << "qw2zx 2024" << false << false << QStringList { "qw2zx" };
    // A compound with an unknown part is flagged as a whole: the result is "well-knwon", not
    // "knwon".
    QTest::newRow("hyphenated compound")
        << "a well-known long-term plan, a well-knwon one" << false << false << QStringList { "well-knwon" };
    QTest::newRow("quotes and punctuation")
        << "\"Hello,\" she said (quietly) -- 'yes'." << false << false << none;
    QTest::newRow("unknown words") << "Teh quik fox" << false << false << QStringList { "Teh", "quik" };
}

void TestSpellControl::wordRules()
{
    QFETCH(QString, text);
    QFETCH(bool, ignoreCaps);
    QFETCH(bool, ignoreNumbers);
    QFETCH(QStringList, flagged);
    REQUIRE_MANIFEST("English.vtd");
    SpellControl control;
    QVERIFY(control.OpenStandard(ShippedManifest("English.vtd")));
    control.SetIgnoreFullCaps(ignoreCaps);
    control.SetIgnorePartialNumbers(ignoreNumbers);
    QCOMPARE(FlaggedWords(control, text), flagged);
}

void TestSpellControl::decisionsFollowTheProtocol()
{
    REQUIRE_MANIFEST("English.vtd");
    TempProgramDir dir;
    SpellControl control;
    QVERIFY(openEnglish(control, dir));
    QStringList events;
    // The events are recorded under the numbers 8, 12 and 9, so that one list shows both their
    // order and what the control reports while each callback runs. The lambdas read the control at
    // that moment, which is why its word and replacement must be set before the callback is
    // called.
    control.onWordFlagged = [&] { events << "8:" + control.MisspelledWord(); };
    control.onReplacing = [&] { events << "12:" + control.CurrentWord() + ">" + control.Replacement(); };
    control.onCheckDone = [&] { events << "9"; };

    const QString text = "Teh quik brown fox jumpd.";
    // This call runs the check as far as "Teh". There is no Next before the first decision, and a
    // callback set after this line would miss the first event.
    control.SetCheckText(text);
    QCOMPARE(control.CheckStatus(), SpellControl::kStatusUnknownWord);
    QCOMPARE(control.WordPosition(), 0);
    control.SetReplacement("The");
    QVERIFY(control.ApplyReplacement());
    QVERIFY(!control.ApplyReplacement()); // the word is already replaced

    QCOMPARE(control.Next(), SpellControl::kStatusUnknownWord);
    QCOMPARE(control.MisspelledWord(), QString("quik"));
    // Positions count from 0 in the text as it was given: "quik" follows three letters and a
    // space, so it is at 4. The word "jumpd" below is at 19.
    QCOMPARE(control.WordPosition(), 4);
    // Setting the status to 0 without a replacement leaves the word as it is: "quik" is still in
    // the result, and the change count does not move.
    control.SetCheckStatus(0); // ignore once

    QCOMPARE(control.Next(), SpellControl::kStatusUnknownWord);
    QCOMPARE(control.MisspelledWord(), QString("jumpd"));
    QCOMPARE(control.WordPosition(), 19);
    control.SetReplacement("jumped over it"); // not checked again
    QVERIFY(control.ApplyReplacement());

    QCOMPARE(control.Next(), 0);
    QCOMPARE(control.Next(), 0); // stays ended, no second event 9
    QCOMPARE(control.ResultText(), QString("The quik brown fox jumped over it."));
    // Three words were flagged but only "Teh" and "jumpd" were replaced; the refused second
    // ApplyReplacement did not count either.
    QCOMPARE(control.ChangeCount(), 2);
    QCOMPARE(
        events, QStringList({ "8:Teh", "12:Teh>The", "8:quik", "8:jumpd", "12:jumpd>jumped over it", "9" }));
    QCOMPARE(control.CurrentWord(), QString("jumpd")); // the last flagged word stays for the caller
}

void TestSpellControl::changeAllReplacesLaterOccurrencesAndCounts()
{
    REQUIRE_MANIFEST("English.vtd");
    SpellControl control;
    QVERIFY(control.OpenStandard(ShippedManifest("English.vtd")));
    int replacing = 0;
    control.onReplacing = [&] { ++replacing; };
    control.SetCheckText("teh cat, teh dog and teh bird");
    QCOMPARE(control.MisspelledWord(), QString("teh"));
    control.SetReplacement("the");
    // ListAction pairs the flagged word with the replacement set just before, so SetReplacement
    // has to come first. It covers later occurrences; the one flagged now is still replaced by
    // ApplyReplacement.
    QVERIFY(control.ListAction(SpellControl::kChangeAll));
    QVERIFY(control.ApplyReplacement());
    QCOMPARE(control.Next(), 0);
    QCOMPARE(control.ResultText(), QString("the cat, the dog and the bird"));
    // One change comes from ApplyReplacement and two from Next, which replaces the other two "teh"
    // without stopping. onReplacing is called for all three.
    QCOMPARE(control.ChangeCount(), 3);
    QCOMPARE(replacing, 3);

    // The next text of the run: replaced without a flag; the count starts again.
    control.SetCheckText("and teh end");
    QCOMPARE(control.CheckStatus(), 0);
    QCOMPARE(control.ResultText(), QString("and the end"));
    QCOMPARE(control.ChangeCount(), 1);
}

void TestSpellControl::listsLastForTheRunUntilCleared()
{
    REQUIRE_MANIFEST("English.vtd");
    SpellControl control;
    QVERIFY(control.OpenStandard(ShippedManifest("English.vtd")));
    control.SetCheckText("qwzx one");
    // The word put on the list is the one the check stopped at, here "qwzx". The list outlives the
    // text, so the next check passes both occurrences.
    QVERIFY(control.ListAction(SpellControl::kIgnoreAll));
    QCOMPARE(control.Next(), 0);
    QCOMPARE(FlaggedWords(control, "more qwzx and qwzx"), QStringList());
    QVERIFY(!control.ListAction(7));
    QCOMPARE(control.ResultCode(), int(vs::kSpellInvalidArgument));

    control.ClearCommonIRList();
    QCOMPARE(FlaggedWords(control, "more qwzx"), QStringList({ "qwzx" }));

    // With counts not cleared per text, the caller owns the count.
    control.SetClearCounts(0);
    // The count starts at 5 and SetCheckText leaves it alone, so one replacement makes 6. With the
    // default seen in the Change All test, it would be 1.
    control.SetChangeCount(5);
    control.SetCheckText("zzqx");
    control.SetReplacement("x");
    QVERIFY(control.ApplyReplacement());
    QCOMPARE(control.ChangeCount(), 6);
}

void TestSpellControl::longWordInLongTextIsFlagged()
{
    REQUIRE_MANIFEST("English.vtd");
    SpellControl control;
    QVERIFY(control.OpenStandard(ShippedManifest("English.vtd")));
    const QString longWord = QString("abcdefghij").repeated(6);
    QString text = QString("the cat sat ").repeated(400);
    // 400 times 12 characters puts the long word at 4800, far enough into the text to show that
    // the position counts from its start.
    const int position = int(text.size());
    text += longWord;
    // After the word the text has 4860 characters; 833 times " dog" brings it to exactly 8192. The
    // padding below then adds no spaces, and the full stop makes 8193. Another word length would
    // need the padding to reach the same size.
    while (text.size() + 4 <= 8192)
        text += " dog";
    text += QString(8192 - text.size(), u' ') + ".";
    QCOMPARE(text.size(), 8193);
    int flaggedEvents = 0;
    int progress = 0;
    control.onWordFlagged = [&] { ++flaggedEvents; };
    control.onProgress = [&] { ++progress; };
    control.SetCheckText(text);
    QCOMPARE(control.CheckStatus(), SpellControl::kStatusLongWord);
    // The 60 letters come back in one piece and from one event, so the word was not cut up on its
    // way through the check.
    QCOMPARE(control.MisspelledWord(), longWord);
    QCOMPARE(control.WordPosition(), position);
    QCOMPARE(flaggedEvents, 1);
    QVERIFY(progress > 0);
    QCOMPARE(control.Next(), 0);
    QCOMPARE(control.ResultText(), text);

    // A long word that a dictionary would accept piece by piece is still flagged.
    control.SetCheckText(QString("the").repeated(20));
    QCOMPARE(control.CheckStatus(), SpellControl::kStatusLongWord);
}

void TestSpellControl::emptyTextEndsAtOnce()
{
    REQUIRE_MANIFEST("English.vtd");
    SpellControl control;
    QVERIFY(control.OpenStandard(ShippedManifest("English.vtd")));
    int done = 0;
    control.onCheckDone = [&] { ++done; };
    // A null text, one of white space only, and one with a reference, a number and dashes but no
    // word to look up: all three end inside SetCheckText.
    for (const QString& text : { QString(), QString("   \r\n"), QString("&nbsp; 42 --") }) {
        control.SetCheckText(text);
        QCOMPARE(control.CheckStatus(), 0);
        QCOMPARE(control.ResultText(), text);
        QCOMPARE(control.Next(), 0);
    }
    // One event for each text: the Next calls after the end raise no further one.
    QCOMPARE(done, 3);
}

void TestSpellControl::checkWithoutDictionaryIsAnError()
{
    TempProgramDir dir;
    SpellControl control;
    QVERIFY(dir.write("words.vtc", "hello\r\n"));
    QVERIFY(control.OpenCustom(dir.path("words.vtc")));
    control.SetCheckText("hello world");
    QVERIFY(control.CheckStatus() > 0);
    // A custom dictionary alone is not enough to check with, even though it knows "hello". The
    // status is positive, and Next repeats it instead of going on.
    QCOMPARE(control.Next(), control.CheckStatus());
    QCOMPARE(control.ResultCode(), int(vs::kSpellNoDictionary));
}

void TestSpellControl::suggestionsMergeDictionariesAndCustomWords()
{
    REQUIRE_MANIFEST("English.vtd");
    TempProgramDir dir;
    SpellControl control;
    QVERIFY(openEnglish(control, dir));

    control.SetSuggestWord("recieve");
    QVERIFY(control.SuggestionCount() > 0);
    QVERIFY(control.SuggestionCount() <= 10);
    QCOMPARE(control.Suggestion(1), QString("receive"));
    // Suggestions are numbered from 1 to SuggestionCount; an index on either side of that range
    // gives an empty string.
    QCOMPARE(control.Suggestion(0), QString());
    QCOMPARE(control.Suggestion(control.SuggestionCount() + 1), QString());
    const QStringList all = control.Suggestions();
    // A set drops duplicates, so equal sizes mean that no suggestion is listed twice.
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());

    control.SetSuggestWord("coulor"); // both spellings, from both dictionaries
    QVERIFY2(control.Suggestions().contains("color") && control.Suggestions().contains("colour"),
        qPrintable(control.Suggestions().join(',')));

    control.SetMaxSuggestions(2);
    control.SetSuggestWord("helo");
    QCOMPARE(control.SuggestionCount(), 2);
    control.SetMaxSuggestions(10);

    // AddToCustom takes the current misspelled word, which can be set by hand without a check. The
    // -1 names the first custom dictionary, the one openEnglish opened.
    control.SetMisspelledWord("Veriscribe");
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -1));
    control.SetSuggestWord("Veriscrbe");
    QVERIFY2(control.Suggestions().contains("Veriscribe"), qPrintable(control.Suggestions().join(',')));
}

void TestSpellControl::addedWordIsAcceptedAtOnce()
{
    REQUIRE_MANIFEST("English.vtd");
    TempProgramDir dir;
    SpellControl control;
    QVERIFY(openEnglish(control, dir));
    QCOMPARE(FlaggedWords(control, "qwzxy and doesn’tqz"), QStringList({ "qwzxy", "doesn’tqz" }));
    // The check stops at "qwzxy", which makes it the word that AddToCustom adds.
    control.SetCheckText("say qwzxy");
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -1));
    control.SetMisspelledWord("doesn&rsquo;tqz");
    QVERIFY(control.AddToCustom(SpellControl::kAddAccepted, -1));
    // Both words were flagged above, so adding them must also undo the verdicts reached then. The
    // lower-case entry covers "Qwzxy" and "QWZXY" too.
    QCOMPARE(FlaggedWords(control, "qwzxy Qwzxy QWZXY doesn’tqz"), QStringList());
    // One word per line, ended by CR LF. The reference &rsquo; is stored as a plain apostrophe, so
    // the curly form in the text finds the same entry.
    QCOMPARE(dir.read("custom1.vtc"), QByteArray("qwzxy\r\ndoesn'tqz\r\n"));
}

void TestSpellControl::wordsCheckedCountsEachWordOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::newRow("no flagged word") << "the cat sat on the mat" << 6;
    // Six words, three of them flagged. A stop must not make a word count twice when the check
    // goes on, nor lose the last one when the text ends right after it.
    QTest::newRow("flagged words, the last one ending the text") << "Teh cat sat on teh mnue" << 6;
    // Seven pieces stand between the spaces and six are counted, although both ignore options are
    // on.
    QTest::newRow("compounds, numbers and capitals") << "a well-known NASA page, 42 times, 2nd" << 6;
    QTest::newRow("empty") << "" << 0;
}

void TestSpellControl::wordsCheckedCountsEachWordOnce()
{
    QFETCH(QString, text);
    QFETCH(int, words);
    REQUIRE_MANIFEST("English.vtd");
    TempProgramDir dir;
    SpellControl control;
    QVERIFY(openEnglish(control, dir));
    control.SetIgnoreFullCaps(true);
    control.SetIgnorePartialNumbers(true);
    FlaggedWords(control, text);
    QCOMPARE(control.WordsChecked(), qint64(words));
    // The count runs on over the checks.
    FlaggedWords(control, text);
    QCOMPARE(control.WordsChecked(), qint64(2 * words));
}

void TestSpellControl::sharedVerdictAnswersBeforeTheDictionaries()
{
    REQUIRE_MANIFEST("English.vtd");
    TempProgramDir dir;
    SpellControl first, second;
    QVERIFY(openEnglish(first, dir));
    QVERIFY(
        second.OpenStandard(ShippedManifest("English.vtd")) && second.OpenCustom(dir.path("custom1.vtc")));
    vs::SharedWordCache verdicts;
    QVERIFY(first.Dictionaries().SetSharedVerdicts(&verdicts));
    QVERIFY(second.Dictionaries().SetSharedVerdicts(&verdicts));
    // This check fills the cache: "Teh" is published as unknown and "cat" as known.
    QCOMPARE(FlaggedWords(first, "Teh cat"), QStringList { "Teh" });
    QCOMPARE(verdicts.Find(u"Teh"), std::optional<bool>(false));
    QCOMPARE(verdicts.Find(u"cat"), std::optional<bool>(true));
    // A verdict placed there is believed: the second control does not ask its dictionaries.
    QVERIFY(verdicts.Publish(u"mnue", true));
    // No dictionary here knows "mnue"; it passes only because of the verdict published above.
    QCOMPARE(FlaggedWords(second, "Teh mnue"), QStringList { "Teh" });
    // Only verdicts are shared: Ignore All stays with the control.
    first.SetCheckText("qwzx");
    QVERIFY(first.ListAction(SpellControl::kIgnoreAll));
    QCOMPARE(FlaggedWords(first, "qwzx"), QStringList());
    QCOMPARE(FlaggedWords(second, "qwzx"), QStringList { "qwzx" });
}

void TestSpellControl::staleSharedVerdictIsNeverUsed_data()
{
    // change: what the first control does after its link was set, making `word` known.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("word");
    QTest::newRow("custom dictionary opened") << "open custom"
                                              << "Zorblat";
    QTest::newRow("word added to the custom dictionary") << "add"
                                                         << "Zorblat";
    QTest::newRow("secondary language opened") << "open German"
                                               << "Schmetterling";
    // Checked as long as only the custom dictionary knows "Zorblat", the compound is unknown. It
    // becomes known once Hunspell has the custom words and can join them with its own.
    QTest::newRow("custom words given to Hunspell") << "prepare suggestions"
                                                    << "Zorblat-dog";
}

void TestSpellControl::staleSharedVerdictIsNeverUsed()
{
    QFETCH(QString, change);
    QFETCH(QString, word);
    REQUIRE_MANIFEST("English.vtd");
    if (change == "open German")
        REQUIRE_MANIFEST("German.vtd");
    TempProgramDir dir;
    QVERIFY(dir.write("words.vtc", "Zorblat\r\n"));
    SpellControl changed, unchanged;
    QVERIFY(openEnglish(changed, dir) && openEnglish(unchanged, dir));
    // This case needs "Zorblat" in a custom dictionary of both controls before they link, since
    // both must have the same dictionaries to share one cache.
    if (change == "prepare suggestions") {
        QVERIFY(changed.OpenCustom(dir.path("words.vtc")));
        QVERIFY(unchanged.OpenCustom(dir.path("words.vtc")));
    }
    vs::SharedWordCache verdicts;
    QVERIFY(changed.Dictionaries().SetSharedVerdicts(&verdicts));
    QVERIFY(unchanged.Dictionaries().SetSharedVerdicts(&verdicts));
    // Puts the verdict "unknown" into the cache. Without it there would be nothing stale for the
    // later check to fall for.
    QCOMPARE(FlaggedWords(changed, word), QStringList { word });
    QCOMPARE(verdicts.Find(word), std::optional<bool>(false));

    if (change == "open custom") {
        QVERIFY(changed.OpenCustom(dir.path("words.vtc")));
    } else if (change == "add") {
        changed.SetMisspelledWord(word);
        QVERIFY(changed.AddToCustom(SpellControl::kAddAccepted, -1));
    } else if (change == "open German") {
        QVERIFY(changed.OpenStandard(ShippedManifest("German.vtd")));
    } else {
        changed.Dictionaries().PrepareSuggestions();
    }
    // The change must cut the link: the cache still says "unknown", and a control that went on
    // reading it would flag a word it now knows.
    QCOMPARE(changed.Dictionaries().SharedVerdicts(), nullptr);
    QCOMPARE(FlaggedWords(changed, word), QStringList());
    QVERIFY(changed.IsKnown(word));
    // The others keep their dictionaries, and the verdicts that go with them.
    QCOMPARE(verdicts.Find(word), std::optional<bool>(false));
    // In the "add" case the file that both controls opened now holds the word, yet the other
    // control still flags it.
    QCOMPARE(FlaggedWords(unchanged, word), QStringList { word });
}

void TestSpellControl::controlsOfOtherDictionariesNeverShareVerdicts()
{
    REQUIRE_MANIFEST("American.vtd");
    REQUIRE_MANIFEST("British.vtd");
    SpellControl american, british;
    QVERIFY(american.OpenStandard(ShippedManifest("American.vtd")));
    QVERIFY(british.OpenStandard(ShippedManifest("British.vtd")));
    vs::SharedWordCache verdicts;
    QVERIFY(american.Dictionaries().SetSharedVerdicts(&verdicts));
    QCOMPARE(FlaggedWords(american, "colour color"), QStringList { "colour" });
    // The cache belongs to the dictionaries that linked to it first. If the link were granted, the
    // published verdict on "color" would hide the word that the British control has to flag.
    QVERIFY(!british.Dictionaries().SetSharedVerdicts(&verdicts));
    QCOMPARE(british.Dictionaries().SharedVerdicts(), nullptr);
    QCOMPARE(FlaggedWords(british, "colour color"), QStringList { "color" });
    // A cleared cache serves whoever links first.
    verdicts.Clear();
    QVERIFY(british.Dictionaries().SetSharedVerdicts(&verdicts));
    QVERIFY(!american.Dictionaries().SetSharedVerdicts(&verdicts));
    QCOMPARE(american.Dictionaries().SharedVerdicts(), nullptr);
}

void TestSpellControl::sharedDictionariesAnswerForTheControl()
{
    ListedDictionaries shared({ "Zorblat", "it's" });
    SpellControl control;
    control.Dictionaries().SetSharedDictionaries(&shared);
    // No main dictionary of its own is needed.
    QCOMPARE(FlaggedWords(control, "Zorblat it’s mnue Zorblat"), QStringList { "mnue" });
    // Four words but three questions: the second "Zorblat" is answered from what the control
    // remembers. The curly "it’s" is asked with a plain apostrophe, or it would not match the
    // listed word.
    QCOMPARE(shared.asked, 3);
    control.SetSuggestWord("Zorblatt");
    QCOMPARE(control.Suggestions(), QStringList({ "Zorblat", "it's" }));
    control.Dictionaries().SetSharedDictionaries(nullptr);
    // Without the shared dictionaries there is no main dictionary left, so the helper returns an
    // error entry in place of flagged words.
    QVERIFY(FlaggedWords(control, "Zorblat").first().startsWith("<error"));
}

void TestSpellControl::ignoredWordsAreNotLookedUp()
{
    ListedDictionaries shared({ "word" });
    SpellControl control;
    control.Dictionaries().SetSharedDictionaries(&shared);
    control.SetIgnoreFullCaps(true);
    control.SetIgnorePartialNumbers(true);
    QCOMPARE(FlaggedWords(control, "NASA word x1 NASA"), QStringList());
    // Only "word" is looked up; "NASA" and "x1" are passed over before any dictionary is asked.
    QCOMPARE(shared.asked, 1);
    // Once the options let them through, they are looked up after all.
    control.SetIgnoreFullCaps(false);
    control.SetIgnorePartialNumbers(false);
    QCOMPARE(FlaggedWords(control, "NASA word x1 NASA"), QStringList({ "NASA", "x1", "NASA" }));
    // The second check adds two questions, "NASA" and "x1", to the one before: 1 + 2 = 3. "word"
    // and the second "NASA" are remembered, and so are the two words given to IsKnown below.
    QCOMPARE(shared.asked, 3);
    QVERIFY(!control.IsKnown("x1"));
    QVERIFY(control.IsKnown("word"));
    QCOMPARE(shared.asked, 3);
}

// Makes a main() without a GUI application, so the test needs no display. The include below brings
// in the meta-object code of the class, which has to be compiled here because the class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestSpellControl)
#include "tst_spell_control.moc"
