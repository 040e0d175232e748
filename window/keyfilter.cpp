// The path of a key through the window, in the order it takes (see keyfilter.h): shortcut, Enter,
// access key, the key filter, the guess box.

#include "keyfilter.h"

#include "elements.h"
#include "frmwordrop.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextCharFormat>

namespace {

bool isPrintable(char32_t codePoint)
{
    return QChar::isPrint(codePoint);
}

bool startsPrintable(const QString &text)
{
    return !text.isEmpty() && isPrintable(text.toUcs4().front());
}

// One character as text. Not QString::fromUcs4, which takes U+FEFF for a byte-order mark and
// drops it, leaving no character at all.
QString textOf(char32_t codePoint)
{
    if (!QChar::requiresSurrogates(codePoint))
        return QString(QChar(char16_t(codePoint)));
    return QString(QChar(QChar::highSurrogate(codePoint))) + QChar(QChar::lowSurrogate(codePoint));
}

} // namespace

namespace keys {

bool isAltGr(const QKeyEvent *event)
{
    constexpr Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Qt::KeyboardModifiers held = event->modifiers();
    return startsPrintable(event->text())
           && (held.testFlag(Qt::GroupSwitchModifier) || (held & ctrlAlt) == ctrlAlt);
}

bool isAccessKeyChord(const QKeyEvent *event)
{
    return event->modifiers().testFlag(Qt::AltModifier) && !isAltGr(event);
}

// Ctrl+letter is its control code whatever text the platform attached (QTest sends "m" for
// Ctrl+M, X11 sends "\r"); AltGr gives the layout's character; keys that type no character, such
// as the arrows, Delete and every other chord, yield nothing.
QString typedCharacters(const QKeyEvent *event)
{
    if (isAltGr(event))
        return event->text();
    const Qt::KeyboardModifiers chords
            = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if (chords == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    if (chords != Qt::NoModifier)
        return {};
    switch (key) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        return key >= Qt::Key_Escape && key != Qt::Key_unknown ? QString() : event->text();
    }
}

} // namespace keys

// Steps 1 to 3, for the guess box and ENTER, before either sees the key.
bool frmWordrop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // 1. The menu's shortcuts, whatever element has the focus: none may claim them (a text
        // box would take Ctrl+X and Ctrl+A for cut and select-all).
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *item : { mnunewgame, mnuExit, mnuAbout }) {
            if (item->shortcut() == pressed)
                return true; // left unaccepted: the shortcut fires, the element never sees it
        }
        // 3. Nor may an element claim an Alt chord: the menu bar's access keys come first.
        if (keys::isAccessKeyChord(key))
            return true;
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // 2. A QMainWindow has no default button of its own: Enter clicks ENTER while it is
        // enabled, and never reaches the guess box.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (cmdEnter->isEnabled())
                cmdEnter->click();
            return true;
        }
        // 3. An Alt chord that reaches an element opened no menu (only Alt+H does, as a shortcut
        // of the menu bar): it types nothing, and the element does nothing with it.
        if (keys::isAccessKeyChord(key))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// 4. Each character the key types goes through the KeyPress handler, the key filter.
void TextBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = keys::typedCharacters(event);
    if (typed.isEmpty())
        actOnKey(event);
    else
        typeCharacters(typed, event);
}

// A committed text (a dead key, a compose sequence) is typed like keys, through the filter. The
// text still being composed shows at the cursor, in the input method's formats, and stays the
// box's own business.
void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    m_preedit = event->preeditString();
    m_preeditFormats.clear();
    m_preeditCursor = int(m_preedit.size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = attribute.start;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format
                    = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                m_preeditFormats.append({ attribute.start, attribute.length, format });
        }
    }
    if (m_preedit.isEmpty())
        m_preeditCursor = 0;
    m_layoutValid = false;
    update();
    if (!event->commitString().isEmpty())
        typeCharacters(event->commitString(), nullptr);
}

