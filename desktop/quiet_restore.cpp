#include "desktop/quiet_restore.h"

#include "desktop/x11.h"

#include <QWidget>

namespace varnock {

void askToRestoreQuietly(QWidget* window)
{
    if (x11Connection()) {
        setWindowState(window, "_NET_WM_STATE_HIDDEN", false);
    }
}

void activateIfStillMinimized(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    constexpr std::uint32_t kIconic = 3;
    const xcb_atom_t wmState = x11Atom(connection, "WM_STATE");
    if (x11Cardinal(connection, id, "WM_STATE", wmState) != kIconic) {
        return;
    }
    // Qt keeps the time of the last input on a window of its own where the window manager reads it there.
    const xcb_window_t timeWindow = x11Cardinal(connection, id, "_NET_WM_USER_TIME_WINDOW", XCB_ATOM_WINDOW);
    const std::uint32_t lastInput =
        x11Cardinal(connection, timeWindow ? timeWindow : id, "_NET_WM_USER_TIME", XCB_ATOM_CARDINAL);
    if (lastInput != 0) {
        requestActivation(connection, id, lastInput);
    }
}

}  // namespace varnock
