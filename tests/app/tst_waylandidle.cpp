// The program sits idle on a Wayland compositor while a message box waits for the player, at a
// scale of Qt's own between whole numbers (QT_SCALE_FACTOR, set by CTest) as at scale 1: the
// CPU time the program takes with each kind of box open, at both scales in the same run.

#include "support/wayland.h"

#include <QFile>

#include <cmath>

#include <unistd.h>

using namespace wayland;

namespace {

// The CPU time the process has taken so far, user and system, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the command's name in parentheses: state, then utime and stime as the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong())
           / double(sysconf(_SC_CLK_TCK));
}

struct Box
{
    const char *title;
    QStringList keys; // what opens it from the window as the previous box left it
};

} // namespace

class TestWaylandIdle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void idleWhileEachBoxIsOpen();

private:
    QList<double> cpuWithEachBoxOpen(const QString &scale);

    QList<Box> m_boxes;
};

void TestWaylandIdle::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"),
             "run through tests/x11/with-xvfb.sh tests/wayland/with-weston.sh");
    const QStringList words = program::firstWords();
    QCOMPARE(words.size(), 2);
    m_boxes = { { "Invalid Letter", { QStringLiteral("1"), QStringLiteral("Return") } },
                { "We have a winner!", program::winningKeys(words[0]) },
                { "You lost!",
                  QStringList { QStringLiteral("ctrl+n") } + program::losingKeys(words[1]) } };
}

// The program's CPU time over a stretch of seconds with each box open in turn, at this scale.
QList<double> TestWaylandIdle::cpuWithEachBoxOpen(const QString &scale)
{
    constexpr int kStretch = 1500; // ms: a busy loop takes about all of it, idle about none
    // Keys go to the X window under the pointer: weston's.
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("2"), QStringLiteral("2") });
    WaylandGame game({ { QStringLiteral("QT_SCALE_FACTOR"), scale } });
    QList<double> seconds;
    game.waitOpen(QStringLiteral(" Wordrop"));
    for (const Box &box : std::as_const(m_boxes)) {
        if (QTest::currentTestFailed())
            return {};
        keys(box.keys);
        game.waitOpen(QLatin1StringView(box.title));
        if (QTest::currentTestFailed())
            return {};
        QTest::qWait(300); // the box's first frames shown
        const double before = cpuSeconds(game.process.processId());
        QTest::qWait(kStretch);
        seconds << cpuSeconds(game.process.processId()) - before;
        keys({ QStringLiteral("Return") });
        game.waitClosed(QLatin1StringView(box.title));
    }
    return seconds;
}

// A loop of repaints, one causing the next, keeps a core busy for as long as the box is open.
void TestWaylandIdle::idleWhileEachBoxIsOpen()
{
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    QVERIFY2(std::fmod(scale.toDouble(), 1) != 0,
             qPrintable(QStringLiteral("%1: run with QT_SCALE_FACTOR between whole numbers")
                                .arg(scale)));
    const QList<double> whole = cpuWithEachBoxOpen(QStringLiteral("1"));
    const QList<double> between = cpuWithEachBoxOpen(scale);
    QCOMPARE(between.size(), m_boxes.size());
    QCOMPARE(whole.size(), m_boxes.size());
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        // Generous, for a loaded machine: a tenth of a core over the stretch, where a loop takes
        // all of it.
        QVERIFY2(between[i] <= whole[i] + 0.15,
                 qPrintable(QStringLiteral("\"%1\" open: %2 s of CPU at scale %3, %4 s at 1")
                                    .arg(QLatin1StringView(m_boxes[i].title))
                                    .arg(between[i])
                                    .arg(scale)
                                    .arg(whole[i])));
        qInfo("\"%s\" open: %.2f s of CPU at scale %s, %.2f s at 1", m_boxes[i].title, between[i],
              qPrintable(scale), whole[i]);
    }
}

QTEST_MAIN(TestWaylandIdle)
#include "tst_waylandidle.moc"
