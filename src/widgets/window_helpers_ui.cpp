/*
 * Places and sizes windows from stored settings, and builds the small labels, buttons and
 * shortcuts that dialogs share. Settings hold twips, 1440 to the inch, while Qt works in pixels,
 * so saving converts the window's outer frame to twips and restoring converts back, with positions
 * counted from the corner of the window's screen. A window manager may add the frame only after a
 * window is shown; until then the margins read as null and the restoring code works around that.
 * The building helpers return widgets and layouts without a parent, which the caller has to put
 * into a window.
 */
#include "widgets/window_helpers_ui.h"

#include "base/desktop.h"
#include "base/settings_store.h"
#include "base/window_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace vs {

namespace {

// Can still give null when the application has no screen at all, so callers test the result or
// fall back to fixed numbers.
const QScreen* screenOf(const QWidget* widget)
{
    if (widget && widget->screen())
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

QSize screenTwips(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    // The fallback matches the 96 dpi one of the twips functions: without a screen the result is
    // 1024 * 15 = 15360 by 768 * 15 = 11520 twips.
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return { int(std::lround(r.width() * TwipsPerPixelX(widget))),
        int(std::lround(r.height() * TwipsPerPixelY(widget))) };
}

// Gives a window its stored frame width once the window manager has framed
// it, then goes.
class FramedWidth : public QObject {
public:
    // The window is the parent, so this object goes with it even if no frame ever becomes known.
    FramedWidth(QWidget* window, int frameWidth)
        : QObject(window)
        , frameWidth_(frameWidth)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        // Null margins mean that the frame is not known yet; the filter stays and tries again at
        // the next move, resize or show.
        const QMargins m = KnownFrameMargins(window);
        if (m.isNull() || !window->isVisible())
            return false;
        // Has to come before the resize below, whose own event would otherwise enter this filter
        // again. The object is still running its own method, hence deleteLater instead of a plain
        // delete.
        window->removeEventFilter(this);
        deleteLater();
        // The stored width is that of the frame, but resize takes the inner width: 400 with 4
        // pixel borders gives 392. At least 1 pixel is kept.
        const int width = std::max(1, frameWidth_ - m.left() - m.right());
        if (width != window->width())
            window->resize(width, window->height());
        // The event was just watched, so the window must still receive it.
        return false;
    }

private:
    int frameWidth_;
};

} // namespace

QMargins KnownFrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry(), client = window->geometry();
    // QRect's right and bottom are the last pixel inside, for both rectangles, so the differences
    // come out exact: a frame from 100 to 499 around a client from 104 to 495 gives 4 on each
    // side.
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom());
    // A client reaching outside its frame means that the two rectangles do not belong together
    // yet. This is reported as null margins, which callers read as unknown.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {};
    return m;
}

void MoveFrameTo(QWidget* window, const QPoint& frameTopLeft)
{
    QWindow* handle = window->windowHandle();
    // Both calls take the corner of the frame, not of the inner area. While a native window exists
    // but its margins are unknown, the point goes to the window handle as an explicit frame
    // position.
    if (handle && KnownFrameMargins(window).isNull())
        handle->setFramePosition(frameTopLeft);
    else
        window->move(frameTopLeft);
}

