#include "textbox.h"

#include "platform/platform.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The markers: control characters, which QLineEdit draws as blanks, then the private use area. A
// text may hold them too, so a marker is only ever one that the stretches shown around it do not:
// with more markers than a few stretches hold characters, there is always one.
constexpr char16_t kFirstMarker = 0x01;
constexpr char16_t kLastControl = 0x1f;
constexpr char16_t kFirstPrivate = 0xe000;
constexpr char16_t kLastMarker = 0xf8ff;

char16_t nextMarker(char16_t marker)
{
    if (marker == kLastControl)
        return kFirstPrivate;
    return marker == u'\t' - 1 ? u'\t' + 1 : marker + 1;
}

// The stretch moves once the cursor is this near a marker: before one can come into view, but
// in a text of characters that take no room.
constexpr int kMargin = TextBox::kStretch / 4;

// Never half a surrogate pair at either end of a stretch.
int snapped(const QString &text, int at)
{
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
}

// As QLineEdit shows the text: control characters and line breaks as blanks.
QString displayed(QString text)
{
    for (QChar &c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    }
    return text;
}

// Qt's moves by a character and by a word, as its QTextLayout makes them on what QLineEdit shows,
// here on the whole text: a grapheme cluster is one character, and a word move skips a run of
// word characters (or of separators), then the blanks after it.
bool isBlank(QChar c)
{
    return displayed(QString(c)).front().isSpace();
}

bool isWordSeparator(QChar c)
{
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

int nextWord(const QString &text, int at)
{
    const int length = int(text.size());
    if (at >= length)
        return at;
    if (isWordSeparator(text.at(at))) {
        while (at < length && isWordSeparator(text.at(at)))
            ++at;
    } else {
        while (at < length && !isBlank(text.at(at)) && !isWordSeparator(text.at(at)))
            ++at;
    }
    while (at < length && isBlank(text.at(at)))
        ++at;
    return at;
}

int previousWord(const QString &text, int at)
{
    while (at > 0 && isBlank(text.at(at - 1)))
        --at;
    if (at > 0 && isWordSeparator(text.at(at - 1))) {
        while (at > 0 && isWordSeparator(text.at(at - 1)))
            --at;
    } else {
        while (at > 0 && !isBlank(text.at(at - 1)) && !isWordSeparator(text.at(at - 1)))
            --at;
    }
    return at;
}

// The next or previous grapheme boundary, found in a window of the text around `at` that grows
// until the boundary lies inside it: a cluster may be as long as the text.
int graphemeStep(const QString &text, int at, bool forward)
{
    const int length = int(text.size());
    for (int reach = 64;; reach *= 2) {
        const int from = snapped(text, std::max(0, at - reach));
        const int to = snapped(text, std::min(length, at + reach));
        const QString window = displayed(text.mid(from, to - from));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
        finder.setPosition(at - from);
        const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        if (found < 0)
            return at;
        const int position = from + int(found);
        const bool inside = forward ? position < to || to == length : position > from || from == 0;
        if (inside)
            return position;
    }
}

// Where a double click selects: QLineEdit's word at a position.
std::pair<int, int> wordAt(const QString &text, int at)
{
    const int start = previousWord(text, std::min(at + 1, int(text.size())));
    int end = nextWord(text, start);
    while (end > at && text.at(end - 1).isSpace())
        --end;
    return { start, end };
}

// The update handler installed before the box's, if any.
QAccessible::UpdateHandler previousUpdateHandler = nullptr;

// An accessibility update on its way as if the box's handler were not there: to the handler
// before it, or to the platform's accessibility, which Qt hands an update to only while no
// handler is installed.
void passOn(QAccessibleEvent *event)
{
    if (previousUpdateHandler) {
        previousUpdateHandler(event);
        return;
    }
    const QAccessible::UpdateHandler own = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(own);
}

} // namespace

bool TextBox::Edit::event(QEvent *event)
{
    // Left to the box, whose event filters (the window's) see it first.
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return false;
    }
    const bool handled = QLineEdit::event(event);
    m_box->settle();
    return handled;
}

// On to the box, unaccepted (Tab has moved the focus before, in QWidget::event).
void TextBox::Edit::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

