// The guess box is a QLineEdit: the same keys and mouse give what a plain QLineEdit gives, in any
// style and direction (ctest runs this with -reverse and -style windows too). And a long text,
// which the QLineEdit holds only stretches of, stays whole as the cursor moves through it and as
// it is edited at either end.

#include "window/accessibility.h"
#include "window/textbox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <limits>
#include <type_traits>

namespace {

// A box in a window of its own, after a button: Tab from the button gives it the focus.
struct Host
{
    QWidget window;
    QPushButton *before = new QPushButton(QStringLiteral("before"), &window);
    QWidget *edit;

    explicit Host(QWidget *box)
        : edit(box)
    {
        box->setParent(&window);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(13.5);
        font.setBold(true);
        box->setFont(font);
        before->setGeometry(0, 0, 60, 30);
        box->setGeometry(10, 40, 120, 31);
        window.resize(140, 80);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// What a player can tell of a box: its text, cursor and selection, the X11 selection, and what
// the action itself noted (the menu's items).
struct Seen
{
    QString text;
    int cursor;
    int selectionStart;
    QString selected;
    QString primary;
    QStringList noted;
};

// Read through the game's box's own members, which count in the whole text.
Seen seenOf(QWidget *edit, const QStringList &noted)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString primary
            = clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    if (auto *box = qobject_cast<TextBox *>(edit))
        return {
            box->text(), box->cursorPosition(), box->selectionStart(), box->selectedText(), primary,
            noted
        };
    auto *line = static_cast<QLineEdit *>(edit);
    return {
        line->text(), line->cursorPosition(), line->selectionStart(), line->selectedText(), primary,
        noted
    };
}

QString textOf(QWidget *edit)
{
    if (auto *box = qobject_cast<TextBox *>(edit))
        return box->text();
    return static_cast<QLineEdit *>(edit)->text();
}

using Action = std::function<QStringList(QWidget *)>;

Action keys(QList<QKeyCombination> pressed)
{
    return [pressed](QWidget *edit) {
        for (const QKeyCombination k : pressed)
            QTest::keyClick(edit, k.key(), k.keyboardModifiers());
        return QStringList();
    };
}

// The box's menu, as a right click opens it: each item's text, shortcut and accessible name.
QStringList menuItems(QWidget *edit)
{
    const QPoint at = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QCoreApplication::sendEvent(edit, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return { QStringLiteral("no menu") };
    QStringList items;
    for (QAction *item : menu->actions()) {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(item);
        items << item->text() + u'|' + QString::number(item->isEnabled()) + u'|'
                         + (read ? read->text(QAccessible::Name) : QString());
    }
    menu->close();
    return items;
}

constexpr QKeyCombination kShiftLeft = Qt::ShiftModifier | Qt::Key_Left;
constexpr QKeyCombination kShiftRight = Qt::ShiftModifier | Qt::Key_Right;

} // namespace

Q_DECLARE_METATYPE(Action)

class TestTextBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { accessibility::install(); } // the game's reading of its box
    void actsAsAQLineEdit_data();
    void actsAsAQLineEdit();
    void aLongTextActsAsAnUnlimitedQLineEdit_data();
    void aLongTextActsAsAnUnlimitedQLineEdit() { actsAsAQLineEdit(); }
    void theStretchFollowsTheCursor();
    void editsAtBothEndsOfALongText_data();
    void editsAtBothEndsOfALongText();
    void undoWithinALongText();
    void aLetterUnderManyMarks();
    void undoBringsBackAControlCharacterAsItWas();
    void aLongTextIsReadWhole();
    void aLongTextIsReadWholeTheWaysQtOffers();
    void characterExtentsAreOnTheGlyphs_data();
    void characterExtentsAreOnTheGlyphs();
};

void TestTextBox::actsAsAQLineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Action>("action");
    const QString hebrew = QStringLiteral("שלום עולם");
    QTest::newRow("left after a selection goes to its start")
            << "abcdef" << keys({ kShiftLeft, kShiftLeft, kShiftLeft, Qt::Key_Left });
    QTest::newRow("right after a selection goes to its end")
            << "abcdef" << keys({ kShiftLeft, kShiftLeft, kShiftLeft, Qt::Key_Right });
    QTest::newRow("right to left: left") << hebrew << keys({ Qt::Key_Left, Qt::Key_Left });
    QTest::newRow("right to left: right")
            << hebrew << keys({ Qt::Key_Home, Qt::Key_Right, Qt::Key_Right });
    QTest::newRow("right to left: a word back")
            << hebrew << keys({ Qt::ControlModifier | Qt::Key_Left, kShiftLeft });
    QTest::newRow("mixed directions")
            << QStringLiteral("abc אבג def")
            << keys({ Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                      Qt::Key_Right, Qt::ShiftModifier | Qt::Key_Right });
    QTest::newRow("ctrl+backspace after an emoji sequence")
            << QStringLiteral("hi 👨‍👩‍👧")
            << keys({ Qt::ControlModifier | Qt::Key_Backspace });
    QTest::newRow("backspace and delete")
            << "abcd" << keys({ Qt::Key_Backspace, Qt::Key_Home, Qt::Key_Delete });
    QTest::newRow("shift+home, then typing") << "abcd" << Action([](QWidget *edit) {
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("xy"));
        return QStringList();
    });
    QTest::newRow("typing, then undo and redo") << "ab" << Action([](QWidget *edit) {
        QTest::keyClicks(edit, QStringLiteral("cd"));
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClicks(edit, QStringLiteral("e"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        const QString once = textOf(edit);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        return QStringList { once };
    });
    QTest::newRow("an input method replaces what is before the cursor")
            << "abcd" << Action([](QWidget *edit) {
                   QTest::keyClick(edit, Qt::Key_Left);
                   QInputMethodEvent replacing;
                   replacing.setCommitString(QStringLiteral("xy"), -2, 1);
                   QCoreApplication::sendEvent(edit, &replacing);
                   return QStringList();
               });
    QTest::newRow("an input method selects") << "abcd" << Action([](QWidget *edit) {
        QInputMethodEvent selecting(QString(),
                                    { { QInputMethodEvent::Selection, 1, 2, QVariant() } });
        QCoreApplication::sendEvent(edit, &selecting);
        return QStringList();
    });
    QTest::newRow("double-click selects a word") << "one two three" << Action([](QWidget *edit) {
        QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
        return QStringList();
    });
    QTest::newRow("triple-click selects all") << "one two three" << Action([](QWidget *edit) {
        const QPoint at = edit->rect().center();
        QTest::mouseDClick(edit, Qt::LeftButton, {}, at);
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        return QStringList();
    });
    QTest::newRow("a drag selects") << "one two three" << Action([](QWidget *edit) {
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(4, 15));
        QTest::mouseMove(edit, edit->rect().center());
        QTest::mouseRelease(edit, Qt::LeftButton, {}, edit->rect().center());
        return QStringList();
    });
    // Tab selects the whole text; the X11 selection stays what it was.
    QTest::newRow("tab into the box") << "abc" << Action([](QWidget *edit) {
        QGuiApplication::clipboard()->setText(QStringLiteral("primary"), QClipboard::Selection);
        edit->window()->findChild<QPushButton *>()->setFocus();
        QTest::keyClick(edit->window(), Qt::Key_Tab);
        return QStringList { QString::number(edit->hasFocus()) };
    });
    QTest::newRow("the menu, with its shortcuts") << "abc" << Action(menuItems);
    QTest::newRow("the menu with a selection") << "abc" << Action([](QWidget *edit) {
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        return menuItems(edit);
    });
}

