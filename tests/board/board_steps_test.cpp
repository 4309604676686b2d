#include "support/board_steps.h"

#include <gtest/gtest.h>

namespace varnock {
namespace {

using testing::BoardStep;
using testing::BoardSteps;
using testing::ClockMove;
using testing::stepBytes;

std::string readBack(const std::string& bytes)
{
    BoardSteps steps(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::string again;
    while (!steps.done()) {
        again += stepBytes(steps.next());
    }
    return again;
}

// The fuzz target's seeds are written as it reads them: every step reads back as itself.
TEST(BoardSteps, ReadBackAsWritten)
{
    const BoardStep steps[] = {
        ToggleSetting{9},
        MoveDuration{3, 0},
        MoveDuration{3, kNoDuration},
        EditDescription{"Tea", "Green tea, two minutes"},
        EditDescription{"", ""},
        WindowStateChanged{WindowState::Minimized},
        CancelAlarm{},
        FlashTick{},
        ClockMove{-1'500'000},
        ClockMove{86'400'000'000LL * 365 * 200},
    };
    for (const BoardStep& step : steps) {
        const std::string bytes = stepBytes(step);
        EXPECT_EQ(readBack(bytes), bytes) << "step " << step.index() << ", " << bytes.size() << " bytes";
    }
    // A clock move keeps its length to the millisecond, however it is split.
    std::int64_t moved = 0;
    const std::string bytes = stepBytes(ClockMove{-86'400'000'000LL * 365 * 70 - 1'234'000});
    BoardSteps read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    while (!read.done()) {
        moved += std::get<ClockMove>(read.next()).micros;
    }
    EXPECT_EQ(moved, -86'400'000'000LL * 365 * 70 - 1'234'000);
}

}  // namespace
}  // namespace varnock