TextBox::TextBox(QWidget *parent)
    : QWidget(parent)
{
    m_edit = new Edit(this);
    m_edit->setMaxLength(std::numeric_limits<int>::max()); // QLineEdit's own limit is 32767
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    connect(m_edit, &QLineEdit::textChanged, this, &TextBox::textEdited);
}

// The QLineEdit goes first, while the box can still hear from it.
TextBox::~TextBox()
{
    delete std::exchange(m_edit, nullptr);
}

void TextBox::installAccessibleUpdates()
{
    const QAccessible::UpdateHandler previous
            = QAccessible::installUpdateHandler(&TextBox::accessibleUpdate);
    if (previous != &TextBox::accessibleUpdate)
        previousUpdateHandler = previous;
}

// Qt calls this only while assistive technology listens. What a box's QLineEdit tells of a text
// it holds whole goes on untouched.
void TextBox::accessibleUpdate(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged: {
        QObject *object = event->object();
        // The box is looked up each time: no box is known here beyond its update.
        const auto *box = object ? qobject_cast<const TextBox *>(object->parent()) : nullptr;
        if (box && box->m_edit == object && (!box->m_parts.isEmpty() || box->m_replacing)) {
            box->tellWhole(event);
            return;
        }
        break;
    }
    default:
        break;
    }
    passOn(event);
}

void TextBox::tellWhole(QAccessibleEvent *event) const
{
    QObject *edit = m_edit;
    const auto whole = [this](int shownPosition) {
        return shownPosition < 0 ? shownPosition : toWhole(shownPosition);
    };
    if (event->type() == QAccessible::TextCaretMoved) {
        QAccessibleTextCursorEvent told(
                edit, whole(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition()));
        passOn(&told);
        return;
    }
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto *selected = static_cast<QAccessibleTextSelectionEvent *>(event);
        QAccessibleTextSelectionEvent told(edit, whole(selected->selectionStart()),
                                           whole(selected->selectionEnd()));
        told.setCursorPosition(whole(selected->cursorPosition()));
        passOn(&told);
        return;
    }
    if (m_replacing) {
        // New stretches: what changed in the whole text, its common start and end left out.
        // Nothing when a stretch only moved.
        const QString &before = m_replaced, &after = m_replacement;
        if (before.constData() == after.constData() && before.size() == after.size())
            return;
        const qsizetype common = std::min(before.size(), after.size());
        qsizetype from = 0;
        while (from < common && before.at(from) == after.at(from))
            ++from;
        if (from == before.size() && from == after.size())
            return;
        qsizetype tail = 0;
        while (tail < common - from
               && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
            ++tail;
        // Never half a surrogate pair.
        if (from > 0 && before.at(from - 1).isHighSurrogate())
            --from;
        if (tail > 0 && before.at(before.size() - tail).isLowSurrogate())
            --tail;
        const QString removed = before.mid(from, before.size() - tail - from);
        const QString inserted = after.mid(from, after.size() - tail - from);
        if (removed.isEmpty()) {
            QAccessibleTextInsertEvent told(edit, int(from), inserted);
            passOn(&told);
        } else if (inserted.isEmpty()) {
            QAccessibleTextRemoveEvent told(edit, int(from), removed);
            passOn(&told);
        } else {
            QAccessibleTextUpdateEvent told(edit, int(from), removed, inserted);
            passOn(&told);
        }
        return;
    }
    // Qt tells of an insertion or a removal before it makes it: positions count in what the
    // QLineEdit holds still, whose markers all stand for their parts.
    if (event->type() == QAccessible::TextInserted) {
        const auto *change = static_cast<QAccessibleTextInsertEvent *>(event);
        QAccessibleTextInsertEvent told(edit, whole(change->changePosition()),
                                        expanded(change->textInserted()));
        passOn(&told);
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto *change = static_cast<QAccessibleTextRemoveEvent *>(event);
        QAccessibleTextRemoveEvent told(edit, whole(change->changePosition()),
                                        expanded(change->textRemoved()));
        passOn(&told);
    } else {
        const auto *change = static_cast<QAccessibleTextUpdateEvent *>(event);
        QAccessibleTextUpdateEvent told(edit, whole(change->changePosition()),
                                        expanded(change->textRemoved()),
                                        expanded(change->textInserted()));
        passOn(&told);
    }
}

void TextBox::textEdited(const QString &shownText)
{
    m_wholeValid = false;
    for (const QChar c : shownText)
        m_held.set(c.unicode());
    if (!m_showing)
        emit textChanged(text());
}

