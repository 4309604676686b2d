#pragma once

#include "board/event_board.h"
#include "support/fake_clock.h"

#include <cstddef>
#include <cstdint>

namespace varnock::testing {

// Drives a board from bytes: each step is an operation byte and its operands, covering every
// command, any spin value, the three ticks, and clock moves forward and backward by anything from a
// millisecond to years. Missing operand bytes read as zero.
class BoardSteps {
public:
    BoardSteps(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size)
    {}

    bool done() const { return at_ >= size_; }
    void step(EventBoard& board, FakeClock& clock, CountingSound& sound);

private:
    std::uint8_t byte();
    std::uint16_t word();
    std::int32_t signedLong();

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace varnock::testing
