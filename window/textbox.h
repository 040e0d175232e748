#pragma once

// The guess box: Qt's own line edit, with no length limit.

#include <QAccessible>
#include <QClipboard>
#include <QHash>
#include <QLineEdit>
#include <QWidget>

#include <bitset>
#include <functional>

// Qt edits, moves, selects and draws the box's text, with its keys, mouse, input methods and menu:
// the box is a QLineEdit, its one part, which has the focus. What the box adds:
//
// - every character a key or an input method types goes to the KeyPress handler first
//   (keyfilter.cpp), which may change it or stop it;
// - a text of any length is kept whole. QLineEdit lays out its whole text on every change and every
//   blink of the cursor: pasting a megabyte of letters into one with no length limit takes a
//   sixth of a second and each paint after it 60 ms; a megabyte of combining marks, 11 s and 5 s
//   (bench/paste.sh, docs/benchmarks.md). So a long text is held beside the QLineEdit, which is
//   given only stretches of it: the stretch around the cursor (and around the selection's other
//   end), with each part left out stood for by one character of its own, a marker. Qt edits,
//   selects and undoes as ever, markers and all; the box's text is what the QLineEdit holds with
//   every marker replaced by the part it stands for. When the cursor comes near a marker the
//   stretch moves, and Qt's undo history starts again there. A move or deletion by a character or a
//   word that meets a marker, and a double click's word, are made on the whole text as Qt makes
//   them; what Qt puts on the X11 selection, and what input methods and assistive technology read,
//   is the whole text, and so are the text-change, cursor and selection events Qt's QLineEdit
//   sends assistive technology, which count in what it holds: the box tells them again in the
//   whole text's terms (installAccessibleUpdates()).
//
// The QLineEdit is the box's own and never leaves it: the box's members, its text property and
// its textChanged signal count in the whole text.
class TextBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
public:
    // Runs for each character code before the box acts on it, and may change the code. Returns
    // false when the handler stopped with a run-time error: the box then drops the character.
    using KeyPressHandler = std::function<bool(qint16 &keyAscii)>;

    // A text longer than this takes the path of stretches; a shorter one is the QLineEdit's alone.
    // QLineEdit's worst case, a letter under a thousand combining marks, costs about 1.5 ms a
    // paint (5 ms under 2,000, 24 ms under 4,000: bench/paste.sh).
    static constexpr int kLongText = 1024;
    // How much of the text either side of the cursor a stretch holds.
    static constexpr int kStretch = 256;

    explicit TextBox(QWidget *parent = nullptr);
    ~TextBox() override;

    // Once, process-wide, with the program's other hooks: the accessibility updates of every
    // box's QLineEdit reach assistive technology in the whole text's terms, positions and text;
    // every other update goes on as it came, to the handler installed before or to the platform.
    // A second call does nothing.
    static void installAccessibleUpdates();

    void setKeyPressHandler(KeyPressHandler handler) { m_keyPress = std::move(handler); }

    // The Text property: setting it places the cursor after the text and forgets what undo
    // could restore.
    QString text() const;
    void setText(const QString &text);

    int cursorPosition() const;
    void setCursorPosition(int position);
    bool hasSelectedText() const;
    // As QLineEdit's: -1 without a selection.
    int selectionStart() const;
    int selectionEnd() const;
    QString selectedText() const;
    // From `start` to start + length, where the cursor goes; a negative length selects backwards.
    void setSelection(int start, int length);
    bool isUndoAvailable() const;
    void setAlignment(Qt::Alignment alignment);

    // The box's own editing, as its menu, its mouse and assistive technology use it: no key filter.
    void insert(const QString &text); // over the selection, as one change that undo takes back
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void cut();

    // The pixels of the character at `position` in the box, and the position nearest a point in
    // the box: for assistive technology.
    QRect characterRect(int position) const;
    int positionAt(QPoint point) const;

    // What the QLineEdit holds now, the whole text or stretches of it with their markers, and its
    // cursor there: for the box's tests.
    QString shown() const;
    int shownCursorPosition() const;

signals:
    void textChanged(const QString &text);