// Texts longer than the QLineEdit holds, with a word and a cluster longer than a stretch, against
// a QLineEdit with no length limit: the same edits, the same X11 selection (tst_textbox_x11).
void TestTextBox::aLongTextActsAsAnUnlimitedQLineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Action>("action");
    const QString word(3000, u'y');
    const QString cluster = u'a' + QString(2000, QChar(0x0301));
    const QString letters = [] {
        QString text;
        for (int i = 0; i < 3000; ++i)
            text += QChar(u'a' + (i * 7) % 26);
        return text;
    }();
    const auto ctrl = [](Qt::Key key) { return Qt::ControlModifier | key; };
    const auto ctrlShift
            = [](Qt::Key key) { return Qt::ControlModifier | Qt::ShiftModifier | key; };
    QTest::newRow("a long word: ctrl+backspace at its end")
            << word << keys({ Qt::Key_End, ctrl(Qt::Key_Backspace) });
    QTest::newRow("a long word: ctrl+shift+left at its end")
            << word << keys({ Qt::Key_End, ctrlShift(Qt::Key_Left) });
    QTest::newRow("a long word: ctrl+delete at its start")
            << word + QStringLiteral(" z") << keys({ Qt::Key_Home, ctrl(Qt::Key_Delete) });
    QTest::newRow("a long word: ctrl+right, ctrl+left")
            << "x " + word + QStringLiteral(" z")
            << keys({ Qt::Key_Home, ctrl(Qt::Key_Right), ctrl(Qt::Key_Right), ctrl(Qt::Key_Left) });
    QTest::newRow("a long word: ctrl+shift+right from its start")
            << word + QStringLiteral(" z") << keys({ Qt::Key_Home, ctrlShift(Qt::Key_Right) });
    QTest::newRow("a long word: double click at its end") << word << Action([](QWidget *edit) {
        QTest::keyClick(edit, Qt::Key_End);
        QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
        return QStringList();
    });
    QTest::newRow("a long cluster: delete")
            << "x" + cluster + "tail" << keys({ Qt::Key_Home, Qt::Key_Right, Qt::Key_Delete });
    QTest::newRow("a long cluster: right over it")
            << "x" + cluster + "tail" << keys({ Qt::Key_Home, Qt::Key_Right, Qt::Key_Right });
    QTest::newRow("a long cluster: left over it")
            << "x" + cluster + "tail"
            << keys({ Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                      Qt::Key_Left });
    QTest::newRow("a long cluster: shift+right over it")
            << cluster + QString(2000, u'b') << keys({ Qt::Key_Home, kShiftRight });
    QTest::newRow("a long cluster: backspace takes a mark")
            << "x" + cluster << keys({ Qt::Key_Backspace });
    // What is selected reaches the X11 selection whole, and a middle click pastes it back.
    QTest::newRow("shift+end selects to the X11 selection")
            << letters << keys({ Qt::Key_Home, Qt::ShiftModifier | Qt::Key_End });
    QTest::newRow("ctrl+a selects to the X11 selection")
            << letters << keys({ Qt::Key_Home, ctrl(Qt::Key_A) });
    QTest::newRow("a triple click selects to the X11 selection")
            << letters << Action([](QWidget *edit) {
                   const QPoint at = edit->rect().center();
                   QTest::mouseDClick(edit, Qt::LeftButton, {}, at);
                   QTest::mouseClick(edit, Qt::LeftButton, {}, at);
                   return QStringList();
               });
    QTest::newRow("a drag selects to the X11 selection") << letters << Action([](QWidget *edit) {
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(4, 15));
        QTest::mouseMove(edit, edit->rect().center());
        QTest::mouseRelease(edit, Qt::LeftButton, {}, edit->rect().center());
        return QStringList();
    });
    QTest::newRow("shift+click selects to the X11 selection")
            << letters << Action([](QWidget *edit) {
                   QTest::keyClick(edit, Qt::Key_Home);
                   QTest::keyClick(edit, Qt::Key_Right, Qt::ControlModifier); // across the text
                   QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 15));
                   return QStringList();
               });
    QTest::newRow("a middle click pastes the selection at the end")
            << letters << Action([](QWidget *edit) {
                   QTest::keyClick(edit, Qt::Key_Home);
                   QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
                   QTest::keyClick(edit, Qt::Key_End);
                   QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
                   return QStringList();
               });
    QTest::newRow("a middle click pastes the selection into an empty box")
            << letters << Action([](QWidget *edit) {
                   QTest::keyClick(edit, Qt::Key_Home);
                   QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
                   QTest::keyClick(edit, Qt::Key_Delete);
                   QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
                   return QStringList();
               });
}

