#pragma once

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
void SaveWindowPos(QWidget* window, SettingsStore& settings, const QString& tag);
void SaveWindowSize(QWidget* window, SettingsStore& settings, const QString& tag);
// The two resizable windows get their stored width back when it fits.
void RestoreWindowWidth(QWidget* window, SettingsStore& settings, const QString& tag);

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

// The program icon, drawn once.
const QIcon& ProgramIcon();

} // namespace vs
