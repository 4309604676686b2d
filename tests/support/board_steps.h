#pragma once

#include "board/input.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace varnock::testing {

// The fake clock moved on (or back) by this many microseconds.
struct ClockMove {
    std::int64_t micros = 0;
};

// One step of a board's life: an input, or time passing.
using BoardStep = std::variant<Input, ClockMove>;

// Bytes as board steps, for the fuzz target: each step is an operation byte and its operands. Every
// input has an operation of its own, in the order of Input's alternatives, with any row, any spin
// value and any text; then come clock moves by a millisecond count of up to half a minute, by a
// second count of up to 68 years, and by one second. Missing operand bytes read as zero, so that
// any bytes are steps.
class BoardSteps {
public:
    BoardSteps(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size)
    {}

    bool done() const { return at_ >= size_; }
    BoardStep next();

    std::uint8_t byte();
    std::uint16_t word();
    std::int32_t signedLong();

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The bytes that BoardSteps reads as these steps. A clock move is written as the fewest moves that
// add up to it, to the millisecond; a text keeps at most its first 15 bytes.
std::string stepBytes(const BoardStep& step);

}  // namespace varnock::testing
