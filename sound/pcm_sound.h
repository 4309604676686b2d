#pragma once

#include <cstdint>
#include <vector>

namespace varnock {

// A decoded sound: 16-bit samples, the channels of each frame side by side.
struct PcmSound {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

}  // namespace varnock
