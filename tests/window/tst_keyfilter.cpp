#include "support/game.h"

#include <QInputMethodEvent>
#include <QMenu>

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
    void everyLetterIsUpperCased_data();
    void everyLetterIsUpperCased();
    void altChordsTypeNothing_data();
    void altChordsTypeNothing();
    void altHOpensHelpAndTypesNothing();
    void altGrCharactersPassTheFilter_data();
    void altGrCharactersPassTheFilter();
    void controlMSubmitsTheLetterInTheBox_data();
    void controlMSubmitsTheLetterInTheBox();
    void controlMWithAnEmptyBoxIsRefused();
    void enterClicksEnterOnceAndNeverReachesTheFilter_data();
    void enterClicksEnterOnceAndNeverReachesTheFilter();
    void enterDoesNothingAfterTheGameEnds();
    void pasteIsUnfilteredAndRefusedUnlessOneLetter();
    void shiftInsertPastesAtTheCursorInOneEdit_data();
    void shiftInsertPastesAtTheCursorInOneEdit();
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
    QTest::newRow("ctrl+c empties")
            << QList<Key> { { Qt::Key_E }, { Qt::Key_C, Qt::ControlModifier } } << "";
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

void TestKeyFilter::everyLetterIsUpperCased_data()
{
    QTest::addColumn<int>("letter");
    for (int i = 0; i < 26; ++i)
        QTest::addRow("%c", 'a' + i) << i;
}

// The letter as a keyboard types it, and as one character of an input-method commit.
void TestKeyFilter::everyLetterIsUpperCased()
{
    QFETCH(int, letter);
    const QString upper(QChar(u'A' + letter));
    Game game;
    QTest::keyClick(game.window.txtGuess, Qt::Key(Qt::Key_A + letter));
    QCOMPARE(game.window.txtGuess->text(), upper);
    QInputMethodEvent event;
    event.setCommitString(QString(QChar(u'a' + letter)));
    QCoreApplication::sendEvent(game.window.txtGuess, &event);
    QCOMPARE(game.window.txtGuess->text(), upper);
}

// Alt with a key is a menu access key: it types nothing, and the box does nothing with it. QTest
// attaches the key's own text, as X11 does ("q" for Alt+Q).
void TestKeyFilter::altChordsTypeNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (int i = 0; i < 26; ++i) {
        if (i != 'h' - 'a')
            QTest::addRow("alt+%c", 'a' + i)
                    << Qt::Key(Qt::Key_A + i) << Qt::KeyboardModifiers(Qt::AltModifier);
    }
    for (int i = 0; i < 10; ++i)
        QTest::addRow("alt+%d", i)
                << Qt::Key(Qt::Key_0 + i) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("alt+shift+q") << Qt::Key_Q << (Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("alt+backspace") << Qt::Key_Backspace << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("alt+left") << Qt::Key_Left << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("alt+space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestKeyFilter::altChordsTypeNothing()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Game game;
    QTest::keyClick(game.window.txtGuess, Qt::Key_E);
    QTest::keyClick(game.window.txtGuess, key, modifiers);
    QCOMPARE(game.window.txtGuess->text(), QStringLiteral("E"));
    QCOMPARE(game.window.txtGuess->cursorPosition(), 1);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(game.services.messages.isEmpty());
}

void TestKeyFilter::altHOpensHelpAndTypesNothing()
{
    Game game;
    QTest::keyClick(game.window.txtGuess, Qt::Key_E);
    QTest::keyClick(game.window.txtGuess, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), game.window.mnuHelp);
    QCOMPARE(game.window.txtGuess->text(), QStringLiteral("E"));
    QTest::keyClick(game.window.mnuHelp, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(game.window.txtGuess->text(), QStringLiteral("E"));
    QVERIFY(game.services.messages.isEmpty());
}

// AltGr types what the layout puts on the key, through the filter like any typed character. X11
// reports AltGr as the group switch (German layout: AltGr+Q is @, AltGr+E is the euro sign);
// Windows reports it as Ctrl+Alt with the character.
void TestKeyFilter::altGrCharactersPassTheFilter_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    const Qt::KeyboardModifiers altGr = Qt::GroupSwitchModifier;
    QTest::newRow("x11 altgr+q") << Qt::Key_At << altGr << "@"
                                 << "@";
    QTest::newRow("x11 altgr+e") << Qt::Key(0x20ac) << altGr << "€"
                                 << "€";
    QTest::newRow("x11 shift+altgr") << Qt::Key_Eacute << (altGr | Qt::ShiftModifier) << "É"
                                     << "É";
    QTest::newRow("x11 alt+altgr+q") << Qt::Key_At << (altGr | Qt::AltModifier) << "@"
                                     << "@";
    QTest::newRow("a letter on the third level is upper-cased") << Qt::Key_Z << altGr << "z"
                                                                << "Z";
    QTest::newRow("windows altgr+q") << Qt::Key_Q << (Qt::ControlModifier | Qt::AltModifier) << "@"
                                     << "@";
    QTest::newRow("windows altgr letter is upper-cased")
            << Qt::Key_Z << (Qt::ControlModifier | Qt::AltModifier) << "z"
            << "Z";
    QTest::newRow("ctrl+alt+q as X11 sends it types nothing")
            << Qt::Key_Q << (Qt::ControlModifier | Qt::AltModifier) << "\x11"
            << "E";
}

