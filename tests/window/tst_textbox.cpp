// The guess box edits and draws as a QLineEdit does, key for key and pixel for pixel, though it
// lays out only the stretch of its text it can show; and a megabyte shows where the cursor is.

#include "window/textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>

namespace {

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

using Keys = QList<Key>;

// A QLineEdit and a TextBox of the guess box's size and font, side by side in one window.
struct Pair
{
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    TextBox *box = new TextBox(&window);

    Pair()
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(13.5);
        font.setBold(true);
        for (QWidget *w : { static_cast<QWidget *>(edit), static_cast<QWidget *>(box) })
            w->setFont(font);
        edit->setGeometry(10, 10, 49, 31);
        box->setGeometry(10, 60, 49, 31);
        edit->setAlignment(Qt::AlignCenter);
        box->setAlignment(Qt::AlignCenter);
        window.resize(80, 110);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Painted after each key, as on a screen: where a box scrolls depends on where it was.
    static void type(QWidget *target, const Keys &keys, const QString &text)
    {
        target->setFocus();
        // One key for each character, as a layout that has it would type it.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length),
                                Qt::NoModifier);
            target->repaint();
            i += length - 1;
        }
        for (const Key &k : keys) {
            QTest::keyClick(target, k.key, k.modifiers);
            target->repaint();
        }
    }
};

QImage picture(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether two pictures of a box are the same; with a `shift`, whether each one's ink lies within
// that many pixels across of the other's. Past its first stretch the box measures the line from
// the stretch's start, where a QLineEdit measures it from the text's: a glyph may then sit a
// fraction of a pixel apart, and its edges blend differently.
bool sameWithin(const QImage &box, const QImage &edit, int shift)
{
    if (shift == 0 || box.size() != edit.size())
        return box == edit;
    const auto inked = [](const QImage &image, int x, int y) {
        return x >= 0 && x < image.width() && qGray(image.pixel(x, y)) < 96;
    };
    const auto covered = [&](const QImage &one, const QImage &other) {
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                bool near = !inked(one, x, y);
                for (int dx = -shift; !near && dx <= shift; ++dx)
                    near = inked(other, x + dx, y);
                if (!near)
                    return false;
            }
        }
        return true;
    };
    return covered(box, edit) && covered(edit, box);
}

} // namespace

Q_DECLARE_METATYPE(Keys)

class TestTextBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void editsAndDrawsAsAQLineEdit_data();
    void editsAndDrawsAsAQLineEdit();
    void aMegabyteShowsWhereTheCursorIs_data();
    void aMegabyteShowsWhereTheCursorIs();
    void undoTakesBackEachEditAndRedoDoesItAgain();
    void textBeingComposedShowsAtTheCursor();
};

void TestTextBox::initTestCase()
{
    // A steady cursor, so that the pictures compare at any moment.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void TestTextBox::editsAndDrawsAsAQLineEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("shift"); // how far the line may lie from a QLineEdit's (see sameWithin)
    const QString words = QStringLiteral("the quick brown fox jumps over ");
    const QString long1000 = words.repeated(33);
    const Keys none;
    QTest::newRow("one letter") << "E" << none << 0;
    QTest::newRow("a wide letter") << "W" << none << 0;
    QTest::newRow("empty") << "" << none << 0;
    QTest::newRow("too long for the box") << "abcdefghij" << none << 0;
    QTest::newRow("back to the start") << "abcdefghij" << Keys { { Qt::Key_Home } } << 0;
    QTest::newRow("left of the view")
            << "abcdefghij" << Keys { { Qt::Key_Home }, { Qt::Key_End }, { Qt::Key_Left } } << 0;
    QTest::newRow("word by word") << words
                                  << Keys { { Qt::Key_Home },
                                            { Qt::Key_Right, Qt::ControlModifier },
                                            { Qt::Key_Right, Qt::ControlModifier },
                                            { Qt::Key_Left, Qt::ControlModifier } }
                                  << 0;
    QTest::newRow("selected by shift")
            << "abc"
            << Keys { { Qt::Key_Left, Qt::ShiftModifier }, { Qt::Key_Left, Qt::ShiftModifier } }
            << 0;
    QTest::newRow("arrow drops the selection")
            << "abc" << Keys { { Qt::Key_Home, Qt::ShiftModifier }, { Qt::Key_Right } } << 0;
    QTest::newRow("backspace and delete")
            << "abcd" << Keys { { Qt::Key_Backspace }, { Qt::Key_Home }, { Qt::Key_Delete } } << 0;
    QTest::newRow("delete a word back")
            << words << Keys { { Qt::Key_Left }, { Qt::Key_Backspace, Qt::ControlModifier } } << 0;
    QTest::newRow("combining marks") << QStringLiteral("e\u0301e\u0301")
                                     << Keys { { Qt::Key_Left }, { Qt::Key_Backspace } } << 0;
    QTest::newRow("emoji stays whole")
            << QStringLiteral("a😀b") << Keys { { Qt::Key_Left }, { Qt::Key_Left } } << 0;
    // Past the stretch the box lays out: the view must still follow the cursor exactly.
    QTest::newRow("a thousand characters, at the end") << long1000 << none << 0;
    QTest::newRow("a thousand characters, at the start")
            << long1000 << Keys { { Qt::Key_Home } } << 0;
    QTest::newRow("a thousand characters, back a word")
            << long1000 << Keys { { Qt::Key_Left, Qt::ControlModifier } } << 0;
    // The stretch moves as the cursor passes 512 while inside the view, back and on: the view must
    // stay put.
    const Keys rightThenLeft = Keys { { Qt::Key_Home } } + Keys(515, Key { Qt::Key_Right })
                               + Keys(6, Key { Qt::Key_Left });
    QTest::newRow("a thousand characters, a stretch back") << long1000 << rightThenLeft << 2;
    const Keys leftThenRight = Keys(515, Key { Qt::Key_Left }) + Keys(4, Key { Qt::Key_Right });
    QTest::newRow("a thousand characters, a stretch on") << long1000 << leftThenRight << 2;
}

