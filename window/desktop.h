#pragma once

// What the program does for the desktop it runs on, beyond the window itself.

namespace desktop {

// On Wayland, keeps every fixed-size window of the program as it is, whatever its title bar or
// the compositor asks: Qt's own title bar offers to maximise any window, and a fixed window
// cannot take the size that the protocol then demands, which ends the connection. Also tells the
// compositor the size that the window has, title bar included. Nothing to do on other platforms.
void keepWindowsFixed();

// On Wayland between whole scales, repaints a window whole whenever a part of it changes. Qt
// clears the part of the window's buffer that it repaints, first rounded to the compositor's
// pixels, then paints it rounded to the window's own device pixels; where a scale of Qt's meets
// the compositor's the two differ by a row or a column at the part's edges, left cleared. The
// whole window has no edges inside. Once, however often it is called; nothing elsewhere.
void repaintWholeBetweenScales();

// Ends the program with `status` once its event loop has returned. On Wayland it ends there,
// its windows already gone, without Qt's teardown of the connection, which can hang for good:
// Qt stops its event thread while that thread still holds a read the main thread handed it, and
// never gives it back; its frame thread, woken by the compositor's last replies, then waits in
// that read for ever, and so does the main thread, joining it. The program keeps nothing to
// save; the compositor frees the rest. Elsewhere it returns `status`, for main to return.
int leave(int status);

} // namespace desktop
