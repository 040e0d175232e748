#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

// What the X server shows of a window: its pixels as read back from the root window, after
// everything pending has been painted.
inline QImage grabFromScreen(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        QTest::qFail("the window was not exposed", __FILE__, __LINE__);
    QTest::qWait(50); // lets the last paint events through and the server settle
    QCoreApplication::processEvents();
    const QRect area = window->geometry();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
