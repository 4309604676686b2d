#pragma once

#include <optional>

namespace varnock {

// What an input did beyond the board's fields.
struct Effects {
    // An expiry opened the alarm or rewrote it for this row (of several in one tick, the last).
    std::optional<int> alarmRang;
    // The user answered the alarm: the dialog is gone.
    bool alarmAnswered = false;
    // Play the alarm sound from its beginning; silence what still plays.
    bool playSound = false;
    bool stopSound = false;

    friend bool operator==(const Effects&, const Effects&) = default;
};

}  // namespace varnock
