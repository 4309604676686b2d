/*
 * Moves a clock held in whole microseconds and works out its local time. Every move ends in
 * setMicros, which checks the range before it stores, so a refused move changes nothing. Offset
 * changes lie in a map ordered by moment; offsetAt finds the one in force, for localTime and
 * firstMomentAt alike.
 */
#include "support/fake_clock.h"

#include <cmath>
#include <iterator>
#include <stdexcept>

namespace varnock::testing {

namespace {

[[noreturn]] void leavesTheRange()
{
    throw std::out_of_range("that leaves the fake clock's range, 1899-12-30 00:00 to 9999-12-31 UTC");
}

}  // namespace

DayNumber FakeClock::localTime(DayNumber moment) const
{
    const double micros = std::round(moment * kMicrosPerDay);
    // NaN, infinities and values too large for 64 bits cannot be cast, so they take the offset in
    // force at the clock's own time.
    const int offset = std::isfinite(micros) && std::fabs(micros) < 9e18 ? offsetAt(static_cast<std::int64_t>(micros))
                                                                         : offsetAt(micros_);
    return moment + offset / 86'400.0;
}

void FakeClock::setMicros(std::int64_t micros)
{
    if (micros < 0 || micros > kLatestMicros) {
        leavesTheRange();
    }
    micros_ = micros;
}

void FakeClock::set(DayNumber dayNumber)
{
    const double micros = std::round(dayNumber * kMicrosPerDay);
    // Negated so that NaN is refused too. As a double the limit rounds up by one, and setMicros
    // makes the exact check.
    if (!(micros >= 0.0 && micros <= static_cast<double>(kLatestMicros))) {
        leavesTheRange();
    }
    setMicros(static_cast<std::int64_t>(micros));
}

void FakeClock::advanceMicros(std::int64_t micros)
{
    std::int64_t moved = 0;
    if (__builtin_add_overflow(micros_, micros, &moved)) {
        leavesTheRange();
    }
    setMicros(moved);
}

void FakeClock::advanceSeconds(double seconds)
{
    const double micros = std::round(seconds * kMicrosPerSecond);
    if (!(std::fabs(micros) <= static_cast<double>(kLatestMicros))) {
        leavesTheRange();
    }
    advanceMicros(static_cast<std::int64_t>(micros));
}

void FakeClock::changeOffset(std::int64_t fromMicros, int offsetSeconds)
{
    // With changes at 100 and 200, a new one from 150 drops 200 and keeps 100.
    offsets_.erase(offsets_.lower_bound(fromMicros), offsets_.end());
    offsets_[fromMicros] = offsetSeconds;
}

int FakeClock::offsetAt(std::int64_t micros) const
{
    auto change = offsets_.upper_bound(micros);
    return change == offsets_.begin() ? 0 : std::prev(change)->second;
}

std::optional<std::int64_t> FakeClock::firstMomentAt(std::int64_t localMicros) const
{
    std::optional<std::int64_t> first;
    const auto tryOffset = [&](int offset) {
        const std::int64_t moment = localMicros - offset * kMicrosPerSecond;
        // A local time that occurs twice gives the earlier moment; a skipped one matches no
        // offset.
        if (offsetAt(moment) == offset && (!first || moment < *first)) {
            first = moment;
        }
    };
    tryOffset(0);
    for (const auto& [from, offset] : offsets_) {
        tryOffset(offset);
    }
    return first;
}

}  // namespace varnock::testing
