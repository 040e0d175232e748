// The painted window as the X server shows it: the gallows, the underlines, the figure part by
// part, the head's face, the letters and the two bordered boxes, at the places of the layout.

#include "support/facecolours.h"
#include "support/game.h"
#include "support/layout.h"
#include "support/screen.h"
#include "support/xserver.h"
#include "window/face.h"

#include <QMenuBar>
#include <QProcess>

#include <set>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of a horizontal or vertical line, both ends included.
PixelSet straightLine(QLine line)
{
    PixelSet pixels;
    const QRect span = QRect(line.p1(), line.p2()).normalized();
    for (int y = span.top(); y <= span.bottom(); ++y) {
        for (int x = span.left(); x <= span.right(); ++x)
            pixels.insert({ x, y });
    }
    return pixels;
}

// The client area as shown, in client coordinates.
struct Shot
{
    explicit Shot(frmWordrop &window)
        : image(grabFromScreen(&window))
        , origin(window.centralWidget()->mapTo(&window, QPoint(0, 0)))
        , ink(window.palette().color(QPalette::WindowText).rgb())
        , background(window.palette().color(QPalette::Button).rgb())
    { }

    QRgb at(int x, int y) const { return image.pixel(origin + QPoint(x, y)) | 0xff000000; }
    bool inked(int x, int y) const { return at(x, y) == ink; }
    bool dark(int x, int y) const { return qGray(at(x, y)) < 128; }

    // Walks a line along its longer axis and says what is wrong with it, if anything. Drawn:
    // each step has the line's colour within a pixel across, and a slanting line has exactly one
    // such pixel away from its ends (one pixel wide). Not drawn: no step has it, the `skipEnds`
    // steps at either end excepted.
    QString lineFault(QLine line, bool wanted, int skipEnds = 0) const
    {
        const int steps = std::max(std::abs(line.dx()), std::abs(line.dy()));
        const bool xMajor = std::abs(line.dx()) >= std::abs(line.dy());
        const bool slanting = line.dx() != 0 && line.dy() != 0;
        for (int i = skipEnds; i <= steps - skipEnds; ++i) {
            const double t = double(i) / steps;
            const int x = qRound(line.x1() + t * line.dx());
            const int y = qRound(line.y1() + t * line.dy());
            int near = 0;
            for (int d = -1; d <= 1; ++d)
                near += inked(xMajor ? x : x + d, xMajor ? y + d : y);
            const QString where = QStringLiteral(" at (%1, %2)").arg(x).arg(y);
            if (wanted && near == 0)
                return QStringLiteral("missing") + where;
            if (!wanted && near > 0)
                return QStringLiteral("drawn") + where;
            if (wanted && slanting && i >= 3 && i <= steps - 3 && near != 1)
                return QStringLiteral("%1 pixels wide").arg(near) + where;
        }
        return {};
    }

    // The pixels of the line's colour inside `area`, in client coordinates.
    PixelSet inkIn(QRect area) const
    {
        PixelSet pixels;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (inked(x, y))
                    pixels.insert({ x, y });
            }
        }
        return pixels;
    }

    QImage image;
    QPoint origin;
    QRgb ink;
    QRgb background;
};

// Around the gallows and the figure, and the row of cells: nothing else is painted there.
constexpr QRect kFigureArea { 60, 5, 205, 230 };
constexpr QRect kCellRow { 95, 236, 285, 50 };

PixelSet gallows()
{
    PixelSet all;
    for (const expected::Line &line : expected::kGallows)
        all.merge(straightLine(line.pixels));
    return all;
}

PixelSet underlines()
{
    PixelSet all;
    for (const expected::Line &line : expected::kUnderlines)
        all.merge(straightLine(line.pixels));
    return all;
}

QString describe(const PixelSet &pixels)
{
    QStringList points;
    for (const auto &[x, y] : pixels) {
        if (points.size() == 8) {
            points << QStringLiteral("...");
            break;
        }
        points << QStringLiteral("(%1, %2)").arg(x).arg(y);
    }
    return points.join(u' ');
}

