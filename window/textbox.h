#pragma once

// The guess box: Qt's own line edit, with no length limit.

#include <QClipboard>
#include <QHash>
#include <QLineEdit>

#include <bitset>
#include <functional>

// Qt edits, moves, selects and draws the box's text, with its keys, mouse, input methods and menu.
// What the box adds:
//
// - every character a key or an input method types goes to the KeyPress handler first
//   (keyfilter.cpp), which may change it or stop it;
// - a text of any length is kept whole. QLineEdit lays out its whole text on every change and every
//   blink of the cursor, which costs a quarter of a second at a megabyte. So a long text is held
//   beside the QLineEdit, which is given only stretches of it: the stretch around the cursor (and
//   around the selection's other end), with each part left out stood for by one character of its
//   own, a marker. Qt edits, selects and undoes as ever, markers and all; the box's text is what
//   the QLineEdit holds with every marker replaced by the part it stands for. When the cursor comes
//   near a marker the stretch moves, and Qt's undo history starts again there.
//
// The members that hide QLineEdit's own (text(), cursorPosition(), ...) count in the whole text;
// through a QLineEdit pointer they would read the stretches. Assistive technology reads the whole
// text through the game's own interface (accessibility.cpp).
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    // Runs for each character code before the box acts on it, and may change the code. Returns
    // false when the handler stopped with a run-time error: the box then drops the character.
    using KeyPressHandler = std::function<bool(qint16 &keyAscii)>;

    // A text longer than this takes the path of stretches; a shorter one is the QLineEdit's alone.
    // QLineEdit's worst case, a letter under a thousand combining marks, costs about 4 ms a paint.
    static constexpr int kLongText = 1024;
    // How much of the text either side of the cursor a stretch holds.
    static constexpr int kStretch = 256;

    explicit TextBox(QWidget *parent = nullptr);

    void setKeyPressHandler(KeyPressHandler handler) { m_keyPress = std::move(handler); }

    // The Text property: setting it places the cursor after the text and forgets what undo
    // could restore.
    QString text() const;
    void setText(const QString &text);

    int cursorPosition() const { return toWhole(QLineEdit::cursorPosition()); }
    void setCursorPosition(int position);
    // As QLineEdit's: -1 without a selection.
    int selectionStart() const;
    int selectionEnd() const;
    QString selectedText() const;
    // From `start` to start + length, where the cursor goes; a negative length selects backwards.
    void setSelection(int start, int length);

    // The box's own editing, as its menu, its mouse and assistive technology use it: no key filter.
    void insert(const QString &text); // over the selection, as one change that undo takes back
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void cut();

    // The pixels of the character at `position` in the box, and the position nearest a point in
    // the box: for assistive technology.
    QRect characterRect(int position) const;
    int positionAt(QPoint point) { return toWhole(cursorPositionAt(point)); }

    // What the QLineEdit holds now: the whole text, or stretches of it with their markers.
    QString shown() const { return QLineEdit::text(); }

protected:
    bool event(QEvent *event) override;
    // The path of a key through the box (keyfilter.cpp).
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void typeCharacters(const QString &typed, QKeyEvent *event);
    void actOnKey(QKeyEvent *event);
    // A move or deletion by a character or a word whose end lies beyond a marker: done on the
    // whole text, as Qt would do it there. False where Qt's own, on the stretch, gives the same.
    bool editAcrossStretches(QKeyEvent *event);
    // Qt puts what the QLineEdit selects on the X11 selection, markers and all: the whole selected
    // text takes its place before another program can ask for it.
    void keepPrimaryWhole();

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

    KeyPressHandler m_keyPress;
    // The parts of the text the markers stand for, by marker.
    QHash<char16_t, QString> m_parts;
    mutable QString m_whole; // the text, made from the QLineEdit's when asked after a change
    mutable bool m_wholeValid = false;
    bool m_showing = false; // within showStretches
    std::bitset<0x10000> m_held; // every code unit the QLineEdit held since its text was last set
};
