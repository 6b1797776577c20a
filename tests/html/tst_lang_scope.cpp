/*
 * Runs small pages through the tokenizer and feeds the tags to a LangScopes, noting which language
 * holds for each piece of text. TextLanguages is the loop that joins the two; its output string is
 * what the scopes rows expect. The other tests need no page: ownAttributes asks for the language
 * of a single tag, and languageTags checks how an attribute value is reduced to a language tag.
 */
#include "html/lang_scope.h"
#include "html/reader_state.h"
#include "html/tokenizer.h"

#include <QtTest>

// The language of the text where the reader stands, as lang and xml:lang
// give it on real pages.
class TestLangScope : public QObject {
    Q_OBJECT

private slots:
    void scopes_data();
    void scopes();
    void ownAttributes_data();
    void ownAttributes();
    void languageTags_data();
    void languageTags();
};

namespace {

// Each non-blank text of the page with its language, "text=lang" ("text="
// for none), the tags taken as the run takes them.
QString TextLanguages(const QString& page, bool skipCode = false)
{
    // Script and marked contents are skipped here, so their tags arrive inside one skipped token
    // and not one by one.
    vs::ReaderState state;
    state.booSkipScript = true;
    state.booSkipCode = skipCode;
    state.booSkipMarked = true;
    state.file.Load(page.toUtf8());
    vs::LangScopes scopes;
    QStringList out;
    // The bound keeps a tokenizer that fails to report the end of data from hanging the test.
    for (int guard = 0; guard < 1000; ++guard) {
        const vs::Token token = vs::GetNextToken(state);
        const QString text = token.strText.simplified();
        // A token's text stands before its tag, so the language must be read before Take sees that
        // tag. For "a<p lang=fr>" the "a" still has the outer language.
        if (!text.isEmpty())
            out << text + QLatin1Char('=') + scopes.Current();
        if (token.IsEndOfData())
            break;
        // A skipped token holds contents and end tag in one string, which is no tag to take. Its
        // opening tag was passed with booOpensSkip set, so that no scope waits for an end tag that
        // is not delivered.
        if (!token.booSkipped)
            scopes.Take(token.strTag, token.booOpensSkip);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

void TestLangScope::scopes_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("html element") << "<html lang=\"de\"><body><p>a</p></body></html>b"
                                  << "a=de b=";
    QTest::newRow("nested and ending") << "<div lang=\"de\">a<p lang=\"fr\">b</p>c</div>d"
                                       << "a=de b=fr c=de d=";
    QTest::newRow("inherited by children") << "<div lang=\"de\"><p><b>a</b></p>b</div>c"
                                           << "a=de b=de c=";
    // The inner end tag closes the inner div only; matching the outermost one would leave "b"
    // without a language.
    QTest::newRow("same name nested") << "<div lang=\"de\"><div>a</div>b</div>c"
                                      << "a=de b=de c=";
    QTest::newRow("xml:lang") << "<p xml:lang=\"fr-CA\">a</p>b"
                              << "a=fr-CA b=";
    QTest::newRow("xml:lang before lang") << "<p lang=\"de\" xml:lang=\"fr\">a</p>"
                                          << "a=fr";
    QTest::newRow("capitals and quotes") << "<DIV LANG=de>a<P Lang='fr'>b</p>c</DIV>d"
                                         << "a=de b=fr c=de d=";
    // An empty value hides the outer language until the element ends, which differs from having no
    // attribute at all.
    QTest::newRow("empty lang is no language") << "<div lang=\"de\"><p lang=\"\">a</p>b</div>"
                                               << "a= b=de";
    QTest::newRow("end tag that matches nothing") << "<div lang=\"de\">a</span>b</div>c"
                                                  << "a=de b=de c=";
    // The end tag of the div also closes the p and the b still open inside it, so "b" has no
    // language left.
    QTest::newRow("end tag closes what opened inside") << "<div lang=\"de\"><p lang=\"fr\"><b>a</div>b"
                                                       << "a=fr b=";
    // Void elements have no end tag; a scope opened for one would spread its language over the
    // text that follows.
    QTest::newRow("void element") << "<p lang=\"de\">a<img lang=\"fr\" alt=\"\">b<br lang=\"fr\">c</p>"
                                  << "a=de b=de c=de";
    QTest::newRow("self-closing tag") << "<p lang=\"de\">a<span lang=\"fr\"/>b</p>"
                                      << "a=de b=de";
    QTest::newRow("implied end of p") << "<p lang=\"de\">a<p>b</p>c"
                                      << "a=de b= c=";
    // The second li ends the first, and the language falls back to "de" from the ul.
    QTest::newRow("implied end of li") << "<ul lang=\"de\"><li lang=\"fr\">a<li>b</ul>c"
                                       << "a=fr b=de c=";
    QTest::newRow("script does not disturb")
        << "<div lang=\"de\"><script>x = '</div><p lang=\"fr\">';</script>a</div>b"
        << "a=de b=";
    QTest::newRow("marked element sets no scope")
        << "<div lang=\"de\"><span translate=\"no\" lang=\"fr\"><i>x</i></span>a</div>b"
        << "a=de b=";
    QTest::newRow("comment does not disturb") << "<div lang=\"de\"><!-- </div> -->a</div>b"
                                              << "a=de b=";
    // Short names and long ones are kept apart; an end tag matches by name only.
    QTest::newRow("long names") << "<blockquote lang=de><figcaption lang=fr>a</FIGCAPTION>b</BlockQuote>c"
                                << "a=fr b=de c=";
    // In the second half "</abcdefgh>" meets only an open "abcdefghi". The first eight letters
    // agree but the names differ, so "e" keeps "fr".
    QTest::newRow("eight letters and nine")
        << "<abcdefgh lang=de><abcdefghi lang=fr>a</abcdefghi>b</abcdefgh>c<abcdefghi lang=fr>d</abcdefgh>e"
        << "a=fr b=de c= d=fr e=fr";
    // Only ASCII letters are folded: the end tag with the capital letter matches nothing, and "b"
    // stays "de" until the exact name comes.
    QTest::newRow("letters past ASCII keep their case") << "<x\u00e9 lang=de>a</x\u00c9>b</x\u00e9>c"
                                                        << "a=de b=de c=";
}

void TestLangScope::scopes()
{
    QFETCH(QString, page);
    QFETCH(QString, expected);
    QCOMPARE(TextLanguages(page), expected);
}

void TestLangScope::ownAttributes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own lang") << ""
                              << "<p lang=\"de\" title=\"x\">"
                              << "de";
    QTest::newRow("void element's own") << "<div lang=\"fr\">"
                                        << "<img lang=\"de\" alt=\"x\">"
                                        << "de";
    QTest::newRow("the parent's") << "<div lang=\"fr\">"
                                  << "<img alt=\"x\">"
                                  << "fr";
    QTest::newRow("none") << ""
                          << "<img alt=\"x\">"
                          << "";
}

void TestLangScope::ownAttributes()
{
    QFETCH(QString, before);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    vs::LangScopes scopes;
    if (!before.isEmpty())
        scopes.Take(before, false);
    // OfTag answers for a tag that Take has not been given, which is how an img can have its own
    // language without opening a scope.
    QCOMPARE(scopes.OfTag(tag), expected);
}

void TestLangScope::languageTags_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // "" for no tag
    QTest::newRow("primary") << "de"
                             << "de";
    QTest::newRow("region") << "de-DE"
                            << "de-DE";
    // Blanks around the value are dropped, "_" counts as "-", and the case is set to small letters
    // for the language and capitals for the region.
    QTest::newRow("case and underscore") << " EN_gb "
                                         << "en-GB";
    // The script part is read over and left out of the result, and so is the variant in a later
    // row.
    QTest::newRow("script and region") << "zh-Hant-TW"
                                       << "zh-TW";
    QTest::newRow("numeric region") << "es-419"
                                    << "es-419";
    QTest::newRow("variant") << "de-CH-1996"
                             << "de-CH";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("private use") << "x-klingon"
                                 << "";
    QTest::newRow("a path") << "../../etc/passwd"
                            << "";
    QTest::newRow("a slash") << "de/DE"
                             << "";
    QTest::newRow("a word") << "english"
                            << "";
}

void TestLangScope::languageTags()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const std::optional<vs::LanguageTag> tag = vs::ParseLanguageTag(value);
    // No tag becomes a null QString, which compares equal to the empty expected value.
    QCOMPARE(tag ? tag->Text() : QString(), expected);
}

QTEST_GUILESS_MAIN(TestLangScope)
#include "tst_lang_scope.moc"
