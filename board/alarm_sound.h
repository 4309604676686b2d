#pragma once

namespace varnock {

// The alarm sound: each request starts it again from its beginning. It must return at once.
class AlarmSound {
public:
    virtual ~AlarmSound() = default;
    virtual void play() = 0;
};

}  // namespace varnock
