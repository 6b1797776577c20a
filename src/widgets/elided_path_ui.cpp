#include "widgets/elided_path_ui.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QResizeEvent>

namespace vs {

QString ElidePathMiddle(const QFontMetrics& metrics, const QString& path, int width)
{
    return metrics.elidedText(path, Qt::ElideMiddle, std::max(width, 0));
}

ElidedPathLabel::ElidedPathLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedPathLabel::setFullText(const QString& text)
{
    full_ = text;
    setToolTip(text);
    refresh();
}

QSize ElidedPathLabel::minimumSizeHint() const
{
    return { 0, QLabel::minimumSizeHint().height() };
}

QSize ElidedPathLabel::sizeHint() const
{
    return { fontMetrics().horizontalAdvance(full_), QLabel::sizeHint().height() };
}

void ElidedPathLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedPathLabel::refresh()
{
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    setText(ElidePathMiddle(fontMetrics(), full_, room));
}

void SetPathCaption(
    QGroupBox* box, const QString& prefix, const QString& path, const QString& suffix, int width)
{
    const QFontMetrics metrics(box->font());
    // The prefix carries a mnemonic "&", which takes no room.
    QString shownPrefix = prefix;
    shownPrefix.remove(QLatin1Char('&'));
    // Room of the title: the box less its frame margins and some air.
    const int room = width - metrics.horizontalAdvance(shownPrefix + suffix) - 4 * metrics.averageCharWidth();
    // A "&" of the path is text, not a mnemonic.
    QString shown = ElidePathMiddle(metrics, path, room);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    box->setTitle(prefix + shown + suffix);
    box->setToolTip(path);
}

} // namespace vs
