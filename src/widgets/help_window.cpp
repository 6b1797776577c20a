#include "widgets/help_window.h"

#include "base/place_beside.h"
#include "widgets/window_helpers_ui.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QWindow>
#include <algorithm>

namespace vs {

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , helpFile_(helpFile)
    , splitter_(new QSplitter)
    , lstTopics_(new QListWidget)
    , txtTopic_(new QTextBrowser)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("HTML Veriscribe Help"));
    lstTopics_->setObjectName(QStringLiteral("lstTopics"));
    txtTopic_->setObjectName(QStringLiteral("txtTopic"));
    txtTopic_->setOpenExternalLinks(false);

    splitter_->addWidget(lstTopics_);
    splitter_->addWidget(txtTopic_);
    splitter_->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(splitter_);
    resize(kPreferredSize);

    connect(lstTopics_, &QListWidget::currentRowChanged, this, &HelpWindow::showIndex);
    qApp->installEventFilter(this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // The modal stack is settled only after the show or hide has finished.
        if (widget && widget != this && widget->isWindow() && widget->windowModality() != Qt::NonModal)
            QMetaObject::invokeMethod(this, &HelpWindow::followModal, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::followModal()
{
    // Qt blocks every window that is not the modal one or one of its own.
    QWidget* modal = QApplication::activeModalWidget();
    QWindow* owner = modal && modal != this ? modal->windowHandle() : nullptr;
    if (windowHandle() && windowHandle()->transientParent() != owner)
        windowHandle()->setTransientParent(owner);
}

void HelpWindow::placeBeside(const QWidget* owner)
{
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before its first showing the help window's frame is not known yet:
    // take the owner's as the likely one.
    const QSize frameExtra
        = isVisible() ? frameGeometry().size() - size() : owner->frameGeometry().size() - owner->size();
    // A window cut to fit beside one dialog opens at full size beside the next.
    const QSize wanted = isVisible() ? size() : kPreferredSize;
    const QRect frame = PlaceBeside(owner->frameGeometry(), wanted + frameExtra, screen->availableGeometry(),
        kMinimumWidth + frameExtra.width());
    resize(frame.size() - frameExtra);
    MoveFrameTo(this, frame.topLeft());
    // In a narrow window the topic's text gets the room, not the list of titles.
    const int width = frame.width() - frameExtra.width();
    const int listWidth = std::min(220, width / 3);
    splitter_->setSizes({ listWidth, width - listWidth });
}

void HelpWindow::ShowTopic(int contextId, const QWidget* owner)
{
    // Every request re-reads the file, so an edited help file shows at once.
    file_ = ReadHelpFile(helpFile_);
    lstTopics_->blockSignals(true);
    lstTopics_->clear();
    int row = -1;
    for (int i = 0; i < file_.topics.size(); ++i) {
        lstTopics_->addItem(file_.topics[i].title);
        if (file_.topics[i].id == contextId)
            row = i;
    }
    lstTopics_->setCurrentRow(row);
    lstTopics_->blockSignals(false);

    if (!file_.loaded) {
        txtTopic_->setPlainText(tr("The help file %1 could not be opened: %2.")
                                    .arg(QFileInfo(helpFile_).absoluteFilePath(), file_.error));
    } else if (row < 0) {
        txtTopic_->setPlainText(
            tr("The help file %1 holds no topic %2.").arg(QFileInfo(helpFile_).fileName()).arg(contextId));
    } else {
        showIndex(row);
    }
    if (owner && owner != this && (!isVisible() || frameGeometry().intersects(owner->frameGeometry())))
        placeBeside(owner);
    winId();
    followModal();
    show();
    raise();
    activateWindow();
}

void HelpWindow::showIndex(int row)
{
    if (row < 0 || row >= file_.topics.size())
        return;
    const HelpTopic& topic = file_.topics[row];
    txtTopic_->setMarkdown(QStringLiteral("# ") + topic.title + QStringLiteral("\n\n") + topic.markdown);
}

QString HelpWindow::currentText() const
{
    return txtTopic_->toPlainText();
}

} // namespace vs
