/*
 * Checks the real correction dialogs as widgets: their captions, sizes, placement, answers, stored
 * settings and accessible names. A test builds its own Program, so settings and recorded help
 * requests do not pass from one test to the next. Where a dialog waits for an answer, the test
 * first gives a WindowScript the steps to take for that window name, then makes the blocking call,
 * and afterwards checks the result and that the script is done. Placement and size are compared
 * through the settings, which hold twips while the widgets work in pixels.
 */
#include "app/app_composition_ui.h"
#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "correct/ask_cap_dialog.h"
#include "correct/check_word_dialog.h"
#include "correct/with_tag_dialog.h"
#include "projects/program_context.h"
#include "run/correction_prompt.h"
#include "run/restore_dialog.h"
#include "run/spell_check_window.h"
#include "run/window_script.h"
#include "widgets/window_helpers_ui.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The order of the members matters: ctx is built from desktop and dir, so both must be declared
// before it, and they are destroyed after it.
struct Program {
    RecordingDesktop desktop;
    TempProgramDir dir;
    vs::ProgramContext ctx { desktop, dir.appPath() };
};

// The word and its replacement come first as plain text, then both again with their tags. The bold
// tag ends inside the word, so the plain correction alone does not say where the added "s" goes:
// before or after the closing tag.
vs::TagChangeRequest Request()
{
    return { "mispelled", "misspelled", "<b>mis</b>pelled", "<b>mis</b>spelled" };
}

