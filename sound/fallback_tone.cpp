/*
 * Synthesises a half-second, two-note tone and packs it as a 16-bit mono WAV image in memory. The
 * samples are computed first, because the header written ahead of them carries their byte count.
 * The finished bytes are built at the first request and shared by every later one.
 */
#include "sound/fallback_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnock {

namespace {

constexpr int kRate = 22050;

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void putText(std::vector<std::uint8_t>& out, const char* text)
{
    // Copies exactly four characters, so the text must have at least four; its terminator is not
    // written.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(text[i]));
    }
}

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

std::vector<std::uint8_t> wav(const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    putText(out, "RIFF");
    // Counts all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    putLittleEndian(out, 36 + dataBytes, 4);
    putText(out, "WAVE");
    putText(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, kRate, 4);
    // Bytes per second: 22050 frames of 2 bytes make 44100.
    putLittleEndian(out, kRate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    putText(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (std::int16_t sample : samples) {
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace

const std::vector<std::uint8_t>& fallbackToneWav()
{
    static const std::vector<std::uint8_t> bytes = wav(tone());
    return bytes;
}

}  // namespace varnock
