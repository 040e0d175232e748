// The program itself, started as a player starts it, on a real X server.

#include <QProcess>
#include <QTest>

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "needs a real X server"); }
    void startsWithItsWindowAndEndsOnExit();

private:
    static QString xdotool(const QStringList &arguments);
};

QString TestProgram::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(20000);
    QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    while (out.endsWith(u'\n'))
        out.chop(1); // only the line ends: a window name may begin with a blank
    return out;
}

void TestProgram::startsWithItsWindowAndEndsOnExit()
{
    const QString binary = qEnvironmentVariable("WORDROP_BINARY");
    QVERIFY2(!binary.isEmpty(), "WORDROP_BINARY names the program");
    QProcess game;
    game.start(binary, {});
    QVERIFY(game.waitForStarted());

    const QString id = xdotool({ "search", "--sync", "--onlyvisible", "--name", "^ Wordrop$" });
    QVERIFY2(!id.isEmpty(), "no window titled \" Wordrop\"");
    QCOMPARE(xdotool({ "getwindowname", id }), QStringLiteral(" Wordrop"));
    const QString geometry = xdotool({ "getwindowgeometry", id });
    QVERIFY2(geometry.contains(QStringLiteral("Geometry: 473x")), qPrintable(geometry));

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
