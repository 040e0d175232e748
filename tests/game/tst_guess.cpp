/*
 * Plays whole guesses against a game window with a known secret word and checks what the player
 * then sees: cells, wrong letters, total, figure, messages and the state of the box and ENTER.
 * Each test function builds its own Game, so no state passes from one to the next. Captions and
 * the figure are gathered into one Seen value, so a single comparison covers the visible board.
 * Messages go to the game's services, where a test clears the earlier ones, makes the guess, then
 * reads what was raised or looks at the window while a message is open.
 */
#include "support/game.h"

#include <iterator>

namespace {

const QString kRefusal = QStringLiteral("Please enter a valid letter or one you haven't used.");

// What the player sees of a game, compared as one value.
struct Seen
{
    // One character a cell, with a dot for a hidden one: ABATE with only A guessed is "A.A..". The
    // total is the caption's text, not a number.
    QString cells, wrong, total;
    int figure;
    // Compares field by field, so a field added here is checked by every comparison of two Seen
    // values.
    bool operator==(const Seen &) const = default;
};

// Reads the labels, not the counters behind them; a test that cares about the counters has to
// check those as well.
Seen seen(const Game &game)
{
    return { game.cells(), game.window.lblwrong->caption(), game.window.lbltotal->caption(),
             game.figure() };
}

// QCOMPARE finds this overload through the argument's type and prints both values with it on a
// mismatch. The returned string is allocated, and Qt Test frees it.
char *toString(const Seen &s)
{
    return QTest::toString(QStringLiteral("cells %1, wrong '%2', total '%3', figure %4")
                                   .arg(s.cells, s.wrong, s.total)
                                   .arg(s.figure));
}

} // namespace

class TestGuess : public QObject
{
    Q_OBJECT
private slots:
    void abateGame_data();
    void abateGame();
    void refusalChangesNothing_data();
    void refusalChangesNothing();
    void wrongGuessesShowTheFigureInOrder();
    void sixthWrongLetterLosesAfterMessage();
    void lastCellsWinAfterMessage();
    void lowerCaseLetterCountsAsUpperCase();
    void overflowIsReportedAndThePlayGoesOn();
};

// The game of the design with the secret word ABATE: each step one accepted or refused guess,
// and what the player sees after it.
struct Step
{
    const char *row, *typed, *cells, *wrong, *total;
    int figure;
    // Title of the message the step raises, empty for none.
    const char *message;
};
// The total counts accepted guesses, right or wrong, and the figure only the wrong ones: after A,
// Z, Q, B, T and E the total is 6 and the figure 2. Order matters, since each row's expectation
// builds on all rows above it.
constexpr Step kAbateGame[] = {
    { "A reveals both", "A", "A.A..", "", "1", 0, "" },
    { "A again refused", "A", "A.A..", "", "1", 0, "Invalid Letter" },
    { "Z wrong", "Z", "A.A..", "Z", "2", 1, "" },
    { "z refused", "z", "A.A..", "Z", "2", 1, "Invalid Letter" },
    { "Q wrong", "Q", "A.A..", "ZQ", "3", 2, "" },
    { "B", "B", "ABA..", "ZQ", "4", 2, "" },
    { "T", "T", "ABAT.", "ZQ", "5", 2, "" },
    { "E wins", "E", "ABATE", "ZQ", "6", 2, "We have a winner!" },
};

// A row a step: each row plays the steps before its own in a game of its own.
void TestGuess::abateGame_data()
{
    QTest::addColumn<int>("step");
    for (int k = 0; k < int(std::size(kAbateGame)); ++k)
        QTest::newRow(kAbateGame[k].row) << k;
}

