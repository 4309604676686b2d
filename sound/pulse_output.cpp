/*
 * Plays one sound at a time, moved along by libpulse's callbacks. play() or prepare() connects;
 * once the context is ready a stream opens, and once that is ready warmUp() sets the silence due
 * and start() feeds the sound behind it. After that onWritable() hands over more bytes, and
 * onUnderflow() corks the stream at the end but keeps it for the next play(). The callbacks run
 * inside runUntil(), so the caller has to keep calling it. Failures go through lose(), which
 * reports and sets a flag; the objects are freed later, outside the callbacks.
 */
#include "sound/pulse_output.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace varnock {

namespace {

// How long a connection may take before the server counts as not answering, and how long a stream
// that has played its sound stays up for the next one.
constexpr auto kConnectWait = std::chrono::seconds(5);
// How long a new stream plays silence before its first sound.
constexpr auto kWarmUp = std::chrono::milliseconds(250);
// What the server holds of the sound ahead of what is heard: a restart or a stop is heard this late.
constexpr auto kBuffered = std::chrono::milliseconds(20);

constexpr const char* kNoDevice = "the sound server has no output device";

// The program as the sound server shows it in a mixer: desktops route, duck and set volumes by the
// role. An alarm's is not "event", whose volume desktops let users mute with the other event sounds.
void describe(const PulseApi& pa, pa_proplist* properties)
{
    pa.proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Varnock");
    pa.proplist_sets(properties, PA_PROP_APPLICATION_ID, VARNOCK_APP_ID);
    pa.proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, VARNOCK_APP_ID);
}

// Requests to the server hand back an operation, or null when they fail at once. Letting go of it
// does not cancel the request; it only says that nobody here will follow it.
void unref(const PulseApi& pa, pa_operation* operation)
{
    if (operation) {
        pa.operation_unref(operation);
    }
}

// Why the server cannot be reached. libpulse names a socket that cannot be made for want of a file
// descriptor a refused connection, and says no more.
std::string unreachable(const PulseApi& pa, int error)
{
    // Opening a file that needs nothing but a descriptor tells the two cases apart.
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0 && errno == EMFILE) {
        return "no file descriptor is left to reach the sound server (" + std::string(std::strerror(EMFILE)) + ")";
    }
    if (probe >= 0) {
        ::close(probe);
    }
    return std::string("no sound server answers (") + pa.strerror(error) + ")";
}

// The clamp matters because the channel field has 8 bits: 258 channels would otherwise wrap to 2
// and pass as stereo.
pa_sample_spec formatOf(const PcmSound& sound)
{
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16NE;
    format.rate = static_cast<std::uint32_t>(std::max(0, sound.rate));
    format.channels = static_cast<std::uint8_t>(std::clamp(sound.channels, 0, 255));
    return format;
}

std::size_t bytesOf(const PcmSound& sound)
{
    return sound.samples.size() * sizeof(std::int16_t);
}

}  // namespace

std::unique_ptr<PulseOutput> PulseOutput::open(Reporter report, std::string& problem)
{
    const PulseApi* pa = pulseApi(problem);
    if (!pa) {
        problem = "the sound server's library cannot be loaded (" + problem + ")";
        return nullptr;
    }
    pa_mainloop* mainloop = pa->mainloop_new();
    if (!mainloop) {
        problem = "the sound server's library cannot start (" + std::string(std::strerror(errno)) + ")";
        return nullptr;
    }
    // The new object owns the main loop and frees it in its destructor; the function table is only
    // referred to, and outlives it.
    return std::unique_ptr<PulseOutput>(new PulseOutput(*pa, mainloop, std::move(report)));
}

PulseOutput::PulseOutput(const PulseApi& pa, pa_mainloop* mainloop, Reporter report)
    : pa_(pa)
    , mainloop_(mainloop)
    , report_(std::move(report))
{}

PulseOutput::~PulseOutput()
{
    // The context and its stream work through the main loop, so they must go before it is freed.
    dropContext();
    pa_.mainloop_free(mainloop_);
}

