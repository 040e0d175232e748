// What the window shows after each change, painted part by part as Qt paints it, against the
// same window painted whole, at the device pixel ratio CTest sets (QT_SCALE_FACTOR): a cell
// shown, a part of the figure shown, a box's caption changed, a new game that hides them all.

#include "support/game.h"
#include "support/screen.h"

#include <QScreen>

#include <cmath>

namespace {

// What the platform holds of the window: the pixels its repaints have left.
QImage shown(QWidget *window)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestRepaints : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_game = std::make_unique<Game>("abate"); }
    void cleanup() { m_game.reset(); }

    void eachChangeLeavesWhatAWholeRepaintDoes();
    void theWindowIsWholeInDevicePixels();

private:
    std::unique_ptr<Game> m_game;
};

void TestRepaints::eachChangeLeavesWhatAWholeRepaintDoes()
{
    frmWordrop &window = m_game->window;
    waitUntilPainted(&window); // the first paint, whole, so that each change repaints a part
    const std::function<void()> steps[] = {
        [&] { m_game->guess(QStringLiteral("A")); }, // two cells
        [&] { m_game->guess(QStringLiteral("C")); }, // the head, a wrong letter
        [&] { m_game->guess(QStringLiteral("D")); }, // the body
        [&] { m_game->guess(QStringLiteral("F")); }, // the left arm
        [&] { m_game->guess(QStringLiteral("J")); }, // the right arm
        [&] { m_game->guess(QStringLiteral("G")); }, // the left leg
        [&] { m_game->guess(QStringLiteral("B")); }, // a cell
        [&] { window.mnunewgame_Click(); }, // everything hidden again
        [&] { m_game->guess(QStringLiteral("Q")); },
    };
    int step = 0;
    for (const auto &change : steps) {
        ++step;
        change();
        const QImage parts = shown(&window);
        repaintWhole(&window);
        const QImage whole = shown(&window);
        QCOMPARE(parts.size(), whole.size());
        QRect differing;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (parts.pixel(x, y) != whole.pixel(x, y))
                    differing |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(differing.isNull(),
                 qPrintable(QStringLiteral("step %1 at %2: device pixels %3,%4 %5x%6 differ")
                                    .arg(step)
                                    .arg(window.devicePixelRatioF())
                                    .arg(differing.x())
                                    .arg(differing.y())
                                    .arg(differing.width())
                                    .arg(differing.height())));
    }
}

// Between whole scales Qt makes the window's buffer its height rounded to device pixels but paints
// only the exact height, leaving the last row unpainted: the menu bar grows until the height is
// whole in device pixels (the platform register's entry 5).
void TestRepaints::theWindowIsWholeInDevicePixels()
{
    const frmWordrop &window = m_game->window;
    const qreal rows = window.height() * window.devicePixelRatioF();
    QVERIFY2(std::abs(rows - std::round(rows)) < 1e-6,
             qPrintable(QStringLiteral("at %1 the window is %2 device pixels high")
                                .arg(window.devicePixelRatioF())
                                .arg(rows)));
}

QTEST_MAIN(TestRepaints)
#include "tst_repaints.moc"
