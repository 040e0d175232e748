// Drives the real window with arbitrary sequences of player actions and checks the game's
// invariants after every one; a violation aborts, which libFuzzer reports as a crash.
//
// Input: a sequence of steps, each an action byte followed by what the action needs. Strings are
// a length and that many UTF-16 code units of chosen kinds (letters, any BMP unit, lone
// surrogates, astral characters, combining marks, controls), optionally repeated up to a
// megabyte. The random draws of the set-up are taken from the input as well.
//
// scripts/test.sh builds it (-DWORDROP_FUZZ=ON with clang), replays every input of fuzz/corpus,
// then runs it for a minute from them, on a private Xvfb, where the X11 selection exists (without
// QT_QPA_PLATFORM set it runs offscreen, which has none). To replay an input:
// tests/x11/with-xvfb.sh fuzz_window FILE; with WORDROP_FUZZ_TRACE set it names each step as it
// runs.

#include "window/elements.h"
#include "window/frmwordrop.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

[[noreturn]] void violated(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "invariant violated: %s %s\n", what, qPrintable(detail));
    std::abort();
}

#define EXPECT(condition, detail)                                                                  \
    do {                                                                                           \
        if (!(condition))                                                                          \
            violated(#condition, detail);                                                          \
    } while (false)

// Non-blocking message boxes, draws from the input, End noted.
class FuzzServices : public rt::Services
{
public:
    explicit FuzzServices(FuzzedDataProvider &input)
        : m_input(input)
    { }

    void msgBox(QWidget *, const QString &, int style, const QString &title) override
    {
        titles.append(title);
        if (style == rt::Critical)
            violated("no run-time error in play:", title);
    }
    void randomize(float) override { }
    float rnd() override
    {
        // 24 bits scaled by 2^-24: exact, and below 1 as the draw needs.
        return float(m_input.ConsumeIntegral<quint32>() >> 8) * 0x1.0p-24f;
    }
    float timer() override { return 0.0f; }
    void end() override { ++ends; }

    QStringList titles;
    int ends = 0;

private:
    FuzzedDataProvider &m_input;
};

QString consumeText(FuzzedDataProvider &input, bool mayBeHuge)
{
    QString text;
    const size_t length = input.ConsumeIntegralInRange<size_t>(0, 24);
    for (size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
        const auto unit = input.ConsumeIntegral<quint16>();
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
            text += QChar(u'a' + unit % 26);
            break;
        case 1:
            text += QChar(u'A' + unit % 26);
            break;
        case 2:
            text += QChar(char16_t(unit % 0x80)); // ASCII, controls included
            break;
        case 3:
            text += QChar(char16_t(unit)); // any unit: lone surrogates too
            break;
        case 4: {
            const char32_t astral = 0x10000 + char32_t(unit) * 16;
            text += QString::fromUcs4(&astral, 1);
            break;
        }
        case 5:
            text += QChar(char16_t(0x0300 + unit % 0x70)); // combining marks
            break;
        default:
            text += QChar(char16_t(0x2000 + unit % 0x70)); // blanks, joiners, bidi controls
            break;
        }
    }
    if (mayBeHuge && !text.isEmpty() && input.ConsumeIntegralInRange(0, 31) == 0)
        text = text.repeated(kMegabyte / text.size());
    return text;
}

constexpr std::array kKeys {
    Qt::Key_Return,  Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Tab,
    Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Delete,    Qt::Key_Left,   Qt::Key_Right,
    Qt::Key_Home,    Qt::Key_End,   Qt::Key_Up,        Qt::Key_Insert, Qt::Key_F1,
    Qt::Key_Menu,    Qt::Key_0,     Qt::Key_9,         Qt::Key_Eacute, Qt::Key_unknown,
};

Qt::Key consumeKey(FuzzedDataProvider &input)
{
    const int choice = input.ConsumeIntegralInRange(0, 3);
    if (choice <= 1)
        return Qt::Key(Qt::Key_A + input.ConsumeIntegralInRange(0, 25));
    if (choice == 2)
        return kKeys[input.ConsumeIntegralInRange<size_t>(0, kKeys.size() - 1)];
    return Qt::Key(
            input.ConsumeIntegralInRange<int>(0, Qt::Key_unknown)); // any code the enum holds
}

Qt::KeyboardModifiers consumeModifiers(FuzzedDataProvider &input)
{
    const auto bits = input.ConsumeIntegral<quint8>();
    Qt::KeyboardModifiers modifiers;
    if (bits & 1)
        modifiers |= Qt::ShiftModifier;
    if (bits & 2)
        modifiers |= Qt::ControlModifier;
    if ((bits & 0x1c) == 0x04)
        modifiers |= Qt::AltModifier;
    if ((bits & 0x1c) == 0x08)
        modifiers |= Qt::MetaModifier;
    if ((bits & 0x1c) == 0x0c)
        modifiers |= Qt::KeypadModifier;
    return modifiers;
}

