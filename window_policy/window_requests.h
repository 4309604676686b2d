#pragma once

// What the window policy asks of the window system, one request at a time, in the order given.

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
    // still minimized, the activation as of the user's last input in it.
    ActivateIfStillMinimizedSoon,
    // Unmapped and mapped again, which is all a program can do for a window minimized on Wayland; with
    // the keyboard or without.
    MapAfresh,
    MapAfreshAsActive,
    // A new window mapped for the first time, with the keyboard or without.
    Show,
    ShowAsActive,
    Raise,
    Activate,
    // Activates the window for the launch that the startup id in `text` names; a plain activation
    // where the id carries no time.
    ActivateForLaunch,
    // Hands the toolkit the activation token in `text` for the window's next activation.
    HandActivationToken,
    AskForAttention,
    StopAskingForAttention,
};

struct WindowRequest {
    WindowAction action;
    ProgramWindow window;
    std::string text;

    friend bool operator==(const WindowRequest&, const WindowRequest&) = default;
};

using WindowRequests = std::vector<WindowRequest>;

}  // namespace varnock
