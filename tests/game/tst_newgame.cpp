/*
 * Drives start-up and New Game with scripted random draws and checks that both leave the same
 * untouched game. The Game constructor queues the draw for the first word before it loads the
 * window, so a test can queue its own draw afterwards and trigger New Game. Results are read from
 * the widgets and from the window's counters and word table. A draw outside the valid range must
 * end in one recorded error message, and another New Game must then work.
 */
#include "game/wordlist.h"
#include "support/game.h"

#include <cmath>
#include <limits>

class TestNewGame : public QObject
{
    Q_OBJECT
private slots:
    void drawSelectsEntry_data();
    void drawSelectsEntry();
    void startUpLeavesAFreshGame();
    void newGameRestoresTheSetUp_data();
    void newGameRestoresTheSetUp();
    void damagedWordTableIsWholeAfterTheNextSetUp();
    void generatorIsSeededOnceAcrossNewGames();
    void sameWordCanComeTwice();
    void impossibleDrawIsReportedAndTheGameRecovers_data();
    void impossibleDrawIsReportedAndTheGameRecovers();
};

// A failing check returns from this helper only; the calling test runs on.
static void verifyFreshGame(const Game &game, const QString &word)
{
    const frmWordrop &w = game.window;
    QVERIFY(w.isVisible());
    QCOMPARE(game.figure(), 0);
    QCOMPARE(game.cells(), QStringLiteral("....."));
    QString letters;
    // Captions hold the word even while the cells are hidden, so this reads it although cells()
    // gives five dots.
    for (const Label *cell : w.lbl1)
        letters += cell->caption();
    QCOMPARE(letters, word);
    QCOMPARE(w.lblwrong->caption(), QString());
    QCOMPARE(w.lbltotal->caption(), QStringLiteral("0"));
    QCOMPARE(w.txtGuess->text(), QString());
    QVERIFY(w.txtGuess->isEnabled());
    QVERIFY(w.txtGuess->hasFocus());
    QVERIFY(w.cmdEnter->isEnabled());
    QCOMPARE(int(w.intWrongGuesses), 0);
    // The counter runs one ahead of the label: 1 here while lbltotal shows 0.
    QCOMPARE(int(w.intTotalGuesses), 1);
}

void TestNewGame::drawSelectsEntry_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("cells");
    QTest::newRow("zero: the first entry") << 0.0f << 1 << "HAPPY";
    // The expected index is the whole part of r * 617, plus 1: this draw gives about 616.99996,
    // hence 617; the next row stays just under 1, hence entry 1.
    QTest::newRow("largest below one: the last entry")
            << std::nextafter(1.0f, 0.0f) << int(words::kCount) << "ZEBRA";
    QTest::newRow("just below 1/617")
            << std::nextafter(1.0f / float(words::kCount), 0.0f) << 1 << "HAPPY";
    QTest::newRow("the chosen word") << FakeServices::drawFor(129) << 129 << "CHILD";
    QTest::newRow("a double letter") << FakeServices::drawFor(52) << 52 << "ABATE";
}

void TestNewGame::drawSelectsEntry()
{
    QFETCH(float, r);
    QFETCH(int, index);
    QFETCH(QString, cells);
    Game game("happy");
    // The constructor has already used up its own draw, so New Game takes this one.
    game.services.draws = { r };
    game.window.mnunewgame->trigger();
    QCOMPARE(int(game.window.intWordIndex), index);
    verifyFreshGame(game, cells);
}

void TestNewGame::startUpLeavesAFreshGame()
{
    Game game("happy");
    verifyFreshGame(game, QStringLiteral("HAPPY"));
    QCOMPARE(game.window.strWordList[0], QString());
    QCOMPARE(game.window.strWordList[1], QStringLiteral("happy"));
    QCOMPARE(game.window.strWordList[words::kCount], QStringLiteral("zebra"));
    QVERIFY(game.services.messages.isEmpty());
}

