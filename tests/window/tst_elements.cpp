#include "support/game.h"
#include "support/layout.h"
#include "window/design.h"

#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

class TestElements : public QObject
{
    Q_OBJECT
private slots:
    void designValuesBeforeLoad();
    void everyElementCarriesItsDesignName();
    void menuTreeAsDesigned();
    void tabOrderRunsFromTheBoxToEnter();
    void focusOnEnterIsVisible();
    void everyElementStartsVisibleAndEnabled();
    void captionChangedAfterAPaintIsPlacedAsItsOwn_data();
    void captionChangedAfterAPaintIsPlacedAsItsOwn();
};

// FakeServices is declared before the window that takes it, here and below, so it is destroyed
// after the window.
void TestElements::designValuesBeforeLoad()
{
    FakeServices services;
    frmWordrop w(services);
    QCOMPARE(w.windowTitle(), QLatin1StringView(expected::kTitle));
    // The first cell starts with one space and the other four with nothing, so the loop below
    // begins at 1.
    QCOMPARE(w.lbl1[0]->caption(), QStringLiteral(" "));
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(w.lbl1[size_t(i)]->caption(), QString());
    QCOMPARE(w.lbltot->caption(), QStringLiteral("Total  Guesses:"));
    QCOMPARE(w.lblwro->caption(), QStringLiteral("Wrong Guesses:"));
    QCOMPARE(w.lblguess->caption(), QStringLiteral("Guess a letter:"));
    QCOMPARE(w.lbltotal->caption(), QString());
    QCOMPARE(w.lblwrong->caption(), QString());
    QCOMPARE(w.txtGuess->text(), QString());
    QCOMPARE(w.cmdEnter->text(), QStringLiteral("ENTER"));
    QVERIFY(w.cmdEnter->isDefault());
    // isNull() is stricter than isEmpty(): a word set to "" would fail. Index words::kCount is
    // read as well as 0, so the list needs at least kCount + 1 entries.
    QVERIFY(w.strWordList[0].isNull() && w.strWordList[words::kCount].isNull());
    QCOMPARE(int(w.intWordIndex), 0);
    QVERIFY(services.messages.isEmpty() && services.seeds.isEmpty()); // Load has not run yet
}

void TestElements::everyElementCarriesItsDesignName()
{
    FakeServices services;
    frmWordrop w(services);
    const QList<QPair<QObject *, const char *>> named = {
        { &w, "frmWordrop" },           { w.Line1, "Line1" },
        { w.Line2, "Line2" },           { w.Line3, "Line3" },
        { w.Line4, "Line4" },           { w.Line5, "Line5" },
        { w.Line6, "Line6" },           { w.Line7, "Line7" },
        { w.Line8, "Line8" },           { w.Line9, "Line9" },
        { w.imgHead, "imgHead" },       { w.LneBody, "LneBody" },
        { w.LneLeftArm, "LneLeftArm" }, { w.LneRightArm, "LneRightArm" },
        { w.LneLeftLeg, "LneLeftLeg" }, { w.LneRightLeg, "LneRightLeg" },
        { w.lbltot, "lbltot" },         { w.lbltotal, "lbltotal" },
        { w.lblwro, "lblwro" },         { w.lblwrong, "lblwrong" },
        { w.lblguess, "lblguess" },     { w.txtGuess, "txtGuess" },
        { w.cmdEnter, "cmdEnter" },     { w.mnufile, "mnufile" },
        { w.mnuHelp, "mnuHelp" },       { w.mnunewgame, "mnunewgame" },
        { w.mnuExit, "mnuExit" },       { w.mnuAbout, "mnuAbout" },
    };
    for (const auto &[object, name] : named) {
        // A null pointer ends the test here, reporting the element's name, before the next line
        // dereferences it.
        QVERIFY2(object, name);
        QCOMPARE(object->objectName(), QLatin1StringView(name));
    }
    // The cells share one object name, so a lookup by name can't tell them apart; only the index
    // in lbl1 does.
    for (const Label *cell : w.lbl1)
        QCOMPARE(cell->objectName(), QStringLiteral("lbl1"));
}

