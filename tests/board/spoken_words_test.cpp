/*
 * Drives an event board through inputs on a fake clock and checks the words that come out. apply
 * changes the board in place and returns effects, whose outcome spokenChange turns into a
 * sentence, while the words for a single row are read from the row itself. The tests advance the
 * clock by hand and then apply a CountdownTick, which is when an expiry shows. Rows count from 0
 * in the code and from 1 in the words, so row 2 is Event 3.
 */
#include "board/input.h"
#include "board/spoken_words.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

TEST(SpokenWords, TimesInWords)
{
    // Zero parts are left out: 3720 is 3600 + 120, so no seconds are said. Hours are the largest
    // unit, so 86400 is 24 hours.
    const std::pair<long, const char*> cases[] = {
        {0, "no time"},
        {1, "1 second"},
        {59, "59 seconds"},
        {60, "1 minute"},
        {3720, "1 hour 2 minutes"},
        {3661, "1 hour 1 minute 1 second"},
        {86400, "24 hours"},
        {7200, "2 hours"},
    };
    for (const auto& [seconds, words] : cases) {
        EXPECT_EQ(timeWords(seconds), words) << seconds;
    }
    // The control's value runs backwards from 1440: 1440 - 1439 is 1 minute, 1440 - 1350 is 90,
    // and 0 is the full day.
    EXPECT_EQ(durationWords(kNoDuration), "no duration");
    EXPECT_EQ(durationWords(1439), "1 minute");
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
    // Each step goes on from the board and time the one before left. The 2 minutes are set at
    // 12:00:00 and the ticks come 1, 61 and 121 seconds later, with 119 and 59 seconds left and
    // then none. An empty heard text means nothing to announce.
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
        {AcknowledgeAlarm{}, 0, "Event 3 alarm acknowledged, Event 3 still expired", "expired", "stop"},
        // Its button disabled, the focus goes to the remaining time, which says the state.
        {StartStop{2}, 0, "Event 3 stopped", "setting, no duration", "start"},
        {ClearRow{2}, 0, "Event 3 cleared", "free, press to set a duration", "start"},
    };
    for (const Step& step : steps) {
        clock.advanceSeconds(step.secondsBefore);
        const Effects effects = apply(board, step.input, clock);
        // step must stay a reference into steps: its address minus the array's start is the index.
        const std::string what = "step " + std::to_string(&step - steps);
        EXPECT_EQ(spokenChange(effects.outcome, board), step.heard) << what;
        EXPECT_EQ(remainingWords(row), step.remaining) << what;
        EXPECT_EQ(startStopAction(row), step.action) << what;
    }
}

// A start and a stop say the time the row will really ring at: counted from when the duration was
// set, not from the minute count; a stop that leaves a minute or more still counts down.
TEST(SpokenWords, StartAndStopSayWhenTheRowRings)
{
    struct Case {
        int minutes;
        double beforeStart;
        const char* started;
        double beforeStop;  // then a countdown tick, and the stop
        const char* stopped;
    };
    // In the first case the start at 12:00:35 leaves 120 - 35 = 85 seconds. A second later the
    // stop keeps the whole minute of the 84 left, counted anew from 12:00:36, so the row rings at
    // 12:01:36, said as 12:01. In the second the stop comes at 12:01:00 with 60 seconds left,
    // hence 12:02. In the third only 40 seconds are left, so no countdown goes on. In the last,
    // 1799.5 seconds still read as 30 minutes.
    const Case cases[] = {
        {2, 35, "Event 1 started, 1 minute 25 seconds left, rings at 12:02", 1,
         "Event 1 stopped, setting, still counting down, 1 minute left, rings at 12:01"},
        {2, 10, "Event 1 started, 1 minute 50 seconds left, rings at 12:02", 50,
         "Event 1 stopped, setting, still counting down, 1 minute left, rings at 12:02"},
        {1, 0, "Event 1 started, 1 minute left, rings at 12:01", 20, "Event 1 stopped"},
        {90, 0.5, "Event 1 started, 1 hour 30 minutes left, rings at 13:30", 3600,
         "Event 1 stopped, setting, still counting down, 30 minutes left, rings at 13:30"},
    };
    for (const Case& c : cases) {
        testing::FakeClock clock(46378.5);
        EventBoard board;
        apply(board, ToggleSetting{0}, clock);
        apply(board, MoveDuration{0, durationValueFor(c.minutes)}, clock);
        clock.advanceSeconds(c.beforeStart);
        EXPECT_EQ(spokenChange(apply(board, StartStop{0}, clock).outcome, board), c.started);
        clock.advanceSeconds(c.beforeStop);
        // Brings the minute count up to date; without this tick the stop would keep the count the
        // row started with, as the next test shows.
        apply(board, CountdownTick{}, clock);
        EXPECT_EQ(spokenChange(apply(board, StartStop{0}, clock).outcome, board), c.stopped) << c.started;
    }
}

