#pragma once

#include "sound/pcm_sound.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnock {

// The samples of a WAV file held in memory, in any of its encodings (PCM of any width, float, A-law,
// mu-law, the ADPCMs), decoded by libsndfile, which the sound server's library brings along and which
// is loaded on first use. Nothing, with problem saying why, when it cannot be decoded or holds no
// sound.
std::optional<PcmSound> decodeWav(const std::vector<std::uint8_t>& bytes, std::string& problem);

}  // namespace varnock
