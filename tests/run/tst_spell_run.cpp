/*
 * Runs the spell-check driver from start to finish over small temporary projects and compares what
 * it leaves behind: the bytes of the pages, the report text, the questions asked and the state of
 * the window. A test sets options, scripted answers and hooks on a RunFixture, writes the pages,
 * and then calls run(), which returns the report. Hooks have to be in place before run(), because
 * they are the way a test acts in the middle of one: prompt.onWord fires as a word is put to the
 * person, desktop.onDoEvents while the run handles events, also during a pause. Expected reports
 * are built from block helpers, so a wrong count shows up as a text difference.
 */
#include "run_support.h"

#include "base/directory_lock.h"
#include "run/run_records.h"

#include <QDateTime>
#include <QThread>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QtTest>
#include <stdexcept>

// The run driver over temporary projects with a scripted person: the file
// loop, the report, run-wide decisions, Skip File, pause and stop, backups.
class TestSpellRun : public QObject {
    Q_OBJECT

private slots:
    // QtTest finds these private slots through the meta-object and runs them as tests. The order
    // of declaration is the order of running, but no test relies on it, since each builds its own
    // fixture.
    void reportOfEachCase();
    void backupsMirrorTheProjectTree();
    void ignoreAllAndChangeAllCarryToTheNextFile();
    // A slot ending in _data is no test itself: QtTest calls it first and then runs the slot of
    // the same name once for each row it adds.
    void skipFileInTheMiddleOfALine_data();
    void skipFileInTheMiddleOfALine();
    void skipFileWithoutChangesAsksNothing();
    void skipFileKeepsAWordOpenAcrossTags();
    void pauseHonouredAtTheNextCheckpoint();
    void stopWhilePausedLeavesTheFile();
    void requestFromATimerIsSeenOnThePacedClock_data();
    void requestFromATimerIsSeenOnThePacedClock();
    void closeBetweenFilesEndsTheRun();
    void invalidBackupDirectory_data();
    void invalidBackupDirectory();
    void secondRunOverTheProjectIsRefused();
    void backupDirectoryComesWithTheFirstBackup();
    void linkLeadingOutsideIsLeftAlone();
    void staleTemporariesAreRemoved();
    void failedBackupIsAskedAboutOnce_data();
    void failedBackupIsAskedAboutOnce();
    void unreadableFile_data();
    void unreadableFile();
    void spellingModuleHaltEndsTheRun();
    void fileChangedOnDiskIsNotReplaced();
    void refusedChangesAreNotRecordedForRestore();
    void binaryPageIsNotChecked();
    void errorInAFileGoesOnWithTheNext();
    void unexpectedErrorHaltsTheRun();
    void longWordIsPresented();
    void skippedContents_data();
    void skippedContents();
    void siteFileSetsTheRun_data();
    void siteFileSetsTheRun();
};

namespace {

// One misspelling and a CRLF line end. A page with this text adds one file and one change to the
// totals when it is saved, and its bytes show whether the line end survived the rewrite.
const QByteArray kChangedPage = "<p>Teh cat</p>\r\n";

// Answers by word instead of by position, so "Teh" gets the same answer in whichever file it turns
// up. It is a single change, not Change All: three pages with one "Teh" each put the word to the
// person three times.
void ChangeTeh(RunFixture& f)
{
    f.prompt.byWord.insert(QStringLiteral("Teh"), ScriptedPrompt::change(QStringLiteral("The")));
}

} // namespace

void TestSpellRun::reportOfEachCase()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    // The pages need 0, 1 and 2 changes, which covers the report's wording for none, for the
    // singular and for the plural.
    f.pages({ { "a.htm", "<p>No mistakes here.</p>\r\n" }, { "b.htm", kChangedPage },
        { "c.htm", "<p>Teh and Teh</p>\r\n" } });
    const QString report = f.run();
    // FinishedBlock takes files, modified files and changes: three pages, of which b.htm and c.htm
    // were modified, with 0 + 1 + 2 = 3 changes.
    QCOMPARE(report,
        NotModifiedBlock(f.page("a.htm")) + "Processing: " + f.page("b.htm")
            + "\r\n    File modified: 1 change made.\r\n\r\n" + "Processing: " + f.page("c.htm")
            + "\r\n    File modified: 2 changes made.\r\n\r\n" + FinishedBlock(3, 2, 3));
    QCOMPARE(f.read("b.htm"), QByteArray("<p>The cat</p>\r\n"));
    // Entry 0 of the recorded counter texts comes before the first file, so the texts for the
    // files start at index 1.
    QCOMPARE(f.view.counters.mid(1, 3), (QStringList { "File 1 of 3", "File 2 of 3", "File 3 of 3" }));
    QCOMPARE(f.view.bars[int(vs::ProgressBar::pnlFile)], 1.0);
    // A run that finishes leaves its window open for the report: the focus is on Close, Pause is
    // off, the path is cleared and the window was never hidden. Runs that are refused or halted
    // hide it instead.
    QVERIFY(f.view.closeFocused);
    QVERIFY(f.view.closeEnabled);
    QVERIFY(!f.view.pauseEnabled);
    QCOMPARE(f.view.path, QString());
    QCOMPARE(f.view.hidden, 0);
}

void TestSpellRun::backupsMirrorTheProjectTree()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    f.option("Make Backups", "Yes");
    f.pages({ { "sub/c.htm", kChangedPage }, { "d.htm", "<p>fine</p>\r\n" } });
    const QString report = f.run();
    QCOMPARE(report,
        "Processing: " + f.page("sub/c.htm") + "\r\n    File successfully backed up.\r\n"
            + "    File modified: 1 change made.\r\n\r\n" + NotModifiedBlock(f.page("d.htm"))
            + FinishedBlock(2, 1, 1));
    // The backup keeps the path relative to the project and holds the page as it was before the
    // change, so it has to be taken before the page is replaced.
    QCOMPARE(f.dir.read("backup/sub/c.htm"), kChangedPage);
    QCOMPARE(f.read("sub/c.htm"), QByteArray("<p>The cat</p>\r\n"));
    // A page without changes gets no backup, and no backup line in the report either.
    QVERIFY(!QFile::exists(f.dir.path("backup/d.htm")));
}

