// The program played by keys while the screen reader Orca listens (tests/x11/with-orca.sh): what
// it says is read from its debug log, where each "SPEECH OUTPUT" line is one utterance.

#include "support/layout.h"
#include "support/program.h"
#include "support/xserver.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using xserver::xdotool;

namespace {

// Orca's utterances, in the order spoken.
QStringList spoken()
{
    QFile log(qEnvironmentVariable("ORCA_DEBUG_FILE"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SPEECH OUTPUT: 'Guess a letter text.'{'established': False}
    static const QRegularExpression line(
            QStringLiteral("SPEECH OUTPUT: '(.*?)'\\s*(\\{.*\\})?\\s*$"));
    QStringList said;
    for (const QByteArray &text : log.readAll().split('\n')) {
        if (const QRegularExpressionMatch m = line.match(QString::fromUtf8(text)); m.hasMatch())
            said << m.captured(1).trimmed();
    }
    return said;
}

// Orca's utterances from the one numbered `from` on.
QStringList spokenSince(qsizetype from)
{
    return spoken().mid(from);
}

// The letters an utterance names: single capitals standing alone, and whole words in capitals
// (the word, a part of it, or the button "OK"). Orca echoes a typed key in lower case: the
// player's own letter.
QStringList capitalsIn(const QString &utterance)
{
    static const QRegularExpression capitals(QStringLiteral("\\b[A-Z]+\\b"));
    QStringList named;
    for (const QRegularExpressionMatch &m : capitals.globalMatch(utterance))
        named << m.captured();
    return named;
}

// One guess as typed, and what is then said, in full or at the end of a longer utterance.
struct Turn
{
    QChar letter;
    QString heard;
};

QString cellsOf(const QString &word, QChar letter)
{
    QStringList numbers;
    for (int i = 0; i < word.size(); ++i) {
        if (word[i] == letter)
            numbers << QString::number(i + 1);
    }
    if (numbers.size() == 1)
        return QStringLiteral("letter ") + numbers.front();
    const QString last = numbers.takeLast();
    return QStringLiteral("letters %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
}

QList<Turn> winningTurns(const QString &word)
{
    QList<Turn> turns;
    for (const QChar letter : word) {
        if (std::none_of(turns.begin(), turns.end(),
                         [&](const Turn &t) { return t.letter == letter; }))
            turns.push_back({ letter, QStringLiteral("%1 found: %2. Total guesses: %3.")
                                              .arg(letter)
                                              .arg(cellsOf(word, letter))
                                              .arg(turns.size() + 1) });
    }
    return turns;
}

QList<Turn> losingTurns(const QString &word)
{
    static const char *const parts[]
            = { "head", "body", "left arm", "right arm", "left leg", "right leg" };
    QList<Turn> turns;
    QStringList wrong;
    for (char letter = 'A'; turns.size() < 6; ++letter) {
        if (word.contains(QLatin1Char(letter)))
            continue;
        wrong << QString(QLatin1Char(letter));
        const auto n = turns.size() + 1;
        turns.push_back({ QLatin1Char(letter),
                          QStringLiteral("%1 wrong: %2, %3 of 6 parts. Wrong guesses: %4. Total "
                                         "guesses: %3.")
                                  .arg(QLatin1Char(letter))
                                  .arg(QLatin1StringView(parts[n - 1]))
                                  .arg(n)
                                  .arg(wrong.join(QStringLiteral(", "))) });
    }
    QStringList spelled;
    for (const QChar letter : word)
        spelled << QString(letter);
    turns.back().heard += QStringLiteral(" The word was %1: %2.")
                                  .arg(word, spelled.join(QStringLiteral(", ")));
    return turns;
}

} // namespace

class TestOrca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachGuessIsHeard_data();
    void eachGuessIsHeard();
};

void TestOrca::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "needs a real X server");
    QVERIFY2(QFile::exists(qEnvironmentVariable("ORCA_DEBUG_FILE")),
             "ORCA_DEBUG_FILE names the log of a running Orca");
    QVERIFY2(!spoken().isEmpty(), "Orca has said nothing yet");
}

// Both games are the first of the program under the frozen clock, whose word is known.
void TestOrca::eachGuessIsHeard_data()
{
    const QString word = program::firstWords().front();
    QTest::addColumn<QList<Turn>>("turns");
    QTest::addColumn<QString>("message"); // the title of the message that ends the game
    QTest::newRow("won") << winningTurns(word) << QStringLiteral("We have a winner!");
    QTest::newRow("lost") << losingTurns(word) << QStringLiteral("You lost!");
}

// Each guess is heard once it is made, the last one once its message is closed; no utterance
// names a letter before the player has guessed it, nor the word before the game is over.
void TestOrca::eachGuessIsHeard()
{
    QFETCH(QList<Turn>, turns);
    QFETCH(QString, message);

    qsizetype heardUpTo = spoken().size();
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program::start(game, environment);
    const QString id = xserver::search({ "--sync", "--onlyvisible", "--name",
                                         u'^' + QLatin1StringView(expected::kTitle) + u'$' });
    xserver::focusWindow(id);
    QTRY_VERIFY_WITH_TIMEOUT(
            spokenSince(heardUpTo).contains(QStringLiteral("Guess a letter text.")), 20000);

    QString guessed;
    bool over = false;
    // Waits until `heard` is said, at the end of an utterance; what is said until then names
    // nothing hidden.
    const auto waitToHear = [&](const QString &heard) {
        const auto isIt = [&](const QString &said) { return said.endsWith(heard); };
        const auto heardIt = [&] {
            const QStringList said = spokenSince(heardUpTo);
            return std::any_of(said.begin(), said.end(), isIt);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
                heardIt(),
                qPrintable(QStringLiteral("never heard \"%1\"; heard:\n%2")
                                   .arg(heard, spokenSince(heardUpTo).join(u'\n'))),
                20000);
        const QStringList said = spokenSince(heardUpTo);
        for (const QString &utterance : said) {
            for (const QString &named : capitalsIn(utterance)) {
                const bool shown = over || named == QLatin1StringView("OK")
                                   || std::all_of(named.begin(), named.end(), [&](QChar letter) {
                                          return guessed.contains(letter);
                                      });
                QVERIFY2(shown,
                         qPrintable(QStringLiteral("\"%1\" names what is hidden").arg(utterance)));
            }
            heardUpTo += 1;
            if (isIt(utterance))
                break;
        }
    };

    for (const Turn &turn : turns) {
        guessed += turn.letter;
        xdotool({ "key", "--delay", "50", QString(turn.letter.toLower()), "Return" });
        if (&turn != &turns.back())
            waitToHear(turn.heard);
        if (QTest::currentTestFailed())
            return;
    }
    // The message box is spoken as an alert; once it is closed, the last guess and, after a
    // loss, the word.
    waitToHear(message);
    if (QTest::currentTestFailed())
        return;
    const QString box
            = xserver::search({ "--sync", "--onlyvisible", "--name", u'^' + message + u'$' });
    xserver::focusWindow(box);
    xdotool({ "key", "Return" });
    over = true; // the word may be named from now on
    waitToHear(turns.back().heard);
    if (QTest::currentTestFailed())
        return;

    xserver::focusWindow(id);
    xdotool({ "key", "ctrl+x" });
    QVERIFY(game.waitForFinished(10000));
    QCOMPARE(game.exitCode(), 0);
}

// The test itself stays off the accessibility bus, on the offscreen platform: Orca asks every
// program there about itself, and one that is busy waiting for a command answers only late.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestOrca test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_orca.moc"
