#pragma once

#include <QWidget>

namespace vs {

// frmSplash: an invisible borderless window with the hourglass pointer. The
// program never shows it; it keeps its three operations so that start-up
// code can call them. The warning and note boxes call CancelTopMost while
// the program is starting up.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Shows the main window (objMainForm, or fallback when that is not set
    // yet), then unloads the splash window.
    void ShowForm(QWidget* objMainForm, QWidget* fallback);
    void CancelTopMost() { }
    void SetTopMost() { }
};

} // namespace vs
