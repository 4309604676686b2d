#include "desktop/quiet_restore.h"

#include "desktop/x11.h"

#include <QWidget>

#include <cstdlib>

namespace varnock {

void askToRestoreQuietly(QWidget* window)
{
    if (x11Connection()) {
        setWindowState(window, "_NET_WM_STATE_HIDDEN", false);
    }
}

namespace {

// A window's 32-bit property, 0 if it has none.
std::uint32_t cardinal(xcb_connection_t* connection, xcb_window_t window, const char* name, xcb_atom_t type)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, x11Atom(connection, name), type, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::uint32_t value = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == sizeof value) {
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return value;
}

}  // namespace

void activateIfStillMinimized(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    constexpr std::uint32_t kIconic = 3;
    const xcb_atom_t wmState = x11Atom(connection, "WM_STATE");
    if (cardinal(connection, id, "WM_STATE", wmState) != kIconic) {
        return;
    }
    // Qt keeps the time of the last input on a window of its own where the window manager reads it there.
    const xcb_window_t timeWindow = cardinal(connection, id, "_NET_WM_USER_TIME_WINDOW", XCB_ATOM_WINDOW);
    const std::uint32_t lastInput =
        cardinal(connection, timeWindow ? timeWindow : id, "_NET_WM_USER_TIME", XCB_ATOM_CARDINAL);
    if (lastInput != 0) {
        requestActivation(connection, id, lastInput);
    }
}

}  // namespace varnock
