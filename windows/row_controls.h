#pragma once

#include "board/event_board.h"

#include <cstdint>

namespace varnock {

class CommandButton;
class Label;
class VScrollBar;

// The six controls of one row of the main window.
struct RowControls {
    Label* description = nullptr;     // Label3(k)
    Label* remaining = nullptr;       // Label4(k)
    Label* finish = nullptr;          // Label5(k)
    VScrollBar* duration = nullptr;   // VScroll1(k)
    CommandButton* button = nullptr;  // Command1(k)
    Label* clear = nullptr;           // Label10(k)

    // Shows the given fields (RowField bits) of the row. The duration is moved without the
    // control reporting it as the user's change.
    void show(const EventRow& row, std::uint32_t fields) const;
};

}  // namespace varnock
