/*
 * Shows flagged words, one per call, in a reused modal dialog and turns the person's input into
 * calls on the caller's WordDecisions. GetNewSpelling fills the controls and enters exec;
 * showEvent then posts Form_Activate, which fills the context box and sets the focus. Edits and
 * chosen suggestions flow back through txtNew_Change, while Ignore, Change, Add and Undo go
 * through Decide, which closes the dialog only when the decision returns true. decisions_ is set
 * just while GetNewSpelling runs, so the button and text handlers test it before use. The flags
 * filling_ and booResizing keep handlers from reacting to changes the code makes itself.
 */
#include "correct/check_word_dialog.h"

#include "base/desktop.h"
#include "base/place_beside.h"
#include "correct/word_context.h"
#include "correct/word_decisions.h"
#include "projects/program_context.h"
#include "widgets/elided_path_ui.h"
#include "widgets/window_helpers_ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace vs {

namespace {

constexpr int kLinesBelowWord = 4;
// The frame around the design's client area of 6408 x 5100 twips.
constexpr int kFrameWidthTwips = 60;
constexpr int kFrameHeightTwips = 324;
constexpr int kMaxChangeTo = 1024;

// The context box shows line ends as single breaks; positions in the text
// with CR LF move back by one for each CR LF before them.
QString ShownText(QString text)
{
    // The pairs must go first: replacing single CRs before them would leave two breaks for each CR
    // LF, and the positions from ShownPosition would no longer fit.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Counts a pair only when both of its characters lie before the position. In "ab", CR LF, "cd" the
// c is at 4; the one pair before it gives 3, its place in the shown text. A lone CR is replaced
// one for one and shifts nothing.
qsizetype ShownPosition(const QString& text, qsizetype position)
{
    qsizetype shown = position;
    // Only the scan is held to the text's length. A position beyond the end is returned still
    // beyond it, so callers clamp the result to the document.
    const qsizetype end = std::min(position, text.size());
    for (qsizetype i = 0; i + 1 < end; ++i) {
        if (text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            --shown;
    }
    return shown;
}

} // namespace

frmCheckWord::frmCheckWord(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("frmCheckWord"));
    setWindowTitle(tr("Word Not in Dictionary"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setModal(true);
    buildControls();
    Form_Load();
}

void frmCheckWord::buildControls()
{
    lblOld = Named(new QLabel, "lblOld");
    lblOld->setTextFormat(Qt::PlainText);
    lblOld->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblOld->setMargin(2);
    lblOld->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblOld->font();
    bold.setBold(true);
    lblOld->setFont(bold);
    ShowLabelValue(lblOld, QString(), tr("Not in Dictionary"));
    txtNew = Named(new QLineEdit, "txtNew");
    txtNew->setMaxLength(kMaxChangeTo);
    // The filter selects the text on focus and hands Ctrl+Z on to the dialog; see eventFilter.
    txtNew->installEventFilter(this);
    // Lists and boxes are named as their caption labels read.
    txtNew->setAccessibleName(tr("Change To"));
    lstSuggestions = Named(new QListWidget, "lstSuggestions");
    lstSuggestions->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSuggestions->setAccessibleName(tr("Suggestions"));
    // The list takes the height the buttons leave it; the context gets the rest.
    lstSuggestions->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    lstSuggestions->setMinimumHeight(lstSuggestions->fontMetrics().lineSpacing() * 3);
    lblGeneric[0] = Named(new QLabel(tr("Not in Dictionary:")), "lblGeneric_0");
    lblGeneric[1] = Named(BuddyLabel(tr("Change &To:"), txtNew), "lblGeneric_1");
    lblGeneric[2] = Named(BuddyLabel(tr("Suggestio&ns:"), lstSuggestions), "lblGeneric_2");

    cmdIgnore = NamedButton(tr("&Ignore"), "cmdIgnore");
    cmdIgnoreAll = NamedButton(tr("Igno&re All"), "cmdIgnoreAll");
    cmdChange = NamedButton(tr("&Change"), "cmdChange");
    cmdChangeAll = NamedButton(tr("Chang&e All"), "cmdChangeAll");
    cmdAdd = NamedButton(tr("&Add"), "cmdAdd");
    cmdSuggest = NamedButton(tr("&Suggest"), "cmdSuggest");
    cmdHelp = NamedButton(tr("&Help"), "cmdHelp");
    cmdCancel = NamedButton(tr("Skip &File"), "cmdCancel");
    cmdUndo = NamedButton(tr("&Undo"), "cmdUndo");
    cmdUndo->setToolTip(tr("Take back the last decision in this file (Ctrl+Z)"));
    cmdIgnore->setDefault(true);

    fraView = Named(new QGroupBox(tr("Conte&xt View")), "fraView");
    txtContext = Named(new QPlainTextEdit, "txtContext");
    txtContext->setReadOnly(true);
    txtContext->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtContext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtContext->setAccessibleName(tr("Context View"));
    // The word stays marked while the focus is in the Change To box.
    QPalette palette = txtContext->palette();
    for (QPalette::ColorRole role : { QPalette::Highlight, QPalette::HighlightedText })
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    txtContext->setPalette(palette);
    (new QVBoxLayout(fraView))->addWidget(txtContext);

    auto* words = new QGridLayout;
    words->addWidget(lblGeneric[0], 0, 0);
    words->addWidget(lblOld, 0, 1);
    words->addWidget(lblGeneric[1], 1, 0);
    words->addWidget(txtNew, 1, 1);
    words->addWidget(lblGeneric[2], 2, 0, Qt::AlignTop);
    words->addWidget(lstSuggestions, 2, 1);
    words->setColumnStretch(1, 1);
    words->setRowStretch(2, 1);
    auto* buttons = new QGridLayout;
    const QPushButton* order[4][2] = { { cmdIgnore, cmdIgnoreAll }, { cmdChange, cmdChangeAll },
        { cmdAdd, cmdSuggest }, { cmdHelp, cmdCancel } };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column)
            buttons->addWidget(const_cast<QPushButton*>(order[row][column]), row, column);
    }
    buttons->addWidget(cmdUndo, 4, 0);
    // Shown only when the project's site has a word list.
    cmbAddTo = Named(new QComboBox, "cmbAddTo");
    cmbAddTo->addItems({ tr("the custom dictionary"), tr("the site's word list") });
    lblAddTo = Named(BuddyLabel(tr("Add t&o:"), cmbAddTo), "lblAddTo");
    buttons->addWidget(lblAddTo, 5, 0);
    buttons->addWidget(cmbAddTo, 5, 1);
    buttons->setRowStretch(6, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(words, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 0);
    layout->addWidget(fraView, 1);

    setTabOrder(txtNew, lstSuggestions);
    setTabOrder(lstSuggestions, cmdIgnore);
    setTabOrder(cmdIgnore, cmdIgnoreAll);
    setTabOrder(cmdIgnoreAll, cmdChange);
    setTabOrder(cmdChange, cmdChangeAll);
    setTabOrder(cmdChangeAll, cmdAdd);
    setTabOrder(cmdAdd, cmdSuggest);
    setTabOrder(cmdSuggest, cmdHelp);
    setTabOrder(cmdHelp, cmdCancel);
    setTabOrder(cmdCancel, cmdUndo);
    setTabOrder(cmdUndo, cmbAddTo);
    setTabOrder(cmbAddTo, txtContext);

    SetHelpContextId(this, context_.desktop, kHelpContextId);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmCheckWord::cmdIgnore_Click);
    connect(cmdIgnoreAll, &QPushButton::clicked, this, &frmCheckWord::cmdIgnoreAll_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmCheckWord::cmdChange_Click);
    connect(cmdChangeAll, &QPushButton::clicked, this, &frmCheckWord::cmdChangeAll_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCheckWord::cmdAdd_Click);
    connect(cmdSuggest, &QPushButton::clicked, this, &frmCheckWord::cmdSuggest_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmCheckWord::cmdHelp_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCheckWord::cmdCancel_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &frmCheckWord::cmdUndo_Click);
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    // The key goes through the button's click, so both ways of undoing share cmdUndo_Click and the
    // enabled state set for the current word.
    connect(undo, &QShortcut::activated, this, [this] {
        if (cmdUndo->isEnabled())
            cmdUndo->click();
    });
    connect(txtNew, &QLineEdit::textChanged, this, &frmCheckWord::txtNew_Change);
    connect(lstSuggestions, &QListWidget::currentRowChanged, this, &frmCheckWord::lstSuggestions_Click);
    // A click on the row that is already current changes no row, so it needs this second signal.
    // It lets the person get a preselected suggestion back after editing the box.
    connect(lstSuggestions, &QListWidget::itemClicked, this, &frmCheckWord::lstSuggestions_Click);
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, &frmCheckWord::lstSuggestions_DblClick);
}

