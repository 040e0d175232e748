#pragma once

// The program on a Wayland compositor (weston, tests/wayland/with-weston.sh) as a player meets it:
// keys and clicks through the compositor's seat (xdotool on the X server weston runs on), what the
// program tells the compositor from its protocol log (WAYLAND_DEBUG), where its windows are from
// weston's scene graph.

#include "support/program.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace wayland {

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        QTest::qFail(qPrintable(program + QStringLiteral(" failed")), __FILE__, __LINE__);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline void xdotool(const QStringList &arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

inline void keys(const QStringList &keys)
{
    xdotool(QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40") }
            + keys);
}

// Where weston shows the program's window with this title, from its scene graph.
inline QRect placeOf(const QString &title, QString *appId = nullptr)
{
    const QString scene = run(QStringLiteral("weston-debug"), { QStringLiteral("scene-graph") });
    // "View 0 (role xdg_toplevel, ... top-level window ' Wordrop' of APP_ID, ...):", then
    // "position: (x1, y1) -> (x2, y2)" on the next line.
    const QRegularExpression view(
            QStringLiteral(R"(role xdg_toplevel, .*top-level window '%1' of ([\w.]+).*\n)")
                    .arg(QRegularExpression::escape(title))
            + QStringLiteral(R"(\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    const auto match = view.match(scene);
    if (!match.hasMatch())
        return {};
    if (appId)
        *appId = match.captured(1);
    return QRect(QPoint(match.captured(2).toInt(), match.captured(3).toInt()),
                 QPoint(match.captured(4).toInt() - 1, match.captured(5).toInt() - 1));
}

struct Toplevel
{
    // Objects as the protocol log names them: xdg_toplevel@N, or xdg_toplevel#N from libwayland
    // 1.23 on.
    QString id; // xdg_toplevel@N
    QString surface; // xdg_surface@N
    QString wlSurface; // wl_surface@N
    QString title;
    QString appId;
    QSize minSize, maxSize, geometry; // the last announced
    bool destroyed = false;
};

// The program, started under a frozen clock with its protocol log on.
class WaylandGame
{
public:
    // The test's environment, with these variables set on top of it.
    explicit WaylandGame(const QHash<QString, QString> &changes = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            environment.insert(it.key(), it.value());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
        process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process, &QProcess::readyRead, [this] { log += process.readAll(); });
        program::start(process, environment);
    }
    ~WaylandGame()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    // Every toplevel the program has made so far, in order, from the protocol log.
    QList<Toplevel> toplevels() const
    {
        static const QRegularExpression request(
                QStringLiteral(R"(-> (xdg_\w+[@#]\d+)\.(\w+)\((.*)\)$)"));
        static const QRegularExpression roleOf(
                QStringLiteral(R"(get_xdg_surface\(new id (xdg_surface[@#]\d+), )"
                               R"((wl_surface[@#]\d+)\))"));
        QList<Toplevel> all;
        QHash<QString, qsizetype> bySurface, byToplevel;
        QHash<QString, QString> wlSurfaces;
        for (const QByteArray &line : log.split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (const auto role = roleOf.match(text); role.hasMatch())
                wlSurfaces[role.captured(1)] = role.captured(2);
            const auto match = request.match(text.trimmed());
            if (!match.hasMatch())
                continue;
            const QString object = match.captured(1), name = match.captured(2),
                          args = match.captured(3);
            const QStringList numbers = args.split(QStringLiteral(", "));
            const auto size = [&](int first) {
                return QSize(numbers.value(first).toInt(), numbers.value(first + 1).toInt());
            };
            if (name == QLatin1StringView("get_toplevel")) {
                Toplevel made;
                made.surface = object;
                made.id = args.section(u' ', -1);
                made.wlSurface = wlSurfaces.value(object);
                all << made;
                bySurface[object] = byToplevel[made.id] = all.size() - 1;
            } else if (byToplevel.contains(object) && !all[byToplevel[object]].destroyed) {
                Toplevel &t = all[byToplevel[object]];
                if (name == QLatin1StringView("set_title"))
                    t.title = args.mid(1, args.size() - 2);
                else if (name == QLatin1StringView("set_app_id"))
                    t.appId = args.mid(1, args.size() - 2);
                else if (name == QLatin1StringView("set_min_size"))
                    t.minSize = size(0);
                else if (name == QLatin1StringView("set_max_size"))
                    t.maxSize = size(0);
                else if (name == QLatin1StringView("destroy"))
                    t.destroyed = true;
            } else if (bySurface.contains(object)
                       && name == QLatin1StringView("set_window_geometry")) {
                all[bySurface[object]].geometry = size(2);
            }
        }
        return all;
    }

    // The open toplevel with this title, once it has its size; an invalid one until then.
    Toplevel open(const QString &title) const
    {
        for (const Toplevel &t : toplevels()) {
            if (t.title == title && !t.destroyed && t.geometry.isValid())
                return t;
        }
        return {};
    }

    // The surface that has the keyboard, as the compositor last said.
    QString keyboardFocus() const
    {
        static const QRegularExpression focus(
                QStringLiteral(R"(wl_keyboard[@#]\d+\.(enter|leave)\(\d+, (wl_surface[@#]\d+))"));
        QString surface;
        for (auto it = focus.globalMatch(QString::fromUtf8(log)); it.hasNext();) {
            const auto match = it.next();
            surface = match.captured(1) == QLatin1StringView("enter") ? match.captured(2)
                                                                      : QString();
        }
        return surface;
    }

    // Once the window with this title is open, shown by weston, and has the keyboard.
    void waitOpen(const QString &title)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(open(title).geometry.isValid(),
                                  qPrintable(QStringLiteral("no window \"%1\"").arg(title)), 10000);
        // Mapped and shown by weston too.
        QTRY_VERIFY_WITH_TIMEOUT(placeOf(title).isValid(), 10000);
        waitKeyboardOn(title);
    }

    // Keys typed now go to that window.
    void waitKeyboardOn(const QString &title)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(
                keyboardFocus() == open(title).wlSurface,
                qPrintable(QStringLiteral("the keyboard is not on \"%1\"").arg(title)), 10000);
    }

    void waitClosed(const QString &title)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(!open(title).geometry.isValid(),
                                  qPrintable(QStringLiteral("\"%1\" still open").arg(title)),
                                  10000);
        waitKeyboardOn(QStringLiteral(" Wordrop"));
    }

    int count(const QString &request) const { return int(log.count(request.toUtf8())); }

    QProcess process;
    QByteArray log;
};

} // namespace wayland
