#pragma once

#include "shell/desktop.h"

#include <QStringList>

namespace vs {

// The desktop of a check without a person at the screen: every message is
// kept for the caller to word for standard error, every question is
// answered No, and nothing waits.
class BatchDesktop : public Desktop {
public:
    MsgAnswer ShowMessage(const Message& message) override
    {
        messages << message.text;
        return message.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    void Beep() override { }
    void SetPointer(PointerShape) override { }
    void ShowHelpTopic(int) override { }
    void CloseHelp() override { }
    QString GetOpenFileName(const FileOpenRequest&) override { return {}; }
    bool StartEditor(const QString&, QString* error) override
    {
        if (error)
            *error = QStringLiteral("no editor in a batch check");
        return false;
    }
    void DoEvents() override { }

    QStringList messages;
};

} // namespace vs
