#include "board/needed_ticks.h"

#include "board/ticks.h"

namespace varnock {

NeededTicks neededTicks(const EventBoard& board)
{
    NeededTicks needed;
    needed.countdown = board.alarmPending;
    for (const EventRow& row : board.rows) {
        const bool armed = !row.remainingText.empty() && row.remainingText != kExpiredText;
        needed.countdown = needed.countdown || armed || row.remainingColour == CellColour::Green;
    }
    // The blink tick reads nothing but the board, so it can change something exactly when running it
    // now would.
    EventBoard blinked = board;
    blinkTick(blinked);
    needed.blink = blinked.rows != board.rows;
    return needed;
}

}  // namespace varnock