void TestKeyFilter::altGrCharactersPassTheFilter()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, box);
    Game game;
    QTest::keyClick(game.window.txtGuess, Qt::Key_E);
    QTest::sendKeyEvent(QTest::Click, game.window.txtGuess, key, text, modifiers);
    QCOMPARE(game.window.txtGuess->text(), box);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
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

// Shift+Insert types no character: the box pastes where the cursor is, or over the selection, as
// one change of the text, which one Undo takes back (not a record for each character pasted).
void TestKeyFilter::shiftInsertPastesAtTheCursorInOneEdit_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("undone"); // the box after one Undo
    const Key shiftInsert { Qt::Key_Insert, Qt::ShiftModifier };
    QTest::newRow("after the letter")
            << QList<Key> { { Qt::Key_E }, shiftInsert } << "Exyz" << 4 << "E";
    QTest::newRow("before the letter")
            << QList<Key> { { Qt::Key_E }, { Qt::Key_Home }, shiftInsert } << "xyzE" << 3 << "E";
    QTest::newRow("over the selected letter")
            << QList<Key> { { Qt::Key_E }, { Qt::Key_Home, Qt::ShiftModifier }, shiftInsert }
            << "xyz" << 3 << "E";
    QTest::newRow("inside an earlier paste") << QList<Key> { { Qt::Key_E },
                                                             shiftInsert,
                                                             { Qt::Key_Left },
                                                             { Qt::Key_Left },
                                                             { Qt::Key_Right, Qt::ShiftModifier },
                                                             shiftInsert }
                                             << "Exxyzz" << 5 << "Exyz";
    QTest::newRow("ctrl+v: the filter empties the box first")
            << QList<Key> { { Qt::Key_E }, { Qt::Key_V, Qt::ControlModifier } } << "xyz" << 3 << "";
}

void TestKeyFilter::shiftInsertPastesAtTheCursorInOneEdit()
{
    QFETCH(QList<Key>, keys);
    QFETCH(QString, box);
    QFETCH(int, cursor);
    QFETCH(QString, undone);
    Game game;
    TextBox *guess = game.window.txtGuess;
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    for (const Key &k : keys)
        QTest::keyClick(guess, k.key, k.modifiers);
    QCOMPARE(guess->text(), box);
    QCOMPARE(guess->cursorPosition(), cursor);
    QVERIFY(!guess->hasSelectedText());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("xyz"));

    // One Undo from the box's menu takes the whole paste back.
    const QPoint inBox = guess->rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, inBox, guess->mapToGlobal(inBox));
    QCoreApplication::sendEvent(guess, &menuEvent);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QList<QAction *> items = menu->actions();
    const auto undo = std::find_if(items.begin(), items.end(),
                                   [](const QAction *a) { return a->text().startsWith("&Undo"); });
    QVERIFY(undo != items.end() && (*undo)->isEnabled());
    (*undo)->trigger();
    menu->close();
    QCOMPARE(guess->text(), undone);
}

void TestKeyFilter::inputMethodCommitsPassTheFilter_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("box");
    QTest::newRow("dead key é") << "é"
                                << "é";
    QTest::newRow("compose to a letter") << "e"
                                         << "E";
    QTest::newRow("several characters keep the last") << "xyz"
                                                      << "Z";
    QTest::newRow("emoji stays whole") << "a😀"
                                       << "😀";
    // U+FEFF, written as UTF-16: from UTF-8, a leading one would be read as a byte-order mark.
    QTest::newRow("zero-width no-break space inserts nothing") << QStringLiteral("\uFEFF") << "";
    QTest::newRow("zero-width no-break space between letters") << QStringLiteral("a\uFEFFb") << "B";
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
