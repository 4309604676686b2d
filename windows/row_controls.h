#pragma once

#include "board/event_board.h"

#include <cstdint>

namespace varnock {

class CommandButton;
class Label;
class VScrollBar;

// The six controls of one row of the main window.
struct RowControls {
    Label* description = nullptr;
    Label* remaining = nullptr;
    Label* finish = nullptr;
    VScrollBar* duration = nullptr;
    CommandButton* button = nullptr;
    Label* clear = nullptr;

    // Shows the given fields (RowField bits) of the row. The duration is moved without the
    // control reporting it as the user's change.
    void show(const EventRow& row, std::uint32_t fields) const;
};

}  // namespace varnock
