#include "textbox.h"

#include <QAccessible>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// How far either side of the cursor the box lays out its text: many times what it can show.
constexpr int kStretch = 256;

// QLineEdit's room between its contents rectangle and the text, kept so that a letter sits
// where it would in a QLineEdit.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// The stretch laid out, [first, second): all of a short text; of a long one, from a multiple of
// kStretch at least kStretch before the cursor to at least kStretch after it, so that it moves
// only now and then as the cursor does. Never half a surrogate pair.
std::pair<int, int> stretchAround(const QString &text, int cursor)
{
    const int length = int(text.size());
    if (length <= 3 * kStretch)
        return { 0, length };
    int from = std::max(0, (cursor / kStretch - 1) * kStretch);
    int to = std::min(length, from + 3 * kStretch);
    if (from > 0 && text.at(from).isLowSurrogate())
        --from;
    if (to < length && text.at(to).isLowSurrogate())
        ++to;
    return { from, to };
}

// As a QLineEdit shows them: control characters and line breaks would draw as boxes.
QString shownText(QStringView text)
{
    QString shown = text.toString();
    for (QChar &c : shown) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    }
    return shown;
}

} // namespace

TextBox::TextBox(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    m_layout.setCacheEnabled(true);
}

void TextBox::setText(const QString &text)
{
    const QString before = m_text;
    const int oldCursor = m_cursor, oldAnchor = m_anchor;
    m_text = text;
    m_cursor = m_anchor = int(text.size());
    m_undo.clear();
    m_redo.clear();
    m_layoutValid = false;
    update();
    if (before != text) {
        QAccessibleTextUpdateEvent changed(this, 0, before, text);
        QAccessible::updateAccessibility(&changed);
    }
    selectionMoved(oldCursor, oldAnchor);
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QString TextBox::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

// As QLineEdit: -1 without a selection.
int TextBox::selectionStart() const
{
    return hasSelectedText() ? std::min(m_cursor, m_anchor) : -1;
}

int TextBox::selectionEnd() const
{
    return hasSelectedText() ? std::max(m_cursor, m_anchor) : -1;
}

void TextBox::setSelection(int start, int length)
{
    const int size = int(m_text.size());
    const int anchor = std::clamp(start, 0, size);
    const int oldCursor = m_cursor, oldAnchor = m_anchor;
    m_anchor = anchor;
    m_cursor = std::clamp(anchor + length, 0, size);
    selectionMoved(oldCursor, oldAnchor);
}

void TextBox::insert(const QString &text)
{
    const int from = hasSelectedText() ? selectionStart() : m_cursor;
    const int to = hasSelectedText() ? selectionEnd() : m_cursor;
    if (text.isEmpty() && from == to)
        return;
    replace(from, to, text, from + int(text.size()));
}

// One change of the text, however long the paste: never a record for each character.
void TextBox::paste(QClipboard::Mode mode)
{
    insert(QGuiApplication::clipboard()->text(mode));
}

void TextBox::copy(QClipboard::Mode mode) const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void TextBox::cut()
{
    copy();
    del();
}

// The selection, or else the character after the cursor.
void TextBox::del()
{
    if (hasSelectedText())
        insert(QString());
    else if (m_cursor < m_text.size())
        replace(m_cursor, nextPosition(true, false), QString(), m_cursor);
}

// The selection, or else what was typed last before the cursor.
void TextBox::backspace()
{
    if (hasSelectedText()) {
        insert(QString());
    } else if (m_cursor > 0) {
        // One code point, not the whole character: Backspace takes back an accent alone.
        const bool pair = m_cursor > 1 && m_text.at(m_cursor - 1).isLowSurrogate()
                          && m_text.at(m_cursor - 2).isHighSurrogate();
        const int from = m_cursor - (pair ? 2 : 1);
        replace(from, m_cursor, QString(), from);
    }
}

void TextBox::undo()
{
    restore(m_undo, m_redo);
}

void TextBox::redo()
{
    restore(m_redo, m_undo);
}

void TextBox::selectAll()
{
    const int oldCursor = m_cursor, oldAnchor = m_anchor;
    m_anchor = 0;
    m_cursor = int(m_text.size());
    selectionMoved(oldCursor, oldAnchor);
}

void TextBox::moveCursor(int position, bool select)
{
    const int oldCursor = m_cursor, oldAnchor = m_anchor;
    m_cursor = std::clamp(position, 0, int(m_text.size()));
    if (!select)
        m_anchor = m_cursor;
    selectionMoved(oldCursor, oldAnchor);
}

// Boundaries are looked for in a stretch around the cursor: a character or a word longer than
// that is stepped over in pieces.
int TextBox::nextPosition(bool forward, bool byWord) const
{
    const int from = std::max(0, m_cursor - 4 * kStretch);
    const int to = std::min(int(m_text.size()), m_cursor + 4 * kStretch);
    QTextBoundaryFinder finder(byWord ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme,
                               m_text.constData() + from, to - from);
    finder.setPosition(m_cursor - from);
    for (;;) {
        const qsizetype at = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        if (at < 0)
            return forward ? to : from;
        // By word, as QLineEdit: to the start of the next word or of this one.
        if (!byWord || at == 0 || at == to - from
            || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
            return from + int(at);
    }
}

void TextBox::replace(int from, int to, const QString &text, int cursor, bool undoable)
{
    const QString removed = m_text.mid(from, to - from);
    if (undoable) {
        m_undo.push_back({ from, removed, text, m_cursor, cursor });
        m_redo.clear();
    }
    const int oldCursor = m_cursor, oldAnchor = m_anchor;
    m_text.replace(from, to - from, text);
    m_cursor = m_anchor = cursor;
    m_layoutValid = false;
    update();
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent gone(this, from, removed);
        QAccessible::updateAccessibility(&gone);
    }
    if (!text.isEmpty()) {
        QAccessibleTextInsertEvent added(this, from, text);
        QAccessible::updateAccessibility(&added);
    }
    selectionMoved(oldCursor, oldAnchor);
}

// Takes back the last edit of `from`, and keeps its reverse in `to`: redo is undo of an undo.
void TextBox::restore(std::vector<Edit> &from, std::vector<Edit> &to)
{
    if (from.empty())
        return;
    const Edit edit = from.back();
    from.pop_back();
    replace(edit.at, edit.at + int(edit.inserted.size()), edit.removed, edit.cursorBefore, false);
    to.push_back({ edit.at, edit.inserted, edit.removed, edit.cursorAfter, edit.cursorBefore });
}

// After every move of the cursor or the selection: the cursor shows at once, assistive
// technology hears of it, and on X11 a selection becomes the primary selection.
void TextBox::selectionMoved(int oldCursor, int oldAnchor)
{
    if (m_cursor == oldCursor && m_anchor == oldAnchor)
        return;
    showCursor(hasFocus());
    update();
    if (m_cursor != oldCursor) {
        QAccessibleTextCursorEvent moved(this, m_cursor);
        QAccessible::updateAccessibility(&moved);
    }
    if (hasSelectedText() || oldCursor != oldAnchor) {
        QAccessibleTextSelectionEvent selected(this, std::min(m_cursor, m_anchor),
                                               std::max(m_cursor, m_anchor));
        selected.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&selected);
    }
    if (hasSelectedText() && QGuiApplication::clipboard()->supportsSelection())
        copy(QClipboard::Selection);
}

