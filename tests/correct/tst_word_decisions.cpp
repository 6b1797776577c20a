/*
 * Runs whole spelling checks over small pages and compares what was asked, what was written and
 * what was stored. A test sets options, fills the scripted prompt with answers, writes the pages
 * and starts the run; afterwards it reads the prompt's record of words, the desktop's messages,
 * the pages and the word lists. Options, answers and pages must be in place before the run, which
 * takes the answers as it meets unknown words. The number of scripted answers can differ from the
 * number of words asked, because a refused answer uses up one without showing the word again.
 */
#include "../run/run_support.h"

#include "correct/capitalized_add.h"
#include "spelling/spell_control.h"

#include <QtTest>

// Lets lists of scripted answers be a column type in the data tables below, which keep their
// values by meta type.
Q_DECLARE_METATYPE(ScriptedPrompt::Answer)

// What the Word Not in Dictionary dialog shows and what its decisions do,
// driven through whole runs with a scripted person.
class TestWordDecisions : public QObject {
    Q_OBJECT

private slots:
    void withoutSuggestionsTheButtonsDelete();
    void suggestionsOrTheWordItself_data();
    void suggestionsOrTheWordItself();
    void contextOfAPlainWord_data();
    void contextOfAPlainWord();
    void contextOfAWordWithTagsAtItsEnd();
    void unknownReplacementIsQuestioned_data();
    void unknownReplacementIsQuestioned();
    void skipFileCancelKeepsTheDialog();
    void addWithCapitalizedModes_data();
    void addWithCapitalizedModes();
    void addedWordIsAKnownReplacement();
    void failedDialogIsReported();
    void isCapitalizedWord_data();
    void isCapitalizedWord();
    void undoTakesBackTheLastDecision_data();
    void undoTakesBackTheLastDecision();
    void undoReplaysTheTagAnswersKept();
    void undoStaysInItsFile();
    void addToTheSiteWordList_data();
    void addToTheSiteWordList();
};

// The captions depend on the Change To box: while it is empty the two change buttons delete the
// word, and any text in it turns them back to Change.
void TestWordDecisions::withoutSuggestionsTheButtonsDelete()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.option("Always Suggest Alternatives", "No");
    QString captions;
    // Called for a word while its decisions can still be read and set. A failed check here leaves
    // only the lambda; captions then stays empty, and the comparison after the run fails as well.
    f.prompt.onWord = [&](vs::WordDecisions& d) {
        QCOMPARE(d.txtNew, QString());
        QCOMPARE(d.lstSuggestions, QStringList { "[No suggestions]" });
        QVERIFY(!d.suggestionsEnabled);
        captions = d.cmdChangeCaption() + "|" + d.cmdChangeAllCaption();
        // Fills the box by hand, so the second pair of captions shows that they follow the text
        // and are not fixed when the word comes up.
        d.SetChangeTo("x");
        captions += "|" + d.cmdChangeCaption() + "|" + d.cmdChangeAllCaption();
    };
    f.pages({ { "a.htm", "<p>Teh</p>" } });
    f.run();
    QCOMPARE(captions, QStringLiteral("&Delete|De&lete All|&Change|Chang&e All"));
    QCOMPARE(f.prompt.shown.first().caption, "Conte&xt View    (" + f.page("a.htm") + ")");
}

void TestWordDecisions::suggestionsOrTheWordItself_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("found");
    QTest::newRow("suggestions") << QByteArray("<p>Teh</p>") << true;
    // A string of letters close to no English word, so the dictionary has nothing to offer.
    QTest::newRow("none") << QByteArray("<p>Xqzjvkwpq</p>") << false;
}

void TestWordDecisions::suggestionsOrTheWordItself()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    QFETCH(bool, found);
    RunFixture f;
    f.pages({ { "a.htm", page } });
    f.run();
    const ScriptedPrompt::Shown& s = f.prompt.shown.first();
    // With suggestions the first one is proposed. Without them the list holds just the
    // placeholder, which must not be proposed as a replacement, so the word itself is.
    if (found) {
        QVERIFY(s.suggestions.size() > 1);
        QCOMPARE(s.proposal, s.suggestions.first());
    } else {
        QCOMPARE(s.suggestions, QStringList { "[No suggestions]" });
        QCOMPARE(s.proposal, s.word);
    }
}