void TestTextBox::actsAsAQLineEdit()
{
    QFETCH(QString, text);
    QFETCH(Action, action);
    Seen seen[2];
    auto *plain = new QLineEdit;
    plain->setMaxLength(std::numeric_limits<int>::max());
    QWidget *boxes[2] = { plain, new TextBox };
    for (int i = 0; i < 2; ++i) {
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        Host host(boxes[i]);
        if (auto *box = qobject_cast<TextBox *>(boxes[i]))
            box->setText(text);
        else
            plain->setText(text);
        boxes[i]->setFocus();
        const QStringList noted = action(boxes[i]);
        seen[i] = seenOf(boxes[i], noted);
    }
    QCOMPARE(seen[1].text, seen[0].text);
    QCOMPARE(seen[1].cursor, seen[0].cursor);
    QCOMPARE(seen[1].selectionStart, seen[0].selectionStart);
    QCOMPARE(seen[1].selected, seen[0].selected);
    QCOMPARE(seen[1].primary, seen[0].primary);
    QCOMPARE(seen[1].noted, seen[0].noted);
}

// A text of 100,000 digits, each place telling where it is.
static QString numbered()
{
    QString text;
    for (int i = 0; text.size() < 100000; ++i)
        text += QString::number(i) + u' ';
    return text;
}

