#pragma once

#include "board/alarm_sound.h"
#include "board/clock.h"

#include <cstdint>

namespace varnock::testing {

// A clock that stands still until it is moved. Kept in whole microseconds so that many small moves
// add up exactly.
class FakeClock final : public Clock {
public:
    explicit FakeClock(DayNumber start = 0.0) { set(start); }

    DayNumber now() const override { return static_cast<double>(micros_) / kMicrosPerDay; }

    void set(DayNumber dayNumber) { micros_ = static_cast<std::int64_t>(dayNumber * kMicrosPerDay + 0.5); }
    void advanceMicros(std::int64_t micros) { micros_ += micros; }
    void advanceSeconds(double seconds)
    {
        micros_ += static_cast<std::int64_t>(seconds * 1e6 + (seconds < 0 ? -0.5 : 0.5));
    }

private:
    static constexpr double kMicrosPerDay = 86400e6;
    std::int64_t micros_ = 0;
};

// Counts the alarm sound requests instead of playing them.
class CountingSound final : public AlarmSound {
public:
    void play() override { ++plays; }
    int plays = 0;
};

}  // namespace varnock::testing