void TestSpellRun::ignoreAllAndChangeAllCarryToTheNextFile()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.byWord.insert("Zorbex", ScriptedPrompt::act(ScriptedPrompt::IgnoreAll));
    f.prompt.byWord.insert("Teh", ScriptedPrompt::changeAll("The"));
    // Both decisions are made in a.htm. The three hits in b.htm must then be settled without a
    // prompt, whatever order the words come in.
    f.pages({ { "a.htm", "<p>Zorbex Teh</p>\r\n" }, { "b.htm", "<p>Teh Zorbex Teh</p>\r\n" } });
    f.run();
    // Two prompts for the whole run, although the pages hold five words to decide on.
    QCOMPARE(f.prompt.words(), (QStringList { "Zorbex", "Teh" }));
    QCOMPARE(f.read("b.htm"), QByteArray("<p>The Zorbex The</p>\r\n"));
    // Changes made through Change All count like changes made by hand: "Teh" stands twice in
    // b.htm, so its block says 2.
    QVERIFY(f.spellRun().ReportText().contains("    File modified: 2 changes made."));
}

void TestSpellRun::skipFileInTheMiddleOfALine_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("block");
    // The "Teh" after "wrds" and the "wrds" on the second line lie beyond the point of the skip.
    // Neither may be changed or asked about, even when the first change is kept.
    const QByteArray page = "<p>Teh cat wrds Teh\r\nmore wrds</p>\r\n";
    QTest::newRow("keep changes") << int(vs::MsgAnswer::Yes)
                                  << QByteArray("<p>The cat wrds Teh\r\nmore wrds</p>\r\n")
                                  << "    File modified: 1 change made.\r\n";
    // Discarding also takes the change out of the counts: the block says 0 although one change had
    // been decided.
    QTest::newRow("discard changes") << int(vs::MsgAnswer::No) << page
                                     << "    0 changes made. File not modified.\r\n";
}

// Skip File keeping the changes copies the rest of the line and the later
// lines unchanged; discarding leaves the file as it was. Either way the run
// pauses before the next file.
void TestSpellRun::skipFileInTheMiddleOfALine()
{
    REQUIRE_AMERICAN();
    QFETCH(int, answer);
    QFETCH(QByteArray, expected);
    QFETCH(QString, block);
    RunFixture f;
    ChangeTeh(f);
    // This script is taken in order of presentation: the first "Teh" becomes "The", then "wrds" is
    // answered with Skip File. Answers by word could not tell the two places of "Teh" apart.
    f.prompt.script({ ScriptedPrompt::change("The"), ScriptedPrompt::act(ScriptedPrompt::SkipFile) });
    f.desktop.answers.enqueue(vs::MsgAnswer(answer));
    int waits = 0;
    // The run waits in its pause until Continue is pressed, and handles events while it does.
    // Without this hook pressing the button the test would never return.
    f.desktop.onDoEvents = [&] {
        if (f.spellRun().State().flags.booPauseWait) {
            ++waits;
            QCOMPARE(f.view.pauseCaption, QStringLiteral("&Continue"));
            f.spellRun().PressPauseContinue();
        }
    };
    f.pages({ { "a.htm", "<p>Teh cat wrds Teh\r\nmore wrds</p>\r\n" }, { "b.htm", "<p>fine</p>\r\n" } });
    const QString report = f.run();
    QCOMPARE(f.read("a.htm"), expected);
    // Comparing the whole list also proves that the question came once and that nothing else was
    // asked.
    QCOMPARE(
        f.desktop.texts(), QStringList { "Do you want to save changes already made to the current file?" });
    const bool kept = answer == int(vs::MsgAnswer::Yes);
    // The skipped file still counts as one of the 2 files. With Yes the totals are 1 modified file
    // and 1 change, with No both are 0.
    QCOMPARE(report,
        "Processing: " + f.page("a.htm") + "\r\n" + block + "\r\n" + NotModifiedBlock(f.page("b.htm"))
            + FinishedBlock(2, kept ? 1 : 0, kept ? 1 : 0));
    // One pause, between a.htm and b.htm. There is none after b.htm, as no file follows it.
    QCOMPARE(waits, 1);
}

void TestSpellRun::skipFileWithoutChangesAsksNothing()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    // Close on the first word, before a change exists. There is nothing to save or discard, so the
    // question about saving must not appear.
    f.prompt.script({ ScriptedPrompt::act(ScriptedPrompt::Close) });
    f.pages({ { "a.htm", "<p>wrds Teh</p>\r\n" } });
    const QString report = f.run();
    QVERIFY(f.desktop.messages.isEmpty());
    // "Teh" later on the same line is not presented any more once the file has been left.
    QCOMPARE(f.prompt.words(), QStringList { "wrds" });
    QCOMPARE(report, NotModifiedBlock(f.page("a.htm")) + FinishedBlock(1, 0, 0));
}

// Skip File while the next word is still being joined across tags: its
// pieces and tags, and the rest of the file, are written once and as read.
void TestSpellRun::skipFileKeepsAWordOpenAcrossTags()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.prompt.script({ ScriptedPrompt::change("The"), ScriptedPrompt::act(ScriptedPrompt::SkipFile) });
    f.desktop.answers << vs::MsgAnswer::Yes;
    // "Misp", "el" and "led" form one word with the b tags inside it. If a piece or a tag were
    // lost, written twice or moved, the bytes compared below would differ. The page ends in LF
    // alone, which must come back as LF.
    f.pages({ { "a.htm", "<p>Teh wrds Misp<b>el</b>led Teh</p>\n" } });
    f.run();
    QCOMPARE(f.read("a.htm"), QByteArray("<p>The wrds Misp<b>el</b>led Teh</p>\n"));
}