// Key by key across a stretch's end and back: the cursor counts in the whole text, the QLineEdit
// holds what lies around it, and never more than a few stretches.
void TestTextBox::theStretchFollowsTheCursor()
{
    const QString text = numbered();
    auto *box = new TextBox;
    Host host(box);
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Home);
    QStringList stretches;
    const auto check = [&](int cursor) {
        QCOMPARE(box->cursorPosition(), cursor);
        const int shownCursor = box->shownCursorPosition();
        const auto around = [](const QString &s, int at) {
            return s.mid(std::max(0, at - 20), std::min(at, 20) + 20);
        };
        QCOMPARE(around(box->shown(), shownCursor), around(text, cursor));
        QVERIFY(box->shown().size() <= 5 * TextBox::kStretch);
        if (!stretches.contains(box->shown().left(16)))
            stretches << box->shown().left(16);
    };
    const int steps = 3 * TextBox::kStretch;
    for (int i = 1; i <= steps; ++i) {
        QTest::keyClick(box, Qt::Key_Right);
        check(i);
    }
    for (int i = steps - 1; i >= steps - TextBox::kStretch; --i) {
        QTest::keyClick(box, Qt::Key_Left);
        check(i);
    }
    QVERIFY2(stretches.size() >= 3, qPrintable(stretches.join(u',')));
    QTest::keyClick(box, Qt::Key_End);
    check(int(text.size()));
    QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
    check(int(text.lastIndexOf(u' ', text.size() - 2)) + 1);
    QVERIFY(box->text() == text); // not QCOMPARE: it would print it all
}

void TestTextBox::editsAtBothEndsOfALongText_data()
{
    QTest::addColumn<QKeyCombination>("end");
    QTest::addColumn<int>("at");
    QTest::newRow("at the start") << QKeyCombination(Qt::Key_Home) << 0;
    QTest::newRow("at the end") << QKeyCombination(Qt::Key_End) << -1;
}

// Typing, Backspace and Delete at either end, and a selection reaching across the stretch's end.
void TestTextBox::editsAtBothEndsOfALongText()
{
    QFETCH(QKeyCombination, end);
    QFETCH(int, at);
    QString text = numbered();
    if (at < 0)
        at = int(text.size());
    auto *box = new TextBox;
    Host host(box);
    box->setText(text);
    QTest::keyClick(box, end.key());
    QTest::keyClicks(box, QStringLiteral("xyz"));
    text.insert(at, QStringLiteral("xyz"));
    QVERIFY(box->text() == text);
    QTest::keyClick(box, Qt::Key_Backspace);
    text.remove(at + 2, 1);
    QVERIFY(box->text() == text);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Delete);
    text.remove(at + 1, 1);
    QVERIFY(box->text() == text);
    QCOMPARE(box->cursorPosition(), at + 1);

    // Selected from here over twice a stretch, then typed over.
    const bool back = at > 0;
    for (int i = 0; i < 2 * TextBox::kStretch + 5; ++i)
        QTest::keyClick(box, back ? Qt::Key_Left : Qt::Key_Right, Qt::ShiftModifier);
    const int from = back ? at + 1 - (2 * TextBox::kStretch + 5) : at + 1;
    QCOMPARE(box->selectionStart(), from);
    QCOMPARE(box->selectedText(), text.mid(from, 2 * TextBox::kStretch + 5));
    QTest::keyClicks(box, QStringLiteral("Q"));
    text.replace(from, 2 * TextBox::kStretch + 5, QStringLiteral("Q"));
    QVERIFY(box->text() == text);
    QCOMPARE(box->cursorPosition(), from + 1);
}

