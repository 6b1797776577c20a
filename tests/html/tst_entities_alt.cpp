/*
 * Runs the entity and attribute functions on short texts and tags and compares each result with an
 * exact expected string. The entity tests decode references, or decode and encode them in one
 * pass, against one shared glyph table. The attribute tests find the values a reader would see,
 * then hand each to a callback that stands for the spelling check and see its answer put back into
 * the tag. While a callback runs, an AltContext describes the value in hand, so those tests look
 * at it from inside the callback and check afterwards that its flag is down.
 */
#include "html/alt_text.h"
#include "html/entities.h"
#include "html/glyphs.h"
#include "html/text_utils.h"

#include <QTest>

#include <QTest>

// Qt Test calls the private slots in the order declared, all on one object. A slot whose name ends
// in _data isn't a test itself: it fills the table for the slot of the same name without the
// ending, which then runs once for each row. Renaming one of a pair without the other breaks that
// link.
class TestEntitiesAlt : public QObject {
    Q_OBJECT

private slots:
    void convertEntities_data();
    void convertEntities();
    void reencodeEntities_data();
    void reencodeEntities();
    void reencodeEqualsTheTwoStepsForResolvedText_data();
    void reencodeEqualsTheTwoStepsForResolvedText();
    void getAltValue_data();
    void getAltValue();
    void checkAltTextReplacesTheValue();
    void checkAltTextKeepsLineEndsInsideTheValue();
    void checkAltTextLeavesEmptyValuesAlone_data();
    void checkAltTextLeavesEmptyValuesAlone();
    void readableValues_data();
    void readableValues();
    void checkTagValuesChecksEachValueInTurn();
    void valuePlace();
    void markedNotToCheck_data();
    void markedNotToCheck();

private:
    // Default construction has to supply the rows the entity tests rely on, such as é, Á, ©, ÷ and
    // the markup characters, since nothing here fills the table afterwards.
    vs::clsGlyphs glyphs_;
};

void TestEntitiesAlt::convertEntities_data()
{
    QTest::addColumn<QString>("text");
    // True decodes only references that stand for letters, so markup such as &lt; stays escaped;
    // false decodes each reference that has a row in the table.
    QTest::addColumn<bool>("lettersOnly");
    QTest::addColumn<QString>("result");

    QTest::newRow("letter") << "caf&eacute;" << true << "café";
    // &T; has the shape of a reference but no row, so it must come out as it went in.
    QTest::newRow("AT&T; rules") << "AT&T; rules" << true << "AT&T; rules";
    QTest::newRow("markup kept with letters only") << "&lt;b&gt;" << true << "&lt;b&gt;";
    QTest::newRow("markup decoded with all") << "&lt;b&gt;" << false << "<b>";
    QTest::newRow("numeric letter") << "&#193;" << true << "Á";
    // Code 247 lies between the letters ö (246) and ø (248), so a plain range test on the code
    // would wrongly take it for a letter.
    QTest::newRow("division sign not a letter") << "&#247;" << true << "&#247;";
    QTest::newRow("division sign in all") << "&#247;" << false << "÷";
    QTest::newRow("copy in all only") << "&copy; &copy;" << true << "&copy; &copy;";
    // The first ampersand starts no reference and is copied; the second begins &amp; and becomes
    // one ampersand, which gives two in all.
    QTest::newRow("ampersand then reference") << "&&amp;" << false << "&&";
    // References are matched by their exact spelling: &#193; has a row, yet &#0193; with its
    // leading zero doesn't, and &AUML; differs from &Auml; by case.
    QTest::newRow("no row") << "&nbsp;a&#8212;&#x2014;&AUML;&#0193;" << false
                            << "&nbsp;a&#8212;&#x2014;&AUML;&#0193;";
    QTest::newRow("no semicolon") << "caf&eacute" << true << "caf&eacute";
    QTest::newRow("semicolon before") << "x;caf&eacute;" << true << "x;café";
    // The result is not decoded a second time: &amp; turns into an ampersand, and the &nbsp; this
    // happens to form stays as text.
    QTest::newRow("amp then nbsp text") << "&amp;nbsp;" << false << "&nbsp;";
    QTest::newRow("two in a row") << "&Auml;&ouml;" << true << "Äö";
    QTest::newRow("empty") << "" << false << "";
}

