// The register's scale entries (platform.h): Qt's own scale (4), whole device pixels (5), the
// message boxes that keep Qt's size on Wayland with Qt 6.8 (6), the menu bar's line (12) and the
// sunken boxes' frames (14).

#include "platform.h"

#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <QWidget>
#ifdef WORDROP_QT_PRIVATE_API
#include <qpa/qplatformscreen.h>
#endif

#include <cmath>

namespace platform {

qreal qtScale(const QScreen *screen)
{
    if (!screen)
        return 1.0;
    const qreal ratio = screen->devicePixelRatio();
#ifdef WORDROP_QT_PRIVATE_API
    // From the platform screen, through Qt's private API, where the build has it.
    if (screen->handle())
        return ratio / screen->handle()->devicePixelRatio();
#else
    // Only Wayland has a platform ratio (the output's whole scale) on top of Qt's.
    if (isWayland()) {
        bool set = false;
        const qreal own = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
        const qreal platform = set && own > 0 ? ratio / own : 0;
        if (platform >= 1 && std::abs(platform - std::round(platform)) < 1e-6)
            return own;
    }
#endif
    return ratio;
}

QSize wholeDevicePixels(QSize size, const QScreen *screen)
{
    const qreal scale = qtScale(screen);
    const auto whole = [scale](int length) {
        for (int more = 0; more < 16; ++more) { // within 16 for any scale in sixteenths
            const qreal device = (length + more) * scale;
            if (std::abs(device - std::round(device)) < 1e-6)
                return length + more;
        }
        return length;
    };
    return { whole(size.width()), whole(size.height()) };
}

namespace {

// The bar's own kind of style, but its empty part a pixel wider, and drawn again under each item
// from the item's last rows down.
class JoinedMenuBarLine : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarEmptyArea && item) {
            // Its line, drawn from the first pixel to the last, stops short of the last by all
            // but a device pixel of it: drawn a pixel further, clipped to the bar.
            QStyleOptionMenuItem wider = *item;
            wider.rect.adjust(0, 0, 1, 0);
            QProxyStyle::drawControl(element, &wider, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        const bool pressed = option->state & State_Selected && option->state & State_Sunken;
        if (element != CE_MenuBarItem || !widget || pressed)
            return;
        // From the row above the item's last: its piece, drawn with a pen of a whole pixel
        // centred on that last row, reaches half a pixel above it.
        QRect under = option->rect;
        under.setBottom(widget->rect().bottom());
        under.setTop(option->rect.bottom() - 1);
        QStyleOptionMenuItem empty;
        empty.initFrom(widget);
        empty.state = State_None;
        empty.menuItemType = QStyleOptionMenuItem::EmptyArea;
        empty.checkType = QStyleOptionMenuItem::NotCheckable;
        empty.rect = empty.menuRect = widget->rect();
        painter->save();
        // A region, as the bar clips its empty part: the two meet in device pixels.
        painter->setClipRegion(QRegion(under));
        drawControl(CE_MenuBarEmptyArea, &empty, painter, widget);
        painter->restore();
    }
};

// The box's own kind of style, but a Windows panel drawn in device pixels: its size rounded to
// whole ones, as the box's background is, and its two rings from the box's first device pixel.
class DevicePixelPanel : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const bool sunken = option->state & State_Sunken;
        const bool raised = option->state & State_Raised;
        const qreal scale = painter->device()->devicePixelRatio();
        if (element != CE_ShapedFrame || !frame || frame->frameShape != QFrame::WinPanel
            || !(sunken || raised) || scale == 1.0) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QPalette &colours = option->palette;
        // The outer ring's top and left, its bottom and right, then the inner ring's.
        const QColor outerTopLeft
                = sunken ? colours.color(QPalette::Dark) : colours.color(QPalette::Light);
        const QColor outerBottomRight
                = sunken ? colours.color(QPalette::Light) : colours.color(QPalette::Shadow);
        const QColor innerTopLeft
                = sunken ? colours.color(QPalette::Shadow) : colours.color(QPalette::Midlight);
        const QColor innerBottomRight
                = sunken ? colours.color(QPalette::Midlight) : colours.color(QPalette::Dark);
        const QRect &r = option->rect;
        const int x = qRound(r.x() * scale), y = qRound(r.y() * scale);
        const int w = qRound(r.width() * scale), h = qRound(r.height() * scale);
        if (w < 2 || h < 2)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->scale(1 / scale, 1 / scale); // device pixels from the box's origin
        painter->fillRect(QRect(x, y, w - 1, 1), outerTopLeft);
        painter->fillRect(QRect(x, y + 1, 1, h - 2), outerTopLeft);
        painter->fillRect(QRect(x, y + h - 1, w, 1), outerBottomRight);
        painter->fillRect(QRect(x + w - 1, y, 1, h - 1), outerBottomRight);
        if (w > 4 && h > 4) {
            painter->fillRect(QRect(x + 1, y + 1, w - 3, 1), innerTopLeft);
            painter->fillRect(QRect(x + 1, y + 2, 1, h - 4), innerTopLeft);
            painter->fillRect(QRect(x + 1, y + h - 2, w - 2, 1), innerBottomRight);
            painter->fillRect(QRect(x + w - 2, y + 1, 1, h - 3), innerBottomRight);
        }
        painter->restore();
    }
};

// Over a style of the widget's kind of its own (the proxy owns it); the widget does not own the
// proxy, which goes with it as its child.
template<class Style>
void restyle(QWidget *widget)
{
    auto *style = new Style(QStyleFactory::create(widget->style()->name()));
    style->setParent(widget);
    widget->setStyle(style);
}

} // namespace

void drawPanelInDevicePixels(QWidget *box)
{
    restyle<DevicePixelPanel>(box);
}

void joinMenuBarLine(QMenuBar *bar)
{
    restyle<JoinedMenuBarLine>(bar);
}

void fitBoxToDevicePixels(QWidget *box)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (isWayland())
        return;
#endif
    const QSize whole = wholeDevicePixels(box->size(), box->screen());
    if (whole != box->size())
        box->setFixedSize(whole);
}

} // namespace platform
