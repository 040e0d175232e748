// The register's scale entries (platform.h): Qt's own scale (4), whole device pixels (5) and the
// message boxes that keep Qt's size on Wayland with Qt 6.8 (6).

#include "platform.h"

#include <QGuiApplication>
#include <QScreen>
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
