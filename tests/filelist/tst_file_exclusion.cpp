/*
 * Drives FileExclusion with no window, checking what a file dialog would need from it: the two
 * lists, their captions, whether the choice can be confirmed, and which row to select, or a beep,
 * after a move. The tests fill a fresh model with reset(), move files by row and read both lists
 * back. A row counts in the source list as it stands at that call, so earlier moves shift later
 * rows. The last test puts PathListModel over the two lists and checks what a view would read.
 */
#include "filelist/file_exclusion.h"
#include "filelist/path_list_model.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Already in display order without regard to case; a sort by character code would put B and D
// before a. A merged list that equals this one is therefore known to be sorted the right way.
const QStringList kFiles { "/s/a.htm", "/s/B.htm", "/s/c.htm", "/s/D.htm", "/s/e.htm" };

// A row of the selection rules: what to select next, or a beep.
using Rows = std::pair<std::optional<int>, std::optional<int>>;

} // namespace

// QTest runs the private slots in turn; a slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestFileExclusion : public QObject {
    Q_OBJECT
private slots:
    void resetIncludesEverything();
    void moveOne_data();
    void moveOne();
    void moveAll_data();
    void moveAll();
    void excludedFileGoesBackToItsPlace();
    void otherFileReplacesTheList();
    void modelShowsTheListWithTooltips();
};

// All five files are excluded before the second reset, so exclusions that survived it would show
// in the excluded list and its caption.
void TestFileExclusion::resetIncludesEverything()
{
    vs::FileExclusion model;
    model.reset(kFiles);
    model.excludeAll();
    model.reset(kFiles.mid(0, 2));
    QCOMPARE(model.included(), kFiles.mid(0, 2));
    QVERIFY(model.excluded().isEmpty());
    QVERIFY(model.canConfirm());
    QCOMPARE(model.includedCaption(), QString("&Files Selected: 2"));
    QCOMPARE(model.excludedCaption(), QString("Files to E&xclude: 0"));
    model.reset({});
    QVERIFY(!model.canConfirm());
}

// Two numbers stand apart here: -1 is an answer of the model, meaning clear the selection, while
// -2 stands for an empty optional, meaning leave the selection alone.
void TestFileExclusion::moveOne_data()
{
    QTest::addColumn<bool>("excluding");
    QTest::addColumn<QList<int>>("moves"); // rows picked, one move each, in the list moved from
    QTest::addColumn<bool>("beep"); // of the last move
    QTest::addColumn<int>("includedRow"); // -2: left as it is
    QTest::addColumn<int>("excludedRow");
    QTest::addColumn<QStringList>("excluded");
    // Row 4 is gone after the move and four files remain, so the selection falls back to row 3.
    QTest::newRow("last file: the new last is selected")
        << true << QList<int> { 4 } << false << 3 << 0 << QStringList { "/s/e.htm" };
    QTest::newRow("middle file: the next one takes its place")
        << true << QList<int> { 1 } << false << 1 << 0 << QStringList { "/s/B.htm" };
    // D goes first, then a, which sorts before it and so lands in row 0 of the excluded list; B
    // has moved up to row 0 of the other.
    QTest::newRow("second exclusion lands in sorted place")
        << true << QList<int> { 3, 0 } << false << 0 << 0 << QStringList { "/s/a.htm", "/s/D.htm" };
    // Taking row 0 five times empties the list from the top; the last file, e, ends in row 4 of
    // the excluded list.
    QTest::newRow("only file: no selection left")
        << true << QList<int> { 0, 0, 0, 0, 0 } << false << -1 << 4 << kFiles;
    QTest::newRow("nothing selected: beep, selections kept")
        << true << QList<int> { -1 } << true << -2 << -2 << QStringList();
    QTest::newRow("row past the end: beep") << true << QList<int> { 5 } << true << -2 << -2 << QStringList();
    QTest::newRow("include with nothing excluded: beep")
        << false << QList<int> { 0 } << true << -2 << -2 << QStringList();
}

void TestFileExclusion::moveOne()
{
    QFETCH(bool, excluding);
    QFETCH(QList<int>, moves);
    QFETCH(bool, beep);
    QFETCH(int, includedRow);
    QFETCH(int, excludedRow);
    QFETCH(QStringList, excluded);
    vs::FileExclusion model;
    model.reset(kFiles);
    vs::ExclusionMove last;
    // Earlier moves only prepare the lists; the result of the last one is compared.
    for (int row : moves)
        last = excluding ? model.exclude(row) : model.include(row);
    QCOMPARE(last.beep, beep);
    QCOMPARE(last.includedRow.value_or(-2), includedRow);
    QCOMPARE(last.excludedRow.value_or(-2), excludedRow);
    QCOMPARE(model.excluded(), excluded);
    // The sum stays at five, so a refused move neither loses nor doubles a file.
    QCOMPARE(model.included().size() + model.excluded().size(), kFiles.size());
}

