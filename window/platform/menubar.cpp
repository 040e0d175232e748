// The register's entry 10 (platform.h): the menu bar's titles in the text colour of the window
// colour they stand on.

#include "platform.h"

#include <QEvent>
#include <QMenuBar>

namespace platform {

namespace {

class MenuBar : public QMenuBar
{
public:
    explicit MenuBar(QWidget *parent)
        : QMenuBar(parent)
    {
        matchTitlesToWindow();
    }

protected:
    // A scheme changed at run time comes here too, and sets the pair again.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            matchTitlesToWindow();
        QMenuBar::changeEvent(event);
    }

private:
    void matchTitlesToWindow()
    {
        QPalette matched = palette();
        for (const QPalette::ColorGroup group :
             { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            matched.setColor(group, QPalette::ButtonText,
                             matched.color(group, QPalette::WindowText));
        }
        if (matched != palette()) // else the palette change would come back here, for ever
            setPalette(matched);
    }
};

} // namespace

QMenuBar *menuBar(QWidget *window)
{
    return new MenuBar(window);
}

} // namespace platform