void TestWordDecisions::contextOfAPlainWord_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("context");
    QTest::newRow("tabs become blanks")
        << QByteArray("<h1>Title</h1>\r\n<p>A\tbig Teh cat</p>\r\n<p>next line</p>\r\n")
        << "<h1>Title</h1>\r\n<p>A big Teh cat</p>\r\n<p>next line</p>\r\n";
    // A context that starts with a line end loses it, and the selection moves with it.
    QTest::newRow("leading line end") << QByteArray("\r\nTeh cat\r\nmore") << "Teh cat\r\nmore\r\n";
    // After the word: up to the first line end past 500 characters, at most 2000.
    QByteArray lines = "<p>Teh cat</p>\r\n";
    // A filler line is 98 letters and a line end, 100 bytes in all, and has its own letter, so a
    // context cut at the wrong line shows at once.
    for (int i = 0; i < 12; ++i)
        lines += QByteArray(98, char('a' + i)) + "\r\n";
    // "Teh" starts at 3, so the word ends at 6 and the search for a line end starts at 506.
    const qsizetype wordEnd = lines.indexOf("Teh") + 3;
    // The first line is 16 bytes long and the fillers end at 115, 215, 315, 415 and 515. The first
    // line end from 506 on is at 515, so the context is 516 characters: the word's line and five
    // of the twelve fillers.
    QTest::newRow("lines after the word")
        << lines << QString::fromLatin1(lines.left(lines.indexOf('\n', wordEnd + 500) + 1));
    const QByteArray longLine = "<p>Teh " + QByteArray(3000, 'c') + "</p>\r\n";
    // No line end comes within reach, so the cut falls 2000 characters after the word, at 2006:
    // one blank and 1999 of the 3000 letters.
    QTest::newRow("a long line after the word")
        << longLine << QString::fromLatin1(longLine.left(longLine.indexOf("Teh") + 3 + 2000));
}

void TestWordDecisions::contextOfAPlainWord()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    QFETCH(QString, context);
    RunFixture f;
    f.pages({ { "a.htm", page } });
    f.run();
    const vs::WordContextView& v = f.prompt.shown.first().context;
    QCOMPARE(v.text, context);
    // The selection counts from the start of the shown text and not of the page. When a leading
    // line end is dropped the start must move by the same amount, or the wrong letters would be
    // marked.
    QCOMPARE(v.text.mid(v.selStart, v.selLength), QStringLiteral("Teh"));
    QVERIFY(v.scrollToWord);
}

void TestWordDecisions::contextOfAWordWithTagsAtItsEnd()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.pages({ { "a.htm", "<p><B>Helo</B> x</p>\r\n" } });
    f.run();
    const vs::WordContextView& v = f.prompt.shown.first().context;
    QCOMPARE(v.text, QStringLiteral("<p><B>Helo</B> x</p>\r\n"));
    // The closing tag directly after the word stays in the context but outside the selection, so
    // only the four letters are marked.
    QCOMPARE(v.text.mid(v.selStart, v.selLength), QStringLiteral("Helo"));
}

void TestWordDecisions::unknownReplacementIsQuestioned_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<int>("questions");
    // The number is how often one use of the replacement raises the question; the test uses it
    // twice, so 1 here means two messages.
    QTest::newRow("unknown, asked") << "Thw"
                                    << "Yes" << 1;
    // A word of 51 letters, past the limit the row is named for, must be questioned like any other
    // unknown word.
    QTest::newRow("longer than 50, asked") << QString(51, QLatin1Char('a')) << "Yes" << 1;
    QTest::newRow("unknown, option off") << "Thw"
                                         << "No" << 0;
    // The option is on as in the first row, but a word in the dictionary needs no question.
    QTest::newRow("known") << "The"
                           << "Yes" << 0;
}

