#pragma once

#include "base/help_file.h"

#include <QWidget>

class QListWidget;
class QSplitter;
class QTextBrowser;

namespace vs {

// Our help engine: the topics of SPELL.HLP in a list, the chosen topic's text
// beside it. A missing file or topic is said in the window itself.
//
// Help is mostly asked for from modal dialogs, which block every other
// window. So the help window always belongs (as a transient) to the modal
// dialog open at the moment, follows it as dialogs open and close, and stays
// readable, scrollable and raisable while any of them waits.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);

    // Shows the topic; a help window not yet on screen, or lying over
    // `owner`, opens beside `owner` (the window the topic explains).
    void ShowTopic(int contextId, const QWidget* owner = nullptr);
    QString currentText() const;

    static constexpr int kMinimumWidth = 360;
    static constexpr QSize kPreferredSize { 760, 520 };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showIndex(int row);
    void placeBeside(const QWidget* owner);
    void followModal();

    QString helpFile_;
    HelpFile file_;
    QSplitter* splitter_;
    QListWidget* lstTopics_;
    QTextBrowser* txtTopic_;
};

} // namespace vs