// Sets a starting size, then lays the stored position and width over it. Runs once, from the
// constructor, with decisions_ still null, so a resize here cannot touch the context caption.
void frmCheckWord::Form_Load()
{
    resize(PixelsFromTwipsX(this, kMinimumWidthTwips - kFrameWidthTwips), height());
    Form_Resize();
    RestoreWindowPos(this, context_.settings, kTag);
    // Remembered for the first showing, when showEvent places the dialog beside its owner if no
    // position was stored.
    besideOwner_ = !HasStoredWindowPos(this, context_.settings, kTag);
    // A Form_Resize set off by the restore returns at once while this is set; the call below then
    // applies the minimum width and fixed height to the restored size.
    booResizing = true;
    RestoreWindowWidth(this, context_.settings, kTag);
    booResizing = false;
    Form_Resize();
}

// Returns only after exec ends, and then with true even for Skip File; what was decided lies in
// the WordDecisions object. That object must outlive the call, as the dialog keeps just a pointer
// to it.
bool frmCheckWord::GetNewSpelling(WordDecisions& decisions)
{
    decisions_ = &decisions;
    activated_ = false;
    // Must be set before the Change To box is filled, because txtNew_Change compares the text with
    // it to choose the default button.
    openedWith_ = decisions.txtNew;
    setWindowTitle(decisions.strCaption.isEmpty() ? tr("Word Not in Dictionary") : decisions.strCaption);
    ShowLabelValue(lblOld, decisions.lblOld, tr("Not in Dictionary"));
    FillSuggestions();
    cmdUndo->setEnabled(decisions.undoAvailable);
    lblAddTo->setVisible(decisions.siteListAvailable());
    cmbAddTo->setVisible(decisions.siteListAvailable());
    cmbAddTo->setCurrentIndex(decisions.addToSite ? 1 : 0);
    txtNew->setText(decisions.txtNew);
    // A box already holding this text reports no change; the captions still follow it.
    txtNew_Change(txtNew->text());
    // The dialog is reused, so the last word's context is removed here; the new one follows in
    // Form_Activate. The caption is set now and fitted again once the width is settled.
    txtContext->clear();
    ShowCaption();
    exec();
    decisions_ = nullptr;
    return true;
}

