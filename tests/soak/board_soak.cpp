// board-soak: seven days of countdown and blink ticks on a fake clock, with all ten rows going round
// set, start, stop, expire, acknowledge or cancel, and clear. Checks the board's invariants after
// every tick, that every row keeps going round, and that the board's memory does not grow.
#include "board/input.h"
#include "support/fake_clock.h"
#include "support/invariants.h"

#include <chrono>
#include <cstdio>
#include <malloc.h>

using namespace varnock;

namespace {

constexpr long kDays = 7;
constexpr long kCycle = 420;  // seconds in one row's round

// One second of a row's round, by the second of the round it is in.
void driveRow(EventBoard& board, int k, long second, long round, const Clock& clock)
{
    EventRow& row = board.rows[k];
    switch (second) {
    case 0:
        apply(board, ClearRow{k}, clock);
        apply(board, ToggleSetting{k}, clock);
        break;
    case 1: apply(board, MoveDuration{k, kNoDuration - (2 + k % 3)}, clock); break;  // two to four minutes
    case 3: apply(board, StartStop{k}, clock); break;                                // start
    case 60: apply(board, StartStop{k}, clock); break;                               // stop, whole minutes kept
    case 62: apply(board, StartStop{k}, clock); break;                               // start again
    case kCycle - 5:
        if (row.buttonColour == CellColour::Red) {
            apply(board, StartStop{k}, clock);  // stop the expired row
        }
        break;
    case kCycle - 3: apply(board, ClearRow{k}, clock); break;
    default:
        if (board.alarmNotice.open && board.alarmNotice.row == k && second % 7 == 0) {
            if ((round + k) % 2 == 0) {
                apply(board, AcknowledgeAlarm{}, clock);
            } else {
                apply(board, CancelAlarm{}, clock);
            }
        }
    }
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

}  // namespace

int main()
{
    const auto started = std::chrono::steady_clock::now();
    EventBoard board;
    testing::FakeClock clock(dayNumberOf({2026, 12, 22, 0, 0, 0.0}));
    long countdowns = 0;
    long blinks = 0;
    long expiries = 0;
    long soundRequests = 0;
    std::size_t heapAfterFirstDay = 0;

    for (long t = 0; t < kDays * 86400L; ++t) {
        for (int k = 0; k < kRowCount; ++k) {
            const long local = t + 41 * k;
            driveRow(board, k, local % kCycle, local / kCycle, clock);
        }
        const Effects effects = apply(board, CountdownTick{}, clock);
        ++countdowns;
        expiries += effects.alarmRang.has_value();
        soundRequests += effects.playSound;
        apply(board, BlinkTick{}, clock);
        if (board.alarmNotice.open) {
            apply(board, FlashTick{}, clock);
        }
        clock.advanceMicros(500'000);
        apply(board, BlinkTick{}, clock);
        blinks += 2;
        clock.advanceMicros(500'000);

        const std::string broken = testing::brokenInvariant(board);
        if (!broken.empty()) {
            std::printf("second %ld: %s\n", t, broken.c_str());
            std::printf("0 passed, 1 failed\n");
            return 1;
        }
        if (t == 86400L - 1) {
            heapAfterFirstDay = heapInUse();
        }
    }
    const std::size_t heapAtEnd = heapInUse();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%ld countdown ticks and %ld blink ticks (seven days) in %.1f s\n", countdowns, blinks, seconds);
    std::printf("alarms raised: %ld, sound requests: %ld\n", expiries, soundRequests);
    std::printf("heap in use after the first day: %zu bytes, after the seventh: %zu bytes\n", heapAfterFirstDay,
                heapAtEnd);

    // Each row goes round every seven minutes and expires once a round: about 14,400 alarms a row.
    const long rounds = kDays * 86400L / kCycle;
    const bool allRang = expiries >= rounds * kRowCount * 9 / 10;
    const bool steady = heapAtEnd <= heapAfterFirstDay + 4096;
    int failed = 0;
    if (!allRang) {
        std::printf("expected about %ld alarms, saw %ld\n", rounds * kRowCount, expiries);
        ++failed;
    }
    if (!steady) {
        std::printf("the heap grew by %zu bytes\n", heapAtEnd - heapAfterFirstDay);
        ++failed;
    }
    std::printf("%d passed, %d failed\n", 2 - failed, failed);
    return failed == 0 ? 0 : 1;
}
