#pragma once

#include "sound/alarm_sound.h"

#include <filesystem>
#include <memory>
#include <thread>

namespace varnock {

// Plays the alarm sound file, or the built-in tone when the file cannot be played. All the work of
// the sound system happens on the player's own thread: a sound server that hangs, a huge file or a
// slow disk never holds up the caller, which only hands over a request.
class AlarmPlayer final : public AlarmSound {
public:
    explicit AlarmPlayer(std::filesystem::path soundFile);
    ~AlarmPlayer() override;

    AlarmPlayer(const AlarmPlayer&) = delete;
    AlarmPlayer& operator=(const AlarmPlayer&) = delete;

    // Starts the sound again from its beginning. Returns at once.
    void play() override;
    // Silences the sound at once. Returns at once.
    void stop() override;

    // How many requests the player's thread has finished (played, or failed to play).
    long handled() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace varnock
