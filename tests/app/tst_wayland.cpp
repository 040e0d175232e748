// The program on a Wayland compositor (weston, tests/wayland/with-weston.sh), played as a player
// plays it: keys and clicks through the compositor's seat, Qt's own title bars with their
// buttons, the message boxes. What the program tells the compositor is read from its protocol
// log (WAYLAND_DEBUG), where its windows are from weston's scene graph.

#include "support/program.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr auto kDesktopId = "io.github.wordrop.Wordrop";

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        QTest::qFail(qPrintable(program + QStringLiteral(" failed")), __FILE__, __LINE__);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void xdotool(const QStringList &arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

void keys(const QStringList &keys)
{
    xdotool(QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40") }
            + keys);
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
    WaylandGame()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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

    int count(const QString &request) const { return int(log.count(request.toUtf8())); }

    QProcess process;
    QByteArray log;
};

// Where weston shows the program's window with this title, from its scene graph.
QRect placeOf(const QString &title, QString *appId = nullptr)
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

enum class Button { Minimize, Maximize, Close };

// Clicks a button of Qt's title bar: from the right, close, maximise and minimise, 18 pixels
// wide, 5 apart, 8 from the window's right edge, in the middle of the 30-pixel bar.
void click(const QRect &window, Button button)
{
    const int fromRight = 8 + 9
                          + int(button == Button::Close      ? 0
                                : button == Button::Maximize ? 23
                                                             : 46);
    const QPoint at(window.right() + 1 - fromRight, window.top() + 15);
    xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
              QStringLiteral("click"), QStringLiteral("1") });
}

} // namespace

// A step that checks something: the test stops at the first one that fails.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

class TestWayland : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_game.reset(); }

    void announcesItsDesktopIdAndTheSizeItHas();
    void noTitleBarButtonBreaksTheProgram();
    void aGameIsWonAndAGameLostByKeys();

private:
    void checkFixed(const QString &title);
    void dragCorner(const QString &title, const QRect &place);
    void maximise(const QString &title);
    void waitOpen(const QString &title);
    void waitClosed(const QString &title);
    void waitKeyboardOn(const QString &title);

    QStringList m_words;
    std::unique_ptr<WaylandGame> m_game;
};

void TestWayland::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"),
             "run through tests/x11/with-xvfb.sh tests/wayland/with-weston.sh");
    m_words = program::firstWords();
    QCOMPARE(m_words.size(), 2);
}

void TestWayland::init()
{
    // Keys go to the X window under the pointer: weston's.
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("2"), QStringLiteral("2") });
    m_game = std::make_unique<WaylandGame>();
    waitOpen(QStringLiteral(" Wordrop"));
}

void TestWayland::waitOpen(const QString &title)
{
    QTRY_VERIFY2_WITH_TIMEOUT(m_game->open(title).geometry.isValid(),
                              qPrintable(QStringLiteral("no window \"%1\"").arg(title)), 10000);
    // Mapped and shown by weston too.
    QTRY_VERIFY_WITH_TIMEOUT(placeOf(title).isValid(), 10000);
    waitKeyboardOn(title);
}

// Keys typed now go to that window.
void TestWayland::waitKeyboardOn(const QString &title)
{
    QTRY_VERIFY2_WITH_TIMEOUT(
            m_game->keyboardFocus() == m_game->open(title).wlSurface,
            qPrintable(QStringLiteral("the keyboard is not on \"%1\"").arg(title)), 10000);
}

void TestWayland::waitClosed(const QString &title)
{
    QTRY_VERIFY2_WITH_TIMEOUT(!m_game->open(title).geometry.isValid(),
                              qPrintable(QStringLiteral("\"%1\" still open").arg(title)), 10000);
    waitKeyboardOn(QStringLiteral(" Wordrop"));
}

// Clicks a window's maximise button until the program asks the compositor to maximise: under
// load a click can come before Qt's title bar is ready for it, and is lost, as a player's would
// be, who then clicks again.
void TestWayland::maximise(const QString &title)
{
    const int before = m_game->count(QStringLiteral(".set_maximized()"));
    for (int attempt = 0; attempt < 5; ++attempt) {
        click(placeOf(title), Button::Maximize);
        if (QTest::qWaitFor(
                    [&] { return m_game->count(QStringLiteral(".set_maximized()")) > before; },
                    3000))
            return;
    }
    QFAIL(qPrintable(QStringLiteral("\"%1\" never asked to be maximised").arg(title)));
}

