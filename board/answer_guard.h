#pragma once

// The alarm's answer guard. An alarm comes at a moment of its own, often while the user is typing or
// clicking in the description dialog, which it opens over, or in another program: a Space or a click
// already on its way must never answer an alarm not yet seen. So for a second after the alarm shows
// (it opens, is rewritten by a later expiry, maps again) its buttons take no key and no click, and a
// key in that second starts it again: typing on without looking never answers. About the second
// that browsers give their security prompts.
//
// Where the alarm took the keyboard from another program (a Wayland compositor gives a new window
// the keyboard whatever it asks), a key in that second is typing meant for that program: keys then
// wait until the user turns to the alarm (a click in it, or leaving it and coming back). Where it
// took the keyboard from the program's own window, a user who stops, looks and presses again
// answers it. Either way a press that the guard holds back tells the user once what to do, and the
// dialog shows its buttons as not ready while they take nothing. A screen reader's press action and
// the close box are no accident and are never held back.

#include "board/clock.h"
#include "board/effects.h"
#include "board/event_board.h"

namespace varnock {

inline constexpr double kAnswerGuardSeconds = 1.0;

enum class AlarmButton { None, Acknowledge, Cancel };

// The alarm showed: it opened or was rewritten (the expiry rule calls this), or the desktop mapped
// its window again. keyboardFromElsewhere: another program had the keyboard when it did.
void guardAnswers(AlarmNotice& notice, const Clock& clock);
void alarmShown(EventBoard& board, bool keyboardFromElsewhere, const Clock& clock);

// A key pressed in the alarm dialog: the answer key (Space) on one of its buttons, or any other key
// (AlarmButton::None), which answers nothing but starts the guard again.
void alarmKey(EventBoard& board, AlarmButton button, const Clock& clock, Effects& effects);
// A click on one of its buttons.
void alarmClick(EventBoard& board, AlarmButton button, const Clock& clock, Effects& effects);
// The user turned to the dialog: a click in it, or it lost the keyboard (so that coming back is the
// user's own doing). Keys count again.
void alarmTurnedTo(EventBoard& board, const Clock& clock);

// Ends the guard once its second has passed (the flash tick runs it while the dialog is open).
void guardTick(AlarmNotice& notice, const Clock& clock);

}  // namespace varnock
