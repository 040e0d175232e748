// The key filter on the guess box and the menu commands that are not game rules.

#include "elements.h"
#include "frmwordrop.h"

// Keeps the box to the last character typed, in upper case, and submits on the code 13.
void frmWordrop::txtGuess_KeyPress(qint16 &keyAscii)
{
    if (keyAscii == 13)
        cmdEnter_Click();
    txtGuess->setText(QString());
    if (keyAscii > 96 && keyAscii < 123)
        keyAscii -= 32;
}

void frmWordrop::mnuAbout_Click()
{
    m_services.msgBox(this,
                      QStringLiteral("Wordrop was written by the Wordrop developers in 2026."),
                      rt::OkOnly, QStringLiteral("About Wordrop"));
}

void frmWordrop::mnuExit_Click()
{
    m_services.end();
}