// Where the platform delivers keys and input-method events: an open menu, the focus widget, else
// the window.
QWidget *keyTarget(frmWordrop &window)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == &window ? focus : &window;
}

// The offscreen platform makes every window it shows the focus window, a popup menu too, and
// delivers that change whenever events are next processed, even after the popup has closed. A
// real platform never leaves a closed popup active: the window under it has the focus again, as
// tst_realkeys shows on an X server. So the model hands the focus back the same way. A popup
// deleted as it closed (the box's menu) leaves no active window at all.
void refocusAfterClosedPopup(frmWordrop &window)
{
    const QWidget *active = QApplication::activeWindow();
    if (active == &window || (active && active->isVisible()) || QApplication::activePopupWidget())
        return;
    window.activateWindow();
    // Not qWaitForWindowActive: the window counts as active already while its own menu is.
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
        violated("the window did not become active again after a menu closed");
}

// What the player sees, compared across steps that must change nothing.
struct Seen
{
    QString cells, wrong, total, box;
    std::array<bool, frmWordrop::kFigureParts> figure;
    bool boxEnabled, enterEnabled;
    bool operator==(const Seen &) const = default;
};

Seen seen(const frmWordrop &w)
{
    Seen s;
    for (const Label *cell : w.lbl1)
        s.cells += visible(cell) ? cell->caption() : QStringLiteral(".");
    s.wrong = w.lblwrong->caption();
    s.total = w.lbltotal->caption();
    s.box = w.txtGuess->text();
    const auto parts = w.figure();
    for (size_t k = 0; k < parts.size(); ++k)
        s.figure[k] = visible(parts[k].element);
    s.boxEnabled = w.txtGuess->isEnabled();
    s.enterEnabled = w.cmdEnter->isEnabled();
    return s;
}

void checkInvariants(const frmWordrop &w)
{
    const int total = w.intTotalGuesses;
    const int wrong = w.intWrongGuesses;
    const QString wrongLetters = w.lblwrong->caption();
    EXPECT(w.lbltotal->caption() == QString::number(total - 1), w.lbltotal->caption());
    EXPECT(wrongLetters.size() == wrong && wrong <= frmWordrop::kFigureParts, wrongLetters);
    for (qsizetype i = 0; i < wrongLetters.size(); ++i) {
        EXPECT(wrongLetters[i] >= u'A' && wrongLetters[i] <= u'Z', wrongLetters);
        EXPECT(wrongLetters.indexOf(wrongLetters[i]) == i, wrongLetters); // each tried once
    }
    const auto parts = w.figure();
    for (int k = 1; k <= frmWordrop::kFigureParts; ++k)
        EXPECT(visible(parts[size_t(k - 1)].element) == (k <= wrong), QString::number(k));

    // The cells hold one word in upper case; a shown cell's letter was an accepted guess, and
    // reveals every cell that holds it.
    QString revealed;
    bool allShown = true;
    for (const Label *cell : w.lbl1) {
        const QString letter = cell->caption();
        EXPECT(letter.size() == 1 && letter[0] >= u'A' && letter[0] <= u'Z', letter);
        allShown = allShown && visible(cell);
        if (visible(cell) && !revealed.contains(letter))
            revealed += letter;
    }
    const bool lost = wrong == frmWordrop::kFigureParts;
    const bool ended = lost || allShown;
    EXPECT(lost ? allShown : revealed.size() == total - 1 - wrong,
           QStringLiteral("shown %1 of %2 accepted").arg(revealed).arg(total - 1));
    for (const Label *cell : w.lbl1) {
        if (!lost && revealed.contains(cell->caption()))
            EXPECT(visible(cell), cell->caption());
        if (!lost)
            EXPECT(!wrongLetters.contains(cell->caption()) || !visible(cell), cell->caption());
    }
    EXPECT(w.txtGuess->isEnabled() == !ended && w.cmdEnter->isEnabled() == !ended,
           QStringLiteral("ended %1").arg(ended));
    EXPECT(!ended || w.txtGuess->text().isEmpty(), w.txtGuess->text());
    // However long the text, the QLineEdit holds no more than it lays out quickly.
    EXPECT(w.txtGuess->shown().size() <= 5 * TextBox::kStretch,
           QString::number(w.txtGuess->shown().size()));
}

