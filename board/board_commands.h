#pragma once

#include "board/clock.h"
#include "board/effects.h"
#include "board/event_board.h"

#include <string>

namespace varnock {

// What the user's clicks do to the board; apply() (board/input.h) is the way in. Row commands take
// the row index 0 to 9 and throw std::out_of_range for any other. Those the user gives say in the
// effects' outcome what they did.

void toggleSetting(EventBoard& board, int k, const Clock& clock, Effects& effects);
void durationChanged(EventBoard& board, int k, const Clock& clock);

// Gives durationValue a value from 0 to 1440; a different value runs durationChanged at once,
// the same value runs nothing. Throws std::out_of_range for a value outside 0 to 1440.
void setDurationValue(EventBoard& board, int k, int value, const Clock& clock);

// The user moved the duration control: as setDurationValue, and a step that moved nothing at either
// end of its range says so.
void moveDuration(EventBoard& board, int k, int value, const Clock& clock, Effects& effects);
// The user typed text on the duration control: a minute count from 1 to 1440 sets it (leading zeros
// and surrounding spaces aside); anything else leaves it as it was, and the outcome says why.
void typeDuration(EventBoard& board, int k, const std::string& text, const Clock& clock, Effects& effects);

void startStop(EventBoard& board, int k, const Clock& clock, Effects& effects);
void clearRow(EventBoard& board, int k, const Clock& clock, Effects& effects);

void openDescription(EventBoard& board, int k);
// The texts as the user types them into the open editor; the row takes them only on applyDescription.
void editDescription(EventBoard& board, std::string shortText, std::string expandedText);
void applyDescription(EventBoard& board);
void closeDescription(EventBoard& board);

void hideMain(EventBoard& board);
// The desktop minimized or restored the main window (from its task-bar entry, say): the board follows,
// so that "Hide" and the next expiry act on the window as it really is.
void windowStateChanged(EventBoard& board, WindowState state);

// Both end the alarm: no further sound is asked for, and the one playing stops. A main window that an
// expiry brought back is shown again, whatever the desktop did to it meanwhile.
void acknowledgeAlarm(EventBoard& board, Effects& effects);
void cancelAlarm(EventBoard& board, const Clock& clock, Effects& effects);

}  // namespace varnock