// Pause does not interrupt the word being decided. The request is kept, the word's change is
// applied, and the run waits at its next checkpoint, before another word is shown.
void TestSpellRun::pauseHonouredAtTheNextCheckpoint()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    bool paused = false;
    int tokensWhilePaused = 0;
    // Pause is pressed while the first word is decided; the run goes on only after Continue.
    f.prompt.onWord = [&](vs::WordDecisions&) {
        // The same button pauses and continues, so pressing it again after the first pause would
        // start another one. The flag limits it to the first word.
        if (!paused)
            f.spellRun().PressPauseContinue();
    };
    f.desktop.onDoEvents = [&] {
        vs::RunFlags& flags = f.spellRun().State().flags;
        if (flags.booPauseWait && !paused) {
            paused = true;
            QCOMPARE(f.view.pauseCaption, QStringLiteral("&Continue"));
            QVERIFY(f.view.pauseEnabled);
            QVERIFY(f.view.closeEnabled);
            // Taken inside the pause: it stays 1 only if the second "Teh" of a.htm was not
            // presented before the wait began.
            tokensWhilePaused = f.prompt.shown.size();
            f.spellRun().PressPauseContinue();
        }
    };
    f.pages({ { "a.htm", "<p>Teh</p><p>Teh</p>\r\n" }, { "b.htm", kChangedPage } });
    f.run();
    QVERIFY(paused);
    QCOMPARE(tokensWhilePaused, 1);
    // Two words in a.htm and one in b.htm: the pause neither dropped a word nor presented one
    // twice.
    QCOMPARE(f.prompt.shown.size(), 3);
    QCOMPARE(f.read("a.htm"), QByteArray("<p>The</p><p>The</p>\r\n"));
    QCOMPARE(f.read("b.htm"), QByteArray("<p>The cat</p>\r\n"));
    // The caption has to return to Pause after Continue, as the button would otherwise offer the
    // wrong action.
    QCOMPARE(f.view.pauseCaption, QStringLiteral("&Pause"));
}

// Closed while the first file's report is drawn: the run ends there instead
// of waiting in a pause that no window can continue.
void TestSpellRun::closeBetweenFilesEndsTheRun()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    bool closed = false;
    int waitsInPause = 0;
    f.desktop.onDoEvents = [&] {
        vs::SpellRun& run = f.spellRun();
        // The words "change made." enter the report once a.htm has been saved, so closing at this
        // moment falls between the two files. The flag keeps it to a single close.
        if (!closed && run.ReportText().contains(QStringLiteral("change made."))) {
            closed = true;
            run.ShutDownForm();
        }
        // A run stuck in the pause is let go, so the test fails instead of hanging.
        if (run.State().flags.booPauseWait && ++waitsInPause > 100)
            run.PressPauseContinue();
    };
    f.pages({ { "a.htm", kChangedPage }, { "b.htm", kChangedPage } });
    f.run();
    QVERIFY(closed);
    QCOMPARE(waitsInPause, 0);
    // What was saved before the close stays saved. b.htm is neither asked about nor written.
    QCOMPARE(f.read("a.htm"), QByteArray("<p>The cat</p>\r\n"));
    QCOMPARE(f.read("b.htm"), kChangedPage);
    QCOMPARE(f.prompt.words(), QStringList { "Teh" });
}

void TestSpellRun::stopWhilePausedLeavesTheFile()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    // The pause is requested while "Teh" is being decided, so the run stops with a change made in
    // memory but nothing written to a.htm yet.
    f.prompt.onWord = [&](vs::WordDecisions&) { f.spellRun().SetPauseMode(); };
    f.desktop.onDoEvents = [&] {
        if (f.spellRun().State().flags.booPauseWait)
            f.spellRun().ShutDownForm();
    };
    const QByteArray page = "<p>Teh</p><p>Teh</p>\r\n";
    f.pages({ { "a.htm", page }, { "b.htm", kChangedPage } });
    const QString report = f.run();
    // Closing from the pause drops the unsaved change, and without asking whether to keep it,
    // unlike Skip File.
    QCOMPARE(f.read("a.htm"), page);
    QCOMPARE(f.read("b.htm"), kChangedPage);
    // The "Processing" line was already written when the run ended, so it stands without a result
    // below it. The totals name the end as Closed, with 2 files in the list and nothing modified.
    QCOMPARE(report, "Processing: " + f.page("a.htm") + "\r\n" + TotalsBlock(vs::RunEnd::Closed, 2, 0, 0, 0));
    // At least once rather than exactly once, because the hook may ask for the close on more than
    // one round of events.
    QVERIFY(f.view.hidden >= 1);
    // The window is put back to its opening text and the run no longer counts as started.
    QCOMPARE(f.view.counter, QStringLiteral("Initializing . . ."));
    QVERIFY(!f.spellRun().State().flags.booRunStarted);
}

// A view that takes at least a millisecond for each draw of the file's bar
// until the run has seen the request, so that time passes at the same rate
// on any machine while tokens are read.
struct SlowView : RecordingView {
    // Called at the first counted draw, when the page is known to be under way. The test uses it
    // to start its timer.
    std::function<void()> onFirstDraw;
    // requested is set by the timer and seen once the run has reacted. Between them they split the
    // draws into those before and those after the request.
    bool requested = false, seen = false;
    int drawsBeforeRequest = 0, drawsAfterRequest = 0;
    void DrawProgress(vs::ProgressBar bar, double f) override
    {
        RecordingView::DrawProgress(bar, f);
        // Counts just the draws of the file's own bar, and not the one that resets it to 0. Once
        // the request has been seen there is no more sleeping, so the rest of the long page goes
        // by at full speed.
        if (bar != vs::ProgressBar::pnlAnalyze || f <= 0 || seen)
            return;
        // The postfix increment makes the first draw compare 0 and call the hook, while later
        // draws only count. With requested set the increment is not reached, so the number stays
        // at the draws before the timer fired.
        if (!requested && drawsBeforeRequest++ == 0 && onFirstDraw)
            onFirstDraw();
        if (requested)
            ++drawsAfterRequest;
        QThread::msleep(1);
    }
};

void TestSpellRun::requestFromATimerIsSeenOnThePacedClock_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("Stop") << true;
    QTest::newRow("Pause") << false;
}

