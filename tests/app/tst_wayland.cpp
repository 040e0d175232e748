// The program on a Wayland compositor (weston, tests/wayland/with-weston.sh), played as a player
// plays it: keys and clicks through the compositor's seat, Qt's own title bars with their
// buttons, the message boxes. What the program tells the compositor is read from its protocol
// log (WAYLAND_DEBUG), where its windows are from weston's scene graph.

#include "support/wayland.h"

using namespace wayland;

namespace {

constexpr auto kDesktopId = "io.github.wordrop.Wordrop";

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
    void waitOpen(const QString &title) { m_game->waitOpen(title); }
    void waitClosed(const QString &title) { m_game->waitClosed(title); }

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
