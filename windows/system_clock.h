#pragma once

#include "board/clock.h"

namespace varnock {

// The local wall clock, in the machine's time zone, read through the C library.
class SystemClock final : public Clock {
public:
    DayNumber now() const override;
};

}  // namespace varnock
