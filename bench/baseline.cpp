/*
 * Builds and shows the whole window in one constructor, from literal coordinates. A client widget
 * of fixed size holds the lines, the head picture, the labels, the guess box and the button; two
 * lambdas supply the fonts and the labels. The order of creation is part of the result:
 * bench/samewindow.cpp lists the children in that order, and later siblings lie above earlier
 * ones. Size, position, show and focus come last, since they depend on the finished content.
 */
#include "baseline.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// A one-pixel line between two points of its parent, drawn in the window-text colour.
class Line : public QWidget
{
public:
    Line(QPoint a, QPoint b, QWidget *parent)
        : QWidget(parent)
    {
        const QPoint topLeft(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
        // A QRect made from two corners includes both, so a level line still has a height: 72,216
        // to 152,216 gives 81 by 1 pixels.
        setGeometry(QRect(topLeft, QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
        // Kept relative to the widget and in its own direction, so a rising line stays rising:
        // 152,112 to 200,88 becomes 0,24 to 48,0.
        m_line = QLine(a - topLeft, b - topLeft);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
        painter.drawLine(m_line);
    }

private:
    QLine m_line;
};

} // namespace

Baseline::Baseline()
{
    setWindowTitle(QStringLiteral(" Wordrop"));
    const QPixmap head(QStringLiteral(":/icons/32x32/wordrop.png"));
    QIcon icon(head);
    icon.addFile(QStringLiteral(":/icons/16x16/wordrop.png"));
    setWindowIcon(icon);
    auto *client = new QWidget(this);
    client->setFixedSize(473, 363);
    client->setBackgroundRole(QPalette::Button);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    // The gallows, the figure (hidden until a wrong guess) and the underlines of the cells.
    const int lines[14][5]
            = { { 72, 216, 152, 216, 1 },  { 112, 24, 112, 216, 1 },  { 112, 24, 200, 24, 1 },
                { 200, 24, 200, 48, 1 },   { 200, 80, 200, 145, 0 },  { 152, 112, 200, 88, 0 },
                { 200, 88, 256, 112, 0 },  { 168, 192, 200, 144, 0 }, { 200, 144, 232, 192, 0 },
                { 104, 272, 144, 272, 1 }, { 160, 272, 200, 272, 1 }, { 216, 272, 256, 272, 1 },
                { 272, 272, 312, 272, 1 }, { 328, 272, 368, 272, 1 } };
    // The last number is the visibility. An explicit hide outlasts the window's show(), which
    // brings up the other children.
    for (const auto &l : lines)
        (new Line({ l[0], l[1] }, { l[2], l[3] }, client))->setVisible(l[4]);
    auto *image = new QLabel(client);
    image->setGeometry(184, 48, 32, 32);
    image->setPixmap(head);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->hide();

    // Families are tried in order, with the style hint to guide the fallback; the rest comes from
    // the window's own font.
    const auto fontOf = [this](const QStringList &families, double points, int weight) {
        QFont f = font();
        f.setFamilies(families);
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setWeight(QFont::Weight(weight));
        return f;
    };
    const QFont cell = fontOf({ "MS Sans Serif", "Liberation Sans", "DejaVu Sans" }, 13.5, 700);
    const QStringList comic = { "Comic Sans MS", "Comic Neue" };
    const QFont heading = fontOf(comic, 9, 700);
    enum Back { None, Button, White };
    const auto label = [&](QRect r, const char *text, const QFont &f, Qt::Alignment a, Back back) {
        auto *l = new QLabel(QString::fromLatin1(text), client);
        l->setGeometry(r);
        l->setFont(f);
        l->setAlignment(a | Qt::AlignTop);
        l->setWordWrap(true);
        // Left at its default, the indent would grow in a label with a frame and shift its text.
        l->setIndent(0);
        l->setForegroundRole(QPalette::ButtonText);
        l->setAutoFillBackground(back != None);
        if (back != None)
            l->setBackgroundRole(QPalette::Button);
        // Recolours the role in this label's own palette, so the background role can stay Button.
        if (back == White) {
            QPalette p = l->palette();
            p.setColor(QPalette::Button, Qt::white);
            l->setPalette(p);
            l->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        }
        return l;
    };
    // x runs 104, 160, 216, 272, 328, the left ends of the underlines; without a background, a
    // cell does not cover its underline at y 272.
    for (int x = 104; x <= 328; x += 56) // the cells, hidden until found
        label({ x, 240, 41, 41 }, "", cell, Qt::AlignHCenter, None)->hide();
    label({ 339, 20, 60, 33 }, "Total  Guesses:", heading, Qt::AlignHCenter, None);
    label({ 347, 60, 42, 30 }, "0", cell, Qt::AlignHCenter, White);
    label({ 339, 160, 60, 33 }, "Wrong Guesses:", heading, Qt::AlignHCenter, None);
    label({ 336, 200, 65, 17 }, "", font(), Qt::AlignHCenter, White);
    label({ 80, 314, 113, 25 }, "Guess a letter:", fontOf(comic, 12, 400), Qt::AlignLeft, Button);
    auto *box = new QLineEdit(client);
    box->setGeometry(194, 312, 49, 31);
    box->setFont(cell);
    box->setAlignment(Qt::AlignCenter);
    auto *enter = new QPushButton(QStringLiteral("ENTER"), client);
    enter->setGeometry(340, 314, 49, 25);
    enter->setDefault(true);

    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("&New Game"))->setShortcut(Qt::CTRL | Qt::Key_N);
    file->addAction(QStringLiteral("E&xit"))->setShortcut(Qt::CTRL | Qt::Key_X);
    menuBar()
            ->addMenu(QStringLiteral("&Help"))
            ->addAction(QStringLiteral("&About"))
            ->setShortcut(Qt::CTRL | Qt::Key_A);
    // CustomizeWindowHint drops the default decorations, so that just those listed are asked for
    // and no maximize button is among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Lays out now: size() must be final for the centring below, which comes before show().
    layout()->activate();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    screen()->availableGeometry()));
    show();
    box->setFocus();
}