// No to the question keeps the dialog open (the next answer is taken), Yes changes the word.
void TestWordDecisions::unknownReplacementIsQuestioned()
{
    REQUIRE_AMERICAN();
    QFETCH(QString, replacement);
    QFETCH(QString, alert);
    QFETCH(int, questions);
    RunFixture f;
    f.option("Alert to Unrecognized Replace Words", alert);
    f.desktop.answers << vs::MsgAnswer::No << vs::MsgAnswer::Yes;
    // The first change is turned down by the No and the second goes through with the Yes. When no
    // question comes up, the first change is taken at once and the second answer is left over, as
    // the page has only one word to ask about.
    f.prompt.script({ ScriptedPrompt::change(replacement), ScriptedPrompt::change(replacement) });
    f.pages({ { "a.htm", "<p>Teh</p>" } });
    f.run();
    QCOMPARE(f.desktop.messages.size(), questions * 2);
    if (questions)
        QVERIFY(f.desktop.messages.first().text.startsWith(
            "The Change To box contains a word that is not found"));
    // Holds for all four rows: a question can delay the replacement, but in the end it is written.
    QCOMPARE(f.read("a.htm"), "<p>" + replacement.toUtf8() + "</p>");
}

void TestWordDecisions::skipFileCancelKeepsTheDialog()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    // Answers the question that Skip File raises; Cancel means the file is not skipped after all.
    f.desktop.answers << vs::MsgAnswer::Cancel;
    // The three answers go to the first "Teh", to "wrds", and to "wrds" once more after the
    // Cancel. The last "Teh" finds the script used up and takes its answer from byWord.
    f.prompt.script({ ScriptedPrompt::change("The"), ScriptedPrompt::act(ScriptedPrompt::SkipFile),
        ScriptedPrompt::act(ScriptedPrompt::Ignore) });
    f.pages({ { "a.htm", "<p>Teh wrds Teh</p>" } });
    f.prompt.byWord.insert("Teh", ScriptedPrompt::change("The"));
    f.run();
    // After Cancel the same word is ignored, and the file goes on to its end.
    QCOMPARE(f.read("a.htm"), QByteArray("<p>The wrds The</p>"));
}

void TestWordDecisions::addWithCapitalizedModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("doNotAsk");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("storedMode");
    // Both stores the word as it stands and with a small first letter.
    QTest::newRow("Both") << "Both"
                          << "Zorbex" << true << false << QStringList { "Zorbex", "zorbex" } << "Both";
    QTest::newRow("Cap") << "Cap"
                         << "Zorbex" << true << false << QStringList { "Zorbex" } << "Cap";
    // The second capital makes this word not a capitalized one, so even Both adds it in a single
    // form.
    QTest::newRow("not capitalized") << "Both"
                                     << "McZorbex" << true << false << QStringList { "McZorbex" } << "Both";
    // Yes to the question means only the capitalized form. Without "do not ask again" the mode
    // stays Ask for the next word.
    QTest::newRow("Ask, Yes") << "Ask"
                              << "Zorbex" << true << false << QStringList { "Zorbex" } << "Ask";
    // "Do not ask again" turns the reply into the stored mode: Yes becomes Cap here, and No
    // becomes Both in the next row.
    QTest::newRow("Ask, Yes, do not ask again")
        << "Ask"
        << "Zorbex" << true << true << QStringList { "Zorbex" } << "Cap";
    QTest::newRow("Ask, No, do not ask again")
        << "Ask"
        << "Zorbex" << false << true << QStringList { "Zorbex", "zorbex" } << "Both";
}

void TestWordDecisions::addWithCapitalizedModes()
{
    REQUIRE_AMERICAN();
    QFETCH(QString, mode);
    QFETCH(QString, word);
    QFETCH(bool, answerYes);
    QFETCH(bool, doNotAsk);
    QFETCH(QStringList, added);
    QFETCH(QString, storedMode);
    RunFixture f;
    f.option("Capitalized word add mode", mode);
    f.prompt.capYes = answerYes;
    f.prompt.capDoNotAsk = doNotAsk;
    f.prompt.script({ ScriptedPrompt::act(ScriptedPrompt::Add) });
    // The word is on the page twice but is expected to be asked once: after the Add it is known
    // for the rest of the run.
    f.pages({ { "a.htm", "<p>" + word.toUtf8() + " and " + word.toUtf8() + "</p>" } });
    f.run();
    QCOMPARE(f.prompt.words(), QStringList { word });
    // The capital question comes up only in mode Ask; the other two modes have already decided it.
    QCOMPARE(f.prompt.capWords, mode == "Ask" ? QStringList { word } : QStringList());
    QByteArray custom = f.dir.read("custom1.vtc");
    // The custom dictionary holds one word to a line with CR LF ends; the last line end would give
    // an empty entry, which is skipped.
    QStringList stored = QString::fromUtf8(custom).split("\r\n", Qt::SkipEmptyParts);
    for (const QString& w : added)
        QVERIFY2(stored.contains(w), qPrintable(w));
    // The form with a small first letter must be there exactly when two words were expected. For
    // "McZorbex" this looks for "mcZorbex", which must be missing.
    QCOMPARE(stored.contains(word.left(1).toLower() + word.mid(1)), added.size() == 2);
    QCOMPARE(f.ctx.settings.ReadINI("Veriscribe", "Capitalized word add mode", "?"), storedMode);
}