void TestEntitiesAlt::convertEntities()
{
    QFETCH(QString, text);
    QFETCH(bool, lettersOnly);
    QFETCH(QString, result);
    QCOMPARE(vs::ConvertEntities(text, lettersOnly, glyphs_), result);
}

// Expected results of decoding and encoding in one pass. References with a row end in the table's
// own form, references without one stay as written, and an ampersand that starts no reference
// becomes &amp;.
void TestEntitiesAlt::reencodeEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("nbsp survives") << "a&nbsp;b"
                                   << "a&nbsp;b";
    // Decoding this alone gives the text &nbsp;, the same as decoding the row above, where &nbsp;
    // has no row and stays. Once decoded the two can't be told apart, so the single pass must
    // decide while it still sees the source.
    QTest::newRow("literal &nbsp; text survives") << "&amp;nbsp;"
                                                  << "&amp;nbsp;";
    QTest::newRow("references without rows") << "&rsquo; &#8212; &#x2014; &trade; &X2;"
                                             << "&rsquo; &#8212; &#x2014; &trade; &X2;";
    // A plain é and the numeric &#193; both end as named references, so the output doesn't keep
    // the spelling of the input where a row exists.
    QTest::newRow("decoded letters come back") << "Café &#193; &#169;"
                                               << "Caf&eacute; &Aacute; &copy;";
    QTest::newRow("markup references stay") << "&lt;b&gt; &amp; &quot;"
                                            << "&lt;b&gt; &amp; &quot;";
    QTest::newRow("bare ampersand") << "AT&T rules"
                                    << "AT&amp;T rules";
    QTest::newRow("ampersand at the end") << "a &"
                                          << "a &amp;";
    // &#xZZ; has no hexadecimal digits and &; has no name, so their ampersands count as bare and
    // are encoded, unlike the well-formed but unknown &X2; above.
    QTest::newRow("not a reference") << "&#xZZ; &; & ;"
                                     << "&amp;#xZZ; &amp;; &amp; ;";
    QTest::newRow("quote and angle brackets") << "\"<b>\""
                                              << "&quot;&lt;b&gt;&quot;";
    // A character without a row passes through as itself. The dash isn't turned into &#8212;, just
    // as &#8212; isn't turned into a dash in the earlier row. The emoji takes two UTF-16 units,
    // which must stay together.
    QTest::newRow("wide characters untouched") << "— 😀"
                                               << "— 😀";
}

void TestEntitiesAlt::reencodeEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(vs::ReencodeEntities(text, glyphs_), result);
}

// Holds only texts whose real references all have rows. A text with &nbsp; doesn't belong here,
// because the separate decoding step leaves it looking like literal text.
void TestEntitiesAlt::reencodeEqualsTheTwoStepsForResolvedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "caf&eacute; na&#239;ve &Auml;";
    QTest::newRow("markup") << "&lt;p&gt; &amp;&amp; &quot;x&quot;";
    QTest::newRow("bare characters") << "Café < > & \" ×÷ ß";
    QTest::newRow("odd ampersands") << "&&amp; AT&T x& ;";
}

// Where every reference has a row, the one pass is the two steps.
void TestEntitiesAlt::reencodeEqualsTheTwoStepsForResolvedText()
{
    QFETCH(QString, text);
    // The decoding step runs with lettersOnly false, so &lt; is already a plain < when the second
    // step encodes it again.
    QCOMPARE(vs::ReencodeEntities(text, glyphs_),
        glyphs_.ConvertToGlyphCodes(vs::ConvertEntities(text, false, glyphs_)));
}

