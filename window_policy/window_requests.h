#pragma once

// What the window policy asks of the window system, one request at a time, in the order given.

#include "window_policy/screen_area.h"

#include <string>
#include <vector>

namespace varnock {

enum class ProgramWindow { Board, AlarmDialog, DescriptionDialog };

enum class WindowAction {
    Minimize,
    // Out of the minimized state, shown; as the active window or not.
    Restore,
    RestoreAsActive,
    // Asks the window manager to bring the minimized window back without the keyboard; the Restore
    // that follows is what a window manager that ignores it carries out.
    AskToRestoreQuietly,
    // Where the desktop restores a window only as it activates it: a moment later, if the window is
    // still minimized, it is withdrawn and mapped again as a new window, which takes no keyboard.
    MapAfreshIfStillMinimizedSoon,
    // Unmapped and mapped again, which is all a program can do for a window minimized on Wayland; with
    // the keyboard or without.
    MapAfresh,
    MapAfreshAsActive,
    // Takes no keyboard at all (on X11 no input and no WM_TAKE_FOCUS) until the window manager has
    // mapped it, restored or new, and so is not focused as it is mapped; asked just before the map.
    TakeNoKeyboardUntilMapped,
    // A new window mapped for the first time, with the keyboard or without.
    Show,
    ShowAsActive,
    Raise,
    Activate,
    // Activates the window as of this moment, for a turn to the program that the user has just made.
    ActivateAsOfNow,
    // Activates the window for the launch that the startup id in `text` names; a plain activation
    // where the id carries no time.
    ActivateForLaunch,
    // Hands the toolkit the activation token in `text` for the window's next activation.
    HandActivationToken,
    AskForAttention,
    StopAskingForAttention,
    // Above the other windows (_NET_WM_STATE_ABOVE), asked of the window manager once it is mapped.
    KeepAbove,
    // To the workspace that the user is on, unless it is there or on every one.
    MoveToUsersWorkspace,
    // Moves the window's frame to the top-left corner of `area`.
    Place,
};

struct WindowRequest {
    WindowAction action;
    ProgramWindow window;
    std::string text;
    ScreenArea area;

    friend bool operator==(const WindowRequest&, const WindowRequest&) = default;
};

using WindowRequests = std::vector<WindowRequest>;

}  // namespace varnock