// A stop before the first countdown tick keeps the minute count it started with, and so the finish
// moment: the row rings when it would have.
TEST(SpokenWords, AStopBeforeTheFirstTickKeepsTheFinish)
{
    testing::FakeClock clock(46378.5);
    EventBoard board;
    apply(board, ToggleSetting{0}, clock);
    apply(board, MoveDuration{0, durationValueFor(2)}, clock);
    apply(board, StartStop{0}, clock);
    clock.advanceSeconds(10);
    // 120 - 10 = 110 seconds are left, and with no tick yet they are not cut to whole minutes.
    EXPECT_EQ(spokenChange(apply(board, StartStop{0}, clock).outcome, board),
              "Event 1 stopped, setting, still counting down, 1 minute 50 seconds left, rings at 12:02");
    // 10 + 111 = 121 seconds after the duration was set, one past its finish. alarmRang is the
    // index of the row that rang, so 0 is Event 1.
    clock.advanceSeconds(111);
    EXPECT_EQ(apply(board, CountdownTick{}, clock).alarmRang, 0);
}

// Each answer names the alarm's event, and every row still expired: rows that expired under the
// alarm, and the answered one until it is stopped.
TEST(SpokenWords, AnswersNameTheEventAndWhatStaysExpired)
{
    struct Case {
        int rows;  // rows 0 to rows - 1 set to 1, 2, ... minutes, all expired
        Input answer;
        const char* heard;
    };
    // An acknowledged row stays expired and is listed with the others, while a cancelled one is
    // cleared and drops out. When no row is left expired, that part of the sentence is missing.
    const Case cases[] = {
        {1, AcknowledgeAlarm{}, "Event 1 alarm acknowledged, Event 1 still expired"},
        {1, CancelAlarm{}, "Event 1 alarm cancelled and cleared"},
        {2, AcknowledgeAlarm{}, "Event 2 alarm acknowledged, Event 1 and Event 2 still expired"},
        {2, CancelAlarm{}, "Event 2 alarm cancelled and cleared, Event 1 still expired"},
        {3, CancelAlarm{}, "Event 3 alarm cancelled and cleared, Event 1 and Event 2 still expired"},
        {4, AcknowledgeAlarm{}, "Event 4 alarm acknowledged, Event 1, Event 2, Event 3 and Event 4 still expired"},
    };
    for (const Case& c : cases) {
        testing::FakeClock clock(46378.5);
        EventBoard board;
        // No row is started, as a duration counts down from the moment it is set.
        for (int k = 0; k < c.rows; ++k) {
            apply(board, ToggleSetting{k}, clock);
            apply(board, MoveDuration{k, durationValueFor(k + 1)}, clock);
        }
        // One second past the longest duration, 181 seconds for three rows, so a single tick finds
        // them all expired. The alarm is then the last row's, Event 3.
        clock.advanceSeconds(60.0 * c.rows + 1);
        apply(board, CountdownTick{}, clock);
        EXPECT_EQ(spokenChange(apply(board, c.answer, clock).outcome, board), c.heard);
    }
}