// Every control a person can reach, and every box and bar, has a name a
// screen reader can say.
QStringList Unnamed(QWidget* window)
{
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A label counts only when it has an object name, so plain captions without one are left
        // out. A new kind of control must be added here, or accessibleNames passes over it.
        const bool reachable = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QListWidget*>(w)
            || qobject_cast<vs::ProgressPanel*>(w)
            || (qobject_cast<QLabel*>(w) && !w->objectName().isEmpty());
        // Names that begin with qt_ belong to helper widgets Qt makes inside its own controls,
        // which the dialogs do not name.
        if (!reachable || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

} // namespace

class TestCorrectionDialogs : public QObject {
    Q_OBJECT
private slots:
    void captionsAndMnemonics();
    void checkWordSize();
    void checkWordClearOfRunWindow_data();
    void checkWordClearOfRunWindow();
    void withTagAnswers_data();
    void withTagAnswers();
    void withTagChangeToLimit();
    void askCapAnswers_data();
    void askCapAnswers();
    void askCapKeepsItsCheckBox();
    void accessibleNames_data();
    void accessibleNames();
};

// Checks what can be seen without running a dialog's loop; the three windows share one Program, so
// their help requests end up in one list.
void TestCorrectionDialogs::captionsAndMnemonics()
{
    Program p;
    vs::frmCheckWord word(p.ctx);
    QCOMPARE(word.windowTitle(), QString("Word Not in Dictionary"));
    QStringList captions;
    for (QPushButton* b : { word.cmdIgnore, word.cmdIgnoreAll, word.cmdChange, word.cmdChangeAll, word.cmdAdd,
             word.cmdSuggest, word.cmdHelp, word.cmdCancel })
        captions << b->text();
    // The letters after the ampersands are I, R, C, E, A, S, H and F. They must stay different, or
    // one Alt key would stand for two buttons.
    QCOMPARE(captions,
        QStringList({ "&Ignore", "Igno&re All", "&Change", "Chang&e All", "&Add", "&Suggest", "&Help",
            "Skip &File" }));
    QVERIFY(word.cmdIgnore->isDefault());
    QCOMPARE(word.txtNew->maxLength(), 1024);
    QVERIFY(word.lblOld->font().bold());
    QVERIFY(word.lblOld->frameShape() != QFrame::NoFrame);
    QVERIFY(word.txtContext->isReadOnly());
    // The buddy is where the label's mnemonic sends the focus, so the labels of these two controls
    // must stay tied to them.
    QCOMPARE(word.lblGeneric[1]->buddy(), word.txtNew);
    QCOMPARE(word.lblGeneric[2]->buddy(), word.lstSuggestions);

    vs::frmWithTag tags(p.ctx);
    QCOMPARE(tags.windowTitle(), QString("Changing Word Containing Embedded HTML Tags"));
    QVERIFY(tags.lblGeneric[5]->text().contains("revert to its origianal version."));
    QCOMPARE(tags.lblGeneric[5]->text(), vs::frmWithTag::ExplanationText());
    QVERIFY(tags.cmdOK->isDefault());
    QVERIFY(tags.txtOriginalWord->isReadOnly() && tags.txtReplacedWord->isReadOnly());
    // Of the four boxes only the replacement HTML may be edited; the other three show what the
    // change is about.
    QVERIFY(tags.txtOriginalHTML->isReadOnly() && !tags.txtReplaceHTML->isReadOnly());

    vs::frmAskCap ask(p.ctx);
    QCOMPARE(ask.windowTitle(), QString("Add Capitalized Word"));
    QCOMPARE(ask.chkDefault->text(), QString("Do not ask me again (use reply as default)"));
    // With no default button Enter presses nothing, which askCapAnswers relies on when it sends
    // Return and expects the dialog to stay open.
    for (QPushButton* b : { ask.cmdYes, ask.cmdNo, ask.cmdHelp })
        QVERIFY(!b->isDefault() && !b->autoDefault());
    QVERIFY(!ask.Image1->pixmap().isNull());

    // Help buttons and F1 open each window's topic.
    word.cmdHelp->click();
    tags.cmdHelp->click();
    ask.cmdHelp->click();
    // The list follows the order of the clicks above: 18 for the word window, 17 for the tags
    // window, 20 for the capital question. It also proves that a click asks for help just once.
    QCOMPARE(p.desktop.helpTopics, QList<int>({ 18, 17, 20 }));
    QCOMPARE(word.property(vs::kHelpContextProperty).toInt(), 18);
    QCOMPARE(tags.property(vs::kHelpContextProperty).toInt(), 17);
    QCOMPARE(ask.property(vs::kHelpContextProperty).toInt(), 20);
}

// At least 6468 twips wide, always 5424 high (frame included); the width it
// was left with comes back in a later program run.
void TestCorrectionDialogs::checkWordSize()
{
    Program p;
    auto word = std::make_unique<vs::frmCheckWord>(p.ctx);
    word->show();
    // Qt's width and height leave out the frame, so the frame's share is taken off before the
    // conversion. At 15 twips to the pixel, 6408 twips give about 427 pixels and 5100 give 340.
    const int minimum = vs::PixelsFromTwipsX(word.get(), 6468 - 60);
    const int height = vs::PixelsFromTwipsY(word.get(), 5424 - 324);
    QCOMPARE(word->width(), minimum);
    QCOMPARE(word->height(), height);
    // Half the width is raised to the minimum and the doubled height is refused. The next resize
    // is wide enough to be kept, while its halved height is refused as well.
    word->resize(minimum / 2, height * 2);
    QCOMPARE(word->width(), minimum);
    QCOMPARE(word->height(), height);
    word->resize(minimum + 150, height / 2);
    QCOMPARE(word->width(), minimum + 150);
    QCOMPARE(word->height(), height);
    // The context box follows the width.
    QTRY_VERIFY(word->txtContext->width() > minimum + 150 - 60);
    // Any close request saves the size (and is Skip File, which has no word to skip here).
    word->close();
    // The close request is refused, so the window must be hidden by hand; the settings were
    // written all the same.
    QVERIFY(word->isVisible());
    word->hide();
    const int saved = p.ctx.settings.ReadINI("Windows", "Speller Word Width", "0").toInt();
    // The stored width includes the frame and is in twips: a frame of 600 pixels at 15 twips to
    // the pixel is stored as 9000.
    QCOMPARE(saved, int(std::lround(word->frameGeometry().width() * vs::TwipsPerPixelX(word.get()))));
    // The first window is gone before the second is built, so the width can come only from the
    // settings in the shared context.
    word.reset();
    vs::frmCheckWord again(p.ctx);
    again.show();
    QTRY_COMPARE(again.width(), minimum + 150);
}

void TestCorrectionDialogs::checkWordClearOfRunWindow_data()
{
    // The run window's frame, as a share of the screen's available area.
    QTest::addColumn<QRectF>("owner");
    // On an area 1000 pixels wide the run window takes 0 to 300, then 700 to 1000, then 200 to
    // 800. The last leaves 200 on each side, too little for the word dialog, but most of the
    // height below is free.
    QTest::addColumn<QString>("where");
    QTest::newRow("room on the right") << QRectF(0.0, 0.05, 0.3, 0.3) << "right";
    QTest::newRow("room on the left only") << QRectF(0.7, 0.05, 0.3, 0.3) << "left";
    QTest::newRow("no room beside: below") << QRectF(0.2, 0.0, 0.6, 0.3) << "below";
}

// With no stored position, the word dialog opens beside the run window, or
// below it, never over its progress and report.
void TestCorrectionDialogs::checkWordClearOfRunWindow()
{
    QFETCH(QRectF, owner);
    QFETCH(QString, where);
    Program p;
    QDialog run;
    const QRect area = run.screen()->availableGeometry();
    // setGeometry places the inside of the window and the frame comes on top of it, so the checks
    // below compare frame rectangles and not these numbers.
    run.setGeometry(int(area.x() + owner.x() * area.width()), int(area.y() + owner.y() * area.height()),
        int(owner.width() * area.width()), int(owner.height() * area.height()));
    run.show();
    // Frame sizes are reliable only once the window system has shown the window, and the dialog's
    // place is worked out from them.
    QVERIFY(QTest::qWaitForWindowExposed(&run));
    vs::frmCheckWord word(p.ctx, &run);
    word.show();
    QVERIFY(QTest::qWaitForWindowExposed(&word));
    const QRect frame = word.frameGeometry(), runFrame = run.frameGeometry();
    const QString at = QStringLiteral("%1,%2 %3x%4 beside %5,%6 %7x%8")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(runFrame.x())
                           .arg(runFrame.y())
                           .arg(runFrame.width())
                           .arg(runFrame.height());
    QVERIFY2(!frame.intersects(runFrame), qPrintable(at));
    QVERIFY2(area.contains(frame), qPrintable(at));
    // QRect::right() is the last pixel inside the rectangle, so "greater than" already means no
    // shared column; the windows may touch. Beside the run window the tops must also line up.
    if (where == QLatin1String("right"))
        QVERIFY2(frame.left() > runFrame.right() && frame.top() == runFrame.top(), qPrintable(at));
    else if (where == QLatin1String("left"))
        QVERIFY2(frame.right() < runFrame.left() && frame.top() == runFrame.top(), qPrintable(at));
    else
        QVERIFY2(frame.top() > runFrame.bottom(), qPrintable(at));
    // A stored position wins at the next start.
    word.hide();
    // SaveWindowPos goes first, since it would overwrite the two values written next. The shift of
    // 7 pixels left and 5 down gives a place the automatic placement did not choose, so finding
    // the second dialog there proves the stored position was used.
    vs::SaveWindowPos(&word, p.ctx.settings, vs::frmCheckWord::kTag);
    const QPoint left = word.frameGeometry().topLeft() + QPoint(-7, 5);
    p.ctx.settings.WriteINI("Windows", "Speller Word Horiz",
        QString::number(int(std::lround(left.x() * vs::TwipsPerPixelX(&word)))));
    p.ctx.settings.WriteINI("Windows", "Speller Word Vert",
        QString::number(int(std::lround(left.y() * vs::TwipsPerPixelY(&word)))));
    vs::frmCheckWord again(p.ctx, &run);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QTRY_COMPARE(again.frameGeometry().topLeft(), left);
}

void TestCorrectionDialogs::withTagAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK after an edit") << "ok" << true;
    QTest::newRow("Enter in the Change To box") << "enter" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Esc") << "esc" << false;
    // The only row that leaves a stored position: the test expects none after OK, Enter, Cancel or
    // Esc, and one after the refused close request.
    QTest::newRow("close box refused, then OK") << "close" << true;
}

