#include "board/board_changes.h"
#include "board/board_commands.h"
#include "board/event_board.h"
#include "board/ticks.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace varnock {
namespace {

TEST(EventBoard, StartsWithTenFreeRows)
{
    const EventBoard board;
    int count = 0;
    for (const EventRow& row : board.rows) {
        ++count;
        EXPECT_EQ(row.description, "Free");
        EXPECT_EQ(row.expandedDescription, "Click to set event description");
        EXPECT_TRUE(row.remainingText.empty() && row.finishText.empty() && row.finishMoment.empty());
        EXPECT_EQ(row.descriptionColour, CellColour::ButtonFace);
        EXPECT_EQ(row.remainingColour, CellColour::ButtonFace);
        EXPECT_EQ(row.finishColour, CellColour::ButtonFace);
        EXPECT_EQ(row.buttonColour, CellColour::ButtonFace);
        EXPECT_EQ(row.durationValue, 1440);
        EXPECT_FALSE(row.durationEnabled || row.buttonEnabled || row.remainingBold);
        EXPECT_TRUE(row.clearEnabled);
    }
    EXPECT_EQ(count, 10);
    EXPECT_FALSE(board.alarmPending);
    EXPECT_EQ(board.mainWindowState, WindowState::Normal);
    EXPECT_FALSE(board.descriptionEditor.open);
    EXPECT_FALSE(board.alarmNotice.open);
}

TEST(EventBoard, RefusesRowIndicesOutsideZeroToNine)
{
    EventBoard board;
    testing::FakeClock clock(46378.5);
    EXPECT_NO_THROW(board.rows[0]);
    EXPECT_NO_THROW(board.rows[9]);
    EXPECT_THROW(board.rows[10], std::out_of_range);
    EXPECT_THROW(board.rows[-1], std::out_of_range);
    EXPECT_THROW(toggleSetting(board, 10, clock), std::out_of_range);
    EXPECT_THROW(openDescription(board, -1), std::out_of_range);
    EXPECT_THROW(setDurationValue(board, 0, 1441, clock), std::out_of_range);
    EXPECT_THROW(setDurationValue(board, 0, -1, clock), std::out_of_range);
    try {
        clearRow(board, 12, clock);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "row index 12 is outside 0 to 9");
    }
    EXPECT_EQ(board, EventBoard{});
}

TEST(BoardChanges, NamesExactlyTheFieldsThatDiffer)
{
    testing::FakeClock clock(46378.5);
    testing::CountingSound sound;
    EventBoard shown;
    EventBoard board;
    EXPECT_FALSE(changesBetween(shown, board).any());

    toggleSetting(board, 2, clock);
    BoardChanges changes = changesBetween(shown, board);
    EXPECT_EQ(changes.rows[2], RowField::RemainingColour | RowField::DurationEnabled | RowField::FinishText);
    EXPECT_EQ(changes.rows[1], 0u);
    EXPECT_TRUE(changes.any());

    shown = board;
    setDurationValue(board, 2, 1435, clock);
    startStop(board, 2, clock);
    shown = board;
    clock.advanceSeconds(1);
    countdownTick(board, clock, sound);
    changes = changesBetween(shown, board);
    EXPECT_EQ(changes.rows[2], RowField::RemainingText);
    EXPECT_EQ(changes.descriptionEditor | changes.alarmNotice, 0u);
    EXPECT_FALSE(changes.alarmPendingChanged || changes.mainWindowStateChanged);

    shown = board;
    clock.advanceSeconds(300);
    countdownTick(board, clock, sound);
    changes = changesBetween(shown, board);
    EXPECT_EQ(changes.rows[2], RowField::RemainingText | RowField::RemainingColour);
    EXPECT_EQ(changes.alarmNotice, DialogField::Open | DialogField::Title | DialogField::Texts);
    EXPECT_TRUE(changes.alarmPendingChanged);
    shown = board;
    flashTick(board);
    EXPECT_EQ(changesBetween(shown, board).alarmNotice, DialogField::Background);
}

}  // namespace
}  // namespace varnock