// Compares what is there with what should be, naming the first pixels that differ.
bool samePixels(const PixelSet &shown, const PixelSet &wanted, QString *difference)
{
    PixelSet extra, missing;
    std::set_difference(shown.begin(), shown.end(), wanted.begin(), wanted.end(),
                        std::inserter(extra, extra.end()));
    std::set_difference(wanted.begin(), wanted.end(), shown.begin(), shown.end(),
                        std::inserter(missing, missing.end()));
    *difference = QStringLiteral("painted but not wanted: %1; wanted but not painted: %2")
                          .arg(describe(extra), describe(missing));
    return extra.empty() && missing.empty();
}

} // namespace

class TestDrawing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { xserver::requireX11(); }
    void init() { m_game = std::make_unique<Game>("abate"); }
    void cleanup() { m_game.reset(); }

    void clientAreaIsFixedBelowTheMenuBar();
    void windowIconHasBothSizes();
    void atTheStartOnlyTheGallowsAndUnderlinesShow();
    void eachWrongGuessShowsTheNextPart();
    void newGameClearsTheFigureAndTheCells();
    void headShowsTheFaceWithItsBackgroundAround();
    void revealedLettersStandCentredAboveTheirUnderlines();
    void boxesAreWhiteWithASunkenBorder_data();
    void boxesAreWhiteWithASunkenBorder();
    void headingsShowOneWordALine_data();
    void headingsShowOneWordALine();
    void focusOnEnterIsVisible();

private:
    void guessWrong(int count);
    void checkFigure(const Shot &shot, int shown);

    std::unique_ptr<Game> m_game;
};

void TestDrawing::guessWrong(int count)
{
    static const char *const wrong[] = { "C", "D", "F", "G", "H", "I" };
    const int before = m_game->figure();
    for (int i = before; i < before + count; ++i)
        m_game->guess(QString::fromLatin1(wrong[i]));
    QCOMPARE(m_game->figure(), before + count);
}

void TestDrawing::clientAreaIsFixedBelowTheMenuBar()
{
    frmWordrop &w = m_game->window;
    const Shot shot(w);
    const int menuHeight = w.menuBar()->height();
    QCOMPARE(shot.origin, QPoint(0, menuHeight));
    QCOMPARE(shot.image.size(), expected::kClientArea + QSize(0, menuHeight));
    // The beam lies 24 pixels below the menu bar, across the whole of its width.
    QVERIFY(shot.inked(112, 24) && shot.inked(200, 24));
    QVERIFY(!shot.inked(150, 23) && !shot.inked(150, 25));

    // The window manager is told that the frame has one size only.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(w.winId()),
                                           QStringLiteral("WM_NORMAL_HINTS") });
    QVERIFY(xprop.waitForFinished(10000));
    const QString hints = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const QString size = QStringLiteral("%1 by %2")
                                 .arg(expected::kClientArea.width())
                                 .arg(expected::kClientArea.height() + menuHeight);
    QVERIFY2(hints.contains(QStringLiteral("minimum size: ") + size)
                     && hints.contains(QStringLiteral("maximum size: ") + size),
             qPrintable(hints));
}

// The title bar and the task switcher take the size they need from the window's icon property.
void TestDrawing::windowIconHasBothSizes()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::number(m_game->window.winId()),
                  QStringLiteral("_NET_WM_ICON") });
    QVERIFY(xprop.waitForFinished(10000));
    const QString icon = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QVERIFY2(icon.contains(QStringLiteral("Icon (32 x 32)"))
                     && icon.contains(QStringLiteral("Icon (16 x 16)")),
             qPrintable(icon.left(200)));
}

