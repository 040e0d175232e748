#include "narrator.h"

#include "accessibility.h"
#include "elements.h"
#include "frmwordrop.h"
#include "platform/platform.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// "letter 2", "letters 1 and 3", "letters 1, 3 and 5".
QString cellsNamed(const QList<int> &cells)
{
    QStringList numbers;
    for (const int i : cells)
        numbers << QString::number(i + 1);
    const QString last = numbers.takeLast();
    if (numbers.isEmpty())
        return QStringLiteral("letter ") + last;
    return QStringLiteral("letters %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
}

} // namespace

Narrator::Narrator(frmWordrop *window)
    : QObject(window)
    , m_window(window)
    , m_speaker(new QObject(this))
{
    m_speaker->setObjectName(QStringLiteral("narration"));
    // Every accepted guess shows a cell or the next part of the figure; a new game hides them.
    for (Label *cell : window->lbl1)
        cell->installEventFilter(this);
    for (const auto &part : window->figure())
        part.element->installEventFilter(this);
    window->installEventFilter(this);
    m_said = shownNow();
}

Narrator::Shown Narrator::shownNow() const
{
    Shown now;
    for (size_t i = 0; i < now.cells.size(); ++i)
        now.cells[i] = visible(m_window->lbl1[i]);
    const auto parts = m_window->figure();
    now.parts = int(std::count_if(parts.begin(), parts.end(),
                                  [](const auto &part) { return visible(part.element); }));
    return now;
}

QString Narrator::news()
{
    const Shown before = std::exchange(m_said, shownNow());
    QList<int> found;
    for (size_t i = 0; i < m_said.cells.size(); ++i) {
        if (m_said.cells[i] && !before.cells[i])
            found << int(i);
    }
    // A wrong guess shows the next part of the figure, and only a wrong guess does; once the
    // whole figure is shown, the cells shown are the word.
    const bool wrong = m_said.parts > before.parts;
    const bool lost = m_said.parts == frmWordrop::kFigureParts;
    QStringList words;
    if (wrong) {
        const QString letters = m_window->lblwrong->caption();
        words << QStringLiteral("%1 wrong: %2, %3 of %4 parts. Wrong guesses: %5.")
                         .arg(letters.right(1))
                         .arg(m_window->figure()[size_t(m_said.parts - 1)].name)
                         .arg(m_said.parts)
                         .arg(frmWordrop::kFigureParts)
                         .arg(accessibility::spelled(letters));
    } else if (!found.isEmpty() && !lost) {
        words << QStringLiteral("%1 found: %2.")
                         .arg(m_window->lbl1[size_t(found.front())]->caption(), cellsNamed(found));
    }
    if (!words.isEmpty())
        words << QStringLiteral("Total guesses: %1.").arg(m_window->lbltotal->caption());
    if (!found.isEmpty() && lost) {
        QString word;
        for (const Label *cell : m_window->lbl1)
            word += cell->caption();
        words << QStringLiteral("The word was %1: %2.").arg(word, accessibility::spelled(word));
    }
    return words.join(u' ');
}

bool Narrator::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Nothing hidden is news: a new game hides what the last one showed, and the next guess is
    // told against the window as the new game left it.
    if (watched != m_window && type == QEvent::HideToParent)
        m_said = shownNow();
    else if (watched != m_window && type == QEvent::ShowToParent)
        sayWhenHeard();
    else if (watched == m_window && type == QEvent::ActivationChange && m_pending)
        sayWhenHeard();
    return false;
}

// Once the handler has made all its changes, and only while the window is the active one: while
// a message box is open it would talk over the box, and a screen reader, reading the window
// again as it comes back, would cut it short.
void Narrator::sayWhenHeard()
{
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_pending && m_window->isActiveWindow() && !QApplication::activeModalWidget())
            sayNews();
    });
}

void Narrator::sayNews()
{
    m_pending = false;
    // Told against the window each time, and said only while assistive technology listens.
    if (const QString words = news(); !words.isEmpty() && QAccessible::isActive())
        platform::announce(m_speaker, m_window, words);
}
