#pragma once

#include "board/clock.h"
#include "board/effects.h"
#include "board/event_board.h"

namespace varnock {

// The timed rules; apply() (board/input.h) is the way in.

// Every second: counts the running rows down, expires the rows whose finish moment has passed and
// opens the alarm for them, then asks for the alarm sound while an alarm is pending.
void countdownTick(EventBoard& board, const Clock& clock, Effects& effects);

// Every half second: expired rows flash red, a running row's last minute pulses bold.
void blinkTick(EventBoard& board);

// Every 400 ms while the alarm dialog exists: its background alternates white and red, and its
// buttons show ready once the answer guard's second is over.
void flashTick(EventBoard& board, const Clock& clock);

}  // namespace varnock
