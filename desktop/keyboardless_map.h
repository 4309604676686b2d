#pragma once

class QWidget;

namespace varnock {

// A window that the window manager maps (restored or new) without giving it the keyboard, where it
// would give it however old the window's last user time (xfwm4 on its default settings): until the
// window manager has it in the normal state, the window takes no input in the ICCCM's terms (WM_HINTS input
// false, no WM_TAKE_FOCUS), and a window manager focuses no window that takes none. Then it takes
// input again, as it did. Call it just before the map; nothing off X11.
void takeNoKeyboardUntilMapped(QWidget* window);

// The window takes input again at once, as before the call above: the user asks for it (a second
// start, the notification's Show), and the window manager is asked to activate it.
void takeKeyboardAgain(QWidget* window);

}  // namespace varnock