// A word added earlier in the run is in the custom dictionary: using it as a
// replacement raises no "not found" question.
void TestWordDecisions::addedWordIsAKnownReplacement()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    // With Cap the Add raises no question about the capital, and only the form with the capital is
    // stored, which is the one used as the replacement.
    f.option("Capitalized word add mode", "Cap");
    f.prompt.byWord.insert("Zorbex", ScriptedPrompt::act(ScriptedPrompt::Add));
    f.prompt.byWord.insert("Zorbx", ScriptedPrompt::change("Zorbex"));
    // Had the question come up it would be in the desktop's record, so the empty list of texts is
    // what proves the word was known.
    f.desktop.defaultAnswer = vs::MsgAnswer::No;
    f.pages({ { "a.htm", "<p>Zorbex Zorbx</p>" } });
    f.run();
    QCOMPARE(f.desktop.texts(), QStringList());
    QCOMPARE(f.read("a.htm"), QByteArray("<p>Zorbex Zorbex</p>"));
}

// A dialog that cannot be shown halts the run, and the person is told why.
void TestWordDecisions::failedDialogIsReported()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.script({ ScriptedPrompt::act(ScriptedPrompt::Fail) });
    f.pages({ { "a.htm", "<p>Teh</p>" } });
    f.run();
    // The complete list is compared, so the failure must be reported once and with no other
    // message, such as a summary, beside it.
    QCOMPARE(f.desktop.texts(),
        QStringList {
            "An error has occurred in the spelling module forcing a halt of the current run. Please "
            "report error code F5-0 to technical support ("
            + f.ctx.SupportAddress() + ")." });
    QCOMPARE(f.read("a.htm"), QByteArray("<p>Teh</p>"));
}

void TestWordDecisions::isCapitalizedWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("capitalized");
    // Together the rows give the rule: a plain capital letter followed by at least one letter, all
    // of them small. A lone "A" has nothing after its capital, and an accented capital or a digit
    // rules the word out.
    QTest::newRow("Paris") << "Paris" << true;
    QTest::newRow("McDonald") << "McDonald" << false;
    QTest::newRow("single letter") << "A" << false;
    QTest::newRow("accented first") << "\u00C9cole" << false;
    QTest::newRow("lower case") << "paris" << false;
    QTest::newRow("digit") << "Paris2" << false;
}

// Calls the function directly, without a run, so this test needs no dictionary and is not skipped
// where none is installed.
void TestWordDecisions::isCapitalizedWord()
{
    QFETCH(QString, word);
    QFETCH(bool, capitalized);
    QCOMPARE(vs::IsCapitalizedWord(word), capitalized);
}

