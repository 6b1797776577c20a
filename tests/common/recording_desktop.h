#pragma once

#include "base/desktop.h"

#include <QList>
#include <QQueue>
#include <functional>

// A Desktop for tests: records every message, beep, pointer change, help
// request and editor start, and answers questions and file-open dialogs from
// scripted queues. An unscripted question is answered with defaultAnswer.
class RecordingDesktop : public vs::Desktop {
public:
    struct Shown {
        QString title;
        QString text;
        vs::MsgIcon icon;
        vs::MsgButtons buttons;
    };

    vs::MsgAnswer ShowMessage(const vs::Message& message) override;
    void Beep() override { ++beeps; }
    void SetPointer(vs::PointerShape shape) override
    {
        pointer = shape;
        pointerHistory << shape;
    }
    void ShowHelpTopic(int contextId) override { helpTopics << contextId; }
    void CloseHelp() override { ++helpClosed; }
    QString GetOpenFileName(const vs::FileOpenRequest& request) override;
    QString GetSaveFileName(const vs::FileOpenRequest& request) override
    {
        saveRequests << request;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
    bool StartEditor(const QString& path, QString* error) override;
    void DoEvents() override;
    // Every yield of a paced loop runs, so that a script sees each step;
    // a test of the pace sets the program's interval.
    int EventIntervalMs() const override { return eventIntervalMs; }

    // Texts of the recorded messages, in order.
    QStringList texts() const;
    void clear();

    QList<Shown> messages;
    QQueue<vs::MsgAnswer> answers;
    vs::MsgAnswer defaultAnswer = vs::MsgAnswer::Yes;
    // Called when a message is shown, before it is answered (to act "during" a box).
    std::function<void(const Shown&)> onMessage;

    int beeps = 0;
    int helpClosed = 0;
    vs::PointerShape pointer = vs::PointerShape::Default;
    QList<vs::PointerShape> pointerHistory;
    QList<int> helpTopics;

    QList<vs::FileOpenRequest> fileRequests;
    QQueue<QString> fileAnswers; // empty string = cancelled
    QList<vs::FileOpenRequest> saveRequests;
    QQueue<QString> saveAnswers; // none or empty = cancelled

    QStringList editorStarts;
    bool editorSucceeds = true;

    int doEventsCalls = 0;
    std::function<void()> onDoEvents; // runs inside each yield
    bool processQtEvents = false; // also run QCoreApplication::processEvents
    int eventIntervalMs = 0;
};