// With the program's pace (events every 15 ms, the clock read every 16
// tokens) a Pause or Stop that a timer presses while a page is read is seen
// within a few tokens of the timer firing, long before the page ends: the
// run stops in the page, or pauses there and goes on after Continue.
void TestSpellRun::requestFromATimerIsSeenOnThePacedClock()
{
    REQUIRE_AMERICAN();
    QFETCH(bool, stop);
    RunFixture f;
    // Uses the program's own interval for events, since the pacing itself is under test here.
    f.desktop.eventIntervalMs = vs::Desktop::kEventIntervalMs;
    // The timer fires only when Qt's event loop gets a turn, so the run has to process real events
    // and not just call the hook.
    f.desktop.processQtEvents = true;
    SlowView view;
    f.viewOverride = &view;
    QByteArray page;
    // Words without mistakes, so no prompt gets in the way, and lines enough that a request
    // noticed only at the end of the page would come far beyond the limits checked below.
    for (int line = 0; line < 3000; ++line)
        page += "<p>The cat sat on the mat.</p>\n";
    view.onFirstDraw = [&] {
        // A delay of 0 does not call the function at once: it is queued and runs when the run next
        // handles events. The draws until then measure how long that takes.
        QTimer::singleShot(0, [&] {
            view.requested = true;
            if (stop)
                f.spellRun().ShutDownForm();
            else
                f.spellRun().PressPauseContinue();
        });
    };
    int pauses = 0;
    f.desktop.onDoEvents = [&] {
        if (f.spellRun().State().flags.booPauseWait) {
            view.seen = true;
            ++pauses;
            // b.htm is not in the report yet, so the pause happened within a.htm and not at the
            // change of files.
            QVERIFY(!f.spellRun().ReportText().contains(f.page("b.htm")));
            f.spellRun().PressPauseContinue();
        }
    };
    f.pages({ { "a.htm", page }, { "b.htm", "<p>The cat</p>\n" } });
    const QString report = f.run();
    view.seen = true;
    QVERIFY(view.requested);
    // The clock was read within 15 ms of sleeping draws and 16 tokens.
    QVERIFY2(view.drawsBeforeRequest <= 40, qPrintable(QString::number(view.drawsBeforeRequest)));
    // After the timer fires, one more draw is allowed before the run acts on the request.
    QVERIFY2(view.drawsAfterRequest <= 1, qPrintable(QString::number(view.drawsAfterRequest)));
    if (stop) {
        QCOMPARE(
            report, "Processing: " + f.page("a.htm") + "\r\n" + TotalsBlock(vs::RunEnd::Closed, 2, 0, 0, 0));
    } else {
        // One pause, then both pages run to their normal end: Continue picks the page up where it
        // stopped.
        QCOMPARE(pauses, 1);
        QCOMPARE(report,
            NotModifiedBlock(f.page("a.htm")) + NotModifiedBlock(f.page("b.htm")) + FinishedBlock(2, 0, 0));
    }
    // Stopped, or paused and continued, the page without mistakes keeps its bytes.
    QCOMPARE(f.read("a.htm"), page);
}

void TestSpellRun::invalidBackupDirectory_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("checked");
    QTest::newRow("go on without backups") << int(vs::MsgAnswer::Yes) << true;
    QTest::newRow("end the run") << int(vs::MsgAnswer::No) << false;
}

void TestSpellRun::invalidBackupDirectory()
{
    REQUIRE_AMERICAN();
    QFETCH(int, answer);
    QFETCH(bool, checked);
    RunFixture f;
    ChangeTeh(f);
    f.option("Make Backups", "Yes");
    // A backup directory that is a file.
    f.dir.write("backup", "x");
    f.desktop.answers.enqueue(vs::MsgAnswer(answer));
    f.pages({ { "a.htm", kChangedPage } });
    const QString report = f.run();
    QCOMPARE(f.desktop.messages.size(), 1);
    // Compares just the start of the message, up to the directory named in it, because more text
    // follows.
    QVERIFY(f.desktop.messages.first().text.startsWith(
        "The backup directory specified for this project is invalid: " + f.dir.path("backup")));
    if (checked) {
        // Without backups the change is still saved, and the line "File successfully backed up."
        // is absent although the option says Yes.
        QCOMPARE(report,
            "Processing: " + f.page("a.htm") + "\r\n    File modified: 1 change made.\r\n\r\n"
                + FinishedBlock(1, 1, 1));
        QCOMPARE(f.read("a.htm"), QByteArray("<p>The cat</p>\r\n"));
    } else {
        // With No the run ends before it reaches a file, so the report is empty, without even a
        // totals block.
        QCOMPARE(report, QString());
        QCOMPARE(f.read("a.htm"), kChangedPage);
        QCOMPARE(f.view.hidden, 1);
    }
}

// While one run (here: its lock) works on the project, another is refused
// with a warning and touches nothing; the lock goes with the first run.
void TestSpellRun::secondRunOverTheProjectIsRefused()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    f.pages({ { "a.htm", kChangedPage } });
    {
        // The lock lives as long as this block. Leaving it releases the lock, which is what allows
        // the same fixture to run successfully afterwards.
        vs::DirectoryLock other;
        QVERIFY(other.TryLock(f.site()));
        // A refused run returns an empty report: the lock is tried before a file is opened.
        QCOMPARE(f.run(), QString());
        QCOMPARE(f.desktop.messages.size(), 1);
        QCOMPARE(f.desktop.messages.first().text,
            "Another spell-check run is working on the files of this project (" + f.site()
                + "). Wait until it has finished, then start this run again.");
        QCOMPARE(f.read("a.htm"), kChangedPage);
        QCOMPARE(f.view.hidden, 1);
    }
    QCOMPARE(f.run(),
        "Processing: " + f.page("a.htm") + "\r\n    File modified: 1 change made.\r\n\r\n"
            + FinishedBlock(1, 1, 1));
    // A finished run holds the project no more.
    vs::DirectoryLock after;
    // Taking the lock would fail if the finished run still held it.
    QVERIFY(after.TryLock(f.site()));
}

