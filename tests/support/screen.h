#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Marks the whole window and every element on it for repainting: the next paint covers it all.
inline void repaintWhole(QWidget *window)
{
    window->update();
    for (QWidget *element : window->findChildren<QWidget *>())
        element->update();
}

// Returns once everything pending of the window has been painted and sent to the X server. An
// update request of our own is served after any pending one, and serving it paints every dirty
// region. A grab is a round trip on the same connection, so the server has drawn what was sent
// before it answers.
inline void waitUntilPainted(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        QTest::qFail("the window was not exposed", __FILE__, __LINE__);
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
}

// What the X server shows of a window: its pixels as read back from the root window.
inline QImage grabFromScreen(QWidget *window)
{
    waitUntilPainted(window);
    const QRect area = window->geometry();
    return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
}
