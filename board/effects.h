#pragma once

#include <optional>
#include <string>

namespace varnock {

// What the user's input did to a row or to the alarm, as the rule that ran it knows it: the words
// a screen reader says of a change come from this, not from a second look at the board.
struct Outcome {
    enum class Kind {
        None,  // a tick, typing in the description dialog, the desktop's doing
        SettingEntered,
        SettingLeft,
        DurationSet,      // a step or a typed minute count moved the duration control
        DurationAtEnd,    // a step past the longest duration or below none: nothing moved
        DurationRefused,  // typed text that is no minute count from 1 to 1440: nothing moved
        Started,
        Stopped,  // the row is in setting mode, still counting down if a minute was left
        Cleared,
        AlarmAcknowledged,        // the row is the alarm's
        AlarmCancelled,           // the row is the alarm's, cleared with it
        AnswerTooSoon,            // a press in the answer guard's second: press again
        AnswerHeldUntilTurnedTo,  // keys typed for another program wait for the user to turn to the alarm
    };
    Kind kind = Kind::None;
    int row = 0;
    // Started and Stopped: the seconds until the row rings, rounded up as its countdown shows them;
    // 0 when it will not ring.
    long secondsLeft = 0;
    // DurationRefused: what was typed, and why it is no duration.
    enum class Refusal { NotMinutes, NoTime, OverADay };
    Refusal refusal = Refusal::NotMinutes;
    std::string refusedText;
    // AnswerTooSoon and AnswerHeldUntilTurnedTo: the button the press was on.
    enum class Answer { Acknowledge, Cancel };
    Answer answer = Answer::Acknowledge;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// What an input did beyond the board's fields.
struct Effects {
    // An expiry opened the alarm or rewrote it for this row (of several in one tick, the last).
    std::optional<int> alarmRang;
    // The user answered the alarm: the dialog is gone.
    bool alarmAnswered = false;
    // Play the alarm sound from its beginning; silence what still plays.
    bool playSound = false;
    bool stopSound = false;
    Outcome outcome;

    friend bool operator==(const Effects&, const Effects&) = default;
};

}  // namespace varnock
