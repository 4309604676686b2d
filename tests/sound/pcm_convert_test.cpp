#include "sound/pcm_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace varnock {
namespace {

// One second of a sine at `hertz` on every channel, the channels' amplitudes set apart.
PcmSound sine(int rate, int channels, double hertz)
{
    PcmSound sound{rate, channels, {}};
    for (int i = 0; i < rate; ++i) {
        const double wave = std::sin(2 * std::numbers::pi * hertz * i / rate);
        for (int c = 0; c < channels; ++c) {
            sound.samples.push_back(static_cast<std::int16_t>(wave * 1000 * (c + 1)));
        }
    }
    return sound;
}

// How many times the left side crosses zero upwards: the frequency of a second of sound.
int upwardCrossings(const PcmSound& sound)
{
    int crossings = 0;
    for (std::size_t i = 2; i < sound.samples.size(); i += 2) {
        crossings += sound.samples[i - 2] < 0 && sound.samples[i] >= 0;
    }
    return crossings;
}

TEST(ConvertToStereo, KeepsLengthPitchAndEveryChannel)
{
    const struct {
        int rate;
        int channels;
        int leftPeak;  // what each channel's amplitude (1000 times its number) gives on the left
    } cases[] = {
        {768000, 1, 1000},  // far above what a server takes
        {44100, 2, 1000},   // stereo keeps its sides apart
        {22050, 1, 1000},   // raised: interpolated
        {48000, 16, 8500},  // sixteen channels mixed into both sides: (1 + ... + 16) / 16
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        const PcmSound converted = convertToStereo(sine(c.rate, c.channels, 440), 48000);
        EXPECT_EQ(converted.rate, 48000);
        EXPECT_EQ(converted.channels, 2);
        EXPECT_NEAR(double(converted.samples.size()) / 2, 48000, 2);
        EXPECT_NEAR(upwardCrossings(converted), 440, 2);
        int leftPeak = 0;
        int rightPeak = 0;
        for (std::size_t i = 0; i + 1 < converted.samples.size(); i += 2) {
            leftPeak = std::max(leftPeak, std::abs(int(converted.samples[i])));
            rightPeak = std::max(rightPeak, std::abs(int(converted.samples[i + 1])));
        }
        EXPECT_NEAR(leftPeak, c.leftPeak, c.leftPeak * 0.02);
        EXPECT_NEAR(rightPeak, c.channels == 2 ? 2000 : c.leftPeak, c.leftPeak * 0.04);
    }
}

TEST(ConvertToStereo, GivesNothingForNoSound)
{
    EXPECT_TRUE(convertToStereo(PcmSound{}, 48000).samples.empty());
    EXPECT_TRUE(convertToStereo(PcmSound{48000, 2, {}}, 48000).samples.empty());
}

}  // namespace
}  // namespace varnock
