#pragma once

#include <QMargins>
#include <QPoint>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

class QPushButton;

namespace vs {

class Desktop;
class SettingsStore;

// Twips per pixel on the widget's screen (1440 / logical DPI).
double TwipsPerPixelX(const QWidget* widget);
double TwipsPerPixelY(const QWidget* widget);
int PixelsFromTwipsX(const QWidget* widget, int twips);
int PixelsFromTwipsY(const QWidget* widget, int twips);

// Places the window where it was left, or centred when the stored position
// is missing, not positive or off the screen; gives it the program icon.
void RestoreWindowPos(QWidget* window, SettingsStore& settings, const QString& tag);
// True when RestoreWindowPos would place the window where it was left.
bool HasStoredWindowPos(QWidget* window, SettingsStore& settings, const QString& tag);
void SaveWindowPos(QWidget* window, SettingsStore& settings, const QString& tag);
void SaveWindowSize(QWidget* window, SettingsStore& settings, const QString& tag);
// The two resizable windows get their stored width back when it fits. The
// stored width counts the frame: a window not framed yet takes its owner's
// frame as the likely one and is set right once its own is known.
void RestoreWindowWidth(QWidget* window, SettingsStore& settings, const QString& tag);

// The window's frame as the window manager has told it; null while it is
// unknown (before the window is framed, on a platform without frames) or
// while the frame and client rectangles disagree between two reports.
QMargins KnownFrameMargins(const QWidget* window);
// Moves the window so that its frame's top left lies at `frameTopLeft`,
// also before the window manager has framed it: a window manager told the
// client's position alone would put the title bar off by the frame.
void MoveFrameTo(QWidget* window, const QPoint& frameTopLeft);

// True when the screen is exactly 1024 x 768 pixels.
bool IsScreen1024x768(const QWidget* widget);

void SelectAllText(QLineEdit* box);

// Every window with a help topic registers it here: F1 from any of its
// controls then opens that topic through the desktop.
void SetHelpContextId(QWidget* window, Desktop& desktop, int contextId);
inline constexpr char kHelpContextProperty[] = "helpContextId";

// Gives a widget its control name as objectName, so tests find it by name.
template <typename W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* NamedButton(const QString& caption, const char* name);
// A named button that Enter does not press merely because it has the focus.
QPushButton* NamedPlainButton(const QString& caption, const char* name);

// Buttons top to bottom, kept at the top of the space the column is given.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons);
// Buttons left to right, kept in the middle of the row.
QHBoxLayout* CentredButtonRow(std::initializer_list<QPushButton*> buttons);

// A dialog's OK, Cancel and Help buttons, named as the controls they are,
// OK the default, in a row that keeps them at the right edge.
struct OkCancelHelp {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
    QHBoxLayout* row;
};
OkCancelHelp MakeOkCancelHelp();

// A caption label whose mnemonic moves the focus to its box.
QLabel* BuddyLabel(const QString& caption, QWidget* buddy);

// Shows a value in a label; a screen reader says the value, or the caption
// while the label is empty, and hears the caption as its description.
void ShowLabelValue(QLabel* label, const QString& value, const QString& caption);

// The program icon, from the same files as the installed icon theme's.
inline constexpr int kProgramIconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };
const QIcon& ProgramIcon();

} // namespace vs