void TestSpellRun::backupDirectoryComesWithTheFirstBackup()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    f.option("Make Backups", "Yes");
    f.pages({ { "a.htm", "<p>fine</p>\r\n" } });
    QCOMPARE(f.run(), NotModifiedBlock(f.page("a.htm")) + FinishedBlock(1, 0, 0));
    // Turning backups on is not enough to create the directory. It appears with the first page
    // that is actually changed, as the second run below shows.
    QVERIFY(!QFileInfo::exists(f.dir.path("backup")));
    f.pages({ { "a.htm", "<p>fine</p>\r\n" }, { "b.htm", kChangedPage } });
    f.run();
    QCOMPARE(f.dir.read("backup/b.htm"), kChangedPage);
}

// Links made after the list was built: one leading outside the project is
// neither checked nor written, one leading to another page inside is.
void TestSpellRun::linkLeadingOutsideIsLeftAlone()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    f.pages({ { "a.htm", kChangedPage }, { "b.htm", kChangedPage }, { "sub/c.htm", kChangedPage } });
    QVERIFY(f.dir.write("elsewhere/out.htm", kChangedPage));
    // pages() has already fixed the list of files, so these replacements reach the run as pages it
    // believes it knows.
    QVERIFY(QFile::remove(f.page("a.htm")));
    QVERIFY(QFile::link(f.dir.path("elsewhere/out.htm"), f.page("a.htm")));
    QVERIFY(QDir(f.page("sub")).removeRecursively());
    // Here the directory is the link and c.htm within it an ordinary file. The check has to
    // resolve the whole path, since looking at the last name alone would let sub/c.htm through.
    QVERIFY(QFile::link(f.dir.path("elsewhere"), f.page("sub")));
    QVERIFY(QFile::remove(f.page("b.htm")));
    QVERIFY(f.dir.write("site/real.htm", kChangedPage));
    QVERIFY(QFile::link(f.page("real.htm"), f.page("b.htm")));
    QVERIFY(f.dir.write("elsewhere/c.htm", kChangedPage));
    const QString outside
        = "\r\n    The file is a link leading outside the project. File not modified.\r\n\r\n";
    QCOMPARE(f.run(),
        "Processing: " + f.page("a.htm") + outside + "Processing: " + f.page("b.htm")
            + "\r\n    File modified: 1 change made.\r\n\r\n" + "Processing: " + f.page("sub/c.htm") + outside
            + FinishedBlock(3, 1, 1));
    QCOMPARE(f.dir.read("elsewhere/out.htm"), kChangedPage);
    QCOMPARE(f.dir.read("elsewhere/c.htm"), kChangedPage);
    // The change lands in real.htm, the target of the link b.htm.
    QCOMPARE(f.read("real.htm"), QByteArray("<p>The cat</p>\r\n"));
    // One prompt, for b.htm: the pages leading outside are set aside before their words are read.
    QCOMPARE(f.prompt.words(), QStringList { "Teh" });
}

// What a killed run left beside its pages and backups goes at the next run:
// only the writer's names for the listed pages, and only when no process
// holds them.
void TestSpellRun::staleTemporariesAreRemoved()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    f.option("Make Backups", "Yes");
    f.pages({ { "a.htm", "<p>fine</p>\r\n" }, { "sub/b.htm", "<p>fine</p>\r\n" } });
    // The names consist of a dot, the page's name, another dot and six characters: ".a.htm.Xy12Zq"
    // belongs to a.htm. They are looked for beside the pages and beside their backups.
    const QStringList stale { "site/.a.htm.Xy12Zq", "site/sub/.b.htm.aB3xY9", "backup/sub/.b.htm.Qq1234" };
    // Each name misses on one point: "short" has five characters, c.htm is not in the list, Held01
    // is locked below, and A.HTM differs from a.htm in case.
    const QStringList kept { "site/.a.htm.short", "site/.c.htm.Xy12Zq", "site/.a.htm.Held01",
        "site/.A.HTM.Xy12Zq" };
    const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
    for (const QString& name : stale + kept) {
        QVERIFY(f.dir.write(name, "<p>half a page"));
        QFile file(f.dir.path(name));
        // Dates the leftovers back ten minutes, so that they look like the remains of an earlier
        // run. Qt sets the time through an open file, hence the open() first.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const int held = ::open(QFile::encodeName(f.dir.path("site/.a.htm.Held01")).constData(), O_RDONLY);
    QVERIFY(held >= 0);
    // flock belongs to the open file description, not to the process, so the run meets this lock
    // as a foreign one even though both are in the same process. The descriptor stays open until
    // run() has returned, as closing it would free the lock.
    QCOMPARE(::flock(held, LOCK_EX), 0);
    f.run();
    ::close(held);
    for (const QString& name : stale)
        QVERIFY2(!QFileInfo::exists(f.dir.path(name)), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFileInfo::exists(f.dir.path(name)), qPrintable(name));
}

void TestSpellRun::failedBackupIsAskedAboutOnce_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("go on without changing files") << true;
    QTest::newRow("stop") << false;
}

// Backups that cannot be written (each one's place is taken by a directory)
// stop the changes at the first failure, after one question, instead of
// failing file after file after every word has been asked about.
void TestSpellRun::failedBackupIsAskedAboutOnce()
{
    REQUIRE_AMERICAN();
    QFETCH(bool, goOn);
    RunFixture f;
    ChangeTeh(f);
    f.option("Make Backups", "Yes");
    f.pages({ { "a.htm", kChangedPage }, { "b.htm", kChangedPage }, { "c.htm", kChangedPage } });
    for (const QString name : { "a.htm", "b.htm", "c.htm" })
        QVERIFY(QDir().mkpath(f.dir.path("backup/" + name)));
    f.desktop.answers.enqueue(goOn ? vs::MsgAnswer::Yes : vs::MsgAnswer::No);
    const QString report = f.run();
    // One question for three failing pages. A second one for b.htm or c.htm would make the list
    // longer.
    QCOMPARE(f.desktop.texts(),
        QStringList { "The file " + f.page("a.htm")
            + " could not be backed up and was not modified.\r\rDo you want to continue checking the "
              "remaining files without modifying any of them?" });
    // Only the beginning is compared, because the error code comes from the system.
    QVERIFY2(
        report.startsWith("Processing: " + f.page("a.htm") + "\r\n    Unable to backup file. Error code: "),
        qPrintable(report));
    const QString notSaved = "\r\n    Changes not saved: no backups can be made. File not modified.\r\n\r\n";
    if (goOn) {
        // The fourth figure counts the files whose changes could not be saved, here all 3. Nothing
        // counts as modified or changed, though each page had a correction decided.
        QVERIFY2(report.endsWith("Processing: " + f.page("b.htm") + notSaved
                     + "Processing: " + f.page("c.htm") + notSaved + FinishedBlock(3, 0, 0, 3)),
            qPrintable(report));
        // Checking goes on for the later pages, so their words are still presented after the first
        // failure.
        QCOMPARE(f.prompt.words(), (QStringList { "Teh", "Teh", "Teh" }));
    } else {
        QVERIFY2(!report.contains(f.page("b.htm")), qPrintable(report));
        QCOMPARE(f.view.hidden, 1);
    }
    for (const QString name : { "a.htm", "b.htm", "c.htm" })
        QCOMPARE(f.read(name), kChangedPage);
}

