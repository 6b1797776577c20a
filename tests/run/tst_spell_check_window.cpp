#include "app/app_composition_ui.h"
#include "app/main_window.h"
#include "common/american_site.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "correct/ask_cap_dialog.h"
#include "correct/check_word_dialog.h"
#include "correct/correction_prompts_ui.h"
#include "correct/with_tag_dialog.h"
#include "filelist/files_dialog.h"
#include "projects/program_context.h"
#include "run/restore_dialog.h"
#include "run/run_records.h"
#include "run/run_report.h"
#include "run/spell_check_window.h"
#include "run/spell_run.h"
#include "run/window_script.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/spell_result.h"
#include "widgets/elided_path_ui.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A program directory with the shipped manifests and American English, one
// project over site/ with backups into backup/, and the real windows.
struct Program {
    Program()
    {
        WriteAmericanSite(dir, site(), true);
        ctx.projects.LoadProjects();
        desktop.processQtEvents = true;
    }
    QString site() const { return dir.path(QStringLiteral("site")); }
    QString page(const QString& name) const { return site() + QLatin1Char('/') + name; }
    QByteArray read(const QString& name) const { return dir.read(QStringLiteral("site/") + name); }
    QByteArray backup(const QString& name) const { return dir.read(QStringLiteral("backup/") + name); }
    bool backedUp(const QString& name) const
    {
        return QFile::exists(dir.path(QStringLiteral("backup/") + name));
    }
    void option(const QString& key, const QString& value)
    {
        ctx.settings.WriteINI(QStringLiteral("Veriscribe"), key, value);
    }
    // Writes the pages; `select` also makes them the selected files, in order.
    void pages(const QList<std::pair<QString, QByteArray>>& files, bool select = true)
    {
        QStringList list;
        for (const auto& [name, bytes] : files) {
            dir.write(QStringLiteral("site/") + name, bytes);
            list << page(name);
        }
        if (!select)
            return;
        ctx.files.replace(list);
        ctx.projects.setFileCount(ctx.projects.intCurrentProject, int(list.size()));
    }

    RecordingDesktop desktop;
    TempProgramDir dir;
    vs::ProgramContext ctx { desktop, dir.appPath() };
};

vs::frmCheckWord* WordDialog(QDialog* d)
{
    return static_cast<vs::frmCheckWord*>(d);
}

vs::frmSpellCheck* RunWindow(QDialog* d)
{
    return static_cast<vs::frmSpellCheck*>(d);
}

// The Word Not in Dictionary dialog has shown its word, context and focus.
bool WordShown(QDialog* d)
{
    return WordDialog(d)->activated();
}

// The run has finished its last file: only Close is left.
bool RunFinished(QDialog* d)
{
    auto* w = RunWindow(d);
    return w->cmdClose->isEnabled() && !w->cmdStopContinue->isEnabled();
}

// The person presses `button` once the Word Not in Dictionary dialog has
// shown its word; `word`, when given, is the word it must show.
void PressOnWord(WindowScript& person, QPushButton* vs::frmCheckWord::*button, const QString& word = {})
{
    person.on(
        "frmCheckWord",
        [button, word](QDialog* d) {
            auto* w = WordDialog(d);
            if (!word.isEmpty())
                QCOMPARE(w->lblOld->text(), word);
            Later(w->*button);
        },
        WordShown);
}

// The person closes the run window once the run has finished.
void CloseWhenFinished(WindowScript& person)
{
    person.on(
        "frmSpellCheck", [](QDialog* d) { Later(RunWindow(d)->cmdClose); }, RunFinished);
}

bool Paused(vs::frmSpellCheck& w)
{
    return w.cmdStopContinue->text() == QLatin1String("&Continue") && w.cmdStopContinue->isEnabled();
}

QString Block(const QString& path, const QStringList& lines)
{
    return QStringLiteral("Processing: ") + path + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\n\r\n");
}

QString NotModified(const QString& path)
{
    return Block(path, { QStringLiteral("    0 changes made. File not modified.") });
}

QString Modified(const QString& path, const QString& changes)
{
    return Block(path,
        { QStringLiteral("    File successfully backed up."),
            QStringLiteral("    File modified: ") + changes });
}

QString Shown(QString report)
{
    return report.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Every name and value in a window's accessibility tree: what a screen reader can say.
QStringList AccessibleTexts(QAccessibleInterface* face)
{
    QStringList texts;
    if (!face)
        return texts;
    for (QAccessible::Text kind : { QAccessible::Name, QAccessible::Value }) {
        const QString text = face->text(kind);
        if (!text.isEmpty())
            texts << text;
    }
    for (int i = 0; i < face->childCount(); ++i)
        texts << AccessibleTexts(face->child(i));
    return texts;
}

QStringList AccessibleTexts(QWidget* window)
{
    return AccessibleTexts(QAccessible::queryAccessibleInterface(window));
}

// The report's last line after a run that checked every file.
QString Finished(int checked, int modified, int changes, int errors = 0)
{
    return vs::TotalsLine(vs::RunEnd::Finished, { checked, checked, modified, changes, errors })
        + QStringLiteral("\r\n");
}

const QByteArray kClean = "<html><body>\n<p>This page is clean.</p>\n</body></html>\n";

} // namespace

class TestSpellCheckWindow : public QObject {
    Q_OBJECT
private slots:
    void wholeRunFromTheMainWindow();
    void pauseDuringSecondFileAndContinue();
    void closeWhilePausedThenNewRun();
    void closeBetweenFilesEndsTheRun();
    void skipFile_data();
    void skipFile();
    void suggestionsAndUnknownReplacement();
    void emptyChangeToDeletes_data();
    void emptyChangeToDeletes();
    void closeBoxesOfTheDialogs();
    void contextAndLongPaths();
    void escAndPlacement();
    void screenReaderHearsTheWordAndTheCounter();
    void enterAppliesATypedCorrection();
    void undoThreeTimesThenChange();
    void addOffersTheSiteWordList();
    void saveReportWhenPausedOrDone();
    void restoreARunWithOnePageChangedSince();
    void barShowsTheLastDrawAfterManyBeforeAPaint();
    void reportGrowsInPlaceAndIsReplacedOtherwise();
};

