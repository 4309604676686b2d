#pragma once

#include "board/clock.h"

#include <cstdint>
#include <map>
#include <optional>

namespace varnock::testing {

// A clock that stands still until it is moved. Kept in whole microseconds since the day numbers'
// zero, so that every time written to the microsecond is held exactly and many small moves add up
// exactly. Its local time is UTC plus an offset that can change at given moments, as a time zone's
// does at a change of the clocks; with no change set, the offset is zero.
class FakeClock final : public Clock {
public:
    static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
    static constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;
    // 30 December 1899 00:00 UTC to the end of 9999: wherever a move would take the clock beyond,
    // it throws std::out_of_range and stays where it was.
    static constexpr std::int64_t kLatestMicros = std::int64_t{2'958'466} * kMicrosPerDay - 1;

    explicit FakeClock(DayNumber start = 0.0) { set(start); }

    DayNumber now() const override { return static_cast<double>(micros_) / kMicrosPerDay; }
    DayNumber localTime(DayNumber moment) const override;

    std::int64_t micros() const { return micros_; }
    void setMicros(std::int64_t micros);
    void set(DayNumber dayNumber);
    void advanceMicros(std::int64_t micros);
    void advanceSeconds(double seconds);

    // The local time is UTC plus offsetSeconds from the moment `fromMicros` on (later changes
    // already set are dropped).
    void changeOffset(std::int64_t fromMicros, int offsetSeconds);
    int offsetAt(std::int64_t micros) const;
    // The first moment at which the local clock reads localMicros; none where a change skips it.
    std::optional<std::int64_t> firstMomentAt(std::int64_t localMicros) const;

private:
    std::int64_t micros_ = 0;
    std::map<std::int64_t, int> offsets_;  // from this moment on, this offset in seconds
};

}  // namespace varnock::testing
