#include "desktop/x11.h"

#include "desktop/platform.h"

#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace varnock {

xcb_connection_t* x11Connection()
{
    if (windowSystem() != WindowSystem::X11) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t found = reply->atom;
    std::free(reply);
    return found;
}

void setWindowState(QWidget* window, const char* state, bool on)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());  // made now if it was not yet
    const xcb_atom_t property = x11Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t value = x11Atom(connection, state);
    if (property == XCB_ATOM_NONE || value == XCB_ATOM_NONE) {
        return;
    }
    if (!window->isVisible()) {
        // Qt adds its own states to what it finds here when it maps the window.
        if (on) {
            xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, property, XCB_ATOM_ATOM, 32, 1, &value);
        }
        xcb_flush(connection);
        return;
    }
    constexpr std::uint32_t kRemove = 0;
    constexpr std::uint32_t kAdd = 1;
    constexpr std::uint32_t kFromAnApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = property;
    message.data.data32[0] = on ? kAdd : kRemove;
    message.data.data32[1] = value;
    message.data.data32[3] = kFromAnApplication;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void requestActivation(xcb_connection_t* connection, xcb_window_t window, xcb_timestamp_t time)
{
    constexpr std::uint32_t kFromAnApplication = 1;
    xcb_client_message_event_t activate{};
    activate.response_type = XCB_CLIENT_MESSAGE;
    activate.format = 32;
    activate.window = window;
    activate.type = x11Atom(connection, "_NET_ACTIVE_WINDOW");
    activate.data.data32[0] = kFromAnApplication;
    activate.data.data32[1] = time;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&activate));
    xcb_flush(connection);
}

}  // namespace varnock
