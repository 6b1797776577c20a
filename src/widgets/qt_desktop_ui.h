#pragma once

#include "base/desktop.h"
#include "widgets/help_window.h"

#include <QPointer>

class QMessageBox;
class QWidget;

namespace vs {

// The Desktop of the running program: real message boxes, the system beep,
// the application-wide override cursor, our help window, Qt's own file
// dialog and the desktop's default application for text files.
class QtDesktop : public Desktop {
public:
    QtDesktop();
    ~QtDesktop() override;

    MsgAnswer ShowMessage(const Message& message) override;
    void Beep() override;
    void SetPointer(PointerShape shape) override;
    void ShowHelpTopic(int contextId) override;
    void CloseHelp() override;
    QString GetOpenFileName(const FileOpenRequest& request) override;
    QString GetSaveFileName(const FileOpenRequest& request) override;
    bool StartEditor(const QString& path, QString* error) override;
    void DoEvents() override;
    void WaitForEvents() override;

    // Where the help window finds SPELL.HLP.
    void SetHelpFile(const QString& path) { helpFile_ = path; }

    // The box ShowMessage would show, not yet shown (for screenshots).
    // A box placed clear of its window moves below the parent when shown.
    static QMessageBox* BuildMessageBox(const Message& message, QWidget* parent);
    HelpWindow* helpWindow() const { return help_; }

private:
    QString helpFile_;
    QPointer<HelpWindow> help_;
};

// Converts the program's "Name (*.x)|*.x|..." filter into Qt's ";;" form.
QString ToQtFileFilter(const QString& filter);

} // namespace vs
