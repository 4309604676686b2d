#pragma once

#include "board/clock.h"
#include "board/event_board.h"

#include <string>

namespace varnock {

// What the user's clicks do to the board. Row commands take the row index 0 to 9 and throw
// std::out_of_range for any other.

void toggleSetting(EventBoard& board, int k, const Clock& clock);
void durationChanged(EventBoard& board, int k, const Clock& clock);

// Gives durationValue a value from 0 to 1440; a different value runs durationChanged at once,
// the same value runs nothing. Throws std::out_of_range for a value outside 0 to 1440.
void setDurationValue(EventBoard& board, int k, int value, const Clock& clock);

void startStop(EventBoard& board, int k, const Clock& clock);
void clearRow(EventBoard& board, int k, const Clock& clock);

void openDescription(EventBoard& board, int k);
void applyDescription(EventBoard& board);
void closeDescription(EventBoard& board);

void hideMain(EventBoard& board);

void acknowledgeAlarm(EventBoard& board);
void cancelAlarm(EventBoard& board, const Clock& clock);

// "Event # 3" for row 2.
std::string eventNumberText(int k);

}  // namespace varnock
