#include "elements.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QtMath>

#include <algorithm>

void CommandButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect r = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    // Every other pixel, in the caption's colour.
    const QBrush dots(palette().color(QPalette::ButtonText), Qt::Dense4Pattern);
    QPainter painter(this);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), dots);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dots);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), dots);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), dots);
}

LineShape::LineShape(QPoint from, QPoint to, QWidget *parent) : QWidget(parent)
{
    // Not QRect(from, to).normalized(): for a line that rises, that drops a row at either end.
    const QRect bounds(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                       QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    setGeometry(bounds);
    m_from = from - bounds.topLeft();
    m_to = to - bounds.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

// Where a point of the element falls in whole device pixels of the painter's device. Qt places a
// child at a fraction of a device pixel on a fractionally scaled screen; snapping every shape to
// whole pixels, the same way, keeps lines that meet joined and none of them blurred or lost.
QPoint devicePixel(const QTransform &toDevice, QPointF point)
{
    const QPointF mapped = toDevice.map(point);
    return { qFloor(mapped.x() + 1e-6), qFloor(mapped.y() + 1e-6) };
}

} // namespace

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    const qreal scale = devicePixelRatioF();
    if (scale == 1.0) { // one pixel, both ends included
        painter.setPen(QPen(ink, 0));
        painter.drawLine(m_from, m_to);
        return;
    }
    const int width = std::max(1, qRound(scale));
    const QTransform toDevice = painter.deviceTransform();
    painter.setWorldTransform(toDevice.inverted()); // from here on, in device pixels
    if (m_from.x() == m_to.x() || m_from.y() == m_to.y()) {
        // The pixels the line covers at the scale, and at least `width` across.
        const QPoint first = devicePixel(toDevice, QPoint(std::min(m_from.x(), m_to.x()),
                                                          std::min(m_from.y(), m_to.y())));
        const QPoint past = devicePixel(toDevice, QPoint(std::max(m_from.x(), m_to.x()) + 1,
                                                         std::max(m_from.y(), m_to.y()) + 1));
        QRect covered(first, past - QPoint(1, 1));
        if (m_from.x() == m_to.x())
            covered.setWidth(width);
        else
            covered.setHeight(width);
        painter.fillRect(covered, ink);
        return;
    }
    // From the middle of the first end pixel to the middle of the last, squared off at the ends.
    const QPointF half(0.5, 0.5);
    painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(toDevice.map(QPointF(m_from) + half), toDevice.map(QPointF(m_to) + half));
}

void Image::paintEvent(QPaintEvent *event)
{
    const qreal scale = devicePixelRatioF();
    if (scale == 1.0 || pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    if (m_scale != scale) {
        const QImage picture = pixmap().toImage();
        const int whole = qCeil(scale - 1e-6);
        QImage scaled = picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation);
        if (whole != scale) // down from the next whole scale: blended only where pixels meet
            scaled = scaled.scaled((QSizeF(picture.size()) * scale).toSize(), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
        m_scaled = QPixmap::fromImage(scaled);
        m_scale = scale;
    }
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    painter.setWorldTransform(toDevice.inverted());
    painter.drawPixmap(devicePixel(toDevice, QPointF(0, 0)), m_scaled);
}
