#pragma once

#include "board/event_board.h"

#include <string>

namespace varnock {

// A machine that suspends while it is left alone would sleep through an alarm: while a row counts
// down, the desktop is asked not to suspend when idle, for the reason this gives.

// A started row that has not expired yet; a stopped, cleared, set or expired one does not count.
bool countsDown(const EventRow& row);

// What the desktop shows as the reason, naming the row that rings first ("Event 3 rings at 12:05"),
// the lowest of those that ring together; empty when no row counts down.
std::string keepAwakeReason(const EventBoard& board);

}  // namespace varnock
