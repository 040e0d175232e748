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

// One by one, so that a speech synthesiser spells the letters instead of saying a word.
QString spelled(const QString &letters)
{
    QStringList each;
    for (const QChar letter : letters)
        each << QString(letter);
    return each.join(QStringLiteral(", "));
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
        return boxName(window->lblwro, spelled(window->lblwrong->caption()));
    if (const auto *label = qobject_cast<const Label *>(widget()))
        return label->caption().simplified();
    return {};
}

// By type, not by class name: a renamed class stays the game's, and Qt's default reading, which
// would tell a hidden caption, never takes over.
QAccessibleInterface *gameElementFactory(const QString &, QObject *object)
{
    if (qobject_cast<Label *>(object) || qobject_cast<LineShape *>(object)
        || qobject_cast<Image *>(object))
        return new GameElement(static_cast<QWidget *>(object));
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

void install()
{
    QAccessible::installFactory(gameElementFactory); // once: Qt ignores a second installation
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