void TestCorrectionDialogs::withTagAnswers()
{
    QFETCH(QString, how);
    QFETCH(bool, ok);
    Program p;
    vs::frmWithTag dialog(p.ctx);
    WindowScript person;
    // Must be registered before GetCorrectedText, which returns only when the dialog has been
    // answered.
    person.on("frmWithTag", [&](QDialog*) {
        QCOMPARE(dialog.txtOriginalWord->text(), QString("mispelled"));
        QCOMPARE(dialog.txtReplacedWord->text(), QString("misspelled"));
        QCOMPARE(dialog.txtOriginalHTML->toPlainText(), QString("<b>mis</b>pelled"));
        QCOMPARE(dialog.txtReplaceHTML->toPlainText(), QString("<b>mis</b>spelled"));
        QCOMPARE(dialog.focusWidget(), dialog.txtReplaceHTML);
        if (how == "ok") {
            // Differs from the proposed HTML, so the result shows that the text in the box is
            // returned and not the proposal.
            dialog.txtReplaceHTML->setPlainText("<b>miss</b>pelled");
            Later(dialog.cmdOK);
        } else if (how == "enter") {
            QTest::keyClick(dialog.txtReplaceHTML, Qt::Key_Return);
        } else if (how == "cancel") {
            Later(dialog.cmdCancel);
        } else if (how == "esc") {
            QTest::keyClick(dialog.txtReplaceHTML, Qt::Key_Escape);
        } else {
            // A refused close request leaves the dialog up and gives no answer, so OK is still
            // needed to end the call.
            dialog.close();
            QVERIFY(dialog.isVisible());
            Later(dialog.cmdOK);
        }
    });
    vs::TagChangeRequest request = Request();
    QCOMPARE(dialog.GetCorrectedText(request), ok);
    QVERIFY2(person.done(), qPrintable(person.failure));
    if (ok)
        QCOMPARE(request.strCorrectedText,
            how == "ok" ? QString("<b>miss</b>pelled") : QString("<b>mis</b>spelled"));
    // Every close request saves the position.
    QCOMPARE(p.ctx.settings.ReadINI("Windows", "Speller Tags Horiz", "<none>") != "<none>", how == "close");
}