double TwipsPerPixelX(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // A screen of 96 dpi gives 15 twips to the pixel, one of 144 dpi gives 10. The test keeps a
    // reported dpi of zero from causing a division by zero.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

double TwipsPerPixelY(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int PixelsFromTwipsX(const QWidget* widget, int twips)
{
    // Rounds to the nearest pixel: 100 twips at 15 to the pixel are 6.67, so 7.
    return int(std::lround(twips / TwipsPerPixelX(widget)));
}

int PixelsFromTwipsY(const QWidget* widget, int twips)
{
    return int(std::lround(twips / TwipsPerPixelY(widget)));
}

void RestoreWindowPos(QWidget* window, SettingsStore& settings, const QString& tag)
{
    // Style and font must be applied before the size is measured, since the lookup below depends
    // on that size.
    window->ensurePolished();
    // A window that nobody has sized yet still has a default size; this gives it the size its
    // contents ask for. A size set on purpose is kept.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QSize screen = screenTwips(window);
    const QSize size = window->frameGeometry().size();
    const double tx = TwipsPerPixelX(window), ty = TwipsPerPixelY(window);
    const TwipsRect placed = RestoredPosition(settings, tag, int(std::lround(size.width() * tx)),
        int(std::lround(size.height() * ty)), screen.width(), screen.height());
    const QScreen* s = screenOf(window);
    // Stored positions count from the screen's own corner. On a screen starting at x = 1920, a
    // left of 1500 twips at 15 to the pixel lands at 1920 + 100 = 2020.
    const QPoint origin = s ? s->geometry().topLeft() : QPoint();
    MoveFrameTo(
        window, origin + QPoint(int(std::lround(placed.left / tx)), int(std::lround(placed.top / ty))));
    window->setWindowIcon(ProgramIcon());
}

bool HasStoredWindowPos(QWidget* window, SettingsStore& settings, const QString& tag)
{
    // Takes the same measures as RestoreWindowPos but neither polishes nor resizes the window, so
    // it is judged at the size it has now.
    const QSize screen = screenTwips(window);
    const QSize size = window->frameGeometry().size();
    return HasStoredPosition(settings, tag, int(std::lround(size.width() * TwipsPerPixelX(window))),
        int(std::lround(size.height() * TwipsPerPixelY(window))), screen.width(), screen.height());
}

void SaveWindowPos(QWidget* window, SettingsStore& settings, const QString& tag)
{
    const QScreen* s = screenOf(window);
    // Subtracts the screen's corner that RestoreWindowPos adds, so the two must change together.
    const QPoint p = window->frameGeometry().topLeft() - (s ? s->geometry().topLeft() : QPoint());
    vs::SaveWindowPos(settings, tag, int(std::lround(p.x() * TwipsPerPixelX(window))),
        int(std::lround(p.y() * TwipsPerPixelY(window))));
}

void SaveWindowSize(QWidget* window, SettingsStore& settings, const QString& tag)
{
    const QSize size = window->frameGeometry().size();
    vs::SaveWindowSize(settings, tag, int(std::lround(size.width() * TwipsPerPixelX(window))),
        int(std::lround(size.height() * TwipsPerPixelY(window))));
}

void RestoreWindowWidth(QWidget* window, SettingsStore& settings, const QString& tag)
{
    const double tx = TwipsPerPixelX(window);
    const QScreen* s = screenOf(window);
    // The width is looked up for the place where the window stands now, so a stored position has
    // to be restored before this call to count.
    const int leftPixels = window->frameGeometry().left() - (s ? s->geometry().left() : 0);
    const auto width
        = RestoredWidth(settings, tag, int(std::lround(leftPixels * tx)), screenTwips(window).width());
    if (!width)
        return;
    const int frameWidth = int(std::lround(*width / tx));
    QMargins m = KnownFrameMargins(window);
    // The inner width cannot be computed yet. FramedWidth, owned by the window, corrects it once
    // the frame is known; until then the owner's margins serve as an estimate, or zero without an
    // owner.
    if (m.isNull()) {
        new FramedWidth(window, frameWidth);
        const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        if (owner)
            m = KnownFrameMargins(owner);
    }
    window->resize(std::max(1, frameWidth - m.left() - m.right()), window->height());
}

bool IsScreen1024x768(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    return screen && screen->geometry().size() == QSize(1024, 768);
}

QLabel* BuddyLabel(const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption);
    // Makes the "&" letter of the caption move the focus to the buddy.
    label->setBuddy(buddy);
    return label;
}

void ShowLabelValue(QLabel* label, const QString& value, const QString& caption)
{
    label->setText(value);
    // An empty value would leave a screen reader without a name to read, so the caption stands in.
    label->setAccessibleName(value.isEmpty() ? caption : value);
    label->setAccessibleDescription(caption);
}

void SelectAllText(QLineEdit* box)
{
    box->setSelection(0, int(box->text().size()));
}

void SetHelpContextId(QWidget* window, Desktop& desktop, int contextId)
{
    // Stored before the early return and read again at each key press, which is how a later call
    // changes the topic of the existing shortcut.
    window->setProperty(kHelpContextProperty, contextId);
    // Two F1 shortcuts in one window would be ambiguous and neither would fire,
    // so a second registration only changes the topic.
    if (window->findChild<QShortcut*>(QStringLiteral("helpKey"), Qt::FindDirectChildrenOnly))
        return;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setObjectName(QStringLiteral("helpKey"));
    f1->setContext(Qt::WindowShortcut);
    // The desktop is captured by reference and must outlive the window. The window is the
    // connection's context, so the connection ends with it.
    QObject::connect(f1, &QShortcut::activated, window,
        [&desktop, window] { desktop.ShowHelpTopic(window->property(kHelpContextProperty).toInt()); });
}

// Built at the first call and then shared, so the reference stays valid for later callers.
const QIcon& ProgramIcon()
{
    // The icon files that are installed in the icon theme, built into the program.
    static const QIcon icon = [] {
        QIcon files;
        for (const int size : kProgramIconSizes)
            files.addFile(QStringLiteral(":/icons/veriscribe-%1.png").arg(size), QSize(size, size));
        return files;
    }();
    return icon;
}

QPushButton* NamedButton(const QString& caption, const char* name)
{
    return Named(new QPushButton(caption), name);
}

QPushButton* NamedPlainButton(const QString& caption, const char* name)
{
    auto* button = NamedButton(caption, name);
    // In a QDialog a focused auto-default button takes the Enter key from the default one; this
    // button leaves it there.
    button->setAutoDefault(false);
    return button;
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    // Takes up the spare height below, which keeps the buttons together at the top.
    column->addStretch(1);
    return column;
}

QHBoxLayout* CentredButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    // Equal stretches on both sides share the spare width, which centres the buttons.
    row->addStretch(1);
    return row;
}

// No button is connected to anything here; the caller does that and places the row.
OkCancelHelp MakeOkCancelHelp()
{
    OkCancelHelp buttons {};
    buttons.ok = NamedButton(QCoreApplication::translate("vs::WindowHelpers", "OK"), "cmdOK");
    buttons.ok->setDefault(true);
    buttons.cancel = NamedButton(QCoreApplication::translate("vs::WindowHelpers", "Cancel"), "cmdCancel");
    buttons.help = NamedButton(QCoreApplication::translate("vs::WindowHelpers", "&Help"), "cmdHelp");
    buttons.row = new QHBoxLayout;
    // A stretch at the front alone pushes the buttons to the right end of the row.
    buttons.row->addStretch(1);
    for (QPushButton* button : { buttons.ok, buttons.cancel, buttons.help })
        buttons.row->addWidget(button);
    return buttons;
}

} // namespace vs
