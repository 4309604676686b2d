#include "board/input.h"
#include "board/keep_awake.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnock {
namespace {

using testing::FakeClock;

struct Step {
    Input input;
    double secondsLater;
    std::string reason;  // empty: nothing counts down
    const char* what;
};

void setMinutes(EventBoard& board, int k, int minutes, const Clock& clock)
{
    apply(board, ToggleSetting{k}, clock);
    apply(board, MoveDuration{k, kNoDuration - minutes}, clock);
}

// The reason follows the rows that count down, naming the one that rings first, from the start of
// the first to the end of the last: a row set but not started, stopped, cleared or expired counts
// for nothing, and neither does an alarm still ringing.
TEST(KeepAwake, TheReasonNamesTheRowThatRingsFirst)
{
    FakeClock clock(46378.5);  // 12:00
    EventBoard board;
    EXPECT_EQ(keepAwakeReason(board), "") << "ten free rows";
    setMinutes(board, 2, 5, clock);
    setMinutes(board, 0, 2, clock);
    setMinutes(board, 5, 2, clock);
    setMinutes(board, 7, 30, clock);
    EXPECT_EQ(keepAwakeReason(board), "") << "set, none started";

    const std::vector<Step> steps = {
        {StartStop{2}, 0, "Event 3 rings at 12:05", "the first row started"},
        {StartStop{7}, 0, "Event 3 rings at 12:05", "a later one started beside it"},
        {StartStop{5}, 0, "Event 6 rings at 12:02", "a sooner one started"},
        {StartStop{0}, 0, "Event 1 rings at 12:02", "of two that ring together, the first row"},
        {CountdownTick{}, 30, "Event 1 rings at 12:02", "counting down"},
        {StartStop{0}, 0, "Event 6 rings at 12:02", "the first stopped: it keeps a minute, set"},
        {CountdownTick{}, 91, "Event 3 rings at 12:05", "the sooner expired, its alarm ringing"},
        {AcknowledgeAlarm{}, 0, "Event 3 rings at 12:05", "the alarm answered"},
        {StartStop{2}, 0, "Event 8 rings at 12:30", "stopped"},
        {ClearRow{2}, 0, "Event 8 rings at 12:30", "the stopped row cleared"},
        {CountdownTick{}, 28 * 60, "", "the last expired"},
    };
    for (const Step& step : steps) {
        clock.advanceSeconds(step.secondsLater);
        apply(board, step.input, clock);
        EXPECT_EQ(keepAwakeReason(board), step.reason) << step.what;
    }
    EXPECT_EQ(board.rows[7].remainingText, kExpiredText);
    EXPECT_TRUE(board.alarmPending);
    apply(board, CancelAlarm{}, clock);
    EXPECT_EQ(keepAwakeReason(board), "") << "cancelled";
}

// The finish moments are compared as times, whatever their texts: a row that rings the next day,
// past midnight, rings after one that rings before it.
TEST(KeepAwake, ARowPastMidnightRingsLater)
{
    FakeClock clock(46378.98);  // 23:31:12
    EventBoard board;
    setMinutes(board, 4, 40, clock);
    setMinutes(board, 9, 20, clock);
    apply(board, StartStop{4}, clock);
    EXPECT_EQ(keepAwakeReason(board), "Event 5 rings at 00:11");
    apply(board, StartStop{9}, clock);
    EXPECT_EQ(keepAwakeReason(board), "Event 10 rings at 23:51");
}

}  // namespace
}  // namespace varnock