void TestEntitiesAlt::getAltValue_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    // Counts from 1, with 0 for no value. The rows cast to qsizetype because Qt Test wants the
    // streamed type to match the column's type exactly.
    QTest::addColumn<qsizetype>("position");

    // Position 23 is the S of Some: the tag's start up to the blank before ALT takes 17
    // characters, ALT= takes 18 to 21 and the opening quote is 22.
    QTest::newRow("single quotes") << "<IMG SRC='a.gif' ALT='Some text'>"
                                   << "Some text" << qsizetype(23);
    QTest::newRow("double quotes") << "<IMG SRC=\"a.gif\" ALT=\"Some text\">"
                                   << "Some text" << qsizetype(23);
    QTest::newRow("no quotes, lower case") << "<img alt=logo src=x.gif>"
                                           << "logo" << qsizetype(10);
    // Blanks on both sides of the equals sign are skipped but still counted, so the value starts
    // at 25.
    QTest::newRow("blanks around =") << "<IMG SRC='a.gif' ALT = 'Hello world' WIDTH=3>"
                                     << "Hello world" << qsizetype(25);
    QTest::newRow("after a bare attribute") << "<IMG ISMAP ALT='x y'>"
                                            << "x y" << qsizetype(17);
    QTest::newRow("tab separators") << "<IMG\tSRC='a.gif'\tALT='Tab text'>"
                                    << "Tab text" << qsizetype(23);
    QTest::newRow("line end before ALT") << "<img src=\"x.gif\"\nalt=\"Line text\">"
                                         << "Line text" << qsizetype(23);
    // CR and LF count as one character each: they are 15 and 16, two blanks follow, and the value
    // begins at 24.
    QTest::newRow("CR LF before ALT") << "<IMG SRC=x.gif\r\n  ALT='CR LF'>"
                                      << "CR LF" << qsizetype(24);
    // Only the quote that opened the value can close it, so the apostrophe is part of the text.
    QTest::newRow("other quote inside") << "<IMG ALT=\"It's here\">"
                                        << "It's here" << qsizetype(11);
    QTest::newRow("bare value then more") << "<IMG ALT=x SRC=y>"
                                          << "x" << qsizetype(10);
    // With no closing quote the value runs up to the final >, which is left out of it.
    QTest::newRow("unclosed quote") << "<IMG ALT='open>"
                                    << "open" << qsizetype(11);
    // An empty ALT gives the same answer as a missing one, position 0, so callers can't tell the
    // two apart from this result.
    QTest::newRow("empty value") << "<IMG ALT='' SRC='b.gif'>"
                                 << "" << qsizetype(0);
    // The attribute name must match as a whole; a longer name that starts with ALT doesn't count.
    QTest::newRow("ALTX") << "<IMG SRC='c.gif' ALTX='d'>"
                          << "" << qsizetype(0);
    QTest::newRow("ALT without value") << "<IMG SRC=a.gif ALT>"
                                       << "" << qsizetype(0);
    QTest::newRow("ALT without value, blank") << "<IMG SRC=a.gif ALT >"
                                              << "" << qsizetype(0);
    // Without an equals sign, the name that follows must not be taken as the value of ALT.
    QTest::newRow("ALT without value, then name") << "<IMG SRC=a.gif ALT ISMAP>"
                                                  << "" << qsizetype(0);
    QTest::newRow("not IMG") << "<P ALT='x'>"
                             << "" << qsizetype(0);
    // The element name must be exactly IMG: the longer IMAGE and the shorter IM below are both
    // refused.
    QTest::newRow("IMAGE") << "<IMAGE ALT='x'>"
                           << "" << qsizetype(0);
    QTest::newRow("mixed case") << "<iMg alt='x'>"
                                << "x" << qsizetype(11);
    QTest::newRow("dotless i") << QString::fromUtf8("<\u0131mg alt='x'>") << "" << qsizetype(0);
    QTest::newRow("IM") << "<IM ALT='x'>"
                        << "" << qsizetype(0);
    QTest::newRow("no ALT") << "<IMG SRC='x.gif'>"
                            << "" << qsizetype(0);
    QTest::newRow("short") << "<IMG"
                           << "" << qsizetype(0);
}

void TestEntitiesAlt::getAltValue()
{
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(qsizetype, position);
    const vs::AltValue alt = vs::GetAltValue(tag);
    QCOMPARE(alt.value, value);
    QCOMPARE(alt.position, position);
    // Reads the value back from its position, minus 1 because QString counts from 0. Tabs become
    // blanks one for one, so positions hold for the original tag too. Rows with position 0 have
    // nothing to read back.
    if (position > 0)
        QCOMPARE(vs::TabsToSpaces(tag).mid(position - 1, value.size()), value);
}

