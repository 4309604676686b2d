#pragma once

#include "board/event_board.h"

#include <array>
#include <cstdint>

class QWidget;

namespace varnock {

class CommandButton;
class Label;
class VScrollBar;

// The six controls of one row of the main window.
struct RowControls {
    int index = 0;  // the row's, 0 to 9
    Label* description = nullptr;
    Label* remaining = nullptr;
    Label* finish = nullptr;
    VScrollBar* duration = nullptr;
    CommandButton* button = nullptr;
    Label* clear = nullptr;

    // Shows the given fields (RowField bits) of the row. The duration is moved without the
    // control reporting it as the user's change. What the colours say is put in words as well,
    // for a screen reader.
    void show(const EventRow& row, std::uint32_t fields) const;

    // The controls that take the focus, in the order Tab visits them.
    std::array<QWidget*, 5> inTabOrder() const;
};

}  // namespace varnock
