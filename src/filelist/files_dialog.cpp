#include "filelist/files_dialog.h"

#include "filelist/build_list_ui.h"
#include "filelist/file_list_entries.h"
#include "filelist/file_list_widget_ui.h"
#include "projects/details_request.h"
#include "projects/project_table.h"
#include "shell/desktop.h"
#include "shell/program_context.h"
#include "shell/window_helpers_ui.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace vs {

namespace {

constexpr int kListHeightTwips = 2400;
constexpr int kSmallScreenListHeightTwips = 1584;
constexpr int kDesignWidthTwips = 8400;

QPushButton* makeButton(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QListWidget* makeList(const char* name)
{
    auto* list = new QListWidget;
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

frmFiles::frmFiles(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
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
    frameFiles = new QGroupBox(QStringLiteral("&Files Selected: 0"));
    frameFiles->setObjectName(QStringLiteral("frameFiles"));
    lstFileList = makeList("lstFileList");
    (new QVBoxLayout(frameFiles))->addWidget(lstFileList);
    frameExclude = new QGroupBox(QStringLiteral("Files to E&xclude: 0"));
    frameExclude->setObjectName(QStringLiteral("frameExclude"));
    lstExclude = makeList("lstExclude");
    (new QVBoxLayout(frameExclude))->addWidget(lstExclude);

    cmdModify = makeButton(QStringLiteral("&Modify Project..."), "cmdModify");
    cmdExclude = makeButton(QStringLiteral("&Exclude Files >>"), "cmdExclude");
    cmdOther = makeButton(QStringLiteral("&Other..."), "cmdOther");
    cmdDown = makeButton(QStringLiteral("&Exclude"), "cmdDown");
    cmdUp = makeButton(QStringLiteral("&Include"), "cmdUp");
    cmdReset = makeButton(QStringLiteral("Excl. &All"), "cmdReset");
    cmdIncAll = makeButton(QStringLiteral("I&ncl. All"), "cmdIncAll");
    cmdOK = makeButton(QStringLiteral("OK"), "cmdOK");
    cmdCancel = makeButton(QStringLiteral("Cancel"), "cmdCancel");
    cmdHelp = makeButton(QStringLiteral("&Help"), "cmdHelp");
    cmdModify->setEnabled(false);

    auto* row = new QHBoxLayout;
    for (QPushButton* b : { cmdModify, cmdExclude, cmdOther, cmdDown, cmdUp, cmdReset, cmdIncAll })
        row->addWidget(b);
    row->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(cmdOK);
    side->addWidget(cmdCancel);
    side->addWidget(cmdHelp);
    side->addStretch(1);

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
    connect(lstFileList, &QListWidget::itemDoubleClicked, this, [this] {
        if (expanded_)
            cmdDown_Click();
    });
    connect(lstExclude, &QListWidget::itemDoubleClicked, this, [this] {
        if (expanded_)
            cmdUp_Click();
    });
    ShowCollapsed();
}

void frmFiles::Form_Load()
{
    const int listTwips = IsScreen1024x768(this) ? kSmallScreenListHeightTwips : kListHeightTwips;
    lstFileList->setFixedHeight(PixelsFromTwipsY(this, listTwips));
    lstExclude->setFixedHeight(PixelsFromTwipsY(this, listTwips));
    setMinimumWidth(PixelsFromTwipsX(this, kMinimumWidthTwips));
    booResizing = true;
    resize(PixelsFromTwipsX(this, kDesignWidthTwips), height());
    FitHeight();
    RestoreWindowPos(this, context_.settings, kTag);
    RestoreWindowWidth(this, context_.settings, kTag);
    booResizing = false;
}

void frmFiles::SetOKCaption(const QString& caption)
{
    cmdOK->setText(caption);
}

void frmFiles::SetModifyProject(std::function<bool()> modifyProject)
{
    modifyProject_ = std::move(modifyProject);
    cmdModify->setEnabled(bool(modifyProject_));
}

void frmFiles::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation runs inside the dialog's own modal loop, so that an
    // auto-confirmed OK can close it.
    QTimer::singleShot(0, this, &frmFiles::Form_Activate);
}

void frmFiles::Form_Activate()
{
    if (booBusy || !isVisible())
        return;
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
    setWindowTitle(QStringLiteral("Project: ") + context_.projects.currentName());
    LoadFileList();
    UpdateButtons();
    booBusy = false;
    PointerDefault(context_.desktop);
    ++timesBuilt_;
    emit listBuilt();
    if (!context_.booAutoConfirm)
        return;
    context_.booAutoConfirm = false;
    if (cmdOK->isEnabled())
        cmdOK_Click();
}

void frmFiles::LoadFileList()
{
    lstFileList->clear();
    UpdateCaptions();
    context_.desktop.DoEvents();
    cmdOK->setEnabled(true);
    cmdOK->setDefault(true);

    const ProjectTable& projects = context_.projects;
    const int row = projects.intCurrentProject;
    // The exclusions of an earlier showing never survive into this one, even
    // when the mask turns out to be unusable.
    lstExclude->clear();
    UpdateCaptions();
    ShowCollapsed();
    context_.desktop.DoEvents();

    const BuildOutcome outcome = BuildFileListInto(context_, this, projects.field(colDirectory, row),
        projects.field(colFileMask, row), projects.isYes(colIncludeSubs, row), lstFileList);
    if (outcome == BuildOutcome::BadDirectory) {
        PointerDefault(context_.desktop);
        ShowWarning(context_.desktop,
            QStringLiteral("The directory specified for this project is not currently "
                           "accessible.\r\rClick the Modify Project button to change "
                           "the directory."));
        cmdOther->show();
    }
    UpdateCaptions();
    PointerDefault(context_.desktop);
}

void frmFiles::UpdateCaptions()
{
    frameFiles->setTitle(QStringLiteral("&Files Selected: %1").arg(lstFileList->count()));
    frameExclude->setTitle(QStringLiteral("Files to E&xclude: %1").arg(lstExclude->count()));
}

void frmFiles::UpdateButtons()
{
    const bool any = lstFileList->count() >= 1;
    cmdExclude->setEnabled(any);
    cmdOK->setEnabled(any);
    cmdOK->setDefault(any);
    context_.desktop.DoEvents();
}

void frmFiles::ShowCollapsed()
{
    expanded_ = false;
    for (QPushButton* b : { cmdModify, cmdExclude, cmdOther })
        b->show();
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
    if (lstFileList->count() > 0)
        lstFileList->setCurrentRow(0);
}

// The height always follows the layout; in the expanded layout the window
// moves up rather than reach below the screen.
void frmFiles::FitHeight()
{
    const bool wasResizing = booResizing;
    booResizing = true;
    layout()->activate();
    setFixedHeight(layout()->sizeHint().height());
    if (expanded_ && isVisible() && screen()) {
        const QRect available = screen()->availableGeometry();
        const QRect frame = frameGeometry();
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
    const int frameExtra = frameGeometry().width() - width();
    const int minimum
        = std::max(PixelsFromTwipsX(this, kMinimumWidthTwips) - frameExtra, layout()->minimumSize().width());
    setMinimumWidth(minimum);
    if (width() < minimum)
        resize(minimum, height());
    booResizing = false;
    FitHeight();
}

void frmFiles::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmFiles::MoveOne(QListWidget* from, QListWidget* to)
{
    const QList<QListWidgetItem*> selected = from->selectedItems();
    if (selected.isEmpty()) {
        context_.desktop.Beep();
        return;
    }
    const int row = from->row(selected.constFirst());
    const QString path = selected.constFirst()->text();
    to->setCurrentRow(InsertSorted(to, path));
    delete from->takeItem(row);
    from->clearSelection();
    if (from->count() > 0)
        from->setCurrentRow(std::min(row, from->count() - 1));
    UpdateCaptions();
    UpdateButtons();
}

void frmFiles::MoveAll(QListWidget* from, QListWidget* to)
{
    PointerHourglass(context_.desktop);
    if (from->count() == 0) {
        context_.desktop.Beep();
    } else {
        QStringList merged = ListEntries(to) + ListEntries(from);
        SortForDisplay(merged);
        from->clear();
        SetListEntries(to, merged);
    }
    if (to->count() > 0)
        to->setCurrentRow(0);
    UpdateCaptions();
    UpdateButtons();
    PointerDefault(context_.desktop);
}

void frmFiles::cmdDown_Click()
{
    MoveOne(lstFileList, lstExclude);
}

void frmFiles::cmdUp_Click()
{
    MoveOne(lstExclude, lstFileList);
}

void frmFiles::cmdReset_Click()
{
    MoveAll(lstFileList, lstExclude);
}

void frmFiles::cmdIncAll_Click()
{
    MoveAll(lstExclude, lstFileList);
}

void frmFiles::cmdOther_Click()
{
    if (booBusy)
        return;
    FileOpenRequest request;
    request.title = QStringLiteral("Select a Single File");
    request.filter = QStringLiteral("HTML (*.htm*)|*.htm*|All files (*.*)|*.*");
    request.defaultExt = QStringLiteral("HTM");
    request.initialFile = strOtherFile;
    const QString chosen = context_.desktop.GetOpenFileName(request);
    if (!chosen.isEmpty()) {
        strOtherFile = chosen;
        lstFileList->clear();
        lstFileList->addItem(chosen);
        UpdateCaptions();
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
    booBusy = true;
    const bool changed = modifyProject_();
    context_.desktop.DoEvents();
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
    const QStringList files = ListEntries(lstFileList);
    context_.projects.setFileCount(context_.projects.intCurrentProject, int(files.size()));
    context_.files.replace(files);
    context_.booFilesCancelled = false;
    PointerDefault(context_.desktop);
    done(QDialog::Accepted);
    context_.desktop.DoEvents();
}

void frmFiles::cmdCancel_Click()
{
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
    if (booBusy && isVisible()) {
        event->ignore();
        return;
    }
    SaveWindowPos(this, context_.settings, kTag);
    SaveWindowSize(this, context_.settings, kTag);
    // The close box is Cancel; the form stays loaded. At the program's exit
    // the hidden form only saves its placement.
    if (isVisible())
        cmdCancel_Click();
    event->accept();
}

} // namespace vs
