#include "html/alt_text.h"
#include "html/entities.h"
#include "html/glyphs.h"
#include "html/text_utils.h"

#include <QTest>

#include <QTest>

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

private:
    vs::clsGlyphs glyphs_;
};

void TestEntitiesAlt::convertEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lettersOnly");
    QTest::addColumn<QString>("result");

    QTest::newRow("letter") << "caf&eacute;" << true << "café";
    QTest::newRow("AT&T; rules") << "AT&T; rules" << true << "AT&T; rules";
    QTest::newRow("markup kept with letters only") << "&lt;b&gt;" << true << "&lt;b&gt;";
    QTest::newRow("markup decoded with all") << "&lt;b&gt;" << false << "<b>";
    QTest::newRow("numeric letter") << "&#193;" << true << "Á";
    QTest::newRow("division sign not a letter") << "&#247;" << true << "&#247;";
    QTest::newRow("division sign in all") << "&#247;" << false << "÷";
    QTest::newRow("copy in all only") << "&copy; &copy;" << true << "&copy; &copy;";
    QTest::newRow("ampersand then reference") << "&&amp;" << false << "&&";
    QTest::newRow("no row") << "&nbsp;a&#8212;&#x2014;&AUML;&#0193;" << false
                            << "&nbsp;a&#8212;&#x2014;&AUML;&#0193;";
    QTest::newRow("no semicolon") << "caf&eacute" << true << "caf&eacute";
    QTest::newRow("semicolon before") << "x;caf&eacute;" << true << "x;café";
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

void TestEntitiesAlt::reencodeEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("nbsp survives") << "a&nbsp;b"
                                   << "a&nbsp;b";
    QTest::newRow("literal &nbsp; text survives") << "&amp;nbsp;"
                                                  << "&amp;nbsp;";
    QTest::newRow("references without rows") << "&rsquo; &#8212; &#x2014; &trade; &X2;"
                                             << "&rsquo; &#8212; &#x2014; &trade; &X2;";
    QTest::newRow("decoded letters come back") << "Café &#193; &#169;"
                                               << "Caf&eacute; &Aacute; &copy;";
    QTest::newRow("markup references stay") << "&lt;b&gt; &amp; &quot;"
                                            << "&lt;b&gt; &amp; &quot;";
    QTest::newRow("bare ampersand") << "AT&T rules"
                                    << "AT&amp;T rules";
    QTest::newRow("ampersand at the end") << "a &"
                                          << "a &amp;";
    QTest::newRow("not a reference") << "&#xZZ; &; & ;"
                                     << "&amp;#xZZ; &amp;; &amp; ;";
    QTest::newRow("quote and angle brackets") << "\"<b>\""
                                              << "&quot;&lt;b&gt;&quot;";
    QTest::newRow("wide characters untouched") << "— 😀"
                                               << "— 😀";
}

void TestEntitiesAlt::reencodeEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(vs::ReencodeEntities(text, glyphs_), result);
}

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
    QCOMPARE(vs::ReencodeEntities(text, glyphs_),
        glyphs_.ConvertToGlyphCodes(vs::ConvertEntities(text, false, glyphs_)));
}

