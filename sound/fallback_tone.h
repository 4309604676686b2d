#pragma once

#include <cstdint>
#include <vector>

namespace varnock {

// The alarm tone built into the program, as the bytes of a WAV file: it plays whenever alarm.wav is
// missing or cannot be played, so that an alarm is never silent.
const std::vector<std::uint8_t>& fallbackToneWav();

}  // namespace varnock
