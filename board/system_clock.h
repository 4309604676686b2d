#pragma once

#include "board/clock.h"

namespace varnock {

// The local wall clock, in the machine's time zone.
class SystemClock final : public Clock {
public:
    DayNumber now() const override;
};

}  // namespace varnock
