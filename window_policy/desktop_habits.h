#pragma once

// What each desktop does with a program's windows, as it was seen: one table, each entry a habit of
// one desktop, with where it was seen and why it matters. The window policy asks it and nothing else
// about the desktop it runs on.

namespace varnock {

// The desktops told apart. Any other is Unknown (X11, or the tests' offscreen platform) or
// UnknownWayland, which have every habit that a desktop of their kind was seen to have.
enum class Desktop {
    GnomeX11,      // GNOME Shell 43 as the X11 window manager (mutter)
    GnomeWayland,  // GNOME Shell 43, the compositor
    KwinX11,       // kwin_x11 5.27, alone or under Plasma's shell
    KwinWayland,   // kwin_wayland 5.27
    Xfwm4,
    Openbox,
    Sway,
    Unknown,
    UnknownWayland,
};

enum class Habit {
    // It tells a program neither that its window was minimized nor that it came back, and lets no
    // program restore a minimized window: only map it afresh.
    MinimizeUnreported,
    // A window stays above the board only as the board's transient child.
    DialogAboveOnlyAsChild,
    // It activates a window only with a token that a launcher or the notification service handed over.
    ActivatesOnlyWithToken,
    // It restores a minimized window only as it activates it.
    RestoresOnlyByActivating,
    // It takes the map that brings a minimized window back for a request to activate it, unless it was
    // asked first to restore the window (its hidden state taken away).
    MapsBackAsActivation,
    // It crashes when a window that it flashes for attention closes.
    FlashOutlivesWindow,
    // It stacks a window mapped without the keyboard below the focused window.
    StacksQuietMapBelow,
    // It shows a window over a fullscreen one that keeps the keyboard only while it is above the others.
    AboveOverFullscreen,
    // It minimizes a dialog with its group: Qt makes a dialog without a parent transient for the
    // program's leader window, and so for each of its windows.
    MinimizesDialogWithGroup,
    // It keeps a window on the workspace where it was mapped, and its task switcher leads there.
    KeepsWindowsOnTheirWorkspace,
    // It places every window itself: a program cannot say where its window goes.
    PlacesWindowsItself,
    // It gives the keyboard to a window that it restores or takes in, however old the window's last
    // user time, unless the window takes no input at all (ICCCM's input model).
    FocusesWhatItMaps,
};

// Whether the table has that habit for that desktop.
bool hasHabit(Desktop desktop, Habit habit);

}  // namespace varnock
