/*
 * Checks the phrases made for a listener: times and durations in words, the sentence for an input,
 * and the cells of a row. Tables pair inputs with the exact text expected. For the row taken
 * through its stages, apply changes the board first, and spokenChange then gets that same input
 * together with the board as it now stands.
 */
#include "board/input.h"
#include "board/spoken_words.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

TEST(SpokenWords, TimesInWords)
{
    // Units that are zero are left out, so 3720 seconds gives hours and minutes but no seconds,
    // while 3661 gives all three in the singular. Hours are the largest unit: 86400 stays 24
    // hours.
    const std::pair<long, const char*> cases[] = {
        {0, "no time"},        {1, "1 second"},           {59, "59 seconds"},
        {60, "1 minute"},      {3720, "1 hour 2 minutes"}, {3661, "1 hour 1 minute 1 second"},
        {86400, "24 hours"},   {7200, "2 hours"},
    };
    for (const auto& [seconds, words] : cases) {
        EXPECT_EQ(timeWords(seconds), words) << seconds;
    }
    EXPECT_EQ(durationWords(kNoDuration), "no duration");
    EXPECT_EQ(durationWords(1439), "1 minute");
    // 1440 less 1350 is 90 minutes.
    EXPECT_EQ(durationWords(1350), "1 hour 30 minutes");
    EXPECT_EQ(durationWords(0), "24 hours");
}

// One row taken along its road, with what its cells say and what the user hears of each step.
TEST(SpokenWords, FollowARowFromFreeToExpiredAndBack)
{
    testing::FakeClock clock(46378.5);  // 22 December 2026, 12:00 UTC, and local
    EventBoard board;
    const EventRow& row = board.rows[2];
    struct Step {
        Input input;
        double secondsBefore;
        const char* heard;
        const char* remaining;
        const char* action;
    };
    // Rows are spoken from 1, so index 2 is Event 3. The ring time is noon plus the two minutes
    // and stays at 12:02 while the ticks count down. A ToggleSetting on the running row changes
    // neither cell and is met with silence, as the ticks are.
    const Step steps[] = {
        {ToggleSetting{2}, 0, "Event 3 setting, no duration", "setting, no duration", "start"},
        {MoveDuration{2, 1439}, 0, "1 minute, rings at 12:01", "setting, 1 minute, counting down, rings at 12:01",
         "start"},
        {MoveDuration{2, 1438}, 0, "2 minutes, rings at 12:02", "setting, 2 minutes, counting down, rings at 12:02",
         "start"},
        {ToggleSetting{2}, 0, "Event 3 setting left, 2 minutes, counting down, rings at 12:02",
         "2 minutes, counting down, rings at 12:02", "start"},
        {StartStop{2}, 0, "Event 3 started, 2 minutes left, rings at 12:02", "2 minutes left, rings at 12:02", "stop"},
        {ToggleSetting{2}, 0, "", "2 minutes left, rings at 12:02", "stop"},
        {CountdownTick{}, 1, "", "1 minute 59 seconds left, rings at 12:02", "stop"},
        {CountdownTick{}, 60, "", "59 seconds left, last minute, rings at 12:02", "stop"},
        {CountdownTick{}, 60, "", "expired", "stop"},
        {BlinkTick{}, 0, "", "expired", "stop"},
        {AcknowledgeAlarm{}, 0, "alarm acknowledged", "expired", "stop"},
        {StartStop{2}, 0, "Event 3 stopped, keeps no duration", "setting, no duration", "start"},
        {ClearRow{2}, 0, "Event 3 cleared", "", "start"},
    };
    for (const Step& step : steps) {
        clock.advanceSeconds(step.secondsBefore);
        apply(board, step.input, clock);
        // The distance from the start of the table is the index, counted from 0, so step 6 is the
        // first CountdownTick.
        const std::string what = "step " + std::to_string(&step - steps);
        EXPECT_EQ(spokenChange(step.input, board), step.heard) << what;
        EXPECT_EQ(remainingWords(row), step.remaining) << what;
        EXPECT_EQ(startStopAction(row), step.action) << what;
    }
}

// An expired row that the user turns to setting says so: it is yellow, and still expired.
TEST(SpokenWords, AnExpiredRowInSettingModeSaysBoth)
{
    testing::FakeClock clock(46378.5);
    EventBoard board;
    apply(board, ToggleSetting{0}, clock);
    apply(board, MoveDuration{0, 1439}, clock);
    clock.advanceSeconds(61);
    apply(board, CountdownTick{}, clock);
    EXPECT_EQ(remainingWords(board.rows[0]), "expired");
    EXPECT_EQ(startStopAction(board.rows[0]), "start") << "it expired unstarted";
    apply(board, ToggleSetting{0}, clock);
    EXPECT_EQ(remainingWords(board.rows[0]), "expired, setting");
}

TEST(SpokenWords, DescriptionsWithTheirExpandedText)
{
    testing::FakeClock clock(46378.5);
    EventBoard board;
    EXPECT_EQ(descriptionWords(board.rows[0]), "Free");
    apply(board, OpenDescription{0}, clock);
    // EditDescription names no row: it goes to the one OpenDescription chose, and the words are
    // read only after ApplyDescription.
    apply(board, EditDescription{"Tea", "Green tea, two minutes"}, clock);
    apply(board, ApplyDescription{}, clock);
    EXPECT_EQ(descriptionWords(board.rows[0]), "Tea. Green tea, two minutes");
    apply(board, OpenDescription{1}, clock);
    // With no expanded text, the full stop and space that join the two are dropped as well.
    apply(board, EditDescription{"Bread", ""}, clock);
    apply(board, ApplyDescription{}, clock);
    EXPECT_EQ(descriptionWords(board.rows[1]), "Bread");
}

}  // namespace
}  // namespace varnock
