#pragma once

// What the program does for the desktop it runs on, beyond the window itself.

namespace desktop {

// On Wayland, keeps every fixed-size window of the program as it is, whatever its title bar or
// the compositor asks: Qt's own title bar offers to maximise any window, and a fixed window
// cannot take the size that the protocol then demands, which ends the connection. Also tells the
// compositor the size that the window has, title bar included. Nothing to do on other platforms.
void keepWindowsFixed();

} // namespace desktop