void frmCheckWord::FillSuggestions()
{
    // Clearing the list and choosing a row emit currentRowChanged. Without this flag
    // lstSuggestions_Click would take that for the person's choice and overwrite the Change To
    // box.
    filling_ = true;
    lstSuggestions->clear();
    lstSuggestions->addItems(decisions_->lstSuggestions);
    lstSuggestions->setEnabled(decisions_->suggestionsEnabled);
    // The first suggestion, already in the Change To box, shows as chosen.
    if (decisions_->suggestionsEnabled && lstSuggestions->count() > 0
        && lstSuggestions->item(0)->text() == decisions_->txtNew)
        lstSuggestions->setCurrentRow(0);
    filling_ = false;
    ShowLabelValue(lblOld, decisions_->lblOld, tr("Not in Dictionary"));
}

void frmCheckWord::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Resize();
    // Spontaneous show events come from the window system, for instance when a minimized window
    // returns, and must not move the dialog.
    if (besideOwner_ && !e->spontaneous())
        PlaceBesideOwner();
    // The context is placed once the box has its size, inside the modal loop.
    QTimer::singleShot(0, this, &frmCheckWord::Form_Activate);
}

// Runs from a zero timer, so the word may have been decided and the dialog hidden by then; the
// test below covers that. activated_ is set last, when context, focus and selection are in place.
void frmCheckWord::Form_Activate()
{
    if (!decisions_ || !isVisible())
        return;
    ShowCaption();
    ShowContext();
    txtNew->setFocus(Qt::OtherFocusReason);
    SelectAllText(txtNew);
    activated_ = true;
}

// Takes the path out of a caption built as prefix, path and closing bracket, so that
// SetPathCaption can fit it to the width. Captions of another shape are shown whole. It runs again
// on each resize, since the room for the path changes.
void frmCheckWord::ShowCaption()
{
    if (!decisions_)
        return;
    const QString& caption = decisions_->fraViewCaption;
    const QString prefix = ContextCaptionPrefix(decisions_->fraViewWhere);
    if (!caption.startsWith(prefix) || !caption.endsWith(QLatin1Char(')'))) {
        fraView->setTitle(caption);
        return;
    }
    // The last 1 leaves out the bracket: a caption of 30 characters with a prefix of 10 gives the
    // 19 characters from index 10.
    const QString path = caption.mid(prefix.size(), caption.size() - prefix.size() - 1);
    const QMargins margins = layout()->contentsMargins();
    SetPathCaption(fraView, prefix, path, QStringLiteral(")"), width() - margins.left() - margins.right());
}