// Unlike a refused single move, a refused move of all still gives both rows: with five files
// excluded beforehand, excludeAll() beeps and answers -1 and 0.
void TestFileExclusion::moveAll_data()
{
    QTest::addColumn<bool>("excluding");
    QTest::addColumn<int>("excludedFirst"); // files excluded one by one before
    QTest::addColumn<bool>("beep");
    QTest::addColumn<int>("includedRow");
    QTest::addColumn<int>("excludedRow");
    QTest::newRow("exclude all") << true << 1 << false << -1 << 0;
    QTest::newRow("exclude all of an empty list: beep, first excluded selected")
        << true << 5 << true << -1 << 0;
    QTest::newRow("include all") << false << 2 << false << 0 << -1;
    QTest::newRow("include all with nothing excluded: beep, first selected") << false << 0 << true << 0 << -1;
}

void TestFileExclusion::moveAll()
{
    QFETCH(bool, excluding);
    QFETCH(int, excludedFirst);
    QFETCH(bool, beep);
    QFETCH(int, includedRow);
    QFETCH(int, excludedRow);
    vs::FileExclusion model;
    model.reset(kFiles);
    // The list shrinks with each call, so row 0 is the next file each time: a count of 2 excludes
    // a and then B.
    for (int i = 0; i < excludedFirst; ++i)
        model.exclude(0);
    const vs::ExclusionMove move = excluding ? model.excludeAll() : model.includeAll();
    QCOMPARE(move.beep, beep);
    QCOMPARE(move.includedRow.value_or(-2), includedRow);
    QCOMPARE(move.excludedRow.value_or(-2), excludedRow);
    // Merged back in display order, not appended.
    QCOMPARE(excluding ? model.excluded() : model.included(), kFiles);
    QVERIFY((excluding ? model.included() : model.excluded()).isEmpty());
    QCOMPARE(model.canConfirm(), !excluding);
}

// After the two exclusions the lists are B, D, e and a, c. Row 1 of the second is c, which returns
// between B and D at row 1; only a is left behind, so that selection drops from 1 to 0.
void TestFileExclusion::excludedFileGoesBackToItsPlace()
{
    vs::FileExclusion model;
    model.reset(kFiles);
    model.exclude(2); // c
    model.exclude(0); // a
    const vs::ExclusionMove move = model.include(1); // c again
    QCOMPARE(model.included(), (QStringList { "/s/B.htm", "/s/c.htm", "/s/D.htm", "/s/e.htm" }));
    QCOMPARE(move.includedRow, std::optional<int>(1));
    QCOMPARE(move.excludedRow, std::optional<int>(0));
    QCOMPARE(model.excluded(), QStringList { "/s/a.htm" });
}

void TestFileExclusion::otherFileReplacesTheList()
{
    vs::FileExclusion model;
    model.reset(kFiles);
    model.exclude(0);
    model.chooseOther("/elsewhere/one.htm");
    QCOMPARE(model.included(), QStringList { "/elsewhere/one.htm" });
    QCOMPARE(model.includedCaption(), QString("&Files Selected: 1"));
    QVERIFY(model.canConfirm());
}

void TestFileExclusion::modelShowsTheListWithTooltips()
{
    // The models are made while both lists are empty and still show the later contents, so they
    // read the lists inside this object. It is declared first and so outlives them.
    vs::FileExclusion exclusion;
    vs::PathListModel included(exclusion.included());
    vs::PathListModel excluded(exclusion.excluded());
    QSignalSpy resets(&included, &QAbstractItemModel::modelReset);
    // The list is replaced between the two calls, which gives attached views one reset instead of
    // rows changing under them.
    included.beginChange();
    exclusion.reset(kFiles);
    included.endChange();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(included.rowCount(), 5);
    QCOMPARE(excluded.rowCount(), 0);
    QCOMPARE(included.index(1, 0).data().toString(), QString("/s/B.htm"));
    QCOMPARE(included.index(1, 0).data(Qt::ToolTipRole).toString(), QString("/s/B.htm"));
    QVERIFY(!included.index(5, 0).data().isValid());
    // A row has no children, as a flat list model must report for a valid parent.
    QCOMPARE(included.rowCount(included.index(0, 0)), 0);
}

QTEST_GUILESS_MAIN(TestFileExclusion)
#include "tst_file_exclusion.moc"
