// The keyboard through a real X server: key codes, the default button and the menu shortcuts
// arrive there differently from QTest's synthetic events.

#include "support/game.h"
#include "support/xserver.h"

#include <QMenu>
#include <QMenuBar>

// Drives a game window with key presses and clicks that go through an X server, then checks the
// guess box, the cells, the guess total and the recorded message titles. Every test row runs
// between init() and cleanup(), so it starts with a new game of "abate", while the clipboard and
// the keyboard layout outlive a row. Input sent with key() is followed by a polling QTRY check.
// keyAndSettle() comes before plain comparisons, which matters where nothing should change,
// because a poll would pass at once on the old state.
class TestRealKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { xserver::requireX11(); }
    void init();
    void cleanup() { m_game.reset(); }

    void typedLettersKeepTheLastInUpperCase_data();
    void typedLettersKeepTheLastInUpperCase();
    void enterKeysClickEnterOnce_data();
    void enterKeysClickEnterOnce();
    void controlMSubmits();
    void menuShortcutsWinOverTheBox();
    void controlVStillPastes();
    void menuShortcutsWorkAfterAMenuClosed_data();
    void menuShortcutsWorkAfterAMenuClosed();
    void enterDoesNothingAfterTheGameEnds();
    void altChordsTypeNothing();
    void altThenReturnSubmitsNothing();
    void altHOpensHelp();
    void altGrOnAGermanLayoutTypesThroughTheFilter();

private:
    std::unique_ptr<Game> m_game;
};

void TestRealKeys::init()
{
    m_game = std::make_unique<Game>("abate");
    xserver::focus(&m_game->window);
    // Focus arrives through the event loop, so keys sent before this holds could miss the box. If
    // the wait fails, Qt Test does not run the test function.
    QTRY_VERIFY(m_game->window.txtGuess->hasFocus());
}

void TestRealKeys::typedLettersKeepTheLastInUpperCase_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("box");
    QTest::newRow("e") << QStringList { "e" } << "E";
    QTest::newRow("second replaces first") << QStringList { "e", "r" } << "R";
    QTest::newRow("digit") << QStringList { "e", "7" } << "7";
    QTest::newRow("backspace") << QStringList { "e", "BackSpace" } << "";
    QTest::newRow("escape") << QStringList { "e", "Escape" } << "";
}

void TestRealKeys::typedLettersKeepTheLastInUpperCase()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, box);
    xserver::keyAndSettle(keys);
    QCOMPARE(m_game->window.txtGuess->text(), box);
    // Typing and clearing alone submit nothing; an unwanted submission of an empty or invalid box
    // would show up here as a message.
    QVERIFY(m_game->services.messages.isEmpty());
}

void TestRealKeys::enterKeysClickEnterOnce_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Return") << "Return";
    QTest::newRow("keypad Enter") << "KP_Enter";
}

void TestRealKeys::enterKeysClickEnterOnce()
{
    QFETCH(QString, key);
    int clicks = 0;
    QObject::connect(m_game->window.cmdEnter, &QPushButton::clicked, [&] { ++clicks; });
    xserver::keyAndSettle({ QStringLiteral("q"), key });
    // Q is not in "abate", so one submission lists it as wrong, brings the total to 1 and empties
    // the box. A second submission would find the box empty and raise a message, which the last
    // check excludes.
    QCOMPARE(m_game->window.lblwrong->caption(), QStringLiteral("Q"));
    QCOMPARE(clicks, 1);
    QCOMPARE(m_game->window.lbltotal->caption(), QStringLiteral("1"));
    QCOMPARE(m_game->window.txtGuess->text(), QString());
    QVERIFY(m_game->services.messages.isEmpty());
}

void TestRealKeys::controlMSubmits()
{
    xserver::key({ QStringLiteral("b"), QStringLiteral("ctrl+m") });
    // B is the second letter of "abate", so only the second cell opens.
    QTRY_COMPARE(m_game->cells(), QStringLiteral(".B..."));
    QCOMPARE(m_game->window.txtGuess->text(), QString());
}

