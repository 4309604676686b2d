/*
 * Reads the system's real-time clock and converts it to a day number in local time.
 */
#include "system_clock.h"

#include <ctime>

namespace varnock {

DayNumber SystemClock::now() const
{
    timespec moment{};
    clock_gettime(CLOCK_REALTIME, &moment);
    std::tm local{};
    localtime_r(&moment.tv_sec, &local);
    // tm counts years from 1900 and months from 0; 5 s and 250000000 ns become 5.25 seconds.
    return dayNumberOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec + moment.tv_nsec / 1e9});
}

}  // namespace varnock