// The same keys into both: the same text, cursor and selection, and the same pixels.
void TestTextBox::editsAndDrawsAsAQLineEdit()
{
    QFETCH(QString, typed);
    QFETCH(Keys, keys);
    QFETCH(int, shift);
    Pair pair;
    pair.type(pair.edit, keys, typed);
    // Painted twice: a QLineEdit scrolls as it paints, and a second paint may scroll on from where
    // the first left it (after a centred short text, for one).
    const QImage edit = picture(pair.edit), editAgain = picture(pair.edit);
    const int cursor = pair.edit->cursorPosition(), selectionStart = pair.edit->selectionStart();
    const QString selected = pair.edit->selectedText(); // before the focus leaves it
    pair.type(pair.box, keys, typed);
    QCOMPARE(pair.box->text(), pair.edit->text());
    QCOMPARE(pair.box->cursorPosition(), cursor);
    QCOMPARE(pair.box->selectionStart(), selectionStart);
    QCOMPARE(pair.box->selectedText(), selected);
    const QImage box = picture(pair.box);
    QVERIFY(sameWithin(box, edit, shift));
    QVERIFY(sameWithin(picture(pair.box), editAgain, shift));
    pair.edit->clearFocus(); // and without the focus
    pair.box->clearFocus();
    QVERIFY(sameWithin(picture(pair.box), picture(pair.edit), shift));
}

void TestTextBox::aMegabyteShowsWhereTheCursorIs_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("home");
    const QString digits = QStringLiteral("0123456789 ").repeated(100000);
    QTest::newRow("at the end") << digits + QStringLiteral("end") << false;
    QTest::newRow("at the start") << QStringLiteral("start") + digits << true;
}

// After a megabyte's paste the box shows what a QLineEdit holding only the text near the cursor
// shows.
void TestTextBox::aMegabyteShowsWhereTheCursorIs()
{
    QFETCH(QString, pasted);
    QFETCH(bool, home);
    Pair pair;
    pair.edit->setFocus();
    pair.edit->setText(home ? pasted.left(200) : pasted.right(200));
    if (home)
        QTest::keyClick(pair.edit, Qt::Key_Home);
    const QImage edit = picture(pair.edit);

    QGuiApplication::clipboard()->setText(pasted);
    pair.box->setFocus();
    QTest::keyClick(pair.box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(pair.box->text() == pasted); // not QCOMPARE: it would print a megabyte
    if (home)
        QTest::keyClick(pair.box, Qt::Key_Home);
    QVERIFY(sameWithin(picture(pair.box), edit, home ? 0 : 1));
}

// Each edit is one step back, however long; a new edit forgets what redo could do again.
void TestTextBox::undoTakesBackEachEditAndRedoDoesItAgain()
{
    Pair pair;
    TextBox *box = pair.box;
    box->setFocus();
    QGuiApplication::clipboard()->setText(QString(100000, u'x'));
    QTest::keyClicks(box, QStringLiteral("ab"));
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    QVERIFY(box->text() == u'b' + QString(100000, u'x'));

    const QStringList back { QStringLiteral("ab") + QString(100000, u'x'), QStringLiteral("ab"),
                             QStringLiteral("a"), QString() };
    for (const QString &text : back) {
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(box->text() == text);
    }
    QVERIFY(!box->isUndoAvailable());
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), QStringLiteral("a"));
    QTest::keyClicks(box, QStringLiteral("c"));
    QVERIFY(!box->isRedoAvailable());
    QCOMPARE(box->text(), QStringLiteral("ac"));
    box->setText(QStringLiteral("set")); // the Text property: nothing left to undo
    QVERIFY(!box->isUndoAvailable());
}

// An input method's text still being composed shows at the cursor, in its own format, and then
// the committed text goes in there.
void TestTextBox::textBeingComposedShowsAtTheCursor()
{
    Pair pair;
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    const QList<QInputMethodEvent::Attribute> attributes {
        { QInputMethodEvent::TextFormat, 0, 2, underlined },
        { QInputMethodEvent::Cursor, 1, 1 },
    };
    // Each in turn, while it has the focus: what composing shows, then what the commit leaves.
    const auto compose = [&](QWidget *w) {
        Pair::type(w, Keys { { Qt::Key_Left } }, QStringLiteral("xy"));
        QInputMethodEvent composing(QStringLiteral("ab"), attributes);
        QCoreApplication::sendEvent(w, &composing);
        w->repaint();
        const QImage composed = picture(w);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("c"));
        QCoreApplication::sendEvent(w, &committed);
        w->repaint();
        return QList<QImage> { composed, picture(w) };
    };
    const QList<QImage> edit = compose(pair.edit);
    const QList<QImage> box = compose(pair.box);
    QCOMPARE(box[0], edit[0]);
    QCOMPARE(pair.box->text(), QStringLiteral("xcy"));
    QCOMPARE(pair.box->text(), pair.edit->text());
    QCOMPARE(box[1], edit[1]);
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
