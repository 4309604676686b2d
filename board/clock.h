#pragma once

#include "board/day_number.h"

namespace varnock {

// Where the rules read *now*. The rules compare and subtract day numbers, so those count real time,
// the same in every time zone and through every change of the clocks; only a time of day that is
// shown is local.
class Clock {
public:
    virtual ~Clock() = default;

    // Days since 30 December 1899, 00:00 UTC.
    virtual DayNumber now() const = 0;

    // The local date and time, as a day number, at a moment given as now() gives it: read in the time
    // zone in force when it is asked, with the offset from UTC that zone has at that moment.
    virtual DayNumber localTime(DayNumber moment) const = 0;
};

}  // namespace varnock
