// The painted window on a scaled screen (QT_SCALE_FACTOR, set by CTest), as the X server shows it
// in device pixels: every line drawn, as wide as the scale; the head a pixel picture; a game
// played to a win and to a loss with real keys.

#include "support/facecolours.h"
#include "support/game.h"
#include "support/layout.h"
#include "support/screen.h"
#include "support/xserver.h"
#include "window/face.h"

#include <QScreen>

#include <cmath>

namespace {

// The window's client area as the X server shows it, in device pixels.
struct DeviceShot
{
    explicit DeviceShot(frmWordrop &window)
    {
        waitUntilPainted(&window);
        image = window.screen()
                        ->grabWindow(window.winId())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
        scale = window.devicePixelRatio();
        origin = QPointF(window.centralWidget()->mapTo(&window, QPoint(0, 0))) * scale;
        ink = window.palette().color(QPalette::WindowText).rgb() | 0xff000000;
    }

    // Device pixel (x, y) of the client area.
    QRgb at(int x, int y) const
    {
        const QPoint p(int(std::floor(origin.x() + 1e-6)) + x,
                       int(std::floor(origin.y() + 1e-6)) + y);
        return image.valid(p) ? image.pixel(p) | 0xff000000 : 0;
    }
    bool inked(int x, int y) const { return at(x, y) == ink; }

    QImage image;
    qreal scale = 1;
    QPointF origin;
    QRgb ink = 0;
};

// The device pixels that a client-area coordinate in device-independent pixels starts at.
int device(int pixel, qreal scale)
{
    return int(std::floor(pixel * scale + 1e-6));
}

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_game = std::make_unique<Game>("abate"); }
    void cleanup() { m_game.reset(); }

    void straightLinesShowWholeAndAsWideAsTheScale_data();
    void straightLinesShowWholeAndAsWideAsTheScale();
    void slantingLinesShowAsWideAsTheScale();
    void theGallowsHoldsTogether();
    void theHeadIsAPixelPicture();
    void aGameIsWonAndLostWithRealKeys();

private:
    void showWholeFigure();

    int m_width = 1; // the lines' width in device pixels
    std::unique_ptr<Game> m_game;
};

void TestScaling::initTestCase()
{
    xserver::requireX11();
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    QVERIFY2(scale > 1, "run with QT_SCALE_FACTOR above 1");
    m_width = std::max(1, qRound(scale));
}

void TestScaling::showWholeFigure()
{
    for (const char *wrong : { "C", "D", "F", "G", "H" })
        m_game->guess(QString::fromLatin1(wrong));
    QCOMPARE(m_game->figure(), 5);
    m_game->window.LneRightLeg->show(); // the sixth part without ending the game
}

void TestScaling::straightLinesShowWholeAndAsWideAsTheScale_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<QList<int>>("meets"); // where other lines or the head meet it, along it
    QTest::newRow("Line9 (base)") << expected::line("Line9") << QList<int> { 112 };
    QTest::newRow("Line1 (upright)") << expected::line("Line1") << QList<int> { 24, 216 };
    QTest::newRow("Line7 (beam)") << expected::line("Line7") << QList<int> { 112, 200 };
    QTest::newRow("Line8 (rope)") << expected::line("Line8") << QList<int> { 24, 48 };
    for (const expected::Line &line : expected::kUnderlines)
        QTest::newRow(line.name) << line.pixels << QList<int> {};
    QTest::newRow("LneBody") << expected::line("LneBody") << QList<int> { 80, 88, 144 };
}

// Along the whole line, every device pixel across it is inked over exactly the line's width, at
// the same place; the ends reach the scaled end points.
void TestScaling::straightLinesShowWholeAndAsWideAsTheScale()
{
    QFETCH(QLine, line);
    QFETCH(QList<int>, meets);
    showWholeFigure();
    const DeviceShot shot(m_game->window);
    const bool across = line.dy() == 0; // a horizontal line: measured down each column
    const int from = device(
            across ? std::min(line.x1(), line.x2()) : std::min(line.y1(), line.y2()), shot.scale);
    const int to
            = device((across ? std::max(line.x1(), line.x2()) : std::max(line.y1(), line.y2())) + 1,
                     shot.scale)
              - 1;
    const int at = device(across ? line.y1() : line.x1(), shot.scale);
    const auto meeting = [&](int along) {
        for (const int where : meets) {
            if (along >= device(where, shot.scale) - m_width
                && along <= device(where + 1, shot.scale) + m_width)
                return true;
        }
        return false;
    };
    for (int along = from; along <= to; ++along) {
        if (meeting(along))
            continue;
        int first = -1, count = 0;
        for (int d = at - 2; d <= at + m_width + 2; ++d) {
            if (across ? shot.inked(along, d) : shot.inked(d, along)) {
                if (first < 0)
                    first = d;
                ++count;
            }
        }
        QVERIFY2(count == m_width && first == at,
                 qPrintable(QStringLiteral("%1 inked pixels from %2 at %3 along, wanted %4 from %5")
                                    .arg(count)
                                    .arg(first)
                                    .arg(along)
                                    .arg(m_width)
                                    .arg(at)));
    }
    // Nothing of it beyond its ends but what it meets there.
    if (!meeting(to + m_width + 1))
        QVERIFY(!(across ? shot.inked(to + 2, at) : shot.inked(at, to + 2)));
}

