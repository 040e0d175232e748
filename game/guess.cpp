// The evaluation of one guess, with the win and loss rules.

#include "window/elements.h"
#include "window/frmwordrop.h"

namespace {

const QString kRefusal = QStringLiteral("Please enter a valid letter or one you haven't used.");

} // namespace

bool frmWordrop::cellShowing(const QString &letter) const
{
    for (const Label *cell : lbl1) {
        if (cell->caption() == letter && visible(cell))
            return true;
    }
    return false;
}

bool frmWordrop::allCellsShown() const
{
    for (const Label *cell : lbl1) {
        if (!visible(cell))
            return false;
    }
    return true;
}

void frmWordrop::cmdEnter_Click()
{
    const QString T = txtGuess->text();
    const QString G = rt::upperCase(T);
    if (T.isEmpty() || countFindings(T, G) >= 1)
        m_services.msgBox(this, kRefusal, rt::Exclamation, QStringLiteral("Invalid Letter"));
    else
        acceptGuess(G);

    txtGuess->setText(QString());
    if (txtGuess->isEnabled())
        txtGuess->setFocus();
}

// The findings against a guess: a repeated letter, a first character outside A to Z, more than one
// character. Only whether there is any matters.
rt::Integer frmWordrop::countFindings(const QString &T, const QString &G) const
{
    rt::Integer intInvalid = 0;
    for (rt::Integer k = 0; k <= intTotalGuesses; k += 1) {
        if (rt::mid1(lblwrong->caption(), k + 1) == G || cellShowing(G))
            intInvalid += 1;
    }
    if (G.front() < u'A' || G.front() > u'Z')
        intInvalid += 1;
    if (T.size() >= 2)
        intInvalid += 1;
    return intInvalid;
}

void frmWordrop::acceptGuess(const QString &G)
{
    lbltotal->setCaption(QString::number(intTotalGuesses));
    intTotalGuesses += 1;

    bool inWord = false;
    for (Label *cell : lbl1) {
        if (cell->caption() == G) {
            cell->setVisible(true);
            inWord = true;
        }
    }
    if (!inWord) {
        lblwrong->setCaption(lblwrong->caption() + G);
        intWrongGuesses += 1;
    }
    showFigureAndDecide();
}

void frmWordrop::showFigureAndDecide()
{
    // One test a part: the part for the count as it stands is shown (again, after a right guess).
    const auto parts = figure();
    for (int k = 1; k <= kFigureParts; ++k) {
        if (intWrongGuesses == k)
            parts[size_t(k - 1)].element->setVisible(true);
    }
    if (intWrongGuesses == kFigureParts) {
        m_services.msgBox(this, QStringLiteral("You ran out of turns.  Game over."),
                          rt::Exclamation, QStringLiteral("You lost!"));
        cmdEnter->setEnabled(false);
        txtGuess->setEnabled(false);
        for (Label *cell : lbl1)
            cell->setVisible(true);
    }

    if (allCellsShown() && intWrongGuesses < kFigureParts) {
        m_services.msgBox(this, QStringLiteral("You guessed the word!  Congratulations!"),
                          rt::Exclamation, QStringLiteral("We have a winner!"));
        cmdEnter->setEnabled(false);
        txtGuess->setEnabled(false);
    }
}
