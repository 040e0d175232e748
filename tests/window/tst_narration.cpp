// What a screen reader is told to say after each guess: the accessibility updates the window sends,
// caught before the platform's bridge would take them. Qt sends them only while assistive
// technology listens, so this runs on an accessibility bus (tests/x11/with-atspi.sh).

#include "support/game.h"

#include <QAccessible>

namespace {

QStringList told;

// Qt before 6.8 has no announcements: there a notification that is shown is the utterance.
void hear(QAccessibleEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        told << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#else
    if (event->type() == QAccessible::ObjectShow
        && event->accessibleInterface()->role() == QAccessible::Notification)
        told << event->accessibleInterface()->text(QAccessible::Name);
#endif
}

} // namespace

class TestNarration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachGuessIsToldOnce_data();
    void eachGuessIsToldOnce();
};

void TestNarration::initTestCase()
{
    QAccessible::setRootObject(qApp); // what exec() does first: the bridge registers the program
    QTRY_VERIFY2(QAccessible::isActive(), "no accessibility bus with a screen reader on");
    QAccessible::installUpdateHandler(hear);
}

// Letters are guesses, "+" is New Game (of "again"); only what the input brings is listened to.
void TestNarration::eachGuessIsToldOnce_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("said");

    QTest::newRow("one cell") << "abate"
                              << ""
                              << "B" << QStringList { "B found: letter 2. Total guesses: 1." };
    QTest::newRow("two cells") << "abate"
                               << "Z"
                               << "A"
                               << QStringList { "A found: letters 1 and 3. Total guesses: 2." };
    QTest::newRow("three cells") << "geese"
                                 << ""
                                 << "E"
                                 << QStringList {
                                        "E found: letters 2, 3 and 5. Total guesses: 1."
                                    };
    QTest::newRow("wrong") << "abate"
                           << "A"
                           << "Z"
                           << QStringList {
                                  "Z wrong: head, 1 of 6 parts. Wrong guesses: Z. Total guesses: 2."
                              };
    QTest::newRow("each guess alone")
            << "abate"
            << ""
            << "AQ"
            << QStringList { "A found: letters 1 and 3. Total guesses: 1.",
                             "Q wrong: head, 1 of 6 parts. Wrong guesses: Q. Total guesses: 2." };
    QTest::newRow("refused") << "abate"
                             << "A"
                             << "a" << QStringList();
    QTest::newRow("new game") << "abate"
                              << "AZ"
                              << "+" << QStringList();
    QTest::newRow("wrong in a new game")
            << "abate"
            << "ZQW+"
            << "X"
            << QStringList { "X wrong: head, 1 of 6 parts. Wrong guesses: X. Total guesses: 1." };
    QTest::newRow("found in a new game")
            << "abate"
            << "AB+"
            << "A" << QStringList { "A found: letters 1 and 3. Total guesses: 1." };
    QTest::newRow("won") << "abate"
                         << "AZBT"
                         << "E" << QStringList { "E found: letter 5. Total guesses: 5." };
    QTest::newRow("lost") << "again"
                          << "ZQWXY"
                          << "U"
                          << QStringList { "U wrong: right leg, 6 of 6 parts. Wrong guesses: Z, Q, "
                                           "W, X, Y, U. Total guesses: 6. The word was AGAIN: A, "
                                           "G, A, I, N." };
}

void TestNarration::eachGuessIsToldOnce()
{
    QFETCH(QString, word);
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QStringList, said);

    Game game(qPrintable(word));
    const auto play = [&](const QString &keys) {
        for (const QChar key : keys) {
            if (key == u'+') {
                game.services.nextWord("again");
                game.window.mnunewgame->trigger();
            } else
                game.guess(key);
            QCoreApplication::processEvents(); // the handler has returned: the news is told
        }
    };
    play(before);
    told.clear();
    play(input);
    QCOMPARE(told, said);
}

QTEST_MAIN(TestNarration)
#include "tst_narration.moc"
