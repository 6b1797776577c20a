/*
 * Carries out the program's desktop requests with Qt: message boxes, pointer shapes, help, file
 * dialogs, the text editor and event processing. Requests for a box or a file arrive as plain
 * structs, are turned into a Qt dialog, and come back as a plain answer or path. These dialogs
 * take the window active at the call as their parent and run their own event loop, so other events
 * are handled before the call returns. Between calls the object keeps just the help file's path
 * and one help window, which is made at the first help request and then reused.
 */
#include "widgets/qt_desktop_ui.h"

#include "base/place_beside.h"
#include "base/program_translation.h"
#include "widgets/help_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

namespace vs {

namespace {

// A box that, once it knows its size, moves below the window it talks about.
class MessageBoxClearOf : public QMessageBox {
public:
    explicit MessageBoxClearOf(QWidget* window)
        : QMessageBox(window)
        , window_(window)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // QMessageBox takes its final size here, before the box is mapped.
        QMessageBox::showEvent(event);
        const QScreen* screen = window_ ? window_->screen() : nullptr;
        // Without a window, or once it is gone, the box stays where Qt puts it.
        if (!screen)
            return;
        // The box's own frame is not known yet: take the window's.
        const QRect windowFrame = window_->frameGeometry();
        // PlaceBelow works with outer frames but setGeometry takes the inner area, so the frame's
        // left and top are added back. With a 4 pixel border and a 30 pixel title, a frame placed
        // at (100, 400) puts the inner area at (104, 430).
        const QPoint frameOffset = window_->geometry().topLeft() - windowFrame.topLeft();
        const QSize frameExtra = windowFrame.size() - window_->size();
        const QRect frame = PlaceBelow(windowFrame, size() + frameExtra, screen->availableGeometry());
        setGeometry(QRect(frame.topLeft() + frameOffset, size()));
    }

private:
    // Turns null by itself when the window is destroyed before the box is shown; showEvent tests
    // for that.
    QPointer<QWidget> window_;
};

} // namespace

QtDesktop::QtDesktop() = default;

QtDesktop::~QtDesktop()
{
    // The help window is made without a parent, so it is deleted here. The pointer is null when it
    // was never made or is already gone, and deleting null does nothing.
    delete help_.data();
}

QMessageBox* QtDesktop::BuildMessageBox(const Message& message, QWidget* parent)
{
    // Without a parent there is no window to keep clear of, so the placement request is dropped
    // and a plain box is used.
    auto* box = message.placement == MsgPlacement::ClearOfWindow && parent ? new MessageBoxClearOf(parent)
                                                                           : new QMessageBox(parent);
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setWindowTitle(TranslatedText("vs::Desktop", message.title));
    // Page text must never be taken for markup.
    box->setTextFormat(Qt::PlainText);
    QString text = message.text;
    // The pairs must go first: replacing single returns first would turn each "\r\n" into two line
    // breaks. "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setText(text);
    switch (message.icon) {
    case MsgIcon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    switch (message.buttons) {
    case MsgButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case MsgButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    }
    return box;
}

MsgAnswer QtDesktop::ShowMessage(const Message& message)
{
    // A message shown during a long operation must show the normal pointer.
    const bool overridden = QApplication::overrideCursor() != nullptr;
    // The arrow is pushed on top of the cursor stack and popped after exec, which brings back the
    // shape that was in force before.
    if (overridden)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    std::unique_ptr<QMessageBox> box(BuildMessageBox(message, QApplication::activeWindow()));
    const int result = box->exec();
    if (overridden)
        QApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    default:
        // A result that is none of the four buttons counts as No for a yes-or-no question, so such
        // a caller gets either Yes or No. The other button sets report it as Other.
        return message.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Other;
    }
}

void QtDesktop::Beep()
{
    QApplication::beep();
}

void QtDesktop::SetPointer(PointerShape shape)
{
    // Override cursors stack up in Qt. Emptying the stack first keeps repeated calls from piling
    // up, and a shape with no branch below leaves the widgets their own pointers.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (shape == PointerShape::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (shape == PointerShape::ArrowHourglass)
        QApplication::setOverrideCursor(Qt::BusyCursor);
}

void QtDesktop::ShowHelpTopic(int contextId)
{
    // The window copies the path when it is made, so SetHelpFile has to be called before the first
    // help request to have an effect.
    if (!help_)
        help_ = new HelpWindow(helpFile_);
    // The topic explains the dialog waiting for an answer, else the active window.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    help_->ShowTopic(contextId, owner);
}

void QtDesktop::CloseHelp()
{
    // Closing just hides the window; the next ShowHelpTopic shows the same one again.
    if (help_)
        help_->close();
}

// Parts are taken in pairs of name and patterns: "Text|*.txt;*.log|All (*.*)|*.*" becomes "Text
// (*.txt *.log);;All (*.*)". A name that has a parenthesis already is kept as it is, and its
// pattern part goes unused.
QString ToQtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList qtFilters;
    // A last part without a partner is ignored, so an empty filter gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses of the name.
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + patterns + QLatin1Char(')');
        qtFilters << name;
    }
    return qtFilters.join(QStringLiteral(";;"));
}

namespace {

// Shows a file dialog set up for opening or saving and gives the chosen file,
// or nothing when the person cancels.
QString ChosenFile(QFileDialog& dialog, const FileOpenRequest& request)
{
    dialog.setNameFilter(ToQtFileFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.initialFile.isEmpty()) {
        QFileInfo info(request.initialFile);
        // The directory is set before the name, because selectFile gets the bare name and looks it
        // up in the dialog's directory. A relative initial file is resolved against the process's
        // current directory.
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtDesktop::GetOpenFileName(const FileOpenRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Keeps the person from renaming, deleting or creating anything while choosing a file to open.
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(dialog, request);
}

QString QtDesktop::GetSaveFileName(const FileOpenRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Allows a name that does not exist yet; for one that does, Qt's dialog asks before accepting
    // it.
    dialog.setFileMode(QFileDialog::AnyFile);
    return ChosenFile(dialog, request);
}

// True means that the desktop took the request, not that the person has finished editing. The
// error text is optional and is left alone on success.
bool QtDesktop::StartEditor(const QString& path, QString* error)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    if (error)
        *error
            = QCoreApplication::translate("vs::QtDesktop", "No application for text files could be started.");
    return false;
}

// Handlers run inside this call, so they can change state the caller is working on.
void QtDesktop::DoEvents()
{
    QApplication::processEvents();
}

void QtDesktop::WaitForEvents()
{
    // Sleeps until an event arrives when none is pending, so a waiting loop does not keep the
    // processor busy.
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace vs
