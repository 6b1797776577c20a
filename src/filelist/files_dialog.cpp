/*
 * Shows the current project's files in two lists and lets the user move files between them before
 * handing over the included ones. Showing the dialog queues Form_Activate, which notes the
 * project's file count, builds the list and then fits the window. Changes to the lists go through
 * ChangeLists, which brackets a FileExclusion call with the models' begin and end of change and
 * then shows the outcome. Building lets pending events through, so booBusy makes OK, Cancel, Other
 * and Modify do nothing meanwhile; booResizing keeps the sizing code from calling itself through
 * resizeEvent.
 */
#include "filelist/files_dialog.h"

#include "base/desktop.h"
#include "base/path_utils.h"
#include "base/program_translation.h"
#include "filelist/build_list_ui.h"
#include "filelist/frame_placement_ui.h"
#include "filelist/list_builder.h"
#include "filelist/path_list_model.h"
#include "projects/details_request.h"
#include "projects/program_context.h"
#include "projects/project_table.h"
#include "widgets/window_helpers_ui.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace vs {

namespace {

// A twip is 1/1440 of an inch, so the lists are 1.67 inches high, or 1.1 inches on the small
// screen.
constexpr int kListHeightTwips = 2400;
constexpr int kSmallScreenListHeightTwips = 1584;
constexpr int kDesignWidthTwips = 8400;

// Rows ask for no width of their own, so every row is as wide as the view
// and a long path is elided in the middle rather than cut at the end.
class ViewWidthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { 1, QStyledItemDelegate::sizeHint(option, index).height() };
    }
};

// Uniform item sizes: the view lays out 30,000 rows without measuring each.
QListView* makeList(const char* name, PathListModel* model)
{
    auto* list = new QListView;
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideMiddle);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A view does not take ownership of its delegate or its model: the delegate is given the list
    // as parent, and the models belong to the dialog.
    list->setItemDelegate(new ViewWidthDelegate(list));
    list->setModel(model);
    return list;
}

// The -1 for no selection is passed on as it is; FileExclusion answers it with a beep.
int selectedRow(const QListView* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void selectRow(QListView* list, int row)
{
    // A row past the end clears the selection as well: ChangeLists may ask for a row kept from
    // before the change, when the list was longer.
    if (row < 0 || row >= list->model()->rowCount()) {
        list->clearSelection();
        return;
    }
    const QModelIndex index = list->model()->index(row, 0);
    list->setCurrentIndex(index);
    list->scrollTo(index);
}

} // namespace