// A game ends with exactly one message of its own, the right one, and nothing reaches it after.
void checkEnding(const Seen &before, const Seen &after, const QStringList &titles)
{
    const QString lost = QStringLiteral("You lost!");
    const QString won = QStringLiteral("We have a winner!");
    const bool endedNow = before.boxEnabled && !after.boxEnabled;
    EXPECT(titles.count(lost) + titles.count(won) == (endedNow ? 1 : 0), titles.join(u','));
    if (endedNow)
        EXPECT(titles.last() == (after.figure[5] ? lost : won), titles.join(u','));
}

enum Action : quint8 {
    Guess,
    Key,
    InputMethodCommit,
    Paste,
    PasteFromContextMenu,
    ClickEnter,
    ClickBox,
    NewGame,
    About,
    Exit,
    Paint,
    EditBox,
    ActionCount
};

// The X11 selection as the fuzz run on Xvfb has it (scripts/test.sh; offscreen has none): whenever
// this process sets it, the box's selection (or another program's text) at that moment is what it
// must hold after the step, whole, never a stretch of it.
struct Primary
{
    QString expected;
    bool fromElsewhere = false;

    void watch(const frmWordrop &window)
    {
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, &window,
                         [this, &window] {
                             if (!fromElsewhere)
                                 expected = window.txtGuess->selectedText();
                         });
    }
    void setFromElsewhere(const QString &text)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection())
            return;
        fromElsewhere = true;
        expected = text;
        clipboard->setText(text, QClipboard::Selection);
        fromElsewhere = false;
    }
    void check() const
    {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && clipboard->ownsSelection())
            EXPECT(clipboard->text(QClipboard::Selection) == expected,
                   QString::number(clipboard->text(QClipboard::Selection).size()) + u' '
                           + QString::number(expected.size()));
    }
};

Primary primary;

// The box's own editing, reached without the key filter: the mouse, its menu (Qt's) and assistive
// technology, at any place and with any offsets.
void editBox(frmWordrop &window, FuzzedDataProvider &input)
{
    TextBox *box = window.txtGuess;
    const QPoint at(input.ConsumeIntegralInRange(-8, box->width() + 8), box->height() / 2);
    const Qt::KeyboardModifiers shift
            = input.ConsumeBool() ? Qt::ShiftModifier : Qt::KeyboardModifiers();
    QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(box);
    QAccessibleEditableTextInterface *editable = reading->editableTextInterface();
    const int a = input.ConsumeIntegralInRange(-2, int(box->text().size()) + 2);
    const int b = input.ConsumeIntegralInRange(-2, int(box->text().size()) + 2);
    switch (input.ConsumeIntegralInRange(0, 8)) {
    case 8: // another program's selection, which a middle click pastes
        primary.setFromElsewhere(consumeText(input, true));
        break;
    case 0:
        QTest::mousePress(box, Qt::LeftButton, shift, at);
        QTest::mouseMove(box, QPoint(input.ConsumeIntegralInRange(-8, box->width() + 8), at.y()));
        QTest::mouseRelease(box, Qt::LeftButton, shift, at);
        break;
    case 1:
        QTest::mouseDClick(box, Qt::LeftButton, shift, at);
        break;
    case 2:
        QTest::mouseClick(box, Qt::MiddleButton, shift, at);
        break;
    case 3: { // an item of the box's menu, enabled or not
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QCoreApplication::sendEvent(box, &event);
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            const QList<QAction *> items = menu->actions();
            QAction *item = items.value(input.ConsumeIntegralInRange(0, int(items.size())));
            if (item && item->isEnabled())
                item->trigger();
            menu->close();
        }
        break;
    }
    case 4:
        reading->textInterface()->setSelection(0, a, b);
        break;
    case 5:
        if (box->isEnabled())
            editable->replaceText(a, b, consumeText(input, false));
        break;
    case 7: // a triple click selects the whole text
        QTest::mouseDClick(box, Qt::LeftButton, shift, at);
        QTest::mouseClick(box, Qt::LeftButton, shift, at);
        break;
    case 6:
        reading->textInterface()->characterRect(a);
        reading->textInterface()->offsetAtPoint(box->mapToGlobal(at));
        reading->textInterface()->text(a, b);
        break;
    }
    const int size = int(box->text().size());
    EXPECT(reading->text(QAccessible::Value) == box->text()
                   && reading->textInterface()->characterCount() == size,
           QString::number(reading->textInterface()->characterCount()));
    EXPECT(box->cursorPosition() >= 0 && box->cursorPosition() <= size,
           QString::number(box->cursorPosition()));
    EXPECT(!box->hasSelectedText()
                   || (box->selectionStart() >= 0 && box->selectionStart() < box->selectionEnd()
                       && box->selectionEnd() <= size),
           QString::number(box->selectionStart()));
}

