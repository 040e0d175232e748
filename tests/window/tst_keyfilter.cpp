#include "support/game.h"

#include <QInputMethodEvent>

namespace {

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {}; // what the platform attaches; QTest's own when empty
};

} // namespace

Q_DECLARE_METATYPE(QList<Key>)

class TestKeyFilter : public QObject
{
    Q_OBJECT
private slots:
    void boxKeepsTheLastCharacter_data();
    void boxKeepsTheLastCharacter();
    void controlMSubmitsTheLetterInTheBox_data();
    void controlMSubmitsTheLetterInTheBox();
    void controlMWithAnEmptyBoxIsRefused();
    void enterClicksEnterOnceAndNeverReachesTheFilter_data();
    void enterClicksEnterOnceAndNeverReachesTheFilter();
    void enterDoesNothingAfterTheGameEnds();
    void pasteIsUnfilteredAndRefusedUnlessOneLetter();
    void inputMethodCommitsPassTheFilter_data();
    void inputMethodCommitsPassTheFilter();
    void noCharacterReachesAnEndedGame_data();
    void noCharacterReachesAnEndedGame();
    void menuShortcutsWinOverTheBox();
    void aboutChangesNothing();
    void exitEndsAtOnce();
};

void TestKeyFilter::boxKeepsTheLastCharacter_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("box");
    QTest::newRow("e") << QList<Key> { { Qt::Key_E } } << "E";
    QTest::newRow("shift e") << QList<Key> { { Qt::Key_E, Qt::ShiftModifier, "E" } } << "E";
    QTest::newRow("second letter replaces the first")
            << QList<Key> { { Qt::Key_E }, { Qt::Key_R } } << "R";
    QTest::newRow("digit") << QList<Key> { { Qt::Key_E }, { Qt::Key_7 } } << "7";
    QTest::newRow("blank") << QList<Key> { { Qt::Key_Space } } << " ";
    QTest::newRow("punctuation") << QList<Key> { { Qt::Key_Question, Qt::ShiftModifier, "?" } }
                                 << "?";
    QTest::newRow("accented letter unchanged")
            << QList<Key> { { Qt::Key_Eacute, Qt::NoModifier, "é" } } << "é";
    QTest::newRow("emoji stays whole")
            << QList<Key> { { Qt::Key_unknown, Qt::NoModifier, "😀" } } << "😀";
    QTest::newRow("two characters in one key event")
            << QList<Key> { { Qt::Key_unknown, Qt::NoModifier, "ab" } } << "B";
    QTest::newRow("backspace") << QList<Key> { { Qt::Key_E }, { Qt::Key_Backspace } } << "";
    QTest::newRow("escape") << QList<Key> { { Qt::Key_E }, { Qt::Key_Escape } } << "";
    QTest::newRow("ctrl+z cannot bring an old letter back")
            << QList<Key> { { Qt::Key_E }, { Qt::Key_R }, { Qt::Key_Z, Qt::ControlModifier } }
            << "";
    QTest::newRow("ctrl+c empties") << QList<Key> { { Qt::Key_E }, { Qt::Key_C, Qt::ControlModifier } }
                                    << "";
}

void TestKeyFilter::boxKeepsTheLastCharacter()
{
    QFETCH(QList<Key>, keys);
    QFETCH(QString, box);
    Game game;
    for (const Key &k : keys) {
        if (k.text.isEmpty())
            QTest::keyClick(game.window.txtGuess, k.key, k.modifiers);
        else
            QTest::sendKeyEvent(QTest::Click, game.window.txtGuess, k.key, k.text, k.modifiers);
    }
    QCOMPARE(game.window.txtGuess->text(), box);
    QVERIFY(game.services.messages.isEmpty());
}

// QTest attaches "m" to Ctrl+M where an X server attaches "\r": both are the code 13.
void TestKeyFilter::controlMSubmitsTheLetterInTheBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("as QTest sends it") << "m";
    QTest::newRow("as X11 sends it") << "\r";
}

