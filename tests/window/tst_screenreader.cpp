// The window heard through a real accessibility bus, as a screen reader hears it: a pyatspi
// client in a process of its own reads every change this process announces.

#include "support/game.h"

#include <QAccessible>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

// The screen reader: x11/screenreader.py, talking one line at a time.
class ScreenReader
{
public:
    bool start()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        { qEnvironmentVariable("WORDROP_SCREENREADER") });
        return m_process.waitForStarted() && nextLine(20000) == QLatin1StringView("ready");
    }

    // Everything it has said since the last call: a change of our own is announced, and what it
    // says before it reads that change is complete, however slow the bus. Empty means it heard
    // the change and nothing else, not that it was deaf.
    QStringList listen(int timeoutMs = 20000)
    {
        // A marker of its own each time. The reader reads a name when it gets to the event, and
        // one change can raise two events (QLabel announces its own): a late event of a marker
        // reused would read the next mark and end the listening before what came between.
        const QString mark = QStringLiteral("%1 %2").arg(kMark).arg(m_markers.size() + 1);
        m_markers.push_back(std::make_unique<QLabel>(mark));
        QAccessibleEvent changed(m_markers.back().get(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
        QStringList said;
        for (QString line; !(line = nextLine(timeoutMs)).isNull();) {
            if (line.endsWith(u' ' + mark))
                return said;
            if (!line.contains(kMark)) // an earlier mark, heard late
                said << line;
        }
        return said << kDeaf;
    }

    // Whether it hears this process at all yet.
    bool hears() { return !listen(500).contains(kDeaf); }

    QStringList tree()
    {
        listen();
        m_process.write("tree\n");
        QStringList told;
        for (QString line; (line = nextLine(20000)) != QLatin1StringView("end");) {
            if (line.isNull())
                return told << QStringLiteral("(no end to the tree)");
            if (!line.contains(kMark))
                told << line;
        }
        return told;
    }

    ~ScreenReader()
    {
        m_process.closeWriteChannel(); // it stops at the end of its input
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

private:
    // Waits while the event loop runs: the reader reads this process's elements over the bus.
    QString nextLine(int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_process.canReadLine() && !deadline.hasExpired()
               && m_process.state() == QProcess::Running)
            QTest::qWait(10);
        if (!m_process.canReadLine())
            return {};
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    static constexpr QLatin1StringView kMark { "heard up to here" };
    static constexpr QLatin1StringView kDeaf { "(the reader never heard our own change)" };
    QProcess m_process;
    std::vector<std::unique_ptr<QLabel>> m_markers; // never shown: announced all the same
};

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyChangeIsHeard_data();
    void everyChangeIsHeard();
    void theBusCarriesNoHiddenLetter();

private:
    [[nodiscard]] bool play(const QString &input);

    ScreenReader m_reader;
    std::unique_ptr<Game> m_game;
};

void TestScreenReader::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "needs a real X server");
    QVERIFY2(qEnvironmentVariableIsSet("WORDROP_SCREENREADER"),
             "WORDROP_SCREENREADER names the listening client");
    QAccessible::setRootObject(qApp); // what exec() does first: the bridge registers the program
    QTRY_VERIFY2(QAccessible::isActive(), "no accessibility bus with a screen reader on");
    QVERIFY2(m_reader.start(), "the screen reader did not start listening");
    // Its listening reaches this process over the bus a little later.
    QVERIFY2(QTest::qWaitFor([&] { return m_reader.hears(); }, 20000),
             "the screen reader never heard this process");
    m_game = std::make_unique<Game>("abate");
}

// Letters are guesses; "New Game" is the menu command. While a screen reader listens, Qt hands
// each key to it first and delivers it later: the player hears the letter in the box, then
// presses ENTER.
bool TestScreenReader::play(const QString &input)
{
    if (input == QLatin1StringView("New Game")) {
        m_game->window.mnunewgame->trigger();
        return true;
    }
    for (const QChar letter : input) {
        QTest::keyClicks(m_game->window.txtGuess, letter);
        if (!QTest::qWaitFor([&] { return !m_game->window.txtGuess->text().isEmpty(); }))
            return false;
        QTest::mouseClick(m_game->window.cmdEnter, Qt::LeftButton);
        // What the guess changed is told once its handler has returned to the event loop.
        QCoreApplication::processEvents();
    }
    return true;
}

