#pragma once

namespace varnock {

// The window system the toolkit runs on. Asked here and nowhere else.
enum class WindowSystem {
    X11,
    Wayland,
    Other,  // the offscreen platform of the tests, say
};
WindowSystem windowSystem();

// Whether the desktop tells a program when its window is minimized or restored. X11 does; Wayland
// never does, and a Wayland program cannot restore a minimized window either: only map it afresh.
bool desktopReportsMinimized();

}  // namespace varnock
