#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// The person at the screen, as the core sees them. Every message box, beep,
// pointer change, help request, file-open dialog and editor start goes through
// one Desktop, so that the Qt implementation shows real windows and a test
// implementation records what was shown and answers from a script.
namespace vs {

enum class MsgIcon { Warning, Information, Question };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel, Other };
enum class PointerShape { Default, Hourglass, ArrowHourglass };
// A box is centred over the active window, unless it talks about that window's
// own controls and must leave them in sight.
enum class MsgPlacement { OverWindow, ClearOfWindow };

struct Message {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::Warning;
    MsgButtons buttons = MsgButtons::Ok;
    MsgPlacement placement = MsgPlacement::OverWindow;
};

struct FileOpenRequest {
    QString title;
    QString filter; // "Name (*.x)|*.x|All files (*.*)|*.*" as the program writes it
    QString defaultExt; // without the dot
    QString initialFile; // may be empty
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual MsgAnswer ShowMessage(const Message& message) = 0;
    virtual void Beep() = 0;
    virtual void SetPointer(PointerShape shape) = 0;
    virtual void ShowHelpTopic(int contextId) = 0;
    virtual void CloseHelp() = 0;
    // Empty when the user cancelled.
    virtual QString GetOpenFileName(const FileOpenRequest& request) = 0;
    // The file to save to, the user asked before one is replaced; empty when
    // the user cancelled (and where no dialog can be shown).
    virtual QString GetSaveFileName(const FileOpenRequest& request)
    {
        (void)request;
        return {};
    }
    // Opens a text file in the user's editor as a separate process (no shell).
    // False with a reason when nothing could be started.
    virtual bool StartEditor(const QString& path, QString* error) = 0;
    // The cooperative yield of long loops: let pending window events run.
    virtual void DoEvents() = 0;
    // How often a long loop's paced yields (EventPace) let events run, in
    // milliseconds: often enough that a button is answered and a bar moves,
    // rarely enough that the yields cost nothing beside the loop's work. 0
    // yields at every step.
    static constexpr int kEventIntervalMs = 15;
    virtual int EventIntervalMs() const { return kEventIntervalMs; }
    // Blocks until window events arrive and runs them (a paused run waits so,
    // without spinning). Without a window system there is nothing to wait for.
    virtual void WaitForEvents() { DoEvents(); }

    // When a paced yield last let events run. All the paces of a desktop
    // share it, so that loops inside one another (a page's lines within the
    // run's files, the window's bars) together yield no more often than one.
    QElapsedTimer& PaceClock() { return paceClock_; }

private:
    QElapsedTimer paceClock_;
};

inline const QString kAppTitle = QStringLiteral(QT_TRANSLATE_NOOP("vs::Desktop", "HTML Veriscribe"));
inline const QString kQuestionTitle = QStringLiteral(QT_TRANSLATE_NOOP("vs::Desktop", "HTML Quillforge"));

// The four standard boxes: errors and notes carry the application title,
// questions the product-family title.
void ShowWarning(Desktop& desktop, const QString& message);
void ShowInfo(Desktop& desktop, const QString& message);
bool AskYesNo(Desktop& desktop, const QString& prompt);
// 1 Yes, 2 No, 3 Cancel, 0 anything else.
int AskYesNoCancel(Desktop& desktop, const QString& prompt);

void PointerDefault(Desktop& desktop);
void PointerHourglass(Desktop& desktop);
void PointerArrowHourglass(Desktop& desktop);

} // namespace vs
