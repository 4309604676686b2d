#include "desktop/attention.h"

#include "desktop/activation_token.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace varnock {

namespace {

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Qt sets _NET_WM_STATE_DEMANDS_ATTENTION but not the ICCCM urgency hint, which window managers and
// task bars read too; it is the flag 256 in the first of the nine words of WM_HINTS.
void setUrgencyHint(QWidget* window, bool urgent)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->windowHandle()) {
        return;
    }
    constexpr std::uint32_t kUrgencyHint = 1u << 8;
    constexpr std::uint32_t kWords = 9;
    const auto id = static_cast<xcb_window_t>(window->winId());
    std::array<std::uint32_t, kWords> hints{};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kWords);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32) {
            const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            const auto count = std::min<std::uint32_t>(reply->value_len, kWords);
            std::copy(words, words + count, hints.begin());
        }
        std::free(reply);
    }
    if (((hints[0] & kUrgencyHint) != 0) == urgent) {
        return;
    }
    hints[0] = urgent ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, kWords,
                        hints.data());
    xcb_flush(connection);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t found = XCB_ATOM_NONE;
    if (reply) {
        found = reply->atom;
    }
    std::free(reply);
    return found;
}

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
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen) {
        return {};
    }
    const QByteArray check =
        property(connection, screen->root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t)) {
        return {};
    }
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return property(connection, manager, atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"));
}

void clearAlert(QWidget* window)
{
    // Qt withdraws a request only when the window is activated or a request with a duration runs out;
    // the slot that ends such a request withdraws it at once.
    if (QWindow* handle = window->windowHandle()) {
        QMetaObject::invokeMethod(handle, "_q_clearAlert");
    }
}

}  // namespace

void askForAttention(QWidget* window)
{
    clearAlert(window);
    QApplication::alert(window, 0);
    if (x11Connection()) {
        setUrgencyHint(window, !window->isActiveWindow());
    } else if (!window->isActiveWindow() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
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

void keepAskingForAttention(QWidget* window)
{
    if (!x11Connection()) {
        return;
    }
    const bool active = window->isActiveWindow();
    if (!active) {
        QApplication::alert(window, 0);  // kept if it is standing
    }
    setUrgencyHint(window, !active);
}

void stopAskingForAttention(QWidget* window)
{
    clearAlert(window);
    setUrgencyHint(window, false);
}

bool closingAWindowThatAsksIsSafe()
{
    xcb_connection_t* connection = x11Connection();
    return !connection || windowManagerName(connection) != "Openbox";
}

}  // namespace varnock
