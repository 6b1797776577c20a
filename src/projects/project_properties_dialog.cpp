/*
 * Runs the form that creates or edits one project and previews the files it selects. When the
 * window is shown, Form_Activate reads booDetailsInit and intDetailsMode from the shared context
 * and fills the boxes from the table or with defaults. A change to the directory, the mask or the
 * subdirectories box drops the preview and the row's file count, and Refresh builds both again
 * through preview_. OK hands the entries to CheckDetails and, if they pass, to SaveProject; Cancel
 * writes no project fields. Both endings set booDetailsCancelled before the dialog closes.
 */
#include "projects/project_properties_dialog.h"

#include "base/desktop.h"
#include "options/site_settings.h"
#include "projects/entry_box_ui.h"
#include "projects/program_context.h"
#include "projects/project_paths.h"
#include "widgets/browse_dialog.h"
#include "widgets/window_helpers_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vs {

namespace {

// Only marked for translation here; tr() looks it up at run time. The context string must stay the
// qualified class name, because that is the context tr() searches.
const char* const kPreviewCaption = QT_TRANSLATE_NOOP("vs::frmDetails", "&Files in Project Directories:");

} // namespace

// The controls must exist before Form_Load, which sizes the preview list. An empty
// isScreen1024x768 falls back to the real screen test, so a caller can pass its own answer
// instead.
frmDetails::frmDetails(ProgramContext& context, RowSource selectedRow, BrowserSource browser,
    ProjectPreview preview, QWidget* parent, const ScreenCheck& isScreen1024x768)
    : QDialog(parent)
    , context_(context)
    , selectedRow_(std::move(selectedRow))
    , browser_(std::move(browser))
    , preview_(std::move(preview))
{
    setObjectName(QStringLiteral("frmDetails"));
    // CustomizeWindowHint switches off the default title bar buttons, so each wanted part is
    // named: title, system menu and close, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Project Properties"));
    buildControls();
    Form_Load(isScreen1024x768 ? isScreen1024x768 : ScreenCheck(&IsScreen1024x768));
}

