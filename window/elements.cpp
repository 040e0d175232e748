#include "elements.h"

#include <QEvent>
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

namespace {

// The capitals and digits: everything the boxes and the cells show.
constexpr QLatin1StringView kShownCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// The first and last rows of device pixels that `text` inks, counted from the top of the box it
// is drawn in, as a label draws it but unclipped; an empty range for no ink.
std::pair<int, int> inkRows(const QString &text, const QFont &font, int flags, QSize box,
                            qreal scale)
{
    constexpr int kRoom = 16; // device pixels above the box
    // Room on either side for a line wider than the box.
    const int side = QFontMetrics(font).horizontalAdvance(text) + kRoom;
    QImage image(QSize(qCeil((box.width() + 2 * side) * scale),
                       qCeil(box.height() * scale) * 3 + 2 * kRoom),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(QPointF(side, kRoom / scale), QSizeF(box)),
                         flags | Qt::TextDontClip, text);
    }
    int first = image.height(), last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb p) { return p != 0xffffffff; })) {
            first = std::min(first, y);
            last = y;
        }
    }
    return { first - kRoom, last - kRoom };
}

} // namespace

void Label::paintEvent(QPaintEvent *event)
{
    if (devicePixelRatioF() != m_placedAt || font() != m_placedFont || text() != m_placedCaption)
        placeText();
    if (m_lift == 0) {
        QLabel::paintEvent(event);
        return;
    }
    // As the label draws its text, clipped to the same place, but higher.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect();
    painter.setClipRect(box);
    painter.translate(0, -m_lift / m_placedAt);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()))
                      | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextDontClip; // clipped above
    style()->drawItemText(&painter, box, flags, palette(), isEnabled(), text(), foregroundRole());
}

// The text's place for the label's font, scale and caption: from the top, or as far up as the
// lowest ink of its caption and of every capital and digit needs to stay inside, and no further
// than the highest allows; in whole device pixels.
void Label::placeText()
{
    if (devicePixelRatioF() != m_placedAt || font() != m_placedFont) {
        m_placedAt = devicePixelRatioF();
        m_placedFont = font();
        m_shownInk.reset();
    }
    m_placedCaption = text();
    m_lift = 0;
    if (m_placedCaption.isEmpty())
        return; // nothing to draw
    const QRect box = contentsRect();
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    // Most labels have room to spare for their font's whole height: nothing to measure.
    const QFontMetrics metrics(font());
    if (metrics.boundingRect(box, flags, m_placedCaption).height() <= box.height() - 2
        && metrics.height() <= box.height() - 2)
        return;
    if (!m_shownInk) {
        m_shownInk = inkRows(kShownCharacters, font(), flags & ~Qt::TextWordWrap, box.size(),
                             m_placedAt);
    }
    const auto [captionTop, captionBottom]
            = inkRows(m_placedCaption, font(), flags, box.size(), m_placedAt);
    const int top = std::min(m_shownInk->first, captionTop);
    const int bottom = std::max(m_shownInk->second, captionBottom);
    const int lastRow = qFloor(box.height() * m_placedAt) - 1; // the last whole one inside
    m_lift = std::clamp(bottom - lastRow, 0, std::max(top, 0));
}

