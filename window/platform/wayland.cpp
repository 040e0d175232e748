// The register's Wayland entries (platform.h): fixed windows (1, 2, 3), whole repaints between
// scales (7) and leaving without Qt's teardown (8).

#include "platform.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Before Qt 6.8, Qt announces a window's size without its title bar, and a fixed window is kept
// from the maximised state only by a request of the program's own: both go to the window's
// Wayland toplevel directly, through Qt's private API (the build defines
// WORDROP_QT_PRIVATE_API there, and the package then depends on Qt's exact ABI). Qt 6.8
// announces the right size itself.
#ifdef WORDROP_QT_PRIVATE_API
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <cstdint>
#include <dlfcn.h>
#endif

// GCC says it builds with AddressSanitizer one way, clang another.
#if defined(__SANITIZE_ADDRESS__)
#define WORDROP_LEAK_CHECK
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORDROP_LEAK_CHECK
#endif
#endif
#ifdef WORDROP_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace {

#ifdef WORDROP_QT_PRIVATE_API
// The xdg_toplevel requests used here, by their opcodes in the xdg-shell protocol.
enum Request : std::uint32_t {
    SetMaxSize = 7,
    SetMinSize = 8,
    UnsetMaximized = 10,
    UnsetFullscreen = 12
};

using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);

// From the client library that Qt's Wayland plugin has loaded already: linking it would load it
// on every platform, at every start.
Marshal marshal()
{
    static const Marshal function = []() -> Marshal {
        void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal")) : nullptr;
    }();
    return function;
}

void *toplevelOf(QWindow *window)
{
    return QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel",
                                                                               window);
}

// Qt announces the size of the window's contents as its least and largest size, while the
// window's geometry holds its title bar too: the compositor is told the size the window has.
void announceSize(QWindow *window, void *toplevel)
{
    const QPlatformWindow *platform = window->handle();
    const QSize size = platform->geometry().size().grownBy(platform->frameMargins());
    marshal()(toplevel, SetMinSize, size.width(), size.height());
    marshal()(toplevel, SetMaxSize, size.width(), size.height());
}
#endif

bool isFixed(const QWindow *window)
{
    return window->minimumSize() == window->maximumSize();
}

class FixedWindows : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWindowType())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose)
            keepFixed(window);
        else if (event->type() == QEvent::Resize && isFixed(window))
            keepSize(window);
        return false;
    }

private:
    void keepFixed(QWindow *window);
    void keepSize(QWindow *window);
};

// A compositor may still configure another size, as a resize that its grab carries on after a
// quick press at the window's edge: the window takes its own size back. Not from a maximised
// size: the compositor holds the window to that until it has configured the window's own state,
// and that configure's size is then taken back.
void FixedWindows::keepSize(QWindow *window)
{
    if (window->size() == window->minimumSize()
        || window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QMetaObject::invokeMethod(
            window,
            [window] {
                if (isFixed(window) && window->size() != window->minimumSize()
                    && !(window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                    window->resize(window->minimumSize());
            },
            Qt::QueuedConnection);
}

void FixedWindows::keepFixed(QWindow *window)
{
    if (!isFixed(window) || !window->handle())
        return;
#ifdef WORDROP_QT_PRIVATE_API
    void *toplevel = toplevelOf(window);
    if (!toplevel || !marshal())
        return;
    announceSize(window, toplevel);
#endif
    if (window->property("wordropKeptFixed").toBool())
        return;
    window->setProperty("wordropKeptFixed", true);
    // The maximise request has been queued but not yet sent when the window's state changes:
    // taking it back at once means that the compositor never asks for a size the window
    // cannot take. Without that request, the window goes back to its own state once the
    // compositor has answered with the maximised one (the state changes again then).
    connect(window, &QWindow::windowStateChanged, this, [window](Qt::WindowState state) {
        if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen)
            return;
#ifdef WORDROP_QT_PRIVATE_API
        if (void *current = toplevelOf(window))
            marshal()(current, state == Qt::WindowMaximized ? UnsetMaximized : UnsetFullscreen);
#endif
        QMetaObject::invokeMethod(
                window, [window] { window->setWindowStates(Qt::WindowNoState); },
                Qt::QueuedConnection);
    });
}

// Marks the whole window changed just before Qt paints the parts of it that have changed: that
// paint then does it all.
class WholeRepaints : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every event of the program passes here: the cheap tests first.
        if (event->type() != QEvent::UpdateRequest || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QWindow *window = widget->isWindow() ? widget->windowHandle() : nullptr;
        if (!window)
            return false;
        const qreal scale = qtScale(window->screen());
        if (std::abs(scale - std::round(scale)) < 1e-6)
            return false;
        // A widget's paint leaves out what the opaque widgets on it cover: they are marked too;
        // not a window of its own on it (a message box), which has its own requests.
        widget->update();
        for (QWidget *child : widget->findChildren<QWidget *>()) {
            if (child->window() == widget)
                child->update();
        }
        // Marking a window that had nothing left to paint (its changes painted already, by an
        // expose) posts a request of its own: the paint this request starts covers what it
        // marked, and that request, left, would mark the window again, for ever.
        QCoreApplication::removePostedEvents(widget, QEvent::UpdateRequest);
        return false;
    }
};

// Repaints a window when it becomes active or inactive: the flush of that paint draws Qt's
// title bar again, in its new state.
class ActivationRepaints : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ActivationChange && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            static_cast<QWidget *>(watched)->update();
        return false;
    }
};

} // namespace

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"));
}

void install()
{
    if (!isWayland())
        return;
    [[maybe_unused]] static const bool installed = [] {
        qApp->installEventFilter(new FixedWindows(qApp));
        qApp->installEventFilter(new WholeRepaints(qApp));
        qApp->installEventFilter(new ActivationRepaints(qApp));
        return true;
    }();
}

int leave(int status)
{
    if (!isWayland())
        return status;
#ifdef WORDROP_LEAK_CHECK
    // What would have been found leaked at the end, found now.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::quick_exit(status);
}

} // namespace platform
