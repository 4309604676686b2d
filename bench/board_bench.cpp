// How long the board's ticks take: ten rows counting down, ten expired rows flashing, and ten
// rows expiring in the same tick.
#include "app/system_clock.h"
#include "board/input.h"
#include "support/fake_clock.h"

#include <benchmark/benchmark.h>

namespace varnock {
namespace {

constexpr DayNumber kNoon = 46378.5;

EventBoard tenRunningRows(const Clock& clock)
{
    EventBoard board;
    for (int k = 0; k < kRowCount; ++k) {
        apply(board, ToggleSetting{k}, clock);
        apply(board, MoveDuration{k, 1440 - (k + 1) * 10}, clock);
        apply(board, StartStop{k}, clock);
    }
    return board;
}

// The clock stands one second after the start, so that every iteration does a running row's work.
void countdownTenRunningRows(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    EventBoard board = tenRunningRows(clock);
    clock.advanceMicros(1'000'000);
    for (auto _ : state) {
        apply(board, CountdownTick{}, clock);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(countdownTenRunningRows);

void countdownTenRunningRowsOnTheSystemClock(benchmark::State& state)
{
    SystemClock clock;
    EventBoard board = tenRunningRows(clock);
    for (auto _ : state) {
        apply(board, CountdownTick{}, clock);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(countdownTenRunningRowsOnTheSystemClock);

void blinkTenRunningRows(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    EventBoard board = tenRunningRows(clock);
    clock.advanceMicros(1'000'000);
    apply(board, CountdownTick{}, clock);
    for (auto _ : state) {
        apply(board, BlinkTick{}, clock);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(blinkTenRunningRows);

void blinkTenExpiredRows(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    EventBoard board = tenRunningRows(clock);
    clock.advanceSeconds(86400);
    apply(board, CountdownTick{}, clock);
    for (auto _ : state) {
        apply(board, BlinkTick{}, clock);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(blinkTenExpiredRows);

// Each iteration copies the running board afresh; copyTenRunningRows times the copy alone.
void expireTenRowsInOneTick(benchmark::State& state)
{
    testing::FakeClock clock(kNoon);
    const EventBoard running = tenRunningRows(clock);
    clock.advanceSeconds(86400);
    EventBoard board;
    for (auto _ : state) {
        board = running;
        apply(board, CountdownTick{}, clock);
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