// Needs decisions_ set, which Form_Activate has checked. Start and end are converted separately,
// because a CR LF inside the marked range shortens the range as well as moving it.
void frmCheckWord::ShowContext()
{
    const WordContextView& view = decisions_->context;
    txtContext->setPlainText(ShownText(view.text));
    const qsizetype start = ShownPosition(view.text, view.selStart);
    const qsizetype end = ShownPosition(view.text, view.selStart + view.selLength);
    if (!view.scrollToWord) {
        QTextCursor selection(txtContext->document());
        selection.setPosition(int(std::min<qsizetype>(start, txtContext->document()->characterCount() - 1)));
        selection.setPosition(int(std::min<qsizetype>(end, txtContext->document()->characterCount() - 1)),
            QTextCursor::KeepAnchor);
        txtContext->setTextCursor(selection);
        return;
    }
    SelectWord(start, end - start);
}

// Scrolls in two steps, since ensureCursorVisible follows the cursor: first to a point
// kLinesBelowWord lines under the word, then back to the word if that pushed it out of sight. Done
// in the other order, the view could end with the word hidden.
void frmCheckWord::SelectWord(qsizetype start, qsizetype length)
{
    // characterCount includes the final paragraph separator: "abc" counts 4, and 3 is the last
    // position a cursor can take. The clamps keep setPosition within that range.
    const int last = txtContext->document()->characterCount() - 1;
    const int from = int(std::clamp<qsizetype>(start, 0, last));
    const int to = int(std::clamp<qsizetype>(start + length, 0, last));
    // First the lines below the word come into view, then the word itself.
    QTextCursor below(txtContext->document());
    below.setPosition(to);
    below.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, kLinesBelowWord);
    txtContext->setTextCursor(below);
    txtContext->ensureCursorVisible();
    QTextCursor selection(txtContext->document());
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    txtContext->setTextCursor(selection);
    txtContext->ensureCursorVisible();
}

void frmCheckWord::ChangeButtons()
{
    cmdChange->setText(decisions_->cmdChangeCaption());
    cmdChangeAll->setText(decisions_->cmdChangeAllCaption());
}

// Runs for typing, for text set by the code and directly from GetNewSpelling. If the box opened
// with "hello", typing "hallo" makes Change the default button, and going back to "hello" makes it
// Ignore again.
void frmCheckWord::txtNew_Change(const QString& text)
{
    if (!decisions_)
        return;
    // The decisions take the text first, because ChangeButtons reads its captions from them.
    decisions_->SetChangeTo(text);
    const bool edited = text != openedWith_;
    cmdChange->setDefault(edited);
    cmdIgnore->setDefault(!edited);
    cmdSuggest->setEnabled(true);
    ChangeButtons();
}

void frmCheckWord::lstSuggestions_Click()
{
    // Row -1 means that no row is current. cmdCancel_Click relies on this test when it clears the
    // list with decisions_ still set and filling_ off.
    if (filling_ || !decisions_ || lstSuggestions->currentRow() < 0)
        return;
    decisions_->SelectSuggestion(lstSuggestions->currentRow());
    // A text that differs from the box's comes back through txtNew_Change, which updates the
    // default button and captions.
    txtNew->setText(decisions_->txtNew);
}

// The first click of the pair has already put the suggestion in the Change To box, so pressing
// Change applies it.
void frmCheckWord::lstSuggestions_DblClick()
{
    cmdChange->setFocus(Qt::OtherFocusReason);
    cmdChange->click();
}

// A decision that returns false leaves the dialog up with the same word. done only hides the
// dialog and ends exec; decisions_ is cleared afterwards in GetNewSpelling.
void frmCheckWord::Decide(bool (WordDecisions::*decision)())
{
    if (!decisions_)
        return;
    if ((decisions_->*decision)())
        QDialog::done(QDialog::Accepted);
}

void frmCheckWord::cmdIgnore_Click()
{
    Decide(&WordDecisions::Ignore);
}

void frmCheckWord::cmdIgnoreAll_Click()
{
    Decide(&WordDecisions::IgnoreAll);
}

void frmCheckWord::cmdChange_Click()
{
    Decide(&WordDecisions::Change);
}

void frmCheckWord::cmdChangeAll_Click()
{
    Decide(&WordDecisions::ChangeAll);
}

void frmCheckWord::cmdAdd_Click()
{
    // Set before Add runs. A hidden choice counts as the custom dictionary, whatever its index.
    if (decisions_)
        decisions_->addToSite = cmbAddTo->isVisible() && cmbAddTo->currentIndex() == 1;
    Decide(&WordDecisions::Add);
}