void TestGuess::abateGame()
{
    QFETCH(int, step);
    Game game("abate");
    for (int k = 0; k < step; ++k)
        game.guess(QLatin1StringView(kAbateGame[k].typed));
    const Step &s = kAbateGame[step];
    const QString message = QLatin1StringView(s.message);
    // Replayed steps may have raised refusals of their own; only this step's message may be left
    // to compare.
    game.services.messages.clear();
    game.guess(QLatin1StringView(s.typed));
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    QCOMPARE(seen(game), (Seen { QLatin1StringView(s.cells), QLatin1StringView(s.wrong),
                                 QLatin1StringView(s.total), s.figure }));
    QCOMPARE(game.titles(), message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(game.window.txtGuess->text(), QString());
    const bool over = message == QStringLiteral("We have a winner!");
    QCOMPARE(game.window.txtGuess->isEnabled(), !over);
    QCOMPARE(game.window.cmdEnter->isEnabled(), !over);
    if (!over)
        QVERIFY(game.window.txtGuess->hasFocus());
}

void TestGuess::refusalChangesNothing_data()
{
    QTest::addColumn<QString>("guess");
    QTest::newRow("empty") << "";
    QTest::newRow("digit") << "7";
    QTest::newRow("blank") << " ";
    QTest::newRow("punctuation") << "?";
    QTest::newRow("accented e") << "é";
    // These rows fail if the letter check comes after upper-casing: the long s, for one, would
    // pass as an unused S and be added to the wrong letters.
    QTest::newRow("sharp s, SS when upper-cased by Qt") << "ß";
    QTest::newRow("dotless i, I when upper-cased by Qt") << "ı";
    QTest::newRow("long s, S when upper-cased by Qt") << "ſ";
    QTest::newRow("fi ligature, FI when upper-cased by Qt") << "ﬁ";
    QTest::newRow("emoji") << "😀";
    QTest::newRow("two letters") << "AB";
    QTest::newRow("letter and blank") << "A ";
    QTest::newRow("line break first") << "\nA";
    // This row and those below rely on the test having guessed A, which is in the word, and Z,
    // which is not.
    QTest::newRow("wrong letter again") << "Z";
    QTest::newRow("wrong letter again, lower case") << "z";
    QTest::newRow("revealed letter") << "A";
    QTest::newRow("revealed letter, lower case") << "a";
}

// Every refusal: one message, the box emptied and focused, nothing else changed.
void TestGuess::refusalChangesNothing()
{
    QFETCH(QString, guess);
    Game game("abate");
    game.guess(QStringLiteral("A"));
    game.guess(QStringLiteral("Z"));
    const Seen before = seen(game);
    const int totalBefore = game.window.intTotalGuesses;
    game.services.messages.clear();

    game.paste(guess);

    QCOMPARE(game.services.messages.size(), 1);
    QCOMPARE(game.services.messages[0].prompt, kRefusal);
    QCOMPARE(game.services.messages[0].title, QStringLiteral("Invalid Letter"));
    QCOMPARE(game.services.messages[0].style, int(rt::Exclamation));
    QCOMPARE(seen(game), before);
    QCOMPARE(int(game.window.intTotalGuesses), totalBefore);
    QCOMPARE(int(game.window.intWrongGuesses), 1);
    QCOMPARE(game.window.txtGuess->text(), QString());
    QVERIFY(game.window.txtGuess->hasFocus());
}

void TestGuess::wrongGuessesShowTheFigureInOrder()
{
    Game game("abate");
    const QString wrongs = QStringLiteral("ZQXWV");
    for (int n = 1; n <= 5; ++n) {
        game.guess(wrongs.at(n - 1));
        QCOMPARE(game.figure(), n);
        // For n = 4 and 5 mid() is past the end of "ABT" and gives an empty guess, which is
        // refused and adds nothing either. E is left out, so the word is never completed and the
        // game stays open.
        game.guess(QStringLiteral("ABT").mid(n - 1, 1)); // right guesses in between add nothing
        QCOMPARE(game.figure(), n);
    }
    QCOMPARE(game.window.lblwrong->caption(), wrongs);
}

// The message comes first: while it is open the sixth letter, the count and the right leg show,
// but the word is still hidden and the box and ENTER are still enabled.
void TestGuess::sixthWrongLetterLosesAfterMessage()
{
    Game game("abate");
    // One right letter and five wrong ones, so U is the seventh accepted guess and the sixth wrong
    // one.
    for (const QChar letter : QStringLiteral("AZQXWV"))
        game.guess(letter);
    bool checkedWhileOpen = false;
    game.services.whileOpen = [&](const FakeServices::Message &) {
        QCOMPARE(seen(game), (Seen { "A.A..", "ZQXWVU", "7", 6 }));
        QVERIFY(game.window.txtGuess->isEnabled());
        QVERIFY(game.window.cmdEnter->isEnabled());
        QCOMPARE(game.window.txtGuess->text(), QStringLiteral("U"));
        // A failed check above returns from the lambda only, not from the test. The flag is set
        // last, so it stays false if a check failed or no message came.
        checkedWhileOpen = true;
    };
    game.services.messages.clear();
    game.guess(QStringLiteral("U"));
    QVERIFY(checkedWhileOpen);
    QCOMPARE(game.titles(), QStringList { "You lost!" });
    QCOMPARE(game.services.messages[0].prompt, QStringLiteral("You ran out of turns.  Game over."));
    QCOMPARE(game.services.messages[0].style, int(rt::Exclamation));
    QCOMPARE(seen(game), (Seen { "ABATE", "ZQXWVU", "7", 6 }));
    QVERIFY(!game.window.txtGuess->isEnabled());
    QVERIFY(!game.window.cmdEnter->isEnabled());
    QCOMPARE(game.window.txtGuess->text(), QString());
}

void TestGuess::lastCellsWinAfterMessage()
{
    Game game("happy");
    // P fills two cells at once. Three right and four wrong letters make seven guesses, so Y is
    // the eighth and the figure stays at 4.
    for (const QChar letter : QStringLiteral("HZQXWAP"))
        game.guess(letter);
    game.services.whileOpen
            = [&](const FakeServices::Message &) { QVERIFY(game.window.cmdEnter->isEnabled()); };
    game.services.messages.clear();
    game.guess(QStringLiteral("Y"));
    QCOMPARE(game.titles(), QStringList { "We have a winner!" });
    QCOMPARE(game.services.messages[0].prompt,
             QStringLiteral("You guessed the word!  Congratulations!"));
    QCOMPARE(seen(game), (Seen { "HAPPY", "ZQXW", "8", 4 }));
    QVERIFY(!game.window.txtGuess->isEnabled());
    QVERIFY(!game.window.cmdEnter->isEnabled());
}

void TestGuess::lowerCaseLetterCountsAsUpperCase()
{
    Game game("abate");
    game.paste(QStringLiteral("b"));
    game.paste(QStringLiteral("q"));
    QCOMPARE(seen(game), (Seen { ".B...", "Q", "2", 1 }));
}

// An accepted guess with the count at the 16-bit limit: the repeat test's pass position overflows.
// The run stops there, is reported, and the box keeps its letter; New Game puts everything right.
void TestGuess::overflowIsReportedAndThePlayGoesOn()
{
    Game game("abate");
    // Sets the counter alone, without its label, which is why the total is still expected to read
    // "0" below.
    game.window.intTotalGuesses = 32767;
    game.guess(QStringLiteral("B"));
    QCOMPARE(game.titles(), QStringList { "Wordrop" });
    QCOMPARE(game.services.messages[0].prompt, QStringLiteral("Run-time error '6':\n\nOverflow"));
    QCOMPARE(seen(game), (Seen { ".....", "", "0", 0 }));
    QCOMPARE(game.window.txtGuess->text(), QStringLiteral("B"));

    // Queued before New Game is triggered, so that the new game has a known word.
    game.services.nextWord("abate");
    game.window.mnunewgame->trigger();
    game.guess(QStringLiteral("B"));
    // B is accepted, not refused as a repeat, and the total of 1 shows that the count started
    // again from zero.
    QCOMPARE(seen(game), (Seen { ".B...", "", "1", 0 }));
}

QTEST_MAIN(TestGuess)
#include "tst_guess.moc"
