/*
 * Builds a frameless window with the wait cursor and hands over by showing the main window before
 * closing itself.
 */
#include "shell/splash_window.h"

namespace vs {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setCursor(Qt::WaitCursor);
}

void frmSplash::ShowForm(QWidget* objMainForm, QWidget* fallback)
{
    QWidget* main = objMainForm ? objMainForm : fallback;
    if (main)
        main->show();
    close();
}

} // namespace vs
