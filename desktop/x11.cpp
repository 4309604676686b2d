/*
 * Reads atoms and 32-bit properties from the X server by blocking round trips, and turns requests
 * about a window into client messages to the root window. Those requests share one path:
 * askWindowManager fills in the message, sendToRoot queues it, and a flush sends it off. The
 * functions that take a connection use it unchecked, so a caller gets it from x11Connection and
 * stops on null. Activation as of now also opens a short-lived second connection to learn the
 * server's time.
 */
#include "desktop/x11.h"

#include "desktop/platform.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace varnock {

namespace {

// Each request says where it comes from: an application, not a pager or a task bar.
constexpr std::uint32_t kFromAnApplication = 1;

// A request to the window manager about WINDOW: a client message sent to the root window.
void askWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                      const std::array<std::uint32_t, 5>& data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    // A window manager selects substructure redirection on the root window, so this mask gets the
    // message to it.
    sendToRoot(connection, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, message);
    xcb_flush(connection);
}

}  // namespace

// Only queues the event, on the root of the setup's first screen: the caller must flush.
void sendToRoot(xcb_connection_t* connection, std::uint32_t mask, const xcb_client_message_event_t& message)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, mask, reinterpret_cast<const char*>(&message));
}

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
    // With 0 as its second argument the server creates an unknown name, so XCB_ATOM_NONE means
    // that no reply came.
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
            // Appending keeps the states already listed, which a replace would drop.
            xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, property, XCB_ATOM_ATOM, 32, 1, &value);
        }
        xcb_flush(connection);
        return;
    }
    constexpr std::uint32_t kRemove = 0;
    constexpr std::uint32_t kAdd = 1;
    // Adding a state sends {1, value, 0, 1, 0}: the action, the state, no second state, then the
    // source.
    askWindowManager(connection, id, property, {on ? kAdd : kRemove, value, 0, kFromAnApplication, 0});
}

std::uint32_t x11Cardinal(xcb_connection_t* connection, xcb_window_t window, const char* name, xcb_atom_t type)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, x11Atom(connection, name), type, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::uint32_t value = 0;
    // A missing property comes back with format 0, one of another type without value bytes: both
    // leave 0. Of a longer list only the first item is read.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == sizeof value) {
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return value;
}

void requestDesktop(xcb_connection_t* connection, xcb_window_t window, std::uint32_t desktop)
{
    askWindowManager(connection, window, x11Atom(connection, "_NET_WM_DESKTOP"),
                     {desktop, kFromAnApplication, 0, 0, 0});
}

void requestActivation(xcb_connection_t* connection, xcb_window_t window, xcb_timestamp_t time)
{
    // The source goes before the time here, whereas _NET_WM_DESKTOP takes its source second.
    askWindowManager(connection, window, x11Atom(connection, "_NET_ACTIVE_WINDOW"),
                     {kFromAnApplication, time, 0, 0, 0});
}

namespace {

// The server's time now: the time of the PropertyNotify for a change to a window of one's own. On a
// connection apart from the toolkit's, whose events the toolkit reads.
xcb_timestamp_t serverTime()
{
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    // xcb_connect returns an object even on failure, so this tests for an error, not null, and the
    // disconnect below runs either way.
    if (!xcb_connection_has_error(own)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(own)).data;
        const xcb_window_t window = xcb_generate_id(own);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(own, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        // Appending zero bytes changes nothing in the property, yet the server still reports it
        // with a timestamped PropertyNotify.
        xcb_change_property(own, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(own);
        // The wait gives null once the connection breaks, which ends the loop with
        // XCB_CURRENT_TIME as the result.
        while (xcb_generic_event_t* event = xcb_wait_for_event(own)) {
            // The mask strips the bit that marks events sent by another client.
            const bool changed = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (changed) {
                time = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
            }
            std::free(event);
            if (changed) {
                break;
            }
        }
    }
    xcb_disconnect(own);
    return time;
}

}  // namespace

bool activateAsOfNow(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return false;
    }
    requestActivation(connection, static_cast<xcb_window_t>(window->winId()), serverTime());
    // True means that the request was sent, not that it was granted.
    return true;
}

}  // namespace varnock