void TestNewGame::newGameRestoresTheSetUp_data()
{
    QTest::addColumn<QString>("played");
    QTest::newRow("in the middle of a game") << "AZQB";
    // A fills two cells of "abate", so four letters win; none of the six letters in the next row
    // occurs in it.
    QTest::newRow("after a win") << "ABTE";
    QTest::newRow("after a loss") << "ZQXWVU";
}

void TestNewGame::newGameRestoresTheSetUp()
{
    QFETCH(QString, played);
    Game game("abate");
    for (const QChar letter : played)
        game.guess(letter);
    // Without this, guesses that had no effect would let the test pass.
    QVERIFY(game.cells() != QStringLiteral(".....") || game.figure() > 0);

    game.services.nextWord("lucky");
    QTest::keyClick(&game.window, Qt::Key_N, Qt::ControlModifier);
    verifyFreshGame(game, QStringLiteral("LUCKY"));
}

void TestNewGame::damagedWordTableIsWholeAfterTheNextSetUp()
{
    Game game("happy");
    for (QString &entry : game.window.strWordList)
        entry = QStringLiteral("x");
    // Words start at slot 1; emptying slot 0 by hand means the test does not demand that set-up
    // clears it.
    game.window.strWordList[0] = QString();
    game.services.nextWord("zebra");
    game.window.mnunewgame->trigger();
    QCOMPARE(game.window.strWordList[0], QString());
    for (size_t k = 1; k <= words::kCount; ++k)
        QCOMPARE(game.window.strWordList[k], QLatin1StringView(words::kWords[k - 1]));
    verifyFreshGame(game, QStringLiteral("ZEBRA"));
}

void TestNewGame::generatorIsSeededOnceAcrossNewGames()
{
    Game game;
    for (int i = 0; i < 3; ++i)
        game.window.mnunewgame->trigger();
    // Four set-ups have run by now, one at start-up and three above, yet only one seed may be
    // recorded.
    QCOMPARE(game.services.seeds, QList<float> { game.services.timeOfDay });
}

void TestNewGame::sameWordCanComeTwice()
{
    Game game("money");
    game.services.nextWord("money");
    game.window.mnunewgame->trigger();
    verifyFreshGame(game, QStringLiteral("MONEY"));
}

// The real generator never yields these; a draw outside [0, 1) must still be reported and leave a
// program that New Game puts right.
void TestNewGame::impossibleDrawIsReportedAndTheGameRecovers_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<QString>("report");
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN()
                                  << "Run-time error '5':\n\nInvalid procedure call or argument";
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity()
                              << "Run-time error '6':\n\nOverflow";
    // 100 * 617 + 1 is 61701, above 32767; the next row's 618 fits 16 bits but lies one past the
    // table.
    QTest::newRow("past the 16-bit range") << 100.0f << "Run-time error '6':\n\nOverflow";
    QTest::newRow("one: index 618") << 1.0f << "Run-time error '9':\n\nSubscript out of range";
}

void TestNewGame::impossibleDrawIsReportedAndTheGameRecovers()
{
    QFETCH(float, r);
    QFETCH(QString, report);
    Game game("happy");
    // Moves the game off its fresh state, so the count of 1 checked below must come from the
    // failed New Game.
    game.guess(QStringLiteral("H"));
    game.services.draws = { r };
    game.window.mnunewgame->trigger();
    QCOMPARE(game.services.messages.size(), 1);
    QCOMPARE(game.services.messages[0].prompt, report);
    QCOMPARE(game.services.messages[0].style, int(rt::Critical));
    QCOMPARE(int(game.window.intTotalGuesses), 1); // the steps before the draw stay done
    QVERIFY(game.window.txtGuess->isEnabled());

    game.services.nextWord("juice");
    game.window.mnunewgame->trigger();
    verifyFreshGame(game, QStringLiteral("JUICE"));
}

QTEST_MAIN(TestNewGame)
#include "tst_newgame.moc"
