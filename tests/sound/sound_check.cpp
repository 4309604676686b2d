// sound-check DIR [--plays N] [--interval SECONDS] [--latency] [--stop-after SECONDS] [--memory] [--prepare]
// sound-check DIR --ring SECONDS [--plays N] [--interval SECONDS] [--prepare]
//
// Plays DIR/alarm.wav through the program's player, N times, SECONDS apart (the last one is given
// SECONDS to finish too), and prints how long each request held the calling thread. Each play starts
// a ring of its own (a stop, then a play), in a ring whose own rhythm is slower than the whole run, so
// that only these plays are heard. With --ring, it asks for N plays (one unless told) of a ring at the
// program's rhythm and then holds its thread for SECONDS without a request, as a stalled caller would,
// before it stops the ring; with --prepare, the player is prepared first, and once it is, sound-check
// prints "prepared" and waits for a line on its standard input before the first play. With --latency it
// also listens on the default source (a test server's sink monitor) and prints the delay from
// each request to the first non-silent sample heard there. With --stop-after, each play is stopped
// that long after it began, and (with --latency) the delay from the stop request to the last sound
// heard is printed. With --memory it prints the process's memory once the plays are done. With
// --prepare (and without --ring), the player is prepared first, as the program prepares it when a row
// starts, and the first play comes a second after it is.
#include "sound/alarm_player.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<long long> firstLoudNanos{0};  // steady-clock time of the first loud capture, 0 until then
std::atomic<long long> lastLoudNanos{0};   // ...and of the latest

std::atomic<bool> listening{true};

// Records the default source (a test server's sink monitor) in buffers of about 5 ms, and notes when
// each loud one arrived.
void listen(pa_simple* recorder)
{
    std::int16_t samples[256 * 2];
    while (listening) {
        if (pa_simple_read(recorder, samples, sizeof samples, nullptr) < 0) {
            return;
        }
        for (const std::int16_t sample : samples) {
            if (std::abs(sample) > 300) {
                long long expected = 0;
                const long long now = Clock::now().time_since_epoch().count();
                firstLoudNanos.compare_exchange_strong(expected, now);
                lastLoudNanos = now;
                break;
            }
        }
    }
}

// "VmRSS" or "VmHWM" of this process, in MiB.
double memoryMiB(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return 0.0;
    }
    char line[256];
    double kib = 0.0;
    while (std::fgets(line, sizeof line, status)) {
        if (!std::strncmp(line, field, std::strlen(field))) {
            kib = std::atof(line + std::strlen(field) + 1);
        }
    }
    std::fclose(status);
    return kib / 1024.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound-check DIR [--plays N] [--interval SECONDS] [--latency]\n");
        return 2;
    }
    const std::string directory = argv[1];
    int plays = 1;
    double interval = 1.5;
    bool latency = false;
    double stopAfter = -1.0;
    bool memory = false;
    double ring = -1.0;
    bool prepare = false;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--plays") && i + 1 < argc) {
            plays = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--interval") && i + 1 < argc) {
            interval = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--latency")) {
            latency = true;
        } else if (!std::strcmp(argv[i], "--stop-after") && i + 1 < argc) {
            stopAfter = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--memory")) {
            memory = true;
        } else if (!std::strcmp(argv[i], "--ring") && i + 1 < argc) {
            ring = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--prepare")) {
            prepare = true;
        }
    }
    if (ring >= 0.0) {
        varnock::AlarmPlayer player(std::filesystem::path(directory) / "alarm.wav");
        if (prepare) {
            player.prepare();
            while (player.handled() < 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::printf("prepared\n");
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin)) {
                return 1;
            }
        }
        for (int i = 0; i < plays; ++i) {
            if (i > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(interval));
            }
            player.play();
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(ring));
        player.stop();
        return 0;
    }

    pa_simple* recorder = nullptr;
    std::thread listener;
    if (latency) {
        const pa_sample_spec format{PA_SAMPLE_S16NE, 48000, 2};
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.fragsize = 256 * 4;  // about 5 ms
        int error = 0;
        recorder = pa_simple_new(nullptr, "sound-check", PA_STREAM_RECORD, nullptr, "listen", &format, nullptr, &buffer,
                                 &error);
        if (!recorder) {
            std::fprintf(stderr, "sound-check: cannot record: %s\n", pa_strerror(error));
            return 1;
        }
        listener = std::thread(listen, recorder);
        // A null sink can take two seconds to deliver to a new recorder.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }

    std::vector<double> requestMicros;
    std::vector<double> latencyMillis;
    std::vector<double> stopMillis;
    {
        varnock::AlarmPlayer player(std::filesystem::path(directory) / "alarm.wav", std::chrono::hours(1));
        int requests = 0;
        if (prepare) {
            player.prepare();
            ++requests;
            while (player.handled() < 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        for (int i = 0; i < plays; ++i) {
            if (i > 0 && stopAfter < 0.0) {
                player.stop();
                ++requests;
            }
            firstLoudNanos = 0;
            const auto start = Clock::now();
            player.play();
            ++requests;
            const auto returned = Clock::now();
            requestMicros.push_back(std::chrono::duration<double, std::micro>(returned - start).count());
            const auto after = [start](double seconds) {
                return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            };
            if (stopAfter >= 0.0) {
                std::this_thread::sleep_until(after(stopAfter));
                const auto stopped = Clock::now();
                player.stop();
                ++requests;
                std::this_thread::sleep_until(after(interval));
                if (latency) {
                    // Nothing heard after the stop counts as no delay.
                    const auto last = Clock::time_point(Clock::duration(lastLoudNanos.load()));
                    stopMillis.push_back(
                        std::max(0.0, std::chrono::duration<double, std::milli>(last - stopped).count()));
                }
            }
            std::this_thread::sleep_until(after(interval));
            if (latency) {
                // Nothing heard counts as the whole interval.
                const long long loud = firstLoudNanos.load();
                const auto heard = loud == 0 ? Clock::now() : Clock::time_point(Clock::duration(loud));
                latencyMillis.push_back(std::chrono::duration<double, std::milli>(heard - start).count());
                // The next play restarts the sound, so wait for silence before measuring it again.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
        std::printf("requests handled by the player: %ld of %d\n", player.handled(), requests);
        if (memory) {
            std::printf("memory: RSS %.1f MiB, highest RSS %.1f MiB\n", memoryMiB("VmRSS:"), memoryMiB("VmHWM:"));
        }
    }
    std::printf("play request on the calling thread: median %.1f us, longest %.1f us, over %d\n", median(requestMicros),
                *std::max_element(requestMicros.begin(), requestMicros.end()), plays);
    if (latency) {
        listening = false;
        listener.join();
        pa_simple_free(recorder);
        if (latencyMillis.empty()) {
            std::printf("request to first sound at the sink: nothing was heard\n");
            return 1;
        }
        // Unless the player was prepared, the first play also connects to the server and opens a stream.
        std::printf("request to first sound at the sink: first play %.1f ms", latencyMillis.front());
        if (latencyMillis.size() > 1) {
            const std::vector<double> later(latencyMillis.begin() + 1, latencyMillis.end());
            std::printf("; later plays median %.1f ms, longest %.1f ms, over %zu", median(later),
                        *std::max_element(later.begin(), later.end()), later.size());
        }
        std::printf("\n");
        if (!stopMillis.empty()) {
            std::printf("stop request to the last sound at the sink: median %.1f ms, longest %.1f ms, over %zu\n",
                        median(stopMillis), *std::max_element(stopMillis.begin(), stopMillis.end()), stopMillis.size());
        }
    }
    return 0;
}