void PulseOutput::connect()
{
    if (context_) {
        return;
    }
    pa_proplist* properties = pa_.proplist_new();
    describe(pa_, properties);
    context_ = pa_.context_new_with_proplist(pa_.mainloop_get_api(mainloop_), "Varnock", properties);
    pa_.proplist_free(properties);
    if (!context_) {
        lose("the sound server's library cannot start");
        return;
    }
    // Set before connecting, so that no change of state is missed. The time taken next starts the
    // wait that tend() limits.
    pa_.context_set_state_callback(context_, onContextState, this);
    connectingSince_ = Clock::now();
    // The desktop starts its sound server; the program never starts one of its own.
    if (pa_.context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        lose(unreachable(pa_, pa_.context_errno(context_)));
    }
}

bool PulseOutput::takes(const PcmSound& sound) const
{
    const pa_sample_spec format = formatOf(sound);
    return sound.channels > 0 && sound.channels <= int(PA_CHANNELS_MAX) && pa_.sample_spec_valid(&format);
}

void PulseOutput::play(const PcmSound& sound)
{
    // Only the address is kept. The request is noted before connecting, so that the callbacks can
    // carry it out if the server or the stream is not ready yet.
    sound_ = &sound;
    played_ = 0;
    startWhenReady_ = true;
    connect();
    // lost_ has to be tested first: after a failed connect() there may be no context to ask for
    // its state.
    if (lost_ || pa_.context_get_state(context_) != PA_CONTEXT_READY) {
        return;  // started once the server answers
    }
    const pa_sample_spec format = formatOf(sound);
    // Only rate and channels are compared, since formatOf() gives every sound the same sample
    // type. A stream's format is fixed when it opens, so another format needs a new stream.
    if (stream_ && (streamFormat_.rate != format.rate || streamFormat_.channels != format.channels)) {
        dropStream();
    }
    if (!stream_) {
        // A stream that exists but is not ready is left alone: startWhenReady_ makes warmUp()
        // start the sound later.
        openStream(sound);
    } else if (pa_.stream_get_state(stream_) == PA_STREAM_READY) {
        start();
    }
}

void PulseOutput::prepare(const PcmSound& sound)
{
    ahead_ = &sound;
    connect();
    // While still connecting, nothing opens here; onContextState() does it from ahead_. An
    // existing stream is kept even in another format, as play() replaces it if need be.
    if (!lost_ && !stream_ && pa_.context_get_state(context_) == PA_CONTEXT_READY) {
        openStream(sound);
    }
}

void PulseOutput::openStream(const PcmSound& sound)
{
    streamFormat_ = formatOf(sound);
    pa_channel_map channels{};
    // The extending variant also gives a map for channel counts that have no standard layout.
    pa_.channel_map_init_extend(&channels, streamFormat_.channels, PA_CHANNEL_MAP_DEFAULT);
    pa_proplist* properties = pa_.proplist_new();
    describe(pa_, properties);
    pa_.proplist_sets(properties, PA_PROP_MEDIA_ROLE, "alarm");
    pa_.proplist_sets(properties, PA_PROP_MEDIA_ICON_NAME, VARNOCK_APP_ID);
    stream_ = pa_.stream_new_with_proplist(context_, "Alarm", &streamFormat_, &channels, properties);
    pa_.proplist_free(properties);
    if (!stream_) {
        lose(std::string("the sound server takes no stream (") + pa_.strerror(pa_.context_errno(context_)) + ")");
        return;
    }
    pa_.stream_set_state_callback(stream_, onStreamState, this);
    pa_.stream_set_write_callback(stream_, onWritable, this);
    pa_.stream_set_underflow_callback(stream_, onUnderflow, this);
    const auto frameBytes = static_cast<std::uint32_t>(streamFormat_.channels * sizeof(std::int16_t));
    pa_buffer_attr buffer{};
    buffer.maxlength = UINT32_MAX;
    // Whole frames are counted before bytes, so the length never splits a frame: stereo at 44100
    // Hz gives 882 frames of 4 bytes, 3528 in all, and 11025 Hz rounds 220.5 down to 220 frames.
    buffer.tlength = static_cast<std::uint32_t>(streamFormat_.rate * kBuffered.count() / 1000) * frameBytes;
    buffer.prebuf = frameBytes;  // it plays as soon as it has a frame: a sound shorter than the buffer too
    buffer.minreq = UINT32_MAX;
    buffer.fragsize = UINT32_MAX;
    // The stream starts corked so that nothing plays before warmUp() has queued its silence, and
    // the server is asked to fit its whole latency to the short buffer, not just this stream's
    // share.
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED | PA_STREAM_NOT_MONOTONIC);
    if (pa_.stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
        lose(std::string("the sound server takes no stream (") + pa_.strerror(pa_.context_errno(context_)) + ")");
    }
}

