#pragma once

#include "window_policy/desktop_habits.h"

namespace varnock {

// Which desktop the program runs on: on X11 the window manager as it announces itself (EWMH), on
// Wayland the desktop that the session names (XDG_CURRENT_DESKTOP).
Desktop runningDesktop();

}  // namespace varnock
