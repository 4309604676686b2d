#include "board/needed_ticks.h"

#include "board/ticks.h"

namespace varnock {

NeededTicks neededTicks(const EventBoard& board)
{
    NeededTicks needed;
    needed.countdown = board.alarmPending;
    for (const EventRow& row : board.rows) {
        needed.countdown = needed.countdown || isArmed(row) || isRunning(row);
    }
    // The blink tick reads nothing but the board, so it can change something exactly when running it
    // now would.
    EventBoard blinked = board;
    blinkTick(blinked);
    needed.blink = blinked.rows != board.rows;
    return needed;
}

}  // namespace varnock