// Spell Check with no list yet: Proceed hands the list to the run window,
// which checks the three pages while the person decides every word.
void TestSpellCheckWindow::wholeRunFromTheMainWindow()
{
    REQUIRE_AMERICAN();
    Program p;
    const QByteArray b = "<html><body>\n<p>Parcels recieve care and qwzxv.</p>\n</body></html>\n";
    const QByteArray c = "<html><body>\n<p>A <b>mis</b>pelled word from Zorblat.</p>\n</body></html>\n";
    p.pages({ { "a.htm", kClean }, { "b.htm", b }, { "c.htm", c } }, false);
    vs::AppComposition composition(p.ctx);
    vs::frmMain& main = composition.mainWindow();
    main.show();

    WindowScript person;
    person.on(
        "frmFiles",
        [](QDialog* d) {
            auto* ok = d->findChild<QPushButton*>("cmdOK");
            QCOMPARE(ok->text(), QString("&Proceed"));
            Later(ok);
        },
        [](QDialog* d) { return static_cast<vs::frmFiles*>(d)->timesBuilt() > 0; });
    person.on(
        "frmCheckWord",
        [&](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("recieve"));
            QCOMPARE(w->txtNew->text(), QString("receive"));
            QVERIFY(w->lstSuggestions->isEnabled());
            QCOMPARE(w->lstSuggestions->item(0)->text(), QString("receive"));
            QCOMPARE(w->txtContext->textCursor().selectedText(), QString("recieve"));
            QCOMPARE(w->fraView->toolTip(), p.page("b.htm"));
            QCOMPARE(w->focusWidget(), w->txtNew);
            QCOMPARE(w->txtNew->selectedText(), QString("receive"));
            Later(w->cmdChange);
        },
        WordShown);
    person.on(
        "frmCheckWord",
        [](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("qwzxv"));
            // Enter is Ignore.
            QTest::keyClick(w->txtNew, Qt::Key_Return);
        },
        WordShown);
    person.on(
        "frmCheckWord",
        [](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("mispelled"));
            QCOMPARE(w->txtNew->text(), QString("misspelled"));
            Later(w->cmdChange);
        },
        WordShown);
    person.on("frmWithTag", [](QDialog* d) {
        auto* w = static_cast<vs::frmWithTag*>(d);
        QCOMPARE(w->txtOriginalWord->text(), QString("mispelled"));
        QCOMPARE(w->txtReplacedWord->text(), QString("misspelled"));
        QCOMPARE(w->txtOriginalHTML->toPlainText(), QString("<b>mis</b>pelled"));
        QCOMPARE(w->txtReplaceHTML->toPlainText(), QString("<b>mis</b>spelled"));
        Later(w->cmdOK);
    });
    PressOnWord(person, &vs::frmCheckWord::cmdAdd, QStringLiteral("Zorblat"));
    person.on("frmAskCap", [](QDialog* d) {
        auto* w = static_cast<vs::frmAskCap*>(d);
        QCOMPARE(w->lblWord->text(), QString("Zorblat"));
        QVERIFY(!w->chkDefault->isChecked());
        Later(w->cmdNo);
    });
    const QString report = NotModified(p.page("a.htm")) + Modified(p.page("b.htm"), "1 change made.")
        + Modified(p.page("c.htm"), "1 change made.") + Finished(3, 2, 2);
    person.on(
        "frmSpellCheck",
        [&](QDialog* d) {
            auto* w = RunWindow(d);
            QCOMPARE(w->lblFileNum->text(), QString("Finished: 3 files checked"));
            QCOMPARE(w->lblFile->fullText(), QString());
            QCOMPARE(w->pnlFile->fraction(), 1.0);
            QCOMPARE(w->pnlRead->fraction(), 0.0);
            QCOMPARE(w->pnlAnalyze->fraction(), 0.0);
            QCOMPARE(w->focusWidget(), w->cmdClose);
            QCOMPARE(w->txtReport->toPlainText(), Shown(report));
            QScrollBar* bar = w->txtReport->verticalScrollBar();
            QCOMPARE(bar->value(), bar->maximum());
            // The report can be selected and copied.
            w->txtReport->selectAll();
            w->txtReport->copy();
            QCOMPARE(QGuiApplication::clipboard()->text(), Shown(report));
            Later(w->cmdClose);
        },
        RunFinished);

    main.cmdTool_Click();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QCOMPARE(p.desktop.texts(), QStringList());

    QCOMPARE(p.read("a.htm"), kClean);
    QCOMPARE(p.read("b.htm"),
        QByteArray("<html><body>\n<p>Parcels receive care and qwzxv.</p>\n</body></html>\n"));
    QCOMPARE(p.read("c.htm"),
        QByteArray("<html><body>\n<p>A <b>mis</b>spelled word from Zorblat.</p>\n</body></html>\n"));
    QVERIFY(!p.backedUp("a.htm"));
    QCOMPARE(p.backup("b.htm"), b);
    QCOMPARE(p.backup("c.htm"), c);
    // No to "always capitalized": both forms are in the custom dictionary.
    const QStringList custom = QString::fromUtf8(p.dir.read("custom1.vtc")).split(QStringLiteral("\r\n"));
    QVERIFY2(custom.contains("Zorblat") && custom.contains("zorblat"), qPrintable(custom.join('|')));

    auto* run = main.findChild<vs::frmSpellCheck*>("frmSpellCheck");
    QVERIFY(run && !run->isVisible());
    QCOMPARE(run->run().ReportText(), report);
    QTRY_COMPARE(QApplication::activeWindow(), &main);
}

