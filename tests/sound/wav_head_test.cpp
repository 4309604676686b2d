/*
 * Checks wavHead against small RIFF files built in memory. The helpers nest chunks into a file's
 * bytes, which go through a temporary file because wavHead reads from a descriptor. Expected heads
 * are built by the same helpers, so sizes and padding are compared byte for byte.
 */
#include "sound/wav_head.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

namespace varnock {
namespace {

// Low byte first, as RIFF stores numbers: 1000 becomes E8 03 00 00.
void put32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(value >> (8 * i));
    }
}

// A non-zero `declared` replaces the true size in the header and leaves out the padding, which
// imitates a truncated file. Padding is not counted in the size: "abc" declares 3 but takes 4
// bytes.
std::string chunk(const char* id, const std::string& body, std::uint32_t declared = 0)
{
    std::string out(id, 4);
    put32(out, declared ? declared : static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2 != 0 && !declared) {
        out += '\0';
    }
    return out;
}

// 16-bit stereo at 1000 Hz: 4000 bytes a second, blocks of 4.
std::string pcmFormat()
{
    std::string fmt;
    // The explicit length keeps the zero bytes, at which the literal would otherwise end.
    fmt += std::string("\x01\x00\x02\x00", 4);
    put32(fmt, 1000);
    put32(fmt, 4000);
    fmt += std::string("\x04\x00\x10\x00", 4);
    return fmt;
}

std::string riff(const std::string& chunks)
{
    return chunk("RIFF", "WAVE" + chunks);
}

struct OpenFile {
    explicit OpenFile(const std::string& bytes)
    {
        std::FILE* file = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
        // The duplicate keeps the temporary file open after fclose. Its offset is left at the end
        // of the bytes just written, so wavHead cannot rely on starting at 0.
        fd = dup(fileno(file));
        std::fclose(file);
    }
    ~OpenFile() { close(fd); }
    int fd = -1;
};

std::optional<std::string> headOf(const std::string& bytes, double seconds)
{
    const OpenFile file(bytes);
    const auto head = wavHead(file.fd, seconds);
    return head ? std::optional(std::string(head->begin(), head->end())) : std::nullopt;
}

TEST(WavHead, KeepsTheFormatAndTheFirstSecondsInWholeBlocks)
{
    // Ten seconds of sound. 0.9999 s is 3999.6 bytes, and the expected head holds 4000, a whole
    // number of 4-byte blocks.
    const std::string samples(10 * 4000, 'x');
    // An odd-sized chunk before the sound, padded as RIFF pads it.
    const auto head = headOf(riff(chunk("LIST", "abc") + chunk("fmt ", pcmFormat()) + chunk("data", samples)), 0.9999);
    ASSERT_TRUE(head);
    EXPECT_EQ(*head, riff(chunk("fmt ", pcmFormat()) + chunk("data", std::string(4000, 'x'))));
}

TEST(WavHead, KeepsWhatAShortOrTruncatedFileHas)
{
    // A quarter of a second, where 3 s would need 12,000 bytes. Both heads must declare the 1000
    // bytes present.
    const std::string samples(1000, 'x');
    EXPECT_EQ(headOf(riff(chunk("fmt ", pcmFormat()) + chunk("data", samples)), 3.0),
              riff(chunk("fmt ", pcmFormat()) + chunk("data", samples)));
    // The header promises a minute; the file ends after a quarter of a second.
    EXPECT_EQ(headOf(riff(chunk("fmt ", pcmFormat()) + chunk("data", samples, 240'000)), 3.0),
              riff(chunk("fmt ", pcmFormat()) + chunk("data", samples)));
}

TEST(WavHead, GivesNothingForWhatIsNoWavFile)
{
    const std::string data = chunk("data", std::string(100, 'x'));
    // In order: empty, no size after the id, not WAVE, data before the format, a 5-byte format, no
    // data.
    for (const std::string& bytes :
         {std::string(), std::string("RIFF"), chunk("RIFF", "AVI " + data), riff(data + chunk("fmt ", pcmFormat())),
          riff(chunk("fmt ", "short") + data), riff(chunk("fmt ", pcmFormat()))}) {
        EXPECT_FALSE(headOf(bytes, 3.0)) << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace varnock
