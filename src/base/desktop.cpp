/*
 * Short forms of common Desktop calls: the box functions fill in a Message and translate the
 * answer, and the pointer functions choose a shape. They keep no state, so the Desktop passed in
 * decides what is really shown.
 */
#include "base/desktop.h"

namespace vs {

void ShowWarning(Desktop& desktop, const QString& message)
{
    desktop.ShowMessage({ kAppTitle, message, MsgIcon::Warning, MsgButtons::Ok });
}

void ShowInfo(Desktop& desktop, const QString& message)
{
    desktop.ShowMessage({ kAppTitle, message, MsgIcon::Information, MsgButtons::Ok });
}

bool AskYesNo(Desktop& desktop, const QString& prompt)
{
    // Any answer other than Yes, Cancel and Other included, counts as no.
    return desktop.ShowMessage({ kQuestionTitle, prompt, MsgIcon::Question, MsgButtons::YesNo })
        == MsgAnswer::Yes;
}

int AskYesNoCancel(Desktop& desktop, const QString& prompt)
{
    switch (desktop.ShowMessage({ kQuestionTitle, prompt, MsgIcon::Question, MsgButtons::YesNoCancel })) {
    case MsgAnswer::Yes:
        return 1;
    case MsgAnswer::No:
        return 2;
    case MsgAnswer::Cancel:
        return 3;
    default:
        // Reached for Ok and Other.
        return 0;
    }
}

void PointerDefault(Desktop& desktop)
{
    desktop.SetPointer(PointerShape::Default);
}
void PointerHourglass(Desktop& desktop)
{
    desktop.SetPointer(PointerShape::Hourglass);
}
void PointerArrowHourglass(Desktop& desktop)
{
    desktop.SetPointer(PointerShape::ArrowHourglass);
}

} // namespace vs
