#include "sound/alarm_player.h"

#include "sound/fallback_tone.h"
#include "sound/sdl_audio.h"
#include "sound/wav_head.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace varnock {

namespace {

// The ring restarts the sound every second, so no more than its first second or so is heard while an
// alarm is pending; only this much of a longer file is read and kept.
constexpr double kKeptSeconds = 3.0;
// Nothing at a lower rate can be heard as an alarm.
constexpr int kLowestRate = 1000;
constexpr auto kShutdownWait = std::chrono::milliseconds(300);
// A new PulseAudio stream drops what it is given in its first moments: a device runs this long on
// silence before its first sound, or that sound is never heard.
constexpr auto kWarmUp = std::chrono::milliseconds(250);
// How often a sounding device is looked at, and how long an idle one stays open for the next play.
constexpr auto kTendEvery = std::chrono::milliseconds(100);
constexpr auto kKeepIdleDevice = std::chrono::seconds(5);

// A short device buffer, about 10 ms at any rate, so that a restart or a stop is heard at once.
Uint16 bufferFrames(int rate)
{
    Uint16 frames = 64;
    while (frames < 8192 && frames < rate / 100) {
        frames *= 2;
    }
    return frames;
}

struct Decoded {
    SDL_AudioSpec format{};
    std::vector<std::uint8_t> samples;
};

// What every sound device takes: a sound in a format that the device refuses is converted to this.
SDL_AudioSpec commonFormat()
{
    SDL_AudioSpec format{};
    format.freq = 48000;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.samples = bufferFrames(format.freq);
    return format;
}

std::string formatText(const SDL_AudioSpec& format)
{
    return std::to_string(format.freq) + " Hz, " + std::to_string(format.channels) +
           (format.channels == 1 ? " channel" : " channels");
}

// SDL's converter; nothing when it cannot convert from this format.
std::optional<Decoded> convert(const SdlAudio& sdl, const Decoded& sound, const SDL_AudioSpec& to)
{
    SDL_AudioCVT cvt{};
    if (sound.format.freq < kLowestRate || sdl.BuildAudioCVT(&cvt, sound.format.format, sound.format.channels,
                                                             sound.format.freq, to.format, to.channels, to.freq) < 0) {
        return std::nullopt;
    }
    Decoded converted;
    converted.format = to;
    converted.samples.resize(sound.samples.size() * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::copy(sound.samples.begin(), sound.samples.end(), converted.samples.begin());
    cvt.buf = converted.samples.data();
    cvt.len = static_cast<int>(sound.samples.size());
    if (cvt.needed && sdl.ConvertAudio(&cvt) != 0) {
        return std::nullopt;
    }
    converted.samples.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : sound.samples.size());
    converted.samples.shrink_to_fit();
    if (converted.samples.empty()) {
        return std::nullopt;
    }
    return converted;
}

bool sameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b)
{
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

std::optional<Decoded> decode(const SdlAudio& sdl, const std::uint8_t* bytes, std::size_t size)
{
    SDL_RWops* source = sdl.RWFromConstMem(bytes, static_cast<int>(size));
    if (!source) {
        return std::nullopt;
    }
    Decoded decoded;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!sdl.LoadWAV_RW(source, 1, &decoded.format, &buffer, &length)) {
        return std::nullopt;
    }
    decoded.samples.assign(buffer, buffer + length);
    sdl.FreeWAV(buffer);
    if (decoded.samples.empty()) {
        return std::nullopt;
    }
    decoded.format.samples = bufferFrames(decoded.format.freq);
    decoded.format.callback = nullptr;
    return decoded;
}

