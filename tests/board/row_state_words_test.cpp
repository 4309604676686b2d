/*
 * Drives an event board with commands and clock ticks under a fake clock and checks the words
 * returned for one row. Inputs go through apply, which changes the board, and the words are then
 * read from the row itself. Order matters, because a step starts from the board that the steps
 * before it left.
 */
#include "board/input.h"
#include "board/row_state_words.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace varnock {
namespace {

// One row taken along its road by the commands and ticks, with what it says at each step.
TEST(RowStateWords, FollowARowFromFreeToExpiredAndBack)
{
    testing::FakeClock clock(46378.5);
    EventBoard board;
    const EventRow& row = board.rows[2];
    // The clock moves before the tick is applied, as CountdownTick carries no time of its own.
    const auto tick = [&](double seconds) {
        clock.advanceSeconds(seconds);
        apply(board, CountdownTick{}, clock);
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* state;
        const char* action;
        const char* duration;
    };
    // The lambdas do nothing until the loop below runs them in order. Durations count back from
    // 1440, so 1438 reads as 2 minutes; the ticks of 1, 60 and 60 seconds then bring its 120
    // seconds to 119, to 59 and past the end.
    const Step steps[] = {
        {"free", [] {}, "", "start", "no duration"},
        {"setting", [&] { apply(board, ToggleSetting{2}, clock); }, "setting", "start", "no duration"},
        {"one minute", [&] { apply(board, MoveDuration{2, 1439}, clock); }, "setting, ready", "start", "1 minute"},
        {"two minutes", [&] { apply(board, MoveDuration{2, 1438}, clock); }, "setting, ready", "start", "2 minutes"},
        {"setting left", [&] { apply(board, ToggleSetting{2}, clock); }, "ready", "start", "2 minutes"},
        {"started", [&] { apply(board, StartStop{2}, clock); }, "running", "stop", "2 minutes"},
        {"counting", [&] { tick(1); }, "running", "stop", "2 minutes"},
        {"last minute", [&] { tick(60); }, "last minute", "stop", "2 minutes"},
        {"expired", [&] { tick(60); }, "expired", "stop", "2 minutes"},
        {"flashing", [&] { apply(board, BlinkTick{}, clock); }, "expired", "stop", "2 minutes"},
        {"stopped", [&] { apply(board, StartStop{2}, clock); }, "setting", "start", "no duration"},
        {"cleared", [&] { apply(board, ClearRow{2}, clock); }, "", "start", "no duration"},
        {"setting again", [&] { apply(board, ToggleSetting{2}, clock); }, "setting", "start", "no duration"},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(remainingState(row), step.state) << step.what;
        EXPECT_EQ(startStopAction(row), step.action) << step.what;
        EXPECT_EQ(durationWords(row.durationValue), step.duration) << step.what;
    }
    // Zero is a full day, not a missing duration.
    EXPECT_EQ(durationWords(0), "1440 minutes");
}

// A row that expires without being started keeps its green button; it is expired all the same.
TEST(RowStateWords, ARowThatExpiresUnstartedIsExpired)
{
    testing::FakeClock clock(46378.5);
    EventBoard board;
    apply(board, ToggleSetting{0}, clock);
    apply(board, MoveDuration{0, 1439}, clock);
    // One second past the chosen minute, so the tick finds it over although StartStop was never
    // applied.
    clock.advanceSeconds(61);
    apply(board, CountdownTick{}, clock);
    EXPECT_EQ(remainingState(board.rows[0]), "expired");
    EXPECT_EQ(startStopAction(board.rows[0]), "start");
}

}  // namespace
}  // namespace varnock
