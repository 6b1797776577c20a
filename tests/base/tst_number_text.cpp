/*
 * Tables of inputs and expected results for reading a whole number from text and for rounding a
 * double half to even. Qt Test calls each slot once for every row that its _data partner adds, so
 * a new case needs only a new row.
 */
#include "base/number_text.h"

#include <QTest>

using namespace vs;

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("leading blanks and junk") << "  12abc" << 12;
        QTest::newRow("negative") << "-2" << -2;
        QTest::newRow("plain") << "1500" << 1500;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blank") << "   " << 0;
        // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Adding 0.5 and cutting
        // off would give 3 here.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "3.5" << 4;
        QTest::newRow("negative half") << "-2.5" << -2;
        QTest::newRow("above half") << "2.51" << 3;
        QTest::newRow("below half") << "0.49" << 0;
        QTest::newRow("leading dot") << ".5" << 0;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("blank between sign and digits") << "- 5" << 0;
        QTest::newRow("tab before") << "\t7" << 7;
        // Twenty digits exceed 64-bit integers too, so clamping after a plain integer parse would
        // come too late.
        QTest::newRow("huge is clamped") << "99999999999999999999" << std::numeric_limits<int>::max();
        // U+0663 is a digit to Unicode, and QChar::isDigit accepts it; only ASCII digits may
        // count.
        QTest::newRow("non-ASCII digits are no number") << QString::fromUtf8("\u0663") << 0;
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(WholeNumberFromText(text), expected);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("-1.5") << -1.5 << qint64(-2);
        QTest::newRow("-0.5") << -0.5 << qint64(0);
        // Converting NaN to an integer is undefined in C++, so it needs a defined result, 0.
        QTest::newRow("nan") << std::nan("") << qint64(0);
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(RoundHalfEven(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
