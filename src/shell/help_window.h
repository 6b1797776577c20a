#pragma once

#include "shell/help_file.h"

#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace vs {

// Our help engine: the topics of SPELL.HLP in a list, the chosen topic's text
// beside it. A missing file or topic is said in the window itself.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);

    void ShowTopic(int contextId);
    int currentTopic() const { return current_; }
    QString currentText() const;

private:
    void showIndex(int row);

    QString helpFile_;
    HelpFile file_;
    QListWidget* lstTopics_;
    QTextBrowser* txtTopic_;
    int current_ = 0;
};

} // namespace vs