void TestWordDecisions::undoTakesBackTheLastDecision_data()
{
    using P = ScriptedPrompt;
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QList<P::Answer>>("script");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("custom"); // the custom dictionary's words after the run
    // Ignore counts as a decision too: it can be taken back, and a later Undo steps over it like
    // any other.
    const P::Answer ignore = P::act(P::Ignore), undo = P::act(P::Undo);
    // "Teh" is changed, and at "wrds" the Undo takes that back. The page is checked again from its
    // start, so "Teh" is asked a second time and becomes "Ten"; both other words are then ignored.
    QTest::newRow("change") << QByteArray("<p>Teh wrds qqzz</p>\r\n")
                            << QList<P::Answer> { P::change("The"), undo, P::change("Ten"), ignore, ignore }
                            << QStringList { "Teh", "wrds", "Teh", "wrds", "qqzz" }
                            << QByteArray("<p>Ten wrds qqzz</p>\r\n") << QStringList();
    // Taking back Change All must also remove its rule for later words. If the rule stayed, the
    // last "Teh" would become "The" without being asked.
    QTest::newRow("change all: the later word is asked again")
        << QByteArray("<p>Teh wrds Teh</p>\r\n")
        << QList<P::Answer> { P::changeAll("The"), undo, ignore, ignore, P::change("Ten") }
        << QStringList { "Teh", "wrds", "Teh", "wrds", "Teh" } << QByteArray("<p>Teh wrds Ten</p>\r\n")
        << QStringList();
    // The same for Ignore All: its entry must go, or the second "wrds" would be passed over and
    // the last answer never used.
    QTest::newRow("ignore all: the later word is asked again")
        << QByteArray("<p>wrds Teh wrds</p>\r\n")
        << QList<P::Answer> { P::act(P::IgnoreAll), undo, ignore, ignore, P::change("words") }
        << QStringList { "wrds", "Teh", "wrds", "Teh", "wrds" } << QByteArray("<p>wrds Teh words</p>\r\n")
        << QStringList();
    // The second "zorbex" is asked again and the custom dictionary ends up empty, so the Undo
    // reaches both the running check and the stored list.
    QTest::newRow("add: the word leaves the custom dictionary")
        << QByteArray("<p>zorbex Teh zorbex</p>\r\n")
        << QList<P::Answer> { P::act(P::Add), undo, ignore, ignore, ignore }
        << QStringList { "zorbex", "Teh", "zorbex", "Teh", "zorbex" }
        << QByteArray("<p>zorbex Teh zorbex</p>\r\n") << QStringList();
    // At "qqzz" the first Undo takes back the Ignore and "wrds" is asked; there the second takes
    // back the change and "Teh" is asked. Seven answers therefore go with seven words shown.
    QTest::newRow("twice: back to the first word")
        << QByteArray("<p>Teh wrds qqzz</p>\r\n")
        << QList<P::Answer> { P::change("The"), ignore, undo, undo, P::change("Ten"), ignore, ignore }
        << QStringList { "Teh", "wrds", "qqzz", "wrds", "Teh", "wrds", "qqzz" }
        << QByteArray("<p>Ten wrds qqzz</p>\r\n") << QStringList();
    // At "qqzz" the Undo takes back only the change of "wrds". The Add before it is kept and
    // replayed without a question, and must not write the word a second time.
    QTest::newRow("a kept add is replayed, not asked, and stays once")
        << QByteArray("<p>zorbex wrds qqzz zorbex</p>\r\n")
        << QList<P::Answer> { P::act(P::Add), P::change("words"), undo, ignore, ignore }
        << QStringList { "zorbex", "wrds", "qqzz", "wrds", "qqzz" }
        << QByteArray("<p>zorbex wrds qqzz zorbex</p>\r\n") << QStringList { "zorbex" };
    // A correction in an attribute value writes the value's own quote as a
    // reference; the replay of a kept one must write it once, not again.
    QTest::newRow("change in an attribute, then undo it")
        << QByteArray("<p title='Teh wrds'>qqzz</p>\r\n")
        << QList<P::Answer> { P::change("Ten's"), undo, P::change("Ten's"), ignore, ignore }
        << QStringList { "Teh", "wrds", "Teh", "wrds", "qqzz" }
        << QByteArray("<p title='Ten&#39;s wrds'>qqzz</p>\r\n") << QStringList();
    // The Undo at "qqzz" takes back the Ignore of "wrds", so the change to "Ten's" before it is
    // kept and applied again. Its quote must come out as one reference, as if it had been written
    // just once.
    QTest::newRow("a kept change in an attribute is replayed once")
        << QByteArray("<p title='Teh wrds'>qqzz</p>\r\n")
        << QList<P::Answer> { P::change("Ten's"), ignore, undo, P::change("words"), ignore }
        << QStringList { "Teh", "wrds", "qqzz", "wrds", "qqzz" }
        << QByteArray("<p title='Ten&#39;s words'>qqzz</p>\r\n") << QStringList();
    // Two answers but only one word asked: a refused Undo leaves the same dialog up and the next
    // answer decides the word.
    QTest::newRow("on the first word it is refused")
        << QByteArray("<p>Teh</p>\r\n") << QList<P::Answer> { undo, P::change("The") }
        << QStringList { "Teh" } << QByteArray("<p>The</p>\r\n") << QStringList();
}