// Typed text sets the duration when it is a minute count from 1 to 1440; anything else leaves it,
// and says why. A step at either end of the control says that it moved nothing.
TEST(SpokenWords, TypedAndRefusedDurations)
{
    const std::string longPaste(5000, 'x');
    struct Case {
        Input input;
        // Owns its text, because one entry is joined from longPaste at run time and a pointer into
        // that temporary would dangle.
        std::string heard;
        int minutesAfter;
    };
    // The cases share one board, so the refusals keep the 5 minutes typed before them. White space
    // around the number and leading zeros are accepted: " 0090\n" is 90. A quoted text has its
    // control characters turned into spaces and is cut after 20 bytes, which is twenty x but ten
    // é, at two bytes each in UTF-8. The twenty nines would overflow 64 bits, yet are still
    // refused as too long. The second of two equal moves changes nothing and names the limit.
    const Case cases[] = {
        {TypeDuration{0, "15"}, "15 minutes, rings at 12:15", 15},
        {TypeDuration{0, " 0090\n"}, "1 hour 30 minutes, rings at 13:30", 90},
        {TypeDuration{0, "1440"}, "24 hours, rings at 12:00", 1440},
        {TypeDuration{0, "5"}, "5 minutes, rings at 12:05", 5},
        {TypeDuration{0, "0"}, "0 minutes refused: the shortest duration is 1 minute, kept 5 minutes", 5},
        {TypeDuration{0, "000"}, "0 minutes refused: the shortest duration is 1 minute, kept 5 minutes", 5},
        {TypeDuration{0, "1441"},
         "\"1441\" minutes refused: the longest duration is 1440 minutes, 24 hours, kept 5 minutes", 5},
        {TypeDuration{0, "99999999999999999999"},
         "\"99999999999999999999\" minutes refused: the longest duration is 1440 minutes, 24 hours, kept 5 minutes", 5},
        {TypeDuration{0, "abc"}, "\"abc\" refused: type a number of minutes from 1 to 1440, kept 5 minutes", 5},
        {TypeDuration{0, "1.5"}, "\"1.5\" refused: type a number of minutes from 1 to 1440, kept 5 minutes", 5},
        {TypeDuration{0, "-5"}, "\"-5\" refused: type a number of minutes from 1 to 1440, kept 5 minutes", 5},
        {TypeDuration{0, ""}, "\"\" refused: type a number of minutes from 1 to 1440, kept 5 minutes", 5},
        {TypeDuration{0, "1\t2\x1b[0m"}, "\"1 2 [0m\" refused: type a number of minutes from 1 to 1440, kept 5 minutes",
         5},
        {TypeDuration{0, longPaste},
         "\"" + longPaste.substr(0, 20) + "…\" refused: type a number of minutes from 1 to 1440, kept 5 minutes", 5},
        {TypeDuration{0, "ééééééééééééééééééééé"},
         "\"éééééééééé…\" refused: type a number of minutes from 1 to 1440, kept 5 minutes", 5},
        {MoveDuration{0, 0}, "24 hours, rings at 12:00", 1440},
        {MoveDuration{0, 0}, "24 hours, the longest duration", 1440},
        {MoveDuration{0, kNoDuration}, "no duration", 0},
        {MoveDuration{0, kNoDuration}, "no duration, Up adds a minute", 0},
    };
    // The clock stands still in this test, so each finish is 12:00 plus the duration, and 24 hours
    // come round to 12:00 again.
    testing::FakeClock clock(46378.5);
    EventBoard board;
    apply(board, ToggleSetting{0}, clock);
    for (const Case& c : cases) {
        const Effects effects = apply(board, c.input, clock);
        EXPECT_EQ(spokenChange(effects.outcome, board), c.heard);
        EXPECT_EQ(durationMinutes(board.rows[0].durationValue), c.minutesAfter) << c.heard;
    }
    // A row index outside the board throws, unlike bad text, which is answered in words.
    EXPECT_THROW(apply(board, TypeDuration{10, "5"}, clock), std::out_of_range);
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
    // Expiring has ended the setting mode, so the toggle below turns it on again.
    EXPECT_EQ(remainingWords(board.rows[0]), "expired");
    EXPECT_EQ(startStopAction(board.rows[0]), "start") << "it expired unstarted";
    apply(board, ToggleSetting{0}, clock);
    EXPECT_EQ(remainingWords(board.rows[0]), "expired, setting");
}

// The alarm in words: its title, and what its texts add.
TEST(SpokenWords, AlarmsInWords)
{
    struct Case {
        AlarmNotice notice;
        const char* words;
    };
    // A text that repeats the one before it is said once: a headline equal to the title, or
    // details equal to the headline. Empty details add nothing, not even a full stop.
    const Case cases[] = {
        {{.title = "Event # 2", .headline = "Event # 2", .details = "No Description for this Event"},
         "Event # 2. No Description for this Event"},
        {{.title = "Event # 1", .headline = "Tea", .details = "Green tea"}, "Event # 1. Tea. Green tea"},
        {{.title = "Event # 4", .headline = "Bread", .details = ""}, "Event # 4. Bread"},
        {{.title = "Event # 5", .headline = "Tea", .details = "Tea"}, "Event # 5. Tea"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alarmWords(c.notice), c.words);
    }
    // Uses the second entry, so the order of the table matters.
    EXPECT_EQ(alarmElsewhereWords(cases[1].notice),
              "Varnock alarm, Event # 1. Tea. Green tea. Switch to the window Varnock Event # 1 to answer it");
}

TEST(SpokenWords, DescriptionsWithTheirExpandedText)
{
    testing::FakeClock clock(46378.5);
    EventBoard board;
    EXPECT_EQ(descriptionWords(board.rows[0]), "Free");
    // EditDescription carries no row: its texts go to the row that was opened, and the checks read
    // them after the apply.
    apply(board, OpenDescription{0}, clock);
    apply(board, EditDescription{"Tea", "Green tea, two minutes"}, clock);
    apply(board, ApplyDescription{}, clock);
    EXPECT_EQ(descriptionWords(board.rows[0]), "Tea. Green tea, two minutes");
    apply(board, OpenDescription{1}, clock);
    apply(board, EditDescription{"Bread", ""}, clock);
    apply(board, ApplyDescription{}, clock);
    EXPECT_EQ(descriptionWords(board.rows[1]), "Bread");
}

}  // namespace
}  // namespace varnock
