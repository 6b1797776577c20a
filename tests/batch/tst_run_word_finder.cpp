/*
 * Holds the batch word finder to the words an interactive run asks about on the same pages. No
 * expected words are written down: the run, with a scripted prompt recording each question,
 * supplies them. Both tests only build pages, one from a table of chosen cases and one from random
 * pieces, and hand them to Compare. That runs the fixture first, then sets up a speller and finder
 * from the same context and settings, and matches the two page by page.
 */
#include "run/run_support.h"

#include "batch/run_word_finder.h"
#include "correct/word_context.h"
#include "html/glyphs.h"
#include "html/html_references.h"
#include "spelling/dictionary_setup.h"
#include "spelling/spell_control.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using vs::FileCheck;
using vs::Finding;
using vs::FindingPlace;

namespace {

// The word a finding names, read back from its span of the decoded file: a
// text word with its inline tags left out and its letter references decoded,
// an ALT word as it stands.
QString WordAtSpan(const FileCheck& check, const Finding& finding)
{
    QString raw = check.text.mid(finding.start, finding.length);
    if (finding.place != FindingPlace::Text)
        return raw;
    // Tags go before references are decoded, so a decoded < can't be taken for the start of a tag.
    // For example, caf<b>&eacute;</b> becomes caf&eacute; and then café.
    raw.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return vs::DecodeHtml(raw);
}

// Pieces of real pages that put the word loop to work: words split by inline
// tags, references, ALT values over line ends, skipped elements, stray < and &.
const char* const kPieces[] = { "Teh ", "mnue", "caf&eacute; ", "&Eacute;xtra ", "spe<b>ll</b>ing ",
    "wr<i>o</i>d ", "<p>", "</p>", "\n", "\r\n", "<img src=x alt=\"a pictre\">", "<img\nalt='wrod mnue'>",
    "<script>qwzx<b>y</script>", "<pre>zqxj</pre>", "<code>mnue</code>", "<!-- qwzx -->", "<b>", "</b>",
    "<a href=x>", "</a>", "the ", "quick ", "&amp; ", "&nbsp;", "&#233;t&eacute; ", "<br>", "\t", "it's ",
    "don&rsquo;t ", "WRODD ", "wrod2 ", "re-cieve ", "<em>ATV</em> ", "caf<b>&eacute;</b> ",
    "<div spellcheck=\"false\">qwzx</div>", "<tt>qq</tt>", "<img alt=Tset>", "<", ">", "&", ";",
    "www.exmple.com ", "caf\xc3\xa9 ", "\xf0\x9f\x98\x80", "recieve, " };

} // namespace

class TestRunWordFinder : public QObject {
    Q_OBJECT

private slots:
    void findsWhatTheRunAsksAbout_data();
    void findsWhatTheRunAsksAbout();
    void spansHoldTheirWords();

private:
    // The words a run flags in each page, every one ignored, against what the
    // finder finds in it, both with the settings `options` set.
    static void Compare(const QByteArrayList& pages, const QList<std::pair<QString, QString>>& options);
};

void TestRunWordFinder::findsWhatTheRunAsksAbout_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("skipCode");
    QTest::addColumn<bool>("checkAlt");

    QTest::newRow("plain") << QByteArray("<p>Teh mnue caf&eacute; &Eacute;xtra</p>\n") << false << true;
    QTest::newRow("joined across inline tags")
        << QByteArray("<p>spe<b>ll</b>ing Te<b>h</b> <i>mn</i>ue caf<b>&eacute;</b> x</p>\n") << false
        << true;
    QTest::newRow("after a word with embedded tags")
        << QByteArray("<p><em>ATV</em> caf&eacute; &Eacute;xtra mnue</p>\n") << false << true;
    QTest::newRow("ALT values over CR LF")
        << QByteArray("x\r\n<img\r\nalt='a\r\nmnue wrod' src=x>\r\n<p>Teh") << false << true;
    QTest::newRow("ALT off") << QByteArray("<img alt='mnue'><p>wrod</p>\n") << false << false;
    QTest::newRow("unterminated ALT at the end")
        << QByteArray("<p>x</p>\n<img alt=\"a mnue") << false << true;
    // Of the four misspelled words only wrod stands outside the pre, script and tt elements.
    QTest::newRow("code skipped") << QByteArray("<pre>mnue</pre><script>qwzx</script><tt>zqxj</tt> wrod\n")
                                  << true << true;
    QTest::newRow("mixed line ends") << QByteArray("<p>mnue\r\nwrod\n<b>Te</b>h\r\n") << false << true;
    // The bytes e9 and ef, each followed by a plain ASCII character, are not valid UTF-8 here, so
    // the page can't be decoded as that.
    QTest::newRow("Windows-1252") << QByteArray("<p>caf\xe9 mnue na\xefve wrod\n") << false << true;
    // The misspelling comes only after 9004 bytes, behind one unbroken word of 9000 letters.
    QTest::newRow("long text run") << (QByteArray("<p>") + QByteArray(9000, 'a') + " mnue\n") << false
                                   << true;
}

void TestRunWordFinder::findsWhatTheRunAsksAbout()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, skipCode);
    QFETCH(bool, checkAlt);
    REQUIRE_AMERICAN();
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    Compare({ page },
        { { QStringLiteral("Skip code and preformatted text"), skipCode ? yes : no },
            { QStringLiteral("Check ALT attributes of IMG tags"), checkAlt ? yes : no } });
}