// A game of "abate" won, one of "again" lost. Each row starts a game of its own and plays what
// comes before its input; then only the input is listened to.
void TestScreenReader::everyChangeIsHeard_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("heard"); // among what is said; none: nothing is said at all

    QTest::newRow("hit reveals its cells")
            << "abate"
            << ""
            << "A"
            << QStringList { "label: Letter 1: A", "label: Letter 3: A",
                             "label: Total Guesses: 1" };
    QTest::newRow("miss shows its letter and a part")
            << "abate"
            << "A"
            << "Z"
            << QStringList { "label: Wrong Guesses: Z", "image: Figure: 1 of 6 parts shown",
                             "image: Figure: head", "label: Total Guesses: 2" };
    QTest::newRow("refusal changes nothing") << "abate"
                                             << "AZ"
                                             << "a" << QStringList();
    QTest::newRow("the last letters win")
            << "abate"
            << "AZ"
            << "BTE"
            << QStringList { "label: Letter 2: B", "label: Letter 4: T", "label: Letter 5: E",
                             "label: Total Guesses: 5" };
    QTest::newRow("new game hides the next word")
            << "abate"
            << "AZBTE"
            << "New Game"
            << QStringList { "label: Letter 1: hidden", "label: Letter 2: hidden",
                             "label: Letter 3: hidden", "label: Letter 4: hidden",
                             "label: Letter 5: hidden", "label: Wrong Guesses: none",
                             "label: Total Guesses: 0", "image: Figure: 0 of 6 parts shown" };
    QTest::newRow("five misses") << "again"
                                 << ""
                                 << "ZQWXY"
                                 << QStringList { "label: Wrong Guesses: Z, Q, W, X, Y",
                                                  "image: Figure: 5 of 6 parts shown",
                                                  "label: Total Guesses: 5" };
    QTest::newRow("the sixth miss shows the whole word")
            << "again"
            << "ZQWXY"
            << "U"
            << QStringList { "image: Figure: 6 of 6 parts shown",
                             "label: Letter 1: A",
                             "label: Letter 2: G",
                             "label: Letter 3: A",
                             "label: Letter 4: I",
                             "label: Letter 5: N",
                             "label: Total Guesses: 6" };
}

void TestScreenReader::everyChangeIsHeard()
{
    QFETCH(QString, word);
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QStringList, heard);

    m_game->services.draws.clear();
    m_game->services.nextWord(qPrintable(word));
    m_game->window.mnunewgame->trigger();
    QVERIFY2(play(before), "a key never reached the guess box");
    m_reader.listen();
    m_game->services.nextWord("again"); // for the row that starts a new game
    QVERIFY2(play(input), "a key never reached the guess box");
    m_game->services.draws.clear();
    const QStringList said = m_reader.listen();
    for (const QString &line : heard)
        QVERIFY2(said.contains(line), qPrintable(line + u'\n' + said.join(u'\n')));
    if (heard.isEmpty())
        QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));

    // A cell is read with its letter only once it is revealed.
    static const QRegularExpression cell(QStringLiteral("^label: Letter (\\d): (.*)$"));
    for (const QString &line : said) {
        const QRegularExpressionMatch read = cell.match(line);
        if (!read.hasMatch() || read.captured(2) == QLatin1StringView("hidden"))
            continue;
        const Label *shown = m_game->window.lbl1[size_t(read.captured(1).toInt() - 1)];
        QVERIFY2(visible(shown) && shown->caption() == read.captured(2), qPrintable(line));
    }
}

// Two games whose hidden letters differ and whose shown state is the same read the same over
// the bus, down to the last element's text.
void TestScreenReader::theBusCarriesNoHiddenLetter()
{
    QStringList trees[2];
    for (int game = 0; game < 2; ++game) {
        m_game->services.nextWord(game == 0 ? "abate" : "again"); // "A.A.." once A is guessed
        m_game->window.mnunewgame->trigger();
        QVERIFY(play(QStringLiteral("A")));
        trees[game] = m_reader.tree();
    }
    const QString abate = trees[0].join(u'\n');
    QVERIFY2(abate.contains(QLatin1StringView("label | Letter 3: A"))
                     && abate.contains(QLatin1StringView("label | Letter 2: hidden")),
             qPrintable(abate));
    QCOMPARE(trees[0], trees[1]);
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
