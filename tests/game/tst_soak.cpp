// Ten thousand complete games through the widgets: every game ends as it should, and the
// program's resident memory stays flat once the first games have warmed its caches.

#include "game/wordlist.h"
#include "support/game.h"

#include <QFile>

#include <unistd.h>

namespace {

constexpr int kGames = 10000;
constexpr int kWarmUp = 100;
// Generous, yet a leak of a few hundred bytes a game exceeds it.
constexpr qint64 kAllowedGrowth = 2 * 1024 * 1024;

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2 ? -1 : fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed blocks back in a quarantine of up to 256 MB, which would read as
// growth here. Without it the resident size measures the game again; the other tests keep it.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}
#endif

class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void tenThousandGamesKeepMemoryFlat();

private:
    static void playOneGame(Game &game, int number, int &wins, int &losses);
};

// One game as a player might play it: New Game by its shortcut, a refused digit, then letters
// typed in lower case and submitted with Enter or Ctrl+M, with one repeated, until the game ends.
// Even games try the word's own letters first and mostly win; odd ones go through the alphabet
// from a changing place and mostly lose.
void TestSoak::playOneGame(Game &game, int number, int &wins, int &losses)
{
    frmWordrop &w = game.window;
    const std::string_view word = words::kWords[size_t(number) % words::kWords.size()];
    game.services.draws.push_back(FakeServices::drawFor(number % int(words::kWords.size()) + 1));
    QTest::keyClick(w.txtGuess, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(w.txtGuess->isEnabled() && w.cmdEnter->isEnabled());

    QString letters = number % 2 == 0 ? QString::fromLatin1(word) : QString();
    for (int step = 0; step < 26; ++step)
        letters += QChar(u'a' + (number * 7 + step * 11) % 26);
    QTest::keyClick(w.txtGuess, Qt::Key_7);
    QTest::keyClick(w.txtGuess, Qt::Key_Return);
    for (qsizetype i = 0; i < letters.size() && w.txtGuess->isEnabled(); ++i) {
        const auto key = Qt::Key(Qt::Key_A + (letters[i].unicode() - u'a'));
        QTest::keyClick(w.txtGuess, key);
        if (i % 2 == 0)
            QTest::keyClick(w.txtGuess, Qt::Key_Return);
        else
            QTest::keyClick(w.txtGuess, Qt::Key_M, Qt::ControlModifier);
        if (i == 1 && w.txtGuess->isEnabled()) {
            QTest::keyClick(w.txtGuess, key); // tried already: refused, costs nothing
            QTest::keyClick(w.txtGuess, Qt::Key_Return);
        }
    }

    QVERIFY2(!w.txtGuess->isEnabled() && !w.cmdEnter->isEnabled(),
             qPrintable(QStringLiteral("game %1 did not end").arg(number)));
    const QString ending = game.services.messages.last().title;
    if (ending == u"We have a winner!")
        ++wins;
    else if (ending == u"You lost!")
        ++losses;
    else
        QFAIL(qPrintable(QStringLiteral("game %1 ended with '%2'").arg(number).arg(ending)));
    QCOMPARE(game.figure(), int(w.intWrongGuesses));
    QCOMPARE(w.lbltotal->caption().toInt(), int(w.intTotalGuesses) - 1);
    game.services.messages.clear();
    QCoreApplication::processEvents(); // paint, and run whatever the game posted
}

void TestSoak::tenThousandGamesKeepMemoryFlat()
{
    Game game;
    int wins = 0;
    int losses = 0;
    qint64 afterWarmUp = 0;
    qint64 highest = 0;
    for (int number = 1; number <= kGames; ++number) {
        playOneGame(game, number, wins, losses);
        if (QTest::currentTestFailed())
            return;
        if (number == kWarmUp)
            afterWarmUp = residentBytes();
        if (number > kWarmUp && number % 100 == 0)
            highest = std::max(highest, residentBytes());
    }
    QVERIFY(afterWarmUp > 0);
    qInfo("%d wins, %d losses; resident after game %d: %lld KiB, highest later: %lld KiB", wins,
          losses, kWarmUp, afterWarmUp / 1024, highest / 1024);
    QVERIFY(wins > kGames / 10 && losses > kGames / 10);
    QVERIFY2(highest - afterWarmUp <= kAllowedGrowth,
             qPrintable(QStringLiteral("resident memory grew by %1 KiB")
                                .arg((highest - afterWarmUp) / 1024)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