// Runs one step; returns false once the program has ended.
bool step(frmWordrop &window, FuzzServices &services, FuzzedDataProvider &input)
{
    refocusAfterClosedPopup(window);
    const Seen before = seen(window);
    services.titles.clear();
    const bool byKey = input.ConsumeBool();
    // An open menu takes the keys: the shortcuts wait until it is closed.
    const bool menuOpen = QApplication::activePopupWidget() != nullptr;
    const auto action = Action(input.ConsumeIntegralInRange<quint8>(0, ActionCount - 1));
    static const bool tracing = qEnvironmentVariableIsSet("WORDROP_FUZZ_TRACE");
    if (tracing) // to follow a crash input step by step
        std::fprintf(stderr, "step %d%s to %s (active: %s)\n", int(action), byKey ? " by key" : "",
                     keyTarget(window)->metaObject()->className(),
                     QApplication::activeWindow()
                             ? QApplication::activeWindow()->metaObject()->className()
                             : "none");
    switch (action) {
    case Key: {
        const Qt::Key key = consumeKey(input);
        const Qt::KeyboardModifiers modifiers = consumeModifiers(input);
        QWidget *target = keyTarget(window);
        if (byKey && key >= Qt::Key_A && key <= Qt::Key_Z)
            QTest::keyClick(target, key, modifiers); // with the text QTest attaches
        else
            QTest::sendKeyEvent(QTest::Click, target, key, consumeText(input, false), modifiers);
        break;
    }
    case Guess: { // a letter typed and submitted, the quick way to the end of a game
        QTest::keyClick(keyTarget(window),
                        Qt::Key(Qt::Key_A + input.ConsumeIntegralInRange(0, 25)));
        const int submit = input.ConsumeIntegralInRange(0, 2);
        if (submit == 0)
            QTest::keyClick(keyTarget(window), Qt::Key_Return);
        else if (submit == 1)
            QTest::keyClick(keyTarget(window), Qt::Key_M, Qt::ControlModifier);
        else
            QTest::mouseClick(window.cmdEnter, Qt::LeftButton);
        break;
    }
    case InputMethodCommit: {
        QInputMethodEvent event(consumeText(input, false), {});
        event.setCommitString(consumeText(input, false));
        QCoreApplication::sendEvent(keyTarget(window), &event);
        break;
    }
    case Paste:
        QGuiApplication::clipboard()->setText(consumeText(input, true));
        QTest::keyClick(keyTarget(window), Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteFromContextMenu: // the box's own paste, no filter
        QGuiApplication::clipboard()->setText(consumeText(input, true));
        if (window.txtGuess->isEnabled())
            window.txtGuess->paste();
        break;
    case ClickEnter:
        QTest::mouseClick(window.cmdEnter, Qt::LeftButton);
        break;
    case ClickBox:
        QTest::mouseClick(window.txtGuess, Qt::LeftButton);
        break;
    case NewGame:
        if (byKey)
            QTest::keyClick(keyTarget(window), Qt::Key_N, Qt::ControlModifier);
        else
            window.mnunewgame->trigger();
        break;
    case About:
        if (byKey)
            QTest::keyClick(keyTarget(window), Qt::Key_A, Qt::ControlModifier);
        else
            window.mnuAbout->trigger();
        if (!byKey || !menuOpen) {
            EXPECT(services.titles == QStringList { QStringLiteral("About Wordrop") },
                   services.titles.join(u','));
            EXPECT(seen(window) == before, QStringLiteral("About changed the game"));
        }
        break;
    case Exit:
        if (byKey)
            QTest::keyClick(keyTarget(window), Qt::Key_X, Qt::ControlModifier);
        else
            window.mnuExit->trigger();
        if (!byKey || !menuOpen) {
            EXPECT(services.ends == 1 && services.titles.isEmpty(), services.titles.join(u','));
            return false; // the program has ended: nothing more reaches it
        }
        break;
    case Paint:
        QCoreApplication::processEvents();
        break;
    case EditBox:
        editBox(window, input);
        break;
    case ActionCount:
        break;
    }
    if (services.ends != 0)
        return false; // Ctrl+X typed as a key
    checkInvariants(window);
    checkEnding(before, seen(window), services.titles);
    primary.check();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) // on Xvfb, xcb: the X11 selection
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_window";
    static char *argv[] = { name, nullptr };
    new QApplication(argc, argv); // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    FuzzServices services(input);
    {
        frmWordrop window(services);
        EXPECT(window.load(), QStringLiteral("the start-up failed"));
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            violated("the window did not become active");
        checkInvariants(window);
        primary.watch(window);
        while (input.remaining_bytes() > 0 && step(window, services, input)) { }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QGuiApplication::clipboard()->clear();
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    primary.expected.clear();
    return 0;
}