// Follows one value through the check: the context during the callback, the rebuilt tag, and then
// a second run whose callback changes nothing.
void TestEntitiesAlt::checkAltTextReplacesTheValue()
{
    vs::AltContext alt;
    const QString tag = QStringLiteral("<IMG SRC='a.gif'\tALT='Teh cat'\tWIDTH=3>");
    QStringList checked;
    // The QVERIFY and QCOMPARE macros leave a function with a plain return when they fail, which
    // won't compile in a lambda that returns a string. They therefore sit in an inner lambda
    // without a result, called on the spot. A failure there ends only the inner lambda, but the
    // test is still marked as failed.
    const QString result = vs::CheckAltText(alt, tag, [&](const QString& text) {
        checked << text;
        // The context the dialog reads while the value is checked.
        [&] {
            QVERIFY(alt.booCheckingAlt);
            QCOMPARE(alt.intAltPos, qsizetype(23));
            // The context shows the tab before ALT as a blank. This part is 22 characters long,
            // one less than the position of the value, and ends with the opening quote; the part
            // after the value starts with the closing one.
            QCOMPARE(alt.strAltBefore, QString("<IMG SRC='a.gif' ALT='"));
            QCOMPARE(alt.strAltAfter, QString("' WIDTH=3>"));
        }();
        return QStringLiteral("The caterpillar");
    });
    QCOMPARE(checked, QStringList { "Teh cat" });
    // The tabs are back, so the result is built from the original tag and not from the context's
    // strings. The value grows from 7 to 15 characters and what follows it is kept whole.
    QCOMPARE(result, QString("<IMG SRC='a.gif'\tALT='The caterpillar'\tWIDTH=3>"));
    QVERIFY(!alt.booCheckingAlt);

    // Unchanged: the very same tag; references are checked as written.
    const QString same = QStringLiteral("<img alt=caf&eacute;>");
    QCOMPARE(vs::CheckAltText(alt, same,
                 [](const QString& text) {
                     // If the callback received the decoded é, it would answer "wrong", which
                     // would land in the tag and fail the comparison.
                     return text == QLatin1String("caf&eacute;") ? text : QString("wrong");
                 }),
        same);
}

// The callback must get the line end inside the value as it is, not as a blank, and the one
// outside the value must survive too.
void TestEntitiesAlt::checkAltTextKeepsLineEndsInsideTheValue()
{
    vs::AltContext alt;
    const QString tag = QStringLiteral("<img src=x.gif\nalt=\"Teh\nblack cat\">");
    QStringList checked;
    const QString result = vs::CheckAltText(alt, tag, [&](const QString& text) {
        checked << text;
        // Works on a copy because replace changes the string it is called on and the argument is
        // const.
        return QString(text).replace(QStringLiteral("Teh"), QStringLiteral("The"));
    });
    QCOMPARE(checked, QStringList { "Teh\nblack cat" });
    QCOMPARE(result, QString("<img src=x.gif\nalt=\"The\nblack cat\">"));
}

void TestEntitiesAlt::checkAltTextLeavesEmptyValuesAlone_data()
{
    QTest::addColumn<QString>("tag");
    // A value of blanks alone counts as empty, so there is nothing to check.
    QTest::newRow("blank value") << "<IMG ALT='   ' SRC=x>";
    QTest::newRow("no value") << "<IMG SRC=x>";
    QTest::newRow("not IMG") << "<P ALT='Teh'>";
}

void TestEntitiesAlt::checkAltTextLeavesEmptyValuesAlone()
{
    QFETCH(QString, tag);
    vs::AltContext alt;
    bool called = false;
    QCOMPARE(vs::CheckAltText(alt, tag,
                 [&](const QString& text) {
                     called = true;
                     return text;
                 }),
        tag);
    // The callback returns its argument unchanged, so an equal tag alone wouldn't show whether it
    // ran; this flag does.
    QVERIFY(!called);
    QVERIFY(!alt.booCheckingAlt);
}

