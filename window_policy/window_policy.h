#pragma once

// Which window the user is brought to, when, and with or without the keyboard. The shell asks with
// what happened (the board's window state changed, an alarm rang, the desktop asked for the board,
// the desktop said it minimized a window), and the policy answers with the requests to make of the
// window system, after the desktop's habits (desktop_habits.h). It decides; desktop/ carries out.

#include "board/event_board.h"
#include "window_policy/desktop_habits.h"
#include "window_policy/screen_area.h"
#include "window_policy/window_requests.h"

#include <optional>
#include <string>

namespace varnock {

// One of the program's windows, as the window system shows it at the moment of asking.
struct WindowSeen {
    bool shown = false;      // the program has it on the screen (a dialog only while it is open)
    bool minimized = false;  // as the desktop last said (never said on Wayland)
    bool drawn = false;      // the window system draws it
    bool active = false;     // it has the keyboard
    // Its frame on the screen; for a dialog not yet mapped, where it asks to go.
    ScreenArea frame;
};

struct WindowsSeen {
    WindowSeen board;
    WindowSeen alarmDialog;
    WindowSeen descriptionDialog;
    // One of the program's windows has the keyboard: the user is in the program, and keys typed now
    // are meant for it.
    bool userInProgram = false;
    ScreenArea available;   // the screen's, less the desktop's panels
    ScreenArea boardCells;  // the cells of the board's rows that say which row is which and how it stands
};

// What an input did that the windows show beyond their contents.
struct BoardShown {
    std::optional<WindowState> boardState;  // the board's window state changed to this
    bool alarmRang = false;                 // an expiry opened the alarm dialog or rewrote it
    bool alarmAnswered = false;             // the alarm dialog goes

    bool any() const { return boardState || alarmRang || alarmAnswered; }
};

// What the desktop gave with its request for the board: either may be empty.
struct Activation {
    std::string token;      // from a launcher or the notification service (xdg-activation)
    std::string startupId;  // from a launcher (DESKTOP_STARTUP_ID)
};

// What the program does about a minimize (or its undoing) that the desktop reports.
enum class MinimizeAnswer {
    Nothing,
    Follow,    // the board's window state follows the window's
    UndoSoon,  // asks again once the state change that reported it has run its course
    Undo,      // brings the window back
};

class WindowPolicy {
public:
    explicit WindowPolicy(Desktop desktop)
        : desktop_(desktop)
    {}

    Desktop desktop() const { return desktop_; }

    // What the alarm dialog is made: the board's transient child, a dialog of the program (on X11
    // transient for its leader window) or a window of its own. Either of the last two keeps its
    // task-bar entry.
    enum class AlarmWindow { BoardsChild, Dialog, OwnWindow };
    AlarmWindow alarmWindow() const;

    // What an input did, as it is shown: after the windows show the board's fields (a new alarm
    // dialog made but not yet mapped), before a dialog that closed goes.
    WindowRequests show(const BoardShown& shown, const WindowsSeen& seen);

    // The desktop asks for the board (a second start, a click on the notification), once the board's
    // window state is back to Normal: the alarm dialog, if there is one, or else the board, forward
    // with the keyboard.
    WindowRequests bringForward(const Activation& activation, const WindowsSeen& seen) const;

    // A click on a description cell while the description dialog is open: the user asks for it again.
    WindowRequests askedForDescriptionDialog(const WindowsSeen& seen) const;

    // The desktop reports that the board or the description dialog was minimized or restored.
    MinimizeAnswer minimizeReported(ProgramWindow window, bool minimized, const EventBoard& board) const;
    // The same a moment later (UndoSoon): whether the window is still minimized.
    MinimizeAnswer minimizeStill(ProgramWindow window, bool minimized, const EventBoard& board) const;

    // The board got the keyboard: whether that is the board back from a minimize that the desktop did
    // not report.
    bool activationRestoresBoard(const EventBoard& board) const;
    // The board got the keyboard (Alt+Tab, its task-bar entry, a click in it): the user turns to the
    // program, and an alarm that waits unseen is what the user turns to.
    WindowRequests boardActivated(const WindowsSeen& seen) const;
    // The alarm dialog got the keyboard: the user has seen the alarm.
    void alarmDialogActivated() { alarmUnseen_ = false; }

private:
    bool has(Habit habit) const { return hasHabit(desktop_, habit); }
    void mapWithoutKeyboard(ProgramWindow window, WindowRequests& out) const;
    void boardState(WindowState state, const WindowsSeen& seen, WindowRequests& out) const;
    void alarmRang(const WindowsSeen& seen, WindowRequests& out);
    void place(const WindowsSeen& seen, WindowRequests& out) const;
    void mapBoardAfresh(bool activate, const WindowsSeen& seen, WindowRequests& out) const;
    void mapAlarmDialogAfresh(bool activate, WindowRequests& out) const;
    bool undrawnUnreported(const WindowSeen& window) const;
    bool alarmDialogAloneUndrawn(const WindowsSeen& seen) const;

    Desktop desktop_;
    // The alarm rang, or rang again, while the user was in another program, and the user has not been
    // in its dialog since.
    bool alarmUnseen_ = false;
};

}  // namespace varnock
