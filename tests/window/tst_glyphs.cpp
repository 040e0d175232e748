// Every character a label shows is whole: each letter in the wrong-letters box and in the cells,
// the numbers in the total box, the fixed captions, the longest row of wrong letters a game can
// make. The window is rendered at the device pixel ratio CTest sets (QT_SCALE_FACTOR), and the
// ink a label shows is compared with the same text drawn where nothing clips it.

#include "support/game.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The window in device pixels.
QImage render(frmWordrop &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixels where two renderings differ, or where a picture differs from its background.
QRect inkBounds(const QImage &a, const QImage &b, const QRect &area, int *count)
{
    QRect bounds;
    *count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(a.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(a.width() - 1, area.right()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                bounds |= QRect(x, y, 1, 1);
                ++*count;
            }
        }
    }
    return bounds;
}

QString describe(const QRect &r, int count)
{
    return QStringLiteral("%1x%2 (%3 pixels)").arg(r.width()).arg(r.height()).arg(count);
}

} // namespace

class TestGlyphs : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_game = std::make_unique<Game>("abate"); }
    void cleanup() { m_game.reset(); }

    void everyCharacterShowsWhole_data();
    void everyCharacterShowsWhole();

private:
    Label *label(const QString &name, int index) const;

    std::unique_ptr<Game> m_game;
};

Label *TestGlyphs::label(const QString &name, int index) const
{
    if (index >= 0)
        return m_game->window.lbl1[size_t(index)];
    return m_game->window.centralWidget()->findChild<Label *>(name);
}

void TestGlyphs::everyCharacterShowsWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letter(QChar::fromLatin1(c));
        QTest::addRow("lblwrong %c", c) << "lblwrong" << -1 << letter;
        for (int cell = 0; cell < 5; ++cell)
            QTest::addRow("lbl1(%d) %c", cell, c) << "lbl1" << cell << letter;
    }
    // Six different letters, the most a game can have wrong: the widest of them, and J between
    // two straight ones.
    QTest::newRow("lblwrong WMQOGD") << "lblwrong" << -1 << "WMQOGD";
    QTest::newRow("lblwrong MWQGOC") << "lblwrong" << -1 << "MWQGOC";
    QTest::newRow("lblwrong IJL") << "lblwrong" << -1 << "IJL";
    for (int total = 0; total <= 10; ++total)
        QTest::addRow("lbltotal %d", total) << "lbltotal" << -1 << QString::number(total);
    QTest::newRow("lbltot") << "lbltot" << -1 << "Total  Guesses:";
    QTest::newRow("lblwro") << "lblwro" << -1 << "Wrong Guesses:";
    QTest::newRow("lblguess") << "lblguess" << -1 << "Guess a letter:";
}

// The ink the label shows over what it shows without its caption, against the caption drawn in
// the label's font, alignment and width, unclipped, at the same fraction of a device pixel: the
// same height and width, or something is cut off at an edge. Nothing outside the label changes
// either.
void TestGlyphs::everyCharacterShowsWhole()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, caption);
    frmWordrop &window = m_game->window;
    Label *element = label(name, index);
    QVERIFY(element);
    const qreal scale = window.devicePixelRatioF();

    element->setCaption(QString());
    element->setVisible(index < 0);
    const QImage without = render(window);
    element->setCaption(caption);
    element->show();
    const QImage with = render(window);

    const QRect place(element->mapTo(&window, QPoint(0, 0)), element->size());
    const QRect device = QRectF(QPointF(place.topLeft()) * scale, QSizeF(place.size()) * scale)
                                 .toAlignedRect()
                                 .adjusted(-4, -4, 4, 4);
    int shownCount = 0;
    const QRect shown = inkBounds(with, without, device, &shownCount);
    QVERIFY2(!shown.isNull(), "the caption shows nothing");
    int outsideCount = 0;
    inkBounds(with, without, QRect(QPoint(0, 0), with.size()), &outsideCount);
    QCOMPARE(outsideCount, shownCount); // only the label's own pixels changed

    // The same text with nothing to clip it, its box at the same fraction of a device pixel
    // down, and across at each sixteenth of one: the text's place across is a fraction of its
    // own width, and glyphs are placed at fractions of a pixel across.
    const QPointF origin
            = QPointF(element->mapTo(&window, element->contentsRect().topLeft())) * scale;
    const qreal down = origin.y() - std::floor(origin.y());
    const QSize room = (QSizeF(element->size()) * scale).toSize() + QSize(40, 40);
    QImage blank(room, QImage::Format_RGB32);
    blank.setDevicePixelRatio(scale);
    blank.fill(element->autoFillBackground()
                       ? element->palette().color(element->backgroundRole())
                       : window.centralWidget()->palette().color(QPalette::Button));
    QString drawn;
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
        QImage free = blank;
        {
            QPainter painter(&free);
            painter.setFont(element->font());
            painter.setPen(element->palette().color(element->foregroundRole()));
            const QPointF at = (QPointF(20 + sixteenth / 16.0, 20 + down)) / scale;
            painter.drawText(QRectF(at, QSizeF(element->contentsRect().size())),
                             int(element->alignment()) | Qt::TextWordWrap | Qt::TextDontClip,
                             caption);
        }
        int wholeCount = 0;
        const QRect whole = inkBounds(free, blank, QRect(QPoint(0, 0), free.size()), &wholeCount);
        if (shown.size() == whole.size())
            return;
        drawn += QLatin1StringView(drawn.isEmpty() ? "" : ", ") + describe(whole, wholeCount);
    }
    QFAIL(qPrintable(QStringLiteral("%1 at %2 shows %3, drawn whole %4")
                             .arg(caption)
                             .arg(scale)
                             .arg(describe(shown, shownCount), drawn)));
}

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
