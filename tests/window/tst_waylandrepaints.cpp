// The window on a Wayland compositor that scales by 2 (weston --scale=2, through
// tests/wayland/with-weston.sh) under a scale of Qt's own (QT_SCALE_FACTOR, set by CTest): what
// the compositor shows after each change, painted part by part, against what it shows once the
// whole window has been repainted. The picture is weston's own screenshot of its output.

#include "support/game.h"
#include "support/screen.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <cmath>

namespace {

// The compositor's output as it shows it now.
QImage screenshot()
{
    QTemporaryDir directory;
    QProcess shooter;
    shooter.setWorkingDirectory(directory.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(20000) || shooter.exitCode() != 0)
        QTest::qFail("weston-screenshooter failed", __FILE__, __LINE__);
    const QStringList files = QDir(directory.path()).entryList({ QStringLiteral("*.png") });
    if (files.size() != 1)
        QTest::qFail("no screenshot written", __FILE__, __LINE__);
    return QImage(QDir(directory.path()).filePath(files.value(0)))
            .convertToFormat(QImage::Format_RGB32);
}

// The output once what is pending has been painted and shown: the same twice running. A busy
// machine can take its time over the frames the window asked for.
QImage settledScreenshot()
{
    QImage last;
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::qWait(200);
        QImage now = screenshot();
        if (now == last)
            return now;
        last = std::move(now);
    }
    QTest::qFail("the output never settled", __FILE__, __LINE__);
    return last;
}

} // namespace

class TestWaylandRepaints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_game = std::make_unique<Game>("abate"); }
    void cleanup() { m_game.reset(); }

    void eachChangeShowsWhatAWholeRepaintDoes();

private:
    std::unique_ptr<Game> m_game;
};

void TestWaylandRepaints::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1StringView("wayland")),
             "run through tests/x11/with-xvfb.sh tests/wayland/with-weston.sh");
    QApplication::setCursorFlashTime(0); // the guess box's cursor stays as it is
}

void TestWaylandRepaints::eachChangeShowsWhatAWholeRepaintDoes()
{
    frmWordrop &window = m_game->window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal scale = window.devicePixelRatioF();
    // weston's 2 times a scale of Qt's that is not a whole one.
    QVERIFY2(std::fmod(scale, 2) != 0,
             qPrintable(QStringLiteral("%1: run with WESTON_SCALE=2 and QT_SCALE_FACTOR between "
                                       "whole numbers")
                                .arg(scale)));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Invalid Letter"),
                    QStringLiteral("Please enter a valid letter or one you haven't used."),
                    QMessageBox::Ok, &window);
    const std::pair<const char *, std::function<void()>> steps[] = {
        { "two cells", [&] { m_game->guess(QStringLiteral("A")); } },
        { "the head", [&] { m_game->guess(QStringLiteral("C")); } },
        { "the body", [&] { m_game->guess(QStringLiteral("D")); } },
        { "an arm", [&] { m_game->guess(QStringLiteral("F")); } },
        { "a box opened",
          [&] {
              box.show();
              QVERIFY(QTest::qWaitForWindowActive(&box));
          } },
        { "the box closed",
          [&] {
              box.close();
              QTRY_VERIFY(window.isActiveWindow() && window.txtGuess->hasFocus());
          } },
        { "a new game", [&] { window.mnunewgame_Click(); } },
    };
    for (const auto &[name, change] : steps) {
        change();
        const QImage parts = settledScreenshot();
        repaintWhole(&window);
        repaintWhole(&box);
        const QImage whole = settledScreenshot();
        QCOMPARE(parts.size(), whole.size());
        QRect differing;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (parts.pixel(x, y) != whole.pixel(x, y))
                    differing |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(differing.isNull(),
                 qPrintable(QStringLiteral("after %1 at %2: pixels %3,%4 %5x%6 differ")
                                    .arg(QLatin1StringView(name))
                                    .arg(scale)
                                    .arg(differing.x())
                                    .arg(differing.y())
                                    .arg(differing.width())
                                    .arg(differing.height())));
    }
}

// The window is a Wayland client of the compositor that with-weston.sh started, which tells the
// test itself to run offscreen.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "wayland");
    QApplication app(argc, argv);
    TestWaylandRepaints test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_waylandrepaints.moc"
