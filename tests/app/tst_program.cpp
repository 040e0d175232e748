// The program itself, started as a player starts it, on a real X server.

#include "support/contrast.h"
#include "support/layout.h"
#include "support/program.h"
#include "support/xserver.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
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
    void everyTextStandsOutUnderTheDesktopsScheme();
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

// Every text of the program's window stands out from what is behind it by 4.5 : 1, read back from
// the X server, under the colour scheme its environment gives it: CTest runs it again under
// desktops' dark schemes, and there WORDROP_DARK_THEME says that the window must be dark.
void TestProgram::everyTextStandsOutUnderTheDesktopsScheme()
{
    const QString word = program::firstWords()[0];
    QString wrong;
    for (char letter = 'a'; wrong.isEmpty(); ++letter) {
        if (!word.contains(QChar(letter).toUpper()))
            wrong = QChar(letter);
    }
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    program::start(game, QProcessEnvironment::systemEnvironment());
    const QString id = xserver::search({ "--sync", "--onlyvisible", "--name",
                                         u'^' + QLatin1StringView(expected::kTitle) + u'$' });
    xserver::focusWindow(id);
    // The first letter found (cell 1), a wrong one, and a letter left in the guess box.
    xdotool({ "key", "--delay", "30", word.left(1).toLower(), "Return", wrong, "Return", wrong });

    // Where the window is on the screen: within a window manager's frame too.
    QProcess info;
    info.start(QStringLiteral("xwininfo"), { QStringLiteral("-id"), id });
    QVERIFY(info.waitForFinished(10000));
    QMap<QString, int> place;
    for (const QString &line : QString::fromLocal8Bit(info.readAllStandardOutput()).split(u'\n'))
        place[line.section(u':', 0, 0).trimmed()] = line.section(u':', 1).trimmed().toInt();
    const QRect window(place["Absolute upper-left X"], place["Absolute upper-left Y"],
                       place["Width"], place["Height"]);
    QCOMPARE(window.width(), expected::kClientArea.width());
    const int menuHeight = window.height() - expected::kClientArea.height();
    const auto grab = [&] {
        return QGuiApplication::primaryScreen()
                ->grabWindow(0, window.x(), window.y(), window.width(), window.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
    };
    const auto client = [&](const char *name, int inset) {
        return expected::rect(name)
                .adjusted(inset, inset, -inset, -inset)
                .translated(0, menuHeight);
    };
    // Painted once the guess box and both boxes show something, in whatever colour.
    const auto shows = [](const QImage &picture, QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (picture.pixel(x, y) != picture.pixel(area.topLeft()))
                    return true;
            }
        }
        return false;
    };
    QImage picture;
    QTRY_VERIFY((picture = grab(), shows(picture, client("lbltotal", 2))
                                           && shows(picture, client("lblwrong", 2))
                                           && shows(picture, client("txtGuess", 3))));

    if (qEnvironmentVariableIsSet("WORDROP_DARK_THEME")) {
        const QColor background = picture.pixel(5, menuHeight + 5);
        QVERIFY2(background.lightness() < 96,
                 qPrintable(QStringLiteral("the window is not dark: %1").arg(background.name())));
    }
    QRect cell = expected::rect("lbl1", 0).translated(0, menuHeight);
    cell.setBottom(expected::kUnderlines[0].pixels.y1() + menuHeight - 1);
    QList<contrast::Reading> readings = {
        contrast::readText(QStringLiteral("lbl1(0)"), picture, cell),
        contrast::readText(QStringLiteral("menu bar"), picture, QRect(0, 0, 120, menuHeight)),
    };
    for (const char *name : { "lbltot", "lblwro", "lblguess" })
        readings << contrast::readText(QLatin1StringView(name), picture, client(name, 0));
    for (const char *name : { "lbltotal", "lblwrong" }) // inside the border
        readings << contrast::readText(QLatin1StringView(name), picture, client(name, 2));
    for (const char *name : { "txtGuess", "cmdEnter" }) // inside Qt's edge
        readings << contrast::readText(QLatin1StringView(name), picture, client(name, 3));
    const QString faults = contrast::faults(readings);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));

    xdotool({ "key", "ctrl+x" });
    QVERIFY(game.waitForFinished(10000));
    QCOMPARE(game.exitCode(), 0);
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