void TestKeyFilter::controlMSubmitsTheLetterInTheBox()
{
    QFETCH(QString, text);
    Game game("abate");
    QTest::keyClick(game.window.txtGuess, Qt::Key_B);
    QTest::sendKeyEvent(QTest::Click, game.window.txtGuess, Qt::Key_M, text, Qt::ControlModifier);
    QCOMPARE(game.cells(), QStringLiteral(".B..."));
    QCOMPARE(game.window.lbltotal->caption(), QStringLiteral("1"));
    QCOMPARE(game.window.txtGuess->text(), QString());
    QVERIFY(game.services.messages.isEmpty());
}

void TestKeyFilter::controlMWithAnEmptyBoxIsRefused()
{
    Game game;
    QTest::keyClick(game.window.txtGuess, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(game.titles(), QStringList { "Invalid Letter" });
    QCOMPARE(game.window.txtGuess->text(), QString());
}

void TestKeyFilter::enterClicksEnterOnceAndNeverReachesTheFilter_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("focusOnEnter");
    QTest::newRow("return in the box") << Qt::Key_Return << false;
    QTest::newRow("keypad enter in the box") << Qt::Key_Enter << false;
    QTest::newRow("return on ENTER") << Qt::Key_Return << true;
}

void TestKeyFilter::enterClicksEnterOnceAndNeverReachesTheFilter()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, focusOnEnter);
    Game game("abate");
    int clicks = 0;
    QObject::connect(game.window.cmdEnter, &QPushButton::clicked, [&] { ++clicks; });
    QTest::keyClick(game.window.txtGuess, Qt::Key_Q);
    QWidget *target = game.window.txtGuess;
    if (focusOnEnter) {
        game.window.cmdEnter->setFocus();
        target = game.window.cmdEnter;
    }
    QTest::keyClick(target, key);
    QCOMPARE(clicks, 1);
    QCOMPARE(game.window.lblwrong->caption(), QStringLiteral("Q")); // evaluated once
    QCOMPARE(game.window.lbltotal->caption(), QStringLiteral("1"));
    QVERIFY(game.services.messages.isEmpty());
}