void TestSpellRun::unreadableFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("go on") << int(vs::MsgAnswer::Yes);
    QTest::newRow("stop") << int(vs::MsgAnswer::No);
}

void TestSpellRun::unreadableFile()
{
    REQUIRE_AMERICAN();
    QFETCH(int, answer);
    RunFixture f;
    ChangeTeh(f);
    f.pages({ { "a.htm", kChangedPage }, { "b.htm", kChangedPage } });
    // Removed after the list was made, so the run comes upon a name it cannot open.
    QFile::remove(f.page("a.htm"));
    f.desktop.answers.enqueue(vs::MsgAnswer(answer));
    const QString report = f.run();
    QCOMPARE(f.desktop.texts(),
        QStringList { "Unable to open " + f.page("a.htm") + ". Continue analysis with next file?" });
    if (answer == int(vs::MsgAnswer::Yes)) {
        // A page that could not be opened is reported as not modified and does not enter the
        // figure for unsaved files, so that argument is left out.
        QCOMPARE(report,
            NotModifiedBlock(f.page("a.htm")) + "Processing: " + f.page("b.htm")
                + "\r\n    File modified: 1 change made.\r\n\r\n" + FinishedBlock(2, 1, 1));
    } else {
        // No ends the run as Closed. Both files stay in the total of 2, although b.htm was never
        // opened.
        QCOMPARE(
            report, "Processing: " + f.page("a.htm") + "\r\n" + TotalsBlock(vs::RunEnd::Closed, 2, 0, 0, 0));
        QCOMPARE(f.read("b.htm"), kChangedPage);
    }
}

void TestSpellRun::spellingModuleHaltEndsTheRun()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    // The first word is changed and the second one fails, so the halt comes while a.htm has an
    // unsaved change.
    f.prompt.script({ ScriptedPrompt::change("The"), ScriptedPrompt::act(ScriptedPrompt::Fail) });
    f.pages({ { "a.htm", "<p>Teh wrds</p>\r\n" }, { "b.htm", kChangedPage } });
    const QString report = f.run();
    // The end is Halted, not Closed, and the change already decided is neither written nor
    // counted.
    QCOMPARE(report, "Processing: " + f.page("a.htm") + "\r\n" + TotalsBlock(vs::RunEnd::Halted, 2, 0, 0, 0));
    QCOMPARE(f.read("a.htm"), QByteArray("<p>Teh wrds</p>\r\n"));
    QCOMPARE(f.prompt.shown.size(), 2);
    QCOMPARE(f.view.hidden, 1);
}

void TestSpellRun::fileChangedOnDiskIsNotReplaced()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    // The hook runs after the page was read and before it is saved, just the interval in which
    // another program's edit could be overwritten.
    f.prompt.onWord = [&](vs::WordDecisions&) { f.dir.write("site/a.htm", "<p>Edited meanwhile</p>\r\n"); };
    f.pages({ { "a.htm", kChangedPage } });
    const QString report = f.run();
    QCOMPARE(f.read("a.htm"), QByteArray("<p>Edited meanwhile</p>\r\n"));
    // The refused page counts as 0 modified and 0 changes, but as 1 file whose changes were not
    // saved.
    QCOMPARE(report,
        "Processing: " + f.page("a.htm")
            + "\r\n    File changed on disk during the check. File not modified.\r\n\r\n"
            + FinishedBlock(1, 0, 0, 1));
}

// Restore's record holds only the pages the run wrote: one whose swap was
// refused because it changed meanwhile is no modified page.
void TestSpellRun::refusedChangesAreNotRecordedForRestore()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    f.option("Make Backups", "Yes");
    f.prompt.onWord = [&](vs::WordDecisions&) {
        // The word has already been added to shown when the hook runs, so a size of 1 means the
        // "Teh" of a.htm. b.htm is left alone and saves normally.
        if (f.prompt.shown.size() == 1)
            f.dir.write("site/a.htm", "<p>Edited meanwhile</p>\r\n");
    };
    f.pages({ { "a.htm", kChangedPage }, { "b.htm", kChangedPage } });
    const QString report = f.run();
    QVERIFY2(report.contains("File changed on disk during the check"), qPrintable(report));
    QCOMPARE(f.read("a.htm"), QByteArray("<p>Edited meanwhile</p>\r\n"));
    QVERIFY2(report.endsWith(FinishedBlock(2, 1, 1, 1)), qPrintable(report));
    const QList<vs::RunRecord> records = vs::ReadRunRecords(vs::RunRecordsFolder(f.ctx.strAppPath));
    // One record for the run, with one page in it: b.htm, together with the path of its backup.
    // Had a.htm been listed, Restore could put an old page over the newer edit.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].pages.size(), 1);
    QCOMPARE(records[0].pages[0].page, f.page("b.htm"));
    QVERIFY(!records[0].pages[0].backup.isEmpty());

    // A run whose only change was refused leaves no record at all.
    RunFixture g;
    ChangeTeh(g);
    g.option("Make Backups", "Yes");
    g.prompt.onWord = [&](vs::WordDecisions&) { g.dir.write("site/a.htm", "<p>Edited meanwhile</p>\r\n"); };
    g.pages({ { "a.htm", kChangedPage } });
    g.run();
    QVERIFY(vs::ReadRunRecords(vs::RunRecordsFolder(g.ctx.strAppPath)).isEmpty());
}

