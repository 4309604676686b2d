#pragma once

#include "sound/alarm_sound.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace varnock {

// Plays the alarm sound file, or the built-in tone when the file cannot be played. All the work of
// the sound system happens on the player's own thread: a sound server that hangs, a huge file or a
// slow disk never holds up the caller, which only hands over a request. The ring keeps its rhythm on
// that thread too, so a caller that is held up (a display server that stalls the user interface)
// never holds up the sound.
class AlarmPlayer final : public AlarmSound {
public:
    // period: from one sound of a ring to the next.
    explicit AlarmPlayer(std::filesystem::path soundFile, std::chrono::milliseconds period = std::chrono::seconds(1));
    ~AlarmPlayer() override;

    AlarmPlayer(const AlarmPlayer&) = delete;
    AlarmPlayer& operator=(const AlarmPlayer&) = delete;

    // Loads the sound server's library, connects to the server, reads and decodes the sound and opens
    // its stream, so that the first sound of a ring waits on none of that. Returns at once.
    void prepare() override;
    // Starts the ring, unless it is ringing already. Returns at once.
    void play() override;
    // Ends the ring and silences the sound at once. Returns at once.
    void stop() override;

    // How many requests the player's thread has finished (prepared, played, or failed to play).
    long handled() const;

    struct Shared;

private:
    void startThread();

    std::shared_ptr<Shared> shared_;
    std::once_flag threadStarted_;
    std::thread thread_;
};

}  // namespace varnock
