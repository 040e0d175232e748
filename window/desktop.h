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

} // namespace desktop