namespace {

// Where a point of an element falls in whole device pixels, for a painter whose coordinates are
// the element's own. Qt places an element at a fraction of a device pixel on a fractionally scaled
// screen; snapping every shape to whole pixels, the same way, keeps lines that meet joined and
// none of them blurred or lost.
QPoint devicePixel(const QTransform &toDevice, QPointF point)
{
    const QPointF mapped = toDevice.map(point);
    return { qFloor(mapped.x() + 1e-6), qFloor(mapped.y() + 1e-6) };
}

// A painter on `parent` whose coordinates are those of `element`, and the map from them to
// device pixels; from then on it draws in device pixels.
QTransform paintInDevicePixels(QPainter &painter, const QWidget *element)
{
    painter.translate(element->pos());
    const QTransform toDevice = painter.deviceTransform(); // the world transform included
    const QTransform base = painter.worldTransform().inverted() * toDevice;
    painter.setWorldTransform(base.inverted());
    return toDevice;
}

bool paintsParent(const QWidget *element, const QObject *watched, const QEvent *event)
{
    // Every event of the parent passes here: the cheap tests first.
    return event->type() == QEvent::Paint && watched == element->parentWidget()
           && !element->isHidden();
}

// The picture at a scale: each device pixel takes the colours of the picture's pixels it covers,
// in proportion. At a whole scale every device pixel lies in one picture pixel and takes its
// colour unchanged; between whole scales only the device pixels where two picture pixels meet
// are blended.
QImage scaledPicture(const QImage &picture, qreal scale)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize size = (QSizeF(source.size()) * scale).toSize();
    QImage scaled(size, QImage::Format_ARGB32_Premultiplied);
    // How much of device pixel i (along one axis) lies in picture pixel k.
    const auto overlap = [scale](int i, int k) {
        const double from = std::max(i / scale, double(k)), to = std::min((i + 1) / scale, k + 1.0);
        return std::max(0.0, to - from) * scale;
    };
    for (int y = 0; y < size.height(); ++y) {
        const int firstRow = int(y / scale);
        for (int x = 0; x < size.width(); ++x) {
            const int firstColumn = int(x / scale);
            double sum[4] = {};
            for (int k = firstRow; k <= std::min(firstRow + 1, source.height() - 1); ++k) {
                for (int j = firstColumn; j <= std::min(firstColumn + 1, source.width() - 1); ++j) {
                    const double weight = overlap(y, k) * overlap(x, j);
                    const QRgb colour = source.pixel(j, k);
                    sum[0] += weight * qAlpha(colour);
                    sum[1] += weight * qRed(colour);
                    sum[2] += weight * qGreen(colour);
                    sum[3] += weight * qBlue(colour);
                }
            }
            scaled.setPixel(x, y,
                            qRgba(qRound(sum[1]), qRound(sum[2]), qRound(sum[3]), qRound(sum[0])));
        }
    }
    return scaled;
}

} // namespace

LineShape::LineShape(QPoint from, QPoint to, QWidget *parent)
    : QWidget(parent)
{
    // Not QRect(from, to).normalized(): for a line that rises, that drops a row at either end.
    const QRect bounds(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                       QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    setGeometry(bounds);
    m_from = from - bounds.topLeft();
    m_to = to - bounds.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    parent->installEventFilter(this);
}

namespace {

// Shown or hidden, an element the parent draws has the parent repaint its pixels, those just
// outside its rectangle too.
void repaintAround(const QWidget *element, const QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        element->parentWidget()->update(element->geometry().adjusted(-2, -2, 2, 2));
}

} // namespace

bool LineShape::event(QEvent *event)
{
    repaintAround(this, event);
    return QWidget::event(event);
}

// At the natural size the line fits its rectangle and draws itself: one pixel, both ends included.
void LineShape::paintEvent(QPaintEvent *)
{
    if (devicePixelRatioF() != 1.0)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.drawLine(m_from, m_to);
}

bool LineShape::eventFilter(QObject *watched, QEvent *event)
{
    // The event's kind first: the filter sees every event of the client area.
    if (paintsParent(this, watched, event) && devicePixelRatioF() != 1.0) {
        QPainter painter(parentWidget());
        paintScaled(painter);
    }
    return false;
}

void LineShape::paintScaled(QPainter &painter) const
{
    const QColor ink = palette().color(QPalette::WindowText);
    const qreal scale = devicePixelRatioF();
    const int width = std::max(1, qRound(scale));
    const QTransform toDevice = paintInDevicePixels(painter, this);
    if (m_from.x() == m_to.x() || m_from.y() == m_to.y()) {
        // The device pixels of the line's place at the scale, and `width` of them across.
        const QPoint first = devicePixel(
                toDevice, QPoint(std::min(m_from.x(), m_to.x()), std::min(m_from.y(), m_to.y())));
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

Image::Image(QWidget *parent)
    : QLabel(parent)
{
    parent->installEventFilter(this);
}

bool Image::event(QEvent *event)
{
    repaintAround(this, event);
    return QLabel::event(event);
}

// At the natural size the label shows the picture itself. Scaled, the picture's device pixels
// need not fit the label's rectangle there, so the parent draws it.
void Image::paintEvent(QPaintEvent *event)
{
    if (devicePixelRatioF() == 1.0)
        QLabel::paintEvent(event);
}

bool Image::eventFilter(QObject *watched, QEvent *event)
{
    if (!paintsParent(this, watched, event) || devicePixelRatioF() == 1.0 || pixmap().isNull())
        return false;
    const qreal scale = devicePixelRatioF();
    if (m_scale != scale) {
        m_scaled = QPixmap::fromImage(scaledPicture(pixmap().toImage(), scale));
        m_scale = scale;
    }
    QPainter painter(parentWidget());
    const QTransform toDevice = paintInDevicePixels(painter, this);
    painter.drawPixmap(devicePixel(toDevice, QPointF(0, 0)), m_scaled);
    return false;
}
