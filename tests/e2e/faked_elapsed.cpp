// Preloaded ahead of libfaketime, which fakes the wall clock alone: the time elapsed since boot
// (CLOCK_BOOTTIME), from which the program counts its rows, moves with the faked wall clock, so that
// a jump of the faked clock lets time pass for the rows. The monotonic clock that the program's
// timers and waits use stays real, as libfaketime leaves it.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr long long kNanosPerSecond = 1'000'000'000;

long long nanos(const timespec& reading)
{
    return reading.tv_sec * kNanosPerSecond + reading.tv_nsec;
}

}  // namespace

extern "C" int clock_gettime(clockid_t id, timespec* reading)
{
    using ClockGettime = int (*)(clockid_t, timespec*);
    static const auto next = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    if (id != CLOCK_BOOTTIME) {
        return next(id, reading);
    }
    timespec faked{};
    timespec wall{};
    timespec boot{};
    if (next(CLOCK_REALTIME, &faked) != 0 || syscall(SYS_clock_gettime, CLOCK_REALTIME, &wall) != 0 ||
        syscall(SYS_clock_gettime, CLOCK_BOOTTIME, &boot) != 0) {
        return -1;
    }
    const long long elapsed = nanos(boot) + nanos(faked) - nanos(wall);
    reading->tv_sec = elapsed / kNanosPerSecond;
    reading->tv_nsec = elapsed % kNanosPerSecond;
    return 0;
}
