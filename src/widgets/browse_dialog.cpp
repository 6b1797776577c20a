/*
 * Lets the user pick a directory from a tree, with a drive box and a display-only file list beside
 * it. Every way of opening a directory ends in setPath, which also changes the current directory
 * of the process, refills the lists and remembers the directory for its drive. The opened
 * directory (path_) and the highlighted tree item can differ; the label and OK go by the
 * highlighted one. The caller finds the choice in strBrowseResult, which Cancel empties.
 */
#include "widgets/browse_dialog.h"

#include "base/browse_drives.h"
#include "base/desktop.h"
#include "base/program_environment.h"
#include "widgets/window_helpers_ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vs {

namespace {

const QColor kFileGrey(0xC0, 0xC0, 0xC0);

// A relative path is resolved against the current directory: with /home/a current, "../b//c"
// becomes /home/b/c.
QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

frmBrowse::frmBrowse(ProgramEnvironment& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , driveSource_(&BrowseDrives)
{
    setObjectName(QStringLiteral("frmBrowse"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Select Directory"));
    // The controls have to exist before fillDrives fills the drive box. No directory is open yet:
    // path_ stays empty until SetBrowseStartDir or the first showing sets it.
    buildControls();
    fillDrives();
    SetHelpContextId(this, context_.desktop, kHelpContextId);
    RestoreWindowPos(this, context_.settings, kTag);
}

void frmBrowse::buildControls()
{
    frameSelect = new QGroupBox(tr("Selected Directory"));
    frameSelect->setObjectName(QStringLiteral("frameSelect"));
    lblPath = new QLabel;
    lblPath->setObjectName(QStringLiteral("lblPath"));
    // A directory name that looks like markup is shown literally instead of being rendered.
    lblPath->setTextFormat(Qt::PlainText);
    lblPath->setFrameShape(QFrame::StyledPanel);
    lblPath->setFrameShadow(QFrame::Sunken);
    lblPath->setAlignment(Qt::AlignCenter);
    // The label asks for no width of its own, so a long path cannot widen the dialog; showPath
    // shortens the text to fit instead.
    lblPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lblPath->setMinimumHeight(lblPath->sizeHint().height() + 6);

    dirDir1 = new QTreeWidget;
    dirDir1->setObjectName(QStringLiteral("dirDir1"));
    dirDir1->setHeaderHidden(true);
    dirDir1->setIndentation(12);
    dirDir1->setRootIsDecorated(false);
    // The tree is always fully expanded; a double-click opens a directory rather than folding a
    // branch.
    dirDir1->setItemsExpandable(false);
    dirDir1->setMinimumSize(210, 190);
    dirDir1->installEventFilter(this);
    lblDir = new QLabel(tr("&Directories:"));
    lblDir->setObjectName(QStringLiteral("lblDir"));
    lblDir->setBuddy(dirDir1);

    drvDrive = new QComboBox;
    drvDrive->setObjectName(QStringLiteral("drvDrive"));
    lblDrive = new QLabel(tr("Dri&ves:"));
    lblDrive->setObjectName(QStringLiteral("lblDrive"));
    lblDrive->setBuddy(drvDrive);

    flFile = new QListWidget;
    flFile->setObjectName(QStringLiteral("flFile"));
    flFile->setSelectionMode(QAbstractItemView::NoSelection);
    flFile->setMinimumWidth(170);
    QPalette grey = flFile->palette();
    grey.setColor(QPalette::Text, kFileGrey);
    flFile->setPalette(grey);
    lblFile = new QLabel(tr("Files:"));
    lblFile->setObjectName(QStringLiteral("lblFile"));

    auto* lists = new QGridLayout(frameSelect);
    lists->addWidget(lblPath, 0, 0, 1, 2);
    lists->addWidget(lblDir, 1, 0);
    lists->addWidget(dirDir1, 2, 0);
    lists->addWidget(lblDrive, 3, 0);
    lists->addWidget(drvDrive, 4, 0);
    lists->addWidget(lblFile, 1, 1);
    lists->addWidget(flFile, 2, 1, 3, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);

    btnOK = new QPushButton(tr("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    QVBoxLayout* buttons = ButtonColumn({ btnOK, btnCancel });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frameSelect, 1);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &frmBrowse::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmBrowse::btnCancel_Click);
    // activated fires only for a choice by the user. The setCurrentIndex call in selectDrive
    // therefore does not come back through drvDrive_Change and start another setPath.
    connect(drvDrive, &QComboBox::activated, this, &frmBrowse::drvDrive_Change);
    connect(
        dirDir1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { openItem(item); });
    // A single click or an arrow key only highlights; the label shows what OK would return.
    connect(dirDir1, &QTreeWidget::currentItemChanged, this, [this] {
        // This also runs while fillDirectories clears and rebuilds the tree. path_ is already the
        // new directory by then, and selectedDirectory falls back to it when no item is current.
        if (!path_.isEmpty())
            showPath();
    });
    // A fixed dialog border: the designed size, whatever path is shown.
    setFixedSize(sizeHint().expandedTo(QSize(640, 360)));
}

// The source must be callable, because fillDrives invokes it at once.
void frmBrowse::setDriveSource(std::function<QStringList()> source)
{
    driveSource_ = std::move(source);
    fillDrives();
}

void frmBrowse::fillDrives()
{
    // Read before clear() empties the box, so the user's drive survives a refresh.
    const QString shown = drvDrive->currentText();
    drives_ = driveSource_();
    drvDrive->clear();
    drvDrive->addItems(drives_);
    // If the drive shown before is gone, selectDrive finds nothing and the box stays on the first
    // entry that addItems selected.
    selectDrive(shown.isEmpty() ? DriveOfPath(drives_, path_) : shown);
}

void frmBrowse::selectDrive(const QString& drive)
{
    // An unknown drive leaves the box alone; passing on the -1 would blank it.
    const int index = drvDrive->findText(drive);
    if (index >= 0)
        drvDrive->setCurrentIndex(index);
}

// A blank path is refused and changes nothing. Otherwise the result tells whether the directory
// could be opened.
bool frmBrowse::SetBrowseStartDir(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return false;
    return setPath(trimmed);
}

bool frmBrowse::setPath(const QString& dir)
{
    const QString clean = cleanAbsolute(dir);
    // Both tests come before any member is changed, so after a failure the path, the lists and the
    // label still show the previous directory.
    if (!IsReadableDirectory(clean) || !QDir::setCurrent(clean))
        return false;
    // Set before the fill methods run, since they read path_ rather than take a parameter.
    path_ = clean;
    fillDirectories();
    fillFiles();
    showPath();
    // Remembered per drive, so that drvDrive_Change can come back to this directory when the drive
    // is chosen again. If no drive is returned, the box and strLastDrive keep their values.
    const QString drive = driveDirectories_.Remember(drives_, path_);
    if (!drive.isEmpty()) {
        strLastDrive = drive;
        selectDrive(drive);
    }
    return true;
}

void frmBrowse::fillDirectories()
{
    dirDir1->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The opened path from the root down, then the subdirectories of its last step.
    QStringList steps;
    // Walks up and prepends each step: /home/a gives "/", "/home", "/home/a". The list has at
    // least one entry, so parent is not null after the next loop.
    for (QDir d(path_);;) {
        steps.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    QTreeWidgetItem* parent = nullptr;
    for (const QString& step : std::as_const(steps)) {
        // dirName() is empty for a root, so the root is shown by its full path.
        const QString name = QDir(step).isRoot() ? step : QDir(step).dirName();
        auto* item = parent ? new QTreeWidgetItem(parent, { name }) : new QTreeWidgetItem(dirDir1, { name });
        // The item shows only the last part of the name; openItem and selectedDirectory take the
        // full path from this role.
        item->setData(0, Qt::UserRole, step);
        item->setIcon(0, open);
        parent = item;
    }
    const QStringList subdirs
        = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subdirs) {
        // parent is now the item of path_ itself, so the subdirectories hang below the opened
        // directory.
        auto* item = new QTreeWidgetItem(parent, { name });
        item->setData(0, Qt::UserRole, QDir(path_).filePath(name));
        item->setIcon(0, closed);
    }
    dirDir1->expandAll();
    dirDir1->setCurrentItem(parent);
    dirDir1->scrollToItem(parent, QAbstractItemView::PositionAtTop);
}

void frmBrowse::fillFiles()
{
    flFile->clear();
    flFile->addItems(QDir(path_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    for (int i = 0; i < flFile->count(); ++i)
        flFile->item(i)->setForeground(kFileGrey);
}

QString frmBrowse::selectedDirectory() const
{
    const QTreeWidgetItem* item = dirDir1->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : path_;
}

void frmBrowse::showPath()
{
    const QString selected = selectedDirectory();
    lblPath->setToolTip(selected);
    // The lower bound keeps some text visible while the label is very narrow: a width of 400
    // leaves 388, a width of 30 still gives 40. The tooltip holds the path in full.
    const int room = std::max(40, lblPath->width() - 12);
    lblPath->setText(lblPath->fontMetrics().elidedText(selected, Qt::ElideMiddle, room));
}

void frmBrowse::openItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // A successful setPath deletes all tree items, this one included. Its path is copied out for
    // the call, and the item must not be used afterwards.
    if (!setPath(item->data(0, Qt::UserRole).toString()))
        context_.desktop.Beep();
}

void frmBrowse::Form_Activate()
{
    // Only when no start directory was opened before the dialog is shown.
    if (path_.isEmpty())
        setPath(QDir::currentPath());
    // The drives are listed again at each activation, as they may have changed. fillDrives keeps
    // the old choice, so the drive of path_ is selected afterwards.
    fillDrives();
    const QString drive = DriveOfPath(drives_, path_);
    selectDrive(drive);
    strLastDrive = drive;
    showPath();
    setWindowTitle(tr("Select Directory"));
    frameSelect->setTitle(tr("Selected Directory"));
    dirDir1->setFocus();
}

void frmBrowse::drvDrive_Change(int index)
{
    const QString drive = drvDrive->itemText(index);
    if (setPath(driveDirectories_.DirectoryFor(drive)))
        return;
    // The box already shows the drive that failed. strLastDrive still names the previous one,
    // because setPath updates it only on success, so the box and the directory can both go back to
    // it.
    ShowWarning(context_.desktop, tr("Drive ") + drive + tr(" not ready."));
    selectDrive(strLastDrive);
    setPath(driveDirectories_.DirectoryFor(strLastDrive));
}

void frmBrowse::btnOK_Click()
{
    // The highlighted directory is returned even if it was never opened: with /home/a open and its
    // entry b highlighted, the result is /home/a/b.
    strBrowseResult = selectedDirectory();
    QDialog::done(Accepted);
}

void frmBrowse::btnCancel_Click()
{
    strBrowseResult.clear();
    QDialog::done(Rejected);
}

// QDialog calls this for Escape and for the window's close button, so these clear the result just
// as Cancel does.
void frmBrowse::reject()
{
    btnCancel_Click();
}

void frmBrowse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimized window
    // is restored. It must not reset the drive selection or move the focus.
    if (!event->spontaneous())
        Form_Activate();
}

void frmBrowse::closeEvent(QCloseEvent* event)
{
    // Saved before the base class handles the event, while the window is still showing.
    SaveWindowPos(this, context_.settings, kTag);
    QDialog::closeEvent(event);
}

void frmBrowse::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The shortened text depends on the label's width, so it is worked out again here.
    if (!path_.isEmpty())
        showPath();
}

bool frmBrowse::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the directory list opens the directory, as a double-click does,
    // instead of pressing OK.
    if (watched == dirDir1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openItem(dirDir1->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vs
