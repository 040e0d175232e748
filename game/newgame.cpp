// Start-up and the new-game set-up.

#include "window/elements.h"
#include "window/frmwordrop.h"
#include "wordlist.h"

#include <cmath>

// In the order the set-up has always hidden them; figure() is the order wrong guesses show them.
void frmWordrop::hideFigure()
{
    for (QWidget *part : std::initializer_list<QWidget *> { LneLeftArm, LneRightArm, LneBody,
                                                            LneRightLeg, LneLeftLeg, imgHead })
        part->setVisible(false);
}

void frmWordrop::Form_Load()
{
    m_services.randomize(m_services.timer()); // the only seeding: later games continue the sequence
    intTotalGuesses = 1;
    hideFigure();
    mnunewgame_Click();
}

void frmWordrop::mnunewgame_Click()
{
    intTotalGuesses = 1;
    intWrongGuesses = 0;
    hideFigure();
    show();
    txtGuess->setEnabled(true);
    cmdEnter->setEnabled(true);
    txtGuess->setFocus();

    // The draw, in single precision: 0 <= r < 1 gives 1 to kCount.
    const float r = m_services.rnd();
    const float scaled = rt::checkedFloat(r * float(words::kCount));
    intWordIndex = rt::toInteger(rt::checkedFloat(std::floor(scaled) + 1.0f));

    // Each entry stands on the built-in text: no conversion and no allocation on every set-up.
    for (size_t k = 1; k <= words::kCount; ++k)
        strWordList[k] = QString::fromRawData(words::kWordsUtf16[k - 1].data(), 5);

    for (int i = 0; i <= 4; ++i) {
        lbl1[size_t(i)]->setVisible(false);
        if (intWordIndex < 0 || intWordIndex > int(words::kCount))
            throw rt::RuntimeError::subscriptOutOfRange();
        lbl1[size_t(i)]->setCaption(
                rt::upperCase(rt::mid1(strWordList[size_t(intWordIndex)], i + 1)));
    }

    lblwrong->setCaption(QString());
    lbltotal->setCaption(QStringLiteral("0"));
    txtGuess->setText(QString());
}
