#include "desktop/keyboardless_map.h"

#include "desktop/x11.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace varnock {

namespace {

// WM_HINTS (ICCCM): nine cardinals, the flags first, then the input field that the first flag marks.
constexpr std::size_t kHintsLength = 9;
constexpr std::uint32_t kInputHint = 1;
constexpr std::uint32_t kNormalState = 1;  // WM_STATE
// The window manager takes a map in within milliseconds; past two seconds the window takes input
// again all the same.
constexpr std::chrono::milliseconds kPoll{20};
constexpr int kTries = 100;
// Set on the window while it takes no input: what it took before (an Input's bits), so that a
// second call does not take no input for what it had.
constexpr const char* kTakesNoInput = "varnock-takes-no-input";

std::vector<std::uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type)
{
    constexpr std::uint32_t kMaxLength = 32;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, kMaxLength), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / sizeof(std::uint32_t));
    }
    std::free(reply);
    return values;
}

void setProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                   const std::vector<std::uint32_t>& values)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, name, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

// What the window took before, given back once it is mapped.
struct Input {
    bool hint = true;
    bool takeFocus = false;

    int bits() const { return (hint ? 1 : 0) | (takeFocus ? 2 : 0); }
    static Input fromBits(int bits) { return {.hint = (bits & 1) != 0, .takeFocus = (bits & 2) != 0}; }
};

// Sets the window's input model, and returns the one it had.
Input setInput(xcb_connection_t* connection, xcb_window_t window, Input input)
{
    const xcb_atom_t hintsAtom = x11Atom(connection, "WM_HINTS");
    const xcb_atom_t protocolsAtom = x11Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t takeFocus = x11Atom(connection, "WM_TAKE_FOCUS");
    Input had;
    std::vector<std::uint32_t> hints = property32(connection, window, hintsAtom, hintsAtom);
    hints.resize(std::max(hints.size(), kHintsLength), 0);
    // Without the flag a window manager takes the window for one that takes input.
    had.hint = (hints[0] & kInputHint) == 0 || hints[1] != 0;
    hints[0] |= kInputHint;
    hints[1] = input.hint ? 1 : 0;
    setProperty32(connection, window, hintsAtom, hintsAtom, hints);

    std::vector<std::uint32_t> protocols = property32(connection, window, protocolsAtom, XCB_ATOM_ATOM);
    const auto found = std::ranges::find(protocols, takeFocus);
    had.takeFocus = found != protocols.end();
    if (had.takeFocus != input.takeFocus) {
        if (input.takeFocus) {
            protocols.push_back(takeFocus);
        } else {
            protocols.erase(found);
        }
        setProperty32(connection, window, protocolsAtom, XCB_ATOM_ATOM, protocols);
    }
    xcb_flush(connection);
    return had;
}

void giveInputBack(xcb_connection_t* connection, QWidget* window)
{
    const QVariant had = window->property(kTakesNoInput);
    if (had.isValid()) {
        setInput(connection, static_cast<xcb_window_t>(window->winId()), Input::fromBits(had.toInt()));
        window->setProperty(kTakesNoInput, QVariant());
    }
}

// Once the window manager has the window in the normal state, it has decided where the keyboard
// goes, and a change of the hints after that does not move it.
void giveInputBackOnceMapped(xcb_connection_t* connection, QPointer<QWidget> window, int triesLeft)
{
    if (!window || !window->property(kTakesNoInput).isValid()) {
        return;
    }
    const xcb_atom_t wmState = x11Atom(connection, "WM_STATE");
    if (x11Cardinal(connection, static_cast<xcb_window_t>(window->winId()), "WM_STATE", wmState) != kNormalState &&
        triesLeft > 0) {
        QTimer::singleShot(kPoll, window, [connection, window, triesLeft] {
            giveInputBackOnceMapped(connection, window, triesLeft - 1);
        });
        return;
    }
    giveInputBack(connection, window);
}

}  // namespace

void takeNoKeyboardUntilMapped(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || window->property(kTakesNoInput).isValid()) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());  // made now if it was not yet
    const Input had = setInput(connection, id, {.hint = false, .takeFocus = false});
    window->setProperty(kTakesNoInput, had.bits());
    QTimer::singleShot(kPoll, window, [connection, window = QPointer<QWidget>(window)] {
        giveInputBackOnceMapped(connection, window, kTries);
    });
}

void takeKeyboardAgain(QWidget* window)
{
    if (xcb_connection_t* connection = x11Connection()) {
        giveInputBack(connection, window);
    }
}

}  // namespace varnock