bool TextBox::event(QEvent *event)
{
    if (!m_edit) // as the QLineEdit is made
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        const bool handled = m_edit->qtEvent(event);
        settle();
        return handled;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        // Sent to the box itself: the QLineEdit fills it. One it leaves comes back here, as to
        // any parent, and goes no further.
        if (!m_forwarding) {
            const QScopedValueRollback forwarding(m_forwarding, true);
            return QCoreApplication::sendEvent(m_edit, event);
        }
        break;
    default:
        break;
    }
    const bool handled = QWidget::event(event);
    settle();
    return handled;
}

void TextBox::resizeEvent(QResizeEvent *)
{
    m_edit->setGeometry(rect());
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImSurroundingText:
        return text();
    case Qt::ImCursorPosition:
        return cursorPosition();
    case Qt::ImAnchorPosition:
        return anchorPosition();
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImTextBeforeCursor:
        return text().left(cursorPosition());
    case Qt::ImTextAfterCursor:
        return text().mid(cursorPosition());
    default:
        return m_edit->qtQuery(query);
    }
}

int TextBox::cursorPosition() const
{
    return toWhole(m_edit->cursorPosition());
}

bool TextBox::hasSelectedText() const
{
    return m_edit->hasSelectedText();
}

bool TextBox::isUndoAvailable() const
{
    return m_edit->isUndoAvailable();
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    m_edit->setAlignment(alignment);
}

int TextBox::positionAt(QPoint point) const
{
    return toWhole(m_edit->cursorPositionAt(point));
}

QString TextBox::shown() const
{
    return m_edit->text();
}

int TextBox::shownCursorPosition() const
{
    return m_edit->cursorPosition();
}

QString TextBox::text() const
{
    if (m_parts.isEmpty())
        return m_edit->text();
    if (!m_wholeValid) {
        m_whole = expanded(shown());
        m_wholeValid = true;
    }
    return m_whole;
}

void TextBox::setText(const QString &text)
{
    const bool changed = text != this->text();
    showStretches(text, int(text.size()), int(text.size()));
    if (changed)
        emit textChanged(text);
}

int TextBox::selectionStart() const
{
    const int start = m_edit->selectionStart();
    return start < 0 ? -1 : toWhole(start);
}

int TextBox::selectionEnd() const
{
    const int end = m_edit->selectionEnd();
    return end < 0 ? -1 : toWhole(end);
}

QString TextBox::selectedText() const
{
    return expanded(m_edit->selectedText());
}

void TextBox::setCursorPosition(int position)
{
    const int at = std::clamp(position, 0, int(text().size()));
    const int shownAt = toShown(at);
    if (shownAt < 0) {
        showStretches(text(), at, at);
        return;
    }
    m_edit->setCursorPosition(shownAt);
    settle();
}

int TextBox::anchorPosition() const
{
    const int cursor = cursorPosition();
    if (!hasSelectedText())
        return cursor;
    return cursor == selectionStart() ? selectionEnd() : selectionStart();
}

void TextBox::setSelection(int start, int length)
{
    const int size = int(text().size());
    const int anchor = std::clamp(start, 0, size);
    const int cursor = int(std::clamp(qsizetype(start) + length, qsizetype(0), qsizetype(size)));
    const int shownAnchor = toShown(anchor), shownCursor = toShown(cursor);
    if (shownAnchor < 0 || shownCursor < 0) {
        showStretches(text(), cursor, anchor);
        return;
    }
    m_edit->setSelection(shownAnchor, shownCursor - shownAnchor);
    settle();
}

void TextBox::insert(const QString &inserted)
{
    const QString now = shown();
    const bool clash = std::any_of(inserted.begin(), inserted.end(),
                                   [this](QChar c) { return isMarker(c); });
    if (!clash) {
        const qsizetype length = now.size() - m_edit->selectedText().size() + inserted.size();
        if ((m_parts.isEmpty() && length <= kLongText) || inserted.size() <= kStretch) {
            m_edit->insert(inserted);
            settle();
            return;
        }
        // A long insert as one change, which undo takes back: its start stood for by a marker.
        const int cut = snapped(inserted, int(inserted.size()) - kStretch);
        const QStringView end = QStringView(inserted).mid(cut);
        if (const char16_t marker = newMarker(inserted.left(cut), end)) {
            m_edit->insert(QChar(marker) + end.toString());
            settle();
            return;
        }
    }
    // Every marker taken, or the text holds one: the whole text is made and shown anew.
    const QString whole = text();
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : from;
    const int cursor = from + int(inserted.size());
    showStretches(whole.left(from) + inserted + whole.mid(to), cursor, cursor);
}

