#pragma once

#include "board/event_board.h"

#include <string>

namespace varnock {

// A machine that suspends while it is left alone would sleep through an alarm: while a row counts
// down, the desktop is asked not to suspend when idle, for the reason this gives.

// What the desktop shows as the reason, naming the running row that rings first ("Event 3 rings at
// 12:05"), the lowest of those that ring together; empty when no row runs (a set, stopped, cleared
// or expired row counts for nothing).
std::string keepAwakeReason(const EventBoard& board);

}  // namespace varnock
