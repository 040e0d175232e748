// The window's layout: its fixed client area, every element's rectangle and line, and the looks of
// the labels (fonts, alignment, backgrounds, borders), as Qt reports them.

#include "support/game.h"
#include "support/layout.h"

#include <QFontInfo>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void clientAreaIsFixedBelowTheMenuBar();
    void opensCentredWithoutAMaximiseBox();
    void everyElementKeepsItsRectangle();
    void everyLineSpansItsEndPoints();
    void fonts_data();
    void fonts();
    void labelLooks_data();
    void labelLooks();

private:
    static QWidget *element(const frmWordrop &w, const char *name, int index);
};

QWidget *TestLayout::element(const frmWordrop &w, const char *name, int index)
{
    if (index >= 0)
        return w.lbl1[size_t(index)];
    return w.findChild<QWidget *>(QLatin1StringView(name));
}

void TestLayout::clientAreaIsFixedBelowTheMenuBar()
{
    Game game;
    frmWordrop &w = game.window;
    const int menuHeight = w.menuBar()->height();
    QVERIFY(menuHeight > 0);
    QCOMPARE(w.centralWidget()->geometry(), QRect(QPoint(0, menuHeight), expected::kClientArea));
    QCOMPARE(w.size(), expected::kClientArea + QSize(0, menuHeight));
    QCOMPARE(w.minimumSize(), w.size());
    QCOMPARE(w.maximumSize(), w.size());

    w.resize(800, 700); // a frame that cannot be resized ignores it
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), expected::kClientArea + QSize(0, menuHeight));
}

void TestLayout::opensCentredWithoutAMaximiseBox()
{
    Game game;
    frmWordrop &w = game.window;
    const QPoint offset = w.geometry().center() - w.screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1, %2 off the centre").arg(offset.x()).arg(offset.y())));
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
}

// Checked after a whole game lost and a new one begun: nothing moves or scales while it runs.
void TestLayout::everyElementKeepsItsRectangle()
{
    Game game;
    for (const char *letter : { "C", "D", "F", "G", "H", "I" })
        game.guess(QString::fromLatin1(letter));
    QTest::keyClick(&game.window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(game.figure(), 0);
    for (const expected::Rect &rect : expected::kRects) {
        const QWidget *shown = element(game.window, rect.name, rect.index);
        QVERIFY2(shown, rect.name);
        QCOMPARE(shown->parentWidget(), game.window.centralWidget());
        QCOMPARE(shown->geometry(), rect.pixels);
    }
}

void TestLayout::everyLineSpansItsEndPoints()
{
    FakeServices services;
    frmWordrop w(services);
    std::vector<expected::Line> lines(expected::kGallows.begin(), expected::kGallows.end());
    lines.insert(lines.end(), expected::kFigureLines.begin(), expected::kFigureLines.end());
    lines.insert(lines.end(), expected::kUnderlines.begin(), expected::kUnderlines.end());
    for (const expected::Line &line : lines) {
        const QLine ends = line.pixels;
        const QRect bounds(QPoint(std::min(ends.x1(), ends.x2()), std::min(ends.y1(), ends.y2())),
                           QPoint(std::max(ends.x1(), ends.x2()), std::max(ends.y1(), ends.y2())));
        QCOMPARE(element(w, line.name, -1)->geometry(), bounds); // both end points inside
    }
}

void TestLayout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("families"); // the face asked for, then its stand-ins
    QTest::addColumn<int>("pixelSize"); // at 96 dots per inch
    QTest::addColumn<bool>("bold");

    const QStringList sansSerif { "MS Sans Serif", "Liberation Sans" };
    const QStringList comic { "Comic Sans MS", "Comic Neue" };
    for (int i = 0; i < 5; ++i)
        QTest::addRow("lbl1(%d)", i) << "lbl1" << i << sansSerif << 18 << true;
    QTest::newRow("lbltotal") << "lbltotal" << -1 << sansSerif << 18 << true;
    QTest::newRow("txtGuess") << "txtGuess" << -1 << sansSerif << 18 << true;
    QTest::newRow("lbltot") << "lbltot" << -1 << comic << 12 << true;
    QTest::newRow("lblwro") << "lblwro" << -1 << comic << 12 << true;
    QTest::newRow("lblguess") << "lblguess" << -1 << comic << 16 << false;
}

void TestLayout::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QStringList, families);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    FakeServices services;
    frmWordrop w(services);
    const QWidget *shown = element(w, qPrintable(name), index);
    const QFontInfo font(shown->font());
    QVERIFY2(families.contains(font.family()), qPrintable(font.family()));
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(shown->font().weight(), bold ? QFont::Bold : QFont::Normal);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
}

void TestLayout::labelLooks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QColor>("background"); // invalid: transparent
    QTest::addColumn<bool>("border");

    const int centred = Qt::AlignHCenter | Qt::AlignTop;
    const QColor transparent;
    const QColor button = QApplication::palette().color(QPalette::Button);
    for (int i = 0; i < 5; ++i)
        QTest::addRow("lbl1(%d)", i) << "lbl1" << i << centred << transparent << false;
    QTest::newRow("lbltot") << "lbltot" << -1 << centred << transparent << false;
    QTest::newRow("lbltotal") << "lbltotal" << -1 << centred << QColor(Qt::white) << true;
    QTest::newRow("lblwro") << "lblwro" << -1 << centred << transparent << false;
    QTest::newRow("lblwrong") << "lblwrong" << -1 << centred << QColor(Qt::white) << true;
    QTest::newRow("lblguess") << "lblguess" << -1 << int(Qt::AlignLeft | Qt::AlignTop) << button
                              << false;
}

void TestLayout::labelLooks()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(int, alignment);
    QFETCH(QColor, background);
    QFETCH(bool, border);

    FakeServices services;
    frmWordrop w(services);
    const auto *label = qobject_cast<const Label *>(element(w, qPrintable(name), index));
    QVERIFY(label);
    QCOMPARE(int(label->alignment()), alignment);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->indent(), 0);
    QCOMPARE(label->margin(), 0);
    QCOMPARE(label->autoFillBackground(), background.isValid());
    if (background.isValid())
        QCOMPARE(label->palette().color(label->backgroundRole()), background);
    QCOMPARE(label->palette().color(label->foregroundRole()),
             QApplication::palette().color(QPalette::ButtonText));
    QCOMPARE(label->frameShape(), border ? QFrame::WinPanel : QFrame::NoFrame);
    if (border)
        QCOMPARE(label->frameShadow(), QFrame::Sunken);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
