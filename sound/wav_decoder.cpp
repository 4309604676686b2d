/*
 * Decodes a sound held in memory into interleaved 16-bit samples. decodeWav gets the function
 * table from sndfileApi, then hands libsndfile five callbacks that treat the byte vector as a
 * file. They share one Reading, whose position each seek and read moves. Failures come back as an
 * empty optional with the reason in problem.
 */
#include "sound/wav_decoder.h"

#include "sound/loaded_library.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace varnock {

namespace {

struct SndfileApi {
    decltype(&sf_open_virtual) open_virtual;
    decltype(&sf_readf_short) readf_short;
    decltype(&sf_close) close;
    decltype(&sf_strerror) strerror;
};

// The table is handed out only once all four functions are found. A failed attempt leaves ready
// false, so the next call tries again.
const SndfileApi* sndfileApi(std::string& problem)
{
    static SndfileApi sf{};
    static bool ready = false;
    if (!ready) {
        const LoadedLibrary library = LoadedLibrary::open("libsndfile.so.1", problem);
        ready = library.loaded() && library.get("sf_open_virtual", sf.open_virtual, problem) &&
                library.get("sf_readf_short", sf.readf_short, problem) && library.get("sf_close", sf.close, problem) &&
                library.get("sf_strerror", sf.strerror, problem);
    }
    return ready ? &sf : nullptr;
}

// Refers to the caller's bytes without copying them, so they must outlive it. Both seek and read
// keep at between 0 and the size.
struct Reading {
    const std::vector<std::uint8_t>& bytes;
    sf_count_t at = 0;
};

sf_count_t length(void* reading)
{
    return static_cast<sf_count_t>(static_cast<Reading*>(reading)->bytes.size());
}

sf_count_t seek(sf_count_t offset, int whence, void* data)
{
    auto* reading = static_cast<Reading*>(data);
    const sf_count_t from = whence == SEEK_CUR ? reading->at : whence == SEEK_END ? length(data) : 0;
    // Clamped to the data: in 100 bytes, moving 20 on from 90 stops at 100.
    reading->at = std::clamp<sf_count_t>(from + offset, 0, length(data));
    return reading->at;
}

sf_count_t read(void* into, sf_count_t count, void* data)
{
    auto* reading = static_cast<Reading*>(data);
    // A read near the end comes up short: at 90 of 100 bytes, a request for 20 gets 10, and the
    // next gets 0.
    const sf_count_t got = std::clamp<sf_count_t>(length(data) - reading->at, 0, count);
    std::memcpy(into, reading->bytes.data() + reading->at, static_cast<std::size_t>(got));
    reading->at += got;
    return got;
}

sf_count_t write(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t tell(void* data)
{
    return static_cast<Reading*>(data)->at;
}

}  // namespace

std::optional<PcmSound> decodeWav(const std::vector<std::uint8_t>& bytes, std::string& problem)
{
    const SndfileApi* sf = sndfileApi(problem);
    if (!sf) {
        problem = "the sound file library cannot be loaded (" + problem + ")";
        return std::nullopt;
    }
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
    Reading reading{bytes};
    SF_INFO info{};
    SNDFILE* file = sf->open_virtual(&io, SFM_READ, &info, &reading);
    if (!file) {
        // No handle exists after a failed open; given null, sf_strerror describes that failure.
        problem = std::string("not a WAV sound that can be played (") + sf->strerror(nullptr) + ")";
        return std::nullopt;
    }
    PcmSound sound;
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    if (info.channels > 0 && info.frames > 0) {
        sound.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        const sf_count_t frames = sf->readf_short(file, sound.samples.data(), info.frames);
        // The header's frame count may exceed what decodes. If stereo sound announces 1000 frames
        // and 600 arrive, 2000 samples shrink to 1200, leaving no false silence at the end.
        sound.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(0, frames)) *
                             static_cast<std::size_t>(info.channels));
    }
    sf->close(file);
    if (sound.samples.empty()) {
        problem = "not a WAV sound that can be played (it holds no sound)";
        return std::nullopt;
    }
    return sound;
}

}  // namespace varnock
