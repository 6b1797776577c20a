/*
 * Asks the person to confirm or edit the HTML that replaces a word with embedded tags.
 * GetCorrectedText loads the boxes from the request, runs the dialog modally and writes the HTML
 * back only after OK; booOK carries the answer from the button handlers to it. LimitChangeTo holds
 * typing and pasting in the editable box to a maximum length, and eventFilter gives Enter and
 * Ctrl+Enter their meaning there. The same dialog can serve many calls, so each call fills the
 * boxes and resets booOK first.
 */
#include "correct/with_tag_dialog.h"

#include "base/desktop.h"
#include "projects/program_context.h"
#include "run/correction_prompt.h"
#include "widgets/window_helpers_ui.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vs {

namespace {

// Locked boxes stand on the button face, so they read as shown, not asked.
void Lock(QWidget* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

QLineEdit* LockedLine(const char* name)
{
    auto* box = Named(new QLineEdit, name);
    box->setReadOnly(true);
    Lock(box);
    return box;
}

QPlainTextEdit* HtmlBox(const char* name)
{
    auto* box = Named(new QPlainTextEdit, name);
    // Tab moves on to the next control instead of putting a tab character into the HTML.
    box->setTabChangesFocus(true);
    // Three lines of text, the frame above and below, and 8 pixels more: with a line spacing of 16
    // and a frame of 1 that is 48 + 2 + 8 = 58.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 2 * box->frameWidth() + 8);
    return box;
}

} // namespace

QString frmWithTag::ExplanationText()
{
    return tr(
        "You are replacing a word that in the original HTML file contained one or more embedded HTML tags. "
        "Make sure that the HTML text in the Change To box below is correct, and make changes if necessary. "
        "If you click Cancel, the word will revert to its origianal version.");
}

frmWithTag::frmWithTag(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmWithTag"));
    setWindowTitle(tr("Changing Word Containing Embedded HTML Tags"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setModal(true);
    buildControls();
    RestoreWindowPos(this, context_.settings, kTag);
}

void frmWithTag::buildControls()
{
    frameOpt[2] = Named(new QGroupBox, "frameOpt_2");
    lblGeneric[5] = Named(new QLabel(ExplanationText()), "lblGeneric_5");
    lblGeneric[5]->setTextFormat(Qt::PlainText);
    lblGeneric[5]->setWordWrap(true);
    QPalette blue = lblGeneric[5]->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    lblGeneric[5]->setPalette(blue);
    (new QVBoxLayout(frameOpt[2]))->addWidget(lblGeneric[5]);

    txtOriginalWord = LockedLine("txtOriginalWord");
    txtReplacedWord = LockedLine("txtReplacedWord");
    txtOriginalHTML = HtmlBox("txtOriginalHTML");
    txtOriginalHTML->setReadOnly(true);
    Lock(txtOriginalHTML);
    txtReplaceHTML = HtmlBox("txtReplaceHTML");
    txtReplaceHTML->installEventFilter(this);
    connect(txtReplaceHTML, &QPlainTextEdit::textChanged, this, &frmWithTag::LimitChangeTo);

    lblGeneric[0] = Named(BuddyLabel(tr("Original Word:"), txtOriginalWord), "lblGeneric_0");
    lblGeneric[3] = Named(BuddyLabel(tr("Changed Word:"), txtReplacedWord), "lblGeneric_3");
    lblGeneric[4] = Named(BuddyLabel(tr("Original HTML:"), txtOriginalHTML), "lblGeneric_4");
    lblGeneric[1] = Named(BuddyLabel(tr("Change &To:"), txtReplaceHTML), "lblGeneric_1");
    // This index has no label in the dialog. It holds null, so code that walks lblGeneric must
    // test each entry.
    lblGeneric[2] = nullptr;
    // Multi-line boxes find no name through a buddy; they get their caption.
    txtOriginalHTML->setAccessibleName(tr("Original HTML"));
    txtReplaceHTML->setAccessibleName(tr("Change To"));

    frameOpt[1] = Named(new QGroupBox(tr("Word")), "frameOpt_1");
    auto* word = new QGridLayout(frameOpt[1]);
    word->addWidget(lblGeneric[0], 0, 0);
    word->addWidget(txtOriginalWord, 0, 1);
    word->addWidget(lblGeneric[3], 1, 0);
    word->addWidget(txtReplacedWord, 1, 1);
    word->setColumnStretch(1, 1);
    frameOpt[0] = Named(new QGroupBox(tr("HTML")), "frameOpt_0");
    auto* html = new QGridLayout(frameOpt[0]);
    html->addWidget(lblGeneric[4], 0, 0, Qt::AlignTop);
    html->addWidget(txtOriginalHTML, 0, 1);
    html->addWidget(lblGeneric[1], 1, 0, Qt::AlignTop);
    html->addWidget(txtReplaceHTML, 1, 1);
    html->setColumnStretch(1, 1);
    // The captions of both frames line up.
    const int captionWidth = std::max({ lblGeneric[0]->sizeHint().width(), lblGeneric[3]->sizeHint().width(),
        lblGeneric[4]->sizeHint().width(), lblGeneric[1]->sizeHint().width() });
    // Each frame has its own grid, so the widest of the four captions is set as the least width in
    // both.
    word->setColumnMinimumWidth(0, captionWidth);
    html->setColumnMinimumWidth(0, captionWidth);

    cmdOK = NamedButton(tr("OK"), "cmdOK");
    cmdCancel = NamedButton(tr("Cancel"), "cmdCancel");
    cmdHelp = NamedButton(tr("&Help"), "cmdHelp");
    cmdOK->setDefault(true);
    QVBoxLayout* buttons = ButtonColumn({ cmdOK, cmdCancel, cmdHelp });

    auto* frames = new QVBoxLayout;
    frames->addWidget(frameOpt[2]);
    frames->addWidget(frameOpt[1]);
    frames->addWidget(frameOpt[0]);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);
    setMinimumWidth(PixelsFromTwipsX(this, 7200));
    // The dialog takes its size from the layout and cannot be resized by hand, which is why only
    // its position is stored.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetHelpContextId(this, context_.desktop, kHelpContextId);
    connect(cmdOK, &QPushButton::clicked, this, &frmWithTag::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWithTag::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmWithTag::cmdHelp_Click);
}

// The request is changed only when this returns true; after Cancel or Esc it still holds the
// proposal it came with.
bool frmWithTag::GetCorrectedText(TagChangeRequest& request)
{
    txtOriginalWord->setText(request.strOriginalWord);
    txtReplacedWord->setText(request.strReplacedWord);
    txtOriginalHTML->setPlainText(request.strOriginalText);
    txtReplaceHTML->setPlainText(request.strCorrectedText);
    // Reset before exec, so that an OK given for an earlier word cannot count if the dialog ends
    // without a button.
    booOK = false;
    txtReplaceHTML->setFocus(Qt::OtherFocusReason);
    // With the whole proposal selected, typing replaces it at once, while an arrow key keeps it
    // for editing.
    txtReplaceHTML->selectAll();
    exec();
    if (!booOK)
        return false;
    request.strCorrectedText = txtReplaceHTML->toPlainText();
    return true;
}

void frmWithTag::cmdOK_Click()
{
    booOK = true;
    QDialog::done(QDialog::Accepted);
}

void frmWithTag::cmdCancel_Click()
{
    booOK = false;
    QDialog::done(QDialog::Rejected);
}

void frmWithTag::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

// QDialog calls this for Esc, which so counts as Cancel.
void frmWithTag::reject()
{
    cmdCancel_Click();
}

// Runs after each change of the box's text. If a paste takes it 3 characters over kMaxChangeTo,
// the 3 before the caret are removed and the text behind the caret is kept. The removal emits
// textChanged again, and that inner call returns at the test below once the text fits.
void frmWithTag::LimitChangeTo()
{
    const int excess = int(txtReplaceHTML->toPlainText().size()) - kMaxChangeTo;
    if (excess <= 0)
        return;
    // What was just typed or pasted, before the caret, is what does not fit.
    QTextCursor cursor = txtReplaceHTML->textCursor();
    // Without a selection the anchor sits at the caret, so the move to the left selects just the
    // excess.
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess);
    cursor.removeSelectedText();
}

// The position is saved even when the close is refused. A hidden dialog accepts the event, so it
// does not stand in the way when the program closes its windows.
void frmWithTag::closeEvent(QCloseEvent* e)
{
    SaveWindowPos(this, context_.settings, kTag);
    // Only OK, Cancel and Esc answer; the close box is refused.
    if (isVisible()) {
        e->ignore();
        return;
    }
    e->accept();
}

// Returning true keeps the key from the box, which would otherwise handle it as typing. Key_Return
// is the main key and Key_Enter the one on the keypad. Only Ctrl is tested, so Shift+Enter presses
// OK too.
bool frmWithTag::eventFilter(QObject* watched, QEvent* e)
{
    // Enter in the Change To box presses OK, as in a box of a form with a
    // default button; Ctrl+Enter starts a new line.
    if (watched == txtReplaceHTML && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & Qt::ControlModifier)) {
            cmdOK_Click();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & Qt::ControlModifier)) {
            // The inserted break emits textChanged like typed text, so LimitChangeTo applies to it
            // as well.
            txtReplaceHTML->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace vs