// Needs a stream that is ready. The order counts: old data is flushed, the position goes back to
// zero, the buffer is filled, and only then is the stream uncorked, so it does not start empty.
void PulseOutput::start()
{
    startWhenReady_ = false;
    // While warm-up silence is still owed, no sound has been written yet, and a flush would only
    // throw away silence that is needed.
    if (warmUpLeft_ == 0) {
        unref(pa_, pa_.stream_flush(stream_, nullptr, nullptr));
    }
    played_ = 0;
    feed(pa_.stream_writable_size(stream_));
    unref(pa_, pa_.stream_cork(stream_, 0, nullptr, nullptr));
    sounding_ = true;
    // Only a count of zero is a problem; -1 means the server has not answered yet. Playing goes
    // ahead either way, and a null report clears an earlier problem.
    if (sinks_ == 0) {
        const std::string problem = kNoDevice;
        report_(&problem);
    } else {
        report_(nullptr);
    }
}

// A new stream loses what it plays in its first moments (on PulseAudio's and on PipeWire's null sink
// alike): it plays silence for a while first, the sound to come after it.
void PulseOutput::warmUp()
{
    const std::size_t frameBytes = streamFormat_.channels * sizeof(std::int16_t);
    // Stereo at 44100 Hz owes 11025 frames, or 44100 bytes. That is far more than the server's
    // buffer, so feed() pays it off over several write requests.
    warmUpLeft_ = static_cast<std::size_t>(streamFormat_.rate * kWarmUp.count() / 1000) * frameBytes;
    if (startWhenReady_ && sound_) {
        start();
    } else {
        // With no play waiting, the stream still runs through its silence, and onUnderflow() corks
        // it afterwards, ready for a prompt first sound.
        feed(pa_.stream_writable_size(stream_));
        unref(pa_, pa_.stream_cork(stream_, 0, nullptr, nullptr));
        sounding_ = true;
    }
}

void PulseOutput::feed(std::size_t bytes)
{
    // libpulse returns this value when the writable size cannot be had; taken as a size it would
    // be enormous.
    if (bytes == static_cast<std::size_t>(-1)) {
        return;
    }
    // Silence and sound share one allowance: with 3528 bytes writable and 1000 of silence owed,
    // 1000 go to silence and 2528 to the sound. If silence uses it all, bytes reaches 0 and no
    // sound gets ahead of it.
    while (warmUpLeft_ > 0 && bytes > 0) {
        static const std::uint8_t silence[4096]{};
        const std::size_t given = std::min({bytes, warmUpLeft_, sizeof silence});
        pa_.stream_write(stream_, silence, given, nullptr, 0, PA_SEEK_RELATIVE);
        warmUpLeft_ -= given;
        bytes -= given;
    }
    if (!sound_ || played_ >= bytesOf(*sound_)) {
        return;
    }
    // The check above keeps played_ below the total, so the subtraction cannot wrap.
    const std::size_t given = std::min(bytes, bytesOf(*sound_) - played_);
    if (given > 0) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(sound_->samples.data()) + played_;
        // With no free callback given, libpulse copies the bytes; the sound itself is still needed
        // for the pieces not yet written.
        pa_.stream_write(stream_, from, given, nullptr, 0, PA_SEEK_RELATIVE);
        played_ += given;
    }
}

