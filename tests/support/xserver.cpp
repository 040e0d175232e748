#include "xserver.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace xserver {

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        QTest::qFail(qPrintable(QStringLiteral("xdotool %1 failed: %2")
                                        .arg(arguments.join(u' '),
                                             QString::fromLocal8Bit(process.readAllStandardError()))),
                     __FILE__, __LINE__);
    QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

void requireX11()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QTest::qFail("needs a real X server (run through tests/x11/with-xvfb.sh)", __FILE__,
                     __LINE__);
}

void key(const QStringList &keys)
{
    xdotool(QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30") }
            + keys);
}

void type(const QString &text)
{
    xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text });
}

void click(const QWidget *widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    xdotool({ QStringLiteral("mousemove"), QString::number(global.x()),
              QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1") });
}

void focus(QWidget *window)
{
    window->activateWindow();
    window->raise();
    xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"),
              QString::number(window->winId()) });
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
}

} // namespace xserver
