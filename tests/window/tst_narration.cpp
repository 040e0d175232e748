// What a screen reader is told to say after each guess, and of the guess box's text: the
// accessibility updates the window sends, caught before the platform's bridge would take them. Qt
// sends them only while assistive technology listens, so this runs on an accessibility bus
// (tests/x11/with-atspi.sh).

#include "support/game.h"

#include <QAccessible>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

QStringList told;
// The guess box's text, cursor and selection updates, as the platform would get them.
std::vector<std::unique_ptr<QAccessibleTextCursorEvent>> boxUpdates;

void keepBoxUpdate(QAccessibleEvent *event)
{
    std::unique_ptr<QAccessibleTextCursorEvent> kept;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        kept = std::make_unique<QAccessibleTextInsertEvent>(e->object(), e->changePosition(),
                                                            e->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        kept = std::make_unique<QAccessibleTextRemoveEvent>(e->object(), e->changePosition(),
                                                            e->textRemoved());
        break;
    }
    case QAccessible::TextUpdated: {
        const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        kept = std::make_unique<QAccessibleTextUpdateEvent>(e->object(), e->changePosition(),
                                                            e->textRemoved(), e->textInserted());
        break;
    }
    case QAccessible::TextCaretMoved:
        kept = std::make_unique<QAccessibleTextCursorEvent>(event->object(), 0);
        break;
    case QAccessible::TextSelectionChanged: {
        const auto *e = static_cast<QAccessibleTextSelectionEvent *>(event);
        kept = std::make_unique<QAccessibleTextSelectionEvent>(e->object(), e->selectionStart(),
                                                               e->selectionEnd());
        break;
    }
    default:
        return;
    }
    kept->setCursorPosition(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
    boxUpdates.push_back(std::move(kept));
}

