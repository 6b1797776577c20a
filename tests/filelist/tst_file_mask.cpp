/*
 * Checks the three steps a file mask goes through: splitting at semicolons into patterns,
 * validation with a warning through the desktop, and matching of file names. Each step has a table
 * of cases and one test function that runs per row. The matching test feeds its mask through
 * ParseMask first, so it covers the two together, while validation gets the raw mask.
 */
#include "common/recording_desktop.h"
#include "filelist/file_mask.h"

#include <QTest>

#include <QtTest>

class TestFileMask : public QObject {
    Q_OBJECT
private slots:
    void parseMask_data();
    void parseMask();
    void validateMask_data();
    void validateMask();
    void matching_data();
    void matching();
};

void TestFileMask::parseMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("one") << "*.htm*" << QStringList { "*.htm*" };
    QTest::newRow("empty part and trailing semicolon")
        << "*.htm;;*.shtml;" << QStringList { "*.htm", "*.shtml" };
    QTest::newRow("leading semicolon") << ";*.htm" << QStringList { "*.htm" };
    // One *.* anywhere replaces the whole list, since it already covers the other patterns.
    QTest::newRow("all files wins") << "*.htm;*.*;*.txt" << QStringList { "*.*" };
    QTest::newRow("empty mask") << "" << QStringList { "*.*" };
    QTest::newRow("only semicolons") << ";;;" << QStringList { "*.*" };
    // Duplicates are found without regard to case, and the first spelling is the one kept.
    QTest::newRow("same pattern in two cases") << "*.htm;*.HTM" << QStringList { "*.htm" };
    // The blank after the semicolon stays in the pattern, so the second one begins with a space.
    QTest::newRow("parts not trimmed") << "*.htm; *.html" << QStringList { "*.htm", " *.html" };
}

void TestFileMask::parseMask()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, patterns);
    QCOMPARE(vs::ParseMask(mask), patterns);
}

void TestFileMask::validateMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("valid");
    QTest::newRow("usual") << "*.htm*" << true;
    QTest::newRow("two patterns") << "*.htm;*.shtml" << true;
    QTest::newRow("empty means every file") << "" << true;
    // Blanks alone are accepted, but a blank pattern between two others, as in the last row, is
    // not.
    QTest::newRow("blanks only") << "   " << true;
    QTest::newRow("semicolons only") << ";;" << true;
    QTest::newRow("bracket class") << "*.[hH]tm" << true;
    QTest::newRow("slash") << "pages/*.htm" << false;
    QTest::newRow("slash in second pattern") << "*.htm;a/b" << false;
    // Joined from pieces because a plain literal would end at the NUL when converted to QString.
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << false;
    QTest::newRow("unclosed bracket") << "*.[htm" << false;
    QTest::newRow("reversed range") << "[z-a]*" << false;
    QTest::newRow("blank pattern between semicolons") << "*.htm; ;*.html" << false;
}

void TestFileMask::validateMask()
{
    QFETCH(QString, mask);
    QFETCH(bool, valid);
    RecordingDesktop desktop;
    QCOMPARE(vs::ValidateMask(desktop, mask), valid);
    // A valid mask must stay silent; a refused one must give exactly one warning. The size is
    // compared before messages[0] is read, and a failed QCOMPARE leaves the function.
    if (valid) {
        QVERIFY(desktop.messages.isEmpty());
        return;
    }
    QCOMPARE(desktop.messages.size(), 1);
    QCOMPARE(desktop.messages[0].text, vs::kInvalidMaskMessage);
    QCOMPARE(desktop.messages[0].title, vs::kAppTitle);
    QCOMPARE(desktop.messages[0].icon, vs::MsgIcon::Warning);
}

void TestFileMask::matching_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("htm") << "*.htm*"
                         << "index.htm" << true;
    QTest::newRow("html") << "*.htm*"
                          << "index.html" << true;
    QTest::newRow("capitals") << "*.htm*"
                              << "INDEX.HTML" << true;
    QTest::newRow("other extension") << "*.htm*"
                                     << "notes.txt" << false;
    // A pattern has to cover the whole name, so .htm followed by more does not match.
    QTest::newRow("htm inside name only") << "*.htm"
                                          << "a.htm.bak" << false;
    // Taken as every file, not as a name with a dot in it.
    QTest::newRow("all files, no dot") << "*.*"
                                       << "README" << true;
    QTest::newRow("question mark") << "page?.htm"
                                   << "page1.htm" << true;
    // The question mark would use up the dot, leaving "htm" where ".htm" is needed.
    QTest::newRow("question mark needs one") << "page?.htm"
                                             << "page.htm" << false;
    QTest::newRow("second pattern") << "*.txt;*.shtml"
                                    << "a.SHTML" << true;
    // Case is ignored inside a bracket class too: [h] takes the H.
    QTest::newRow("bracket class any case") << "*.[h]tm"
                                            << "A.HTM" << true;
    QTest::newRow("non-Latin letters fold") << "ÉTÉ*.htm"
                                            << "été.htm" << true;
    // The second star has to stretch over "xxa", past another a, before "b.htm" fits the end of
    // the name.
    QTest::newRow("star backtracks") << "*a*b.htm"
                                     << "xaxxab.htm" << true;
}

void TestFileMask::matching()
{
    QFETCH(QString, mask);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    const vs::MaskMatcher matcher(vs::ParseMask(mask));
    QCOMPARE(matcher.matchesAny(name), matches);
}

QTEST_GUILESS_MAIN(TestFileMask)
#include "tst_file_mask.moc"
