// libFuzzer target: any sequence of commands, ticks and clock moves keeps the board's invariants
// and never throws.
#include "board_steps.h"
#include "support/invariants.h"

#include <cstdio>
#include <cstdlib>

namespace {

unsigned long long steps = 0;

void reportSteps()
{
    std::fprintf(stderr, "board steps run: %llu\n", steps);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool reporting = std::atexit(reportSteps) == 0;
    (void)reporting;
    using namespace varnock;
    EventBoard board;
    testing::FakeClock clock(dayNumberOf({2026, 12, 22, 12, 0, 0.0}));
    testing::CountingSound sound;
    testing::BoardSteps input(data, size);
    while (!input.done()) {
        input.step(board, clock, sound);
        ++steps;
        const std::string broken = testing::brokenInvariant(board);
        if (!broken.empty()) {
            std::fprintf(stderr, "after step %llu: %s\n", steps, broken.c_str());
            std::abort();
        }
    }
    return 0;
}
