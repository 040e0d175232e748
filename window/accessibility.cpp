#include "accessibility.h"

#include "elements.h"
#include "frmwordrop.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <array>

namespace {

QString orNone(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("none") : value;
}

// "Total Guesses: 3": the heading as read, without its doubled blank, then the box's value.
QString boxName(const Label *heading, const QString &value)
{
    return heading->caption().simplified() + u' ' + orNone(value);
}

int cellOf(const frmWordrop &window, const QWidget *element)
{
    const auto found = std::find(window.lbl1.begin(), window.lbl1.end(), element);
    return found == window.lbl1.end() ? -1 : int(found - window.lbl1.begin());
}

int partOf(const frmWordrop &window, const QWidget *element)
{
    const auto parts = window.figure();
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [&](const auto &part) { return part.element == element; });
    return found == parts.end() ? -1 : int(found - parts.begin());
}

// A label, line or image of the game's window. Which element it is can only be told once the
// window has filed it under its name, so it is looked up each time it is read.
class GameElement : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;

private:
    const frmWordrop *gameWindow() const { return qobject_cast<frmWordrop *>(widget()->window()); }
    int cellIndex() const { return gameWindow() ? cellOf(*gameWindow(), widget()) : -1; }
    int partIndex() const { return gameWindow() ? partOf(*gameWindow(), widget()) : -1; }
    // The whole figure is read from the rope it hangs on, which is there in every state.
    bool isFigure() const { return gameWindow() && gameWindow()->Line8 == widget(); }
};

QAccessible::Role GameElement::role() const
{
    if (isFigure() || partIndex() >= 0)
        return QAccessible::Graphic;
    return qobject_cast<const Label *>(widget()) ? QAccessible::StaticText
                                                 : QAccessibleWidget::role();
}

// The name is all there is: no description, value or text interface that could still carry the
// caption of a hidden cell.
QString GameElement::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return {};
    const frmWordrop *window = gameWindow();
    if (const int i = cellIndex(); i >= 0) {
        const Label *cell = window->lbl1[size_t(i)];
        const QString shown
                = visible(cell) ? orNone(cell->caption().trimmed()) : QStringLiteral("hidden");
        return QStringLiteral("Letter %1: %2").arg(QString::number(i + 1), shown);
    }
    if (isFigure()) {
        const auto parts = window->figure();
        const auto shown = std::count_if(parts.begin(), parts.end(),
                                         [](const auto &part) { return visible(part.element); });
        return QStringLiteral("Figure: %1 of %2 parts shown").arg(shown).arg(parts.size());
    }
    if (const int part = partIndex(); part >= 0)
        return QStringLiteral("Figure: %1").arg(window->figure()[size_t(part)].name);
    if (window && widget() == window->lbltotal)
        return boxName(window->lbltot, window->lbltotal->caption());
    if (window && widget() == window->lblwrong)
        return boxName(window->lblwro, accessibility::spelled(window->lblwrong->caption()));
    if (const auto *label = qobject_cast<const Label *>(widget()))
        return label->caption().simplified();
    return {};
}

// The guess box, read and edited as any single-line text box: its whole text, cursor and
// selection, however long (Qt's own reading of a QLineEdit would read only the stretch it holds).
// Edits made through it are the box's own, like a paste from its menu: no key filter. The box's
// QLineEdit, which has the focus, reads the same, with the box's name.
class GuessBox : public QAccessibleWidget,
                 public QAccessibleTextInterface,
                 public QAccessibleEditableTextInterface
{
public:
    GuessBox(QWidget *widget, TextBox *box)
        : QAccessibleWidget(widget, QAccessible::EditableText)
        , m_box(box)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        if (widget() != box())
            return QAccessible::queryAccessibleInterface(box())->text(t);
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int index, int *start, int *end) const override
    {
        const bool selected = index == 0 && box()->hasSelectedText();
        *start = selected ? box()->selectionStart() : 0;
        *end = selected ? box()->selectionEnd() : 0;
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            box()->setCursorPosition(box()->cursorPosition());
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return start < 0 || end < start ? QString() : box()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = box()->characterRect(offset);
        return QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->positionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { box()->setCursorPosition(end); }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        box()->setSelection(start, end - start);
        box()->insert(text);
    }

private:
    TextBox *box() const { return m_box; }

    TextBox *m_box;
};

// By type, not by class name: a renamed class stays the game's, and Qt's default reading, which
// would tell a hidden caption, never takes over.
QAccessibleInterface *gameElementFactory(const QString &, QObject *object)
{
    if (qobject_cast<Label *>(object) || qobject_cast<LineShape *>(object)
        || qobject_cast<Image *>(object))
        return new GameElement(static_cast<QWidget *>(object));
    if (auto *box = qobject_cast<TextBox *>(object))
        return new GuessBox(box, box);
    if (auto *box = object ? qobject_cast<TextBox *>(object->parent()) : nullptr;
        box && object->isWidgetType())
        return new GuessBox(static_cast<QWidget *>(object), box);
    return nullptr;
}

// Tells assistive technology that `reader` reads differently once a watched element has been
// shown or hidden.
class VisibleChange : public QObject
{
public:
    explicit VisibleChange(QObject *reader)
        : QObject(reader)
        , m_reader(reader)
    { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            QAccessibleEvent changed(m_reader, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
        return false;
    }

private:
    QObject *m_reader;
};

} // namespace

namespace accessibility {

QString spelled(const QString &letters)
{
    QStringList each;
    for (const QChar letter : letters)
        each << QString(letter);
    return each.join(QStringLiteral(", "));
}

void install()
{
    QAccessible::installFactory(gameElementFactory); // once: Qt ignores a second installation
    TextBox::installAccessibleUpdates(); // the guess box's updates; a second call does nothing
}

void describe(frmWordrop *window)
{
    // The prompt's caption is fixed, and so is the guess box's name: the prompt without its colon.
    QString prompt = window->lblguess->caption();
    if (prompt.endsWith(u':'))
        prompt.chop(1);
    window->txtGuess->setAccessibleName(prompt);

    for (Label *cell : window->lbl1)
        cell->installEventFilter(new VisibleChange(cell));
    auto *figure = new VisibleChange(window->Line8);
    for (const auto &part : window->figure())
        part.element->installEventFilter(figure);
}

} // namespace accessibility