// Qt's own paste where the QLineEdit can take the text as it is: its undo steps are Qt's too.
void TextBox::paste(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    const qsizetype length = shown().size() - m_edit->selectedText().size() + pasted.size();
    if (mode == QClipboard::Clipboard && m_parts.isEmpty() && length <= kLongText)
        m_edit->paste();
    else if (!pasted.isEmpty() || hasSelectedText())
        insert(pasted);
}

void TextBox::copy(QClipboard::Mode mode) const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void TextBox::cut()
{
    if (!hasSelectedText())
        return;
    copy();
    m_edit->del();
}

char16_t TextBox::newMarker(const QString &part, QStringView avoid)
{
    std::bitset<0x10000> taken = m_held;
    for (const QChar c : avoid)
        taken.set(c.unicode());
    for (char16_t marker = kFirstMarker; marker <= kLastMarker; marker = nextMarker(marker)) {
        if (taken.test(marker) || m_parts.contains(marker))
            continue;
        m_parts.insert(marker, part);
        return marker;
    }
    return 0;
}

QString TextBox::expanded(QStringView shownText) const
{
    if (m_parts.isEmpty())
        return shownText.toString();
    QString whole;
    qsizetype length = 0;
    for (const QChar c : shownText)
        length += isMarker(c) ? m_parts.value(c.unicode()).size() : 1;
    whole.reserve(length);
    for (const QChar c : shownText) {
        if (isMarker(c))
            whole += m_parts.value(c.unicode());
        else
            whole += c;
    }
    return whole;
}

int TextBox::toWhole(int shownPosition) const
{
    if (m_parts.isEmpty())
        return shownPosition;
    const QString now = shown();
    qsizetype whole = 0;
    for (int i = 0; i < shownPosition && i < now.size(); ++i)
        whole += isMarker(now.at(i)) ? m_parts.value(now.at(i).unicode()).size() : 1;
    return int(whole);
}

int TextBox::toShown(int wholePosition) const
{
    if (m_parts.isEmpty())
        return wholePosition;
    const QString now = shown();
    qsizetype whole = 0;
    for (int i = 0; i < now.size(); ++i) {
        if (whole == wholePosition)
            return i;
        whole += isMarker(now.at(i)) ? m_parts.value(now.at(i).unicode()).size() : 1;
        if (whole > wholePosition)
            return -1;
    }
    return whole == wholePosition ? int(now.size()) : -1;
}

void TextBox::showStretches(const QString &text, int cursor, int anchor)
{
    // Qt asks the box for its state as it takes the new text (an input method's query, an event):
    // no stretch moves meanwhile.
    const QScopedValueRollback busy(m_showing, true);
    if (QAccessible::isActive()) {
        m_replaced = this->text();
        m_replacement = text;
    }
    m_parts.clear();
    m_held.reset(); // setting the text forgets Qt's undo
    m_wholeValid = false;
    const auto show = [this](const QString &shownText, int shownCursor, int shownAnchor) {
        {
            const QScopedValueRollback replacing(m_replacing, true);
            m_edit->setText(shownText);
        }
        m_replaced.clear();
        m_replacement.clear();
        for (const QChar c : shownText)
            m_held.set(c.unicode());
        m_edit->setSelection(shownAnchor, shownCursor - shownAnchor);
    };
    const int length = int(text.size());
    if (length <= kLongText) {
        show(text, cursor, anchor);
        return;
    }
    // The stretches around the two ends, in order and joined where they meet.
    std::pair<int, int> around[2] = { { cursor, 0 }, { anchor, 0 } };
    for (auto &[from, to] : around) {
        const int at = from;
        from = snapped(text, std::max(0, at - kStretch));
        to = snapped(text, std::min(length, at + kStretch));
    }
    if (around[0].first > around[1].first)
        std::swap(around[0], around[1]);
    std::vector<std::pair<int, int>> stretches { around[0] };
    if (around[1].first <= around[0].second)
        stretches.back().second = std::max(around[0].second, around[1].second);
    else
        stretches.push_back(around[1]);

    QString literal;
    for (const auto &[from, to] : stretches)
        literal += QStringView(text).mid(from, to - from);
    QString shownText;
    int shownCursor = -1, shownAnchor = -1;
    int done = 0;
    auto leaveOut = [&](int to) {
        if (to > done) {
            const char16_t marker = newMarker(text.mid(done, to - done), literal);
            if (marker == 0)
                return false;
            shownText += QChar(marker);
        }
        done = to;
        return true;
    };
    for (const auto &[from, to] : stretches) {
        if (!leaveOut(from))
            break;
        if (cursor >= from && cursor <= to)
            shownCursor = int(shownText.size()) + cursor - from;
        if (anchor >= from && anchor <= to)
            shownAnchor = int(shownText.size()) + anchor - from;
        shownText += QStringView(text).mid(from, to - from);
        done = to;
    }
    if (!leaveOut(length) || shownCursor < 0 || shownAnchor < 0) {
        // Never so: there are more markers than the stretches hold characters. Were it so, the
        // whole text would be shown, slowly.
        m_parts.clear();
        show(text, cursor, anchor);
        return;
    }
    show(shownText, shownCursor, shownAnchor);
}