// Drags the window's bottom right corner 60 pixels right and 40 down. The pointer moves only once
// the compositor has started its resize, which it does once the program has asked for one: under
// load, a drag made at once can end before the program asks. Weston may hold the window to the
// largest size it was told, and then configures no other size.
void TestWayland::dragCorner(const QString &title, const QRect &place)
{
    const QString toplevel = m_game->open(title).id;
    const QString resize = toplevel + QStringLiteral(".resize(");
    const QString configure = toplevel + QStringLiteral(".configure(");
    const auto button = [](const char *action) {
        xdotool({ QLatin1StringView(action), QStringLiteral("1") });
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int resizes = m_game->count(resize), configures = m_game->count(configure);
        xdotool({ QStringLiteral("mousemove"), QString::number(place.right()),
                  QString::number(place.bottom()) });
        button("mousedown");
        // The compositor answers the program's request with a configure of the resizing state.
        if (!QTest::qWaitFor(
                    [&] {
                        return m_game->count(resize) > resizes
                               && m_game->count(configure) > configures;
                    },
                    3000)) {
            button("mouseup");
            continue;
        }
        const int resizing = m_game->count(configure);
        xdotool({ QStringLiteral("mousemove"), QString::number(place.right() + 60),
                  QString::number(place.bottom() + 40) });
        button("mouseup");
        // The motion's size comes first, or with the end of the resizing state.
        QTRY_VERIFY2_WITH_TIMEOUT(m_game->count(configure) > resizing,
                                  "the compositor's resize never ended", 10000);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("\"%1\" never asked to be resized").arg(title)));
}

// The compositor is told one size, the one the window has, title bar included, and the window
// keeps it.
void TestWayland::checkFixed(const QString &title)
{
    // A size the compositor configured is taken back at once, not as it comes.
    static_cast<void>(QTest::qWaitFor(
            [&] {
                const Toplevel window = m_game->open(title);
                return window.geometry == window.minSize
                       && placeOf(title).size() == window.geometry;
            },
            5000));
    const Toplevel window = m_game->open(title);
    QVERIFY(window.geometry.isValid());
    QCOMPARE(window.minSize, window.geometry);
    QCOMPARE(window.maxSize, window.geometry);
    QCOMPARE(placeOf(title).size(), window.geometry);
}

void TestWayland::announcesItsDesktopIdAndTheSizeItHas()
{
    const Toplevel window = m_game->open(QStringLiteral(" Wordrop"));
    QCOMPARE(window.appId, QLatin1StringView(kDesktopId));
    QString appId;
    placeOf(window.title, &appId);
    QCOMPARE(appId, QLatin1StringView(kDesktopId));
    STEP(checkFixed(window.title));

    keys({ QStringLiteral("ctrl+a") });
    STEP(waitOpen(QStringLiteral("About Wordrop")));
    STEP(checkFixed(QStringLiteral("About Wordrop")));
    keys({ QStringLiteral("Return") });
    STEP(waitClosed(QStringLiteral("About Wordrop")));

    keys({ QStringLiteral("ctrl+x") });
    QVERIFY(m_game->process.waitForFinished(10000));
    QCOMPARE(m_game->process.exitCode(), 0);
}

// Maximise, minimise and close, on the window and on the boxes: the program goes on, every window
// at its size, and closing the window ends the program as on X11.
void TestWayland::noTitleBarButtonBreaksTheProgram()
{
    const QString main = QStringLiteral(" Wordrop");
    STEP(maximise(main));
    // A guess that is refused: the program is alive and answers.
    keys({ QStringLiteral("1"), QStringLiteral("Return") });
    STEP(waitOpen(QStringLiteral("Invalid Letter")));
    STEP(checkFixed(main));
    STEP(maximise(QStringLiteral("Invalid Letter")));
    STEP(checkFixed(QStringLiteral("Invalid Letter")));
    STEP(click(placeOf(QStringLiteral("Invalid Letter")), Button::Close));
    STEP(waitClosed(QStringLiteral("Invalid Letter")));
    // Maximise once more, once the window has the keyboard back: a second click straight after
    // the first can land while the compositor's answers to the first still toggle the window's
    // state, and then Qt's button restores instead of maximising.
    STEP(maximise(main));
    STEP(checkFixed(main));

    // A drag at the window's corner asks for another size; the window keeps its own.
    const QRect place = placeOf(main);
    STEP(dragCorner(main, place));
    keys({ QStringLiteral("ctrl+a") });
    STEP(waitOpen(QStringLiteral("About Wordrop")));
    STEP(checkFixed(main));
    QCOMPARE(placeOf(main).size(), place.size());
    STEP(maximise(QStringLiteral("About Wordrop")));
    keys({ QStringLiteral("Return") });
    STEP(waitClosed(QStringLiteral("About Wordrop")));

    QVERIFY(!m_game->log.contains("rror"));
    STEP(click(placeOf(main), Button::Close));
    QVERIFY(m_game->process.waitForFinished(10000));
    QCOMPARE(m_game->process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game->process.exitCode(), 0);
}

void TestWayland::aGameIsWonAndAGameLostByKeys()
{
    keys(program::winningKeys(m_words[0]));
    STEP(waitOpen(QStringLiteral("We have a winner!")));
    keys({ QStringLiteral("Return") });
    STEP(waitClosed(QStringLiteral("We have a winner!")));

    keys({ QStringLiteral("ctrl+n") });
    keys(program::losingKeys(m_words[1]));
    STEP(waitOpen(QStringLiteral("You lost!")));
    keys({ QStringLiteral("Return") });
    STEP(waitClosed(QStringLiteral("You lost!")));

    // The minimise button hides the window; the program goes on until it is told to end.
    STEP(click(placeOf(QStringLiteral(" Wordrop")), Button::Minimize));
    QTRY_COMPARE(m_game->count(QStringLiteral(".set_minimized()")), 1);
    QCOMPARE(m_game->process.state(), QProcess::Running);
    QVERIFY(!m_game->log.contains("rror"));
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