// Undo takes back the file's last decision with what it did to the lists and
// the custom dictionary; the file is checked again and the word asked again.
void TestWordDecisions::undoTakesBackTheLastDecision()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, page);
    QFETCH(QList<ScriptedPrompt::Answer>, script);
    QFETCH(QStringList, asked);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, custom);
    RunFixture f;
    // Turned off because some replacements in the rows could raise the question, and the test ends
    // by requiring that no message was shown.
    f.option("Alert to Unrecognized Replace Words", "No");
    for (const ScriptedPrompt::Answer& a : script)
        f.prompt.answers.enqueue(a);
    QList<bool> undoable;
    f.prompt.onWord = [&](vs::WordDecisions& d) { undoable << d.undoAvailable; };
    QCOMPARE(RunPage(f, page), expected);
    QCOMPARE(f.prompt.words(), asked);
    // Nothing has been decided at the first word of a run, so Undo must not be offered there.
    QVERIFY(!undoable.isEmpty() && !undoable.first());
    const QStringList words = QString::fromUtf8(f.dir.read("custom1.vtc")).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(words, custom);
    QVERIFY(f.desktop.texts().isEmpty());
}

// The embedded-tags answer of a kept change is replayed, not asked again.
void TestWordDecisions::undoReplaysTheTagAnswersKept()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.option("Alert to Unrecognized Replace Words", "No");
    // The first change goes to the word with tags and needs a tag answer; the second is taken back
    // at "wrds". After that only "Teh" and "wrds" are asked again.
    f.prompt.script({ ScriptedPrompt::change("misspelled"), ScriptedPrompt::change("The"),
        ScriptedPrompt::act(ScriptedPrompt::Undo), ScriptedPrompt::act(ScriptedPrompt::Ignore),
        ScriptedPrompt::act(ScriptedPrompt::Ignore) });
    // The exclamation mark is not in the proposed HTML, so finding it on the page proves that the
    // edited answer was replayed and not the proposal.
    f.prompt.tagAnswers.enqueue(QStringLiteral("<b>mis</b>spelled!"));
    const QByteArray page = "<p>A <b>mis</b>pelled Teh wrds</p>\r\n";
    QCOMPARE(RunPage(f, page), QByteArray("<p>A <b>mis</b>spelled! Teh wrds</p>\r\n"));
    QCOMPARE(f.prompt.words(), (QStringList { "mispelled", "Teh", "wrds", "Teh", "wrds" }));
    // The page is checked twice but the tags question is put once; a second request would mean the
    // kept answer was lost.
    QCOMPARE(f.prompt.tagRequests.size(), 1);
    // Two changes were made and one was taken back. The report counts what stands at the end, so
    // neither the undone change nor the replay may add to it.
    QVERIFY(f.spellRun().ReportText().contains("    File modified: 1 change made.\r\n"));
}

// A new file starts with nothing to undo, and an Undo there keeps what the
// person decided in the file before (its Ignore All still holds).
void TestWordDecisions::undoStaysInItsFile()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    // The refused Undo leaves the dialog up: the next answer decides the word.
    f.prompt.script(
        { ScriptedPrompt::act(ScriptedPrompt::IgnoreAll), ScriptedPrompt::act(ScriptedPrompt::Undo),
            ScriptedPrompt::change("The"), ScriptedPrompt::act(ScriptedPrompt::Undo),
            ScriptedPrompt::act(ScriptedPrompt::Ignore), ScriptedPrompt::act(ScriptedPrompt::Ignore) });
    QList<bool> undoable;
    f.prompt.onWord = [&](vs::WordDecisions& d) { undoable << d.undoAvailable; };
    f.pages({ { "a.htm", "<p>wrds</p>\r\n" }, { "b.htm", "<p>Teh wrds qqzz</p>\r\n" } });
    f.run();
    // At "Teh" the Undo is refused, so the word is listed once although it took two answers.
    // "wrds" is never asked in the second file, as the Ignore All from the first still holds, even
    // after the check of b.htm starts over.
    QCOMPARE(f.prompt.words(), (QStringList { "wrds", "Teh", "qqzz", "Teh", "qqzz" }));
    // One value for each word asked: false at the first word of a.htm and of b.htm, true at
    // "qqzz", then false again at "Teh" because the Undo took back the only decision in that file.
    QCOMPARE(undoable, (QList<bool> { false, false, true, false, true }));
    QCOMPARE(f.read("b.htm"), QByteArray("<p>Teh wrds qqzz</p>\r\n"));
}

