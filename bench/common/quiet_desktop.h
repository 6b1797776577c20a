#pragma once

#include "shell/desktop.h"

#include <cstdio>

// A Desktop for benchmarks: nobody is at the screen; messages go to stderr
// and every question is answered Yes.
class QuietDesktop : public vs::Desktop {
public:
    vs::MsgAnswer ShowMessage(const vs::Message& m) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return m.buttons == vs::MsgButtons::Ok ? vs::MsgAnswer::Ok : vs::MsgAnswer::Yes;
    }
    void Beep() override { }
    void SetPointer(vs::PointerShape) override { }
    void ShowHelpTopic(int) override { }
    void CloseHelp() override { }
    QString GetOpenFileName(const vs::FileOpenRequest&) override { return {}; }
    bool StartEditor(const QString&, QString*) override { return false; }
    void DoEvents() override { }
};