void TestRunWordFinder::spansHoldTheirWords()
{
    REQUIRE_AMERICAN();
    // The fixed seed gives the same 200 pages every time, so a failure can be repeated. Adding or
    // reordering pieces changes the pages.
    QRandomGenerator random(13);
    const int pieces = int(std::size(kPieces));
    QByteArrayList pages;
    for (int i = 0; i < 200; ++i) {
        QByteArray page;
        // The upper bound is exclusive, so a page has 1 to 39 pieces. They are joined with nothing
        // between them: mnue drawn twice in a row makes the single word mnuemnue, and tags may
        // stay unclosed.
        for (int k = random.bounded(1, 40); k > 0; --k)
            page += kPieces[random.bounded(pieces)];
        pages << page;
    }
    Compare(pages, {});
}

// A failed QVERIFY or QCOMPARE returns from this function only, not from the test that called it.
// Both tests therefore call it as their last step.
void TestRunWordFinder::Compare(
    const QByteArrayList& pages, const QList<std::pair<QString, QString>>& options)
{
    RunFixture f;
    // Suggestions cost a Hunspell search per flagged word and decide nothing here.
    f.option(QStringLiteral("Always Suggest Alternatives"), QStringLiteral("No"));
    // The options must be set before the run; the finder's own options are read back from the
    // settings further down, so that both sides work alike.
    for (const auto& [key, value] : options)
        f.option(key, value);
    QList<std::pair<QString, QByteArray>> files;
    // The index is padded to three digits, p000.htm to p199.htm for the random pages, which gives
    // each page its own key in the comparison.
    for (qsizetype i = 0; i < pages.size(); ++i)
        files.append({ QStringLiteral("p%1.htm").arg(i, 3, 10, QLatin1Char('0')), pages[i] });
    f.pages(files);
    f.run();
    QHash<QString, QStringList> asked; // by the file the context caption names
    for (const ScriptedPrompt::Shown& shown : f.prompt.shown) {
        // The 5 skips the four spaces and the opening bracket, and the final - 1 drops the closing
        // one. In "x    (p.htm)", 12 characters long, open is 6 and the 5 characters from there
        // are p.htm.
        const qsizetype open = shown.caption.indexOf(QLatin1String("    (")) + 5;
        asked[shown.caption.mid(open, shown.caption.size() - open - 1)] << shown.word;
    }

    vs::SpellControl control;
    QString stage;
    QVERIFY(vs::InitSpeller(f.ctx, control, true, stage));
    vs::FinderOptions finderOptions;
    const auto setting = [&](const QString& key, const QString& byDefault) {
        return f.ctx.settings.ReadINI(QStringLiteral("Veriscribe"), key, byDefault) == QLatin1String("Yes");
    };
    finderOptions.checkAlt
        = setting(QStringLiteral("Check ALT attributes of IMG tags"), QStringLiteral("Yes"));
    finderOptions.checkAttributes = setting(QStringLiteral("Check attribute text"), QStringLiteral("Yes"));
    finderOptions.skipMarked
        = setting(QStringLiteral("Skip text marked not to be checked"), QStringLiteral("Yes"));
    finderOptions.skipCode = setting(QStringLiteral("Skip code and preformatted text"), QStringLiteral("No"));
    vs::RunWordFinder finder(control, finderOptions);
    // Without the line of context a finder finds the same, context left empty.
    vs::FinderOptions noContext = finderOptions;
    noContext.context = false;
    vs::RunWordFinder bare(control, noContext);
    // Both finders are reused for all pages, so anything carried over from one page to the next
    // would show up as a difference.
    for (const auto& [name, page] : files) {
        const FileCheck check = finder.Find(page);
        QCOMPARE(int(check.status), int(FileCheck::Status::Ok));
        const FileCheck without = bare.Find(page);
        QCOMPARE(without.findings.size(), check.findings.size());
        QCOMPARE(without.words, check.words);
        for (size_t i = 0; i < check.findings.size(); ++i) {
            const Finding& a = check.findings[i];
            const Finding& b = without.findings[i];
            QVERIFY(!a.context.isEmpty() && b.context.isEmpty());
            QVERIFY(a.word == b.word && a.start == b.start && a.length == b.length && a.place == b.place
                && a.lang == b.lang && a.attribute == b.attribute && a.element == b.element);
        }
        QStringList found;
        qsizetype last = 0;
        for (const Finding& finding : check.findings) {
            found << finding.word;
            QVERIFY2(WordAtSpan(check, finding) == finding.word, page.constData());
            // Findings must come in the order of the text; equal starts are allowed.
            QVERIFY(finding.start >= last);
            last = finding.start;
        }
        // The run asks about an ALT value before the text in front of its tag.
        QStringList words = asked.value(f.page(name));
        // Sorting drops the order but keeps repeats, so a word asked about twice must be found
        // twice. A page the run asked nothing about gives an empty list, and the finder must then
        // find nothing.
        std::sort(words.begin(), words.end());
        std::sort(found.begin(), found.end());
        QVERIFY2(found == words, page.constData());
    }
}

QTEST_GUILESS_MAIN(TestRunWordFinder)
#include "tst_run_word_finder.moc"
