// The window's own lines at the device pixel ratio CTest sets (QT_SCALE_FACTOR, on weston's 2
// too): the
// menu bar's bottom line in one piece across the bar and nowhere else, and each sunken box's two
// bottom rows, its outer highlight under its inner one. Between whole scales the bar's line broke
// at its items' edges, stood a second time above itself under the items of a grown bar, and a box
// lost its outer row; with Qt 6.8, whose frame stopped a row short of the box, its inner one.

#include "support/game.h"
#include "support/screen.h"

#include <QMenuBar>
#include <QScreen>

#include <cmath>

namespace {

// The window painted whole, in device pixels: what X11 shows of it too, and what the window's
// buffer on Wayland holds.
QImage painted(QWidget *window)
{
    QCoreApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixel that a window coordinate in device-independent pixels starts at.
int device(int pixel, qreal scale)
{
    return int(std::floor(pixel * scale + 1e-6));
}

} // namespace

class TestBorders : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_game = std::make_unique<Game>("abate"); }
    void cleanup() { m_game.reset(); }

    void theMenuBarLineIsOneLine();
    void sunkenBoxesKeepBothBottomRows_data();
    void sunkenBoxesKeepBothBottomRows();

private:
    std::unique_ptr<Game> m_game;
};

// The rows the bar's far end holds in another colour than the bar's are its line: each of them
// is that colour across the whole bar, at its bottom, and no other row has a run of it.
void TestBorders::theMenuBarLineIsOneLine()
{
    frmWordrop &window = m_game->window;
    waitUntilPainted(&window); // the first paint
    const QImage image = painted(&window);
    const qreal scale = window.devicePixelRatioF();
    const int rows = device(window.menuBar()->height(), scale);
    const int end = image.width() - 1;
    const QRgb background = image.pixel(end, 0);
    QList<int> line;
    for (int y = 0; y < rows; ++y) {
        if (image.pixel(end, y) != background)
            line << y;
    }
    QVERIFY2(!line.isEmpty() && line.last() - line.first() == line.size() - 1
                     && line.last() >= rows - 1 - qCeil(scale),
             qPrintable(QStringLiteral("the line's rows: %1 in a bar of %2")
                                .arg(QString::number(line.value(0)))
                                .arg(rows)));
    const QRgb grey = image.pixel(end, line.first());
    const int longestAllowed = qCeil(2 * scale); // a caption's stroke may touch the colour
    for (int y = 0; y < rows; ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = image.pixel(x, y) == grey ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (line.contains(y))
            QVERIFY2(longest == image.width(),
                     qPrintable(QStringLiteral("row %1 of the line at %2: broken, %3 of %4 "
                                               "pixels in one piece")
                                        .arg(y)
                                        .arg(scale)
                                        .arg(longest)
                                        .arg(image.width())));
        else
            QVERIFY2(longest <= longestAllowed,
                     qPrintable(QStringLiteral("row %1 at %2: a run of %3 pixels of the line's "
                                               "grey above the line")
                                        .arg(y)
                                        .arg(scale)
                                        .arg(longest)));
    }
}

void TestBorders::sunkenBoxesKeepBothBottomRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Total Guesses") << QStringLiteral("lbltotal");
    QTest::newRow("Wrong Guesses") << QStringLiteral("lblwrong");
}

// Up from below the box, down each of several columns: past the client area's background, the
// outer highlight, then the inner one.
void TestBorders::sunkenBoxesKeepBothBottomRows()
{
    QFETCH(QString, name);
    frmWordrop &window = m_game->window;
    m_game->guess(QStringLiteral("Q")); // a letter in Wrong Guesses, a count in Total Guesses
    const auto *box = window.findChild<Label *>(name);
    QVERIFY(box);
    const QImage image = painted(&window);
    const qreal scale = window.devicePixelRatioF();
    const QRect place(box->mapTo(&window, QPoint(0, 0)), box->size());
    const QRgb outer = box->palette().color(QPalette::Light).rgb();
    const QRgb inner = box->palette().color(QPalette::Midlight).rgb();
    const QRgb background
            = image.pixel(device(place.left(), scale), device(place.bottom() + 4, scale));
    for (int x = place.left() + 3; x < place.right() - 2; x += 4) {
        int y = device(place.bottom() + 4, scale);
        while (y > 0 && image.pixel(device(x, scale), y) == background)
            --y;
        const QRgb below = image.pixel(device(x, scale), y);
        const QRgb above = image.pixel(device(x, scale), y - 1);
        QVERIFY2(below == outer && above == inner,
                 qPrintable(QStringLiteral("at %1 down column %2: %3 under %4, wanted %5 under "
                                           "%6")
                                    .arg(scale)
                                    .arg(x)
                                    .arg(below, 6, 16)
                                    .arg(above, 6, 16)
                                    .arg(outer, 6, 16)
                                    .arg(inner, 6, 16)));
    }
}

// Offscreen, or a Wayland client of the compositor that with-weston.sh started, which tells the
// test itself to run offscreen.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland");
    QApplication app(argc, argv);
    TestBorders test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_borders.moc"