void TestRealKeys::menuShortcutsWinOverTheBox()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    xserver::key({ QStringLiteral("e"), QStringLiteral("ctrl+a") });
    QTRY_COMPARE(m_game->titles(), QStringList { "About Wordrop" });
    // QLineEdit itself takes Ctrl+A as "select all"; no selection means the key went to the menu
    // command alone.
    QVERIFY(!m_game->window.txtGuess->hasSelectedText());

    xserver::key({ QStringLiteral("ctrl+x") });
    // The request to end is only counted here, so the window stays usable for the steps below.
    QTRY_COMPARE(m_game->services.ends, 1);
    QCOMPARE(m_game->window.txtGuess->text(), QStringLiteral("E"));
    // A cut by the box would have put its own text on the clipboard in place of "kept".
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    xserver::key({ QStringLiteral("Return") });
    QTRY_COMPARE(m_game->cells(), QStringLiteral("....E"));
    // The word has to be set before Ctrl+N, which draws it. "happy" begins with another letter
    // than "abate", so the poll below cannot pass on the old game.
    m_game->services.nextWord("happy");
    xserver::key({ QStringLiteral("ctrl+n") });
    QTRY_COMPARE(m_game->window.lbl1[0]->caption(), QStringLiteral("H"));
    QCOMPARE(m_game->window.lblwrong->caption(), QString());
}

void TestRealKeys::controlVStillPastes()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    xserver::key({ QStringLiteral("e"), QStringLiteral("ctrl+v") });
    // Pasted text stays whole and in lower case, unlike typed letters, of which the box keeps the
    // last in upper case.
    QTRY_COMPARE(m_game->window.txtGuess->text(), QStringLiteral("pasted"));
}

void TestRealKeys::menuShortcutsWorkAfterAMenuClosed_data()
{
    QTest::addColumn<QString>("menu"); // how it opens: "Alt+H", "File" (clicked) or the box's own
    // True closes the menu with Escape, false with a left click in the guess box.
    QTest::addColumn<bool>("closeByKey");
    QTest::newRow("Alt+H, Escape") << "Alt+H" << true;
    QTest::newRow("Alt+H, click in the box") << "Alt+H" << false;
    QTest::newRow("click on File, Escape") << "File" << true;
    QTest::newRow("click on File, click in the box") << "File" << false;
    // In this order: after a context menu closed by Escape, the next right press on X11 opens
    // nothing (a QLineEdit's menu as much as the box's; a click in between clears it).
    QTest::newRow("the box's menu, click in the box") << "box" << false;
    QTest::newRow("the box's menu, Escape") << "box" << true;
}

