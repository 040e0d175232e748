// The path of a key through the window, in the order it takes (see keyfilter.h): shortcut, Enter,
// access key, the key filter, the guess box.

#include "keyfilter.h"

#include "elements.h"
#include "frmwordrop.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <optional>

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

// A committed text (a dead key, a compose sequence) is typed like keys, through the filter, after
// what it replaces is gone. The text still being composed, its formats and its selection are Qt's
// business.
void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        composeWith(event);
        return;
    }
    if (event->replacementLength() != 0) {
        const int from = cursorPosition() + event->replacementStart();
        setSelection(from, event->replacementLength());
        m_edit->del();
    }
    typeCharacters(event->commitString(), nullptr);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    composeWith(&composing);
}

// What is being composed is Qt's; a selection the input method asks for counts in the whole text,
// as the box tells it the text.
void TextBox::composeWith(QInputMethodEvent *event)
{
    QList<QInputMethodEvent::Attribute> attributes;
    std::optional<QInputMethodEvent::Attribute> selection;
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type == QInputMethodEvent::Selection)
            selection = a;
        else
            attributes << a;
    }
    if (!selection) {
        m_edit->qtInputMethod(event);
        return;
    }
    QInputMethodEvent composing(event->preeditString(), attributes);
    composing.setCommitString(event->commitString(), event->replacementStart(),
                              event->replacementLength());
    m_edit->qtInputMethod(&composing);
    setSelection(selection->start, selection->length);
}

// Then the box acts on the code as the handler left it: a printable character is typed into the
// QLineEdit, any other code gets Qt's own key handling. A character outside the BMP goes through
// as one code, its leading surrogate, and stays whole. Once the handler has disabled the box (the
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
        if (isPrintable(acted.toUcs4().front())) {
            // As a key that types just that: Qt inserts it, restarts the cursor's blink and
            // groups it with the typing before it for undo.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, acted);
            m_edit->qtKeyPress(&key);
        } else if (event) {
            actOnKey(event);
        }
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

// 5. Qt's own editing, for a key that types no character or a code that prints nothing. A paste,
// a copy and a cut go through the box's own, which keep a long text whole.
void TextBox::actOnKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // As QLineEdit chooses: Ctrl+Shift+Insert pastes the X11 selection.
        const bool selection = QGuiApplication::clipboard()->supportsSelection()
                               && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && event->key() == Qt::Key_Insert;
        if (!m_edit->isReadOnly())
            paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else {
        if (!editAcrossStretches(event))
            m_edit->qtKeyPress(event);
        if (event->isAccepted())
            keepPrimaryWhole();
    }
}