// Does not close the dialog. The list is refilled but the Change To box keeps its text; giving it
// the focus makes eventFilter select that text, ready to be typed over.
void frmCheckWord::cmdSuggest_Click()
{
    if (!decisions_)
        return;
    decisions_->Suggest();
    FillSuggestions();
    txtNew->setFocus(Qt::OtherFocusReason);
}

void frmCheckWord::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

// SkipFile can refuse by returning false, and the dialog then stays open for the same word. Esc
// and the close box come through here too.
void frmCheckWord::cmdCancel_Click()
{
    if (!decisions_ || !decisions_->SkipFile())
        return;
    lstSuggestions->clear();
    QDialog::done(QDialog::Rejected);
}

void frmCheckWord::cmdUndo_Click()
{
    Decide(&WordDecisions::Undo);
}

// QDialog calls this for Esc. Its own version would hide the dialog without SkipFile having been
// called.
void frmCheckWord::reject()
{
    cmdCancel_Click();
}

void frmCheckWord::closeEvent(QCloseEvent* e)
{
    SavePlacement();
    // The close box is Skip File; the dialog stays loaded. At the program's
    // exit the hidden dialog only saves its placement.
    if (isVisible()) {
        // The event is refused because cmdCancel_Click does the hiding itself, and only if
        // SkipFile agrees.
        e->ignore();
        cmdCancel_Click();
        return;
    }
    e->accept();
}

// Without a stored position the dialog opens clear of the run window, whose
// progress and report stay in sight; it is placed so once.
void frmCheckWord::PlaceBesideOwner()
{
    // Cleared before the tests, so a showing without a visible owner uses up the one placement as
    // well.
    besideOwner_ = false;
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible() || !owner->screen())
        return;
    // A window not yet framed by the window system may report no margins; the owner's then serve
    // as an estimate. The outer sizes matter here, since the owner's rectangle includes its frame
    // and MoveFrameTo gets the corner of the whole window.
    QMargins frame = KnownFrameMargins(this);
    if (frame.isNull())
        frame = KnownFrameMargins(owner);
    const QRect placed = PlaceBesideOrBelow(
        owner->frameGeometry(), size().grownBy(frame), owner->screen()->availableGeometry());
    MoveFrameTo(this, placed.topLeft());
}

void frmCheckWord::SavePlacement()
{
    SaveWindowPos(this, context_.settings, kTag);
    SaveWindowSize(this, context_.settings, kTag);
}

void frmCheckWord::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
    ShowCaption();
}

// Setting limits or resizing can send a resize event that leads back here; booResizing ends that
// inner call.
void frmCheckWord::Form_Resize()
{
    if (booResizing)
        return;
    booResizing = true;
    // The window's sizes include its frame, whose size the window system
    // tells late or never. The height takes the design's frame, so that the
    // dialog keeps one height from its first showing on; the minimum width
    // takes the real frame once it is known.
    const QMargins frame = KnownFrameMargins(this);
    const int frameWidth = frame.left() + frame.right();
    // The design width is that of the whole window, so the frame is taken off. While no frame is
    // known, 6468 less 60 leaves 6408 twips for the client area.
    const int minimumWidth = PixelsFromTwipsX(this, kMinimumWidthTwips)
        - (frameWidth > 0 ? frameWidth : PixelsFromTwipsX(this, kFrameWidthTwips));
    // 5424 less 324 gives the design's 5100 twips of client height, whatever the real frame
    // measures.
    const int height = PixelsFromTwipsY(this, kHeightTwips - kFrameHeightTwips);
    setMinimumWidth(minimumWidth);
    setFixedHeight(height);
    if (width() < minimumWidth)
        resize(minimumWidth, height);
    booResizing = false;
}

// Before a shortcut fires, Qt offers its keys to the focused widget as ShortcutOverride.
// Swallowing that offer keeps the line edit from claiming Ctrl+Z, so the dialog's shortcut gets
// it. setText clears the box's undo history, so this also holds just after a suggestion was
// chosen.
bool frmCheckWord::eventFilter(QObject* watched, QEvent* e)
{
    // Whenever the Change To box gets the focus (but for a click, which
    // places the caret), its whole text is selected.
    // Ctrl+Z in the Change To box undoes its typing while there is some,
    // and the last decision after that.
    if (watched == txtNew && e->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Undo) && !txtNew->isUndoAvailable())
        return true;
    if (watched == txtNew && e->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
        QTimer::singleShot(0, txtNew, [this] { SelectAllText(txtNew); });
    return QDialog::eventFilter(watched, e);
}

} // namespace vs
