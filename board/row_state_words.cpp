/*
 * Puts a row's cell colours, remaining text and duration value into short state words.
 */
#include "board/row_state_words.h"

#include "board/day_number.h"

namespace varnock {

std::string startStopAction(const EventRow& row)
{
    return row.buttonColour == CellColour::Red ? "stop" : "start";
}

std::string remainingState(const EventRow& row)
{
    // Tested before the colours, so an expired row says so whatever its cell's colour.
    if (row.remainingText == kExpiredText) {
        return "expired";
    }
    if (row.remainingColour == CellColour::Green) {
        const HoursMinutes left = hoursAndMinutes(row.remainingText);
        // Only a text with a colon counts down: "00:00:42" is the last minute, a bare minute count
        // never is.
        const bool countingDown = row.remainingText.find(':') != std::string::npos;
        return countingDown && left.hours == 0 && left.minutes == 0 ? "last minute" : "running";
    }
    const bool setting = row.remainingColour == CellColour::Yellow;
    const bool ready = row.buttonEnabled && row.buttonColour == CellColour::Green;
    if (setting && ready) {
        return "setting, ready";
    }
    return setting ? "setting" : ready ? "ready" : "";
}

std::string durationWords(int durationValue)
{
    // The value runs backwards: kNoDuration - 90 gives "90 minutes".
    const int minutes = kNoDuration - durationValue;
    if (minutes <= 0) {
        return "no duration";
    }
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

}  // namespace varnock
