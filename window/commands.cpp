// The menu commands that are not game rules: About and Exit.

#include "frmwordrop.h"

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