void TestWordDecisions::addToTheSiteWordList_data()
{
    using P = ScriptedPrompt;
    QTest::addColumn<QString>("toSite"); // "Add words to the site word list"
    QTest::addColumn<QList<P::Answer>>("script");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QByteArray>("siteWords"); // the site's list after the run
    QTest::addColumn<QStringList>("custom");
    // The last line has no line end on purpose: a word appended without adding one first would run
    // into "zorblax".
    const QByteArray before = "# ours\r\nzorblax";
    const P::Answer add = P::act(P::Add), ignore = P::act(P::Ignore), undo = P::act(P::Undo);
    // The site's list must stay byte for byte as it was, still without its last line end, when the
    // word goes to the custom dictionary.
    QTest::newRow("by default, the custom dictionary")
        << "No" << QList<P::Answer> { add, ignore, ignore } << QStringList { "qwzxy", "Teh", "wrds" }
        << before << QStringList { "qwzxy" };
    // After the missing line end, in the file's own style; known at once.
    QTest::newRow("the site's list, when the option says so")
        << "Yes" << QList<P::Answer> { add, ignore, ignore } << QStringList { "qwzxy", "Teh", "wrds" }
        << QByteArray("# ours\r\nzorblax\r\nqwzxy\r\n") << QStringList();
    // The Undo removes the word but not the line end that was added in front of it, so the list
    // does not return to its exact first bytes. The second "qwzxy" is asked again at the end.
    QTest::newRow("undo takes it back out of the site's list")
        << "Yes" << QList<P::Answer> { add, undo, ignore, ignore, ignore, ignore }
        << QStringList { "qwzxy", "Teh", "qwzxy", "Teh", "wrds", "qwzxy" }
        << QByteArray("# ours\r\nzorblax\r\n") << QStringList();
    // The Undo at "wrds" takes back only the Ignore of "Teh". The Add before it is replayed, and
    // the word must be in the site's list once, not twice.
    QTest::newRow("a kept add is replayed without a second write")
        << "Yes" << QList<P::Answer> { add, ignore, undo, ignore, ignore }
        << QStringList { "qwzxy", "Teh", "wrds", "Teh", "wrds" }
        << QByteArray("# ours\r\nzorblax\r\nqwzxy\r\n") << QStringList();
}

void TestWordDecisions::addToTheSiteWordList()
{
    REQUIRE_AMERICAN();
    QFETCH(QString, toSite);
    QFETCH(QList<ScriptedPrompt::Answer>, script);
    QFETCH(QStringList, asked);
    QFETCH(QByteArray, siteWords);
    QFETCH(QStringList, custom);
    RunFixture f;
    f.option("Add words to the site word list", toSite);
    QVERIFY(QDir(f.site()).mkpath(QStringLiteral(".git")));
    QVERIFY(f.dir.write("site/words.txt", "# ours\r\nzorblax"));
    // Names words.txt as the site's own word list. Both files must be written before the run,
    // which is expected to know "zorblax" from the start.
    QVERIFY(f.dir.write("site/veriscribe.ini", "[Veriscribe]\nWords=words.txt\n"));
    for (const ScriptedPrompt::Answer& a : script)
        f.prompt.answers.enqueue(a);
    QList<bool> offered;
    f.prompt.onWord = [&](vs::WordDecisions& d) { offered << d.siteListAvailable(); };
    // "zorblax" is in none of the expected question lists, because the site's list already has it.
    // The second "qwzxy" shows whether an added word is known at once.
    const QByteArray page = "<p>qwzxy zorblax Teh wrds qwzxy</p>\r\n";
    // The scripts only add, ignore and undo, so the page must come back unchanged in all rows.
    QCOMPARE(RunPage(f, page), page);
    QCOMPARE(f.prompt.words(), asked);
    // The site's list must be on offer at every word, in the row where the option is off as well:
    // the option decides where Add writes, not whether a list exists.
    QVERIFY(!offered.contains(false));
    QCOMPARE(f.dir.read("site/words.txt"), siteWords);
    QCOMPARE(QString::fromUtf8(f.dir.read("custom1.vtc")).split("\r\n", Qt::SkipEmptyParts), custom);
    QVERIFY(f.desktop.texts().isEmpty());
}

// The scripted prompt stands in for the dialogs, so no widgets are made and the tests run without
// a display.
QTEST_GUILESS_MAIN(TestWordDecisions)
#include "tst_word_decisions.moc"
