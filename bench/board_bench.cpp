// How long the board's ticks take: ten rows counting down, ten expired rows flashing, and ten
// rows expiring in the same tick.
#include "board/board_commands.h"
#include "board/ticks.h"
#include "support/fake_clock.h"
#include "app/system_clock.h"

#include <benchmark/benchmark.h>

namespace varnock {
namespace {

constexpr DayNumber kNoon = 46378.5;

EventBoard tenRunningRows(const Clock& clock)
{
    EventBoard board;
    for (int k = 0; k < kRowCount; ++k) {
        toggleSetting(board, k, clock);
        setDurationValue(board, k, 1440 - (k + 1) * 10, clock);
        startStop(board, k, clock);
    }
    return board;
}

// The clock stands one second after the start, so that every iteration does a running row's work.
void countdownTenRunningRows(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    testing::CountingSound sound;
    EventBoard board = tenRunningRows(clock);
    clock.advanceMicros(1'000'000);
    for (auto _ : state) {
        countdownTick(board, clock, sound);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(countdownTenRunningRows);

void countdownTenRunningRowsOnTheSystemClock(benchmark::State& state)
{
    SystemClock clock;
    testing::CountingSound sound;
    EventBoard board = tenRunningRows(clock);
    for (auto _ : state) {
        countdownTick(board, clock, sound);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(countdownTenRunningRowsOnTheSystemClock);

void blinkTenRunningRows(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    testing::CountingSound sound;
    EventBoard board = tenRunningRows(clock);
    clock.advanceMicros(1'000'000);
    countdownTick(board, clock, sound);
    for (auto _ : state) {
        blinkTick(board);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(blinkTenRunningRows);

void blinkTenExpiredRows(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    testing::CountingSound sound;
    EventBoard board = tenRunningRows(clock);
    clock.advanceSeconds(86400);
    countdownTick(board, clock, sound);
    for (auto _ : state) {
        blinkTick(board);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(blinkTenExpiredRows);

// Each iteration copies the running board afresh; copyTenRunningRows times the copy alone.
void expireTenRowsInOneTick(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    testing::CountingSound sound;
    const EventBoard running = tenRunningRows(clock);
    clock.advanceSeconds(86400);
    EventBoard board;
    for (auto _ : state) {
        board = running;
        countdownTick(board, clock, sound);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(expireTenRowsInOneTick);

void copyTenRunningRows(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    const EventBoard running = tenRunningRows(clock);
    EventBoard board;
    for (auto _ : state) {
        board = running;
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(copyTenRunningRows);

}  // namespace
}  // namespace varnock

BENCHMARK_MAIN();
