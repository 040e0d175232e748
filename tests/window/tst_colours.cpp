// Every text the window shows stands out from what is behind it by at least 4.5 : 1 (WCAG 2.1 AA)
// under any colour scheme, read back from the screen: the labels, the guess box, ENTER, the menu
// bar, the File menu and the message boxes. Offscreen under a table of palettes; CTest runs it
// again on an X server under a desktop's own dark scheme through its platform theme, and there
// WORDROP_DARK_THEME says that the palette Qt starts with must be a dark one.

#include "support/contrast.h"
#include "support/game.h"
#include "support/screen.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>

using contrast::Reading;
using contrast::readText;

namespace {

// What a window shows of itself, read back from the platform: on X11 from the server.
QImage grabOwn(QWidget *window)
{
    waitUntilPainted(window);
    return window->screen()
            ->grabWindow(window->winId(), 0, 0, window->width(), window->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
}

// A widget's area within its window's picture.
QRect inWindow(const QWidget *widget, QRect area)
{
    return area.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

// Inside a Qt box or button's edge, where only its text is drawn.
QRect inside(const QWidget *widget)
{
    return widget->rect().adjusted(3, 3, -3, -3);
}

// The records of the game's messages, each shown as well in a real message box while the test
// reads it back; then closed with OK, as a player closes it.
class ShownBoxes : public FakeServices
{
public:
    void msgBox(QWidget *owner, const QString &prompt, int style, const QString &title) override
    {
        FakeServices::msgBox(owner, prompt, style, title);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [this, title] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->windowHandle()->isExposed())
                return;
            const QImage picture = grabOwn(box);
            const auto *text = box->findChild<QWidget *>(QStringLiteral("qt_msgbox_label"));
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            readings << readText(title + QStringLiteral(" box: text"), picture,
                                 inWindow(text, text->rect()));
            readings << readText(title + QStringLiteral(" box: OK"), picture,
                                 inWindow(ok, inside(ok)));
            ok->click();
        });
        poll.start(10);
        rt::DesktopServices().msgBox(owner, prompt, style, title);
    }

    QList<Reading> readings;
};

// A scheme from its pairs of background and text colours; the shades of the edges and the
// highlight as Qt makes them from the button and window colours.
QPalette scheme(QColor window, QColor windowText, QColor button, QColor buttonText, QColor base,
                QColor text)
{
    QPalette palette(button, window);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::WindowText, windowText);
        palette.setColor(group, QPalette::ButtonText, buttonText);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Text, text);
    }
    return palette;
}

// Every colour of a palette turned to its opposite.
QPalette inverted(const QPalette &from)
{
    QPalette palette = from;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            palette.setColor(g, r, QColor(~from.color(g, r).rgb() | 0xff000000));
        }
    }
    return palette;
}

// Each pair readable on its own, the button text not on the window colour nor on white, the
// window text not on the button colour: a light window, dark buttons, a dark text box.
QPalette odd()
{
    return scheme(QColor(0xff, 0xe4, 0xf0), QColor(0x4b, 0x00, 0x33), QColor(0x00, 0x40, 0x40),
                  QColor(0xff, 0xff, 0x99), QColor(0x00, 0x00, 0x60), QColor(0xc0, 0xff, 0xc0));
}

} // namespace

class TestColours : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void everyTextStandsOut_data();
    void everyTextStandsOut();
    void aSchemeChangedWhileShownIsFollowed();

private:
    static void play(Game &game);
    static QList<Reading> readWindow(frmWordrop &w);

    QPalette m_started;
};

void TestColours::initTestCase()
{
    m_started = QApplication::palette();
    if (qEnvironmentVariableIsSet("WORDROP_DARK_THEME")) {
        // The platform theme, not Qt's own light palette: else the test would read nothing dark.
        const QColor window = m_started.color(QPalette::Window);
        QVERIFY2(window.lightness() < 96,
                 qPrintable(QStringLiteral("the desktop's platform theme gave no dark scheme "
                                           "(window %1)")
                                    .arg(window.name())));
    }
}

void TestColours::cleanup()
{
    QApplication::setPalette(m_started);
}

// The middle of a game, where every element shows a text: three cells found, two wrong letters,
// a letter typed.
void TestColours::play(Game &game)
{
    for (const char *letter : { "A", "C", "B", "D" })
        game.guess(QString::fromLatin1(letter)); // ABA.. : C, D wrong; 4 guesses
    QTest::keyClicks(game.window.txtGuess, QStringLiteral("e"));
}

