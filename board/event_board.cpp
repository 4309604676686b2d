/*
 * Guards the board's rows: both forms of operator[] throw std::out_of_range for an index outside 0
 * to 9 before touching items_.
 */
#include "board/event_board.h"

#include <stdexcept>

namespace varnock {

namespace {

void checkRowIndex(int k)
{
    if (k < 0 || k >= kRowCount) {
        throw std::out_of_range("row index " + std::to_string(k) + " is outside 0 to 9");
    }
}

}  // namespace

std::string eventName(int k)
{
    // Names count from 1: index 0 is "Event 1".
    return "Event " + std::to_string(k + 1);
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

}  // namespace varnock
