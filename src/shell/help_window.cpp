/*
 * Shows a help file as a list of topic titles beside the text of the chosen topic. ShowTopic reads
 * the file, fills the list and displays the requested id; later row changes reach showIndex
 * through the list's signal. List rows and file_.topics are in the same order, so a row number is
 * also the topic's index, and the two must be refilled together.
 */
#include "shell/help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>

namespace vs {

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , helpFile_(helpFile)
    , lstTopics_(new QListWidget)
    , txtTopic_(new QTextBrowser)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("HTML Veriscribe Help"));
    lstTopics_->setObjectName(QStringLiteral("lstTopics"));
    txtTopic_->setObjectName(QStringLiteral("txtTopic"));
    txtTopic_->setOpenExternalLinks(false);

    auto* splitter = new QSplitter;
    splitter->addWidget(lstTopics_);
    splitter->addWidget(txtTopic_);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(splitter);
    resize(760, 520);

    connect(lstTopics_, &QListWidget::currentRowChanged, this, &HelpWindow::showIndex);
}

void HelpWindow::ShowTopic(int contextId)
{
    // Every request re-reads the file, so an edited help file shows at once.
    file_ = ReadHelpFile(helpFile_);
    current_ = contextId;
    // With signals on, clearing and filling the list could call showIndex for rows nobody asked
    // for; the wanted topic is shown once, further down.
    lstTopics_->blockSignals(true);
    lstTopics_->clear();
    // Stays -1 when no topic has the id, which leaves no row selected. If several share it, the
    // last one wins.
    int row = -1;
    for (int i = 0; i < file_.topics.size(); ++i) {
        lstTopics_->addItem(file_.topics[i].title);
        if (file_.topics[i].id == contextId)
            row = i;
    }
    lstTopics_->setCurrentRow(row);
    lstTopics_->blockSignals(false);

    if (!file_.loaded) {
        txtTopic_->setPlainText(QStringLiteral("The help file %1 could not be opened: %2.")
                                    .arg(QFileInfo(helpFile_).absoluteFilePath(), file_.error));
    } else if (row < 0) {
        txtTopic_->setPlainText(QStringLiteral("The help file %1 holds no topic %2.")
                                    .arg(QFileInfo(helpFile_).fileName())
                                    .arg(contextId));
    } else {
        showIndex(row);
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::showIndex(int row)
{
    // The list reports row -1 when it has no current row; the text then stays as it is.
    if (row < 0 || row >= file_.topics.size())
        return;
    const HelpTopic& topic = file_.topics[row];
    current_ = topic.id;
    txtTopic_->setMarkdown(QStringLiteral("# ") + topic.title + QStringLiteral("\n\n") + topic.markdown);
}

QString HelpWindow::currentText() const
{
    return txtTopic_->toPlainText();
}

} // namespace vs