// The widgets are created without a parent; adding them to a layout gives them to the group box or
// dialog that holds it, which then deletes them. The signals are connected last, once every
// control they use exists.
void frmDetails::buildControls()
{
    txtProject = new EntryBox(QStringLiteral("txtProject"), 20);
    txtCode = new EntryBox(QStringLiteral("txtCode"), 5);
    txtCode->setKeyFilter(context_.desktop, &FilterCodeText);
    // The limit follows the box's own font: if "WWWWWW" measures 72 pixels, the box may grow to 72
    // + 16 = 88.
    txtCode->setMaximumWidth(txtCode->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWW")) + 16);
    Frame3D1 = new QGroupBox(tr("Project Name"));
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    auto* names = new QGridLayout(Frame3D1);
    names->addWidget(BuddyLabel(tr("&Project Name:"), txtProject), 0, 0);
    names->addWidget(txtProject, 0, 1);
    names->addWidget(BuddyLabel(tr("Project &Code:"), txtCode), 1, 0);
    names->addWidget(txtCode, 1, 1, Qt::AlignLeft);
    names->setColumnStretch(1, 1);

    txtDirectory = new EntryBox(QStringLiteral("txtDirectory"), 250);
    cmdBrowse = NamedButton(tr("Bro&wse..."), "cmdBrowse");
    chkIncludeSubs = new QCheckBox(tr("Include &subdirectories"));
    chkIncludeSubs->setObjectName(QStringLiteral("chkIncludeSubs"));
    txtBackupTo = new EntryBox(QStringLiteral("txtBackupTo"), 250);
    cmdBrowseBackup = NamedButton(tr("Brows&e..."), "cmdBrowseBackup");
    txtMask = new EntryBox(QStringLiteral("txtMask"), 120);
    txtMask->setKeyFilter(context_.desktop, &FilterMaskText);
    cmdRefresh = NamedButton(tr("&Refresh"), "cmdRefresh");
    fraLocation = new QGroupBox(tr("Project Location"));
    fraLocation->setObjectName(QStringLiteral("fraLocation"));
    auto* location = new QGridLayout(fraLocation);
    location->addWidget(BuddyLabel(tr("&Directory:"), txtDirectory), 0, 0);
    location->addWidget(txtDirectory, 0, 1);
    location->addWidget(cmdBrowse, 0, 2);
    location->addWidget(chkIncludeSubs, 1, 1);
    location->addWidget(BuddyLabel(tr("Bac&kups to:"), txtBackupTo), 2, 0);
    location->addWidget(txtBackupTo, 2, 1);
    location->addWidget(cmdBrowseBackup, 2, 2);
    location->addWidget(BuddyLabel(tr("HTML File &Mask:"), txtMask), 3, 0);
    location->addWidget(txtMask, 3, 1);
    location->addWidget(cmdRefresh, 3, 2);
    lblSiteFile = new QLabel;
    lblSiteFile->setObjectName(QStringLiteral("lblSiteFile"));
    lblSiteFile->setWordWrap(true);
    // Shown literally: QLabel's default would treat text that looks like markup as rich text.
    lblSiteFile->setTextFormat(Qt::PlainText);
    lblSiteFile->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblSiteFile->hide();
    location->addWidget(lblSiteFile, 4, 1, 1, 2);
    location->setColumnStretch(1, 1);

    lstFileList = new QListWidget;
    lstFileList->setObjectName(QStringLiteral("lstFileList"));
    lstFileList->setMinimumWidth(440);
    frameFiles = new QGroupBox(tr(kPreviewCaption) + QStringLiteral(" 0"));
    frameFiles->setObjectName(QStringLiteral("frameFiles"));
    auto* files = new QVBoxLayout(frameFiles);
    files->addWidget(lstFileList);

    const OkCancelHelp buttons = MakeOkCancelHelp();
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame3D1);
    layout->addWidget(fraLocation);
    layout->addWidget(frameFiles);
    layout->addLayout(buttons.row);
    // Keeps the dialog at its layout's preferred size, so the user cannot resize it and it grows
    // or shrinks as the site notice appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtDirectory, &QLineEdit::textChanged, this, &frmDetails::InvalidateFileList);
    connect(txtMask, &QLineEdit::textChanged, this, &frmDetails::InvalidateFileList);
    // setChecked does not emit clicked, so filling the form never arrives through this connection.
    // The text boxes do emit textChanged on setText, which is why InvalidateFileList tests
    // booDetailsInit.
    connect(chkIncludeSubs, &QCheckBox::clicked, this, &frmDetails::InvalidateFileList);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmDetails::cmdBrowse_Click);
    connect(cmdBrowseBackup, &QPushButton::clicked, this, &frmDetails::cmdBrowseBackup_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmDetails::cmdRefresh_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDetails::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDetails::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDetails::cmdHelp_Click);
    SetHelpContextId(this, context_.desktop, kHelpContextId);
}

void frmDetails::Form_Load(const ScreenCheck& isScreen1024x768)
{
    // The designed height shows about ten paths; a 1024 x 768 screen gets a shorter list.
    const int twips = isScreen1024x768(this) ? kPreviewHeightTwips1024x768 : 2460;
    // A twip is 1/1440 inch, so at 96 dots per inch the 2460 twips are 164 pixels.
    lstFileList->setFixedHeight(PixelsFromTwipsY(this, twips));
    RestoreWindowPos(this, context_.settings, kTag);
}

void frmDetails::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance after the window was
    // minimised. Only a show made by the program counts as an activation here.
    if (!event->spontaneous())
        Form_Activate();
}

// Fills the form once per request, while booDetailsInit is set; any later call just restores the
// pointer. The row is chosen before the fields are filled because Refresh stores its file count
// under intEditRow.
void frmDetails::Form_Activate()
{
    if (context_.booDetailsInit) {
        txtProject->setFocus();
        if (context_.intDetailsMode == 1) {
            intEditRow = selectedRow_();
            ShowProject(intEditRow);
            cmdRefresh_Click();
        } else {
            // The slot after the last project: with 4 projects a new one is previewed under row 5,
            // the row SaveProject then gives it.
            intEditRow = context_.projects.intProjectCount + 1;
            ClearFields();
        }
        // Cleared only after the boxes are filled. Cleared earlier, each setText would run
        // InvalidateFileList and reset the row's count as if the user had typed.
        context_.booDetailsInit = false;
    }
    PointerDefault(context_.desktop);
}