// A slanting line is inked at every step along its longer axis, over about the line's width.
void TestScaling::slantingLinesShowAsWideAsTheScale()
{
    showWholeFigure();
    const DeviceShot shot(m_game->window);
    for (size_t part = 1; part < expected::kFigureLines.size(); ++part) {
        const QLine line = expected::kFigureLines[part].pixels;
        const QPointF from = (QPointF(line.p1()) + QPointF(0.5, 0.5)) * shot.scale;
        const QPointF to = (QPointF(line.p2()) + QPointF(0.5, 0.5)) * shot.scale;
        const int steps = int(std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())));
        const bool xMajor = std::abs(line.dx()) >= std::abs(line.dy());
        for (int i = 3 * m_width; i <= steps - 3 * m_width; ++i) { // the ends meet other lines
            const QPointF p = from + (to - from) * (double(i) / steps);
            int count = 0;
            for (int d = -2 * m_width; d <= 2 * m_width; ++d) {
                const int x = int(std::floor(p.x())) + (xMajor ? 0 : d);
                const int y = int(std::floor(p.y())) + (xMajor ? d : 0);
                count += shot.inked(x, y);
            }
            QVERIFY2(count >= m_width && count <= m_width + 1,
                     qPrintable(QStringLiteral("%1: %2 inked pixels at step %3")
                                        .arg(QLatin1StringView(expected::kFigureLines[part].name))
                                        .arg(count)
                                        .arg(i)));
        }
    }
}

// Where lines meet at the scale, they still meet: upright and base, upright and beam, beam and
// rope.
void TestScaling::theGallowsHoldsTogether()
{
    const DeviceShot shot(m_game->window);
    const qreal s = shot.scale;
    // The upright's foot stands on the base, its top on the beam.
    QVERIFY(shot.inked(device(112, s), device(216, s) - 1)
            && shot.inked(device(112, s), device(216, s)));
    QVERIFY(shot.inked(device(112, s), device(24, s))
            && shot.inked(device(112, s) + m_width, device(24, s)));
    // The beam reaches the rope, which hangs from it.
    QVERIFY(shot.inked(device(200, s), device(24, s))
            && shot.inked(device(200, s), device(24, s) + m_width));
}

// Each pixel of the face's map shows as a square of its colour: whole device pixels at an integer
// scale, and between whole scales at least the middle of every square.
void TestScaling::theHeadIsAPixelPicture()
{
    m_game->guess(QStringLiteral("C"));
    const DeviceShot shot(m_game->window);
    const qreal s = shot.scale;
    const bool whole = s == std::floor(s);
    const QRgb background = m_game->window.palette().color(QPalette::Button).rgb() | 0xff000000;
    const QPoint head = expected::rect("imgHead").topLeft();
    const int left = device(head.x(), s), top = device(head.y(), s);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char symbol = face::kLarge[size_t(y)][size_t(x)];
            const QRgb argb = expected::faceArgb(symbol);
            const QRgb wanted = qAlpha(argb) == 0 ? background : argb;
            // Whole scales: every device pixel of the square. Otherwise its middle pixel, where
            // the pixels around have the same colour.
            const auto same = [&](int dx, int dy) {
                const int nx = x + dx, ny = y + dy;
                return nx < 0 || ny < 0 || nx > 31 || ny > 31
                       || face::kLarge[size_t(ny)][size_t(nx)] == symbol;
            };
            if (!whole
                && !(same(-1, -1) && same(0, -1) && same(1, -1) && same(-1, 0) && same(1, 0)
                     && same(-1, 1) && same(0, 1) && same(1, 1)))
                continue;
            const int size = whole ? int(s) : 1;
            for (int dy = 0; dy < size; ++dy) {
                for (int dx = 0; dx < size; ++dx) {
                    const int px = whole ? left + x * size + dx : left + int((x + 0.5) * s);
                    const int py = whole ? top + y * size + dy : top + int((y + 0.5) * s);
                    QVERIFY2(shot.at(px, py) == wanted,
                             qPrintable(QStringLiteral("face pixel %1, %2 ('%3') shows #%4")
                                                .arg(x)
                                                .arg(y)
                                                .arg(symbol)
                                                .arg(shot.at(px, py) & 0xffffff, 6, 16)));
                }
            }
        }
    }
}

void TestScaling::aGameIsWonAndLostWithRealKeys()
{
    xserver::focus(&m_game->window);
    QTRY_VERIFY(m_game->window.txtGuess->hasFocus());
    xserver::key({ "a", "Return", "b", "Return", "t", "Return", "q", "Return", "e", "Return" });
    QTRY_COMPARE(m_game->titles(), QStringList { "We have a winner!" });
    QCOMPARE(m_game->cells(), QStringLiteral("ABATE"));
    QCOMPARE(m_game->window.lbltotal->caption(), QStringLiteral("5"));

    m_game->services.nextWord("happy");
    xserver::key({ "ctrl+n" });
    QTRY_COMPARE(m_game->window.lbl1[0]->caption(), QStringLiteral("H"));
    for (const char *wrong : { "c", "d", "e", "f", "g", "i" })
        xserver::key({ QString::fromLatin1(wrong), QStringLiteral("Return") });
    QTRY_COMPARE(m_game->titles(), (QStringList { "We have a winner!", "You lost!" }));
    QCOMPARE(m_game->figure(), 6);
    QCOMPARE(m_game->cells(), QStringLiteral("HAPPY"));
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
