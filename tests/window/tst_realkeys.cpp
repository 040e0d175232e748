// The keyboard through a real X server: key codes, the default button and the menu shortcuts
// arrive there differently from QTest's synthetic events.

#include "support/game.h"
#include "support/xserver.h"

#include <QMenuBar>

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

private:
    std::unique_ptr<Game> m_game;
};

void TestRealKeys::init()
{
    m_game = std::make_unique<Game>("abate");
    xserver::focus(&m_game->window);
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
    const qsizetype last = keys.size() - 1;
    xserver::key(keys);
    // Wait for the last key to have arrived: its effect differs from the one before it.
    if (last > 0)
        QTRY_VERIFY(m_game->window.txtGuess->text() != keys[last - 1].toUpper());
    QTRY_COMPARE(m_game->window.txtGuess->text(), box);
    QTest::qWait(100);
    QCOMPARE(m_game->window.txtGuess->text(), box);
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
    xserver::key({ QStringLiteral("q"), key });
    QTRY_COMPARE(m_game->window.lblwrong->caption(), QStringLiteral("Q"));
    QTest::qWait(200);
    QCOMPARE(clicks, 1);
    QCOMPARE(m_game->window.lbltotal->caption(), QStringLiteral("1"));
    QCOMPARE(m_game->window.txtGuess->text(), QString());
    QVERIFY(m_game->services.messages.isEmpty());
}

void TestRealKeys::controlMSubmits()
{
    xserver::key({ QStringLiteral("b"), QStringLiteral("ctrl+m") });
    QTRY_COMPARE(m_game->cells(), QStringLiteral(".B..."));
    QCOMPARE(m_game->window.txtGuess->text(), QString());
}

void TestRealKeys::menuShortcutsWinOverTheBox()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    xserver::key({ QStringLiteral("e"), QStringLiteral("ctrl+a") });
    QTRY_COMPARE(m_game->titles(), QStringList { "About Wordrop" });
    QVERIFY(!m_game->window.txtGuess->hasSelectedText());

    xserver::key({ QStringLiteral("ctrl+x") });
    QTRY_COMPARE(m_game->services.ends, 1);
    QCOMPARE(m_game->window.txtGuess->text(), QStringLiteral("E"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    xserver::key({ QStringLiteral("Return") });
    QTRY_COMPARE(m_game->cells(), QStringLiteral("....E"));
    m_game->services.nextWord("happy");
    xserver::key({ QStringLiteral("ctrl+n") });
    QTRY_COMPARE(m_game->window.lbl1[0]->caption(), QStringLiteral("H"));
    QCOMPARE(m_game->window.lblwrong->caption(), QString());
}

void TestRealKeys::controlVStillPastes()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    xserver::key({ QStringLiteral("e"), QStringLiteral("ctrl+v") });
    QTRY_COMPARE(m_game->window.txtGuess->text(), QStringLiteral("pasted"));
}

void TestRealKeys::menuShortcutsWorkAfterAMenuClosed_data()
{
    QTest::addColumn<bool>("openByKey");
    QTest::addColumn<bool>("closeByKey");
    QTest::newRow("Alt+H, Escape") << true << true;
    QTest::newRow("Alt+H, click in the box") << true << false;
    QTest::newRow("click on File, Escape") << false << true;
    QTest::newRow("click on File, click in the box") << false << false;
}

// A closed menu leaves the window active: the shortcuts and the box work as before it opened.
void TestRealKeys::menuShortcutsWorkAfterAMenuClosed()
{
    QFETCH(bool, openByKey);
    QFETCH(bool, closeByKey);
    frmWordrop &window = m_game->window;
    if (openByKey) {
        xserver::key({ QStringLiteral("alt+h") });
    } else {
        const QMenuBar *bar = window.menuBar();
        const QRect file = bar->actionGeometry(window.mnufile->menuAction());
        xserver::click(bar, file.center());
    }
    QTRY_VERIFY(QApplication::activePopupWidget());
    if (closeByKey) {
        // The first Escape closes the drop-down, the second leaves the menu bar.
        xserver::key({ QStringLiteral("Escape") });
        QTRY_VERIFY(!QApplication::activePopupWidget());
        xserver::key({ QStringLiteral("Escape") });
    } else {
        xserver::click(window.txtGuess, window.txtGuess->rect().center());
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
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
    xserver::key({ QStringLiteral("Return"), QStringLiteral("ctrl+m") });
    QTest::qWait(300);
    QCOMPARE(m_game->titles(), QStringList { "We have a winner!" });
}

QTEST_MAIN(TestRealKeys)
#include "tst_realkeys.moc"
