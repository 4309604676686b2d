/*
 * Checks the event board's starting state, its refusal of indices and durations out of range, and
 * the field-by-field comparison of two boards. The commands go through apply with a fake clock, so
 * time passes only where a test advances it. The comparison test follows one row from setting to
 * expiry, copying board into shown between steps so that each check sees only the latest changes.
 */
#include "board/board_changes.h"
#include "board/event_board.h"
#include "board/input.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace varnock {
namespace {

TEST(EventBoard, StartsWithTenFreeRows)
{
    const EventBoard board;
    // Counted because the checks inside the loop would also pass on a board with no rows.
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
    EXPECT_THROW(apply(board, ToggleSetting{10}, clock), std::out_of_range);
    EXPECT_THROW(apply(board, OpenDescription{-1}, clock), std::out_of_range);
    // The row is valid here, so it is the duration that is refused: 1440 is the highest position
    // and 0 the lowest.
    EXPECT_THROW(apply(board, MoveDuration{0, 1441}, clock), std::out_of_range);
    EXPECT_THROW(apply(board, MoveDuration{0, -1}, clock), std::out_of_range);
    // Caught by hand because the message is checked too: it must name the refused index and the
    // valid range.
    try {
        apply(board, ClearRow{12}, clock);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "row index 12 is outside 0 to 9");
    }
    // A refused command must leave no trace, so the board still equals a new one after all five.
    EXPECT_EQ(board, EventBoard{});
}

TEST(BoardChanges, NamesExactlyTheFieldsThatDiffer)
{
    testing::FakeClock clock(46378.5);
    EventBoard shown;
    EventBoard board;
    EXPECT_FALSE(changesBetween(shown, board).any());

    apply(board, ToggleSetting{2}, clock);
    BoardChanges changes = changesBetween(shown, board);
    // Compared for equality, so a field reported needlessly fails the test just as a missing one
    // does.
    EXPECT_EQ(changes.rows[2], RowField::RemainingColour | RowField::DurationEnabled | RowField::FinishText);
    EXPECT_EQ(changes.rows[1], 0u);
    EXPECT_TRUE(changes.any());

    shown = board;
    // Positions count back from 1440, so 1435 sets five minutes.
    apply(board, MoveDuration{2, 1435}, clock);
    apply(board, StartStop{2}, clock);
    shown = board;
    clock.advanceSeconds(1);
    apply(board, CountdownTick{}, clock);
    changes = changesBetween(shown, board);
    // The finish text and the colours were settled by the start, which shown already holds; a tick
    // with time left alters only the countdown.
    EXPECT_EQ(changes.rows[2], RowField::RemainingText);
    EXPECT_EQ(changes.descriptionEditor | changes.alarmNotice, 0u);
    EXPECT_FALSE(changes.alarmPendingChanged || changes.mainWindowStateChanged);

    shown = board;
    // With the earlier second this makes 301, one past the five minutes, so the tick expires the
    // row and opens the notice.
    clock.advanceSeconds(300);
    apply(board, CountdownTick{}, clock);
    changes = changesBetween(shown, board);
    EXPECT_EQ(changes.rows[2], RowField::RemainingText | RowField::RemainingColour);
    EXPECT_EQ(changes.alarmNotice, DialogField::Open | DialogField::Title | DialogField::Texts);
    EXPECT_TRUE(changes.alarmPendingChanged);
    shown = board;
    apply(board, FlashTick{}, clock);
    EXPECT_EQ(changesBetween(shown, board).alarmNotice, DialogField::Background);
}

}  // namespace
}  // namespace varnock
