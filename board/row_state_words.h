#pragma once

#include "board/event_board.h"

#include <string>

namespace varnock {

// What a screen reader says of a row beyond the texts on the screen, where the screen shows it only
// by colour.

// What a press of the row's button does: "start" or "stop".
std::string startStopAction(const EventRow& row);

// The row's situation as its remaining-time cell has it: "" for a free row, "setting", "ready",
// "setting, ready", "running", "last minute" or "expired".
std::string remainingState(const EventRow& row);

// The duration a durationValue stands for: "no duration", "1 minute", "90 minutes".
std::string durationWords(int durationValue);

}  // namespace varnock