void TextBox::settle()
{
    if (m_showing || !m_edit)
        return;
    const QString now = shown();
    if (m_parts.isEmpty()) {
        if (now.size() > kLongText)
            showStretches(now, cursorPosition(), anchorPosition());
        return;
    }
    const int cursor = m_edit->cursorPosition();
    const qsizetype from = std::max(0, cursor - kMargin);
    const qsizetype to = std::min(now.size(), qsizetype(cursor) + kMargin);
    const bool nearMarker = std::any_of(now.begin() + from, now.begin() + to,
                                        [this](QChar c) { return isMarker(c); });
    // Past what two stretches and their markers hold, it has grown by edits.
    if (!nearMarker && now.size() <= 5 * kStretch)
        return;
    showStretches(text(), cursorPosition(), anchorPosition());
}

void TextBox::mouseReleased(QMouseEvent *event)
{
    // X11's paste of the primary selection with the middle button, where Qt's would be slow.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()
        && !m_edit->isReadOnly() && rect().contains(event->position().toPoint())
        && (!m_parts.isEmpty() || clipboard->text(QClipboard::Selection).size() > kLongText)) {
        m_edit->deselect();
        insert(clipboard->text(QClipboard::Selection));
        return;
    }
    m_edit->qtMouseRelease(event);
    if (event->button() == Qt::LeftButton)
        keepPrimaryWhole();
}

void TextBox::doubleClicked(QMouseEvent *event)
{
    const int at = positionAt(event->position().toPoint());
    m_edit->qtDoubleClick(event); // Qt's word, and its wait for a third click
    if (m_parts.isEmpty() || event->button() != Qt::LeftButton)
        return;
    const auto [start, end] = wordAt(text(), at);
    if (selectionStart() != start || selectionEnd() != end)
        setSelection(start, end - start);
}

void TextBox::keepPrimaryWhole()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_parts.isEmpty() || !clipboard->supportsSelection() || !hasSelectedText())
        return;
    const QString held = m_edit->selectedText();
    if (std::any_of(held.begin(), held.end(), [this](QChar c) { return isMarker(c); }))
        clipboard->setText(selectedText(), QClipboard::Selection);
}

