#pragma once

#include <QString>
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
// Gives the window the X input focus and waits until Qt has it active.
void focus(QWidget *window);

} // namespace xserver
