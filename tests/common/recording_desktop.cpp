/*
 * Records what the program asks of the desktop and replies from what the test has scripted,
 * without opening a real window.
 */
#include "recording_desktop.h"

#include <QCoreApplication>

vs::MsgAnswer RecordingDesktop::ShowMessage(const vs::Message& message)
{
    Shown shown { message.title, message.text, message.icon, message.buttons };
    messages << shown;
    // The callback runs before the queue is read, so it can still add the answer to this very
    // message.
    if (onMessage)
        onMessage(shown);
    // A box with only an OK button takes nothing from the queue, so scripted answers are kept for
    // real questions.
    if (message.buttons == vs::MsgButtons::Ok)
        return vs::MsgAnswer::Ok;
    if (!answers.isEmpty())
        return answers.dequeue();
    return defaultAnswer;
}

QString RecordingDesktop::GetOpenFileName(const vs::FileOpenRequest& request)
{
    fileRequests << request;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

bool RecordingDesktop::StartEditor(const QString& path, QString* error)
{
    editorStarts << path;
    if (!editorSucceeds && error)
        *error = QStringLiteral("no editor");
    return editorSucceeds;
}

void RecordingDesktop::DoEvents()
{
    ++doEventsCalls;
    if (processQtEvents)
        QCoreApplication::processEvents();
    if (onDoEvents)
        onDoEvents();
}

QStringList RecordingDesktop::texts() const
{
    QStringList result;
    for (const auto& m : messages)
        result << m.text;
    return result;
}

// The callbacks, defaultAnswer, fileAnswers and doEventsCalls keep their values.
void RecordingDesktop::clear()
{
    messages.clear();
    answers.clear();
    beeps = 0;
    helpTopics.clear();
    pointerHistory.clear();
    fileRequests.clear();
    editorStarts.clear();
}
