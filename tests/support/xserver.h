#pragma once

#include <QString>
#include <QPoint>
#include <QStringList>

class QWidget;

// Real input through the X server (XTest, by xdotool), as a player's keyboard delivers it.
namespace xserver {

// Runs xdotool, failing the test unless it succeeds; returns what it printed, without the line
// end (a window name may begin with a blank).
QString xdotool(const QStringList &arguments);

// Fails the test unless the platform is a real X server.
void requireX11();
// Sends keys such as "ctrl+x" or "Return" to whatever window has the X input focus.
void key(const QStringList &keys);
void type(const QString &text);
// Moves the pointer to a point of the widget and clicks the left button there.
void click(const QWidget *widget, QPoint at);
// Gives the window the X input focus and waits until Qt has it active.
void focus(QWidget *window);

} // namespace xserver