void TestDrawing::atTheStartOnlyTheGallowsAndUnderlinesShow()
{
    const Shot shot(m_game->window);
    QString difference;
    QVERIFY2(samePixels(shot.inkIn(kFigureArea), gallows(), &difference), qPrintable(difference));
    // The hidden cells show nothing of themselves: not even a dark pixel beside the underlines.
    QVERIFY2(samePixels(shot.inkIn(kCellRow), underlines(), &difference), qPrintable(difference));
    for (int y = kCellRow.top(); y <= kCellRow.bottom(); ++y) {
        for (int x = kCellRow.left(); x <= kCellRow.right(); ++x) {
            if (!underlines().count({ x, y }))
                QCOMPARE(shot.at(x, y), shot.background);
        }
    }
}

// The first part is the head, the others the lines of the figure.
void TestDrawing::checkFigure(const Shot &shot, int shown)
{
    const QRect head = expected::rect("imgHead");
    const bool headDrawn = shot.at(head.left() + 16, head.top() + 10) == expected::faceArgb('Y');
    QVERIFY2(headDrawn == (shown >= 1), qPrintable(QStringLiteral("head, %1 shown").arg(shown)));
    for (int part = 2; part <= 1 + int(expected::kFigureLines.size()); ++part) {
        const expected::Line &line = expected::kFigureLines[size_t(part - 2)];
        const bool wanted = part <= shown;
        // A hidden part shows nothing, except next to its ends, where it meets the body or head.
        const QString fault = shot.lineFault(line.pixels, wanted, wanted ? 0 : 2);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 %2 after %3 wrong guesses")
                                                     .arg(QLatin1StringView(line.name), fault)
                                                     .arg(shown)));
    }
    QString difference;
    PixelSet figure = gallows();
    if (shown >= 2)
        figure.merge(straightLine(expected::line("LneBody"))); // exact
    if (shown < 3) { // nothing but the gallows, the body and the head's outline
        PixelSet painted = shot.inkIn(kFigureArea);
        if (shown >= 1) { // the head is checked pixel by pixel elsewhere
            for (PixelSet *set : { &painted, &figure }) {
                for (auto it = set->begin(); it != set->end();)
                    it = head.contains(it->first, it->second) ? set->erase(it) : std::next(it);
            }
        }
        QVERIFY2(samePixels(painted, figure, &difference), qPrintable(difference));
    }
}

void TestDrawing::eachWrongGuessShowsTheNextPart()
{
    checkFigure(Shot(m_game->window), 0);
    for (int shown = 1; shown <= 6; ++shown) {
        guessWrong(1);
        checkFigure(Shot(m_game->window), shown);
    }
    // The body ends a pixel below where the legs leave it.
    const Shot whole(m_game->window);
    QVERIFY(whole.inked(200, 145) && !whole.inked(200, 146));
}

void TestDrawing::newGameClearsTheFigureAndTheCells()
{
    guessWrong(6); // lost: every cell shows its letter
    QRect aboveUnderline = expected::rect("lbl1", 0);
    aboveUnderline.setBottom(expected::kUnderlines[0].pixels.y1() - 1);
    QVERIFY(!Shot(m_game->window).inkIn(aboveUnderline).empty());
    QTest::keyClick(&m_game->window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_game->figure(), 0);
    const Shot shot(m_game->window);
    QString difference;
    QVERIFY2(samePixels(shot.inkIn(kFigureArea), gallows(), &difference), qPrintable(difference));
    QVERIFY2(samePixels(shot.inkIn(kCellRow), underlines(), &difference), qPrintable(difference));
}

void TestDrawing::headShowsTheFaceWithItsBackgroundAround()
{
    guessWrong(1);
    const Shot shot(m_game->window);
    const QPoint head = expected::rect("imgHead").topLeft();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char symbol = face::kLarge[size_t(y)][size_t(x)];
            const QRgb argb = expected::faceArgb(symbol);
            const QRgb wanted
                    = qAlpha(argb) == 0 ? shot.background : argb; // the window shows through
            const QRgb got = shot.at(head.x() + x, head.y() + y);
            QVERIFY2(got == wanted, qPrintable(QStringLiteral("face pixel %1, %2 ('%3') is #%4")
                                                       .arg(x)
                                                       .arg(y)
                                                       .arg(symbol)
                                                       .arg(got & 0xffffff, 6, 16)));
        }
    }
    // The rope reaches the head's top edge, the body leaves from below its bottom edge.
    QVERIFY(shot.inked(200, 47));
}