// Pause during file 2 holds the run at its next checkpoint inside that file;
// Continue goes on with the same file.
void TestSpellCheckWindow::pauseDuringSecondFileAndContinue()
{
    REQUIRE_AMERICAN();
    Program p;
    p.pages({ { "a.htm", kClean }, { "b.htm", kClean + kClean }, { "c.htm", kClean } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    bool initialising = false, pressed = false, paused = false;
    p.desktop.onDoEvents = [&] {
        if (!initialising && window.lblFileNum->text() == QLatin1String("Initializing . . .")) {
            initialising = true;
            QVERIFY(!window.cmdStopContinue->isEnabled());
            QVERIFY(!window.cmdClose->isEnabled());
            QCOMPARE(window.cmdStopContinue->text(), QString("&Pause"));
            QCOMPARE(p.desktop.pointer, vs::PointerShape::Hourglass);
        }
        if (!pressed && window.lblFileNum->text() == QLatin1String("File 2 of 3")) {
            pressed = true;
            QVERIFY(window.cmdStopContinue->isEnabled());
            QVERIFY(!window.cmdClose->isEnabled());
            QCOMPARE(p.desktop.pointer, vs::PointerShape::ArrowHourglass);
            window.cmdStopContinue->click();
            QVERIFY(!window.cmdStopContinue->isEnabled());
            QCOMPARE(p.desktop.pointer, vs::PointerShape::Hourglass);
            return;
        }
        if (!paused && Paused(window)) {
            paused = true;
            QCOMPARE(window.lblFileNum->text(), QString("File 2 of 3"));
            QVERIFY(window.cmdClose->isEnabled());
            QCOMPARE(p.desktop.pointer, vs::PointerShape::Default);
            // The file in progress has its first line in the report, nothing more.
            QCOMPARE(window.run().ReportText(),
                NotModified(p.page("a.htm")) + QStringLiteral("Processing: ") + p.page("b.htm") + "\r\n");
            // The person selects part of the report while the run waits.
            QTextCursor part(window.txtReport->document());
            part.setPosition(0);
            part.setPosition(int(QStringLiteral("Processing").size()), QTextCursor::KeepAnchor);
            window.txtReport->setTextCursor(part);
            // The window activated again (after a box, say) starts no second run.
            window.Form_Activate();
            QCOMPARE(window.lblFileNum->text(), QString("File 2 of 3"));
            QVERIFY(window.run().ReportText().startsWith(NotModified(p.page("a.htm"))));
            window.cmdStopContinue->click();
            QCOMPARE(window.cmdStopContinue->text(), QString("&Pause"));
            QCOMPARE(p.desktop.pointer, vs::PointerShape::ArrowHourglass);
        }
    };
    WindowScript person;
    person.on(
        "frmSpellCheck",
        [&](QDialog* d) {
            QCOMPARE(RunWindow(d)->run().ReportText(),
                NotModified(p.page("a.htm")) + NotModified(p.page("b.htm")) + NotModified(p.page("c.htm"))
                    + Finished(3, 0, 0));
            // Later lines did not take the selection away.
            QCOMPARE(RunWindow(d)->txtReport->textCursor().selectedText(), QString("Processing"));
            QCOMPARE(p.desktop.pointer, vs::PointerShape::Default);
            Later(RunWindow(d)->cmdClose);
        },
        RunFinished);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QVERIFY(initialising && pressed && paused);
}

// Close while paused ends the run: the file in progress stays as it was, and
// the next opening starts a new run with an empty report.
void TestSpellCheckWindow::closeWhilePausedThenNewRun()
{
    REQUIRE_AMERICAN();
    Program p;
    const QByteArray b = "<p>We recieve parcels.</p>\n<p>More text follows here.</p>\n";
    p.pages({ { "a.htm", kClean }, { "b.htm", b }, { "c.htm", kClean } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    bool changed = false, pressed = false, closed = false;
    p.desktop.onDoEvents = [&] {
        if (changed && !pressed && window.cmdStopContinue->isEnabled()) {
            pressed = true;
            window.cmdStopContinue->click();
        }
        if (pressed && !closed && Paused(window)) {
            closed = true;
            window.cmdClose->click();
        }
    };
    WindowScript person;
    person.on(
        "frmCheckWord",
        [&](QDialog* d) {
            changed = true;
            Later(WordDialog(d)->cmdChange);
        },
        WordShown);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QVERIFY(closed);
    QVERIFY(!window.isVisible());
    QCOMPARE(p.read("b.htm"), b);
    QVERIFY(!p.backedUp("b.htm"));
    QCOMPARE(window.run().ReportText(),
        NotModified(p.page("a.htm")) + QStringLiteral("Processing: ") + p.page("b.htm") + "\r\n"
            + vs::TotalsLine(vs::RunEnd::Closed, { 3, 1, 0, 0, 0 }) + "\r\n");
    QCOMPARE(window.lblFileNum->text(), QString("Initializing . . ."));
    QCOMPARE(window.cmdStopContinue->text(), QString("&Pause"));
    QVERIFY(!window.cmdStopContinue->isEnabled() && !window.cmdClose->isEnabled());

    // The next opening: a new run, its report empty when its first file starts.
    bool sawStart = false;
    p.desktop.onDoEvents = [&] {
        if (!sawStart && window.lblFileNum->text() == QLatin1String("File 1 of 3")) {
            sawStart = true;
            QCOMPARE(window.txtReport->toPlainText(), QString());
            QCOMPARE(window.frameProblem->title(), QString("&Report"));
        }
    };
    WindowScript again;
    PressOnWord(again, &vs::frmCheckWord::cmdIgnore);
    CloseWhenFinished(again);
    window.exec();
    QVERIFY2(again.done(), qPrintable(again.failure));
    QVERIFY(sawStart);
    QCOMPARE(window.run().ReportText(),
        NotModified(p.page("a.htm")) + NotModified(p.page("b.htm")) + NotModified(p.page("c.htm"))
            + Finished(3, 0, 0));
}

// The close box used while the run reports a finished file: the run stops
// before the next file instead of pausing unseen behind a hidden window.
void TestSpellCheckWindow::closeBetweenFilesEndsTheRun()
{
    REQUIRE_AMERICAN();
    Program p;
    p.pages({ { "a.htm", kClean }, { "b.htm", kClean } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    p.desktop.onDoEvents = [&] {
        if (window.isVisible() && window.run().ReportText().contains(QLatin1String("File not modified.")))
            window.close();
    };
    WindowScript person;
    window.exec();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.run().ReportText(),
        NotModified(p.page("a.htm")) + vs::TotalsLine(vs::RunEnd::Closed, { 2, 1, 0, 0, 0 }) + "\r\n");
    QVERIFY(!window.run().State().flags.booPauseWait);
}

void TestSpellCheckWindow::skipFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("changeFirst");
    QTest::addColumn<int>("answer"); // to the save question
    QTest::addColumn<bool>("kept");
    QTest::newRow("button, save") << "button" << true << int(vs::MsgAnswer::Yes) << true;
    QTest::newRow("Esc, do not save") << "esc" << true << int(vs::MsgAnswer::No) << false;
    QTest::newRow("close box, save") << "close" << true << int(vs::MsgAnswer::Yes) << true;
    QTest::newRow("nothing changed yet: no question") << "button" << false << -1 << false;
}

// Skip File on the second word of file 2, after the first was changed or not.
void TestSpellCheckWindow::skipFile()
{
    QFETCH(QString, how);
    QFETCH(bool, changeFirst);
    QFETCH(int, answer);
    QFETCH(bool, kept);
    REQUIRE_AMERICAN();
    Program p;
    const QByteArray b = "<p>Parcels recieve care and qwzxv.</p>\n<p>Tail text is checked no more.</p>\n";
    p.pages({ { "a.htm", kClean }, { "b.htm", b }, { "c.htm", kClean } });
    if (answer >= 0)
        p.desktop.answers.enqueue(vs::MsgAnswer(answer));
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    bool continued = false;
    // Skip File asks for a pause before the next file.
    p.desktop.onDoEvents = [&] {
        if (!continued && Paused(window)) {
            continued = true;
            QCOMPARE(window.lblFileNum->text(), QString("File 2 of 3"));
            window.cmdStopContinue->click();
        }
    };
    WindowScript person;
    auto skip = [how](QDialog* d) {
        if (how == QLatin1String("esc"))
            QTest::keyClick(WordDialog(d)->txtNew, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            d->close();
        else
            Later(WordDialog(d)->cmdCancel);
    };
    if (changeFirst) {
        PressOnWord(person, &vs::frmCheckWord::cmdChange);
        person.on("frmCheckWord", skip, WordShown);
    } else {
        person.on("frmCheckWord", skip, WordShown);
    }
    CloseWhenFinished(person);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QVERIFY(continued);
    QCOMPARE(p.desktop.texts(),
        answer >= 0 ? QStringList { "Do you want to save changes already made to the current file?" }
                    : QStringList());
    if (kept) {
        QCOMPARE(p.read("b.htm"), QByteArray(b).replace("recieve", "receive"));
        QCOMPARE(p.backup("b.htm"), b);
    } else {
        QCOMPARE(p.read("b.htm"), b);
        QVERIFY(!p.backedUp("b.htm"));
    }
    QCOMPARE(window.run().ReportText(),
        NotModified(p.page("a.htm"))
            + (kept ? Modified(p.page("b.htm"), "1 change made.") : NotModified(p.page("b.htm")))
            + NotModified(p.page("c.htm")) + Finished(3, kept ? 1 : 0, kept ? 1 : 0));
}

// A click on a suggestion puts it into Change To, a double-click changes
// the word; Suggest looks up the Change To text; No to the unknown-replacement
// question keeps the dialog open.
void TestSpellCheckWindow::suggestionsAndUnknownReplacement()
{
    REQUIRE_AMERICAN();
    Program p;
    p.pages({ { "b.htm", "<p>We recieve parcels.</p>\n" } });
    p.option("Audible Alerts", "Yes");
    p.desktop.answers.enqueue(vs::MsgAnswer::No);
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    WindowScript person;
    person.on(
        "frmCheckWord",
        [&](QDialog* d) {
            auto* w = WordDialog(d);
            QListWidget* list = w->lstSuggestions;
            const int relieve = list->row(list->findItems("relieve", Qt::MatchExactly).value(0));
            QVERIFY(relieve > 0);
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(relieve)).center());
            QCOMPARE(w->txtNew->text(), QString("relieve"));

            w->txtNew->setText("hapy");
            w->cmdSuggest->click();
            QVERIFY(!list->findItems("happy", Qt::MatchExactly).isEmpty());
            QCOMPARE(w->lblOld->text(), QString("recieve"));
            QCOMPARE(w->txtNew->text(), QString("hapy"));

            // "qwzxv" is no word: No to the question keeps the dialog open.
            w->txtNew->setText("qwzxv");
            w->cmdChange->click();
            QCOMPARE(p.desktop.texts().size(), 1);
            QVERIFY(p.desktop.texts()[0].startsWith("The Change To box contains a word that is not found"));
            QVERIFY(w->isVisible());

            w->txtNew->setText("receive");
            w->cmdSuggest->click();
            const QRect first = list->visualItemRect(list->item(0));
            QCOMPARE(list->item(0)->text(), QString("receive"));
            // A double-click as the window system delivers it: a press, then the double-click.
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first.center());
            QMouseEvent dclick(QEvent::MouseButtonDblClick, first.center(),
                list->viewport()->mapToGlobal(first.center()), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &dclick);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, first.center());
        },
        WordShown);
    CloseWhenFinished(person);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QCOMPARE(p.read("b.htm"), QByteArray("<p>We receive parcels.</p>\n"));
    // With audible alerts the dialog beeps as it opens, once for its one word.
    QCOMPARE(p.desktop.beeps, 1);
}

void TestSpellCheckWindow::emptyChangeToDeletes_data()
{
    QTest::addColumn<bool>("alwaysSuggest");
    QTest::newRow("the person empties the box") << true;
    QTest::newRow("no suggestions: it opens empty") << false;
}

// An empty Change To box turns Change into Delete, which removes the word.
void TestSpellCheckWindow::emptyChangeToDeletes()
{
    QFETCH(bool, alwaysSuggest);
    REQUIRE_AMERICAN();
    Program p;
    p.option("Always Suggest Alternatives", alwaysSuggest ? "Yes" : "No");
    const QByteArray b = "<p>We recieve parcels.</p>\n";
    p.pages({ { "b.htm", b } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    WindowScript person;
    person.on(
        "frmCheckWord",
        [&](QDialog* d) {
            auto* w = WordDialog(d);
            if (alwaysSuggest) {
                QCOMPARE(w->cmdChange->text(), QString("&Change"));
                w->txtNew->clear();
            } else {
                QCOMPARE(w->lstSuggestions->count(), 1);
                QCOMPARE(w->lstSuggestions->item(0)->text(), QString("[No suggestions]"));
                QVERIFY(!w->lstSuggestions->isEnabled());
                QCOMPARE(w->txtNew->text(), QString());
            }
            QCOMPARE(w->cmdChange->text(), QString("&Delete"));
            QCOMPARE(w->cmdChangeAll->text(), QString("De&lete All"));
            // Typing turns them back; emptying the box again makes them Delete.
            QTest::keyClicks(w->txtNew, "x");
            QCOMPARE(w->cmdChange->text(), QString("&Change"));
            QCOMPARE(w->cmdChangeAll->text(), QString("Chang&e All"));
            w->txtNew->clear();
            QCOMPARE(w->cmdChange->text(), QString("&Delete"));
            Later(w->cmdChange);
        },
        WordShown);
    CloseWhenFinished(person);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QCOMPARE(p.read("b.htm"), QByteArray("<p>We  parcels.</p>\n"));
}

// The close boxes: the word dialog's is Skip File; the embedded-tags dialog
// refuses it; the capitalized-word dialog has none and refuses a close request.
void TestSpellCheckWindow::closeBoxesOfTheDialogs()
{
    REQUIRE_AMERICAN();
    Program p;
    const QByteArray c = "<p>A <b>mis</b>pelled word from Zorblat and qwzxv.</p>\n<p>Never checked.</p>\n";
    p.pages({ { "c.htm", c }, { "d.htm", kClean } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    p.desktop.onDoEvents = [&] {
        if (Paused(window))
            window.cmdStopContinue->click();
    };
    WindowScript person;
    PressOnWord(person, &vs::frmCheckWord::cmdChange);
    person.on("frmWithTag", [](QDialog* d) {
        d->close();
        QVERIFY(d->isVisible());
        // Esc is Cancel: the word keeps its HTML.
        QTest::keyClick(static_cast<vs::frmWithTag*>(d)->txtReplaceHTML, Qt::Key_Escape);
    });
    PressOnWord(person, &vs::frmCheckWord::cmdAdd);
    person.on("frmAskCap", [](QDialog* d) {
        QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(d->windowFlags() & Qt::WindowSystemMenuHint));
        d->close();
        QVERIFY(d->isVisible());
        // Esc answers Yes: the word is added as it stands.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Nothing changed in the file, so the close box skips it without a question.
    person.on(
        "frmCheckWord", [](QDialog* d) { d->close(); }, WordShown);
    CloseWhenFinished(person);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QCOMPARE(p.desktop.texts(), QStringList());
    QCOMPARE(p.read("c.htm"), c);
    QCOMPARE(window.run().ReportText(),
        NotModified(p.page("c.htm")) + NotModified(p.page("d.htm")) + Finished(2, 0, 0));
    const QStringList custom = QString::fromUtf8(p.dir.read("custom1.vtc")).split(QStringLiteral("\r\n"));
    QVERIFY2(custom.contains("Zorblat") && !custom.contains("zorblat"), qPrintable(custom.join('|')));
}

// The word is selected in its context with lines below it in view; long
// paths are elided in the middle, their whole text in the tooltip.
void TestSpellCheckWindow::contextAndLongPaths()
{
    REQUIRE_AMERICAN();
    Program p;
    QByteArray page;
    for (int line = 1; line <= 30; ++line)
        page += line == 12 ? "<p>Here we recieve the word.</p>\n" : "<p>Line of plain text.</p>\n";
    const QString name = "a-rather-long-directory-name-for-the-site/another-long-sub-directory-name/"
                         "a-page-with-quite-a-long-name.htm";
    p.pages({ { name, page } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    WindowScript person;
    person.on(
        "frmCheckWord",
        [&](QDialog* d) {
            auto* w = WordDialog(d);
            QTextCursor selection = w->txtContext->textCursor();
            QCOMPARE(selection.selectedText(), QString("recieve"));
            const QRect view = w->txtContext->viewport()->rect();
            QVERIFY(view.contains(w->txtContext->cursorRect(selection)));
            QTextCursor below = selection;
            below.clearSelection();
            below.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 4);
            QCOMPARE(below.block().text(), QString("<p>Line of plain text.</p>"));
            QVERIFY(view.contains(w->txtContext->cursorRect(below)));
            // The selection shows while the focus is in the Change To box.
            const QPalette palette = w->txtContext->palette();
            QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight),
                palette.color(QPalette::Active, QPalette::Highlight));

            const QString title = w->fraView->title();
            QVERIFY(title.startsWith("Conte&xt View    ("));
            QVERIFY(title.endsWith(")"));
            QVERIFY2(title.contains(QChar(0x2026)), qPrintable(title));
            QVERIFY(title.endsWith("name.htm)"));
            QCOMPARE(w->fraView->toolTip(), p.page(name));
            QVERIFY(w->fontMetrics().horizontalAdvance(QString(title).remove('&')) < w->fraView->width());

            auto* run = RunWindow(qobject_cast<QDialog*>(w->parentWidget()));
            QCOMPARE(run->lblFile->toolTip(), p.page(name));
            QVERIFY(run->lblFile->text().contains(QChar(0x2026)));
            QVERIFY(run->lblFile->text().endsWith("name.htm"));
            Later(w->cmdIgnoreAll);
        },
        WordShown);
    CloseWhenFinished(person);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
}

// Esc closes the run window only once Close is enabled; its position is
// saved when the program unloads it, not when the person closes it.
void TestSpellCheckWindow::escAndPlacement()
{
    REQUIRE_AMERICAN();
    Program p;
    p.pages({ { "a.htm", kClean }, { "b.htm", kClean } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    bool escWhileChecking = false;
    p.desktop.onDoEvents = [&] {
        if (!escWhileChecking && window.lblFileNum->text() == QLatin1String("File 2 of 2")) {
            escWhileChecking = true;
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(window.isVisible());
        }
    };
    WindowScript person;
    person.on(
        "frmSpellCheck", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, RunFinished);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QVERIFY(escWhileChecking);
    QCOMPARE(window.run().ReportText(),
        NotModified(p.page("a.htm")) + NotModified(p.page("b.htm")) + Finished(2, 0, 0));
    window.cmdHelp->click();
    QCOMPARE(p.desktop.helpTopics, QList<int>({ 16 }));
    const QString missing = "<none>";
    QCOMPARE(p.ctx.settings.ReadINI("Windows", "Speller Horiz", missing), missing);
    // The program's exit unloads the hidden window.
    QCloseEvent unload;
    QCoreApplication::sendEvent(&window, &unload);
    QVERIFY(unload.isAccepted());
    QVERIFY(p.ctx.settings.ReadINI("Windows", "Speller Horiz", missing) != missing);
}

// A screen reader walking the windows hears the flagged word, the file
// counter, the file being checked, the words of the embedded-tags dialog and
// the word the capitalized-word dialog asks about.
void TestSpellCheckWindow::screenReaderHearsTheWordAndTheCounter()
{
    REQUIRE_AMERICAN();
    Program p;
    p.pages({ { "a.htm", kClean }, { "b.htm", "<p>A <b>mis</b>pelled word from Zorblat.</p>\n" } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    WindowScript person;
    person.on(
        "frmCheckWord",
        [&](QDialog* d) {
            auto* w = WordDialog(d);
            const QStringList word = AccessibleTexts(w);
            QVERIFY2(word.contains("mispelled"), qPrintable(word.join('|')));
            QVERIFY2(word.contains("misspelled"), qPrintable(word.join('|')));
            const QStringList run = AccessibleTexts(&window);
            QVERIFY2(run.contains("File 2 of 2"), qPrintable(run.join('|')));
            QVERIFY2(run.contains(p.page("b.htm")), qPrintable(run.join('|')));
            Later(w->cmdChange);
        },
        WordShown);
    person.on("frmWithTag", [](QDialog* d) {
        const QStringList texts = AccessibleTexts(d);
        QVERIFY2(
            texts.contains("mispelled") && texts.contains("<b>mis</b>pelled"), qPrintable(texts.join('|')));
        Later(static_cast<vs::frmWithTag*>(d)->cmdOK);
    });
    PressOnWord(person, &vs::frmCheckWord::cmdAdd, QStringLiteral("Zorblat"));
    person.on("frmAskCap", [](QDialog* d) {
        const QStringList texts = AccessibleTexts(d);
        QVERIFY2(texts.contains("Zorblat"), qPrintable(texts.join('|')));
        Later(static_cast<vs::frmAskCap*>(d)->cmdYes);
    });
    person.on(
        "frmSpellCheck",
        [](QDialog* d) {
            const QStringList texts = AccessibleTexts(d);
            QVERIFY2(texts.contains("Finished: 2 files checked"), qPrintable(texts.join('|')));
            Later(RunWindow(d)->cmdClose);
        },
        RunFinished);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
}

// Enter after typing a correction changes the word; with the typed text set
// back to what the dialog put there, Enter ignores the word again.
void TestSpellCheckWindow::enterAppliesATypedCorrection()
{
    REQUIRE_AMERICAN();
    Program p;
    p.pages({ { "b.htm", "<p>We recieve parcels and qwzxv.</p>\n" } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    WindowScript person;
    person.on(
        "frmCheckWord",
        [](QDialog* d) {
            auto* w = WordDialog(d);
            QVERIFY(w->cmdIgnore->isDefault());
            QTest::keyClicks(w->txtNew, "perceive");
            QVERIFY(w->cmdChange->isDefault() && !w->cmdIgnore->isDefault());
            QTest::keyClick(w->txtNew, Qt::Key_Return);
        },
        WordShown);
    person.on(
        "frmCheckWord",
        [](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("qwzxv"));
            QVERIFY(w->cmdIgnore->isDefault());
            const QString opened = w->txtNew->text();
            QTest::keyClicks(w->txtNew, "abc");
            QVERIFY(w->cmdChange->isDefault());
            w->txtNew->setText(opened);
            QVERIFY(w->cmdIgnore->isDefault() && !w->cmdChange->isDefault());
            QTest::keyClick(w->txtNew, Qt::Key_Return);
        },
        WordShown);
    CloseWhenFinished(person);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QCOMPARE(p.read("b.htm"), QByteArray("<p>We perceive parcels and qwzxv.</p>\n"));
}

// With a site word list, Add to offers it beside the custom dictionary, as
// the option presets it; without one the choice is not shown.
void TestSpellCheckWindow::addOffersTheSiteWordList()
{
    REQUIRE_AMERICAN();
    Program p;
    p.option("Add words to the site word list", "Yes");
    QVERIFY(QDir(p.site()).mkpath(QStringLiteral(".git")));
    QVERIFY(p.dir.write("site/words.txt", "zorblax\n"));
    QVERIFY(p.dir.write("site/veriscribe.ini", "[Veriscribe]\nWords=words.txt\n"));
    p.pages({ { "b.htm", "<p>qwzxy zorblax qqzz</p>\n" } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    WindowScript person;
    person.on(
        "frmCheckWord",
        [](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("qwzxy"));
            auto* addTo = w->findChild<QComboBox*>("cmbAddTo");
            QVERIFY(addTo && addTo->isVisible());
            QCOMPARE(addTo->currentIndex(), 1);
            Later(w->cmdAdd);
        },
        WordShown);
    person.on(
        "frmCheckWord",
        [](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("qqzz"));
            auto* addTo = w->findChild<QComboBox*>("cmbAddTo");
            // The keyboard reaches it by its label's mnemonic, which works
            // once the dialog is the active window (late on a loaded machine).
            // Alt+D stays Delete's when the Change To box is emptied.
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
            QTRY_COMPARE(w->focusWidget(), addTo);
            addTo->setCurrentIndex(0);
            Later(w->cmdAdd);
        },
        WordShown);
    CloseWhenFinished(person);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QCOMPARE(p.read("words.txt"), QByteArray("zorblax\nqwzxy\n"));
    QVERIFY(QString::fromUtf8(p.dir.read("custom1.vtc")).contains("qqzz"));
    QVERIFY(!QString::fromUtf8(p.dir.read("custom1.vtc")).contains("qwzxy"));
}

// Undo three times (Ctrl+Z, then the button twice) walks back to the first
// word of the file, taking back an Add, an Ignore All and a Change; then a
// typed Change is kept.
void TestSpellCheckWindow::undoThreeTimesThenChange()
{
    REQUIRE_AMERICAN();
    Program p;
    p.option("Alert to Unrecognized Replace Words", "No");
    p.pages({ { "b.htm", "<p>Teh wrds qqzz zorbex wrds</p>\n" } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    WindowScript person;
    person.on(
        "frmCheckWord",
        [](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("Teh"));
            QVERIFY(!w->cmdUndo->isEnabled());
            Later(w->cmdChange);
        },
        WordShown);
    PressOnWord(person, &vs::frmCheckWord::cmdIgnoreAll, QStringLiteral("wrds"));
    PressOnWord(person, &vs::frmCheckWord::cmdAdd, QStringLiteral("qqzz"));
    person.on(
        "frmCheckWord",
        [&](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("zorbex"));
            QVERIFY(w->cmdUndo->isEnabled());
            QVERIFY(QString::fromUtf8(p.dir.read("custom1.vtc")).contains("qqzz"));
            // Typing is undone first; with none left Ctrl+Z takes the decision back.
            const QString opened = w->txtNew->text();
            QTest::keyClicks(w->txtNew, "x");
            for (int i = 0; i < 3 && w->txtNew->isUndoAvailable(); ++i)
                QTest::keyClick(w->txtNew, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->txtNew->text(), opened);
            QVERIFY(w->isVisible());
            QTest::keyClick(w->txtNew, Qt::Key_Z, Qt::ControlModifier);
        },
        // A shortcut reaches the active window only.
        [](QDialog* d) { return WordShown(d) && d->isActiveWindow(); });
    person.on(
        "frmCheckWord",
        [&](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("qqzz"));
            QVERIFY(!QString::fromUtf8(p.dir.read("custom1.vtc")).contains("qqzz"));
            Later(w->cmdUndo);
        },
        WordShown);
    PressOnWord(person, &vs::frmCheckWord::cmdUndo, QStringLiteral("wrds"));
    person.on(
        "frmCheckWord",
        [](QDialog* d) {
            auto* w = WordDialog(d);
            QCOMPARE(w->lblOld->text(), QString("Teh"));
            QVERIFY(!w->cmdUndo->isEnabled());
            w->txtNew->setText("Ten");
            Later(w->cmdChange);
        },
        WordShown);
    // Ignore All and Add are gone: every word is asked again.
    PressOnWord(person, &vs::frmCheckWord::cmdIgnore, QStringLiteral("wrds"));
    PressOnWord(person, &vs::frmCheckWord::cmdIgnore, QStringLiteral("qqzz"));
    PressOnWord(person, &vs::frmCheckWord::cmdIgnore, QStringLiteral("zorbex"));
    PressOnWord(person, &vs::frmCheckWord::cmdIgnore, QStringLiteral("wrds"));
    CloseWhenFinished(person);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QCOMPARE(p.read("b.htm"), QByteArray("<p>Ten wrds qqzz zorbex wrds</p>\n"));
    QVERIFY(window.run().ReportText().contains("    File modified: 1 change made.\r\n"));
}

// Save Report comes once the run is paused or done and writes the report
// as UTF-8 text where the person chooses, offered under the project's code
// and the date; a file that cannot be written is reported.
void TestSpellCheckWindow::saveReportWhenPausedOrDone()
{
    REQUIRE_AMERICAN();
    Program p;
    p.pages({ { QString::fromUtf8("caf\xc3\xa9.htm"), kClean }, { "b.htm", kClean } });
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    const QString paused = p.dir.path("paused.txt"), done = p.dir.path("done.txt");
    p.desktop.saveAnswers << paused << p.dir.path("missing/dir/x.txt") << done;
    bool disabledWhileChecking = false, savedPaused = false;
    p.desktop.onDoEvents = [&] {
        if (!disabledWhileChecking && window.lblFileNum->text() == QLatin1String("File 1 of 2")) {
            disabledWhileChecking = !window.cmdSaveReport->isEnabled();
            window.cmdStopContinue->click();
        }
        if (!savedPaused && Paused(window)) {
            savedPaused = true;
            QVERIFY(window.cmdSaveReport->isEnabled());
            window.cmdSaveReport->click();
            QCOMPARE(p.dir.read("paused.txt"), window.run().ReportText().toUtf8());
            window.cmdStopContinue->click();
        }
    };
    WindowScript person;
    person.on(
        "frmSpellCheck",
        [&](QDialog* d) {
            auto* w = RunWindow(d);
            w->cmdSaveReport->click();
            QCOMPARE(p.desktop.texts().size(), 1);
            QVERIFY(p.desktop.texts().constFirst().startsWith(
                "The report could not be saved to " + p.dir.path("missing/dir/x.txt")));
            w->cmdSaveReport->click();
            Later(w->cmdClose);
        },
        RunFinished);
    window.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));
    QVERIFY(disabledWhileChecking && savedPaused);
    QCOMPARE(p.dir.read("done.txt"), window.run().ReportText().toUtf8());
    QVERIFY(p.dir.read("done.txt").contains("caf\xc3\xa9.htm"));
    QVERIFY(p.dir.read("done.txt").endsWith(Finished(2, 0, 0).toUtf8()));
    QCOMPARE(p.desktop.saveRequests.size(), 3);
    const QString offered = QFileInfo(p.desktop.saveRequests.first().initialFile).fileName();
    QCOMPARE(offered, "WEB report " + QDate::currentDate().toString(Qt::ISODate) + ".txt");
}

// A run's record lists its changed pages; Restore puts back the page that is
// as the run wrote it, leaves the one changed since until the person agrees,
// and a further Restore says that the run was restored already.
void TestSpellCheckWindow::restoreARunWithOnePageChangedSince()
{
    REQUIRE_AMERICAN();
    Program p;
    const QByteArray a = "<p>We recieve parcels.</p>\n", b = "<p>Parcels recieve care.</p>\n";
    p.pages({ { "a.htm", a }, { "b.htm", b }, { "c.htm", kClean } });
    {
        vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
        WindowScript person;
        PressOnWord(person, &vs::frmCheckWord::cmdChange);
        PressOnWord(person, &vs::frmCheckWord::cmdChange);
        CloseWhenFinished(person);
        window.exec();
        QVERIFY2(person.done(), qPrintable(person.failure));
    }
    QCOMPARE(p.read("a.htm"), QByteArray(a).replace("recieve", "receive"));
    const QByteArray edited = "<p>Edited by hand since.</p>\n";
    p.dir.write("site/b.htm", edited);

    vs::frmRestore restore(p.ctx);
    p.desktop.answers << vs::MsgAnswer::No << vs::MsgAnswer::Yes;
    WindowScript person;
    person.on("frmRestore", [&](QDialog*) {
        QCOMPARE(restore.lstRuns->topLevelItemCount(), 1);
        QTreeWidgetItem* run = restore.lstRuns->topLevelItem(0);
        QCOMPARE(run->text(1), QString("Web (WEB)"));
        QCOMPARE(run->text(2), QString("2"));
        QCOMPARE(restore.lstPages->topLevelItemCount(), 2);
        QCOMPARE(restore.lstPages->topLevelItem(0)->text(0), p.page("a.htm"));
        QCOMPARE(restore.lstPages->topLevelItem(0)->text(1), QString("As the run wrote it"));
        QCOMPARE(restore.lstPages->topLevelItem(1)->text(1), QString("Changed since the run"));

        restore.cmdRestore->click();
        QCOMPARE(p.desktop.messages.size(), 2);
        QVERIFY(p.desktop.messages[0].text.startsWith(
            "These pages were changed since the run wrote them:\r\n\r\n" + p.page("b.htm") + "\r\n\r\n"));
        QVERIFY(p.desktop.messages[1].text.startsWith("1 page restored."));
        QCOMPARE(p.read("a.htm"), a);
        QCOMPARE(p.read("b.htm"), edited);
        QVERIFY(restore.lstPages->topLevelItem(0)->text(1).startsWith("Restored "));

        // Yes to the question: the page changed since goes back too.
        restore.cmdRestore->click();
        QCOMPARE(p.read("b.htm"), b);
        QCOMPARE(p.desktop.messages.size(), 4);

        restore.cmdRestore->click();
        QCOMPARE(p.desktop.messages.size(), 5);
        QVERIFY2(p.desktop.messages[4].text.startsWith("The pages of this run were restored already ("),
            qPrintable(p.desktop.messages[4].text));
        Later(restore.cmdClose);
    });
    restore.exec();
    QVERIFY2(person.done(), qPrintable(person.failure));

    // The record keeps what was restored for the next opening.
    const QList<vs::RunRecord> records = vs::ReadRunRecords(vs::RunRecordsFolder(p.ctx.strAppPath));
    QCOMPARE(records.size(), 1);
    QVERIFY(records[0].pages[0].restored.isValid() && records[0].pages[1].restored.isValid());
}

// A bar drawn many times between two paints is painted with the last
// fraction drawn; a draw after that paint is painted again, and a draw that
// moves no pixel is not.
void TestSpellCheckWindow::barShowsTheLastDrawAfterManyBeforeAPaint()
{
    struct PaintLog : QObject {
        QList<double> painted;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted << static_cast<vs::ProgressPanel*>(watched)->fraction();
            return false;
        }
    } log;
    vs::ProgressPanel bar;
    bar.resize(202, 20);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QApplication::processEvents();
    bar.installEventFilter(&log);
    for (const double fraction : { 0.1, 0.2, 0.3, 0.5 })
        bar.setFraction(fraction);
    QApplication::processEvents();
    QCOMPARE(log.painted, QList<double>({ 0.5 }));
    bar.setFraction(0.75);
    QApplication::processEvents();
    QCOMPARE(log.painted, QList<double>({ 0.5, 0.75 }));
    bar.setFraction(0.7501);
    QApplication::processEvents();
    QCOMPARE(log.painted.size(), 2);
    bar.setFraction(0);
    QApplication::processEvents();
    QCOMPARE(log.painted, QList<double>({ 0.5, 0.75, 0 }));
}

// A grown report keeps the person's selection; a report that does not begin
// with what is shown replaces it, even where the two end alike.
void TestSpellCheckWindow::reportGrowsInPlaceAndIsReplacedOtherwise()
{
    Program p;
    vs::frmSpellCheck window(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    vs::RunView& view = window;
    view.ShowReport(QStringLiteral("Processing: a\r\n"));
    QTextCursor part(window.txtReport->document());
    part.setPosition(0);
    part.setPosition(10, QTextCursor::KeepAnchor);
    window.txtReport->setTextCursor(part);
    view.ShowReport(QStringLiteral("Processing: a\r\nProcessing: b\r\n"));
    QCOMPARE(window.txtReport->toPlainText(), QString("Processing: a\nProcessing: b\n"));
    QCOMPARE(window.txtReport->textCursor().selectedText(), QString("Processing"));
    const struct {
        const char* report;
        const char* shown;
    } rows[] = {
        { "Processing: x\r\nProcessing: b\r\nMore\r\n", "Processing: x\nProcessing: b\nMore\n" },
        { "Processing: x\r\nProcessing: b\r\nMore\r\nLast\r\n",
            "Processing: x\nProcessing: b\nMore\nLast\n" },
        { "Shorter\r\n", "Shorter\n" },
        { "", "" },
        { "Again\r\n", "Again\n" },
    };
    for (const auto& row : rows) {
        view.ShowReport(QString::fromLatin1(row.report));
        QCOMPARE(window.txtReport->toPlainText(), QString::fromLatin1(row.shown));
    }
}

QTEST_MAIN(TestSpellCheckWindow)
#include "tst_spell_check_window.moc"
