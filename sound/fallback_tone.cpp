#include "sound/fallback_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnock {

namespace {

constexpr int kRate = 22050;

// Two short beeps, high then low, each shaped so that it starts and ends without a click.
std::vector<std::int16_t> tone()
{
    const struct {
        double hertz;
        double seconds;
    } beeps[] = {{1046.5, 0.18}, {0.0, 0.06}, {784.0, 0.18}, {0.0, 0.08}};
    std::vector<std::int16_t> samples;
    for (const auto& beep : beeps) {
        const int count = static_cast<int>(beep.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / kRate;
            // The gain climbs from 0 to 1 over the first 10 ms and falls back over the last 10 ms:
            // at t = 0.005 it is 0.5.
            const double edge = std::min({1.0, t / 0.01, (beep.seconds - t) / 0.01});
            const double wave = beep.hertz > 0 ? std::sin(2 * std::numbers::pi * beep.hertz * t) : 0.0;
            samples.push_back(static_cast<std::int16_t>(wave * edge * 0.6 * 32767));
        }
    }
    return samples;
}

}  // namespace

const PcmSound& fallbackTone()
{
    static const PcmSound sound{kRate, 1, tone()};
    return sound;
}

}  // namespace varnock
