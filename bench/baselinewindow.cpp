/*
 * Fills the window from the design tables and leaves it hidden until present() is called, so a
 * caller constructs it first and then presents it. The tables supply places, captions and fonts;
 * the constructor decides from an entry's name or index what starts hidden. The guess box is the
 * one element kept as a member, since present() needs it for the focus.
 */
#include "baselinewindow.h"

#include "window/design.h"
#include "window/elements.h"
#include "window/face.h"
#include "window/fonts.h"

#include <QMenu>
#include <QMenuBar>

BaselineWindow::BaselineWindow()
{
    // Before the font requests below, so that the families registered here can be matched.
    design::registerBundledFonts();
    setObjectName(QStringLiteral("frmWordrop"));
    setWindowTitle(QStringLiteral(" Wordrop"));
    setWindowIcon(face::icon());

    QWidget *client = design::makeClientArea(this);

    for (const design::LineDesign &d : design::kLines) {
        const QLine ends = d.ends.toPixels();
        auto *line = new LineShape(ends.p1(), ends.p2(), client);
        line->setObjectName(QLatin1StringView(d.name));
        // The first three letters of the name decide, case included; lines with other names stay
        // shown.
        if (d.name.substr(0, 3) == "Lne")
            line->setVisible(false); // the figure, hidden until a wrong guess
    }

    auto *head = new Image(client);
    head->setObjectName(QStringLiteral("imgHead"));
    head->setGeometry(design::kHead.toPixels());
    head->setPixmap(face::pixmap(32));
    head->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    head->setVisible(false);

    for (const design::LabelDesign &d : design::kLabels) {
        auto *label = new Label(QString::fromLatin1(d.caption), client);
        label->setObjectName(QLatin1StringView(d.name));
        label->setGeometry(d.rect.toPixels());
        label->setFont(design::fontFor(d.font, font()));
        design::applyLook(label, d);
        // Index 0 is a cell too; a negative index marks a label outside the row. Of those, just
        // the total gets a text other than its caption.
        if (d.index >= 0)
            label->setVisible(false); // a cell, hidden until guessed
        else if (d.name == "lbltotal")
            label->setText(QStringLiteral("0"));
    }

    m_guessBox = new TextBox(client);
    m_guessBox->setObjectName(QStringLiteral("txtGuess"));
    m_guessBox->setGeometry(design::kGuessBox.toPixels());
    m_guessBox->setFont(design::fontFor(design::kCellFont, font()));
    m_guessBox->setAlignment(Qt::AlignCenter);

    auto *enter = new CommandButton(QStringLiteral("ENTER"), client);
    enter->setObjectName(QStringLiteral("cmdEnter"));
    enter->setGeometry(design::kEnterButton.toPixels());
    enter->setDefault(true);

    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnufile"));
    QAction *newGame = file->addAction(QStringLiteral("&New Game"));
    newGame->setObjectName(QStringLiteral("mnunewgame"));
    newGame->setShortcut(Qt::CTRL | Qt::Key_N);
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    exit->setShortcut(Qt::CTRL | Qt::Key_X);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction *about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    about->setShortcut(Qt::CTRL | Qt::Key_A);

    // Last, once the client area and the menu bar, which both count towards the window's size, are
    // in place.
    design::fixFrame(this);
}

// In the game's order: the window is shown, then the guess box takes the focus.
void BaselineWindow::present()
{
    // The figure and the cells stay hidden here, because the constructor hid them explicitly.
    show();
    m_guessBox->setFocus();
}