void PulseOutput::silence()
{
    startWhenReady_ = false;
    sound_ = nullptr;
    // The flush drops what the server still holds, which corking alone would keep and play at the
    // next start. The stream stays open for that start.
    if (stream_ && sounding_) {
        unref(pa_, pa_.stream_flush(stream_, nullptr, nullptr));
        unref(pa_, pa_.stream_cork(stream_, 1, nullptr, nullptr));
        sounding_ = false;
    }
}

// Makes a single pass of the main loop, so it can return before the given time whenever something
// arrives; the caller must look at the clock and call again.
void PulseOutput::runUntil(std::optional<Clock::time_point> until)
{
    const auto now = Clock::now();
    std::optional<Clock::time_point> next = until;
    const auto sooner = [&next](Clock::time_point at) { next = next ? std::min(*next, at) : at; };
    // An unfinished connection shortens the sleep, or a server that never answers would leave the
    // poll waiting past the moment when tend() should give up.
    if (context_ && pa_.context_get_state(context_) != PA_CONTEXT_READY) {
        sooner(connectingSince_ + kConnectWait);
    }
    int timeout = -1;
    if (next) {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(*next - now).count();
        // A time already past becomes 0, which polls without waiting. INT_MAX microseconds is
        // about 35 minutes, so a longer wait ends early.
        timeout = static_cast<int>(std::clamp<long long>(micros, 0, INT_MAX));
    }
    if (pa_.mainloop_prepare(mainloop_, timeout) >= 0 && pa_.mainloop_poll(mainloop_) >= 0) {
        pa_.mainloop_dispatch(mainloop_);
    }
    // Freed only after the dispatch, because lose() may have been called from a callback of the
    // very stream or context to be freed.
    if (lost_) {
        dropContext();
        lost_ = false;
    }
    tend(Clock::now());
}

void PulseOutput::wake()
{
    pa_.mainloop_wakeup(mainloop_);
}

void PulseOutput::tend(Clock::time_point now)
{
    // This runs outside the callbacks, so the context can be dropped at once. A connection begun
    // at 10 s is given up at the first pass from 15 s on.
    if (context_ && pa_.context_get_state(context_) != PA_CONTEXT_READY && now - connectingSince_ >= kConnectWait) {
        lose("the sound server does not answer");
        dropContext();
        lost_ = false;
    }
}

// Frees nothing, so that callbacks may call it. The text is passed by address and may be a
// temporary, so the reporter must copy what it keeps.
void PulseOutput::lose(const std::string& why)
{
    lost_ = true;
    sounding_ = false;
    report_(&why);
}

void PulseOutput::dropStream()
{
    if (stream_) {
        // Callbacks come off first, so that a stream on its way out cannot act on the state of the
        // one that replaces it.
        pa_.stream_set_state_callback(stream_, nullptr, nullptr);
        pa_.stream_set_write_callback(stream_, nullptr, nullptr);
        pa_.stream_set_underflow_callback(stream_, nullptr, nullptr);
        pa_.stream_disconnect(stream_);
        pa_.stream_unref(stream_);
        stream_ = nullptr;
    }
    sounding_ = false;
}

void PulseOutput::dropContext()
{
    // The stream belongs to the context and has to go first.
    dropStream();
    if (context_) {
        // Disconnecting ends in the terminated state, which onContextState() would otherwise
        // report as a lost server.
        pa_.context_set_state_callback(context_, nullptr, nullptr);
        pa_.context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_.context_disconnect(context_);
        pa_.context_unref(context_);
        context_ = nullptr;
    }
    // The count belonged to this connection; the next server may have other sinks.
    sinks_ = -1;
    sinksSeen_ = 0;
}