void TestDrawing::revealedLettersStandCentredAboveTheirUnderlines()
{
    m_game->guess(QStringLiteral("A")); // a.a..: cells 0 and 2
    QCOMPARE(m_game->cells(), QStringLiteral("A.A.."));
    const Shot shot(m_game->window);
    for (int cell = 0; cell < 5; ++cell) {
        const QRect rect = expected::rect("lbl1", cell);
        const QLine underline = expected::kUnderlines[size_t(cell)].pixels;
        QRect letter; // the bounding box of the cell's dark pixels, the underline apart
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (y != underline.y1() && shot.dark(x, y))
                    letter |= QRect(x, y, 1, 1);
            }
        }
        const bool revealed = cell == 0 || cell == 2;
        QCOMPARE(!letter.isNull(), revealed);
        if (revealed) {
            QVERIFY2(letter.bottom() < underline.y1() && letter.top() >= rect.top(),
                     qPrintable(QStringLiteral("rows %1 to %2")
                                        .arg(letter.top())
                                        .arg(letter.bottom())));
            QVERIFY(letter.height() >= 10); // an 18-pixel font's capital
            const int offCentre = letter.left() + letter.right() - (rect.left() + rect.right());
            QVERIFY2(std::abs(offCentre) <= 2, qPrintable(QString::number(offCentre)));
        }
        for (int x = underline.x1(); x <= underline.x2(); ++x)
            QVERIFY(shot.inked(x, underline.y1()));
    }
}

void TestDrawing::boxesAreWhiteWithASunkenBorder_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("wrongGuesses");
    QTest::newRow("total, 0") << expected::rect("lbltotal") << 0;
    QTest::newRow("wrong letters, empty") << expected::rect("lblwrong") << 0;
    QTest::newRow("wrong letters, full") << expected::rect("lblwrong") << 5;
}

// The border lies inside the label's rectangle: darker above and to the left, lighter below and
// to the right, the way a sunken edge is lit from the top left. Inside it the box is white.
void TestDrawing::boxesAreWhiteWithASunkenBorder()
{
    QFETCH(QRect, box);
    QFETCH(int, wrongGuesses);
    guessWrong(wrongGuesses);
    const Shot shot(m_game->window);
    const int backgroundGray = qGray(shot.background);
    const int midX = box.center().x(), midY = box.center().y();
    const int top = qGray(shot.at(midX, box.top())), left = qGray(shot.at(box.left(), midY));
    const int bottom = qGray(shot.at(midX, box.bottom())),
              right = qGray(shot.at(box.right(), midY));
    QVERIFY2(top < backgroundGray && left < backgroundGray,
             qPrintable(QStringLiteral("%1 %2").arg(top).arg(left)));
    QVERIFY2(bottom > top && right > left,
             qPrintable(QStringLiteral("%1 %2").arg(bottom).arg(right)));
    QVERIFY(qGray(shot.at(midX, box.top() + 1)) < backgroundGray); // two pixels deep
    QVERIFY(qGray(shot.at(box.left() + 1, midY)) < backgroundGray);
    // Just outside: the window's background colour.
    QCOMPARE(shot.at(midX, box.top() - 1), shot.background);
    QCOMPARE(shot.at(box.left() - 1, midY), shot.background);
    QCOMPARE(shot.at(midX, box.bottom() + 1), shot.background);
    QCOMPARE(shot.at(box.right() + 1, midY), shot.background);
    // White inside the border, wherever the caption leaves it.
    QCOMPARE(shot.at(box.left() + 2, box.top() + 2), 0xffffffffu);
    QCOMPARE(shot.at(box.right() - 2, box.bottom() - 2), 0xffffffffu);
    // The border is whole, whatever the caption: the letters stay inside it.
    for (int x = box.left() + 2; x <= box.right() - 2; ++x) {
        QCOMPARE(shot.at(x, box.top()), shot.at(midX, box.top()));
        QCOMPARE(shot.at(x, box.bottom()), shot.at(midX, box.bottom()));
    }
}