// A closed menu leaves the window active: the shortcuts and the box work as before it opened.
void TestRealKeys::menuShortcutsWorkAfterAMenuClosed()
{
    QFETCH(QString, menu);
    QFETCH(bool, closeByKey);
    frmWordrop &window = m_game->window;
    if (menu == QLatin1StringView("Alt+H")) {
        xserver::key({ QStringLiteral("alt+h") });
    } else if (menu == QLatin1StringView("File")) {
        const QMenuBar *bar = window.menuBar();
        // actionGeometry() is in the menu bar's own coordinates, so the click is given relative to
        // the bar.
        const QRect file = bar->actionGeometry(window.mnufile->menuAction());
        xserver::click(bar, file.center());
    } else {
        // Button 3 is the right button on X11, which opens the box's context menu.
        xserver::click(window.txtGuess, window.txtGuess->rect().center(), 3);
    }
    // The menu must be open before it is closed; an early Escape would go to the box instead.
    QTRY_VERIFY(QApplication::activePopupWidget());
    if (closeByKey) {
        // The first Escape closes the drop-down, the second leaves the menu bar; the box's menu
        // needs only the first.
        xserver::key({ QStringLiteral("Escape") });
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (menu != QLatin1StringView("box"))
            xserver::key({ QStringLiteral("Escape") });
    } else {
        xserver::click(window.txtGuess, window.txtGuess->rect().center());
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // A popup that has gone does not yet mean that the window is active and the box focused, and
    // the keys below need both.
    QTRY_VERIFY(QApplication::activeWindow() == &window);
    QTRY_VERIFY(window.txtGuess->hasFocus());

    xserver::key({ QStringLiteral("ctrl+a") });
    QTRY_COMPARE(m_game->titles(), QStringList { "About Wordrop" });
    xserver::key({ QStringLiteral("q") });
    QTRY_COMPARE(window.txtGuess->text(), QStringLiteral("Q"));
    m_game->services.nextWord("happy");
    xserver::key({ QStringLiteral("ctrl+n") });
    QTRY_COMPARE(window.lbl1[0]->caption(), QStringLiteral("H"));
}

void TestRealKeys::enterDoesNothingAfterTheGameEnds()
{
    xserver::key({ "a", "Return", "b", "Return", "t", "Return", "e", "Return" });
    QTRY_COMPARE(m_game->titles(), QStringList { "We have a winner!" });
    QVERIFY(!m_game->window.cmdEnter->isEnabled());
    // Submitting an empty box raises "Invalid Letter" while a game runs, so an unchanged list of
    // titles shows that neither key submitted anything.
    xserver::keyAndSettle({ QStringLiteral("Return"), QStringLiteral("ctrl+m") });
    QCOMPARE(m_game->titles(), QStringList { "We have a winner!" });
}

// Alt with any letter but H and with any digit reaches the box as a key with the letter's text;
// it must type nothing. The last letter typed before them shows that keys do arrive.
void TestRealKeys::altChordsTypeNothing()
{
    QStringList keys { QStringLiteral("e") };
    for (char c = 'a'; c <= 'z'; ++c) {
        // Alt+H would open the Help menu, and its popup would take the chords after it.
        if (c != 'h')
            keys << QStringLiteral("alt+%1").arg(QLatin1Char(c));
    }
    for (char c = '0'; c <= '9'; ++c)
        keys << QStringLiteral("alt+%1").arg(QLatin1Char(c));
    keys << QStringLiteral("alt+shift+q") << QStringLiteral("alt+BackSpace");
    xserver::keyAndSettle(keys);
    // A typed character replaces the one before it, so a chord such as Alt+Z that got through
    // would leave Z here.
    QCOMPARE(m_game->window.txtGuess->text(), QStringLiteral("E"));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(m_game->services.messages.isEmpty());
}

void TestRealKeys::altThenReturnSubmitsNothing()
{
    // T is in "abate": had Alt+T typed it, Return would have opened the fourth cell and made the
    // total 1.
    xserver::keyAndSettle({ QStringLiteral("alt+t"), QStringLiteral("Return") });
    QCOMPARE(m_game->titles(), QStringList { "Invalid Letter" }); // the box was empty
    QCOMPARE(m_game->window.lbltotal->caption(), QStringLiteral("0"));
    QCOMPARE(m_game->cells(), QStringLiteral("....."));
}

void TestRealKeys::altHOpensHelp()
{
    xserver::key({ QStringLiteral("e"), QStringLiteral("alt+h") });
    // Comparing with mnuHelp itself proves which menu opened; the box still holding E proves that
    // the H was not typed as well.
    QTRY_COMPARE(QApplication::activePopupWidget(), m_game->window.mnuHelp);
    QCOMPARE(m_game->window.txtGuess->text(), QStringLiteral("E"));
    xserver::key({ QStringLiteral("Escape") });
    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(m_game->window.txtGuess->text(), QStringLiteral("E"));
}

// On a German layout AltGr+Q types @ and AltGr+E the euro sign; X11 reports AltGr as the group
// switch (ISO_Level3_Shift), not as Alt.
void TestRealKeys::altGrOnAGermanLayoutTypesThroughTheFilter()
{
    xserver::setLayout(QStringLiteral("de"));
    // A failed QCOMPARE returns from the function early, and the guard still puts the "us" layout
    // back for the tests that follow.
    const auto restore = qScopeGuard([] { xserver::setLayout(QStringLiteral("us")); });
    xserver::keyAndSettle({ QStringLiteral("e"), QStringLiteral("ISO_Level3_Shift+q") });
    QCOMPARE(m_game->window.txtGuess->text(), QStringLiteral("@"));
    xserver::keyAndSettle({ QStringLiteral("ISO_Level3_Shift+e") });
    QCOMPARE(m_game->window.txtGuess->text(), QStringLiteral("€"));
    xserver::keyAndSettle({ QStringLiteral("alt+q") });
    // Plain Alt still types nothing on this layout: the euro sign from the step before stays.
    QCOMPARE(m_game->window.txtGuess->text(), QStringLiteral("€"));
    xserver::keyAndSettle({ QStringLiteral("Return") });
    // The box accepts the euro sign, but submitting it is refused. This being the only title also
    // shows that the chords before it raised no message.
    QCOMPARE(m_game->titles(), QStringList { "Invalid Letter" });
}

QTEST_MAIN(TestRealKeys)
#include "tst_realkeys.moc"