void PulseOutput::countSinks()
{
    unref(pa_, pa_.context_get_sink_info_list(context_, onSinkInfo, this));
}

void PulseOutput::onContextState(pa_context* context, void* self)
{
    auto& output = *static_cast<PulseOutput*>(self);
    const PulseApi& pa = output.pa_;
    switch (pa.context_get_state(context)) {
    case PA_CONTEXT_READY:
        // Subscribing comes before counting, so that a sink that comes or goes in between still
        // leads to a new count.
        pa.context_set_subscribe_callback(context, onSinkEvent, self);
        unref(pa, pa.context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK, nullptr, nullptr));
        output.countSinks();
        // A waiting play decides the stream's format; the one from prepare() is used only when
        // none waits.
        if (output.startWhenReady_ && output.sound_) {
            output.openStream(*output.sound_);
        } else if (output.ahead_) {
            output.openStream(*output.ahead_);
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: output.lose(unreachable(pa, pa.context_errno(context))); break;
    default: break;
    }
}

void PulseOutput::onSinkEvent(pa_context*, pa_subscription_event_type_t event, std::uint32_t, void* self)
{
    // One value carries both the kind of object and what happened to it, hence the two masks.
    // Changes to a sink, such as its volume, leave the count as it is and are ignored.
    const auto type = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if ((event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SINK &&
        (type == PA_SUBSCRIPTION_EVENT_NEW || type == PA_SUBSCRIPTION_EVENT_REMOVE)) {
        static_cast<PulseOutput*>(self)->countSinks();
    }
}

// Called once for each sink with last at 0, then once more to close the list: two sinks give 0, 0,
// 1 and a count of 2, and none gives just the closing call and a count of 0. A negative value is
// an error and keeps the old count.
void PulseOutput::onSinkInfo(pa_context*, const pa_sink_info*, int last, void* self)
{
    auto& output = *static_cast<PulseOutput*>(self);
    if (last == 0) {
        ++output.sinksSeen_;
        return;
    }
    if (last > 0) {
        output.sinks_ = output.sinksSeen_;
    }
    output.sinksSeen_ = 0;
}

void PulseOutput::onStreamState(pa_stream* stream, void* self)
{
    auto& output = *static_cast<PulseOutput*>(self);
    const PulseApi& pa = output.pa_;
    switch (pa.stream_get_state(stream)) {
    case PA_STREAM_READY: output.warmUp(); break;
    case PA_STREAM_FAILED: {
        // The only sink went (a headset unplugged, a sink unloaded), and the server had no other to
        // move the stream to: it ends the stream, and takes no new one until an output comes.
        const int error = pa.context_errno(output.context_);
        // These two errors are taken to mean that the output went; others are reported in the
        // server's own words.
        output.lose(error == PA_ERR_NOENTITY || error == PA_ERR_KILLED
                        ? std::string(kNoDevice)
                        : std::string("the sound server ends the alarm's stream (") + pa.strerror(error) + ")");
        break;
    }
    default: break;
    }
}

void PulseOutput::onWritable(pa_stream*, std::size_t bytes, void* self)
{
    auto& output = *static_cast<PulseOutput*>(self);
    // A corked stream can ask for data too. Without this test it would be filled before warmUp()
    // has set the silence due, or after silence() has emptied it.
    if (output.sounding_) {
        output.feed(bytes);
    }
}

void PulseOutput::onUnderflow(pa_stream*, void* self)
{
    auto& output = *static_cast<PulseOutput*>(self);
    // Running dry is the normal end only when both the silence and the sound have been handed over
    // in full. In the middle of a sound it means that data came late, and corking then would cut
    // the sound off.
    if (output.sounding_ && output.warmUpLeft_ == 0 && (!output.sound_ || output.played_ >= bytesOf(*output.sound_))) {
        unref(output.pa_, output.pa_.stream_cork(output.stream_, 1, nullptr, nullptr));
        output.sounding_ = false;
    }
}

}  // namespace varnock