// Undo takes back a long paste as one edit, and each edit made after it.
void TestTextBox::undoWithinALongText()
{
    const QString text = numbered();
    auto *box = new TextBox;
    Host host(box);
    box->setText(QStringLiteral("ab"));
    box->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(box->text() == "ab" + text);
    QVERIFY(box->shown().size() < 2 * TextBox::kStretch);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClicks(box, QStringLiteral("cd"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QString edited = "ab" + text;
    edited.insert(edited.size() - 1, u'c');
    QVERIFY(box->text() == edited);

    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); // the Backspace
    edited.insert(edited.size() - 1, u'd');
    QVERIFY(box->text() == edited);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); // the typing
    QVERIFY(box->text() == "ab" + text);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); // the paste
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(box->text() == "ab" + text);
    QCOMPARE(box->cursorPosition(), int(text.size()) + 2);
}

// One character as long as the text, which the stretches cut: Left goes to its start, as in a
// QLineEdit, Right on from there, and nothing of it is lost.
void TestTextBox::aLetterUnderManyMarks()
{
    const QString text = u'e' + QString(100000, QChar(0x0301));
    auto *box = new TextBox;
    Host host(box);
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Left);
    QCOMPARE(box->cursorPosition(), 0);
    QTest::keyClick(box, Qt::Key_Right);
    QVERIFY(box->cursorPosition() > 0);
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(box->cursorPosition(), int(text.size()));
    QVERIFY(box->text() == text);
    QVERIFY(box->shown().size() <= 5 * TextBox::kStretch);
}

// The box stands for a part left out with a control character: never with one that undo could
// bring back as the text's own.
void TestTextBox::undoBringsBackAControlCharacterAsItWas()
{
    auto *box = new TextBox;
    Host host(box);
    box->setFocus();
    for (char16_t control = 1; control < 0x20; ++control) {
        const QString text = QStringLiteral("a") + QChar(control) + QStringLiteral("b");
        box->setText(text);
        box->setSelection(1, 1);
        QTest::keyClick(box, Qt::Key_Delete);
        QGuiApplication::clipboard()->setText(numbered());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->text() == "a" + numbered() + "b");
        while (box->isUndoAvailable())
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), text);
    }
}

// Assistive technology, the clipboard and the menu get the whole text, not the stretch shown; a
// text holding every control character, which the stretches cannot leave out, too.
void TestTextBox::aLongTextIsReadWhole()
{
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    for (const QString &text : { numbered(), (controls + numbered()).repeated(3) }) {
        auto *box = new TextBox;
        Host host(box);
        box->setText(text);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box);
        QAccessibleTextInterface *reading = read->textInterface();
        QCOMPARE(reading->characterCount(), int(text.size()));
        QCOMPARE(reading->cursorPosition(), int(text.size()));
        QVERIFY(read->text(QAccessible::Value) == text);
        QCOMPARE(reading->text(50000, 50010), text.mid(50000, 10));
        reading->setCursorPosition(50000);
        QCOMPARE(box->cursorPosition(), 50000);
        QCOMPARE(box->shown().mid(box->shownCursorPosition(), 10), text.mid(50000, 10));
        QVERIFY(reading->characterRect(50000).width() > 0);

        // Select All and Copy from the box's menu, then Delete.
        const QPoint inBox = box->rect().center();
        for (const char *item : { "Select All", "&Copy", "Delete" }) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, inBox, box->mapToGlobal(inBox));
            QCoreApplication::sendEvent(box, &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QList<QAction *> items = menu->actions();
            const auto found = std::find_if(items.begin(), items.end(), [&](QAction *a) {
                return a->text().section(u'\t', 0, 0) == QLatin1StringView(item);
            });
            QAction *action = found == items.end() ? nullptr : *found;
            QVERIFY2(action && action->isEnabled(), item);
            action->trigger();
            menu->close();
        }
        QVERIFY(QGuiApplication::clipboard()->text() == text);
        QCOMPARE(box->text(), QString());
    }
}

// However a Qt developer reads the box, the text is whole: its members (above), its text property,
// its change signal, its QLineEdit's accessible interface and input method queries (the
// QLineEdit has the focus). Read as a QLineEdit, it does not compile.
static_assert(!std::is_convertible_v<TextBox *, QLineEdit *>);

