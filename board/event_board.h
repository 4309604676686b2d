#pragma once

#include <array>
#include <string>

namespace varnock {

inline constexpr int kRowCount = 10;

enum class CellColour { Green, Red, Yellow, White, ButtonFace };

enum class WindowState { Normal, Minimized };

inline constexpr const char* kFreeDescription = "Free";
inline constexpr const char* kExpiredText = "00:00:00";
inline constexpr int kNoDuration = 1440;  // durationValue runs the other way from the minutes

// One of the ten rows of the main window; each field is what one of its controls shows.
struct EventRow {
    std::string description = kFreeDescription;
    std::string expandedDescription = "Click to set event description";
    CellColour descriptionColour = CellColour::ButtonFace;
    std::string remainingText;  // empty, a minute count, "hh:mm:ss" or the expiry marker
    CellColour remainingColour = CellColour::ButtonFace;
    bool remainingBold = false;
    std::string finishText;  // "hh:mm"
    CellColour finishColour = CellColour::ButtonFace;
    std::string finishMoment;         // dayNumberText of the finish; never shown
    int durationValue = kNoDuration;  // 0 to 1440; the duration is 1440 minus this, in minutes
    bool durationEnabled = false;
    CellColour buttonColour = CellColour::ButtonFace;
    bool buttonEnabled = false;
    bool clearEnabled = true;

    friend bool operator==(const EventRow&, const EventRow&) = default;
};

// A row's states, as the rules read them off its fields. Running: counting down after a start.
// Setting: its duration control is in use. Expired: its finish moment has passed. Armed: a duration
// is set and has not run out, started or not (its finish moment was set with the duration).
inline bool isRunning(const EventRow& row)
{
    return row.remainingColour == CellColour::Green;
}
inline bool isSetting(const EventRow& row)
{
    return row.remainingColour == CellColour::Yellow;
}
inline bool isExpired(const EventRow& row)
{
    return row.remainingText == kExpiredText;
}
inline bool isArmed(const EventRow& row)
{
    return !row.remainingText.empty() && !isExpired(row);
}

// The minutes a duration control's value stands for, and the value for a count of minutes.
inline constexpr int durationMinutes(int durationValue)
{
    return kNoDuration - durationValue;
}
inline constexpr int durationValueFor(int minutes)
{
    return kNoDuration - minutes;
}

// The name the user knows row k by: "Event 3" for row 2.
std::string eventName(int k);

// The description dialog.
struct DescriptionEditor {
    bool open = false;
    std::string title;
    std::string shortText;
    std::string expandedText;
    int row = 0;

    friend bool operator==(const DescriptionEditor&, const DescriptionEditor&) = default;
};

// The alarm dialog.
struct AlarmNotice {
    bool open = false;
    std::string title;
    std::string headline;
    std::string details;
    int row = 0;
    CellColour background = CellColour::ButtonFace;
    // Whether its buttons take a key or a click now; the dialog shows it (board/answer_guard.h).
    bool answerable = false;
    // The answer guard's own state: when the buttons last began to wait (a day number), whether the
    // dialog took the keyboard from another program, whether keys wait for the user to turn to it,
    // and whether the user has been told so.
    double guardFrom = 0;
    bool keyboardFromElsewhere = false;
    bool keysHeld = false;
    bool toldHowToAnswer = false;

    friend bool operator==(const AlarmNotice&, const AlarmNotice&) = default;
};

// Exactly ten rows. An index outside 0 to 9 throws std::out_of_range naming the index.
class Rows {
public:
    EventRow& operator[](int k);
    const EventRow& operator[](int k) const;

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const Rows&, const Rows&) = default;

private:
    std::array<EventRow, kRowCount> items_{};
};

// Everything the three windows show. The windows only mirror it; the rules are its only writers.
struct EventBoard {
    Rows rows;
    bool alarmPending = false;
    WindowState mainWindowState = WindowState::Normal;
    // An expiry brought the minimized main window back: the answer to the alarm keeps it shown, so
    // that the program never ends up with no window on the screen. Never shown.
    bool alarmRestoredMainWindow = false;
    DescriptionEditor descriptionEditor;
    AlarmNotice alarmNotice;

    friend bool operator==(const EventBoard&, const EventBoard&) = default;
};

}  // namespace varnock
