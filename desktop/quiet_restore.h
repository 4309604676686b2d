#pragma once

class QWidget;

namespace varnock {

// Asks the window manager to bring a minimized window back without giving it the keyboard: on X11 to
// take _NET_WM_STATE_HIDDEN away, which openbox carries out as a restore that leaves the focus where
// it is. Qt restores a window by mapping it again, which openbox takes for a request to activate it.
// Call it just before Qt's restore; a window manager that ignores the request restores on that map.
void askToRestoreQuietly(QWidget* window);

// mutter keeps a minimized window mapped and restores it only as it activates it. If the window is
// still minimized (its WM_STATE iconic), this asks for the activation as of the user's last input in
// the window, which a window manager grants only if the user has done nothing in another program
// since: so the window comes back, with the keyboard, only where no typing can be meant for another.
void activateIfStillMinimized(QWidget* window);

}  // namespace varnock