// Each value as "attribute of element: value", the value read back from its
// position in the tag.
void TestEntitiesAlt::readableValues_data()
{
    QTest::addColumn<QString>("tag");
    // Switches the ALT text of IMG only. The next column switches the other values, including the
    // alt of elements such as input and area.
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("attributes");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("title in double quotes")
        << "<p title=\"Teh cat\">" << true << true << QStringList { "title of p: Teh cat" };
    QTest::newRow("title in single quotes")
        << "<p title='Teh \"cat\"'>" << true << true << QStringList { "title of p: Teh \"cat\"" };
    QTest::newRow("bare title") << "<a href=x title=Teh>" << true << true
                                << QStringList { "title of a: Teh" };
    QTest::newRow("blanks and line ends around =")
        << "<A\nTITLE\n=\n'Teh'>" << true << true << QStringList { "title of a: Teh" };
    QTest::newRow("placeholder") << "<input placeholder=\"Yuor name\">" << true << true
                                 << QStringList { "placeholder of input: Yuor name" };
    // Values come in the order they have in the tag, whatever the attributes are called.
    QTest::newRow("aria-label and aria-description in order")
        << "<button aria-description='b' class=x aria-label=\"a\">" << true << true
        << QStringList { "aria-description of button: b", "aria-label of button: a" };
    QTest::newRow("alt of another element")
        << "<input type=image alt='Sned'>" << true << true << QStringList { "alt of input: Sned" };
    QTest::newRow("alt of another element, attributes off")
        << "<area alt='Sned'>" << true << false << QStringList {};
    QTest::newRow("IMG: ALT and title in order") << "<img title='b' src=x alt='a'>" << true << true
                                                 << QStringList { "title of img: b", "alt of img: a" };
    // With alt off, the title remains and the ALT text of the image is dropped; the row below
    // shows the reverse.
    QTest::newRow("IMG: ALT only under its option")
        << "<img title='b' alt='a'>" << false << true << QStringList { "title of img: b" };
    QTest::newRow("IMG: title only under its option")
        << "<img title='b' alt='a'>" << true << false << QStringList { "alt of img: a" };
    QTest::newRow("label of option") << "<option label='Frist'>" << true << true
                                     << QStringList { "label of option: Frist" };
    QTest::newRow("label of optgroup")
        << "<OPTGROUP LABEL=Frist>" << true << true << QStringList { "label of optgroup: Frist" };
    QTest::newRow("label of track") << "<track kind=captions label=\"Englsh\">" << true << true
                                    << QStringList { "label of track: Englsh" };
    // A label counts for option, optgroup and track, as in the rows above, but not for other
    // elements.
    QTest::newRow("label of another element") << "<menu label='Frist'>" << true << true << QStringList {};
    QTest::newRow("value of a submit button")
        << "<input type=submit value='Sned'>" << true << true << QStringList { "value of input: Sned" };
    // The type may come after the value, so whether a value counts can't be settled until the rest
    // of the tag has been read.
    QTest::newRow("value of a button, type after it")
        << "<input value=\"Sned\" type='BUTTON'>" << true << true << QStringList { "value of input: Sned" };
    QTest::newRow("value of a reset button")
        << "<input type=\"reset\" value=Claer>" << true << true << QStringList { "value of input: Claer" };
    QTest::newRow("value of a text box")
        << "<input type=text value='Sned'>" << true << true << QStringList {};
    // In HTML an input without a type is a text box, so its value is treated like that of
    // type=text and left out.
    QTest::newRow("value of a typeless input") << "<input value='Sned'>" << true << true << QStringList {};
    // The visible label of a button element is its content, not its value attribute.
    QTest::newRow("value of another element")
        << "<button type=submit value='Sned'>" << true << true << QStringList {};
    QTest::newRow("meta description") << "<meta name=\"description\" content=\"A sietmap\">" << true << true
                                      << QStringList { "content of meta: A sietmap" };
    // As with buttons, the name that makes the content count may follow it. Only the names
    // description and keywords are accepted in these rows.
    QTest::newRow("meta keywords, content first") << "<meta content='spel, chekc' name=keywords />" << true
                                                  << true << QStringList { "content of meta: spel, chekc" };
    QTest::newRow("other meta") << "<meta name=viewport content=\"width=device-width\">" << true << true
                                << QStringList {};
    QTest::newRow("meta http-equiv") << "<meta http-equiv=refresh content='5'>" << true << true
                                     << QStringList {};
    QTest::newRow("references kept as written") << "<p title='caf&eacute; &amp; t&#233;'>" << true << true
                                                << QStringList { "title of p: caf&eacute; &amp; t&#233;" };
    // Element and attribute names are reported in lower case, and Description is recognised in any
    // case, while the values keep their own.
    QTest::newRow("names in upper case")
        << "<META NAME=Description CONTENT='Teh' ARIA-LABEL=Sned>" << true << true
        << QStringList { "content of meta: Teh", "aria-label of meta: Sned" };
    // The first of two equal attributes wins, as in HTML itself.
    QTest::newRow("a repeated attribute is ignored")
        << "<p title=a title=b>" << true << true << QStringList { "title of p: a" };
    // The aria-label has an equals sign but nothing after it; the closing > must not become its
    // value.
    QTest::newRow("blank and empty values")
        << "<p title='  ' placeholder=\"\" aria-label=>" << true << true << QStringList {};
    QTest::newRow("a name holding title")
        << "<p data-title='Teh' subtitle=x>" << true << true << QStringList {};
    // The title has no equals sign, so it is passed over without swallowing the placeholder that
    // follows.
    QTest::newRow("attribute without a value")
        << "<input title placeholder='a'>" << true << true << QStringList { "placeholder of input: a" };
    // In an unquoted value a slash belongs to the value, as HTML reads it. In the row below, a
    // blank ends the value first and the slash stays out.
    QTest::newRow("self-closing") << "<br title=Teh/>" << true << true << QStringList { "title of br: Teh/" };
    QTest::newRow("self-closing after a blank")
        << "<br title=Teh />" << true << true << QStringList { "title of br: Teh" };
    QTest::newRow("unterminated quote")
        << "<p title='Teh cat>" << true << true << QStringList { "title of p: Teh cat" };
    // Only start tags carry values; the end tag, the comment and the doctype give an empty list
    // even with a title inside.
    QTest::newRow("end tag") << "</p title='Teh'>" << true << true << QStringList {};
    QTest::newRow("comment") << "<!-- <p title='Teh'> -->" << true << true << QStringList {};
    QTest::newRow("doctype") << "<!DOCTYPE html title='x'>" << true << true << QStringList {};
    QTest::newRow("element name in capitals")
        << "<INPUT TYPE=SUBMIT VALUE=Sned>" << true << true << QStringList { "value of input: Sned" };
}

