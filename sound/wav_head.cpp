#include "sound/wav_head.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace varnock {

namespace {

// However the header describes its format, no more than this is read.
constexpr std::uint32_t kMostBytes = 8 * 1024 * 1024;
// A file with thousands of little chunks before its sound is not an alarm sound.
constexpr int kMostChunks = 256;

std::uint32_t littleEndian32(const std::uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void putLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void putChunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& body)
{
    out.insert(out.end(), id, id + 4);
    putLittleEndian32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) {
        out.push_back(0);
    }
}

// Reads up to size bytes at offset; gives what the file holds there.
std::vector<std::uint8_t> readAt(int fd, off_t offset, std::uint32_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> wavHead(int fd, double seconds)
{
    const std::vector<std::uint8_t> riff = readAt(fd, 0, 12);
    if (riff.size() < 12 || std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> format;
    off_t at = 12;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        const std::vector<std::uint8_t> header = readAt(fd, at, 8);
        if (header.size() < 8) {
            return std::nullopt;
        }
        const std::uint32_t size = littleEndian32(header.data() + 4);
        at += 8;
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            if (size < 16 || size > 1024) {
                return std::nullopt;
            }
            format = readAt(fd, at, size);
            if (format->size() < size) {
                return std::nullopt;
            }
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (!format) {
                return std::nullopt;
            }
            // Whole blocks (frames, or compressed blocks) for the seconds asked for, at the rate the
            // header gives.
            const std::uint32_t bytesPerSecond = littleEndian32(format->data() + 8);
            const std::uint32_t blockAlign = std::max<std::uint32_t>(1, format->at(12) | format->at(13) << 8);
            const double wanted = std::ceil(seconds * bytesPerSecond / blockAlign) * blockAlign;
            const auto budget = static_cast<std::uint32_t>(std::clamp<double>(wanted, blockAlign, kMostBytes));
            const std::vector<std::uint8_t> samples = readAt(fd, at, std::min(size, budget));

            std::vector<std::uint8_t> body{'W', 'A', 'V', 'E'};
            putChunk(body, "fmt ", *format);
            putChunk(body, "data", samples);
            std::vector<std::uint8_t> wav;
            putChunk(wav, "RIFF", body);
            return wav;
        }
        at += static_cast<off_t>(size) + size % 2;  // a chunk of odd size is padded to an even one
    }
    return std::nullopt;
}

}  // namespace varnock
