/*
 * Picks a Desktop value by exact name, from the first source that applies. With an X11 connection
 * the window manager's name decides: the root window points at the manager's check window, and
 * that window carries the name. Without one, the session's environment decides on Wayland, and
 * otherwise the answer is Unknown. Nothing is kept between calls, and on X11 a call waits for the
 * server's replies.
 */
#include "desktop/running_desktop.h"

#include "desktop/platform.h"
#include "desktop/x11.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>

namespace varnock {

namespace {

// A property's bytes, at most a small window manager's name of them.
QByteArray property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    QByteArray value;
    // The length counts 32-bit units, so 64 asks for at most 256 bytes.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, name, type, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        value =
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}

// The running window manager's name, as it announces itself.
QByteArray windowManagerName(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) {
        return {};
    }
    const QByteArray check =
        property(connection, screen->root, x11Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    // A missing property comes back empty. Only a whole 4-byte window id is followed; otherwise
    // the empty name ends as Unknown.
    if (check.size() != sizeof(xcb_window_t)) {
        return {};
    }
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return property(connection, manager, x11Atom(connection, "_NET_WM_NAME"), x11Atom(connection, "UTF8_STRING"));
}

Desktop x11Desktop(xcb_connection_t* connection)
{
    const QByteArray name = windowManagerName(connection);
    if (name == "GNOME Shell" || name == "Mutter") {
        return Desktop::GnomeX11;
    }
    if (name == "KWin") {
        return Desktop::KwinX11;
    }
    if (name == "Xfwm4") {
        return Desktop::Xfwm4;
    }
    if (name == "Openbox") {
        return Desktop::Openbox;
    }
    return Desktop::Unknown;
}

Desktop waylandDesktop()
{
    // The variable is a colon-separated list: "ubuntu:GNOME" holds the entry GNOME and gives
    // GnomeWayland. Entries must match whole and in case.
    const QList<QByteArray> names = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    if (names.contains("GNOME")) {
        return Desktop::GnomeWayland;
    }
    if (names.contains("KDE")) {
        return Desktop::KwinWayland;
    }
    if (names.contains("sway")) {
        return Desktop::Sway;
    }
    return Desktop::UnknownWayland;
}

}  // namespace

Desktop runningDesktop()
{
    if (xcb_connection_t* connection = x11Connection()) {
        return x11Desktop(connection);
    }
    return windowSystem() == WindowSystem::Wayland ? waylandDesktop() : Desktop::Unknown;
}

}  // namespace varnock
