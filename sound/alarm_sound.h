#pragma once

namespace varnock {

// The alarm sound: a ring that plays the sound once a second, in a rhythm of its own, from the first
// play() until stop(). Every request must return at once.
class AlarmSound {
public:
    virtual ~AlarmSound() = default;
    // Gets ready for a play that may come: asked when an alarm is set, long before it rings, so that
    // its first sound waits on nothing that can be done ahead. Asking again does nothing.
    virtual void prepare() = 0;
    // Starts the ring with the sound from its beginning; while it rings, it goes on as it was.
    virtual void play() = 0;
    // Ends the ring and silences the sound at once; the next play() starts a new ring.
    virtual void stop() = 0;
};

}  // namespace varnock
