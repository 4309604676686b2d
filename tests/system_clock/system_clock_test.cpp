#include "app/system_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnock {
namespace {

constexpr double kSecond = 1.0 / kSecondsPerDay;

// The moment of a UTC date and time, as now() counts it.
DayNumber utc(int year, int month, int day, int hour, int minute, int second)
{
    return dayNumberOf({year, month, day, hour, minute, static_cast<double>(second)});
}

class SystemClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    }
    void TearDown() override
    {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    SystemClock clock;

private:
    std::optional<std::string> saved_;
};

TEST_F(SystemClockTest, CountsRealTimeFromTheEndOf1899InUtc)
{
    setenv("TZ", "Europe/Berlin", 1);
    const double expected = 25569.0 + static_cast<double>(std::time(nullptr)) / kSecondsPerDay;
    EXPECT_NEAR(clock.now(), expected, 2 * kSecond);
}

struct LocalCase {
    const char* zone;
    DayNumber moment;
    DayNumber local;
};

TEST_F(SystemClockTest, ShowsTheLocalTimeInForceAtTheMoment)
{
    const LocalCase cases[] = {
        {"UTC", utc(2026, 12, 22, 12, 0, 0), utc(2026, 12, 22, 12, 0, 0)},
        {"Europe/Berlin", utc(2026, 12, 22, 12, 0, 0), utc(2026, 12, 22, 13, 0, 0)},
        // the clocks go forward at 01:00 UTC: 02:00 CET becomes 03:00 CEST
        {"Europe/Berlin", utc(2027, 3, 28, 0, 59, 59), utc(2027, 3, 28, 1, 59, 59)},
        {"Europe/Berlin", utc(2027, 3, 28, 1, 0, 0), utc(2027, 3, 28, 3, 0, 0)},
        // ...and back at 01:00 UTC: 03:00 CEST becomes 02:00 CET
        {"Europe/Berlin", utc(2027, 10, 31, 0, 59, 59), utc(2027, 10, 31, 2, 59, 59)},
        {"Europe/Berlin", utc(2027, 10, 31, 1, 0, 0), utc(2027, 10, 31, 2, 0, 0)},
        {"America/New_York", utc(2027, 7, 1, 12, 0, 0), utc(2027, 7, 1, 8, 0, 0)},
        {"Asia/Kolkata", utc(2027, 7, 1, 12, 0, 0), utc(2027, 7, 1, 17, 30, 0)},
    };
    for (const LocalCase& c : cases) {
        setenv("TZ", c.zone, 1);
        EXPECT_NEAR(clock.localTime(c.moment), c.local, 0.001 * kSecond) << c.zone << " at " << c.moment;
        EXPECT_NEAR(clock.localTime(c.moment + 0.25 * kSecond), c.local + 0.25 * kSecond, 0.001 * kSecond);
    }
}

// A traveller's zone changes while the program runs: the next time shown is in the new zone.
TEST_F(SystemClockTest, SeesAChangeOfZoneAtTheNextReading)
{
    const DayNumber moment = utc(2027, 7, 1, 12, 0, 0);
    setenv("TZ", "Europe/Berlin", 1);
    EXPECT_NEAR(clock.localTime(moment), utc(2027, 7, 1, 14, 0, 0), 0.001 * kSecond);
    setenv("TZ", "America/New_York", 1);
    EXPECT_NEAR(clock.localTime(moment), utc(2027, 7, 1, 8, 0, 0), 0.001 * kSecond);
}

// The machine's two clocks as a test sets them, for a SystemClock made on them.
ClockReadings machine;
ClockReadings readTestClocks()
{
    return machine;
}

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kNanosPerHour = 3600 * kNanosPerSecond;

struct SetCase {
    const char* what;
    std::int64_t set;      // how far the wall clock is set, either way
    std::int64_t elapsed;  // how much time passes
};

