/*
 * Asks a yes-or-no question about one word and reports the answer with the state of a check box.
 * AddCapOnly puts the word in the label, runs the dialog with exec() and then reads booYes, which
 * the Yes and No handlers set before they close it. Both close with Accepted, so the answer lies
 * in booYes and not in the dialog's result code. The object can be asked again and again: each
 * call resets the word, the answer and the focus, but not the check box.
 */
#include "correct/ask_cap_dialog.h"

#include "base/desktop.h"
#include "projects/program_context.h"
#include "widgets/window_helpers_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vs {

frmAskCap::frmAskCap(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmAskCap"));
    setWindowTitle(tr("Add Capitalized Word"));
    // No control menu, so no close box; a tool-less dialog of its owner.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    buildControls();
    RestoreWindowPos(this, context_.settings, kTag);
}

void frmAskCap::buildControls()
{
    Image1 = Named(new QLabel, "Image1");
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    Image1->setAccessibleName(tr("Question"));
    Label1 = Named(new QLabel(tr("Is this word always capitalized?")), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    lblWord = Named(new QLabel(QStringLiteral("-")), "lblWord");
    // A QLabel otherwise guesses the format, and a word that looks like markup would be rendered
    // instead of shown as written.
    lblWord->setTextFormat(Qt::PlainText);
    lblWord->setAlignment(Qt::AlignCenter);
    QFont bold = lblWord->font();
    bold.setBold(true);
    lblWord->setFont(bold);
    ShowLabelValue(lblWord, QStringLiteral("-"), tr("Word"));
    chkDefault = Named(new QCheckBox(tr("Do not ask me again (use reply as default)")), "chkDefault");

    cmdYes = NamedButton(tr("&Yes"), "cmdYes");
    cmdNo = NamedButton(tr("&No"), "cmdNo");
    cmdHelp = NamedButton(tr("&Help"), "cmdHelp");
    // No default button: Enter answers nothing by itself.
    for (QPushButton* b : { cmdYes, cmdNo, cmdHelp })
        b->setAutoDefault(false);

    auto* words = new QVBoxLayout;
    words->addWidget(Label1);
    words->addWidget(lblWord);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(words, 1);
    QHBoxLayout* buttons = CentredButtonRow({ cmdYes, cmdNo, cmdHelp });
    // Installing this layout makes the widgets in it, nested rows included, children of the
    // dialog, which then owns the labels created without a parent.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(4);
    layout->addWidget(chkDefault, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint: it grows for a long word and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab order can only be set between widgets of one window, so this follows the layouts. It
    // runs Yes, No, Help, check box.
    setTabOrder(cmdYes, cmdNo);
    setTabOrder(cmdNo, cmdHelp);
    setTabOrder(cmdHelp, chkDefault);

    SetHelpContextId(this, context_.desktop, kHelpContextId);
    connect(cmdYes, &QPushButton::clicked, this, &frmAskCap::cmdYes_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmAskCap::cmdNo_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAskCap::cmdHelp_Click);
}

bool frmAskCap::AddCapOnly(const QString& strWord, bool& booDoNotAskAgain)
{
    ShowLabelValue(lblWord, strWord, tr("Word"));
    // Set before exec(), so an end that passes through neither button counts as Yes, and a No from
    // an earlier call does not linger.
    booYes = true;
    // The last call may have left the focus on another control.
    cmdYes->setFocus(Qt::OtherFocusReason);
    exec();
    // Read after either answer, so a ticked box goes with a No as well as with a Yes.
    booDoNotAskAgain = chkDefault->isChecked();
    return booYes;
}

void frmAskCap::cmdYes_Click()
{
    booYes = true;
    QDialog::done(QDialog::Accepted);
}

void frmAskCap::cmdNo_Click()
{
    booYes = false;
    QDialog::done(QDialog::Accepted);
}

void frmAskCap::cmdHelp_Click()
{
    // The dialog stays open and booYes is untouched, so the question still waits for its answer.
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

void frmAskCap::reject()
{
    // QDialog calls reject() for Esc. Going through the Yes handler sets the answer and closes the
    // dialog, so the base reject() is not needed.
    cmdYes_Click();
}

void frmAskCap::closeEvent(QCloseEvent* e)
{
    // Without a close box only the window system could ask; the answer is
    // still Yes or No, so the request is refused. It saves no placement.
    if (isVisible()) {
        e->ignore();
        return;
    }
    // Only a dialog that is already hidden gets here, so a close event that follows done() is let
    // through.
    e->accept();
}

} // namespace vs
