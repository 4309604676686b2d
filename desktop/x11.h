#pragma once

// What the program asks of the X server itself, for the window-manager hints that Qt has no call for.

#include <xcb/xcb.h>

#include <cstdint>

class QWidget;

namespace varnock {

// The toolkit's connection to the X server; null where the program does not run on X11.
xcb_connection_t* x11Connection();

// The atom of that name, XCB_ATOM_NONE if the server has none.
xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);

// Sends a client message to the root window, where the window manager (or a launcher) listens with
// the given event mask.
void sendToRoot(xcb_connection_t* connection, std::uint32_t mask, const xcb_client_message_event_t& message);

// Adds a state of the EWMH window state (_NET_WM_STATE_…) to the window, or takes it away. A window
// not yet shown gets it as its own property, which the window manager reads when it takes the window
// in; a shown one asks the window manager, which keeps that property from then on.
void setWindowState(QWidget* window, const char* state, bool on);

// A window's 32-bit property of the given type (a cardinal, a window), 0 if it has none.
std::uint32_t x11Cardinal(xcb_connection_t* connection, xcb_window_t window, const char* name, xcb_atom_t type);

// Asks the window manager to move the shown window to the workspace of that number (_NET_WM_DESKTOP
// from an application).
void requestDesktop(xcb_connection_t* connection, xcb_window_t window, std::uint32_t desktop);

// Asks the window manager to activate the shown window as of the given server time (_NET_ACTIVE_WINDOW
// from an application), which it grants or not by its rules on focus stealing.
void requestActivation(xcb_connection_t* connection, xcb_window_t window, xcb_timestamp_t time);

// Asks the window manager to activate the shown window as of the server's present moment, read on a
// connection of its own. For a request that the user's latest action makes, when that action (a click
// that the window manager took to focus another of the program's windows) may be newer than any time
// the toolkit has seen yet. False where the program does not run on X11.
bool activateAsOfNow(QWidget* window);

}  // namespace varnock
