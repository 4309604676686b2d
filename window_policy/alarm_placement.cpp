#include "window_policy/alarm_placement.h"

#include <array>

namespace varnock {

namespace {

// Between the dialog's frame and the board's, as window managers leave between windows they place.
constexpr int kGap = 8;

// Moved in as little as needed to lie on the available area.
ScreenArea within(const ScreenArea& area, const ScreenArea& available)
{
    return area.at(std::max(std::min(area.x, available.right() - area.width), available.x),
                   std::max(std::min(area.y, available.bottom() - area.height), available.y));
}

}  // namespace

ScreenArea alarmDialogPlace(const ScreenArea& asked, const ScreenArea& available, const ScreenArea& board,
                            const ScreenArea& boardCells, const std::optional<ScreenArea>& descriptionDialog)
{
    const std::array candidates{
        asked,
        asked.at(board.right() + kGap, board.y),
        asked.at(board.x - kGap - asked.width, board.y),
        asked.at(board.x, board.bottom() + kGap),
        asked.at(board.x, board.y - kGap - asked.height),
    };
    for (const ScreenArea& candidate : candidates) {
        const ScreenArea place = within(candidate, available);
        if (available.holds(place) && !place.overlaps(boardCells) &&
            !(descriptionDialog && place.overlaps(*descriptionDialog))) {
            return place;
        }
    }
    return asked;
}

}  // namespace varnock
