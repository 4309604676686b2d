#include "board/keep_awake.h"

#include "board/day_number.h"

#include <optional>

namespace varnock {

// Green from its start to its stop or expiry, which turns it red.
bool countsDown(const EventRow& row)
{
    return row.remainingColour == CellColour::Green;
}

std::string keepAwakeReason(const EventBoard& board)
{
    std::optional<int> first;
    DayNumber firstFinish = 0;
    for (int k = 0; k < kRowCount; ++k) {
        const EventRow& row = board.rows[k];
        if (!countsDown(row)) {
            continue;
        }
        const DayNumber finish = dayNumberFromText(row.finishMoment);
        if (!first || finish < firstFinish) {
            first = k;
            firstFinish = finish;
        }
    }
    if (!first) {
        return {};
    }
    return "Event " + std::to_string(*first + 1) + " rings at " + board.rows[*first].finishText;
}

}  // namespace varnock
