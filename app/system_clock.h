#pragma once

#include "board/clock.h"

#include <cstdint>

namespace varnock {

// The two clocks of the machine that the program's time comes from, in nanoseconds: the wall clock
// (CLOCK_REALTIME), which the user or the network may set either way at any time, and the time
// elapsed since boot, suspend included (CLOCK_BOOTTIME), which only goes on.
struct ClockReadings {
    std::int64_t wall = 0;
    std::int64_t elapsed = 0;
};
using ReadClocks = ClockReadings (*)();
ClockReadings readMachineClocks();

// The program's clock. now() counts elapsed time from the wall clock as it read when the clock was
// made, so that a row counts the time the user set, whatever is done to the wall clock meanwhile.
// localTime() shows a moment on the wall clock as it reads now (read afresh at each call, as is the
// time zone), so a change of either shows in the next time shown.
class SystemClock final : public Clock {
public:
    explicit SystemClock(ReadClocks read = readMachineClocks);

    DayNumber now() const override;
    DayNumber localTime(DayNumber moment) const override;

private:
    ReadClocks read_;
    std::int64_t wallAtStart_;  // minus the elapsed time then: the wall clock's reading at boot
};

}  // namespace varnock
