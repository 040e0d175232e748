#include "xserver.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace xserver {

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        QTest::qFail(
                qPrintable(QStringLiteral("xdotool %1 failed: %2")
                                   .arg(arguments.join(u' '),
                                        QString::fromLocal8Bit(process.readAllStandardError()))),
                __FILE__, __LINE__);
    QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

QString search(const QStringList &arguments)
{
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        QProcess process;
        process.start(QStringLiteral("xdotool"),
                      QStringList { QStringLiteral("search") } + arguments);
        const bool finished = process.waitForFinished(20000);
        const QString error = QString::fromLocal8Bit(process.readAllStandardError());
        if (finished && process.exitStatus() == QProcess::NormalExit) {
            // None found: xdotool says nothing, and exits with 1.
            if (process.exitCode() == 0 || (process.exitCode() == 1 && error.isEmpty()))
                return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
            if (error.contains(QStringLiteral("BadWindow")) && elapsed.elapsed() < 20000)
                continue;
        }
        QTest::qFail(qPrintable(QStringLiteral("xdotool search %1 failed: %2")
                                        .arg(arguments.join(u' '), error)),
                     __FILE__, __LINE__);
        return {};
    }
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

namespace {

// Takes the settling key from whatever would receive it, and notes that it came.
class SettleKey : public QObject
{
public:
    SettleKey() { QCoreApplication::instance()->installEventFilter(this); }
    ~SettleKey() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool arrived = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease
            && type != QEvent::ShortcutOverride)
            return false;
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_F12)
            return false;
        arrived = arrived || type == QEvent::KeyRelease;
        return true;
    }
};

} // namespace

void keyAndSettle(const QStringList &keys)
{
    SettleKey settle;
    key(keys + QStringList { QStringLiteral("F12") });
    if (!QTest::qWaitFor([&] { return settle.arrived; }, 10000))
        QTest::qFail("the keys did not arrive", __FILE__, __LINE__);
}

void setLayout(const QString &layout)
{
    QProcess process;
    process.start(QStringLiteral("setxkbmap"), { QStringLiteral("-layout"), layout });
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        QTest::qFail(qPrintable(QStringLiteral("setxkbmap %1 failed: %2")
                                        .arg(layout, QString::fromLocal8Bit(
                                                             process.readAllStandardError()))),
                     __FILE__, __LINE__);
    keyAndSettle({}); // the keymap's notification comes before the key
}

void type(const QString &text)
{
    xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text });
}

void click(const QWidget *widget, QPoint at, int button)
{
    const QPoint global = widget->mapToGlobal(at);
    xdotool({ QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
              QStringLiteral("click"), QString::number(button) });
}

void focusWindow(const QString &id)
{
    if (id.isEmpty()) {
        QTest::qFail("no window to focus", __FILE__, __LINE__);
        return;
    }
    if (!qEnvironmentVariableIsSet("WORDROP_WINDOW_MANAGER")) {
        xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), id });
        return;
    }
    // Waits until the window manager names the window in _NET_ACTIVE_WINDOW, which it does only
    // for a window it manages.
    xdotool({ QStringLiteral("windowactivate"), QStringLiteral("--sync"), id });
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"),
               { QStringLiteral("-children"), QStringLiteral("-id"), id });
    if (!tree.waitForFinished(20000) || tree.exitCode() != 0)
        QTest::qFail("xwininfo failed", __FILE__, __LINE__);
    // A reparenting window manager's frame, not the root window, holds a managed window.
    const QString children = QString::fromLocal8Bit(tree.readAllStandardOutput());
    QString parent;
    for (const QString &line : children.split(u'\n')) {
        if (line.trimmed().startsWith(QStringLiteral("Parent window id:")))
            parent = line;
    }
    if (parent.isEmpty() || parent.contains(QStringLiteral("(the root window)")))
        QTest::qFail(qPrintable(QStringLiteral("the window manager has not framed the window:\n")
                                + children),
                     __FILE__, __LINE__);
}

void focus(QWidget *window)
{
    window->activateWindow();
    window->raise();
    focusWindow(QString::number(window->winId()));
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
}

} // namespace xserver