protected:
    // Keys reach the box from its QLineEdit, which has the focus, or sent to the box itself; a
    // mouse event or a menu request sent to the box goes on to the QLineEdit.
    bool event(QEvent *event) override;
    // The path of a key through the box (keyfilter.cpp).
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Edit; // the QLineEdit
    friend class Edit;

    void typeCharacters(const QString &typed, QKeyEvent *event);
    void composeWith(QInputMethodEvent *event);
    void actOnKey(QKeyEvent *event);
    // A move or deletion by a character or a word whose end lies beyond a marker: done on the
    // whole text, as Qt would do it there. False where Qt's own, on the stretch, gives the same.
    bool editAcrossStretches(QKeyEvent *event);
    // Qt puts what the QLineEdit selects on the X11 selection, markers and all: the whole selected
    // text takes its place before another program can ask for it.
    void keepPrimaryWhole();
    // The QLineEdit's mouse, menu and drops, where a long text needs the box's own.
    void mouseReleased(QMouseEvent *event);
    void doubleClicked(QMouseEvent *event);
    void openMenu(QContextMenuEvent *event);
    void dropped(QDropEvent *event);

    bool isMarker(QChar c) const { return !m_parts.isEmpty() && m_parts.contains(c.unicode()); }
    // A marker for `part`, one that neither `avoid` nor the QLineEdit's text since it was last set
    // holds (Qt's undo could bring any of those back); 0 when every marker is taken.
    char16_t newMarker(const QString &part, QStringView avoid);
    QString expanded(QStringView shownText) const;
    int toWhole(int shownPosition) const;
    // -1 for a position inside a part a marker stands for.
    int toShown(int wholePosition) const;
    // Gives the QLineEdit new stretches of `text`, around the cursor and the selection's other end.
    void showStretches(const QString &text, int cursor, int anchor);
    int anchorPosition() const; // the selection's other end, or the cursor
    // After each event and menu item: the stretch moves before the cursor reaches a marker.
    void settle();
    void textEdited(const QString &shownText);
    static void accessibleUpdate(QAccessibleEvent *event);
    // An update of the QLineEdit's text, cursor or selection, told again in the whole text's terms.
    void tellWhole(QAccessibleEvent *event) const;

    Edit *m_edit = nullptr;
    KeyPressHandler m_keyPress;
    // The parts of the text the markers stand for, by marker.
    QHash<char16_t, QString> m_parts;
    mutable QString m_whole; // the text, made from the QLineEdit's when asked after a change
    mutable bool m_wholeValid = false;
    bool m_showing = false; // within showStretches
    // While the QLineEdit takes new stretches, with assistive technology listening: the whole
    // text before and after, for what Qt tells of the change.
    bool m_replacing = false;
    QString m_replaced, m_replacement;
    bool m_forwarding = false; // a mouse event or menu request sent on to the QLineEdit
    std::bitset<0x10000> m_held; // every code unit the QLineEdit held since its text was last set
};

// The box's QLineEdit: Qt's own, whose keys go on to the box and whose mouse, menu and drops the
// box sees first.
class TextBox::Edit : public QLineEdit
{
public:
    explicit Edit(TextBox *box)
        : QLineEdit(box)
        , m_box(box)
    { }

    // Qt's own handling, for the box.
    bool qtEvent(QEvent *event) { return QLineEdit::event(event); }
    void qtKeyPress(QKeyEvent *event) { QLineEdit::keyPressEvent(event); }
    void qtInputMethod(QInputMethodEvent *event) { QLineEdit::inputMethodEvent(event); }
    QVariant qtQuery(Qt::InputMethodQuery query) const
    {
        return QLineEdit::inputMethodQuery(query);
    }
    void qtMouseRelease(QMouseEvent *event) { QLineEdit::mouseReleaseEvent(event); }
    void qtDoubleClick(QMouseEvent *event) { QLineEdit::mouseDoubleClickEvent(event); }
    void qtDrop(QDropEvent *event) { QLineEdit::dropEvent(event); }
    QRect qtCursorRect() const { return cursorRect(); }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override { m_box->inputMethodEvent(event); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        return m_box->inputMethodQuery(query);
    }
    void mouseReleaseEvent(QMouseEvent *event) override { m_box->mouseReleased(event); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { m_box->doubleClicked(event); }
    void contextMenuEvent(QContextMenuEvent *event) override { m_box->openMenu(event); }
    void dropEvent(QDropEvent *event) override { m_box->dropped(event); }

private:
    TextBox *m_box;
};