// A row counts the time elapsed, suspend included, whatever is done to the wall clock meanwhile:
// a ten-minute row set and then the clock set back a day reads nine minutes and fifty-one seconds
// nine seconds later, not a day more. Only the times of day shown follow the wall clock.
TEST_F(SystemClockTest, CountsElapsedTimeWhenTheWallClockIsSet)
{
    setenv("TZ", "UTC", 1);
    const std::int64_t start = (static_cast<std::int64_t>(1797933600) * kNanosPerSecond);  // 2026-12-22 10:00 UTC
    const SetCase cases[] = {
        {"nothing set", 0, 9 * kNanosPerSecond},
        {"a day back", -24 * kNanosPerHour, 9 * kNanosPerSecond},
        {"thirty hours back", -30 * kNanosPerHour, 8 * kNanosPerSecond},
        {"two hours on", 2 * kNanosPerHour, 0},
        {"a day on, then ten minutes pass", 24 * kNanosPerHour, 600 * kNanosPerSecond},
    };
    for (const SetCase& c : cases) {
        machine = {start, 5 * kNanosPerHour};
        const SystemClock clock(readTestClocks);
        const DayNumber started = clock.now();
        EXPECT_NEAR(started, utc(2026, 12, 22, 10, 0, 0), 0.001 * kSecond) << c.what;
        const DayNumber finish = started + 10.0 / kMinutesPerDay;  // a ten-minute row
        machine.wall += c.set + c.elapsed;
        machine.elapsed += c.elapsed;
        const double elapsedSeconds = static_cast<double>(c.elapsed) / kNanosPerSecond;
        EXPECT_NEAR((finish - clock.now()) * kSecondsPerDay, 600.0 - elapsedSeconds, 0.001) << c.what;
        const double setDays = static_cast<double>(c.set) / kNanosPerSecond / kSecondsPerDay;
        EXPECT_NEAR(clock.localTime(clock.now()), started + elapsedSeconds * kSecond + setDays, 0.001 * kSecond)
            << c.what << ": the time of day now";
        EXPECT_NEAR(clock.localTime(finish), finish + setDays, 0.001 * kSecond) << c.what << ": the finish time";
    }
}

// A moment shown after a change of the clock is on the wall clock and in the zone as they are then.
TEST_F(SystemClockTest, ShowsTimesOnTheWallClockAndZoneAsTheyAreNow)
{
    machine = {static_cast<std::int64_t>(1797933600) * kNanosPerSecond, kNanosPerHour};
    const SystemClock clock(readTestClocks);
    const DayNumber finish = clock.now() + 30.0 / kMinutesPerDay;
    setenv("TZ", "Europe/Berlin", 1);
    EXPECT_NEAR(clock.localTime(finish), utc(2026, 12, 22, 11, 30, 0), 0.001 * kSecond);
    machine.wall -= 3 * kNanosPerHour;
    EXPECT_NEAR(clock.localTime(finish), utc(2026, 12, 22, 8, 30, 0), 0.001 * kSecond);
    setenv("TZ", "Asia/Tokyo", 1);
    EXPECT_NEAR(clock.localTime(finish), utc(2026, 12, 22, 16, 30, 0), 0.001 * kSecond);
}

// The same when the system's zone file changes under a program that has no TZ: seen in a mount
// namespace of the test's own, where zone files are bound over /etc/localtime.
TEST_F(SystemClockTest, SeesAChangeOfTheSystemsZoneFile)
{
    const DayNumber moment = utc(2027, 7, 1, 12, 0, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto zoneFile = [](const char* zone) { return std::string("/usr/share/zoneinfo/") + zone; };
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            _exit(77);
        }
        unsetenv("TZ");
        int failed = 0;
        const struct {
            const char* zone;
            DayNumber local;
        } travels[] = {{"Europe/Berlin", utc(2027, 7, 1, 14, 0, 0)}, {"Asia/Tokyo", utc(2027, 7, 1, 21, 0, 0)}};
        for (const auto& travel : travels) {
            if (mount(zoneFile(travel.zone).c_str(), "/etc/localtime", nullptr, MS_BIND, nullptr) != 0) {
                _exit(77);
            }
            failed += std::fabs(SystemClock().localTime(moment) - travel.local) > kSecond;
            umount("/etc/localtime");
        }
        _exit(failed);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no mount namespace of our own here (it takes root)";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "times shown in a zone other than the system's";
}

}  // namespace
}  // namespace varnock
