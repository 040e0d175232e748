// The program itself, started as a player starts it, on a real X server.

#include "support/layout.h"
#include "support/program.h"
#include "support/xserver.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using xserver::xdotool;

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "needs a real X server"); }
    void startsWithItsWindowAndEndsOnExit();
    void windowBelongsToItsDesktopEntry();
    void aGameIsWonAndAGameLostByKeys();
};

namespace {

// The shown windows with this title: none once it has closed.
QString shownWindows(const QString &title)
{
    return xserver::search(
            { QStringLiteral("--onlyvisible"), QStringLiteral("--name"), u'^' + title + u'$' });
}

} // namespace

void TestProgram::startsWithItsWindowAndEndsOnExit()
{
    const QString binary = qEnvironmentVariable("WORDROP_BINARY");
    QVERIFY2(!binary.isEmpty(), "WORDROP_BINARY names the program");
    QProcess game;
    game.start(binary, {});
    QVERIFY(game.waitForStarted());

    const QString title = QLatin1StringView(expected::kTitle);
    const QString id
            = xserver::search({ "--sync", "--onlyvisible", "--name", u'^' + title + u'$' });
    QVERIFY2(!id.isEmpty(), "no window with the game's title");
    QCOMPARE(xdotool({ "getwindowname", id }), title);
    const QString geometry = xdotool({ "getwindowgeometry", id });
    QVERIFY2(geometry.contains(QStringLiteral("Geometry: %1x").arg(expected::kClientArea.width())),
             qPrintable(geometry));

    // Alt+H opens the Help menu: a second window, the drop-down, appears.
    xserver::focusWindow(id);
    xdotool({ "key", "alt+h" });
    QTRY_VERIFY(xserver::search({ "--onlyvisible", "--pid", QString::number(game.processId()),
                                  "--name", "" })
                        .split(u'\n')
                        .size()
                >= 2);
    xdotool({ "key", "Escape", "Escape" });

    xdotool({ "key", "ctrl+x" });
    QVERIFY(game.waitForFinished(10000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

// Docks and task switchers match a window to its launcher by the desktop entry's StartupWMClass
// against the window's WM_CLASS, and show its icon name.
void TestProgram::windowBelongsToItsDesktopEntry()
{
    QFile entry(qEnvironmentVariable("WORDROP_DESKTOP_ENTRY"));
    QVERIFY2(entry.open(QIODevice::ReadOnly), "WORDROP_DESKTOP_ENTRY names the desktop entry");
    QString wmClass;
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("StartupWMClass=")))
            wmClass = line.section(u'=', 1);
    }
    QVERIFY2(!wmClass.isEmpty(), "the desktop entry has no StartupWMClass");

    QProcess game;
    game.start(qEnvironmentVariable("WORDROP_BINARY"), {});
    QVERIFY(game.waitForStarted());
    const QString id = xserver::search({ "--sync", "--onlyvisible", "--name",
                                         u'^' + QLatin1StringView(expected::kTitle) + u'$' });
    QVERIFY2(!id.isEmpty(), "no window titled \" Wordrop\"");
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-id"), id, QStringLiteral("WM_CLASS"),
                  QStringLiteral("_NET_WM_ICON_NAME"), QStringLiteral("WM_ICON_NAME") });
    QVERIFY(xprop.waitForFinished(10000));
    const QString properties = QString::fromUtf8(xprop.readAllStandardOutput());
    // WM_CLASS holds the instance name, then the class, which the entry names.
    const QString classes = QStringLiteral("WM_CLASS(STRING) = \"wordrop\", \"%1\"").arg(wmClass);
    QVERIFY2(properties.contains(classes), qPrintable(properties));
    QVERIFY2(properties.contains(QStringLiteral("_NET_WM_ICON_NAME(UTF8_STRING) = \"Wordrop\"")),
             qPrintable(properties));
    game.terminate();
    QVERIFY(game.waitForFinished(10000));
}

// Under a frozen clock, so that the words are known; CTest runs it again on scaled screens.
void TestProgram::aGameIsWonAndAGameLostByKeys()
{
    const QStringList words = program::firstWords();
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels); // what it says shows in the log
    program::start(game, QProcessEnvironment::systemEnvironment());
    const QString id = xserver::search({ "--sync", "--onlyvisible", "--name",
                                         u'^' + QLatin1StringView(expected::kTitle) + u'$' });
    // Each box is waited for by its title, then closed with Enter on its OK button.
    const auto closeBox = [&](const QString &title) {
        const QString box
                = xserver::search({ "--sync", "--onlyvisible", "--name", u'^' + title + u'$' });
        xserver::focusWindow(box);
        xdotool({ "key", "Return" });
        QTRY_VERIFY(shownWindows(title).isEmpty());
    };
    xserver::focusWindow(id);
    xdotool(QStringList { "key", "--delay", "30" } + program::winningKeys(words[0]));
    closeBox(QStringLiteral("We have a winner!"));
    xserver::focusWindow(id);
    xdotool(QStringList { "key", "--delay", "30", "ctrl+n" } + program::losingKeys(words[1]));
    closeBox(QStringLiteral("You lost!"));
    xserver::focusWindow(id);
    xdotool({ "key", "ctrl+x" });
    QVERIFY(game.waitForFinished(10000));
    QCOMPARE(game.exitCode(), 0);
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
