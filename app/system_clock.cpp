#include "app/system_clock.h"

#include <cmath>
#include <ctime>

namespace varnock {

namespace {

constexpr double kUnixEpoch = 25569.0;  // 1 January 1970 as a day number
constexpr double kNanosPerSecond = 1e9;

std::int64_t nanos(clockid_t id)
{
    timespec reading{};
    clock_gettime(id, &reading);
    return static_cast<std::int64_t>(reading.tv_sec) * 1'000'000'000 + reading.tv_nsec;
}

DayNumber dayNumberOfUnixNanos(std::int64_t unixNanos)
{
    return kUnixEpoch + static_cast<double>(unixNanos) / kNanosPerSecond / kSecondsPerDay;
}

// The wall clock's reading at boot, as it is set now.
std::int64_t wallAtBoot(const ClockReadings& readings)
{
    return readings.wall - readings.elapsed;
}

}  // namespace

ClockReadings readMachineClocks()
{
    return {nanos(CLOCK_REALTIME), nanos(CLOCK_BOOTTIME)};
}

SystemClock::SystemClock(ReadClocks read)
    : read_(read)
    , wallAtStart_(wallAtBoot(read()))
{}

DayNumber SystemClock::now() const
{
    return dayNumberOfUnixNanos(wallAtStart_ + read_().elapsed);
}

DayNumber SystemClock::localTime(DayNumber moment) const
{
    // How far the wall clock has been set since the start, either way.
    const double set = static_cast<double>(wallAtBoot(read_()) - wallAtStart_) / kNanosPerSecond / kSecondsPerDay;
    const DayNumber wall = moment + set;
    // To the millisecond first: a day number is a few microseconds off the whole second it stands for.
    const double seconds = std::floor(std::round((wall - kUnixEpoch) * kSecondsPerDay * 1000.0) / 1000.0);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) {
        return wall;
    }
    const auto time = static_cast<std::time_t>(seconds);
    // localtime_r reads the zone only once per process; tzset reads it again if TZ or the system's
    // zone file changed since, and costs a stat of that file otherwise.
    tzset();
    std::tm local{};
    if (!localtime_r(&time, &local)) {
        return wall;
    }
    return wall + static_cast<double>(local.tm_gmtoff) / kSecondsPerDay;
}

}  // namespace varnock
