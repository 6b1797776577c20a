/*
 * Runs small pages through the checker and compares the words the scripted prompt was asked about
 * with those that the language in force at each place should leave unknown. Haus serves as the
 * probe: German knows it and American English does not, so it is asked about exactly where German
 * is not in force. Asked() does the run for the plain cases, and the other tests set options,
 * answers or hooks on the RunFixture before they run it, since these steer the run. Tests that
 * need German are skipped where its dictionary cannot be read.
 */
#include "run_support.h"

#include "options/option_keys.h"

#include <QtTest>

// The page's own language in a run: lang and xml:lang choose the
// dictionary of the text and the attributes inside, over a site checked in
// American English.
class TestPageLang : public QObject {
    Q_OBJECT

private slots:
    void wordsAsked_data();
    void wordsAsked();
    void optionOff();
    void missingDictionaryOncePerPage();
    void captionNamesTheLanguage();
    void addedWordHoldsInEveryLanguage();
    void changeToAGermanWord();
};

namespace {

// Reads the manifest in the source tree; a result code other than kSpellOk counts as not
// installed.
bool GermanInstalled()
{
    vs::DictionaryManifest m;
    return vs::ReadDictionaryManifest(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries/German.vtd"), &m)
               .code
        == vs::kSpellOk;
}

// This is a macro because QSKIP returns from the function it stands in: inside a helper function
// it would leave only the helper, and the test would run on. The do-while makes it a single
// statement.
#define REQUIRE_GERMAN()                                                                                     \
    do {                                                                                                     \
        REQUIRE_AMERICAN();                                                                                  \
        if (!GermanInstalled())                                                                              \
            QSKIP("Hunspell de_DE is not installed (hunspell-de-de)");                                       \
    } while (false)

// Gives the words asked in page order with repeats kept. A page that did not come back byte for
// byte gives a marker instead, so the comparison in the caller fails with a readable reason.
QString Asked(RunFixture& f, const QByteArray& page)
{
    const QByteArray back = RunPage(f, page);
    if (back != page)
        return QStringLiteral("<page changed>");
    return f.prompt.words().join(QLatin1Char('|'));
}

} // namespace

void TestPageLang::wordsAsked_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("asked");
    // Haus passes inside the block and is asked about after it, so the end tag brings the main
    // language back.
    QTest::newRow("German block") << QByteArray(
        "<p>Hello wrold</p>\n<div lang=\"de\"><p>Das Haus ist sch\xc3\xb6n, Fehlerr.</p></div>\n"
        "<p>Haus recieve</p>\n") << "wrold|Fehlerr|Haus|recieve";
    QTest::newRow("whole page") << QByteArray("<html lang=\"de-DE\"><body><p>Haus Fehlerr</p></body></html>")
                                << "Fehlerr";
    QTest::newRow("xml:lang") << QByteArray("<p xml:lang=\"de\">Haus Fehlerr</p><p>Haus</p>")
                              << "Fehlerr|Haus";
    QTest::newRow("a region of the main language stays American")
        << QByteArray("<p lang=\"en-GB\">colour wrold</p>") << "colour|wrold";
    // The title is checked in the language of its own element. The literal is split because a
    // hexadecimal escape takes in every hex digit that follows, and the next letter is an e.
    QTest::newRow("attributes of a lang element") << QByteArray("<p lang=\"de\" title=\"Gr\xc3\xbc\xc3\x9f"
                                                                "e Fehlerr\">Haus</p><p title=\"Haus\">x</p>")
                                                  << "Fehlerr|Haus";
    // An input has no end tag, so its language covers its own attributes and must not run on into
    // the text after it.
    QTest::newRow("a void element's lang is its own")
        << QByteArray("<p><input type=\"submit\" lang=\"de\" value=\"Haus Knopff\"> Haus</p>")
        << "Knopff|Haus";
    // Of the five, the one in the English paragraph and the one after the outer end tag are asked
    // about. The inner div has no language of its own, and its end tag must not close the German
    // scope.
    QTest::newRow("nested and ending")
        << QByteArray("<div lang=\"de\"><p lang=\"en\">Haus</p>Haus<div>Haus</div>Haus</div>Haus")
        << "Haus|Haus";
    QTest::newRow("an end tag that matches nothing")
        << QByteArray("<div lang=\"de\"><p>Haus </span>Haus</p>Haus</div>Haus") << "Haus";
    // The first word begins in German and passes although its last letter is marked English; the
    // second begins in American English and is asked about.
    QTest::newRow("a joined word takes its first letter's language")
        << QByteArray("<p lang=\"de\">Hau<b lang=\"en\">s</b></p><p>Hau<b lang=\"de\">s</b></p>") << "Haus";
    // The end tag inside the script's string is script text and must not close the div.
    QTest::newRow("a script does not end the scope")
        << QByteArray("<div lang=\"de\"><script>x = '</div>';</script><p>Haus</p></div>Haus") << "Haus";
}