// The order of the members matters. exclusion_ is declared before the two models, so its lists
// exist when the models are given them, and placement_ is set before the body runs, because event
// uses it without a check. buildControls must come before Form_Load, which sizes the lists and the
// layout.
frmFiles::frmFiles(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , includedModel_(new PathListModel(exclusion_.included(), this))
    , excludedModel_(new PathListModel(exclusion_.excluded(), this))
    , placement_(std::make_unique<FramePlacement>(this, context.settings, kTag))
{
    setObjectName(QStringLiteral("frmFiles"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setModal(true);
    buildControls();
    Form_Load();
}

void frmFiles::buildControls()
{
    // The zero counts stand only until UpdateCaptions sets the titles from exclusion_.
    frameFiles = new QGroupBox(tr("&Files Selected: 0"));
    frameFiles->setObjectName(QStringLiteral("frameFiles"));
    lstFileList = makeList("lstFileList", includedModel_);
    lblLeftOut = Named(new QLabel, "lblLeftOut");
    lblLeftOut->hide();
    auto* filesColumn = new QVBoxLayout(frameFiles);
    filesColumn->addWidget(lstFileList);
    filesColumn->addWidget(lblLeftOut);
    frameExclude = new QGroupBox(tr("Files to E&xclude: 0"));
    frameExclude->setObjectName(QStringLiteral("frameExclude"));
    lstExclude = makeList("lstExclude", excludedModel_);
    (new QVBoxLayout(frameExclude))->addWidget(lstExclude);

    cmdModify = NamedPlainButton(tr("&Modify Project..."), "cmdModify");
    cmdExclude = NamedPlainButton(tr("&Exclude Files >>"), "cmdExclude");
    cmdOther = NamedPlainButton(tr("&Other..."), "cmdOther");
    cmdDown = NamedPlainButton(tr("&Exclude"), "cmdDown");
    cmdUp = NamedPlainButton(tr("&Include"), "cmdUp");
    cmdReset = NamedPlainButton(tr("Excl. &All"), "cmdReset");
    cmdIncAll = NamedPlainButton(tr("I&ncl. All"), "cmdIncAll");
    cmdOK = NamedPlainButton(tr("OK"), "cmdOK");
    cmdCancel = NamedPlainButton(tr("Cancel"), "cmdCancel");
    cmdHelp = NamedPlainButton(tr("&Help"), "cmdHelp");
    cmdModify->setEnabled(false);

    auto* row = new QHBoxLayout;
    for (QPushButton* b : { cmdModify, cmdExclude, cmdOther, cmdDown, cmdUp, cmdReset, cmdIncAll })
        row->addWidget(b);
    row->addStretch(1);
    QVBoxLayout* side = ButtonColumn({ cmdOK, cmdCancel, cmdHelp });

    // The controls are made without a parent; the layouts installed on the dialog and the group
    // boxes give them one, and with it an owner.
    auto* grid = new QGridLayout(this);
    grid->addWidget(frameFiles, 0, 0);
    grid->addLayout(row, 1, 0);
    grid->addWidget(frameExclude, 2, 0);
    grid->addLayout(side, 0, 1, 3, 1);
    grid->setColumnStretch(0, 1);

    connect(cmdModify, &QPushButton::clicked, this, &frmFiles::cmdModify_Click);
    connect(cmdExclude, &QPushButton::clicked, this, &frmFiles::cmdExclude_Click);
    connect(cmdOther, &QPushButton::clicked, this, &frmFiles::cmdOther_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmFiles::cmdDown_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmFiles::cmdUp_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmFiles::cmdReset_Click);
    connect(cmdIncAll, &QPushButton::clicked, this, &frmFiles::cmdIncAll_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmFiles::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFiles::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmFiles::cmdHelp_Click);
    SetHelpContextId(this, context_.desktop, kHelpContextId);
    // The Exclude button is hidden in the collapsed layout, so a double click there must not move
    // a file either.
    connect(lstFileList, &QListView::doubleClicked, this, [this] {
        if (expanded_)
            cmdDown_Click();
    });
    connect(lstExclude, &QListView::doubleClicked, this, [this] {
        if (expanded_)
            cmdUp_Click();
    });
    // Comes last because it hides and shows the controls made above and measures the finished
    // layout.
    ShowCollapsed();
}

void frmFiles::Form_Load()
{
    const int listTwips = IsScreen1024x768(this) ? kSmallScreenListHeightTwips : kListHeightTwips;
    lstFileList->setFixedHeight(PixelsFromTwipsY(this, listTwips));
    lstExclude->setFixedHeight(PixelsFromTwipsY(this, listTwips));
    setMinimumWidth(PixelsFromTwipsX(this, kMinimumWidthTwips));
    // Keeps Form_Resize out while the first size is set. FitHeight puts the flag back to what it
    // found, here true, so it holds until it is cleared below.
    booResizing = true;
    resize(PixelsFromTwipsX(this, kDesignWidthTwips), height());
    FitHeight();
    booResizing = false;
    // The stored placement counts the window's frame, which is known only
    // once the window is shown: it is applied then.
    setWindowIcon(ProgramIcon());
}

// Defined here and not in the header, where FramePlacement is only declared: unique_ptr needs the
// complete type to delete it.
frmFiles::~frmFiles() = default;

void frmFiles::SetOKCaption(const QString& caption)
{
    cmdOK->setText(TranslatedText("vs::ReadyToCheck", caption));
}

void frmFiles::SetModifyProject(std::function<bool()> modifyProject)
{
    modifyProject_ = std::move(modifyProject);
    // An empty function disables the button again.
    cmdModify->setEnabled(bool(modifyProject_));
}

void frmFiles::showEvent(QShowEvent* event)
{
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored; placement_ is told only of showings the program itself made.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        placement_->shown();
    // Activation runs inside the dialog's own modal loop, so that an
    // auto-confirmed OK can close it.
    QTimer::singleShot(0, this, &frmFiles::Form_Activate);
}

void frmFiles::Form_Activate()
{
    // The call was queued, so by now the dialog may be hidden again, or a build that lets events
    // through may be under way.
    if (booBusy || !isVisible())
        return;
    // Read before the build, because an auto-confirmed OK inside it writes a new count.
    // cmdCancel_Click puts this one back.
    intSavedCount = context_.projects.currentFileCount();
    BuildFileList();
    if (!isVisible())
        return; // auto-confirmed
    Form_Resize();
    if (cmdOK->isEnabled())
        cmdOK->setFocus();
}

void frmFiles::BuildFileList()
{
    PointerHourglass(context_.desktop);
    booBusy = true;
    setWindowTitle(tr("Project: ") + context_.projects.currentName());
    LoadFileList();
    UpdateButtons();
    // Must be cleared before the auto-confirm below, since cmdOK_Click does nothing while it is
    // set.
    booBusy = false;
    PointerDefault(context_.desktop);
    ++timesBuilt_;
    emit listBuilt();
    if (!context_.booAutoConfirm)
        return;
    // Used up by this build even when OK is disabled, so an empty list leaves the dialog open and
    // a later build waits for the user.
    context_.booAutoConfirm = false;
    if (cmdOK->isEnabled())
        cmdOK_Click();
}

void frmFiles::LoadFileList()
{
    // The exclusions of an earlier showing never survive into this one, even
    // when the mask turns out to be unusable.
    ChangeLists([this] {
        exclusion_.reset({});
        // A move without rows asks to keep the old selection, but selectRow finds no such row in
        // an emptied list and clears it.
        return ExclusionMove();
    });
    lblLeftOut->clear();
    lblLeftOut->hide();
    UpdateCaptions();
    context_.desktop.DoEvents();
    // OK looks ready during the build, but presses are ignored while booBusy is set. UpdateButtons
    // gives it its real state afterwards.
    cmdOK->setEnabled(true);
    cmdOK->setDefault(true);

    const ProjectTable& projects = context_.projects;
    const int row = projects.intCurrentProject;
    ShowCollapsed();
    context_.desktop.DoEvents();

    QStringList files;
    LeftOut leftOut;
    // The vs:: is needed: inside the class the plain name finds the member BuildFileList, which
    // takes no arguments.
    const BuildOutcome outcome = vs::BuildFileList(context_, this, projects.field(colDirectory, row),
        projects.field(colFileMask, row), projects.isYes(colIncludeSubs, row), files, &leftOut);
    ChangeLists([this, &files] {
        // The lambda holds files by reference and moves it out, so files must not be read after
        // this call.
        exclusion_.reset(std::move(files));
        return ExclusionMove();
    });
    // Said in one line rather than left to be wondered about.
    lblLeftOut->setText(LeftOutText(leftOut));
    lblLeftOut->setVisible(leftOut.any());
    if (outcome == BuildOutcome::BadDirectory) {
        // The pointer goes back to normal first, so that the message is not shown under an
        // hourglass.
        PointerDefault(context_.desktop);
        ShowWarning(context_.desktop,
            tr("The directory specified for this project is not currently "
               "accessible.\r\rClick the Modify Project button to change "
               "the directory."));
        cmdOther->show();
    }
    UpdateCaptions();
    PointerDefault(context_.desktop);
}

void frmFiles::UpdateCaptions()
{
    frameFiles->setTitle(exclusion_.includedCaption());
    frameExclude->setTitle(exclusion_.excludedCaption());
}

void frmFiles::UpdateButtons()
{
    // Runs after each move too: excluding the last file disables OK until a file is included
    // again.
    const bool any = exclusion_.canConfirm();
    cmdExclude->setEnabled(any);
    cmdOK->setEnabled(any);
    cmdOK->setDefault(any);
    context_.desktop.DoEvents();
}

void frmFiles::ShowCollapsed()
{
    // Set before FitHeight, which reads it to decide whether the window may be moved up.
    expanded_ = false;
    for (QPushButton* b : { cmdModify, cmdExclude, cmdOther })
        b->show();
    // The list type is spelled out because buttons and a group box share no type the compiler
    // could deduce.
    for (QWidget* w : std::initializer_list<QWidget*> { cmdDown, cmdUp, cmdReset, cmdIncAll, frameExclude })
        w->hide();
    FitHeight();
}

void frmFiles::cmdExclude_Click()
{
    expanded_ = true;
    for (QPushButton* b : { cmdExclude, cmdModify, cmdOther })
        b->hide();
    for (QWidget* w : std::initializer_list<QWidget*> { cmdDown, cmdUp, cmdReset, cmdIncAll, frameExclude })
        w->show();
    FitHeight();
    cmdDown->setFocus();
    // With the first file selected, Exclude has something to move at once.
    selectRow(lstFileList, exclusion_.included().isEmpty() ? -1 : 0);
}

// The height always follows the layout; in the expanded layout the window
// moves up rather than reach below the screen.
void frmFiles::FitHeight()
{
    // The old value is restored rather than cleared, because callers such as Form_Load have the
    // flag set already. Without the flag, setFixedHeight would lead through resizeEvent and
    // Form_Resize back to here.
    const bool wasResizing = booResizing;
    booResizing = true;
    // Makes the layout take in controls just shown or hidden before its height is read.
    layout()->activate();
    setFixedHeight(layout()->sizeHint().height());
    if (expanded_ && isVisible() && screen()) {
        const QRect available = screen()->availableGeometry();
        const QRect frame = frameGeometry();
        // With a frame bottom at 1100, a screen bottom at 1040 and the window at y 300, it moves
        // to 240. The upper limit wins if the window is taller than the screen, so its title bar
        // stays in reach.
        if (frame.bottom() > available.bottom())
            move(x(), std::max(available.top(), y() - (frame.bottom() - available.bottom())));
    }
    booResizing = wasResizing;
}

void frmFiles::Form_Resize()
{
    if (booResizing)
        return;
    booResizing = true;
    // The minimum counts the window's frame, which is known only once shown;
    // the controls' own minimum is never undercut.
    const QMargins frame = KnownFrameMargins(this);
    // If the minimum comes to 380 pixels and the frame takes 8 on each side, the inside may shrink
    // to 364, or to the layout's own minimum if that is larger.
    const int frameExtra = frame.left() + frame.right();
    const int minimum
        = std::max(PixelsFromTwipsX(this, kMinimumWidthTwips) - frameExtra, layout()->minimumSize().width());
    setMinimumWidth(minimum);
    if (width() < minimum)
        resize(minimum, height());
    booResizing = false;
    FitHeight();
}

bool frmFiles::event(QEvent* event)
{
    // The base class goes first, so resizeEvent has done its work before placement_ hears of the
    // change.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        placement_->moved();
    return handled;
}

void frmFiles::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        placement_->hidden();
}

void frmFiles::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Runs one move of the exclusion model and shows its result: the lists, the
// rows it asks to select (a selection it leaves alone survives the
// refresh), the captions and the buttons.
void frmFiles::ChangeLists(const std::function<ExclusionMove()>& move)
{
    // Both rows are read before the models change, as the change may drop the selection.
    const int wasIncluded = selectedRow(lstFileList), wasExcluded = selectedRow(lstExclude);
    // One move can alter both lists, so both models are opened before it and closed after it.
    includedModel_->beginChange();
    excludedModel_->beginChange();
    const ExclusionMove outcome = move();
    includedModel_->endChange();
    excludedModel_->endChange();
    if (outcome.beep)
        context_.desktop.Beep();
    selectRow(lstFileList, outcome.includedRow.value_or(wasIncluded));
    selectRow(lstExclude, outcome.excludedRow.value_or(wasExcluded));
    UpdateCaptions();
}

void frmFiles::cmdDown_Click()
{
    // After the move the next file sits in the same row, so repeated presses work down the list.
    // Excluding row 4 of five files selects row 3, the new last one.
    const int row = selectedRow(lstFileList);
    ChangeLists([this, row] { return exclusion_.exclude(row); });
    UpdateButtons();
}

void frmFiles::cmdUp_Click()
{
    // The mirror of cmdDown_Click: the row comes from the excluded list, and the file is put back
    // at its place in display order.
    const int row = selectedRow(lstExclude);
    ChangeLists([this, row] { return exclusion_.include(row); });
    UpdateButtons();
}

void frmFiles::cmdReset_Click()
{
    PointerHourglass(context_.desktop);
    ChangeLists([this] { return exclusion_.excludeAll(); });
    UpdateButtons();
    PointerDefault(context_.desktop);
}

void frmFiles::cmdIncAll_Click()
{
    PointerHourglass(context_.desktop);
    ChangeLists([this] { return exclusion_.includeAll(); });
    UpdateButtons();
    PointerDefault(context_.desktop);
}

void frmFiles::cmdOther_Click()
{
    if (booBusy)
        return;
    FileOpenRequest request;
    request.title = tr("Select a Single File");
    request.filter = tr("HTML (*.htm*)|*.htm*|All files (*.*)|*.*");
    request.defaultExt = QStringLiteral("HTM");
    // The first time in the project's directory (a path ending in a
    // separator names only the directory), never the program's current one.
    const QString directory
        = context_.projects.field(colDirectory, context_.projects.intCurrentProject).trimmed();
    // The file chosen last comes first, and it is remembered from one showing to the next. Without
    // one, the project's directory is used, or nothing if that is blank.
    request.initialFile = !strOtherFile.isEmpty() ? strOtherFile
        : directory.isEmpty()                     ? QString()
                                                  : AddBackslash(directory);
    const QString chosen = context_.desktop.GetOpenFileName(request);
    if (!chosen.isEmpty()) {
        strOtherFile = chosen;
        ChangeLists([this, &chosen] {
            exclusion_.chooseOther(chosen);
            // The new single entry starts unselected. The excluded row has no value because
            // chooseOther leaves that list alone.
            return ExclusionMove { false, -1, std::nullopt };
        });
    }
    UpdateButtons();
}

void frmFiles::cmdModify_Click()
{
    if (!modifyProject_ || booBusy)
        return;
    PointerHourglass(context_.desktop);
    RequestDetails(context_, DetailsMode::Edit);
    PointerDefault(context_.desktop);
    // While the project is being edited, OK, Cancel and the close box of this dialog have no
    // effect.
    booBusy = true;
    const bool changed = modifyProject_();
    context_.desktop.DoEvents();
    // Must be cleared before Form_Activate, which returns at once while it is set. An edit that
    // changed nothing keeps the present list.
    booBusy = false;
    ReleaseProjectSelection(context_);
    if (changed)
        Form_Activate();
}

// The list is built with pending events let through; a press meanwhile
// would hand over, or walk away from, a list that is not finished.
void frmFiles::cmdOK_Click()
{
    if (booBusy)
        return;
    PointerHourglass(context_.desktop);
    context_.desktop.DoEvents();
    const QStringList& files = exclusion_.included();
    // The count, the files and the cleared cancel flag are all in place before done ends the
    // dialog, so the code that waited for it finds them ready.
    context_.projects.setFileCount(context_.projects.intCurrentProject, int(files.size()));
    context_.files.replace(files);
    context_.booFilesCancelled = false;
    PointerDefault(context_.desktop);
    done(QDialog::Accepted);
    context_.desktop.DoEvents();
}

void frmFiles::cmdCancel_Click()
{
    // reject leads here too, so Escape is ignored during a build just as the button is.
    if (booBusy)
        return;
    context_.projects.setFileCount(context_.projects.intCurrentProject, intSavedCount);
    context_.booFilesCancelled = true;
    done(QDialog::Rejected);
}

void frmFiles::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

void frmFiles::closeEvent(QCloseEvent* event)
{
    // Only a visible form refuses to close while busy; a hidden one goes on to save its placement.
    if (booBusy && isVisible()) {
        event->ignore();
        return;
    }
    // Position and size are saved before cmdCancel_Click, which hides the window.
    SaveWindowPos(this, context_.settings, kTag);
    SaveWindowSize(this, context_.settings, kTag);
    // The close box is Cancel; the form stays loaded. At the program's exit
    // the hidden form only saves its placement.
    if (isVisible())
        cmdCancel_Click();
    event->accept();
}

} // namespace vs
