/*
 * Reads two desktop numbers, the user's from the root window and the window's own, and requests a
 * move only where they differ.
 */
#include "desktop/workspace.h"

#include "desktop/x11.h"

#include <QWidget>

#include <cstdint>

namespace varnock {

void moveToCurrentWorkspace(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->isVisible()) {
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t current = x11Cardinal(connection, root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    const auto id = static_cast<xcb_window_t>(window->winId());
    constexpr std::uint32_t kEveryWorkspace = 0xFFFFFFFF;
    const std::uint32_t at = x11Cardinal(connection, id, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
    // A missing property reads as 0, so a window without one is asked to move when current is 2
    // but not when it is 0.
    if (at != current && at != kEveryWorkspace) {
        requestDesktop(connection, id, current);
    }
}

}  // namespace varnock