void TestDrawing::headingsShowOneWordALine_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("centred");
    QTest::newRow("Total  Guesses:") << expected::rect("lbltot") << 2 << true;
    QTest::newRow("Wrong Guesses:") << expected::rect("lblwro") << 2 << true;
    QTest::newRow("Guess a letter:") << expected::rect("lblguess") << 1 << false;
}

// The text rows of a heading: bands of rows with dark pixels, each centred as its label says.
void TestDrawing::headingsShowOneWordALine()
{
    QFETCH(QRect, rect);
    QFETCH(int, lines);
    QFETCH(bool, centred);
    const Shot shot(m_game->window);
    QList<QRect> bands;
    bool inBand = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        QRect row;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (shot.dark(x, y))
                row |= QRect(x, y, 1, 1);
        }
        if (row.isNull()) {
            inBand = false;
        } else if (inBand) {
            bands.last() |= row;
        } else {
            bands << row;
            inBand = true;
        }
    }
    // A band taller than a gap between lines would be two lines run together; the dots of the
    // colons and the i's make extra small bands, so count the bands of a letter's height.
    bands.removeIf([](const QRect &band) { return band.height() < 5; });
    QCOMPARE(bands.size(), lines);
    QVERIFY2(bands.first().top() - rect.top() <= 6, "the text starts at the top");
    for (const QRect &band : bands) {
        QVERIFY(band.left() > rect.left() && band.right() < rect.right()); // whole words fit
        if (centred) {
            const int offCentre = band.left() + band.right() - (rect.left() + rect.right());
            QVERIFY2(std::abs(offCentre) <= 2, qPrintable(QString::number(offCentre)));
        } else {
            QVERIFY(band.left() - rect.left() <= 2);
        }
    }
}

// Tab moves the focus to ENTER, and the screen shows it: a dotted outline inside the button,
// gone again once the focus is back in the box.
void TestDrawing::focusOnEnterIsVisible()
{
    frmWordrop &w = m_game->window;
    xserver::focus(&w);
    QTRY_VERIFY(w.txtGuess->hasFocus());
    const QRect button = w.cmdEnter->geometry();
    const auto changedIn = [&button](const Shot &a, const Shot &b, QRect *bounds) {
        int count = 0;
        for (int y = button.top(); y <= button.bottom(); ++y) {
            for (int x = button.left(); x <= button.right(); ++x) {
                if (a.at(x, y) != b.at(x, y)) {
                    ++count;
                    if (bounds)
                        *bounds |= QRect(x, y, 1, 1);
                }
            }
        }
        return count;
    };
    const Shot before(w);
    xserver::keyAndSettle({ QStringLiteral("Tab") });
    QVERIFY(w.cmdEnter->hasFocus());
    const Shot focused(w);
    QRect outline;
    const int changed = changedIn(before, focused, &outline);
    QVERIFY2(changed > 0, "ENTER looks the same with the focus");
    QVERIFY(button.adjusted(2, 2, -2, -2).contains(outline));
    QVERIFY(outline.width() >= button.width() / 2 && outline.height() >= button.height() / 2);
    QVERIFY(changed <= 2 * (outline.width() + outline.height())); // an outline, not an area

    xserver::keyAndSettle({ QStringLiteral("Tab") });
    QVERIFY(w.txtGuess->hasFocus());
    QCOMPARE(changedIn(before, Shot(w), nullptr), 0);
}

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
