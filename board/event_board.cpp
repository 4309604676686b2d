#include "board/event_board.h"

#include <stdexcept>

namespace varnock {

void checkRowIndex(int k)
{
    if (k < 0 || k >= kRowCount) {
        throw std::out_of_range("row index " + std::to_string(k) + " is outside 0 to 9");
    }
}

EventRow& Rows::operator[](int k)
{
    checkRowIndex(k);
    return items_[static_cast<std::size_t>(k)];
}

const EventRow& Rows::operator[](int k) const
{
    checkRowIndex(k);
    return items_[static_cast<std::size_t>(k)];
}

const char* colourName(CellColour colour)
{
    switch (colour) {
    case CellColour::Green: return "Green";
    case CellColour::Red: return "Red";
    case CellColour::Yellow: return "Yellow";
    case CellColour::White: return "White";
    case CellColour::ButtonFace: return "ButtonFace";
    }
    return "?";
}

const char* windowStateName(WindowState state)
{
    return state == WindowState::Normal ? "Normal" : "Minimized";
}

}  // namespace varnock