void TestElements::menuTreeAsDesigned()
{
    FakeServices services;
    frmWordrop w(services);
    const QList<QAction *> bar = w.menuBar()->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("File"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Help"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // the one-item list below needs none.
    QCOMPARE(w.mnufile->actions(), (QList<QAction *> { w.mnunewgame, w.mnuExit }));
    QCOMPARE(w.mnuHelp->actions(), QList<QAction *> { w.mnuAbout });
    QCOMPARE(w.mnunewgame->text(), QStringLiteral("&New Game"));
    QCOMPARE(w.mnuExit->text(), QStringLiteral("E&xit"));
    QCOMPARE(w.mnuAbout->text(), QStringLiteral("&About"));
    QCOMPARE(w.mnunewgame->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(w.mnuExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    QCOMPARE(w.mnuAbout->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));

    // No other shortcut anywhere in the window, no check marks, separators or disabled items.
    for (QAction *action : w.findChildren<QAction *>()) {
        // Actions that open a menu, such as the bar's titles, are exempt from the shortcut check
        // but not from the state check after it.
        if (!action->menu() && !action->shortcut().isEmpty())
            QVERIFY2(action == w.mnunewgame || action == w.mnuExit || action == w.mnuAbout,
                     qPrintable(action->text()));
        QVERIFY(!action->isCheckable() && !action->isSeparator() && action->isEnabled());
    }
    // A QShortcut is not a QAction, so the loop above would miss one.
    QVERIFY(w.findChildren<QShortcut *>().isEmpty());
}

void TestElements::tabOrderRunsFromTheBoxToEnter()
{
    Game game;
    // The box's focus is its QLineEdit's.
    QCOMPARE(QApplication::focusWidget(), game.window.txtGuess->focusProxy());
    QTest::keyClick(game.window.txtGuess, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), game.window.cmdEnter);
    QTest::keyClick(game.window.cmdEnter, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), game.window.txtGuess->focusProxy());
    for (const Label *label : game.window.findChildren<Label *>())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

// ENTER is the default button, which looks the same with the focus and without: a keyboard player
// needs the focus rectangle, a dotted outline inside the button's edges around its caption.
void TestElements::focusOnEnterIsVisible()
{
    Game game;
    CommandButton *enter = game.window.cmdEnter;
    const QImage before = enter->grab().toImage();
    QTest::keyClick(game.window.txtGuess, Qt::Key_Tab);
    QVERIFY(enter->hasFocus());
    const QImage focused = enter->grab().toImage();
    // Equal sizes let the loops below use one x, y for both images.
    QCOMPARE(focused.size(), before.size());

    QRect changed;
    int count = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != before.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    QVERIFY2(count > 0, "ENTER looks the same with the focus");
    // Leaves a two-pixel border: for an 80 by 24 button the change must lie within 76 by 20
    // starting at 2,2.
    const QRect inside = enter->rect().adjusted(2, 2, -2, -2);
    QVERIFY2(inside.contains(changed), qPrintable(QStringLiteral("changed %1,%2 %3x%4")
                                                          .arg(changed.x())
                                                          .arg(changed.y())
                                                          .arg(changed.width())
                                                          .arg(changed.height())));
    QVERIFY(changed.width() >= enter->width() / 2 && changed.height() >= enter->height() / 2);
    // An outline, not a filled area: dotted, about half the pixels of its perimeter.
    const int perimeter = 2 * (changed.width() + changed.height());
    // For a changed area of 70 by 14 the perimeter is 168, so 56 to 168 pixels pass: a half-dotted
    // outline has about 84, a filled area 980.
    QVERIFY2(count >= perimeter / 3 && count <= perimeter, qPrintable(QString::number(count)));

    QTest::keyClick(enter, Qt::Key_Tab);
    QVERIFY(game.window.txtGuess->hasFocus());
    // Losing the focus must restore the first picture exactly, with no dots left behind.
    QCOMPARE(enter->grab().toImage(), before);
}

void TestElements::everyElementStartsVisibleAndEnabled()
{
    FakeServices services;
    frmWordrop w(services);
    // The search is recursive and needs no list of names, so an element added to the central
    // widget later is covered too.
    for (const QWidget *element : w.centralWidget()->findChildren<QWidget *>()) {
        QVERIFY2(visible(element), qPrintable(element->objectName()));
        QVERIFY2(element->isEnabled(), qPrintable(element->objectName()));
    }
}

// The wrong-letters box has too little room for its font's whole height, so it moves its text up
// by what the capitals and its caption need. Captions here need other than the capitals do: a
// ring above reaches higher than any capital and leaves less room to move up, more lines reach
// lower. The box changed after a paint shows what a box made with the later caption shows.
void TestElements::captionChangedAfterAPaintIsPlacedAsItsOwn_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString ring = QStringLiteral("\u00c5");
    QTest::newRow("nothing, then a ring above") << "" << ring;
    QTest::newRow("a capital, then a ring above") << "A" << ring;
    QTest::newRow("a ring above, then a capital") << ring << "A";
    QTest::newRow("one line, then three") << "A"
                                          << "W W W W W W W W W W W W";
}

void TestElements::captionChangedAfterAPaintIsPlacedAsItsOwn()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    Game game;
    Label *box = game.window.lblwrong;
    box->setCaption(before);
    box->grab(); // painted, and its text placed
    box->setCaption(after);
    const QImage changed = box->grab().toImage();

    const auto design
            = std::find_if(design::kLabels.begin(), design::kLabels.end(),
                           [](const auto &d) { return d.element == &frmWordrop::lblwrong; });
    Label made(after, game.window.centralWidget());
    made.setGeometry(box->geometry());
    made.setFont(box->font());
    design::applyLook(&made, *design);
    made.show();
    const QImage wanted = made.grab().toImage();
    QCOMPARE(changed, wanted);
}

QTEST_MAIN(TestElements)
#include "tst_elements.moc"
