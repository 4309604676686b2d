#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace varnock {

// The first seconds of a WAV file, read from an open file without reading the rest: its "fmt "
// chunk and the beginning of its "data" chunk, written out again as a small WAV file of their own.
// An alarm restarts its sound every second, so a longer sound is never heard; keeping only this much
// bounds the player's memory and its first delay whatever the file's length or compression.
// Gives nothing when the file is not a RIFF WAVE file with both chunks.
std::optional<std::vector<std::uint8_t>> wavHead(int fd, double seconds);

}  // namespace varnock
