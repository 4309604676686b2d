#include "app/system_clock.h"

#include <cmath>
#include <ctime>

namespace varnock {

namespace {

constexpr double kUnixEpoch = 25569.0;  // 1 January 1970 as a day number

}  // namespace

DayNumber SystemClock::now() const
{
    timespec moment{};
    clock_gettime(CLOCK_REALTIME, &moment);
    return kUnixEpoch + (static_cast<double>(moment.tv_sec) + moment.tv_nsec / 1e9) / kSecondsPerDay;
}

DayNumber SystemClock::localTime(DayNumber moment) const
{
    // To the millisecond first: a day number is a few microseconds off the whole second it stands for.
    const double seconds = std::floor(std::round((moment - kUnixEpoch) * kSecondsPerDay * 1000.0) / 1000.0);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) {
        return moment;
    }
    const auto time = static_cast<std::time_t>(seconds);
    // localtime_r reads the zone only once per process; tzset reads it again if TZ or the system's
    // zone file changed since, and costs a stat of that file otherwise.
    tzset();
    std::tm local{};
    if (!localtime_r(&time, &local)) {
        return moment;
    }
    return moment + static_cast<double>(local.tm_gmtoff) / kSecondsPerDay;
}

}  // namespace varnock
