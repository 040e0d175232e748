// The path of a key through the window, in the order it takes (see keyfilter.h): shortcut, Enter,
// access key, the key filter, the guess box.

#include "keyfilter.h"

#include "elements.h"
#include "frmwordrop.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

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
        // 1. QLineEdit claims Ctrl+X and Ctrl+A for cut and select-all; the menu takes them here.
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

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A committed text (a dead key, a compose sequence) is typed like keys, through the filter;
    // the pre-edit part stays the box's own business.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preedit);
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

// 5. The box's own handling of a key that types no character, or of a code that prints nothing.
void TextBox::actOnKey(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Paste) || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // As QLineEdit chooses: Ctrl+Shift+Insert pastes the X11 selection.
    const bool selection = QGuiApplication::clipboard()->supportsSelection()
                           && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                           && event->key() == Qt::Key_Insert;
    pasteInOneStep(selection ? QClipboard::Selection : QClipboard::Clipboard);
}

// The pasted text replaces the selection, or goes in at the cursor, in one change of the text.
// Not QLineEdit::insert: Qt 6.4 inserts a paste one character at a time, keeping an undo record
// for each. After Ctrl+V the filter has emptied the box, so the paste becomes its whole text.
void TextBox::pasteInOneStep(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype to = from + selectedText().size();
    const QString before = text();
    setText(before.left(from) + pasted + before.mid(to));
    setCursorPosition(int(from + pasted.size()));
}