bool TextBox::editAcrossStretches(QKeyEvent *event)
{
    if (m_parts.isEmpty())
        return false;
    const QString now = shown();
    // Whether Qt, going from `from` to `to` in what the QLineEdit holds, met a marker: among the
    // characters it passed, or as the one that stopped it.
    const auto metMarker = [&](int from, int to) {
        const int low = std::max(0, std::min(from, to) - 1);
        const int high = std::min(int(now.size()), std::max(from, to) + 1);
        return std::any_of(now.begin() + low, now.begin() + high,
                           [this](QChar c) { return isMarker(c); });
    };
    const int cursor = cursorPosition();
    const bool wordBack = event->matches(QKeySequence::DeleteStartOfWord);
    const bool wordOn = event->matches(QKeySequence::DeleteEndOfWord);
    if (!m_edit->isReadOnly() && !hasSelectedText()
        && (wordBack || wordOn || event->matches(QKeySequence::Delete))) {
        const QString whole = text();
        const int to = wordBack ? previousWord(whole, cursor)
                       : wordOn ? nextWord(whole, cursor)
                                : graphemeStep(whole, cursor, true);
        const int shownTo = toShown(to);
        if (to == cursor || (shownTo >= 0 && !metMarker(m_edit->cursorPosition(), shownTo)))
            return false;
        setSelection(cursor, to - cursor);
        insert(QString());
        return true;
    }
    const bool byWord = event->matches(QKeySequence::MoveToNextWord)
                        || event->matches(QKeySequence::MoveToPreviousWord)
                        || event->matches(QKeySequence::SelectNextWord)
                        || event->matches(QKeySequence::SelectPreviousWord);
    const bool byCharacter = event->matches(QKeySequence::MoveToNextChar)
                             || event->matches(QKeySequence::MoveToPreviousChar)
                             || event->matches(QKeySequence::SelectNextChar)
                             || event->matches(QKeySequence::SelectPreviousChar);
    const bool selects = event->matches(QKeySequence::SelectNextWord)
                         || event->matches(QKeySequence::SelectPreviousWord)
                         || event->matches(QKeySequence::SelectNextChar)
                         || event->matches(QKeySequence::SelectPreviousChar);
    // An arrow over a selection only goes to its end, and a word move that selects nothing
    // leaves any selection.
    if (!(byWord || byCharacter) || (byCharacter && !selects && hasSelectedText()))
        return false;
    // Qt moves first, which tells the direction the box's layout gives the key; where it met a
    // marker, the move is made again on the whole text.
    const int anchor = anchorPosition();
    const int shownFrom = m_edit->cursorPosition();
    int shownTo = shownFrom;
    {
        // No stretch moves meanwhile, as Qt asks the box for its state.
        const QScopedValueRollback busy(m_showing, true);
        m_edit->qtKeyPress(event);
        shownTo = m_edit->cursorPosition();
    }
    if (shownTo == shownFrom || !metMarker(shownFrom, shownTo))
        return true;
    const QString whole = text();
    const bool forward = shownTo > shownFrom;
    const int to = byWord ? (forward ? nextWord(whole, cursor) : previousWord(whole, cursor))
                          : graphemeStep(whole, cursor, forward);
    if (selects)
        setSelection(anchor, to - anchor);
    else
        setCursorPosition(to);
    return true;
}

// Qt's menu, with Qt's items, whose paste, copy and cut go through the box's own: they keep a long
// text whole.
void TextBox::openMenu(QContextMenuEvent *event)
{
    QMenu *menu = m_edit->createStandardContextMenu();
    if (!menu)
        return;
    const std::pair<QLatin1StringView, std::function<void()>> own[] = {
        { QLatin1StringView("edit-paste"), [this] { paste(); } },
        { QLatin1StringView("edit-copy"), [this] { copy(); } },
        { QLatin1StringView("edit-cut"), [this] { cut(); } },
    };
    for (QAction *item : menu->actions()) {
        for (const auto &[name, act] : own) {
            if (platform::isLineEditAction(item, name)) {
                item->disconnect(m_edit);
                connect(item, &QAction::triggered, this, act);
            }
        }
        connect(item, &QAction::triggered, this, &TextBox::settle);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextBox::dropped(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (m_edit->isReadOnly() || !mime->hasText()
        || (m_parts.isEmpty() && mime->text().size() <= kLongText)) {
        m_edit->qtDrop(event);
        return;
    }
    setCursorPosition(positionAt(event->position().toPoint()));
    insert(mime->text());
    event->acceptProposedAction();
}

QRect TextBox::characterRect(int position) const
{
    const int at = toShown(position);
    const QString now = shown();
    if (at < 0 || at >= now.size())
        return {};
    QTextLayout layout(displayed(now), font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // QLineEdit's cursor rectangle starts 5 pixels before the cursor itself.
    const QRect cursor = m_edit->qtCursorRect();
    const qreal origin = cursor.x() + 5 - line.cursorToX(m_edit->cursorPosition());
    const qreal left = line.cursorToX(at), right = line.cursorToX(at + 1);
    return QRect(qRound(origin + std::min(left, right)), cursor.y(), qRound(std::abs(right - left)),
                 cursor.height() - 1);
}
