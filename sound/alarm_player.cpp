#include "sound/alarm_player.h"

#include "sound/fallback_tone.h"
#include "sound/pcm_convert.h"
#include "sound/pulse_output.h"
#include "sound/wav_decoder.h"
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
// What a sound server takes, whatever the sound's own format: a sound that it refuses is converted.
constexpr int kCommonRate = 48000;

std::string formatText(const PcmSound& sound)
{
    return std::to_string(sound.rate) + " Hz, " + std::to_string(sound.channels) +
           (sound.channels == 1 ? " channel" : " channels");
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
    PulseOutput* waking = nullptr;  // the output while the thread waits in it, woken by a request

    // Used by the player's thread only.
    std::unique_ptr<PulseOutput> output;  // once libpulse is loaded
    bool prepared = false;
    std::optional<FileVersion> checked;  // the file as it was at the last play
    PcmSound sound;
    bool playingFallback = false;
    std::optional<std::string> outputProblem;         // why there is no sound output, as last said
    long heardRing = 0;                               // the ring whose rhythm the thread keeps
    std::chrono::steady_clock::time_point nextSound;  // ...and when its next sound is due

    // Wakes the thread for a request; called with the mutex held.
    void notify()
    {
        wake.notify_one();
        if (waking) {
            waking->wake();
        }
    }

    void run();
    void prepare();
    bool openOutput();
    void playOnce();
    void loadSound();
    void fitSound();
    void reportOutput(const std::string* problem);
};

void AlarmPlayer::Shared::run()
{
    using std::chrono::steady_clock;
    std::unique_lock lock(mutex);
    for (;;) {
        const auto pending = [this] { return stopping || handled < requested; };
        const bool soundDue = ringing && heardRing == ring;
        if (output) {
            // The server's messages and the requests both end the wait, on this thread.
            if (!pending()) {
                waking = output.get();
                lock.unlock();
                output->runUntil(soundDue ? std::optional(nextSound) : std::nullopt);
                lock.lock();
                waking = nullptr;
            }
        } else if (soundDue) {
            wake.wait_until(lock, nextSound, pending);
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
            // A sound that came late (the first one connects to the server) keeps the ring's rhythm.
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
        } else if (silenceNow && output) {
            output->silence();
        }
        lock.lock();
        handled = upTo;
    }
    lock.unlock();
    output.reset();
    lock.lock();
    finished = true;
    done.notify_all();
}

// Everything a first sound would otherwise wait for: the library, the connection to the server and
// the sound itself, read and decoded.
void AlarmPlayer::Shared::prepare()
{
    prepared = true;
    if (openOutput()) {
        loadSound();
        output->prepare(sound);
    }
}

bool AlarmPlayer::Shared::openOutput()
{
    if (output) {
        return true;
    }
    std::string problem;
    std::unique_ptr<PulseOutput> opened =
        PulseOutput::open([this](const std::string* problem) { reportOutput(problem); }, problem);
    if (!opened) {
        reportOutput(&problem);  // tried again at the next play
        return false;
    }
    output = std::move(opened);
    return true;
}

void AlarmPlayer::Shared::loadSound()
{
    const FileVersion current = versionAt(soundFile);
    if (checked && *checked == current) {
        return;  // the same file (or the same absence) as at the last play: said already
    }
    std::optional<PcmSound> decoded;
    std::string problem;
    if (current.error == 0) {
        SoundFile file = readSoundFile(soundFile, current);
        if (file.bytes) {
            decoded = decodeWav(*file.bytes, problem);
        } else {
            problem = file.problem;
        }
        checked = file.version;  // nothing: it changed while it was read, so look again next time
    } else {
        problem = whyNotThere(current.error);
        checked = current;
    }
    if (decoded && decoded->rate < kLowestRate) {
        say(soundFile.string() + ": a rate of " + std::to_string(decoded->rate) +
            " Hz is too low for a sound; playing the built-in tone instead");
        decoded.reset();
    } else if (!decoded) {
        say(soundFile.string() + ": " + problem + "; playing the built-in tone instead");
    }
    if (decoded) {
        sound = std::move(*decoded);
        playingFallback = false;
        fitSound();
    } else if (!playingFallback) {
        sound = fallbackTone();
        playingFallback = true;
    }
}

// A format that the sound server refuses as it is (a rate above what it takes, say) is converted
// to one that every server takes.
void AlarmPlayer::Shared::fitSound()
{
    if (output->takes(sound)) {
        return;
    }
    say("the sound server refuses " + soundFile.string() + " as it is (" + formatText(sound) +
        "); playing it converted to " + std::to_string(kCommonRate) + " Hz, 2 channels");
    sound = convertToStereo(sound, kCommonRate);
    sound.samples.shrink_to_fit();
}

// Said once, and again only when the reason changes or the output came back in between.
void AlarmPlayer::Shared::reportOutput(const std::string* problem)
{
    if (problem && outputProblem != *problem) {
        say("no sound output: " + *problem);
        outputProblem = *problem;
    } else if (!problem && outputProblem) {
        say("sound output is back");
        outputProblem.reset();
    }
}

void AlarmPlayer::Shared::playOnce()
{
    if (!openOutput()) {
        return;  // no sound server's library (or no file descriptor for it): nothing can play
    }
    loadSound();
    output->play(sound);
}

AlarmPlayer::AlarmPlayer(std::filesystem::path soundFile, std::chrono::milliseconds period)
    : shared_(std::make_shared<Shared>())
{
    shared_->soundFile = std::move(soundFile);
    shared_->period = period;
}

AlarmPlayer::~AlarmPlayer()
{
    if (!thread_.joinable()) {
        return;  // nothing was ever asked
    }
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->notify();
    // A sound server that hangs can hold the thread for half a minute; the program does not wait.
    if (shared_->done.wait_for(lock, kShutdownWait, [this] { return shared_->finished; })) {
        lock.unlock();
        thread_.join();
    } else {
        lock.unlock();
        thread_.detach();
    }
}

// The thread starts with the first request: the program's start, up to its window on the screen,
// does not wait for it.
void AlarmPlayer::startThread()
{
    std::call_once(threadStarted_, [this] { thread_ = std::thread([shared = shared_] { shared->run(); }); });
}

void AlarmPlayer::prepare()
{
    startThread();
    const std::lock_guard lock(shared_->mutex);
    if (std::exchange(shared_->prepareAsked, true)) {
        return;
    }
    ++shared_->requested;
    shared_->notify();
}

void AlarmPlayer::play()
{
    startThread();
    const std::lock_guard lock(shared_->mutex);
    ++shared_->requested;
    if (!shared_->ringing) {
        shared_->ringing = true;
        ++shared_->ring;
        shared_->ringStart = std::chrono::steady_clock::now();
    }
    shared_->notify();
}

void AlarmPlayer::stop()
{
    startThread();
    const std::lock_guard lock(shared_->mutex);
    ++shared_->requested;
    shared_->ringing = false;
    shared_->notify();
}

long AlarmPlayer::handled() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->handled;
}

}  // namespace varnock
