#include "window_policy/desktop_habits.h"

#include <algorithm>
#include <array>

namespace varnock {

namespace {

using enum Desktop;
using enum Habit;

// Wayland keeps a program's windows from it: each compositor tried has all three of these.
constexpr std::string_view kUnreported =
    "Wayland has no minimized state that a client can read, nor a request to restore one: a window is "
    "known to be minimized only by no longer being drawn (no frame callbacks), and comes back only when "
    "it is mapped afresh";
constexpr std::string_view kChild =
    "a toplevel of its own is stacked as the compositor likes, under the board after a click on it; the "
    "alarm dialog is the board's transient child there";
constexpr std::string_view kToken =
    "xdg-activation: a request without a token from a launcher, the notification service or a window "
    "that has the focus is refused or only marks the window";

constexpr std::array kTable{
    HabitSeen{GnomeWayland, MinimizeUnreported, kUnreported},
    HabitSeen{GnomeWayland, DialogAboveOnlyAsChild, kChild},
    HabitSeen{GnomeWayland, ActivatesOnlyWithToken,
              "mutter 43; GNOME Shell hands a launch only a startup id, which mutter takes for a token"},
    HabitSeen{KwinWayland, MinimizeUnreported, kUnreported},
    HabitSeen{KwinWayland, DialogAboveOnlyAsChild, kChild},
    HabitSeen{KwinWayland, ActivatesOnlyWithToken,
              "kwin 5.27 leaves the board where it is for a start from a terminal, which has no token"},
    HabitSeen{Sway, MinimizeUnreported, kUnreported},
    HabitSeen{Sway, DialogAboveOnlyAsChild, kChild},
    HabitSeen{Sway, ActivatesOnlyWithToken, kToken},
    HabitSeen{UnknownWayland, MinimizeUnreported, kUnreported},
    HabitSeen{UnknownWayland, DialogAboveOnlyAsChild, kChild},
    HabitSeen{UnknownWayland, ActivatesOnlyWithToken, kToken},
    HabitSeen{GnomeX11, RestoresOnlyByActivating,
              "mutter 43 keeps a minimized window mapped and ignores a map, _NET_WM_STATE_HIDDEN taken away "
              "and WM_CHANGE_STATE; _NET_ACTIVE_WINDOW restores it, granted as of the user's last input in the "
              "window only if the user has done nothing in another program since"},
    HabitSeen{Unknown, RestoresOnlyByActivating,
              "as mutter, in case: the activation is asked only while the window is still iconic"},
    HabitSeen{Openbox, MapsBackAsActivation,
              "openbox 3.6 activates a window that Qt maps again to restore it, and restores it quietly "
              "when _NET_WM_STATE_HIDDEN is taken away first"},
    HabitSeen{Unknown, MapsBackAsActivation,
              "as openbox, in case: a window manager that ignores the request restores the window on the map"},
    HabitSeen{Openbox, FlashOutlivesWindow,
              "openbox 3.6, Debian's, crashes when a window that it flashes for attention, or stopped "
              "flashing less than a flash ago, goes away: the alarm asks for attention on the board"},
    HabitSeen{Unknown, FlashOutlivesWindow, "as openbox, in case: the board is there for as long as the program runs"},
};

}  // namespace

std::span<const HabitSeen> habitsSeen()
{
    return kTable;
}

bool hasHabit(Desktop desktop, Habit habit)
{
    return std::ranges::any_of(kTable, [&](const HabitSeen& h) { return h.desktop == desktop && h.habit == habit; });
}

std::string_view desktopName(Desktop desktop)
{
    switch (desktop) {
    case GnomeX11: return "gnome-x11";
    case GnomeWayland: return "gnome-wayland";
    case KwinX11: return "kwin-x11";
    case KwinWayland: return "kwin-wayland";
    case Xfwm4: return "xfwm4";
    case Openbox: return "openbox";
    case Sway: return "sway";
    case Unknown: return "unknown";
    case UnknownWayland: return "unknown-wayland";
    }
    return "unknown";
}

}  // namespace varnock
