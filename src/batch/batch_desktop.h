#pragma once

#include "base/headless_desktop.h"

#include <QStringList>

namespace vs {

// The desktop of a check without a person at the screen: every message is
// kept for the caller to word for standard error, every question is
// answered No, and nothing waits.
class BatchDesktop : public HeadlessDesktop {
public:
    MsgAnswer ShowMessage(const Message& message) override
    {
        messages << message.text;
        return message.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }

    QStringList messages;
};

} // namespace vs
