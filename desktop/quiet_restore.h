#pragma once

class QWidget;

namespace varnock {

// Asks the window manager to bring a minimized window back without giving it the keyboard: on X11 to
// take _NET_WM_STATE_HIDDEN away, which openbox carries out as a restore that leaves the focus where
// it is. Qt restores a window by mapping it again, which openbox takes for a request to activate it.
// Call it just before Qt's restore; a window manager that ignores the request restores on that map.
void askToRestoreQuietly(QWidget* window);

}  // namespace varnock