void TestEntitiesAlt::readableValues()
{
    QFETCH(QString, tag);
    QFETCH(bool, alt);
    QFETCH(bool, attributes);
    QFETCH(QStringList, values);
    QStringList found;
    // Builds the text from position and length instead of taking a ready value, so an error of one
    // in either shows up in the comparison.
    for (const vs::TagValue& v : vs::ReadableValues(tag, alt, attributes))
        found << v.attribute + QStringLiteral(" of ") + v.element + QStringLiteral(": ")
                + tag.mid(v.position - 1, v.length);
    QCOMPARE(found, values);
}

// Replaces the first of three values by a longer one, so the later values move: Teh x has 5
// characters and The longer x has 12, which shifts the rest by 7. Both must still be replaced at
// the right place.
void TestEntitiesAlt::checkTagValuesChecksEachValueInTurn()
{
    vs::AltContext context;
    const QString tag = QStringLiteral("<input\ttitle='Teh x' type=submit value=\"Sned\" placeholder=mnue>");
    QStringList checked;
    const QString result = vs::CheckTagValues(context, tag, true, true, [&](const QString& text) {
        // The context names the attribute, its quote, and the tag as read around the value.
        checked << context.strAttribute + QLatin1Char(':')
                + (context.quote.isNull() ? QString() : QString(context.quote)) + QLatin1Char(':') + text
                + QLatin1Char(':') + context.strAltBefore + QLatin1Char('|') + context.strAltAfter;
        [&] {
            QVERIFY(context.booCheckingAlt);
            QCOMPARE(context.strElement, QStringLiteral("input"));
            QCOMPARE(context.strAltValue, text);
            // For the title, the value starts at character 15 and the text before it has 14.
            QCOMPARE(context.strAltBefore.size(), context.intAltPos - 1);
        }();
        if (text == QLatin1String("Teh x"))
            return QStringLiteral("The longer x");
        // The value Sned is returned as it came, so an unchanged value between two changed ones is
        // covered as well.
        return text == QLatin1String("mnue") ? QStringLiteral("menu") : text;
    });
    // Each entry reads attribute, quote, value and surrounding tag, with a bar where the value
    // stood. The second and third still show Teh x: the context keeps the tag as first read,
    // without the replacements already made. The quote field is empty for the unquoted
    // placeholder; a null QChar made into a string would have given one null character instead.
    QCOMPARE(checked,
        (QStringList { "title:':Teh x:<input title='|' type=submit value=\"Sned\" placeholder=mnue>",
            "value:\":Sned:<input title='Teh x' type=submit value=\"|\" placeholder=mnue>",
            "placeholder::mnue:<input title='Teh x' type=submit value=\"Sned\" placeholder=|>" }));
    QCOMPARE(
        result, QStringLiteral("<input\ttitle='The longer x' type=submit value=\"Sned\" placeholder=menu>"));
    QVERIFY(!context.booCheckingAlt);
}