// Copies one table row into the boxes. The home page and the linked-files flag have no control, so
// they are kept in members and handed back on OK; without that, an edit would blank them.
void frmDetails::ShowProject(int row)
{
    const ProjectTable& table = context_.projects;
    txtProject->setText(table.field(colName, row));
    txtCode->setText(table.field(colCode, row));
    txtDirectory->setText(table.field(colDirectory, row));
    txtBackupTo->setText(table.field(colBackupTo, row));
    txtMask->setText(table.field(colFileMask, row));
    chkIncludeSubs->setChecked(table.isYes(colIncludeSubs, row));
    strHomePage = table.field(colHomePage, row);
    booOnlyScanLinked = table.isYes(colOnlyLinked, row);
    showSiteNotice();
}

// The typed directory is made absolute first, so the notice does not depend on how the path was
// written. An empty box asks nothing and hides the label, as does an empty notice.
void frmDetails::showSiteNotice()
{
    const QString directory = txtDirectory->text().trimmed();
    const QString notice = directory.isEmpty() ? QString() : SiteNotice(AbsoluteDirectory(directory));
    lblSiteFile->setText(notice);
    lblSiteFile->setVisible(!notice.isEmpty());
}

// Sets the starting values of a new project: subdirectories included, mask "*.htm*", all else
// empty or off. The carried members are reset too, or a new project would inherit the home page of
// the one edited before.
void frmDetails::ClearFields()
{
    txtProject->clear();
    txtCode->clear();
    txtDirectory->clear();
    txtBackupTo->clear();
    strHomePage.clear();
    chkIncludeSubs->setChecked(true);
    booOnlyScanLinked = false;
    lstFileList->clear();
    setPreviewCaption(0);
    txtMask->setText(QStringLiteral("*.htm*"));
    showSiteNotice();
}

// The number is appended outside the translated text, so one translation serves every count.
void frmDetails::setPreviewCaption(int count)
{
    frameFiles->setTitle(tr(kPreviewCaption) + QLatin1Char(' ') + QString::number(count));
}

// Drops a preview that no longer matches the boxes. The row's count goes back to 0, which the
// table reads as not refreshed, until Refresh runs again.
void frmDetails::InvalidateFileList()
{
    if (context_.booDetailsInit)
        return;
    context_.projects.setFileCount(intEditRow, 0);
    lstFileList->clear();
    setPreviewCaption(0);
    // Refresh says again, for the directory as it then stands.
    lblSiteFile->hide();
}

// Rebuilds the preview from the boxes as they stand, saved or not. The old list goes first, so a
// failed build leaves an empty list and a caption of 0. Only a Built outcome reaches the row's
// count and the selected-file list; that includes a list cut short by Cancel.
void frmDetails::cmdRefresh_Click()
{
    PointerHourglass(context_.desktop);
    lstFileList->clear();
    setPreviewCaption(0);
    // Full paths in the preview, whatever the current directory does later.
    QStringList entries;
    const BuildOutcome outcome = preview_.buildList(this, AbsoluteDirectory(txtDirectory->text()),
        txtMask->text().trimmed(), chkIncludeSubs->isChecked(), entries);
    // Shown as built, in display order: the list widget does not sort.
    lstFileList->addItems(entries);
    showSiteNotice();
    // The focus moves to the box at fault. The pointer is reset on this path as well, or the
    // hourglass would stay.
    if (outcome != BuildOutcome::Built) {
        PointerDefault(context_.desktop);
        (outcome == BuildOutcome::BadMask ? txtMask : txtDirectory)->setFocus();
        return;
    }
    context_.projects.setFileCount(intEditRow, int(entries.size()));
    context_.files.replace(entries);
    setPreviewCaption(int(entries.size()));
    PointerDefault(context_.desktop);
}