void TestCorrectionDialogs::withTagChangeToLimit()
{
    Program p;
    vs::frmWithTag dialog(p.ctx);
    dialog.txtReplaceHTML->setPlainText(QString(1000, 'a'));
    // setPlainText leaves the cursor at the start; without this move the new letters would go in
    // front of the old ones.
    dialog.txtReplaceHTML->moveCursor(QTextCursor::End);
    dialog.txtReplaceHTML->insertPlainText(QString(100, 'b'));
    // The box holds 1024 characters. Of the 100 inserted only the first 24 fit after the 1000, and
    // the insertion is cut short, not refused as a whole.
    QCOMPARE(dialog.txtReplaceHTML->toPlainText(), QString(1000, 'a') + QString(24, 'b'));
    // Ctrl+Enter writes a line break instead of answering.
    dialog.txtReplaceHTML->setPlainText("x");
    dialog.txtReplaceHTML->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog.txtReplaceHTML, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(dialog.txtReplaceHTML->toPlainText(), QString("x\n"));
}

void TestCorrectionDialogs::askCapAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << "yes" << true;
    QTest::newRow("No") << "no" << false;
    QTest::newRow("Esc answers Yes") << "esc" << true;
    QTest::newRow("Enter answers nothing; then No") << "enter" << false;
}