// The alt attribute gets its own wording, "the ALT text", while title is named as it is.
void TestEntitiesAlt::valuePlace()
{
    QCOMPARE(
        vs::ValuePlace(QStringLiteral("title"), QStringLiteral("a")), QStringLiteral("in the title of <a>"));
    QCOMPARE(vs::ValuePlace(QStringLiteral("alt"), QStringLiteral("img")),
        QStringLiteral("in the ALT text of <img>"));
}

void TestEntitiesAlt::markedNotToCheck_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("marked");
    QTest::newRow("spellcheck, any case") << QStringLiteral("<p SpellCheck = \"FALSE\">") << true;
    QTest::newRow("translate, any case") << QStringLiteral("<DIV tRaNsLaTe=no>") << true;
    QTest::newRow("after another attribute") << QStringLiteral("<p id=s title=t translate='no'>") << true;
    // The class value is a list of words, and notranslate may stand anywhere in it.
    QTest::newRow("notranslate class") << QStringLiteral("<code class=\"x notranslate\">") << true;
    // Class words are compared with case, unlike the FALSE in the first row.
    QTest::newRow("class in another case") << QStringLiteral("<code class=NOTRANSLATE>") << false;
    QTest::newRow("spellcheck true") << QStringLiteral("<p spellcheck=true>") << false;
    // Text inside a quoted value must not be mistaken for an attribute, although it reads exactly
    // like one.
    QTest::newRow("the word in a value only") << QStringLiteral("<p title=\"spellcheck=false\">") << false;
    // The tag stops in the middle of the name and has no >, so the search must end with the string
    // and not take the part for the whole.
    QTest::newRow("cut at the tag's end") << QStringLiteral("<p spellchec") << false;
    QTest::newRow("no attributes") << QStringLiteral("<s>") << false;
    QTest::newRow("comment") << QStringLiteral("<!-- spellcheck=false -->") << false;
    QTest::newRow("end tag") << QStringLiteral("</p translate=no>") << false;
    // The cheap tests before the parse must let every marked tag through.
    QTest::newRow("a letter that folds to s") << QStringLiteral("<p \u017Fpellcheck=false>") << true;
    QTest::newRow("line ends and tabs around =") << QStringLiteral("<p spellcheck\n=\tfalse>") << true;
    // The equals sign inside the title must not upset the reading of the class that follows.
    QTest::newRow("class after a value holding =")
        << QStringLiteral("<p title='a=b' class=\"x notranslate\">") << true;
    QTest::newRow("notranslate in another value") << QStringLiteral("<p class=x title=notranslate>") << false;
    // The value stops before the final >, so its last word is notranslate and still matches.
    QTest::newRow("unterminated class value") << QStringLiteral("<p class='x notranslate>") << true;
    QTest::newRow("a name ending in spellcheck") << QStringLiteral("<p data-spellcheck=false>") << false;
    // The first spellcheck decides, so the later true doesn't lift the mark.
    QTest::newRow("first of a repeated attribute")
        << QStringLiteral("<p spellcheck=false spellcheck=true>") << true;
}

void TestEntitiesAlt::markedNotToCheck()
{
    QFETCH(QString, tag);
    QFETCH(bool, marked);
    QCOMPARE(vs::IsMarkedNotToCheck(tag), marked);
}

// Starts a QCoreApplication without a GUI, which is enough because the tests handle only strings.
// The moc file is included below since the class with Q_OBJECT is defined in this source file, and
// the generated code needs that definition above it.
QTEST_GUILESS_MAIN(TestEntitiesAlt)
#include "tst_entities_alt.moc"
