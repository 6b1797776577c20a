#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QQueue>
#include <QTest>
#include <QTimer>
#include <functional>

// A person at the screen, played from a script of steps. Each step waits
// until the modal dialog it names is the active one (and `ready` holds),
// then acts on it. Acts press buttons through Later(), so that a dialog the
// press opens is driven by the next step, not from inside this one. When a
// step's dialog does not come up, or a check fails, the script gives up and
// closes every modal dialog it meets, so a test never hangs.
class WindowScript : public QObject {
public:
    using Ready = std::function<bool(QDialog*)>;
    using Act = std::function<void(QDialog*)>;

    WindowScript()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &WindowScript::tick);
        timer_.start();
    }

    void on(const QString& dialog, Act act, Ready ready = {}) { steps_.enqueue({ dialog, act, ready }); }
    // Every step ran and nothing went wrong.
    bool done() const { return steps_.isEmpty() && failure.isEmpty(); }
    int played() const { return played_; }
    QString failure;

private:
    struct Step {
        QString dialog;
        Act act;
        Ready ready;
    };

    void tick()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!failure.isEmpty()) {
            if (dialog)
                closeDialog(dialog);
            return;
        }
        if (steps_.isEmpty()) {
            // A modal nobody scripted would wait for ever.
            if (dialog && ++waited_ > 400)
                giveUp(QStringLiteral("%1 was not expected").arg(dialog->objectName()));
            return;
        }
        const Step& next = steps_.head();
        if (!dialog || dialog->objectName() != next.dialog || (next.ready && !next.ready(dialog))) {
            if (++waited_ > 2000)
                giveUp(QStringLiteral("step %1 (%2) did not come up").arg(played_ + 1).arg(next.dialog));
            return;
        }
        waited_ = 0;
        const Step step = steps_.dequeue();
        ++played_;
        step.act(dialog);
        if (QTest::currentTestFailed())
            giveUp(QStringLiteral("a check failed in step %1 (%2)").arg(played_).arg(step.dialog));
    }

    void giveUp(const QString& why)
    {
        failure = why;
        steps_.clear();
        qWarning("%s", qPrintable(why));
    }

    // The run window is ended through its buttons only (Pause, then Close),
    // so that the request meets the run at one of its checkpoints.
    static void closeDialog(QDialog* dialog)
    {
        if (dialog->objectName() != QLatin1String("frmSpellCheck")) {
            dialog->reject();
            return;
        }
        auto* close = dialog->findChild<QAbstractButton*>(QStringLiteral("cmdClose"));
        auto* pause = dialog->findChild<QAbstractButton*>(QStringLiteral("cmdStopContinue"));
        if (close && close->isEnabled())
            close->click();
        else if (pause && pause->isEnabled() && pause->text() == QLatin1String("&Pause"))
            pause->click();
    }

    QTimer timer_;
    QQueue<Step> steps_;
    int played_ = 0;
    int waited_ = 0;
};

// Presses a button once the current event has been handled.
inline void Later(QAbstractButton* button)
{
    QTimer::singleShot(0, button, [button] { button->click(); });
}