// Qt before 6.8 has no announcements: there a notification that is shown is the utterance.
void hear(QAccessibleEvent *event)
{
    keepBoxUpdate(event);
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
    void aLongTextIsToldWhole();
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

// Qt's line edit tells of what it holds, which for a long text is a stretch of it with markers for
// the rest. Replayed on a copy of the box's text, the updates the platform gets make the box's
// whole text again, and their cursor and selection are the box's.
void TestNarration::aLongTextIsToldWhole()
{
    Game game;
    TextBox *box = game.window.txtGuess;
    box->setFocus();
    QString letters;
    for (int i = 0; i < 3000; ++i)
        letters += QChar(u'a' + i % 26);
    const auto key = [box](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [=] { QTest::keyClick(box, pressed, modifiers); };
    };
    // Ctrl+V is a character too: the game's handler empties the box before the paste.
    const auto paste = [&] {
        QGuiApplication::clipboard()->setText(letters);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    // X11's paste of the selection, which keeps what the box holds.
    const auto middleClick = [&] {
        QGuiApplication::clipboard()->setText(letters, QClipboard::Selection);
        QTest::mouseClick(box, Qt::MiddleButton);
    };
    // What it does, and whether the box then holds stretches: the updates come from both.
    const std::tuple<const char *, std::function<void()>, bool> steps[] = {
        { "paste", paste, true },
        { "Home", key(Qt::Key_Home), true },
        { "Right", key(Qt::Key_Right), true },
        { "End", key(Qt::Key_End), true },
        { "Shift+Home", key(Qt::Key_Home, Qt::ShiftModifier), true },
        { "Shift+Right", key(Qt::Key_Right, Qt::ShiftModifier), true },
        { "Delete of the selection", key(Qt::Key_Delete), false },
        { "a middle click by a letter", middleClick, true },
        { "End again", key(Qt::Key_End), true },
        { "a middle click at the end", middleClick, true },
        { "Left", key(Qt::Key_Left), true },
        { "Ctrl+Backspace", key(Qt::Key_Backspace, Qt::ControlModifier), false },
        { "a paste again", paste, true },
        { "Home again", key(Qt::Key_Home), true },
        { "Ctrl+Delete", key(Qt::Key_Delete, Qt::ControlModifier), false },
        { "a last paste", paste, true },
        // The game's own handler empties the box before each letter, and for Backspace.
        { "typing", [box] { QTest::keyClicks(box, QStringLiteral("q")); }, false },
        { "Backspace", key(Qt::Key_Backspace), false },
    };
    QString heard = box->text();
    for (const auto &[name, act, inStretches] : steps) {
        const QString before = box->text();
        boxUpdates.clear();
        act();
        QCoreApplication::processEvents();
        QVERIFY2((box->shown() != box->text()) == inStretches, name);
        int cursor = -1, start = -1, end = -1;
        for (const auto &update : boxUpdates) {
            if (update->object() != box && update->object()->parent() != box)
                continue;
            const auto at = [&](int position) {
                return qPrintable(QStringLiteral("%1: %2 in a text of %3")
                                          .arg(QLatin1StringView(name))
                                          .arg(position)
                                          .arg(heard.size()));
            };
            switch (update->type()) {
            case QAccessible::TextInserted: {
                const auto *e = static_cast<QAccessibleTextInsertEvent *>(update.get());
                QVERIFY2(e->changePosition() >= 0 && e->changePosition() <= heard.size(),
                         at(e->changePosition()));
                heard.insert(e->changePosition(), e->textInserted());
                break;
            }
            case QAccessible::TextRemoved:
            case QAccessible::TextUpdated: {
                int position = 0;
                QString removed, inserted;
                if (update->type() == QAccessible::TextRemoved) {
                    const auto *e = static_cast<QAccessibleTextRemoveEvent *>(update.get());
                    position = e->changePosition();
                    removed = e->textRemoved();
                } else {
                    const auto *e = static_cast<QAccessibleTextUpdateEvent *>(update.get());
                    position = e->changePosition();
                    removed = e->textRemoved();
                    inserted = e->textInserted();
                }
                QVERIFY2(position >= 0 && heard.mid(position, removed.size()) == removed,
                         at(position));
                heard.replace(position, removed.size(), inserted);
                break;
            }
            case QAccessible::TextSelectionChanged:
                start = static_cast<QAccessibleTextSelectionEvent *>(update.get())
                                ->selectionStart();
                end = static_cast<QAccessibleTextSelectionEvent *>(update.get())->selectionEnd();
                // -1 to -1: no selection.
                QVERIFY2((start == -1 && end == -1)
                                 || (start >= 0 && start <= end && end <= heard.size()),
                         at(start < 0 ? start : end));
                break;
            default:
                break;
            }
            // A stretch that moves with the cursor tells of no change: a long text is not sent
            // again for a move.
            QVERIFY2(before != box->text() || update->type() == QAccessible::TextCaretMoved
                             || update->type() == QAccessible::TextSelectionChanged,
                     qPrintable(QStringLiteral("%1: a change of text told, none made")
                                        .arg(QLatin1StringView(name))));
            cursor = update->cursorPosition();
            QVERIFY2(cursor >= 0 && cursor <= heard.size(), at(cursor));
        }
        QVERIFY2(heard == box->text(),
                 qPrintable(QStringLiteral("%1: heard %2 characters (%3 at the start), the box "
                                           "holds %4")
                                    .arg(QLatin1StringView(name))
                                    .arg(heard.size())
                                    .arg(heard.left(3).toUtf8().toHex(' '))
                                    .arg(box->text().size())));
        QVERIFY2(cursor < 0 || cursor == box->cursorPosition(),
                 qPrintable(QStringLiteral("%1: the cursor heard at %2, the box's at %3")
                                    .arg(QLatin1StringView(name))
                                    .arg(cursor)
                                    .arg(box->cursorPosition())));
        if (box->hasSelectedText() && start >= 0)
            QCOMPARE(std::pair(start, end), std::pair(box->selectionStart(), box->selectionEnd()));
    }
}

QTEST_MAIN(TestNarration)
#include "tst_narration.moc"