void TestKeyFilter::enterDoesNothingAfterTheGameEnds()
{
    Game game("abate");
    for (const QChar letter : QStringLiteral("ABTE"))
        game.guess(letter);
    QCOMPARE(game.titles(), QStringList { "We have a winner!" });
    QTest::keyClick(&game.window, Qt::Key_Return);
    QTest::keyClick(&game.window, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(game.titles(), QStringList { "We have a winner!" });
}

// Ctrl+V empties the box first, then pastes the clipboard as it is; submitted, only one letter
// passes.
void TestKeyFilter::pasteIsUnfilteredAndRefusedUnlessOneLetter()
{
    Game game("abate");
    QTest::keyClick(game.window.txtGuess, Qt::Key_E);
    QGuiApplication::clipboard()->setText(QStringLiteral("word"));
    QTest::keyClick(game.window.txtGuess, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(game.window.txtGuess->text(), QStringLiteral("word"));
    QTest::keyClick(game.window.txtGuess, Qt::Key_Return);
    QCOMPARE(game.titles(), QStringList { "Invalid Letter" });

    QGuiApplication::clipboard()->setText(QStringLiteral("t"));
    QTest::keyClick(game.window.txtGuess, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(game.window.txtGuess->text(), QStringLiteral("t"));
    QTest::keyClick(game.window.txtGuess, Qt::Key_Return);
    QCOMPARE(game.cells(), QStringLiteral("...T."));
}

void TestKeyFilter::inputMethodCommitsPassTheFilter_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("box");
    QTest::newRow("dead key é") << "é" << "é";
    QTest::newRow("compose to a letter") << "e" << "E";
    QTest::newRow("several characters keep the last") << "xyz" << "Z";
    QTest::newRow("emoji stays whole") << "a😀" << "😀";
    // U+FEFF, written as UTF-16: from UTF-8, a leading one would be read as a byte-order mark.
    QTest::newRow("zero-width no-break space inserts nothing") << QStringLiteral("\uFEFF") << "";
    QTest::newRow("zero-width no-break space between letters") << QStringLiteral("a\uFEFFb")
                                                               << "B";
}

void TestKeyFilter::inputMethodCommitsPassTheFilter()
{
    QFETCH(QString, commit);
    QFETCH(QString, box);
    Game game;
    QTest::keyClick(game.window.txtGuess, Qt::Key_Q);
    QInputMethodEvent event;
    event.setCommitString(commit);
    QCoreApplication::sendEvent(game.window.txtGuess, &event);
    QCOMPARE(game.window.txtGuess->text(), box);
}

// One commit or key can carry several characters; once one of them ends the game, the rest find
// the box disabled, as separate keys would.
void TestKeyFilter::noCharacterReachesAnEndedGame_data()
{
    QTest::addColumn<bool>("asCommit");
    QTest::newRow("input-method commit") << true;
    QTest::newRow("key with several characters") << false;
}

void TestKeyFilter::noCharacterReachesAnEndedGame()
{
    QFETCH(bool, asCommit);
    Game game("abate");
    for (const QChar letter : QStringLiteral("ABT"))
        game.guess(letter);
    const QString typed = QStringLiteral("e\rz\r\r");
    if (asCommit) {
        QInputMethodEvent event;
        event.setCommitString(typed);
        QCoreApplication::sendEvent(game.window.txtGuess, &event);
    } else {
        QTest::sendKeyEvent(QTest::Click, game.window.txtGuess, Qt::Key_unknown, typed,
                            Qt::NoModifier);
    }
    QCOMPARE(game.titles(), QStringList { "We have a winner!" });
    QCOMPARE(game.window.lbltotal->caption(), QStringLiteral("4"));
    QCOMPARE(game.window.lblwrong->caption(), QString());
    QCOMPARE(game.figure(), 0);
    QCOMPARE(game.window.txtGuess->text(), QString());
    QVERIFY(!game.window.txtGuess->isEnabled());
}

// QLineEdit claims Ctrl+X and Ctrl+A; the menu must get them, with the focus in the box.
void TestKeyFilter::menuShortcutsWinOverTheBox()
{
    Game game("abate");
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(game.window.txtGuess, Qt::Key_E);
    QVERIFY(game.window.txtGuess->hasFocus());

    QTest::keyClick(game.window.txtGuess, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(game.titles(), QStringList { "About Wordrop" });
    QVERIFY(!game.window.txtGuess->hasSelectedText());

    QTest::keyClick(game.window.txtGuess, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(game.services.ends, 1);
    QCOMPARE(game.window.txtGuess->text(), QStringLiteral("E")); // nothing was cut
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    game.guess(QStringLiteral("Z"));
    game.services.nextWord("happy");
    QTest::keyClick(game.window.txtGuess, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(game.window.lblwrong->caption(), QString());
    QCOMPARE(game.window.lbl1[0]->caption(), QStringLiteral("H"));
}

void TestKeyFilter::aboutChangesNothing()
{
    Game game("abate");
    game.guess(QStringLiteral("A"));
    game.guess(QStringLiteral("Z"));
    QTest::keyClick(game.window.txtGuess, Qt::Key_B);
    const QString cells = game.cells();
    game.services.messages.clear();

    game.window.mnuAbout->trigger();

    QCOMPARE(game.services.messages.size(), 1);
    const FakeServices::Message &about = game.services.messages[0];
    QCOMPARE(about.title, QStringLiteral("About Wordrop"));
    QCOMPARE(about.style, int(rt::OkOnly));
    QVERIFY(about.prompt.endsWith(u'.') && about.prompt.contains(QStringLiteral("2026")));
    QCOMPARE(game.cells(), cells);
    QCOMPARE(game.window.lblwrong->caption(), QStringLiteral("Z"));
    QCOMPARE(game.window.lbltotal->caption(), QStringLiteral("2"));
    QCOMPARE(game.figure(), 1);
    QCOMPARE(game.window.txtGuess->text(), QStringLiteral("B"));
    QCOMPARE(int(game.window.intTotalGuesses), 3);
}

void TestKeyFilter::exitEndsAtOnce()
{
    Game game;
    game.window.mnuExit->trigger();
    QCOMPARE(game.services.ends, 1);
    QVERIFY(game.services.messages.isEmpty());
}

QTEST_MAIN(TestKeyFilter)
#include "tst_keyfilter.moc"
