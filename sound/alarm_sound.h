#pragma once

namespace varnock {

// The alarm sound. Both requests must return at once.
class AlarmSound {
public:
    virtual ~AlarmSound() = default;
    // Starts the sound again from its beginning.
    virtual void play() = 0;
    // Silences a sound still playing; the next play() starts it anew.
    virtual void stop() = 0;
};

}  // namespace varnock
