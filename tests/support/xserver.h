#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// Real input through the X server (XTest, by xdotool), as a player's keyboard delivers it.
namespace xserver {

// Runs xdotool, failing the test unless it succeeds; returns what it printed, without the line
// end (a window name may begin with a blank).
QString xdotool(const QStringList &arguments);
// Runs xdotool search with these arguments: the windows found, one id a line, or nothing when
// none is. The search walks the window tree and dies of BadWindow when a window in it goes
// away meanwhile, as a closed program's windows and a window manager's frames do: it is then
// made again. Any other failure fails the test.
QString search(const QStringList &arguments);

// Fails the test unless the platform is a real X server.
void requireX11();
// Sends keys such as "ctrl+x" or "Return" to whatever window has the X input focus.
void key(const QStringList &keys);
// Sends the keys, then a key of no meaning to the window (F12, which nothing else sees), and
// waits until Qt has delivered it: the keys before it have then all been handled, since the
// server delivers events in order. What a check finds afterwards is final, with no sleep.
void keyAndSettle(const QStringList &keys);
// Sets the server's keyboard layout, as setxkbmap -layout, and waits until Qt has the new keymap.
// Call it while the test is connected: a server with no client left resets its keymap.
void setLayout(const QString &layout);
void type(const QString &text);
// Moves the pointer to a point of the widget and clicks the left button there.
void click(const QWidget *widget, QPoint at, int button = 1);
// Gives the X window of this id (a number, as xdotool prints it) the input focus. Under a window
// manager (tests/x11/with-window-manager.sh) it asks the window manager for it, as a task bar
// does, and fails unless the window manager has framed the window and made it the active one.
void focusWindow(const QString &id);
// Gives the window the X input focus, as focusWindow, and waits until Qt has it active.
void focus(QWidget *window);

} // namespace xserver