void TestSpellRun::binaryPageIsNotChecked()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    QByteArray binary("GIF89a Teh");
    // The NUL needs its own append, and the second piece its length: 2 control bytes plus the 9
    // characters of " Teh wrds" make 11. The first "Teh" stands before the NUL, so a check that
    // began reading words at once would ask about it.
    binary.append('\0').append("\x01\x02 Teh wrds", 11);
    f.pages({ { "image.htm", binary }, { "b.htm", kChangedPage } });
    const QString report = f.run();
    QCOMPARE(f.read("image.htm"), binary);
    QCOMPARE(f.prompt.words(), QStringList { "Teh" });
    QVERIFY(f.desktop.texts().isEmpty());
    // A binary page counts among the 2 files but not among those with unsaved changes: nothing was
    // decided in it.
    QCOMPARE(report,
        "Processing: " + f.page("image.htm") + "\r\n    Not a text file. File not modified.\r\n\r\n"
            + "Processing: " + f.page("b.htm") + "\r\n    File modified: 1 change made.\r\n\r\n"
            + FinishedBlock(2, 1, 1));
}

void TestSpellRun::errorInAFileGoesOnWithTheNext()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    ChangeTeh(f);
    f.prompt.onWord = [&](vs::WordDecisions& d) {
        // Thrown at the second line, when "Teh" on the first has already been changed. This shows
        // that an error drops the whole file's changes and not just the line's.
        if (d.lblOld == "wrds")
            throw std::runtime_error("broken dialog");
    };
    f.pages({ { "a.htm", "<p>Teh cat</p>\r\n<p>wrds</p>\r\n" }, { "b.htm", kChangedPage } });
    const QString report = f.run();
    QCOMPARE(f.desktop.texts(),
        QStringList { "An unexpected error occurred while processing file " + f.page("a.htm")
            + ". Please report to technical support (support@veriscribe.invalid) error code: C5-51-2 "
              "Processing "
              "will continue with the next file." });
    // The file's changes are discarded; the next file is checked.
    QCOMPARE(f.read("a.htm"), QByteArray("<p>Teh cat</p>\r\n<p>wrds</p>\r\n"));
    // The page with the error is reported as not modified and appears in the fourth figure. b.htm
    // is then checked and saved as usual.
    QCOMPARE(report,
        NotModifiedBlock(f.page("a.htm")) + "Processing: " + f.page("b.htm")
            + "\r\n    File modified: 1 change made.\r\n\r\n" + FinishedBlock(2, 1, 1, 1));
}

void TestSpellRun::unexpectedErrorHaltsTheRun()
{
    REQUIRE_AMERICAN();
    struct ThrowingView : RecordingView {
        // Throws when the counter moves on to the second file, outside the handling of a page's
        // own text. Such an error ends the run, while one raised at a word only gives up the file.
        void SetFileCounter(const QString& t) override
        {
            RecordingView::SetFileCounter(t);
            if (t == QLatin1String("File 2 of 2"))
                throw std::runtime_error("broken window");
        }
    } view;
    RunFixture f;
    f.viewOverride = &view;
    f.pages({ { "a.htm", "<p>fine</p>" }, { "b.htm", kChangedPage } });
    f.run();
    QCOMPARE(f.desktop.beeps, 1);
    // The message names the position and the path of the file whose turn it was, though the error
    // came from the window.
    QCOMPARE(f.desktop.texts(),
        QStringList {
            "[51] An error occurred forcing this program to halt. Currently being accessed is file number "
            "2 of 2 ("
            + f.page("b.htm")
            + "). The problem may be specific to this file (try excluding it) or due to a project-wide "
              "problem (try "
              "reducing the number of files included).\r\rIf you cannot solve this problem or if you believe "
              "it is "
              "due a fault of this software, please send the offending file and any related information to "
              "support@veriscribe.invalid. Thank you." });
    QCOMPARE(f.read("b.htm"), kChangedPage);
    QCOMPARE(view.hidden, 1);
}

void TestSpellRun::longWordIsPresented()
{
    REQUIRE_AMERICAN();
    RunFixture f;
    // Sixty letters with no break. The word has to reach the person whole, neither cut short nor
    // split into several prompts.
    const QByteArray word(60, 'a');
    f.pages({ { "a.htm", "<p>" + word + " end</p>" } });
    f.run();
    QCOMPARE(f.prompt.words(), QStringList { QString::fromLatin1(word) });
}