void TestEntitiesAlt::getAltValue_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<qsizetype>("position");

    QTest::newRow("single quotes") << "<IMG SRC='a.gif' ALT='Some text'>"
                                   << "Some text" << qsizetype(23);
    QTest::newRow("double quotes") << "<IMG SRC=\"a.gif\" ALT=\"Some text\">"
                                   << "Some text" << qsizetype(23);
    QTest::newRow("no quotes, lower case") << "<img alt=logo src=x.gif>"
                                           << "logo" << qsizetype(10);
    QTest::newRow("blanks around =") << "<IMG SRC='a.gif' ALT = 'Hello world' WIDTH=3>"
                                     << "Hello world" << qsizetype(25);
    QTest::newRow("after a bare attribute") << "<IMG ISMAP ALT='x y'>"
                                            << "x y" << qsizetype(17);
    QTest::newRow("tab separators") << "<IMG\tSRC='a.gif'\tALT='Tab text'>"
                                    << "Tab text" << qsizetype(23);
    QTest::newRow("line end before ALT") << "<img src=\"x.gif\"\nalt=\"Line text\">"
                                         << "Line text" << qsizetype(23);
    QTest::newRow("CR LF before ALT") << "<IMG SRC=x.gif\r\n  ALT='CR LF'>"
                                      << "CR LF" << qsizetype(24);
    QTest::newRow("other quote inside") << "<IMG ALT=\"It's here\">"
                                        << "It's here" << qsizetype(11);
    QTest::newRow("bare value then more") << "<IMG ALT=x SRC=y>"
                                          << "x" << qsizetype(10);
    QTest::newRow("unclosed quote") << "<IMG ALT='open>"
                                    << "open" << qsizetype(11);
    QTest::newRow("empty value") << "<IMG ALT='' SRC='b.gif'>"
                                 << "" << qsizetype(0);
    QTest::newRow("ALTX") << "<IMG SRC='c.gif' ALTX='d'>"
                          << "" << qsizetype(0);
    QTest::newRow("ALT without value") << "<IMG SRC=a.gif ALT>"
                                       << "" << qsizetype(0);
    QTest::newRow("ALT without value, blank") << "<IMG SRC=a.gif ALT >"
                                              << "" << qsizetype(0);
    QTest::newRow("ALT without value, then name") << "<IMG SRC=a.gif ALT ISMAP>"
                                                  << "" << qsizetype(0);
    QTest::newRow("not IMG") << "<P ALT='x'>"
                             << "" << qsizetype(0);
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
    if (position > 0)
        QCOMPARE(vs::TabsToSpaces(tag).mid(position - 1, value.size()), value);
}

void TestEntitiesAlt::checkAltTextReplacesTheValue()
{
    vs::AltContext alt;
    const QString tag = QStringLiteral("<IMG SRC='a.gif'\tALT='Teh cat'\tWIDTH=3>");
    QStringList checked;
    const QString result = vs::CheckAltText(alt, tag, [&](const QString& text) {
        checked << text;
        // The context the dialog reads while the value is checked.
        [&] {
            QVERIFY(alt.booCheckingAlt);
            QCOMPARE(alt.intAltPos, qsizetype(23));
            QCOMPARE(alt.strAltBefore, QString("<IMG SRC='a.gif' ALT='"));
            QCOMPARE(alt.strAltAfter, QString("' WIDTH=3>"));
        }();
        return QStringLiteral("The caterpillar");
    });
    QCOMPARE(checked, QStringList { "Teh cat" });
    QCOMPARE(result, QString("<IMG SRC='a.gif'\tALT='The caterpillar'\tWIDTH=3>"));
    QVERIFY(!alt.booCheckingAlt);

    // Unchanged: the very same tag; references are checked as written.
    const QString same = QStringLiteral("<img alt=caf&eacute;>");
    QCOMPARE(vs::CheckAltText(alt, same,
                 [](const QString& text) {
                     return text == QLatin1String("caf&eacute;") ? text : QString("wrong");
                 }),
        same);
}

void TestEntitiesAlt::checkAltTextKeepsLineEndsInsideTheValue()
{
    vs::AltContext alt;
    const QString tag = QStringLiteral("<img src=x.gif\nalt=\"Teh\nblack cat\">");
    QStringList checked;
    const QString result = vs::CheckAltText(alt, tag, [&](const QString& text) {
        checked << text;
        return QString(text).replace(QStringLiteral("Teh"), QStringLiteral("The"));
    });
    QCOMPARE(checked, QStringList { "Teh\nblack cat" });
    QCOMPARE(result, QString("<img src=x.gif\nalt=\"The\nblack cat\">"));
}

void TestEntitiesAlt::checkAltTextLeavesEmptyValuesAlone_data()
{
    QTest::addColumn<QString>("tag");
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
    QVERIFY(!called);
    QVERIFY(!alt.booCheckingAlt);
}

QTEST_GUILESS_MAIN(TestEntitiesAlt)
#include "tst_entities_alt.moc"
