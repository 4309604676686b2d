#include "board/input.h"
#include "board/needed_ticks.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace varnock {
namespace {

using testing::FakeClock;

void setMinutes(EventBoard& board, int k, int minutes, const Clock& clock)
{
    apply(board, ToggleSetting{k}, clock);
    apply(board, MoveDuration{k, kNoDuration - minutes}, clock);
}

// The road of one row, and what each state needs.
TEST(NeededTicks, FollowTheRoadOfOneAlarm)
{
    FakeClock clock(46378.5);
    EventBoard board;
    EXPECT_EQ(neededTicks(board), (NeededTicks{false, false})) << "ten free rows";

    setMinutes(board, 2, 2, clock);
    EXPECT_EQ(neededTicks(board), (NeededTicks{true, false})) << "set, not started: it expires too";
    apply(board, StartStop{2}, clock);
    EXPECT_EQ(neededTicks(board), (NeededTicks{true, false})) << "started, still the minute count";
    clock.advanceSeconds(30);
    apply(board, CountdownTick{}, clock);
    EXPECT_EQ(board.rows[2].remainingText, "00:01:30");
    EXPECT_EQ(neededTicks(board), (NeededTicks{true, false})) << "counting down";
    clock.advanceSeconds(40);
    apply(board, CountdownTick{}, clock);
    EXPECT_EQ(neededTicks(board), (NeededTicks{true, true})) << "its last minute";
    apply(board, BlinkTick{}, clock);
    ASSERT_TRUE(board.rows[2].remainingBold);
    clock.advanceSeconds(51);
    apply(board, CountdownTick{}, clock);
    ASSERT_EQ(board.rows[2].remainingText, kExpiredText);
    EXPECT_EQ(neededTicks(board), (NeededTicks{true, true})) << "expired, the alarm pending";
    apply(board, AcknowledgeAlarm{}, clock);
    EXPECT_EQ(neededTicks(board), (NeededTicks{false, true})) << "expired and acknowledged: it flashes";

    apply(board, ToggleSetting{2}, clock);  // the remaining cell turns yellow: the flash stops
    EXPECT_EQ(neededTicks(board), (NeededTicks{false, false}));
    apply(board, ToggleSetting{2}, clock);
    EXPECT_EQ(neededTicks(board), (NeededTicks{false, true})) << "back to the button face: it flashes again";

    apply(board, StartStop{2}, clock);  // stop: the row is set again, from its whole minutes (none)
    apply(board, ClearRow{2}, clock);
    EXPECT_EQ(neededTicks(board), (NeededTicks{false, false}));
}

TEST(NeededTicks, AStartedExpiredRowAndABoldRowWithTimeLeft)
{
    FakeClock clock(46378.5);
    EventBoard board;
    // Expired from Ready: its button is still green, and starting it counts down from the past moment.
    setMinutes(board, 0, 1, clock);
    apply(board, ToggleSetting{0}, clock);
    clock.advanceSeconds(61);
    apply(board, CountdownTick{}, clock);
    apply(board, AcknowledgeAlarm{}, clock);
    apply(board, StartStop{0}, clock);
    ASSERT_EQ(board.rows[0].remainingText, kExpiredText);
    EXPECT_TRUE(neededTicks(board).countdown);

    // A row that expired bold and runs again with time left turns regular at its first blink tick.
    EventBoard bold;
    setMinutes(bold, 1, 5, clock);
    apply(bold, StartStop{1}, clock);
    bold.rows[1].remainingBold = true;
    EXPECT_TRUE(neededTicks(bold).blink);
}

// Whatever the commands did, a tick that is said not to be needed changes nothing at any later
// moment, and a blink tick that is said to be needed does change something.
TEST(NeededTicks, ATickNotNeededChangesNothing)
{
    FakeClock clock(46378.5);
    EventBoard board;
    std::mt19937 random(14);
    int idleCountdowns = 0;
    int idleBlinks = 0;
    for (int step = 0; step < 20000; ++step) {
        const int k = static_cast<int>(random() % kRowCount);
        // What a user can give at the controls that are enabled, and the countdown's ticks.
        std::optional<Input> input;
        switch (random() % 9) {
        case 0: input = ToggleSetting{k}; break;
        case 1:
            if (board.rows[k].durationEnabled) {
                input = MoveDuration{k, kNoDuration - 1 - static_cast<int>(random() % 3)};
            }
            break;
        case 2:
            if (board.rows[k].buttonEnabled) {
                input = StartStop{k};
            }
            break;
        case 3:
            if (board.rows[k].clearEnabled) {
                input = ClearRow{k};
            }
            break;
        case 4:
            if (board.alarmNotice.open) {
                input = random() % 2 ? Input{AcknowledgeAlarm{}} : Input{CancelAlarm{}};
            }
            break;
        case 5: input = BlinkTick{}; break;
        default: clock.advanceSeconds(static_cast<double>(random() % 40)); input = CountdownTick{};
        }
        if (input) {
            apply(board, *input, clock);
        }

        const NeededTicks needed = neededTicks(board);
        EventBoard later = board;
        apply(later, BlinkTick{}, clock);
        ASSERT_EQ(needed.blink, later != board) << "step " << step;
        idleBlinks += !needed.blink;
        if (!needed.countdown) {
            ++idleCountdowns;
            for (double wait : {1.0, 61.0, 86400.0}) {
                FakeClock then(clock.now() + wait / 86400.0);
                EventBoard ticked = board;
                const Effects effects = apply(ticked, CountdownTick{}, then);
                ASSERT_EQ(ticked, board) << "step " << step << ", " << wait << " s later";
                ASSERT_FALSE(effects.playSound) << "step " << step;
            }
        }
    }
    // The walk reached both kinds of idle state often enough to mean something.
    EXPECT_GT(idleCountdowns, 100);
    EXPECT_GT(idleBlinks, 1000);
}

}  // namespace
}  // namespace varnock