void TestSpellRun::skippedContents_data()
{
    QTest::addColumn<QString>("skipScript");
    QTest::addColumn<QString>("skipCode");
    QTest::addColumn<QString>("skipMarked");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QByteArray>("expected");
    // The script holds a "<" that opens no tag and a quoted "Teh". Reading either as page content
    // would change the count of 1 or the bytes.
    const QByteArray script = "<SCRIPT>if (a < b) { s = 'Teh'; }</script><p>Teh</p>\r\n";
    QTest::newRow("script skipped") << "Yes"
                                    << "No"
                                    << "Yes" << script << 1
                                    << QByteArray("<SCRIPT>if (a < b) { s = 'Teh'; }</script><p>Tea</p>\r\n");
    // The closing tag is written in mixed case and a line break lies inside the element, so the
    // skip has to last across lines and end without regard to case.
    QTest::newRow("style skipped, any case") << "Yes"
                                             << "No"
                                             << "Yes" << QByteArray("<style>\r\np { x: Teh }</StYlE>Teh") << 1
                                             << QByteArray("<style>\r\np { x: Teh }</StYlE>Tea");
    QTest::newRow("script checked when off") << "No"
                                             << "No"
                                             << "Yes" << QByteArray("<script>s = 'Teh';</script><p>Teh</p>")
                                             << 2 << QByteArray("<script>s = 'Tea';</script><p>Tea</p>");
    // Without a closing tag the skip lasts to the end of the page. What was skipped is still
    // written out, including its line break.
    QTest::newRow("script that never ends") << "Yes"
                                            << "No"
                                            << "Yes" << QByteArray("<p>Teh</p><script>never Teh\r\nends") << 1
                                            << QByteArray("<p>Tea</p><script>never Teh\r\nends");
    // Eight times "Teh": one each in pre, code and var, three in the div, one in the paragraph
    // with translate=no, and one in plain text. The inner div checks that its closing tag does not
    // end the outer one's skip.
    const QByteArray code
        = "<pre>Teh</pre><code>Teh</code><div spellcheck=\"false\">Teh <div>Teh</div> Teh</div>"
          "<p translate=no>Teh</p><var>Teh</var> <p>Teh</p>\r\n";
    QTest::newRow("code and marked text skipped")
        << "Yes"
        << "Yes"
        << "Yes" << code << 1 << QByteArray(code).replace("<p>Teh</p>", "<p>Tea</p>");
    // Code is checked, so pre, code, var and the plain paragraph are asked about: 4. The div's
    // three and the translate=no paragraph stay as they are.
    QTest::newRow("code checked, marked text skipped")
        << "Yes"
        << "No"
        << "Yes" << code << 4
        << QByteArray("<pre>Tea</pre><code>Tea</code><div spellcheck=\"false\">Teh <div>Teh</div> Teh</div>"
                      "<p translate=no>Teh</p><var>Tea</var> <p>Tea</p>\r\n");
    // The opposite case: 8 less the three in pre, code and var leaves 5.
    QTest::newRow("code skipped, marked text checked")
        << "Yes"
        << "Yes"
        << "No" << code << 5
        << QByteArray("<pre>Teh</pre><code>Teh</code><div spellcheck=\"false\">Tea <div>Tea</div> Tea</div>"
                      "<p translate=no>Tea</p><var>Teh</var> <p>Tea</p>\r\n");
    QTest::newRow("everything checked") << "Yes"
                                        << "No"
                                        << "No" << code << 8 << QByteArray(code).replace("Teh", "Tea");
    // The mark covers an element's attributes as well as its text, and notranslate counts as one
    // class among several. Only the title of the last paragraph, which has no mark, is asked
    // about.
    const QByteArray attributes = "<p class='a notranslate' title='Teh'>Teh</p><input spellcheck=false "
                                  "placeholder=Teh><p title=Teh>x</p>\r\n";
    // The first paragraph starts with "<p class", so the replacement matches the last one alone.
    QTest::newRow("attributes of marked elements skipped")
        << "Yes"
        << "No"
        << "Yes" << attributes << 1 << QByteArray(attributes).replace("<p title=Teh>", "<p title=Tea>");
}

// Skipped contents are written back as read and never put to the person.
void TestSpellRun::skippedContents()
{
    REQUIRE_AMERICAN();
    QFETCH(QString, skipScript);
    QFETCH(QString, skipCode);
    QFETCH(QString, skipMarked);
    QFETCH(QByteArray, page);
    QFETCH(int, asked);
    QFETCH(QByteArray, expected);
    RunFixture f;
    f.option("Skip SCRIPT and STYLE contents", skipScript);
    f.option("Skip code and preformatted text", skipCode);
    f.option("Skip text marked not to be checked", skipMarked);
    f.prompt.byWord.insert("Teh", ScriptedPrompt::change("Tea"));
    f.pages({ { "a.htm", page } });
    f.run();
    // Checks the number of prompts as well as the bytes, since a word asked about and left
    // unchanged would not show in the page.
    QCOMPARE(f.prompt.shown.size(), asked);
    QCOMPARE(f.read("a.htm"), expected);
}

void TestSpellRun::siteFileSetsTheRun_data()
{
    QTest::addColumn<QByteArray>("siteFile");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("warned");
    // Without a site file, WRODD is passed over as an uppercase word, and zorblax is asked about
    // because no list knows it.
    QTest::newRow("none") << QByteArray() << QStringList { "zorblax", "Teh" } << false;
    // Both lines take effect: WRODD is now checked, and zorblax is accepted from words.txt.
    QTest::newRow("its option and word list")
        << QByteArray("[Veriscribe]\nIgnore Words in UPPERCASE=No\nWords=words.txt\n")
        << QStringList { "WRODD", "Teh" } << false;
    // The program's settings alone, not the half of the file that was good.
    QTest::newRow("a bad value") << QByteArray(
        "[Veriscribe]\nIgnore Words in UPPERCASE=No\nWords=words.txt\nMake Backups=No\n")
                                 << QStringList { "zorblax", "Teh" } << true;
    // A word list that cannot be found makes the site file unusable, so the words asked about are
    // the same as without one.
    QTest::newRow("a missing word list")
        << QByteArray("[Veriscribe]\nWords=gone.txt\n") << QStringList { "zorblax", "Teh" } << true;
}

// The project's site file stands over the settings for the run; one that
// cannot be used is told, and the run goes on.
void TestSpellRun::siteFileSetsTheRun()
{
    REQUIRE_AMERICAN();
    QFETCH(QByteArray, siteFile);
    QFETCH(QStringList, asked);
    QFETCH(bool, warned);
    RunFixture f;
    QVERIFY(QDir(f.site()).mkpath(QStringLiteral(".git")));
    QVERIFY(f.dir.write(QStringLiteral("site/words.txt"), "# the site's words\nzorblax\n"));
    if (!siteFile.isEmpty())
        QVERIFY(f.dir.write(QStringLiteral("site/veriscribe.ini"), siteFile));
    f.pages({ { "a.htm", "<p>zorblax WRODD Teh</p>\r\n" } });
    f.run();
    QCOMPARE(f.prompt.words(), asked);
    const QStringList messages = f.desktop.texts();
    // Picks out the warning by part of its text, so other messages would not disturb the count.
    QCOMPARE(messages.filter(QStringLiteral("cannot be used")).size(), warned ? 1 : 0);
    // The run reads the site's word list but must not rewrite it: the comment line and the order
    // stay as they were.
    QCOMPARE(f.dir.read(QStringLiteral("site/words.txt")), QByteArray("# the site's words\nzorblax\n"));
}

// Starts a QCoreApplication, which is enough for the timers used here and needs no display. The
// moc file included below is required because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestSpellRun)
#include "tst_spell_run.moc"
