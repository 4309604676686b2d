#include "window_policy/window_policy.h"

#include "window_policy/alarm_placement.h"

#include <utility>

namespace varnock {

namespace {

using enum WindowAction;
using enum ProgramWindow;

void add(WindowRequests& out, WindowAction action, ProgramWindow window, std::string text = {})
{
    out.push_back({action, window, std::move(text), {}});
}

// The alarm dialog, if it is on the screen, is what the user is to see; the board otherwise.
ProgramWindow front(const WindowsSeen& seen)
{
    return seen.alarmDialog.shown ? AlarmDialog : Board;
}

// The board raised, then the window in front above it, and that one activated.
void raiseAndActivate(ProgramWindow window, WindowRequests& out)
{
    add(out, Raise, Board);
    if (window != Board) {
        add(out, Raise, window);
    }
    add(out, Activate, window);
}

}  // namespace

WindowPolicy::AlarmWindow WindowPolicy::alarmWindow() const
{
    if (has(Habit::DialogAboveOnlyAsChild)) {
        return AlarmWindow::BoardsChild;
    }
    return has(Habit::MinimizesDialogWithGroup) ? AlarmWindow::OwnWindow : AlarmWindow::Dialog;
}

WindowRequests WindowPolicy::show(const BoardShown& shown, const WindowsSeen& seen)
{
    WindowRequests out;
    if (shown.boardState) {
        boardState(*shown.boardState, seen, out);
    } else if (shown.alarmRang && !seen.alarmDialog.shown && undrawnUnreported(seen.board)) {
        // A new alarm brings the board to the user; a later expiry only rewrites the dialog, and the
        // compositor decides what its request for attention does.
        mapBoardAfresh(seen.userInProgram, seen, out);
    } else if (shown.alarmRang && alarmDialogAloneUndrawn(seen)) {
        // The dialog alone minimized (GNOME's Super+H), the board still drawn: the expiry brings it
        // back over the board.
        mapAlarmDialogAfresh(seen.userInProgram, out);
    }
    // While the dialog still exists: a window manager is told that it asks no more.
    if (shown.alarmAnswered) {
        alarmUnseen_ = false;
        add(out, StopAskingForAttention, Board);
        if (seen.alarmDialog.shown) {
            add(out, StopAskingForAttention, AlarmDialog);
        }
    }
    if (shown.alarmRang) {
        alarmRang(seen, out);
    }
    return out;
}

void WindowPolicy::boardState(WindowState state, const WindowsSeen& seen, WindowRequests& out) const
{
    const bool unreported = has(Habit::MinimizeUnreported);
    if (state == WindowState::Minimized) {
        // A minimize that the desktop made itself is already on the screen.
        if (unreported || !seen.board.minimized) {
            add(out, Minimize, Board);
        }
        return;
    }
    if (unreported) {
        // Unless the user brought it back (it has the keyboard), it is still minimized.
        if (!seen.board.active) {
            mapBoardAfresh(seen.userInProgram, seen, out);
        }
        return;
    }
    if (!seen.board.minimized) {
        return;
    }
    // The alarm dialog goes above the board and takes the keyboard, if the user is in the program.
    // Activating the board too would not do: on X11 that waits until the board is mapped again, and
    // so would come after the dialog's. With the user elsewhere the board is not raised either: a
    // window manager may take a raise for a request to activate, which the board's last input may grant.
    const ProgramWindow shownFront = front(seen);
    if (seen.userInProgram) {
        add(out, shownFront == Board ? RestoreAsActive : Restore, Board);
        raiseAndActivate(shownFront, out);
        return;
    }
    if (has(Habit::MapsBackAsActivation)) {
        add(out, AskToRestoreQuietly, Board);
    }
    mapWithoutKeyboard(Board, out);
    add(out, Restore, Board);
    if (shownFront != Board) {
        add(out, Raise, shownFront);
    }
    if (has(Habit::RestoresOnlyByActivating)) {
        add(out, MapAfreshIfStillMinimizedSoon, Board);
    }
}

// A new alarm opens where the user still sees which row rang, and over no description that the user
// is typing.
void WindowPolicy::place(const WindowsSeen& seen, WindowRequests& out) const
{
    if (has(Habit::PlacesWindowsItself)) {
        return;
    }
    const WindowSeen& dialog = seen.alarmDialog;
    const std::optional<ScreenArea> description =
        seen.descriptionDialog.shown ? std::optional(seen.descriptionDialog.frame) : std::nullopt;
    const ScreenArea area =
        alarmDialogPlace(dialog.frame, seen.available, seen.board.frame, seen.boardCells, description);
    if (area != dialog.frame) {
        out.push_back({Place, AlarmDialog, {}, area});
    }
}

// Window managers give the alarm dialog a minimize button whatever it asks for, and nothing else would
// reach its buttons while the sound rings: every expiry brings it back, above the board. It takes the
// keyboard only from the program's own windows: typed for another program, keys would land in it unseen.
void WindowPolicy::alarmRang(const WindowsSeen& seen, WindowRequests& out)
{
    const bool activate = seen.userInProgram;
    alarmUnseen_ = !activate;
    const WindowSeen& dialog = seen.alarmDialog;
    // The alarm and the way to it are where the user is: a task switcher leads to the board. Both come
    // before the dialog is shown or raised, which puts it over the board.
    if (has(Habit::KeepsWindowsOnTheirWorkspace)) {
        add(out, MoveToUsersWorkspace, Board);
        add(out, MoveToUsersWorkspace, AlarmDialog);
    }
    if (!dialog.shown) {
        place(seen, out);
        if (!activate) {
            mapWithoutKeyboard(AlarmDialog, out);
        }
        add(out, activate ? ShowAsActive : Show, AlarmDialog);
        // Once it is mapped, as it is, without the keyboard where the user is elsewhere.
        if (has(Habit::StacksQuietMapBelow) || has(Habit::AboveOverFullscreen)) {
            add(out, KeepAbove, AlarmDialog);
        }
    } else if (dialog.minimized) {
        if (!activate) {
            if (has(Habit::MapsBackAsActivation)) {
                add(out, AskToRestoreQuietly, AlarmDialog);
            }
            mapWithoutKeyboard(AlarmDialog, out);
        }
        add(out, Restore, AlarmDialog);
    }
    add(out, Raise, AlarmDialog);
    if (activate && (!dialog.shown || dialog.minimized)) {
        add(out, Activate, AlarmDialog);
    }
    // Once an alarm, on one window: GNOME makes an "is ready" notice of each request, beside the
    // alarm's own notification.
    add(out, AskForAttention, has(Habit::FlashOutlivesWindow) ? Board : AlarmDialog);
}

WindowRequests WindowPolicy::bringForward(const Activation& activation, const WindowsSeen& seen) const
{
    WindowRequests out;
    if (undrawnUnreported(seen.board)) {
        add(out, MapAfreshAsActive, Board);
        if (seen.alarmDialog.shown) {
            add(out, MapAfreshAsActive, AlarmDialog);
        }
    } else if (alarmDialogAloneUndrawn(seen)) {
        add(out, MapAfresh, AlarmDialog);  // activated below, with the token
    }
    const ProgramWindow shownFront = front(seen);
    if (seen.alarmDialog.minimized) {
        add(out, Restore, AlarmDialog);
    }
    // GNOME Shell 43 hands a launch only a startup id, which mutter takes for a token as well.
    const std::string& token = activation.token.empty() ? activation.startupId : activation.token;
    if (!token.empty() && has(Habit::ActivatesOnlyWithToken)) {
        add(out, HandActivationToken, shownFront, token);
    }
    add(out, Raise, Board);
    if (shownFront != Board) {
        add(out, Raise, shownFront);
    }
    // On X11 the launch's time is what lets the window manager put the window over the one that the
    // user was in; a plain request would carry the time of the board's own last input.
    if (activation.startupId.empty()) {
        add(out, Activate, shownFront);
    } else {
        add(out, ActivateForLaunch, shownFront, activation.startupId);
    }
    return out;
}

// Where the desktop never reports a minimize, a description dialog that it minimized has no task-bar
// entry to come back from: a click on a description cell is the user asking for it again.
WindowRequests WindowPolicy::askedForDescriptionDialog(const WindowsSeen& seen) const
{
    WindowRequests out;
    if (undrawnUnreported(seen.descriptionDialog)) {
        add(out, MapAfreshAsActive, DescriptionDialog);
        add(out, Raise, DescriptionDialog);
        add(out, Activate, DescriptionDialog);
    }
    return out;
}

// Window managers give the description dialog a minimize button whatever it asks for; minimized, it
// would be lost (it has no task-bar entry) and under openbox take the board with it. It has no
// minimize: one is undone, and while it is open a minimize of the board that "Hide" did not ask for
// may be the dialog's, which openbox passes on to the board. Only "Hide" hides them.
MinimizeAnswer WindowPolicy::minimizeReported(ProgramWindow window, bool minimized, const EventBoard& board) const
{
    const bool undo = minimized && board.mainWindowState == WindowState::Normal;
    if (window == Board) {
        if (has(Habit::MinimizeUnreported)) {
            return MinimizeAnswer::Nothing;
        }
        return undo && board.descriptionEditor.open ? MinimizeAnswer::UndoSoon : MinimizeAnswer::Follow;
    }
    return undo ? MinimizeAnswer::UndoSoon : MinimizeAnswer::Nothing;
}

// Once the state change that reported the minimize has run its course, and only if the description
// dialog is still open and "Hide" has not come meanwhile; a board not brought back is minimized for
// the board too.
MinimizeAnswer WindowPolicy::minimizeStill(ProgramWindow window, bool minimized, const EventBoard& board) const
{
    if (!minimized) {
        return MinimizeAnswer::Nothing;
    }
    if (board.descriptionEditor.open && board.mainWindowState == WindowState::Normal) {
        return MinimizeAnswer::Undo;
    }
    return window == Board ? MinimizeAnswer::Follow : MinimizeAnswer::Nothing;
}

// Where minimizing goes unreported, a board that the program minimized and that the user has
// activated is evidently back.
bool WindowPolicy::activationRestoresBoard(const EventBoard& board) const
{
    return has(Habit::MinimizeUnreported) && board.mainWindowState == WindowState::Minimized;
}

// Desktops lead the user back to a program's last active window, and the alarm dialog, shown without
// the keyboard, never was: GNOME's Alt+Tab switches between the other program and the board, and the
// Spaces meant for the alarm press the board's focused button. An alarm that the user has been in since
// it rang is left where the user put it.
WindowRequests WindowPolicy::boardActivated(const WindowsSeen& seen) const
{
    WindowRequests out;
    const WindowSeen& dialog = seen.alarmDialog;
    if (dialog.shown && alarmUnseen_ && !dialog.active) {
        add(out, Raise, AlarmDialog);
        add(out, ActivateAsOfNow, AlarmDialog);
    }
    return out;
}

// A program cannot restore a window minimized on Wayland, only map it afresh. A compositor may hide a
// minimized window's transient children with it, and the alarm dialog is one there: it is mapped
// afresh after the board, as the new board's child, and goes above it, with the keyboard if asked.
void WindowPolicy::mapBoardAfresh(bool activate, const WindowsSeen& seen, WindowRequests& out) const
{
    const WindowAction map = activate ? MapAfreshAsActive : MapAfresh;
    add(out, map, Board);
    if (seen.alarmDialog.shown) {
        add(out, map, AlarmDialog);
    }
    if (activate) {
        raiseAndActivate(front(seen), out);
    }
}

void WindowPolicy::mapAlarmDialogAfresh(bool activate, WindowRequests& out) const
{
    add(out, activate ? MapAfreshAsActive : MapAfresh, AlarmDialog);
    add(out, Raise, AlarmDialog);
    if (activate) {
        add(out, Activate, AlarmDialog);
    }
}

// A window mapped or restored with the user in another program, where the window manager would give
// it the keyboard all the same.
void WindowPolicy::mapWithoutKeyboard(ProgramWindow window, WindowRequests& out) const
{
    if (has(Habit::FocusesWhatItMaps)) {
        add(out, TakeNoKeyboardUntilMapped, window);
    }
}

// Where the desktop never says so, a window it minimized is known by its no longer being drawn.
bool WindowPolicy::undrawnUnreported(const WindowSeen& window) const
{
    return has(Habit::MinimizeUnreported) && window.shown && !window.drawn;
}

// Only the alarm dialog is no longer drawn. Both undrawn is another workspace or a minimized board,
// which a later expiry leaves to the compositor's answer to the request for attention.
bool WindowPolicy::alarmDialogAloneUndrawn(const WindowsSeen& seen) const
{
    return undrawnUnreported(seen.alarmDialog) && !undrawnUnreported(seen.board);
}

}  // namespace varnock
