#include "desktop/attention.h"

#include "desktop/activation_token.h"
#include "desktop/platform.h"
#include "desktop/x11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace varnock {

namespace {

constexpr const char* kDemandsAttention = "_NET_WM_STATE_DEMANDS_ATTENTION";

// A property's bytes, at most a small window manager's name of them.
QByteArray property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    QByteArray value;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, name, type, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        value =
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}

// The running window manager's name, as it announces itself (EWMH).
QByteArray windowManagerName(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) {
        return {};
    }
    const QByteArray check =
        property(connection, screen->root, x11Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t)) {
        return {};
    }
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return property(connection, manager, x11Atom(connection, "_NET_WM_NAME"), x11Atom(connection, "UTF8_STRING"));
}

}  // namespace

void askForAttention(QWidget* window)
{
    const bool elsewhere = !window->isActiveWindow();
    if (x11Connection()) {
        // Taken away and given again, so that the window manager hears of a request that was standing.
        setWindowState(window, kDemandsAttention, false);
        if (elsewhere) {
            setWindowState(window, kDemandsAttention, true);
        }
    } else if (elsewhere && windowSystem() == WindowSystem::Wayland) {
        // Qt 6.4 has no alert on Wayland: its equivalent there is an activation request, which Qt
        // makes only while the program has the focus, unless it is handed a token.
        if (!QGuiApplication::focusWindow()) {
            const QString token = freshActivationToken(QGuiApplication::desktopFileName());
            if (!token.isEmpty()) {
                qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
            }
        }
        window->activateWindow();
    }
}

void stopAskingForAttention(QWidget* window)
{
    setWindowState(window, kDemandsAttention, false);
}

bool closingAWindowThatAsksIsSafe()
{
    xcb_connection_t* connection = x11Connection();
    return !connection || windowManagerName(connection) != "Openbox";
}

}  // namespace varnock
