/*
 * Builds 400 pages from random pieces and gives each one to RunFuzzOne together with a few bytes
 * that steer the run. Page puts the text together, WithLineEnds settles its line breaks and
 * Encoded turns it into bytes. All three steps depend on the encoding or the random generator that
 * the data function chose, and one generator with a fixed seed feeds every draw. The dictionary
 * folder has to be set before the first page is run.
 */
#include "common/american_site.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cstdint>
#include <string>

// Declared by hand, so a change to its signature must be made here as well. It returns false on
// failure and explains itself through the string.
bool RunFuzzOne(const std::uint8_t* data, std::size_t size, std::string* failure);

// The round-trip property of the whole run over generated pages (every
// encoding and line-end style, entities, inline tags, comments, scripts) with
// random decisions: ignoring everything writes nothing, and changes leave
// every byte outside the changed words as it was.
class TestRunRoundtrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void generatedPages_data();
    void generatedPages();
};

namespace {

// The data function casts a number from 0 to 3 to this type, so a new value also needs a higher
// bound there.
enum class Encoding { Ascii, Utf8, Utf8Bom, Windows1252 };

// Each draw moves the generator on. Adding, removing or reordering one changes this page and all
// pages after it.
QString Page(QRandomGenerator& random, Encoding encoding)
{
    // These pieces are plain ASCII and so fit every encoding. They are strung together without
    // regard to nesting, which yields stray end tags and elements left open.
    static const QStringList pieces { "Teh", "quik", "wrds", "the", "cat", "Zorbex", "spe<b>ll</b>ing",
        "Misp<B>elled</B>", "Hel<B><I>o</I></B>", "<i>Teh</i>quik", "caf&eacute;", "na&iuml;ev", "&amp;",
        "&nbsp;", "&lt;b&gt;", "&#8212;", "AT&T;", "<!-- c <b> -->", "<script>if (a < b) x = 'Teh';</script>",
        "<STYLE>p { Teh }</style>", "<pre>Teh quik</pre>", "<code>wrds</code>",
        "<img src=a.gif alt='Teh quik'>", "<p>", "</p>", "<a\nhref=x>", "</a>",
        "<div spellcheck=\"false\">Teh</div>", "it's", "x-ray", "<p title=\"Teh quik\">",
        "<input placeholder='wrds &amp; Teh'>", "<input type=submit value=Teh>",
        "<meta name=description\ncontent=\"quik caf&eacute;\">", "<option label='Teh'>",
        "<a aria-label=\"Teh\" title=quik>", "<!-- spellcheck: off -->", "<!-- SPELLCHECK: ON -->",
        "<!-- spellcheck: words Teh -->", "<span class=notranslate>", "<p translate=no>",
        "<div lang=\"de\">Haus Fehlerr", "</div>", "<html lang=de-DE>", "<p xml:lang='fr'>Bonjour mondee",
        "<span lang=\"en-GB\">colour</span>", "<img lang=de alt='Haus Bildd'>", "<b lang=de>Hau</b>s",
        "<p lang=tlh>Qapla", "<q lang=\"de\" title=\"Gr&uuml;&szlig;e\"/>" };
    static const QStringList wide { "caf\u00E9", "\u00E9t\u00E9", "\u201Cquoted\u201D" };
    static const QStringList greek { "\u03BA\u03CC\u03C3\u03BC\u03B5", "\U0001F600" };
    // The empty separator joins neighbours, so "Teh" and "cat" can become the single word
    // "Tehcat".
    static const QStringList separators { " ", ", ", "\n", "\t", ". ", "" };
    QString page;
    // From 5 to 64 pieces, since the bound itself is never drawn.
    const int count = 5 + random.bounded(60);
    for (int i = 0; i < count; ++i) {
        // About one piece in ten is drawn for each special list. Where the encoding cannot take
        // it, the choice falls through to the plain pieces.
        const int kind = random.bounded(10);
        if (kind == 0 && encoding != Encoding::Ascii)
            page += wide[random.bounded(wide.size())];
        else if (kind == 1 && (encoding == Encoding::Utf8 || encoding == Encoding::Utf8Bom))
            page += greek[random.bounded(greek.size())];
        else
            page += pieces[random.bounded(pieces.size())];
        page += separators[random.bounded(separators.size())];
    }
    // About one page in six ends in a tag that is never closed.
    if (random.bounded(6) == 0)
        page += QStringLiteral("<a href=never");
    return page;
}

QByteArray Encoded(const QString& page, Encoding encoding)
{
    if (encoding == Encoding::Windows1252)
        return page.toLatin1();
    // Serves ASCII pages too, because their bytes are the same in UTF-8.
    QByteArray bytes = page.toUtf8();
    if (encoding == Encoding::Utf8Bom)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

// Style 0 makes every break CR LF, style 1 makes every break LF, and style 2 decides for each
// break. "a\nb" therefore comes out of style 0 as "a\r\nb".
QString WithLineEnds(QString page, QRandomGenerator& random)
{
    const int style = random.bounded(3);
    QString out;
    for (QChar c : page) {
        if (c != QLatin1Char('\n')) {
            out += c;
            continue;
        }
        const bool crlf = style == 0 || (style == 2 && random.bounded(2) == 0);
        out += crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }
    // Half of the pages get a final line end, so the last word is also met right at the end of the
    // data.
    if (random.bounded(2) == 0)
        out += style == 1 ? QStringLiteral("\n") : QStringLiteral("\r\n");
    return out;
}

} // namespace

// The dictionaries are found as the program finds them, beside it, when the
// environment names none; only a Hunspell without en_US skips, once.
void TestRunRoundtrip::initTestCase()
{
    REQUIRE_AMERICAN();
    // A folder named in the environment by the caller wins over the program's own.
    if (qEnvironmentVariableIsEmpty("VERISCRIBE_DICTIONARIES"))
        qputenv("VERISCRIBE_DICTIONARIES", VERISCRIBE_PROGRAM_DIR);
}

void TestRunRoundtrip::generatedPages_data()
{
    QTest::addColumn<QByteArray>("input");
    // With a fixed seed a page number stands for the same page in every run, so a failing row can
    // be repeated by name.
    QRandomGenerator random(20261220);
    for (int n = 0; n < 400; ++n) {
        const Encoding encoding = Encoding(random.bounded(4));
        const QString page = WithLineEnds(Page(random, encoding), random);
        // Byte 0 holds a value from 0 to 63, bytes 1 to 4 a seed with its low byte first, and the
        // page starts at byte 5. A seed of 0x12345678 is stored as 78 56 34 12.
        QByteArray input(5, '\0');
        input[0] = char(random.bounded(64));
        const quint32 seed = random.generate();
        for (int k = 0; k < 4; ++k)
            input[1 + k] = char(seed >> (8 * k));
        input += Encoded(page, encoding);
        QTest::addRow("page %d", n) << input;
    }
}

void TestRunRoundtrip::generatedPages()
{
    QFETCH(QByteArray, input);
    std::string failure;
    const bool ok = RunFuzzOne(
        reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()), &failure);
    // The five leading bytes are left out, so the message shows the page alone.
    QVERIFY2(ok, (failure + "\n" + input.mid(5).toStdString()).c_str());
}

QTEST_GUILESS_MAIN(TestRunRoundtrip)
#include "tst_run_roundtrip.moc"
