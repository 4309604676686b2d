/*
 * Scans the rows for the running one with the earliest finish moment and words it as a reason.
 */
#include "board/keep_awake.h"

#include "board/day_number.h"

#include <optional>

namespace varnock {

std::string keepAwakeReason(const EventBoard& board)
{
    std::optional<int> first;
    DayNumber firstFinish = 0;
    for (int k = 0; k < kRowCount; ++k) {
        const EventRow& row = board.rows[k];
        if (!isRunning(row)) {
            continue;
        }
        // Compared as day numbers: by finishText, 00:10 tomorrow would come before 23:50 today.
        const DayNumber finish = dayNumberFromText(row.finishMoment);
        if (!first || finish < firstFinish) {
            first = k;
            firstFinish = finish;
        }
    }
    if (!first) {
        return {};
    }
    return eventName(*first) + " rings at " + board.rows[*first].finishText;
}

}  // namespace varnock
