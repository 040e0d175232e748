#pragma once

#include <QMainWindow>

// The game's window as it first shows, written in plain Qt with none of the game's code: the same
// elements at the same places, the same font requests, looks, icon, menus and fixed frame, and no
// game behind them. What Qt itself costs to show this window is what it costs to show the game's.
class Baseline : public QMainWindow
{
public:
    Baseline();
};
