#include "widgets/window_helpers_ui.h"

#include "base/desktop.h"
#include "base/settings_store.h"
#include "base/window_placement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

namespace vs {

namespace {

const QScreen* screenOf(const QWidget* widget)
{
    if (widget && widget->screen())
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

QSize screenTwips(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return { int(std::lround(r.width() * TwipsPerPixelX(widget))),
        int(std::lround(r.height() * TwipsPerPixelY(widget))) };
}

} // namespace

double TwipsPerPixelX(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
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
    return int(std::lround(twips / TwipsPerPixelX(widget)));
}

int PixelsFromTwipsY(const QWidget* widget, int twips)
{
    return int(std::lround(twips / TwipsPerPixelY(widget)));
}

void RestoreWindowPos(QWidget* window, SettingsStore& settings, const QString& tag)
{
    window->ensurePolished();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QSize screen = screenTwips(window);
    const QSize size = window->frameGeometry().size();
    const double tx = TwipsPerPixelX(window), ty = TwipsPerPixelY(window);
    const TwipsRect placed = RestoredPosition(settings, tag, int(std::lround(size.width() * tx)),
        int(std::lround(size.height() * ty)), screen.width(), screen.height());
    const QScreen* s = screenOf(window);
    const QPoint origin = s ? s->geometry().topLeft() : QPoint();
    window->move(origin + QPoint(int(std::lround(placed.left / tx)), int(std::lround(placed.top / ty))));
    window->setWindowIcon(ProgramIcon());
}

void SaveWindowPos(QWidget* window, SettingsStore& settings, const QString& tag)
{
    const QScreen* s = screenOf(window);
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
    const int leftPixels = window->frameGeometry().left() - (s ? s->geometry().left() : 0);
    const auto width
        = RestoredWidth(settings, tag, int(std::lround(leftPixels * tx)), screenTwips(window).width());
    if (!width)
        return;
    const int frameExtra = window->frameGeometry().width() - window->width();
    window->resize(std::max(1, int(std::lround(*width / tx)) - frameExtra), window->height());
}

bool IsScreen1024x768(const QWidget* widget)
{
    const QScreen* screen = screenOf(widget);
    return screen && screen->geometry().size() == QSize(1024, 768);
}

QLabel* BuddyLabel(const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

void ShowLabelValue(QLabel* label, const QString& value, const QString& caption)
{
    label->setText(value);
    label->setAccessibleName(value.isEmpty() ? caption : value);
    label->setAccessibleDescription(caption);
}

void SelectAllText(QLineEdit* box)
{
    box->setSelection(0, int(box->text().size()));
}

void SetHelpContextId(QWidget* window, Desktop& desktop, int contextId)
{
    window->setProperty(kHelpContextProperty, contextId);
    // Two F1 shortcuts in one window would be ambiguous and neither would fire,
    // so a second registration only changes the topic.
    if (window->findChild<QShortcut*>(QStringLiteral("helpKey"), Qt::FindDirectChildrenOnly))
        return;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setObjectName(QStringLiteral("helpKey"));
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window,
        [&desktop, window] { desktop.ShowHelpTopic(window->property(kHelpContextProperty).toInt()); });
}

const QIcon& ProgramIcon()
{
    static const QIcon icon = [] {
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // A page with a folded corner and a check mark.
        QPainterPath page;
        page.moveTo(12, 4);
        page.lineTo(42, 4);
        page.lineTo(54, 16);
        page.lineTo(54, 60);
        page.lineTo(12, 60);
        page.closeSubpath();
        p.setPen(QPen(QColor(40, 60, 110), 2));
        p.setBrush(QColor(250, 250, 245));
        p.drawPath(page);
        p.setBrush(QColor(200, 210, 230));
        p.drawPolygon(QPolygon({ QPoint(42, 4), QPoint(42, 16), QPoint(54, 16) }));
        p.setPen(QPen(QColor(150, 160, 180), 2));
        for (int y = 24; y <= 36; y += 6)
            p.drawLine(18, y, 46, y);
        p.setPen(QPen(QColor(30, 140, 60), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygon({ QPoint(20, 44), QPoint(29, 53), QPoint(48, 34) }));
        return QIcon(pixmap);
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
    button->setAutoDefault(false);
    return button;
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch(1);
    return column;
}

QHBoxLayout* CentredButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

OkCancelHelp MakeOkCancelHelp()
{
    OkCancelHelp buttons {};
    buttons.ok = NamedButton(QStringLiteral("OK"), "cmdOK");
    buttons.ok->setDefault(true);
    buttons.cancel = NamedButton(QStringLiteral("Cancel"), "cmdCancel");
    buttons.help = NamedButton(QStringLiteral("&Help"), "cmdHelp");
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch(1);
    for (QPushButton* button : { buttons.ok, buttons.cancel, buttons.help })
        buttons.row->addWidget(button);
    return buttons;
}

} // namespace vs