void TestCorrectionDialogs::askCapAnswers()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    Program p;
    vs::frmAskCap dialog(p.ctx);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    WindowScript person;
    person.on("frmAskCap", [&](QDialog*) {
        QCOMPARE(dialog.lblWord->text(), QString("Paris"));
        // No close box; a close request from the window system is refused.
        dialog.close();
        QVERIFY(dialog.isVisible());
        if (how == "yes") {
            Later(dialog.cmdYes);
        } else if (how == "no") {
            Later(dialog.cmdNo);
        } else if (how == "esc") {
            // Esc is not handled like the close request above: it answers Yes, so the word is
            // added only as it is capitalized.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            QTest::keyClick(&dialog, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            Later(dialog.cmdNo);
        }
    });
    // Starts as true while the box is not ticked, so the false expected below must have been
    // written by AddCapOnly.
    bool doNotAsk = true;
    QCOMPARE(dialog.AddCapOnly("Paris", doNotAsk), yes);
    QVERIFY2(person.done(), qPrintable(person.failure));
    QVERIFY(!doNotAsk);
    // It never saves a placement.
    QCOMPARE(p.ctx.settings.ReadINI("Windows", "Ask Cap Word Horiz", "<none>"), QString("<none>"));
}

// The dialog is only hidden between questions: a ticked box stays ticked.
void TestCorrectionDialogs::askCapKeepsItsCheckBox()
{
    Program p;
    vs::frmAskCap dialog(p.ctx);
    WindowScript person;
    person.on("frmAskCap", [&](QDialog*) {
        dialog.chkDefault->click();
        Later(dialog.cmdNo);
    });
    // A second step for the same window name serves the dialog's second appearance; the steps are
    // taken in the order they were given.
    person.on("frmAskCap", [&](QDialog*) {
        QVERIFY(dialog.chkDefault->isChecked());
        QCOMPARE(dialog.lblWord->text(), QString("Lisbon"));
        Later(dialog.cmdYes);
    });
    bool doNotAsk = false;
    QVERIFY(!dialog.AddCapOnly("Paris", doNotAsk));
    QVERIFY(doNotAsk);
    // Set back so that the true after the second question can come only from the tick kept in the
    // dialog, which nobody clicks again.
    doNotAsk = false;
    QVERIFY(dialog.AddCapOnly("Lisbon", doNotAsk));
    QVERIFY(doNotAsk);
    QVERIFY2(person.done(), qPrintable(person.failure));
}

void TestCorrectionDialogs::accessibleNames_data()
{
    QTest::addColumn<QString>("window");
    // The row's name is also its value, and accessibleNames chooses the window by it. A name it
    // does not compare falls through to frmAskCap, so a new window needs a branch there too.
    for (const char* w : { "frmSpellCheck", "frmCheckWord", "frmWithTag", "frmAskCap", "frmRestore" })
        QTest::newRow(w) << w;
}

void TestCorrectionDialogs::accessibleNames()
{
    QFETCH(QString, window);
    Program p;
    std::unique_ptr<QWidget> w;
    if (window == "frmSpellCheck")
        w = std::make_unique<vs::frmSpellCheck>(p.ctx, nullptr, vs::CorrectionDialogs(p.ctx));
    else if (window == "frmCheckWord")
        w = std::make_unique<vs::frmCheckWord>(p.ctx);
    else if (window == "frmWithTag")
        w = std::make_unique<vs::frmWithTag>(p.ctx);
    else if (window == "frmRestore")
        w = std::make_unique<vs::frmRestore>(p.ctx);
    else
        w = std::make_unique<vs::frmAskCap>(p.ctx);
    w->show();
    QCOMPARE(Unnamed(w.get()).join(' '), QString());
    // Buttons are named by their captions.
    auto* help = w->findChild<QPushButton*>("cmdHelp");
    // The caption is "&Help"; the accessible name must come without the ampersand, or a screen
    // reader might read it out.
    QCOMPARE(QAccessible::queryAccessibleInterface(help)->text(QAccessible::Name), QString("Help"));
}

// The tests build real widgets, so they need the QApplication this macro makes.
QTEST_MAIN(TestCorrectionDialogs)
#include "tst_correction_dialogs.moc"
