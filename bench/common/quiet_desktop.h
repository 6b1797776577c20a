#pragma once

#include "base/headless_desktop.h"

#include <cstdio>

// A Desktop for benchmarks: nobody is at the screen; messages go to stderr
// and every question is answered Yes.
class QuietDesktop : public vs::HeadlessDesktop {
public:
    vs::MsgAnswer ShowMessage(const vs::Message& m) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return m.buttons == vs::MsgButtons::Ok ? vs::MsgAnswer::Ok : vs::MsgAnswer::Yes;
    }
};
