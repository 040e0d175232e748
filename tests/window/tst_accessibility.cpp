// The window as assistive technology reads it, through the same interfaces a screen reader's
// bridge asks.

#include "support/game.h"
#include "window/design.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace {

QWidget *findElement(const frmWordrop &window, const QString &name)
{
    if (name.startsWith(QLatin1StringView("lbl1[")))
        return window.lbl1[size_t(name.mid(5, 1).toInt())];
    return window.findChild<QWidget *>(name);
}

// Everything an interface and its descendants tell: every kind of text, the text interface's
// content, the value; one line per interface.
void tell(QAccessibleInterface *iface, QStringList &told)
{
    QStringList line { iface->object() ? iface->object()->objectName() : QString(),
                       QString::number(iface->role()) };
    for (const QAccessible::Text t :
         { QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
           QAccessible::Accelerator })
        line << iface->text(t);
    if (QAccessibleTextInterface *text = iface->textInterface())
        line << text->text(0, text->characterCount());
    if (QAccessibleValueInterface *value = iface->valueInterface())
        line << value->currentValue().toString();
    told << line.join(u'|');
    for (int i = 0; i < iface->childCount(); ++i)
        tell(iface->child(i), told);
}

QStringList everythingTold(const QStringList &guesses, const char *word)
{
    Game game(word);
    for (const QString &letter : guesses)
        game.guess(letter);
    QStringList told;
    tell(QAccessible::queryAccessibleInterface(&game.window), told);
    return told;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void everyElementReadsWhatThePlayerSees_data();
    void everyElementReadsWhatThePlayerSees();
    void hiddenLettersNeverReachAssistiveTechnology_data();
    void hiddenLettersNeverReachAssistiveTechnology();
    void everyLabelLineAndPictureIsReadTheGamesWay();
};

void TestAccessibility::everyElementReadsWhatThePlayerSees_data()
{
    QTest::addColumn<QStringList>("guesses"); // in a game of "abate"
    QTest::addColumn<QString>("element");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    const QStringList lost { "Z", "Q", "W", "X", "Y", "U" };
    const auto text = QAccessible::StaticText;
    QTest::newRow("guess box") << QStringList() << "txtGuess" << QAccessible::EditableText
                               << "Guess a letter";
    QTest::newRow("ENTER") << QStringList() << "cmdEnter" << QAccessible::Button << "ENTER";
    QTest::newRow("prompt") << QStringList() << "lblguess" << text << "Guess a letter:";
    QTest::newRow("total heading") << QStringList() << "lbltot" << text << "Total Guesses:";
    QTest::newRow("total, new game") << QStringList() << "lbltotal" << text << "Total Guesses: 0";
    QTest::newRow("total, refusal not counted")
            << QStringList { "A", "a", "Z" } << "lbltotal" << text << "Total Guesses: 2";
    QTest::newRow("wrong heading") << QStringList() << "lblwro" << text << "Wrong Guesses:";
    QTest::newRow("wrong, none yet")
            << QStringList { "A" } << "lblwrong" << text << "Wrong Guesses: none";
    QTest::newRow("wrong, spelled in order")
            << QStringList { "Z", "A", "Q" } << "lblwrong" << text << "Wrong Guesses: Z, Q";
    QTest::newRow("cell, hidden") << QStringList() << "lbl1[0]" << text << "Letter 1: hidden";
    QTest::newRow("cell, revealed") << QStringList { "A" } << "lbl1[2]" << text << "Letter 3: A";
    QTest::newRow("cell, beside a revealed one")
            << QStringList { "A" } << "lbl1[1]" << text << "Letter 2: hidden";
    QTest::newRow("cell, shown by the loss") << lost << "lbl1[3]" << text << "Letter 4: T";
    QTest::newRow("figure, none") << QStringList { "A" } << "Line8" << QAccessible::Graphic
                                  << "Figure: 0 of 6 parts shown";
    QTest::newRow("figure, two parts") << QStringList { "Z", "A", "Q" } << "Line8"
                                       << QAccessible::Graphic << "Figure: 2 of 6 parts shown";
    QTest::newRow("figure, whole")
            << lost << "Line8" << QAccessible::Graphic << "Figure: 6 of 6 parts shown";
    QTest::newRow("figure part") << QStringList { "Z", "Q", "W" } << "LneLeftArm"
                                 << QAccessible::Graphic << "Figure: left arm";
}

void TestAccessibility::everyElementReadsWhatThePlayerSees()
{
    QFETCH(QStringList, guesses);
    QFETCH(QString, element);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    Game game("abate");
    for (const QString &letter : guesses)
        game.guess(letter);
    QWidget *widget = findElement(game.window, element);
    QVERIFY(widget);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(widget->objectName(), element.section(u'[', 0, 0)); // the design's name stays
}

// Two games whose hidden letters differ and whose shown state is the same must tell assistive
// technology exactly the same, from every interface of the window.
void TestAccessibility::hiddenLettersNeverReachAssistiveTechnology_data()
{
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<QString>("shown"); // one thing the guesses show, so that the trees differ

    QTest::newRow("new game") << QStringList() << "Letter 1: hidden";
    QTest::newRow("two letters revealed") << QStringList { "A" } << "Letter 3: A";
    QTest::newRow("wrong letters") << QStringList { "Z", "A", "Q" } << "Wrong Guesses: Z, Q";
}

void TestAccessibility::hiddenLettersNeverReachAssistiveTechnology()
{
    QFETCH(QStringList, guesses);
    QFETCH(QString, shown);

    // The same pattern "A.A..", hidden letters B, T, E in one and G, I, N in the other.
    const QStringList abate = everythingTold(guesses, "abate");
    const QStringList again = everythingTold(guesses, "again");
    QCOMPARE(abate, again);
    QVERIFY2(abate.join(u'\n').contains(shown), qPrintable(abate.join(u'\n')));
}

// The elements are found by type, as the game's reading chooses them, never by class name: renaming
// a class cannot hand an element to Qt's own reading, which tells a label's caption and its
// picture whether shown or not.
void TestAccessibility::everyLabelLineAndPictureIsReadTheGamesWay()
{
    Game game("abate");
    size_t elements = 0;
    for (QWidget *w : game.window.centralWidget()->findChildren<QWidget *>()) {
        if (!qobject_cast<Label *>(w) && !qobject_cast<LineShape *>(w) && !qobject_cast<Image *>(w))
            continue;
        ++elements;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface && iface->isValid());
        QVERIFY2(!iface->imageInterface() && !iface->textInterface() && !iface->valueInterface(),
                 qPrintable(w->objectName()));
        for (const auto t : { QAccessible::Description, QAccessible::Value, QAccessible::Help })
            QVERIFY2(iface->text(t).isEmpty(), qPrintable(w->objectName()));
        if (const auto *label = qobject_cast<Label *>(w); label && !visible(label))
            QVERIFY2(!iface->text(QAccessible::Name).contains(label->caption().trimmed()),
                     qPrintable(w->objectName()));
    }
    QCOMPARE(elements, design::kLabels.size() + design::kLines.size() + 1); // and the head
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