// Then the box acts on the code as the handler left it: a printable character is inserted, any
// other code gets the box's own key handling. A character outside the BMP goes through as one
// code, its leading surrogate, and stays whole. Once the handler has disabled the box (the
// character ended the game), the box acts on nothing more: not on that code, not on the
// characters after it, as with separate keys.
void TextBox::typeCharacters(const QString &typed, QKeyEvent *event)
{
    for (const char32_t codePoint : typed.toUcs4()) {
        const QString character = textOf(codePoint);
        qint16 keyAscii = qint16(character.front().unicode());
        const qint16 original = keyAscii;
        if (m_keyPress && !m_keyPress(keyAscii))
            return;
        if (!isEnabled())
            return;
        const QString acted = keyAscii == original ? character : QString(QChar(char16_t(keyAscii)));
        if (isPrintable(acted.toUcs4().front()))
            insert(acted);
        else if (event)
            actOnKey(event);
    }
}

// The key filter itself: keeps the box to the last character typed, in upper case, and submits
// on the code 13.
void frmWordrop::txtGuess_KeyPress(qint16 &keyAscii)
{
    if (keyAscii == 13)
        cmdEnter_Click();
    txtGuess->setText(QString());
    if (keyAscii > 96 && keyAscii < 123)
        keyAscii -= 32;
}

namespace {

// Where a key moves the cursor in the box, and whether it takes the selection along.
enum class Step { NextCharacter, PreviousCharacter, NextWord, PreviousWord, Start, End };

struct Movement
{
    QKeySequence::StandardKey key;
    Step step;
    bool select;
};

constexpr Movement kMovements[] = {
    { QKeySequence::MoveToNextChar, Step::NextCharacter, false },
    { QKeySequence::SelectNextChar, Step::NextCharacter, true },
    { QKeySequence::MoveToPreviousChar, Step::PreviousCharacter, false },
    { QKeySequence::SelectPreviousChar, Step::PreviousCharacter, true },
    { QKeySequence::MoveToNextWord, Step::NextWord, false },
    { QKeySequence::SelectNextWord, Step::NextWord, true },
    { QKeySequence::MoveToPreviousWord, Step::PreviousWord, false },
    { QKeySequence::SelectPreviousWord, Step::PreviousWord, true },
    { QKeySequence::MoveToStartOfLine, Step::Start, false },
    { QKeySequence::SelectStartOfLine, Step::Start, true },
    { QKeySequence::MoveToStartOfBlock, Step::Start, false },
    { QKeySequence::SelectStartOfBlock, Step::Start, true },
    { QKeySequence::MoveToStartOfDocument, Step::Start, false },
    { QKeySequence::SelectStartOfDocument, Step::Start, true },
    { QKeySequence::MoveToEndOfLine, Step::End, false },
    { QKeySequence::SelectEndOfLine, Step::End, true },
    { QKeySequence::MoveToEndOfBlock, Step::End, false },
    { QKeySequence::SelectEndOfBlock, Step::End, true },
    { QKeySequence::MoveToEndOfDocument, Step::End, false },
    { QKeySequence::SelectEndOfDocument, Step::End, true },
};

} // namespace

// 5. The box's own editing, for a key that types no character or a code that prints nothing, with
// the platform's keys for each edit. Any other key goes on to the window.
void TextBox::actOnKey(QKeyEvent *event)
{
    for (const Movement &movement : kMovements) {
        if (!event->matches(movement.key))
            continue;
        int to = int(m_text.size());
        switch (movement.step) {
        case Step::NextCharacter:
        case Step::PreviousCharacter:
            to = nextPosition(movement.step == Step::NextCharacter, false);
            break;
        case Step::NextWord:
        case Step::PreviousWord:
            to = nextPosition(movement.step == Step::NextWord, true);
            break;
        case Step::Start:
            to = 0;
            break;
        case Step::End:
            break;
        }
        moveCursor(to, movement.select);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // As QLineEdit chooses: Ctrl+Shift+Insert pastes the X11 selection.
        const bool selection = QGuiApplication::clipboard()->supportsSelection()
                               && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && event->key() == Qt::Key_Insert;
        paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::DeleteEndOfWord) && !hasSelectedText()) {
        replace(m_cursor, nextPosition(true, true), QString(), m_cursor);
    } else if (event->matches(QKeySequence::DeleteStartOfWord) && !hasSelectedText()) {
        const int from = nextPosition(false, true);
        replace(from, m_cursor, QString(), from);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)
               || event->matches(QKeySequence::DeleteStartOfWord)) {
        del();
    } else if (event->matches(QKeySequence::Delete)) {
        del();
    } else if (event->key() == Qt::Key_Backspace) {
        backspace();
    } else {
        event->ignore();
    }
}
