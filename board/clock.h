#pragma once

#include "board/day_number.h"

namespace varnock {

// Where the rules read *now*: the local date and time as a day number.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DayNumber now() const = 0;
};

}  // namespace varnock
