#pragma once

class QWidget;

namespace varnock {

// Asks the window manager to bring a minimized window back without giving it the keyboard: on X11 to
// take _NET_WM_STATE_HIDDEN away, which openbox carries out as a restore that leaves the focus where
// it is. Qt restores a window by mapping it again, which openbox takes for a request to activate it.
// Call it just before Qt's restore; a window manager that ignores the request restores on that map.
void askToRestoreQuietly(QWidget* window);

// mutter keeps a minimized window mapped and restores it only by activating it, which it refuses
// while the user works in another program. If the window is still minimized (its WM_STATE iconic),
// this withdraws it and maps it afresh, as a new window with a user time of 0 ("do not focus") that
// is above the others (_NET_WM_STATE_ABOVE) until the window manager has stacked it, a moment later,
// which leaves the windows that stay above the others over it. Returns whether it set about it.
bool mapAfreshIfStillMinimized(QWidget* window);

}  // namespace varnock
