/*
 * Changes one bit of the window's _MOTIF_WM_HINTS by reading the property, editing the copy and
 * writing it back, so that the other fields keep their values. A property that is absent or does
 * not limit the functions is left alone.
 */
#include "desktop/window_functions.h"

#include "desktop/x11.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace varnock {

namespace {

// The Motif window-manager hints: flags, functions, decorations, input mode, status.
using MotifHints = std::array<std::uint32_t, 5>;
constexpr std::uint32_t kFunctionsGiven = 1u << 0;  // MWM_HINTS_FUNCTIONS
constexpr std::uint32_t kAllFunctions = 1u << 0;    // MWM_FUNC_ALL: those named are then the ones left out

}  // namespace

void keepWindowFunction(QWidget* window, WindowFunction function)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t property = x11Atom(connection, "_MOTIF_WM_HINTS");
    if (property == XCB_ATOM_NONE) {
        return;
    }
    MotifHints hints{};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, property, property, 0, hints.size()), nullptr);
    if (reply) {
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply));
        // The length is in bytes: a longer property is cut to the array, and fields that a shorter
        // one lacks stay zero.
        std::memcpy(hints.data(), xcb_get_property_value(reply), std::min(length, sizeof hints));
        std::free(reply);
    }
    if (!(hints[0] & kFunctionsGiven)) {
        return;  // every function
    }
    const auto kept = static_cast<std::uint32_t>(function);
    // For Minimize (8): with the all bit, 9 (all but minimize) becomes 1; without it, 4 becomes
    // 12.
    if (hints[1] & kAllFunctions) {
        hints[1] &= ~kept;
    } else {
        hints[1] |= kept;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, property, 32, hints.size(), hints.data());
    // Until this, the change may wait in xcb's output buffer.
    xcb_flush(connection);
}

}  // namespace varnock
