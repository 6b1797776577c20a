#pragma once

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

// Drives a real modal dialog: call before the step that runs exec(). Once
// the dialog named `objectName` is the active modal widget, `step` runs on
// it; whatever happens in `step` (a failed check returns early), the dialog
// is closed afterwards if it is still open, so a test never hangs. When the
// dialog does not come up, whatever modal is open is closed instead.
// `ready`, when given, must also hold before `step` runs: a dialog that
// builds its content inside its own modal loop is driven only afterwards,
// never from inside that build.
inline void WhenModal(
    const QString& objectName, std::function<void(QDialog*)> step, std::function<bool(QDialog*)> ready = {})
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, objectName, step, ready] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != objectName || (ready && !ready(dialog))) {
            if (++*tries < 400)
                return;
            timer->stop();
            timer->deleteLater();
            qWarning("%s did not open", qPrintable(objectName));
            if (dialog)
                dialog->reject();
            return;
        }
        timer->stop();
        timer->deleteLater();
        auto guard = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        step(dialog);
    });
    timer->start();
}

template <typename T> T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}
