#pragma once

#include <QMainWindow>

class TextBox;

// The game's window with no game in it: the same elements from the same design tables, with the
// same fonts, looks and icon, the menu bar with its three items, shown as the player first sees
// it (figure and cells hidden, the total box at 0, the focus in the guess box). No word list, no
// handlers, no key filter, no accessible descriptions. What Qt itself costs to show this window
// is what it costs to show this one.
class BaselineWindow : public QMainWindow
{
public:
    BaselineWindow();

    void present();

private:
    TextBox *m_guessBox = nullptr;
};
