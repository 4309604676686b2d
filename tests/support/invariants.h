#pragma once

#include "board/event_board.h"

#include <string>

namespace varnock::testing {

// What the rules guarantee of any board they produce, whatever the commands, ticks and clock did.
// Returns an empty text when all hold, otherwise what broke.
std::string brokenInvariant(const EventBoard& board);

}  // namespace varnock::testing
