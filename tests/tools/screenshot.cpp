// Saves a picture of the window in the middle of a game, as the README shows it:
//
//   wordrop_screenshot OUTPUT.png    (on an X server; scripts/screenshot.sh provides one)

#include "support/game.h"
#include "support/screen.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: wordrop_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    Game game("lucky");
    for (const char *letter : { "E", "U", "S", "K", "O" })
        game.guess(QString::fromLatin1(letter)); // two found, three wrong: head, body, left arm
    QTest::keyClicks(game.window.txtGuess, QStringLiteral("c"));
    if (!grabFromScreen(&game.window).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "wordrop_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
