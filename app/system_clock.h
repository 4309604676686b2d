#pragma once

#include "board/clock.h"

namespace varnock {

// The machine's real-time clock, and its local time in the time zone in force when asked (so a
// change of the system's zone is seen at the next time shown), both through the C library.
class SystemClock final : public Clock {
public:
    DayNumber now() const override;
    DayNumber localTime(DayNumber moment) const override;
};

}  // namespace varnock
