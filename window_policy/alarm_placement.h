#pragma once

#include "window_policy/screen_area.h"

#include <optional>

namespace varnock {

// Where the alarm dialog's frame goes as it opens: where it asks to be, unless that covers the cells
// of the board's rows (which row rang and how it stands) or an open description dialog; else beside
// the board, to its right, its left, below or above it, wholly on the screen's available area; where
// none of those is clear, where it asks. All are frames, the window manager's decoration included.
ScreenArea alarmDialogPlace(const ScreenArea& asked, const ScreenArea& available, const ScreenArea& board,
                            const ScreenArea& boardCells, const std::optional<ScreenArea>& descriptionDialog);

}  // namespace varnock