// Every text of the window, and of the File menu opened from the menu bar.
QList<Reading> TestColours::readWindow(frmWordrop &w)
{
    const QImage picture = grabOwn(&w);
    QList<Reading> readings;
    const auto read = [&](const QString &name, const QWidget *element, QRect area) {
        readings << readText(name, picture, inWindow(element, area));
    };
    for (int cell = 0; cell < 3; ++cell) { // above the underline, 32 pixels below the top
        read(QStringLiteral("lbl1(%1)").arg(cell), w.lbl1[size_t(cell)],
             QRect(0, 0, w.lbl1[size_t(cell)]->width(), 31));
    }
    for (const Label *label : { w.lbltot, w.lblwro, w.lblguess })
        read(label->objectName(), label, label->rect());
    for (const Label *box : { w.lbltotal, w.lblwrong })
        read(box->objectName(), box, box->contentsRect()); // inside the border
    read(QStringLiteral("txtGuess"), w.txtGuess, inside(w.txtGuess));
    read(QStringLiteral("cmdEnter"), w.cmdEnter, inside(w.cmdEnter));
    for (QAction *menu : w.menuBar()->actions()) {
        read(QStringLiteral("menu bar: ") + menu->text(), w.menuBar(),
             w.menuBar()->actionGeometry(menu));
    }

    w.mnufile->popup(
            w.mapToGlobal(w.menuBar()->actionGeometry(w.mnufile->menuAction()).bottomLeft()));
    if (!QTest::qWaitForWindowExposed(w.mnufile))
        QTest::qFail("the File menu did not open", __FILE__, __LINE__);
    const QImage menu = grabOwn(w.mnufile);
    for (QAction *item : w.mnufile->actions()) {
        readings << readText(QStringLiteral("File menu: ") + item->text(), menu,
                             w.mnufile->actionGeometry(item));
    }
    w.mnufile->close();
    return readings;
}

void TestColours::everyTextStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("as the platform starts") << QApplication::palette();
    // Adwaita's dark and light colours, by pair.
    QTest::newRow("dark") << scheme(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec),
                                    QColor(0x35, 0x35, 0x35), QColor(0xf0, 0xf0, 0xf0),
                                    QColor(0x2d, 0x2d, 0x2d), Qt::white);
    QTest::newRow("light") << scheme(QColor(0xf6, 0xf5, 0xf4), QColor(0x2e, 0x34, 0x36),
                                     QColor(0xf6, 0xf5, 0xf4), QColor(0x2e, 0x34, 0x36), Qt::white,
                                     Qt::black);
    QTest::newRow("inverted") << inverted(QApplication::palette());
    QTest::newRow("odd") << odd();
}

void TestColours::everyTextStandsOut()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    ShownBoxes services;
    Game game("abate"); // the readings of the window, with its own services
    play(game);
    QList<Reading> readings = readWindow(game.window);

    // The message boxes, with a window that shows them.
    services.nextWord("abate");
    frmWordrop shown(services);
    shown.load();
    shown.cmdEnter->click(); // nothing typed: refused
    shown.mnuAbout_Click();
    for (const char *letter : { "C", "D", "F", "G", "H", "I" }) {
        QTest::keyClicks(shown.txtGuess, QString::fromLatin1(letter));
        shown.cmdEnter->click();
    }
    QCOMPARE(services.messages.size(), 3); // the refusal, About, the loss
    QCOMPARE(services.readings.size(), 6);
    readings << services.readings;

    const QString found = contrast::faults(readings);
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

// Schemes changed while the window shows (a desktop switched to dark, say) repaint it in the new
// colours by the same rule, and the scheme changed back brings back every pixel as it was.
void TestColours::aSchemeChangedWhileShownIsFollowed()
{
    Game game("abate");
    frmWordrop &w = game.window;
    play(game);
    const QImage before = grabOwn(&w);
    const QPoint client = w.centralWidget()->mapTo(&w, QPoint(0, 0));
    for (const QPalette &other : { odd(), inverted(m_started) }) {
        QApplication::setPalette(other);
        QCOMPARE(grabOwn(&w).pixel(client + QPoint(5, 5)) | 0xff000000,
                 other.color(QPalette::Button).rgb());
        const QString found = contrast::faults(readWindow(w));
        QVERIFY2(found.isEmpty(), qPrintable(found));
    }
    QApplication::setPalette(m_started);
    QVERIFY(grabOwn(&w) == before);
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
