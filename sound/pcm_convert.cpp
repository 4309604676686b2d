/*
 * Resamples frame by frame: each output frame maps to a position in the source, where frameAt()
 * folds the channels to a left and right pair, and sample() brings the result back to 16 bits.
 * Work is in doubles until that last step, so sums cannot overflow.
 */
#include "sound/pcm_convert.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace varnock {

namespace {

struct Frame {
    double left = 0.0;
    double right = 0.0;
};

Frame frameAt(const PcmSound& sound, std::size_t index)
{
    const std::int16_t* first = sound.samples.data() + index * static_cast<std::size_t>(sound.channels);
    if (sound.channels == 1) {
        return {double(first[0]), double(first[0])};
    }
    if (sound.channels == 2) {
        return {double(first[0]), double(first[1])};
    }
    // The mean, not the sum, keeps the mix in range: six channels holding 600, 0, 0, 0, 0, 0 give
    // 100 on both sides.
    double sum = 0.0;
    for (int c = 0; c < sound.channels; ++c) {
        sum += first[c];
    }
    return {sum / sound.channels, sum / sound.channels};
}

std::int16_t sample(double value)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0)));
}

}  // namespace

PcmSound convertToStereo(const PcmSound& sound, int rate)
{
    PcmSound converted;
    converted.rate = rate;
    converted.channels = 2;
    // An unusable format gives an empty sound in the requested format, and keeps the divisions
    // below from dividing by zero.
    if (sound.channels <= 0 || sound.rate <= 0 || rate <= 0) {
        return converted;
    }
    const std::size_t inFrames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    const double step = double(sound.rate) / rate;  // source frames a new frame stands for
    const auto outFrames = static_cast<std::size_t>(std::floor(inFrames / step));
    converted.samples.reserve(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = i * step;
        Frame frame;
        // From 48000 to 44100 the step is about 1.088, so most new frames cover one source frame,
        // but frame 11 starts at 11.97 and averages source frames 11 and 12. A step above 1 means
        // the range is never empty.
        if (step > 1.0) {
            const auto from = static_cast<std::size_t>(at);
            const std::size_t to = std::min(inFrames, static_cast<std::size_t>(at + step));
            for (std::size_t j = from; j < to; ++j) {
                const Frame f = frameAt(sound, j);
                frame.left += f.left;
                frame.right += f.right;
            }
            frame.left /= double(to - from);
            frame.right /= double(to - from);
        } else {
            const auto below = static_cast<std::size_t>(at);
            // The last frame has no successor and is paired with itself. An empty sound never gets
            // here, so inFrames - 1 cannot wrap.
            const std::size_t above = std::min(inFrames - 1, below + 1);
            const double part = at - double(below);
            const Frame a = frameAt(sound, below);
            const Frame b = frameAt(sound, above);
            frame = {a.left + (b.left - a.left) * part, a.right + (b.right - a.right) * part};
        }
        converted.samples.push_back(sample(frame.left));
        converted.samples.push_back(sample(frame.right));
    }
    return converted;
}

}  // namespace varnock
