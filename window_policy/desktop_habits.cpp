/*
 * Answers whether a desktop has a given window-handling habit, from a constant table of
 * observations. Each row pairs one desktop with one habit and carries the evidence as text, so a
 * behaviour and the reason for working round it stay side by side. The lookup matches both
 * enumerators exactly and falls back on nothing: what is assumed of an unrecognised desktop is
 * written out in rows of its own, under Unknown for X11 and UnknownWayland for Wayland. The table
 * is built at compile time and never changes, so a query needs no set-up and gives the same answer
 * throughout a run.
 */
#include "window_policy/desktop_habits.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace varnock {

namespace {

using enum Desktop;
using enum Habit;

// One observation. A desktop with several habits has several rows, and a habit shared by several
// desktops is repeated for each, so that each pair can have its own evidence.
struct HabitSeen {
    Desktop desktop;
    Habit habit;
    // A view, not a copy: the text must outlive the table, which the string literals used here do.
    // The lookup does not compare it, so rewording it changes no answer.
    std::string_view seen;  // where and how it was seen, and what the program does about it
};

// Wayland keeps a program's windows from it: each compositor tried has all three of these.
constexpr std::string_view kUnreported =
    "Wayland has no minimized state that a client can read, nor a request to restore one: a window is "
    "known to be minimized only by no longer being drawn (no frame callbacks), and comes back only when "
    "it is mapped afresh";
// Shared by the rows of all four Wayland desktops, as is kPlaces, so the wording has to stay true
// of each of them. A compositor that differs needs a text of its own in its row.
constexpr std::string_view kChild =
    "a toplevel of its own is stacked as the compositor likes, under the board after a click on it; the "
    "alarm dialog is the board's transient child there";
constexpr std::string_view kPlaces =
    "xdg-shell has no position for a toplevel: the compositor places it (GNOME centres a transient "
    "dialog on its parent)";
// Used for Sway and UnknownWayland only; the GNOME and KWin rows for the same habit say what was
// seen on those two instead.
constexpr std::string_view kToken =
    "xdg-activation: a request without a token from a launcher, the notification service or a window "
    "that has the focus is refused or only marks the window";

// std::array takes its element type and its length from the rows, which is why each one names
// HabitSeen: a bare braced list would give nothing to deduce from, and a new row needs no count
// changed. Order carries no meaning. A habit seen on a known desktop holds for Unknown only if it
// has an Unknown row too: RestoresOnlyByActivating has one, while AboveOverFullscreen and
// FocusesWhatItMaps are listed just for the desktops where they were seen.
constexpr std::array kTable{
    HabitSeen{GnomeWayland, MinimizeUnreported, kUnreported},
    HabitSeen{GnomeWayland, DialogAboveOnlyAsChild, kChild},
    HabitSeen{GnomeWayland, PlacesWindowsItself, kPlaces},
    HabitSeen{GnomeWayland, ActivatesOnlyWithToken,
              "mutter 43; GNOME Shell hands a launch only a startup id, which mutter takes for a token"},
    HabitSeen{KwinWayland, MinimizeUnreported, kUnreported},
    HabitSeen{KwinWayland, DialogAboveOnlyAsChild, kChild},
    HabitSeen{KwinWayland, PlacesWindowsItself, kPlaces},
    HabitSeen{KwinWayland, ActivatesOnlyWithToken,
              "kwin 5.27 leaves the board where it is for a start from a terminal, which has no token"},
    HabitSeen{Sway, MinimizeUnreported, kUnreported},
    HabitSeen{Sway, DialogAboveOnlyAsChild, kChild},
    HabitSeen{Sway, PlacesWindowsItself, kPlaces},
    HabitSeen{Sway, ActivatesOnlyWithToken, kToken},
    HabitSeen{UnknownWayland, MinimizeUnreported, kUnreported},
    HabitSeen{UnknownWayland, DialogAboveOnlyAsChild, kChild},
    HabitSeen{UnknownWayland, PlacesWindowsItself, kPlaces},
    HabitSeen{UnknownWayland, ActivatesOnlyWithToken, kToken},
    HabitSeen{GnomeX11, RestoresOnlyByActivating,
              "mutter 43 keeps a minimized window mapped and ignores a map, _NET_WM_STATE_HIDDEN taken away "
              "and WM_CHANGE_STATE; _NET_ACTIVE_WINDOW restores it, but not while the user works in another "
              "program (the board stayed iconic at an expiry after Hide): the board is withdrawn and mapped "
              "as a new window, above the others until stacked, with a user time of 0"},
    HabitSeen{Unknown, RestoresOnlyByActivating,
              "as mutter, in case: the board is mapped afresh only while it is still iconic"},
    HabitSeen{Openbox, MapsBackAsActivation,
              "openbox 3.6 activates a window that Qt maps again to restore it, and restores it quietly "
              "when _NET_WM_STATE_HIDDEN is taken away first"},
    HabitSeen{Unknown, MapsBackAsActivation,
              "as openbox, in case: a window manager that ignores the request restores the window on the map"},
    HabitSeen{Openbox, FlashOutlivesWindow,
              "openbox 3.6, Debian's, crashes when a window that it flashes for attention, or stopped "
              "flashing less than a flash ago, goes away: the alarm asks for attention on the board"},
    HabitSeen{Unknown, FlashOutlivesWindow, "as openbox, in case: the board is there for as long as the program runs"},
    HabitSeen{GnomeX11, StacksQuietMapBelow,
              "mutter 43 put the alarm dialog under the user's maximized editor, which kept the keyboard: only "
              "the banner and the sound reached the user; the alarm stays above the others (_NET_WM_STATE_ABOVE)"},
    HabitSeen{Unknown, StacksQuietMapBelow, "as mutter, in case: the alarm stays above the others"},
    HabitSeen{GnomeX11, AboveOverFullscreen,
              "mutter 43 stacks a window above the others over a fullscreen one, which keeps the keyboard"},
    HabitSeen{Xfwm4, AboveOverFullscreen,
              "xfwm4 4.18 stacks a window above the others over a fullscreen one, which keeps the keyboard; "
              "kwin 5.27 and openbox 3.6 keep the focused fullscreen window over every other"},
    HabitSeen{KwinX11, MinimizesDialogWithGroup,
              "kwin 5.27 minimized the alarm dialog with the board (Meta+PgDown, 3 of 3) and opened it on the "
              "board's desktop: the alarm is a window of its own there, transient for none"},
    HabitSeen{Unknown, MinimizesDialogWithGroup, "as kwin, in case: the alarm is a window of its own"},
    HabitSeen{GnomeX11, KeepsWindowsOnTheirWorkspace,
              "mutter 43: with the board on another workspace, Alt+Tab led there, away from the alarm; each "
              "expiry brings the board and the alarm to the workspace shown (_NET_WM_DESKTOP)"},
    HabitSeen{KwinX11, KeepsWindowsOnTheirWorkspace,
              "kwin 5.27: Alt+Tab lists the windows of the desktop shown only, and the board stayed on its own"},
    HabitSeen{Xfwm4, KeepsWindowsOnTheirWorkspace, "xfwm4 4.18: the board stayed on its workspace at an expiry"},
    HabitSeen{Openbox, KeepsWindowsOnTheirWorkspace, "openbox 3.6: the board stayed on its desktop at an expiry"},
    HabitSeen{Unknown, KeepsWindowsOnTheirWorkspace, "as every X11 window manager tried, in case"},
    HabitSeen{Xfwm4, FocusesWhatItMaps,
              "xfwm4 4.18 on its default settings (focus-stealing prevention off) gave the board the keyboard "
              "when an expiry restored it after Hide, with the user typing in another program (2 of 2), whose "
              "keys then pressed the board's Hide. A user time of 0 written on the board just before did keep "
              "the keyboard (2 of 2), but the EWMH promises that only for a window newly mapped; a window "
              "that takes no input no window manager focuses (ICCCM): each window brought back with the user "
              "elsewhere takes none until it is mapped"},
};

}  // namespace

// A pair without a row is answered with false, which covers both a habit looked for and not found
// and one not tried. For example, KwinX11 with MinimizesDialogWithGroup gives true, and Openbox
// with the same habit gives false.
bool hasHabit(Desktop desktop, Habit habit)
{
    // Both fields have to match in the same row; testing them separately would give a desktop the
    // habits of others. The scan stops at the first match, so a repeated row would not alter the
    // result.
    return std::ranges::any_of(kTable, [&](const HabitSeen& h) { return h.desktop == desktop && h.habit == habit; });
}

}  // namespace varnock