// The cursor blinks as the desktop asks, and is on again after each move.
void TextBox::showCursor(bool shown)
{
    m_cursorOn = shown;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (shown && flashTime >= 2)
        m_blink.start(flashTime / 2, this);
    else
        m_blink.stop();
    update();
}

void TextBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_cursorOn = !m_cursorOn;
    update();
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    // As a QLineEdit: reached by Tab, the box offers its whole text to be typed over.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason)
        selectAll();
    showCursor(true);
    QWidget::focusInEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    // Tab or a click elsewhere drops the selection; another window or the box's menu keeps it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        moveCursor(m_cursor, false);
    showCursor(false);
    QWidget::focusOutEvent(event);
}

void TextBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange
        || event->type() == QEvent::StyleChange)
        m_layoutValid = false;
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        showCursor(false);
    QWidget::changeEvent(event);
}

QRect TextBox::contentsArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
}

void TextBox::initStyleOption(QStyleOptionFrame *option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

// Lays out the stretch around the cursor when it changed, and scrolls the line as QLineEdit
// does: a line that fits is aligned; one that does not keeps the cursor in view.
TextBox::Line TextBox::laidOut() const
{
    const auto [from, to] = stretchAround(m_text, m_cursor);
    if (!m_layoutValid || from != m_shownFrom) {
        // The view stays where it was: the scroll now counts from the new stretch's start.
        const bool hadLayout = m_layout.lineCount() > 0;
        if (hadLayout && from > m_shownFrom)
            m_scroll -= qRound(m_layout.lineAt(0).cursorToX(from - m_shownFrom));
        const int oldFrom = m_shownFrom;
        m_layout.setText(shownText(QStringView(m_text).mid(from, to - from)));
        m_layout.setFont(font());
        QTextOption option;
        option.setTextDirection(layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        m_layout.setTextOption(option);
        // The input method's formats count from the start of its text, placed at the cursor.
        m_layout.setPreeditArea(m_preedit.isEmpty() ? -1 : m_cursor - from, m_preedit);
        QList<QTextLayout::FormatRange> formats = m_preeditFormats;
        for (QTextLayout::FormatRange &format : formats)
            format.start += m_cursor - from;
        m_layout.setFormats(formats);
        m_layout.beginLayout();
        m_layout.createLine();
        m_layout.endLayout();
        if (hadLayout && from < oldFrom)
            m_scroll += qRound(m_layout.lineAt(0).cursorToX(oldFrom - from));
        m_shownFrom = from;
        m_layoutValid = true;
    }

    Line laid;
    laid.line = m_layout.lineAt(0);
    const QRect area = contentsArea();
    const QFontMetrics metrics = fontMetrics();
    const int height = std::max(metrics.boundingRect(m_layout.text() + m_preedit).height(),
                                metrics.height());
    int top = area.y() + (area.height() - height + 1) / 2;
    if (m_alignment & Qt::AlignTop)
        top = area.y() + kVerticalMargin;
    else if (m_alignment & Qt::AlignBottom)
        top = area.y() + area.height() - height - kVerticalMargin;
    laid.rect = QRect(area.x() + kHorizontalMargin, top, area.width() - 2 * kHorizontalMargin,
                      height);

    const int cursorX = qRound(laid.line.cursorToX(m_cursor - from + m_preeditCursor));
    const int widthUsed = qRound(laid.line.naturalTextWidth()) + 1;
    const int width = laid.rect.width();
    if (widthUsed <= width) {
        const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), m_alignment)
                                         & Qt::AlignHorizontal_Mask;
        if (horizontal & Qt::AlignRight)
            m_scroll = widthUsed - width + 1;
        else if (horizontal & Qt::AlignHCenter)
            m_scroll = (widthUsed - width) / 2;
        else
            m_scroll = 0;
    } else if (cursorX - m_scroll >= width) {
        m_scroll = cursorX - width + 1;
    } else if (cursorX - m_scroll < 0 && m_scroll < widthUsed) {
        m_scroll = cursorX;
    } else if (widthUsed - m_scroll < width) {
        m_scroll = widthUsed - width + 1;
    } else {
        m_scroll = std::max(0, m_scroll);
    }
    // The baseline stays where the font puts it, whatever the laid-out glyphs reach.
    laid.origin = laid.rect.topLeft()
                  - QPoint(m_scroll, qRound(laid.line.ascent() - qreal(metrics.ascent())));
    return laid;
}

void TextBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(area);

    const Line laid = laidOut();
    const QPalette colours = palette();
    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int length = int(m_layout.text().size());
        QTextLayout::FormatRange selected;
        selected.start = std::clamp(selectionStart() - m_shownFrom, 0, length);
        selected.length = std::clamp(selectionEnd() - m_shownFrom, 0, length) - selected.start;
        selected.format.setBackground(colours.brush(QPalette::Highlight));
        selected.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections.append(selected);
    }
    m_layout.draw(&painter, laid.origin, selections, area);
    if (m_cursorOn && hasFocus() && isEnabled())
        m_layout.drawCursor(&painter, laid.origin, m_cursor - m_shownFrom + m_preeditCursor,
                            style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

int TextBox::positionAt(int x) const
{
    const Line laid = laidOut();
    const int at = laid.line.xToCursor(x - laid.origin.x(), QTextLine::CursorBetweenCharacters);
    return std::clamp(m_shownFrom + at, 0, int(m_text.size()));
}

int TextBox::positionAt(QPoint point) const
{
    return positionAt(point.x());
}

QRect TextBox::characterRect(int position) const
{
    const Line laid = laidOut();
    const int at = std::clamp(position - m_shownFrom, 0, int(m_layout.text().size()));
    const int left = qRound(laid.line.cursorToX(at)), right = qRound(laid.line.cursorToX(at + 1));
    return QRect(laid.origin.x() + std::min(left, right), laid.rect.y(), std::abs(right - left),
                 laid.rect.height());
}

// The word the position is in, from its start; none at a blank.
QString TextBox::wordAround(int position, int *start) const
{
    const int from = std::max(0, position - 4 * kStretch);
    const int to = std::min(int(m_text.size()), position + 4 * kStretch);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, m_text.constData() + from, to - from);
    finder.setPosition(position - from);
    if (!finder.isAtBoundary() || finder.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem))
        finder.toPreviousBoundary();
    const qsizetype begin = std::max<qsizetype>(0, finder.position());
    const qsizetype end = finder.toNextBoundary();
    *start = from + int(begin);
    return end < 0 ? QString() : m_text.mid(from + begin, end - begin);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    // The right button is the menu's and the middle one pastes on release: both stay the box's.
    if (event->button() != Qt::LeftButton)
        return;
    m_selecting = true;
    moveCursor(positionAt(event->position().toPoint().x()),
               event->modifiers().testFlag(Qt::ShiftModifier));
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selecting && event->buttons().testFlag(Qt::LeftButton))
        moveCursor(positionAt(event->position().toPoint().x()), true);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_selecting = false;
    } else if (event->button() == Qt::MiddleButton
               && QGuiApplication::clipboard()->supportsSelection()) {
        // X11's paste of the primary selection where the button is released, as a QLineEdit.
        moveCursor(positionAt(event->position().toPoint().x()), false);
        paste(QClipboard::Selection);
    }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    int start = 0;
    const QString word = wordAround(positionAt(event->position().toPoint().x()), &start);
    if (!word.isEmpty())
        setSelection(start, int(word.size()));
}