void TestTextBox::aLongTextIsReadWholeTheWaysQtOffers()
{
    const QString text = numbered().left(5000);
    auto *box = new TextBox;
    box->setObjectName(QStringLiteral("txtGuess"));
    Host host(box);
    box->setFocus();
    QStringList changes;
    connect(box, &TextBox::textChanged, box, [&](const QString &now) { changes << now; });
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(box->shown().size() < text.size()); // the QLineEdit holds stretches
    QVERIFY(!changes.isEmpty() && changes.last() == text);
    QVERIFY(box->property("text").toString() == text);
    QVERIFY(box->metaObject()->userProperty().read(box).toString() == text);
    QVERIFY(!qobject_cast<QLineEdit *>(box));
    QVERIFY(!host.window.findChild<QLineEdit *>(QStringLiteral("txtGuess")));

    QObject *focus = QGuiApplication::focusObject();
    QVERIFY(focus && box->isAncestorOf(qobject_cast<QWidget *>(focus)));
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(focus);
    QVERIFY(read->text(QAccessible::Value) == text);
    QCOMPARE(read->text(QAccessible::Name), box->accessibleName());
    QCOMPARE(read->textInterface()->characterCount(), int(text.size()));
    QCOMPARE(read->textInterface()->cursorPosition(), int(text.size()));
    QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition
                                 | Qt::ImTextBeforeCursor);
    QCoreApplication::sendEvent(focus, &query);
    QVERIFY(query.value(Qt::ImSurroundingText).toString() == text);
    QCOMPARE(query.value(Qt::ImCursorPosition).toInt(), int(text.size()));
    QVERIFY(query.value(Qt::ImTextBeforeCursor).toString() == text);
}

void TestTextBox::characterExtentsAreOnTheGlyphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QString letters;
    for (int i = 0; i < 100000; ++i)
        letters += QChar(u'a' + (i * 7) % 26);
    QTest::newRow("a short text") << QStringLiteral("Wide Mm, narrow il") << 5;
    QTest::newRow("inside a long text") << letters << 50000;
    const QString hebrew = QStringLiteral("שלוםעולם");
    QTest::newRow("right to left") << hebrew << 3;
    QTest::newRow("right to left, inside a long text") << hebrew.repeated(12500) << 50000;
}

// Assistive technology's extent of each character the box shows lies on its glyph, in the box's
// own picture.
void TestTextBox::characterExtentsAreOnTheGlyphs()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    auto *box = new TextBox;
    Host host(box);
    box->setText(text);
    box->setCursorPosition(cursor);
    host.before->setFocus(); // no cursor drawn among the glyphs
    const QImage picture = box->grab().toImage();
    QAccessibleTextInterface *reading = QAccessible::queryAccessibleInterface(box)->textInterface();
    const QPoint origin = box->mapToGlobal(QPoint(0, 0));
    const QRect inside = box->rect().adjusted(3, 3, -3, -3); // within the frame
    const auto inked = [&](int x, const QRect &rows) {
        for (int y = rows.top(); y <= rows.bottom(); ++y) {
            if (inside.contains(x, y) && qGray(picture.pixel(x, y)) < 128)
                return true;
        }
        return false;
    };
    // Each character's extent holds ink of its own, and no ink lies outside every extent.
    std::vector<bool> covered(size_t(box->width()));
    QRect rows;
    int checked = 0;
    for (int i = std::max(0, cursor - 30); i < std::min(int(text.size()), cursor + 30); ++i) {
        const QRect extent = reading->characterRect(i).translated(-origin);
        if (extent.isEmpty() || !inside.intersects(extent))
            continue;
        rows = extent;
        for (int x = std::max(0, extent.left() - 1); x <= extent.right() + 1 && x < box->width();
             ++x)
            covered[size_t(x)] = true;
        if (!inside.contains(extent) || text.at(i) == u' ')
            continue;
        bool ink = false;
        for (int x = extent.left(); x <= extent.right(); ++x)
            ink = ink || inked(x, extent);
        QVERIFY2(ink, qPrintable(QString::number(i)));
        ++checked;
        // Left to right, a click a quarter into it puts the cursor before it, three quarters in
        // after it.
        if (text.at(i).direction() == QChar::DirL && extent.width() >= 4) {
            const int y = extent.center().y() + origin.y();
            const int x = extent.left() + origin.x();
            QCOMPARE(reading->offsetAtPoint(QPoint(x + extent.width() / 4, y)), i);
            QCOMPARE(reading->offsetAtPoint(QPoint(x + extent.width() * 3 / 4, y)), i + 1);
        }
    }
    QVERIFY(checked >= 3);
    for (int x = inside.left(); x <= inside.right(); ++x)
        QVERIFY2(covered[size_t(x)] || !inked(x, rows), qPrintable(QString::number(x)));
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
