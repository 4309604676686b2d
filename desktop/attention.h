#pragma once

class QWidget;

namespace varnock {

// Asking the desktop to draw the user to a window: on X11 _NET_WM_STATE_DEMANDS_ATTENTION, which task
// bars show and the window manager drops once the window is activated; on Wayland an activation
// request that the compositor answers as it sees fit. A window the user is in gets no new request.
// One mark only: GNOME Shell turns each request into an "is ready" notice, and the ICCCM urgency hint
// beside it into a second one.

// Asks anew, also where a request is standing, so that the desktop hears of a rewritten alarm.
void askForAttention(QWidget* window);
void stopAskingForAttention(QWidget* window);

}  // namespace varnock