// Opens the directory browser at the given directory, or at the current directory when the browser
// does not accept that one. The pointer is restored before exec, which blocks until the browser
// closes.
QString frmDetails::browseFrom(const QString& start)
{
    PointerHourglass(context_.desktop);
    frmBrowse& browser = browser_();
    if (!browser.SetBrowseStartDir(start))
        browser.SetBrowseStartDir(QDir::currentPath());
    PointerDefault(context_.desktop);
    browser.exec();
    // Coming back from the browser is an activation without initialisation.
    Form_Activate();
    return browser.strBrowseResult;
}

void frmDetails::cmdBrowse_Click()
{
    const QString chosen = browseFrom(txtDirectory->text());
    if (chosen.isEmpty())
        return;
    // A changed text first runs InvalidateFileList. The explicit refresh then fills the list, also
    // when the chosen directory equals the old text and no signal is sent.
    txtDirectory->setText(chosen);
    cmdRefresh_Click();
}

// No refresh follows, since the backup directory has no part in choosing the previewed files.
void frmDetails::cmdBrowseBackup_Click()
{
    const QString chosen = browseFrom(txtBackupTo->text());
    if (!chosen.isEmpty())
        txtBackupTo->setText(chosen);
}

void frmDetails::focusOn(DetailsFocus focus)
{
    switch (focus) {
    case DetailsFocus::Name:
        txtProject->setFocus();
        break;
    case DetailsFocus::Code:
        txtCode->setFocus();
        break;
    case DetailsFocus::Directory:
        txtDirectory->setFocus();
        break;
    case DetailsFocus::Backup:
        txtBackupTo->setFocus();
        break;
    case DetailsFocus::Mask:
        txtMask->setFocus();
        break;
    case DetailsFocus::Unchanged:
        break;
    }
}

// Checks the entries, then saves. A failed check leaves the dialog open with the focus where
// CheckDetails wants it, and nothing has been written by then. The save comes before done(), so
// the opener finds the table up to date when the dialog returns.
void frmDetails::cmdOK_Click()
{
    DetailsEntries entries { txtProject->text(), txtCode->text(), txtDirectory->text(), txtBackupTo->text(),
        txtMask->text(), chkIncludeSubs->isChecked() };
    // Row 0 holds no project, so for a new project it tells CheckDetails that no existing row is
    // being edited.
    const int editedRow = context_.intDetailsMode == 1 ? intEditRow : 0;
    const DetailsCheckResult result = CheckDetails(context_.projects, editedRow, entries, preview_.probes);
    // The trimmed name and code go back into their boxes once their checks ran.
    txtProject->setText(entries.name);
    if (result.codeChecked())
        txtCode->setText(entries.code);
    if (!result.passed()) {
        // A failure may come without a message; then only the focus moves.
        if (!result.message.isEmpty())
            ShowWarning(context_.desktop, result.message);
        focusOn(result.focus);
        return;
    }

    ProjectFields fields;
    fields.name = entries.name;
    fields.code = entries.code;
    fields.directory = entries.directory;
    fields.backupTo = entries.backupTo;
    // Taken from the box with its blanks; SaveProject trims it.
    fields.fileMask = txtMask->text();
    fields.homePage = strHomePage;
    fields.includeSubdirectories = chkIncludeSubs->isChecked();
    fields.onlyScanLinkedFiles = booOnlyScanLinked;
    context_.projects.SaveProject(intEditRow, context_.intDetailsMode, fields);
    context_.booDetailsCancelled = false;
    PointerDefault(context_.desktop);
    QDialog::done(Accepted);
}

// Calls QDialog::done directly, because reject() is overridden to come here and would call back
// without end.
void frmDetails::cmdCancel_Click()
{
    context_.booDetailsCancelled = true;
    QDialog::done(Rejected);
}

// Escape and the window's close button end in reject(), so they set the cancelled flag just as the
// button does.
void frmDetails::reject()
{
    cmdCancel_Click();
}

// Saves the position under the tag that Form_Load restores from, before the base class handles the
// close by calling reject().
void frmDetails::closeEvent(QCloseEvent* event)
{
    SaveWindowPos(this, context_.settings, kTag);
    QDialog::closeEvent(event);
}

void frmDetails::cmdHelp_Click()
{
    context_.desktop.ShowHelpTopic(kHelpContextId);
}

} // namespace vs