// What identifies one version of the file: a replaced or rewritten file differs in one of these, and
// a path that cannot be looked at is known by why.
struct FileVersion {
    int error = 0;  // why stat() failed, or 0
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileVersion& other) const
    {
        return error == other.error && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileVersion versionOf(const struct stat& status)
{
    return {0, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// The file at its path as it is now.
FileVersion versionAt(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        FileVersion failed;
        failed.error = errno;
        return failed;
    }
    return versionOf(status);
}

std::string whyNotThere(int error)
{
    switch (error) {
    case ENOENT: return "missing";
    case ELOOP: return "a loop of symbolic links";
    default: return std::string("cannot be looked at (") + std::strerror(error) + ")";
    }
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a file of an unknown kind";
}

struct SoundFile {
    std::optional<std::vector<std::uint8_t>> bytes;  // nothing when it cannot be played
    std::optional<FileVersion> version;              // the version read, nothing when it changed meanwhile
    std::string problem;                             // why there are no bytes
};

// The beginning of the regular file seen as `seen` at the path, as a WAV file of its own. Anything
// else (a directory, a pipe, a device, unreadable, no WAV file) gives no bytes and says why.
SoundFile readSoundFile(const std::filesystem::path& path, const FileVersion& seen)
{
    SoundFile file;
    file.version = seen;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return file;
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        file.problem = std::string("cannot be looked at (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(before.st_mode)) {
        file.problem = "not a regular file but " + kindOf(before.st_mode);
        file.version = versionOf(before);
    } else {
        file.bytes = wavHead(fd, kKeptSeconds);
        if (!file.bytes) {
            file.problem = "not a WAV sound that can be played";
        }
        struct stat after {};
        // A file that changed while it was read is read again at the next play.
        const bool steady = ::fstat(fd, &after) == 0 && versionOf(after) == versionOf(before);
        file.version = steady ? std::optional(versionOf(before)) : std::nullopt;
    }
    ::close(fd);
    return file;
}

void say(const std::string& line)
{
    std::fprintf(stderr, "varnock: %s\n", line.c_str());
}

}  // namespace

struct AlarmPlayer::Shared {
    std::filesystem::path soundFile;

    std::mutex mutex;
    std::condition_variable wake;
    long requested = 0;
    long handled = 0;
    std::chrono::steady_clock::duration period;  // between the sounds of a ring
    bool ringing = false;                        // from the first play() to the next stop()
    long ring = 0;                               // which ring this is: each starts its own rhythm
    std::chrono::steady_clock::time_point ringStart;
    bool prepareAsked = false;  // from the first prepare() on
    bool stopping = false;
    bool finished = false;
    std::condition_variable done;

    // Used by the player's thread only.
    const SdlAudio* sdl = nullptr;  // loaded when prepared, or at the first play
    bool prepared = false;
    std::optional<FileVersion> checked;  // the file as it was at the last play
    Decoded sound;
    bool playingFallback = false;
    std::optional<std::string> outputProblem;  // why there is no sound output, as last said
    bool audioReady = false;
    bool joinedAudio = false;  // SDL's audio was up in this process before the player's
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec deviceFormat{};
    bool sounding = false;  // unpaused, with the sound queued or playing
    std::chrono::steady_clock::time_point idleSince;
    long heardRing = 0;                               // the ring whose rhythm the thread keeps
    std::chrono::steady_clock::time_point nextSound;  // ...and when its next sound is due

    void run();
    void prepare();
    void playOnce();
    void silence();
    void loadSound();
    bool openDevice();
    bool openCommonDevice();
    void noOutput(const std::string& reason);
    void tendDevice();
    void closeDevice();
    void closeAudio();
};

void AlarmPlayer::Shared::run()
{
    using std::chrono::steady_clock;
    std::unique_lock lock(mutex);
    for (;;) {
        const auto pending = [this] { return stopping || handled < requested; };
        const bool soundDue = ringing && heardRing == ring;
        if (soundDue) {
            const auto wakeAt = device != 0 ? std::min(nextSound, steady_clock::now() + kTendEvery) : nextSound;
            wake.wait_until(lock, wakeAt, pending);
        } else if (device != 0) {
            wake.wait_for(lock, kTendEvery, pending);
        } else {
            wake.wait(lock, pending);
        }
        if (stopping) {
            break;
        }
        const long upTo = requested;  // requests that came in together are one: the latest
        const auto now = steady_clock::now();
        if (ringing && heardRing != ring) {
            heardRing = ring;  // a new ring: its first sound now, the next ones on its own rhythm
            nextSound = ringStart;
        }
        const bool playNow = ringing && now >= nextSound;
        if (playNow) {
            // A sound that came late (the first one opens the device) keeps the ring's rhythm.
            while (nextSound <= now) {
                nextSound += period;
            }
        }
        const bool silenceNow = !ringing && handled < upTo;
        const bool prepareNow = prepareAsked && !prepared;
        lock.unlock();
        if (prepareNow) {
            prepare();
        }
        if (playNow) {
            playOnce();
        } else if (silenceNow) {
            silence();
        } else {
            tendDevice();
        }
        lock.lock();
        handled = upTo;
    }
    lock.unlock();
    closeAudio();
    lock.lock();
    finished = true;
    done.notify_all();
}

void AlarmPlayer::Shared::prepare()
{
    prepared = true;
    if (!sdl && !(sdl = sdlAudio())) {
        return;
    }
    // SDL's sound thread asks for a higher priority as it starts. Where the kernel refuses it (to
    // anyone but root), SDL asks RealtimeKit over the session bus: at its first request it connects
    // to the bus, waits for its answer and asks which way RealtimeKit is reached, so a bus that hangs
    // at the first play would hold that thread, and with it every sound. This thread, which keeps
    // the ring's rhythm, asks for a high priority itself, now, while no alarm rings: SDL sets all of
    // that up on the way, and its sound thread finds it done. Where the kernel grants the priority,
    // nothing goes over the bus. A refusal changes nothing.
    sdl->SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
}

void AlarmPlayer::Shared::loadSound()
{
    const FileVersion current = versionAt(soundFile);
    if (checked && *checked == current) {
        return;  // the same file (or the same absence) as at the last play: said already
    }
    std::optional<Decoded> decoded;
    std::string problem;
    if (current.error == 0) {
        SoundFile file = readSoundFile(soundFile, current);
        if (file.bytes) {
            decoded = decode(*sdl, file.bytes->data(), file.bytes->size());
        }
        problem = file.bytes ? "not a WAV sound that can be played" : file.problem;
        checked = file.version;  // nothing: it changed while it was read, so look again next time
    } else {
        problem = whyNotThere(current.error);
        checked = current;
    }
    if (decoded && decoded->format.freq < kLowestRate) {
        say(soundFile.string() + ": a rate of " + std::to_string(decoded->format.freq) +
            " Hz is too low for a sound; playing the built-in tone instead");
        decoded.reset();
    } else if (!decoded) {
        say(soundFile.string() + ": " + problem + "; playing the built-in tone instead");
    }
    if (decoded) {
        sound = std::move(*decoded);
        playingFallback = false;
    } else if (!playingFallback) {
        const std::vector<std::uint8_t>& tone = fallbackToneWav();
        sound = *decode(*sdl, tone.data(), tone.size());
        playingFallback = true;
    }
}

bool AlarmPlayer::Shared::openDevice()
{
    if (device != 0 && sdl->GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED &&
        sameFormat(deviceFormat, sound.format)) {
        return true;
    }
    if (device != 0 && sdl->GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
        closeAudio();  // the server went away: start the sound system afresh
    }
    if (!audioReady) {
        // SDL_InitSubSystem first connects SDL to the session bus and waits for its answer, so a
        // hung bus would keep the alarm silent; the sound drivers need no bus and start alone. Where
        // this process has SDL's audio up already (a tool that records), the player joins it.
        joinedAudio = sdl->WasInit(SDL_INIT_AUDIO) != 0;
        if ((joinedAudio ? sdl->InitSubSystem(SDL_INIT_AUDIO) : sdl->AudioInit(nullptr)) != 0) {
            noOutput(std::string("no sound server or sound card answers (") + sdl->GetError() + ")");
            return false;
        }
        audioReady = true;
    }
    closeDevice();
    device = sdl->OpenAudioDevice(nullptr, 0, &sound.format, nullptr, 0);
    if (device == 0 && !openCommonDevice()) {
        closeAudio();  // no server yet: try again at the next play
        return false;
    }
    if (outputProblem) {
        say("sound output is back");
        outputProblem.reset();
    }
    deviceFormat = sound.format;
    sdl->PauseAudioDevice(device, 0);
    std::this_thread::sleep_for(kWarmUp);
    return true;
}

// The device refused the sound's format. If it opens at all, the sound is converted to a format it
// takes, or the tone plays instead; if it does not, there is no sound output.
bool AlarmPlayer::Shared::openCommonDevice()
{
    const std::string refusal = sdl->GetError();
    SDL_AudioSpec common = commonFormat();
    device = sdl->OpenAudioDevice(nullptr, 0, &common, nullptr, 0);
    if (device == 0) {
        noOutput(std::string("no sound server or sound card answers (") + sdl->GetError() + ")");
        return false;
    }
    const std::string what = playingFallback ? std::string("the built-in tone") : soundFile.string();
    std::optional<Decoded> converted = convert(*sdl, sound, common);
    if (converted) {
        say("the sound device refuses " + what + " as it is (" + formatText(sound.format) + ": " + refusal +
            "); playing it converted to " + formatText(common));
    } else {
        say("the sound device refuses " + what + " (" + formatText(sound.format) + ": " + refusal +
            ") and it cannot be converted; playing the built-in tone instead");
        const std::vector<std::uint8_t>& tone = fallbackToneWav();
        converted = convert(*sdl, *decode(*sdl, tone.data(), tone.size()), common);
        playingFallback = true;
    }
    if (!converted) {
        closeDevice();
        return false;
    }
    sound = std::move(*converted);
    return true;
}

// Said once, and again only when the reason changes or the output came back in between.
void AlarmPlayer::Shared::noOutput(const std::string& reason)
{
    if (outputProblem != reason) {
        say("no sound output: " + reason);
        outputProblem = reason;
    }
}

// A device that has played its sound is paused, so that it costs nothing while the alarm is quiet,
// and closed when no play has come for a while.
void AlarmPlayer::Shared::tendDevice()
{
    if (device == 0) {
        return;
    }
    if (sdl->GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
        closeAudio();  // the server went away
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (sounding && sdl->GetQueuedAudioSize(device) == 0) {
        sdl->PauseAudioDevice(device, 1);
        sounding = false;
        idleSince = now;
    } else if (!sounding && now - idleSince >= kKeepIdleDevice) {
        closeDevice();
    }
}

void AlarmPlayer::Shared::closeDevice()
{
    if (device != 0) {
        sdl->CloseAudioDevice(device);
        device = 0;
    }
    sounding = false;
}

void AlarmPlayer::Shared::playOnce()
{
    if (!sdl && !(sdl = sdlAudio())) {
        return;  // no SDL2 on this machine: nothing can play
    }
    loadSound();
    if (!openDevice()) {
        return;
    }
    sdl->ClearQueuedAudio(device);
    if (sdl->QueueAudio(device, sound.samples.data(), static_cast<Uint32>(sound.samples.size())) != 0) {
        closeAudio();
        return;
    }
    sdl->PauseAudioDevice(device, 0);
    sounding = true;
}

void AlarmPlayer::Shared::silence()
{
    if (device != 0 && sounding) {
        sdl->ClearQueuedAudio(device);
        sdl->PauseAudioDevice(device, 1);
        sounding = false;
        idleSince = std::chrono::steady_clock::now();
    }
}

void AlarmPlayer::Shared::closeAudio()
{
    if (!sdl) {
        return;
    }
    closeDevice();
    if (audioReady) {
        if (joinedAudio) {
            sdl->QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            sdl->AudioQuit();
        }
        audioReady = false;
    }
}

AlarmPlayer::AlarmPlayer(std::filesystem::path soundFile, std::chrono::milliseconds period)
    : shared_(std::make_shared<Shared>())
{
    shared_->soundFile = std::move(soundFile);
    shared_->period = period;
    thread_ = std::thread([shared = shared_] { shared->run(); });
}

AlarmPlayer::~AlarmPlayer()
{
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_all();
    // A sound server that hangs can hold the thread for half a minute; the program does not wait.
    if (shared_->done.wait_for(lock, kShutdownWait, [this] { return shared_->finished; })) {
        lock.unlock();
        thread_.join();
    } else {
        lock.unlock();
        thread_.detach();
    }
}

void AlarmPlayer::prepare()
{
    const std::lock_guard lock(shared_->mutex);
    if (std::exchange(shared_->prepareAsked, true)) {
        return;
    }
    ++shared_->requested;
    shared_->wake.notify_one();
}

void AlarmPlayer::play()
{
    const std::lock_guard lock(shared_->mutex);
    ++shared_->requested;
    if (!shared_->ringing) {
        shared_->ringing = true;
        ++shared_->ring;
        shared_->ringStart = std::chrono::steady_clock::now();
    }
    shared_->wake.notify_one();
}

void AlarmPlayer::stop()
{
    const std::lock_guard lock(shared_->mutex);
    ++shared_->requested;
    shared_->ringing = false;
    shared_->wake.notify_one();
}

long AlarmPlayer::handled() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->handled;
}

}  // namespace varnock
