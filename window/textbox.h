#pragma once

// The guess box: a single-line text box with no length limit.

#include <QBasicTimer>
#include <QClipboard>
#include <QTextLayout>
#include <QWidget>

class QStyleOptionFrame;

#include <functional>
#include <vector>

// It edits and draws the way QLineEdit does, but lays out only the stretch of its text around the
// cursor, the most the box can show: a pasted megabyte then costs no more to show than a word.
// QLineEdit lays out its whole text, glyph by glyph, on every change.
class TextBox : public QWidget
{
    Q_OBJECT
public:
    // Runs for each character code before the box acts on it, and may change the code. Returns
    // false when the handler stopped with a run-time error: the box then drops the character.
    using KeyPressHandler = std::function<bool(qint16 &keyAscii)>;

    explicit TextBox(QWidget *parent = nullptr);

    // The Text property: setting it places the cursor after the text and forgets what undo
    // could restore.
    QString text() const { return m_text; }
    void setText(const QString &text);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    int cursorPosition() const { return m_cursor; }
    void setCursorPosition(int position) { moveCursor(position, false); }
    bool hasSelectedText() const { return m_anchor != m_cursor; }
    QString selectedText() const;
    int selectionStart() const;
    int selectionEnd() const;
    void setSelection(int start, int length);

    bool isUndoAvailable() const { return !m_undo.empty(); }
    bool isRedoAvailable() const { return !m_redo.empty(); }

    void setKeyPressHandler(KeyPressHandler handler) { m_keyPress = std::move(handler); }

    // The box's own editing, as its keys, its mouse and its context menu use it.
    void insert(const QString &text); // over the selection, as one change
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void cut();
    void del();
    void backspace();
    void undo();
    void redo();
    void selectAll();
    void moveCursor(int position, bool select);
    // Where the cursor goes one step on, or back (forward false): a character, or a word.
    int nextPosition(bool forward, bool byWord) const;

    // The pixels of the character at `position`, and the position nearest a point, in the box's
    // coordinates: for assistive technology.
    QRect characterRect(int position) const;
    int positionAt(QPoint point) const;

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    // The path of a key through the box (keyfilter.cpp).
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void typeCharacters(const QString &typed, QKeyEvent *event);
    void actOnKey(QKeyEvent *event);

    // Replaces [from, to) with `text` and leaves the cursor at `cursor`, recording the text before
    // for undo when `undoable`; tells assistive technology what changed.
    void replace(int from, int to, const QString &text, int cursor, bool undoable = true);
    // What undo takes back: at `at`, `removed` became `inserted`.
    struct Edit
    {
        int at;
        QString removed;
        QString inserted;
        int cursorBefore;
        int cursorAfter;
    };
    void restore(std::vector<Edit> &from, std::vector<Edit> &to);
    void selectionMoved(int oldCursor, int oldAnchor);
    void showCursor(bool shown);

    // The laid-out stretch, [m_shownFrom, m_shownFrom + its length), made again only when the
    // text, the stretch, the pre-edit text or the font changed; and the horizontal scroll.
    struct Line
    {
        QTextLine line;
        QRect rect; // the text's line in the box
        QPoint origin; // where position m_shownFrom is drawn
    };
    Line laidOut() const;
    void initStyleOption(QStyleOptionFrame *option) const;
    QRect contentsArea() const;
    int positionAt(int x) const;
    QString wordAround(int position, int *start) const;

    QString m_text;
    int m_cursor = 0;
    int m_anchor = 0; // the selection's other end; the cursor's own place without a selection
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    KeyPressHandler m_keyPress;
    // Edits, not copies of the text: a megabyte pasted again and again costs each paste once.
    std::vector<Edit> m_undo;
    std::vector<Edit> m_redo;

    QString m_preedit; // an input method's text being composed, shown at the cursor
    QList<QTextLayout::FormatRange> m_preeditFormats;
    int m_preeditCursor = 0;

    mutable QTextLayout m_layout;
    mutable int m_shownFrom = 0;
    mutable bool m_layoutValid = false;
    mutable int m_scroll = 0; // pixels of the laid-out stretch scrolled out on the left

    QBasicTimer m_blink;
    bool m_cursorOn = false;
    bool m_selecting = false; // the left button is held since it pressed in the box
};
