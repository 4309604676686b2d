// libFuzzer target: any sequence of inputs and clock moves keeps the board's invariants and never
// throws.
#include "support/board_steps.h"
#include "support/fake_clock.h"
#include "support/invariants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace varnock;
using testing::FakeClock;

unsigned long long steps = 0;

void reportSteps()
{
    std::fprintf(stderr, "board steps run: %llu\n", steps);
}

// The board is defined from the end of 1899 to the end of 9999, and the fake clock refuses a move
// beyond: a move that would leave the range stops at its end, so that every step tries the board.
void move(FakeClock& clock, std::int64_t micros)
{
    const std::int64_t room = micros < 0 ? -clock.micros() : FakeClock::kLatestMicros - clock.micros();
    clock.setMicros(clock.micros() + (micros < 0 ? std::max(micros, room) : std::min(micros, room)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool reporting = std::atexit(reportSteps) == 0;
    (void)reporting;
    EventBoard board;
    FakeClock clock(dayNumberOf({2026, 12, 22, 12, 0, 0.0}));
    testing::BoardSteps input(data, size);
    while (!input.done()) {
        const testing::BoardStep step = input.next();
        if (const auto* in = std::get_if<Input>(&step)) {
            apply(board, *in, clock);
        } else {
            move(clock, std::get<testing::ClockMove>(step).micros);
        }
        ++steps;
        const std::string broken = testing::brokenInvariant(board);
        if (!broken.empty()) {
            std::fprintf(stderr, "after step %llu: %s\n", steps, broken.c_str());
            std::abort();
        }
    }
    return 0;
}
