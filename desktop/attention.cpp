#include "desktop/attention.h"

#include "desktop/activation_token.h"
#include "desktop/platform.h"
#include "desktop/x11.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace varnock {

namespace {

constexpr const char* kDemandsAttention = "_NET_WM_STATE_DEMANDS_ATTENTION";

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
            handActivationToken(freshActivationToken(QGuiApplication::desktopFileName()));
        }
        window->activateWindow();
    }
}

void stopAskingForAttention(QWidget* window)
{
    setWindowState(window, kDemandsAttention, false);
}

bool asksForAttention(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return false;
    }
    const xcb_atom_t demandsAttention = x11Atom(connection, kDemandsAttention);
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                         x11Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) {
        return false;
    }
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    const bool asks = std::find(states, states + count, demandsAttention) != states + count;
    std::free(reply);
    return asks;
}

}  // namespace varnock
