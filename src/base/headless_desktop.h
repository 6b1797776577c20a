#pragma once

#include "base/desktop.h"

namespace vs {

// A Desktop with nobody at the screen: no beep, pointer or help, no file is
// chosen, no editor starts and no events wait. Only how a message is answered
// is left to the subclass, since that is where headless users differ.
class HeadlessDesktop : public Desktop {
public:
    void Beep() override { }
    void SetPointer(PointerShape) override { }
    void ShowHelpTopic(int) override { }
    void CloseHelp() override { }
    QString GetOpenFileName(const FileOpenRequest&) override { return {}; }
    bool StartEditor(const QString&, QString*) override { return false; }
    void DoEvents() override { }
};

} // namespace vs
