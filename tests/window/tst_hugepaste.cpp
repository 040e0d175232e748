// A long paste, up to a megabyte in any script, is kept whole in the box (it has no length limit)
// and in what assistive technology reads of it, is refused as any other bad guess is, and the game
// goes on.

#include "support/game.h"

#include <QAccessible>

class TestHugePaste : public QObject
{
    Q_OBJECT
private slots:
    void longPasteIsKeptWholeAndRefused_data();
    void longPasteIsKeptWholeAndRefused();
};

void TestHugePaste::longPasteIsKeptWholeAndRefused_data()
{
    constexpr qsizetype kMegabyte = 1 << 20; // UTF-16 code units
    const QKeyCombination ctrlV = Qt::ControlModifier | Qt::Key_V;
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("40,000 letters") << QString(40000, u'a') << ctrlV;
    QTest::newRow("one letter repeated") << QString(kMegabyte, u'a') << ctrlV;
    QTest::newRow("shift+insert") << QString(kMegabyte, u'a')
                                  << (Qt::ShiftModifier | Qt::Key_Insert);
    QTest::newRow("a letter, then blanks") << u'B' + QString(kMegabyte - 1, u' ') << ctrlV;
    QTest::newRow("line breaks") << QStringLiteral("t\n").repeated(kMegabyte / 2) << ctrlV;
    QTest::newRow("emoji: surrogate pairs") << QStringLiteral("😀").repeated(kMegabyte / 2) << ctrlV;
    QTest::newRow("combining marks on one letter")
            << u'e' + QString(kMegabyte - 1, QChar(0x0301)) << ctrlV;
    QTest::newRow("right-to-left and controls")
            << QStringLiteral("א\u200F\u202E\tb\u0000").repeated(kMegabyte / 6) << ctrlV;
}

void TestHugePaste::longPasteIsKeptWholeAndRefused()
{
    QFETCH(QString, pasted);
    QFETCH(QKeyCombination, keys);
    Game game("abate");
    game.guess(QStringLiteral("Z"));
    game.services.messages.clear();

    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(game.window.txtGuess, keys.key(), keys.keyboardModifiers());
    QVERIFY(game.window.txtGuess->text() == pasted); // not QCOMPARE: it would print a megabyte
    // Assistive technology reads it whole too.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(game.window.txtGuess);
    QCOMPARE(box->textInterface()->characterCount(), int(pasted.size()));
    QVERIFY(box->textInterface()->text(0, int(pasted.size())) == pasted);
    QVERIFY(box->text(QAccessible::Value) == pasted);
    QTest::mouseClick(game.window.cmdEnter, Qt::LeftButton);

    QCOMPARE(game.titles(), QStringList { "Invalid Letter" });
    QCOMPARE(game.window.txtGuess->text(), QString());
    QVERIFY(game.window.txtGuess->hasFocus());
    QCOMPARE(game.cells(), QStringLiteral("....."));
    QCOMPARE(game.window.lblwrong->caption(), QStringLiteral("Z"));
    QCOMPARE(game.window.lbltotal->caption(), QStringLiteral("1"));
    QCOMPARE(game.figure(), 1);

    game.guess(QStringLiteral("b")); // and the game goes on
    QCOMPARE(game.cells(), QStringLiteral(".B..."));
    QCOMPARE(game.window.lbltotal->caption(), QStringLiteral("2"));
}

QTEST_MAIN(TestHugePaste)
#include "tst_hugepaste.moc"
