// The program itself, started as a player starts it, on a real X server.

#include "support/layout.h"
#include "support/xserver.h"

#include <QProcess>
#include <QTest>

using xserver::xdotool;

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "needs a real X server"); }
    void startsWithItsWindowAndEndsOnExit();
};

void TestProgram::startsWithItsWindowAndEndsOnExit()
{
    const QString binary = qEnvironmentVariable("WORDROP_BINARY");
    QVERIFY2(!binary.isEmpty(), "WORDROP_BINARY names the program");
    QProcess game;
    game.start(binary, {});
    QVERIFY(game.waitForStarted());

    const QString title = QLatin1StringView(expected::kTitle);
    const QString id = xdotool({ "search", "--sync", "--onlyvisible", "--name", u'^' + title + u'$' });
    QVERIFY2(!id.isEmpty(), "no window with the game's title");
    QCOMPARE(xdotool({ "getwindowname", id }), title);
    const QString geometry = xdotool({ "getwindowgeometry", id });
    QVERIFY2(geometry.contains(QStringLiteral("Geometry: %1x").arg(expected::kClientArea.width())),
             qPrintable(geometry));

    // Alt+H opens the Help menu: a second window, the drop-down, appears.
    xdotool({ "windowfocus", "--sync", id });
    xdotool({ "key", "alt+h" });
    QTRY_VERIFY(xdotool({ "search", "--onlyvisible", "--pid", QString::number(game.processId()),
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

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
