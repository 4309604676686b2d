#pragma once

#include "board/event_board.h"

namespace varnock::testing {

// The names the scenario scripts and the tests' messages give the board's values.
const char* colourName(CellColour colour);
const char* windowStateName(WindowState state);

}  // namespace varnock::testing