// The edits a QLineEdit's menu offers. Their usual shortcuts are not shown: Ctrl+A and Ctrl+X
// belong to the game's menus, and every other Ctrl+letter goes through the key filter.
void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = hasSelectedText();
    menu->addAction(tr("&Undo"), this, &TextBox::undo)->setEnabled(isUndoAvailable());
    menu->addAction(tr("&Redo"), this, &TextBox::redo)->setEnabled(isRedoAvailable());
    menu->addSeparator();
    menu->addAction(tr("Cu&t"), this, &TextBox::cut)->setEnabled(selected);
    menu->addAction(tr("&Copy"), this, [this] { copy(); })->setEnabled(selected);
    menu->addAction(tr("&Paste"), this, [this] {
            paste();
        })->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu->addAction(tr("Delete"), this, &TextBox::del)->setEnabled(selected);
    menu->addSeparator();
    menu->addAction(tr("Select All"), this, &TextBox::selectAll)
            ->setEnabled(!m_text.isEmpty() && selectedText().size() != m_text.size());
    menu->popup(event->globalPos());
}

QSize TextBox::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height() + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(width, height), this);
}

// An input method sees the laid-out stretch around the cursor, not a whole megabyte, each time
// it asks.
QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto [from, to] = stretchAround(m_text, m_cursor);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle: {
        const Line laid = laidOut();
        const int x = qRound(laid.line.cursorToX(m_cursor - m_shownFrom + m_preeditCursor));
        return QRect(laid.origin.x() + x, laid.rect.y(), 1, laid.rect.height());
    }
    case Qt::ImFont:
        return font();
    case Qt::ImSurroundingText:
        return m_text.mid(from, to - from);
    case Qt::ImCursorPosition:
        return m_cursor - from;
    case Qt::ImAnchorPosition:
        return std::clamp(m_anchor, from, to) - from;
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImTextBeforeCursor:
        return m_text.mid(from, m_cursor - from);
    case Qt::ImTextAfterCursor:
        return m_text.mid(m_cursor, to - m_cursor);
    case Qt::ImMaximumTextLength:
        return QVariant(); // none
    case Qt::ImReadOnly:
        return false;
    default:
        return QWidget::inputMethodQuery(query);
    }
}
