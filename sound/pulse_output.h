#pragma once

#include "sound/pcm_sound.h"
#include "sound/pulse_api.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace varnock {

// The alarm's stream on the desktop's sound server, through libpulse's main loop, which runs on the
// thread that uses it (the player's): every call returns without waiting for the server, so a server
// that hangs holds up nothing, and whatever the server sends (a lost sink, a lost connection) is
// handled on that thread between requests, never on another. A lost server or output leaves the
// output idle, to be connected afresh at the next play.
class PulseOutput {
public:
    using Clock = std::chrono::steady_clock;
    // Said when the output goes or cannot be had (why), and with nothing when a sound plays again.
    using Reporter = std::function<void(const std::string* problem)>;

    // Nothing, with problem set, when libpulse cannot be loaded.
    static std::unique_ptr<PulseOutput> open(Reporter report, std::string& problem);
    ~PulseOutput();

    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Connects, and opens a stream for sounds in this sound's format, ahead of a play: a new stream
    // plays its first sound late. The sound must stay as it is until the next play().
    void prepare(const PcmSound& sound);
    // Whether the server takes a sound in this format as it is.
    bool takes(const PcmSound& sound) const;
    // Plays the sound from its beginning, at once if the stream is up, or as soon as it is; replaces a
    // sound still playing. The sound must stay as it is until the next play() or silence().
    void play(const PcmSound& sound);
    // Stops what plays, at once.
    void silence();
    // Runs what the server sent until `until` (or until something comes, with nothing) or wake().
    void runUntil(std::optional<Clock::time_point> until);
    // Ends a runUntil() early. Safe from any thread.
    void wake();

private:
    PulseOutput(const PulseApi& pa, pa_mainloop* mainloop, Reporter report);

    // Connects to the server, unless it is connected or connecting.
    void connect();
    void lose(const std::string& why);
    void dropStream();
    void dropContext();
    void openStream(const PcmSound& sound);
    void warmUp();
    void start();
    void feed(std::size_t bytes);
    void tend(Clock::time_point now);
    void countSinks();

    static void onContextState(pa_context* context, void* self);
    static void onSinkEvent(pa_context* context, pa_subscription_event_type_t event, std::uint32_t index, void* self);
    static void onSinkInfo(pa_context* context, const pa_sink_info* sink, int last, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, std::size_t bytes, void* self);
    static void onUnderflow(pa_stream* stream, void* self);

    const PulseApi& pa_;
    pa_mainloop* mainloop_;
    Reporter report_;
    pa_context* context_ = nullptr;
    Clock::time_point connectingSince_;
    int sinks_ = -1;     // how many the server has, -1 until it has said
    int sinksSeen_ = 0;  // ...counted as its answer comes
    pa_stream* stream_ = nullptr;
    pa_sample_spec streamFormat_{};
    const PcmSound* ahead_ = nullptr;  // the format to open a stream in ahead of a play
    const PcmSound* sound_ = nullptr;  // what plays, or is to play once the stream is up
    std::size_t played_ = 0;           // how many of its bytes the stream has been given
    bool startWhenReady_ = false;
    bool sounding_ = false;       // uncorked, with the sound given or playing
    std::size_t warmUpLeft_ = 0;  // bytes of silence that a new stream plays before its first sound
    bool lost_ = false;           // the connection or the stream failed: dropped once the callbacks are done
};

}  // namespace varnock
