#pragma once

#include <QLabel>

class QFontMetrics;
class QGroupBox;

namespace vs {

// A path too long for its room loses characters in its middle, so that both
// the start (the site) and the end (the file name) stay readable.
QString ElidePathMiddle(const QFontMetrics& metrics, const QString& path, int width);

// A label that shows a path elided in the middle, with the whole path as its
// tooltip; it never asks for more width than it is given.
class ElidedPathLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedPathLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QString full_;
};

// A group box caption of a fixed prefix, a path and a suffix, the path elided
// in the middle so that the caption fits `width`, the path as the tooltip.
// The width is the room the box is given, never its own width, which the
// caption itself would hold up.
void SetPathCaption(
    QGroupBox* box, const QString& prefix, const QString& path, const QString& suffix, int width);

} // namespace vs
