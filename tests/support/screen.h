#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

// What the X server shows of a window: its pixels as read back from the root window, once
// everything pending has been painted.
inline QImage grabFromScreen(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        QTest::qFail("the window was not exposed", __FILE__, __LINE__);
    // An update request of our own is served after any pending one, and serving it paints every
    // dirty region and sends the picture to the server. The grab is a round trip on the same
    // connection, so the server has drawn the picture before it answers.
    struct UpdateSeen : QObject
    {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen = seen || event->type() == QEvent::UpdateRequest;
            return false;
        }
    } update;
    QWindow *handle = window->windowHandle();
    handle->installEventFilter(&update);
    handle->requestUpdate();
    if (!QTest::qWaitFor([&] { return update.seen; }))
        QTest::qFail("the window was never painted", __FILE__, __LINE__);
    handle->removeEventFilter(&update);
    QCoreApplication::processEvents(); // the paint the request started runs to its end
    const QRect area = window->geometry();
    return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
}
