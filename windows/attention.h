#pragma once

class QWidget;

namespace varnock {

// Asking the desktop to draw the user to a window, in the toolkit's own way: on X11 the window's
// urgency hint and _NET_WM_STATE_DEMANDS_ATTENTION, on Wayland an activation request that the
// compositor answers as it sees fit. A window the user is already in is left alone; the request
// lasts until the window is activated or stopAskingForAttention is called.
void askForAttention(QWidget* window);
void stopAskingForAttention(QWidget* window);

}  // namespace varnock
