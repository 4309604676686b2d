#pragma once

namespace varnock {

// The window system the toolkit runs on. Asked here and nowhere else.
enum class WindowSystem {
    X11,
    Wayland,
    Other,  // the offscreen platform of the tests, say
};
WindowSystem windowSystem();

}  // namespace varnock
