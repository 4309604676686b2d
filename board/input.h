#pragma once

// Everything that can change the board, as one closed set: the user's commands, what the desktop
// says of the main window, and the three timed rules. apply() runs one of them and hands back what
// it did beyond the board's fields, for the shell to carry out.

#include "board/answer_guard.h"
#include "board/clock.h"
#include "board/effects.h"
#include "board/event_board.h"

#include <string>
#include <variant>

namespace varnock {

// A click on a row's remaining-time cell.
struct ToggleSetting {
    int row = 0;
};
// The user moved a row's spin control to a value from 0 to 1440.
struct MoveDuration {
    int row = 0;
    int value = kNoDuration;
};
// The user typed or pasted text on a row's duration control: a minute count from 1 to 1440 sets
// it, anything else is refused.
struct TypeDuration {
    int row = 0;
    std::string text;
};
// A click on a row's button.
struct StartStop {
    int row = 0;
};
// A click on a row's Clear cell.
struct ClearRow {
    int row = 0;
};
// A click on a row's description cell.
struct OpenDescription {
    int row = 0;
};
// The texts as the user types them into the open description dialog.
struct EditDescription {
    std::string shortText;
    std::string expandedText;
};
struct ApplyDescription {};  // "OK"
struct CloseDescription {};  // "Cancel", or the dialog's close box
struct HideMain {};          // "Hide"
// The desktop minimized or restored the main window itself (from its task-bar entry, say).
struct WindowStateChanged {
    WindowState state = WindowState::Normal;
};
struct AcknowledgeAlarm {};  // the alarm's close box, a screen reader's press of "Acknowledge"
struct CancelAlarm {};       // a screen reader's press of the alarm's "Cancel"
// A key pressed in the alarm dialog, the answer key on a button or any other (board/answer_guard.h).
struct AlarmKey {
    AlarmButton button = AlarmButton::None;
};
// A click on one of the alarm's buttons, which the answer guard may hold back.
struct AlarmClick {
    AlarmButton button = AlarmButton::Acknowledge;
};
// The alarm dialog's window mapped (again), with the keyboard in another program or in this one.
struct AlarmShown {
    bool keyboardFromElsewhere = false;
};
struct AlarmTurnedTo {};  // a click in the alarm dialog, or the dialog lost the keyboard
struct CountdownTick {};  // every second
struct BlinkTick {};      // every half second
struct FlashTick {};      // every 400 ms while the alarm dialog is open

using Input =
    std::variant<ToggleSetting, MoveDuration, TypeDuration, StartStop, ClearRow, OpenDescription, EditDescription,
                 ApplyDescription, CloseDescription, HideMain, WindowStateChanged, AcknowledgeAlarm, CancelAlarm,
                 CountdownTick, BlinkTick, FlashTick, AlarmKey, AlarmClick, AlarmShown, AlarmTurnedTo>;

// Runs the input's rule on the board and says what it did. A row index outside 0 to 9, or a duration
// value outside 0 to 1440, throws std::out_of_range and leaves the board as it was before the rule
// wrote to it.
Effects apply(EventBoard& board, const Input& input, const Clock& clock);

}  // namespace varnock