void TestPageLang::wordsAsked()
{
    REQUIRE_GERMAN();
    QFETCH(QByteArray, page);
    QFETCH(QString, asked);
    RunFixture f;
    QCOMPARE(Asked(f, page), asked);
}

void TestPageLang::optionOff()
{
    REQUIRE_GERMAN();
    RunFixture f;
    f.option(vs::kKeyPageLanguage, vs::kNo);
    QCOMPARE(Asked(f, "<p lang=\"de\">Das Haus</p>"), QStringLiteral("Das|Haus"));
}

void TestPageLang::missingDictionaryOncePerPage()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    const QByteArray page = "<p lang=\"tlh\">Qapla wrold</p><p lang=\"tlh\">Qapla</p><p lang=\"!!\">x</p>";
    f.pages({ { QStringLiteral("a.htm"), page }, { QStringLiteral("b.htm"), page } });
    const QString report = f.run();
    // Checked in the main language.
    QCOMPARE(f.prompt.words().join(QLatin1Char('|')), QStringLiteral("Qapla|wrold|Qapla|Qapla|wrold|Qapla"));
    const QString line = QStringLiteral("No dictionary for language tlh; checked as English (US only)\r\n");
    // Each page names tlh on two elements, so a notice for each element would give four and one
    // for the whole run would give one.
    QCOMPARE(report.count(line), 2);
    QCOMPARE(report.count(QStringLiteral("No dictionary for language !!;")), 2);
    // The first notice has to stand before the second page is named, thus with the page it belongs
    // to.
    QVERIFY2(report.indexOf(line) < report.indexOf(f.page(QStringLiteral("b.htm"))), qPrintable(report));
    QCOMPARE(f.read(QStringLiteral("a.htm")), page);
}

void TestPageLang::captionNamesTheLanguage()
{
    REQUIRE_GERMAN();
    RunFixture f;
    QStringList captions;
    f.prompt.onWord = [&](vs::WordDecisions& d) { captions << d.strCaption; };
    RunPage(f, "<p lang=\"de\">Fehlerr</p><p>wrold</p>");
    // The language is named only where it differs from the main one.
    QCOMPARE(captions,
        (QStringList { QStringLiteral("Word Not in Dictionary - checked in Deutsch (de)"),
            QStringLiteral("Word Not in Dictionary") }));
}

// The custom dictionary serves every language: a word added in German is
// known in English at once, and kept in its file.
void TestPageLang::addedWordHoldsInEveryLanguage()
{
    REQUIRE_GERMAN();
    RunFixture f;
    f.prompt.byWord.insert(QStringLiteral("Veriskribe"), ScriptedPrompt::act(ScriptedPrompt::Add));
    RunPage(f, "<p lang=\"de\">Veriskribe</p><p>Veriskribe</p><p lang=\"de\">Veriskribe</p>");
    // The word occurs three times, in German, American English and German again; the answer at the
    // first has to settle the other two.
    QCOMPARE(f.prompt.words(), QStringList { QStringLiteral("Veriskribe") });
    QVERIFY(f.dir.read(QStringLiteral("custom1.vtc")).contains("Veriskribe"));
}

// A German replacement is known in German: nobody is asked whether to use it,
// and only the word's bytes change.
void TestPageLang::changeToAGermanWord()
{
    REQUIRE_GERMAN();
    RunFixture f;
    // With the alert on, a replacement looked up in the wrong dictionary would raise a message,
    // and the empty message list at the end rules that out.
    f.option(vs::kKeyAlertReplace, vs::kYes);
    f.prompt.script({ ScriptedPrompt::change(QStringLiteral("Stra\u00dfe")) });
    QCOMPARE(RunPage(f, "<p lang=\"de\">Die Strase ist sch\xc3\xb6n.</p>"),
        QByteArray("<p lang=\"de\">Die Stra\xc3\x9f"
                   "e ist sch\xc3\xb6n.</p>"));
    QCOMPARE(f.desktop.texts(), QStringList());
}

QTEST_GUILESS_MAIN(TestPageLang)
#include "tst_page_lang.moc"
