#pragma once

#include "board/event_board.h"

namespace varnock {

// Which timed rules can change the board from its present state. A rule that cannot need not run:
// its timer may sleep until a command changes the board, and nothing on the screen shows the
// difference.
struct NeededTicks {
    // The countdown tick: while a row runs (its text is recomputed), holds a time that can expire, or
    // an alarm is pending (the sound repeats).
    bool countdown = false;
    // The blink tick: while a row flashes (expired) or pulses (its last minute), or a running row is
    // still bold from an earlier phase.
    bool blink = false;

    friend bool operator==(const NeededTicks&, const NeededTicks&) = default;
};

NeededTicks neededTicks(const EventBoard& board);

}  // namespace varnock
