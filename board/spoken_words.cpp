/*
 * Builds the sentences spoken for a row and for an input from the row's colours and texts. Small
 * predicates read the state: yellow is setting, green is running, and the expired text counts
 * whatever the colour. remainingWords() joins these with the time left and the finish time, and
 * spokenChange() reuses its words after the event's name. It reads the board as the input left it,
 * so apply() has to run first.
 */
#include "board/spoken_words.h"

#include "board/day_number.h"

namespace varnock {

namespace {

std::string counted(long count, const char* unit)
{
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

std::string eventName(int k)
{
    return "Event " + std::to_string(k + 1);
}

bool isCountdown(const std::string& text)
{
    // Tells "00:01:59" from a bare minute count by its length and its two colons.
    return text.size() == 8 && text[2] == ':' && text[5] == ':';
}

// The seconds a countdown text or a minute count stands for.
long secondsOf(const std::string& text)
{
    const HoursMinutes left = hoursAndMinutes(text);
    // A minute count has no seconds to add. "00:01:59" gives (0 * 60 + 1) * 60 + 59 = 119.
    const long seconds = isCountdown(text) ? std::stol(text.substr(6, 2)) : 0;
    return (left.hours * 60L + left.minutes) * 60 + seconds;
}

bool setting(const EventRow& row)
{
    return row.remainingColour == CellColour::Yellow;
}

bool running(const EventRow& row)
{
    return row.remainingColour == CellColour::Green;
}

bool expired(const EventRow& row)
{
    return row.remainingText == kExpiredText;
}

// Armed: a duration is set and its finish moment lies ahead, whether or not the row was started.
bool armed(const EventRow& row)
{
    return !row.remainingText.empty() && !expired(row);
}

std::string ringsAt(const EventRow& row)
{
    return "rings at " + row.finishText;
}

std::string timeLeft(const EventRow& row)
{
    return timeWords(secondsOf(row.remainingText)) + " left";
}

}  // namespace

std::string timeWords(long seconds)
{
    if (seconds <= 0) {
        return "no time";
    }
    const long hours = seconds / 3600;
    const long minutes = seconds / 60 % 60;
    std::string words;
    // The first pair names the type that the other two braces are built as. Units with a count of
    // zero are left out: 3605 seconds is "1 hour 5 seconds".
    for (const auto& [count, unit] : {std::pair{hours, "hour"}, {minutes, "minute"}, {seconds % 60, "second"}}) {
        if (count > 0) {
            words += (words.empty() ? "" : " ") + counted(count, unit);
        }
    }
    return words;
}

std::string durationWords(int durationValue)
{
    const int minutes = kNoDuration - durationValue;
    return minutes <= 0 ? "no duration" : timeWords(minutes * 60L);
}

std::string startStopAction(const EventRow& row)
{
    return row.buttonColour == CellColour::Red ? "stop" : "start";
}

std::string remainingWords(const EventRow& row)
{
    if (expired(row)) {
        return setting(row) ? "expired, setting" : "expired";
    }
    if (running(row)) {
        // At "00:01:00" there are 60 seconds left, which is not yet the last minute; "00:00:59"
        // is.
        const bool lastMinute = isCountdown(row.remainingText) && secondsOf(row.remainingText) < 60;
        return timeLeft(row) + (lastMinute ? ", last minute, " : ", ") + ringsAt(row);
    }
    if (armed(row)) {
        // The finish moment was set with the duration: the row counts down from then, started or not.
        return std::string(setting(row) ? "setting, " : "") + durationWords(row.durationValue) + ", counting down, " +
               ringsAt(row);
    }
    return setting(row) ? "setting, no duration" : "";
}

std::string descriptionWords(const EventRow& row)
{
    // A free row's expanded text is not spoken, even if it has one.
    if (row.description == kFreeDescription || row.expandedDescription.empty()) {
        return row.description;
    }
    return row.description + ". " + row.expandedDescription;
}

std::string spokenChange(const Input& input, const EventBoard& board)
{
    if (const auto* toggled = std::get_if<ToggleSetting>(&input)) {
        const EventRow& row = board.rows[toggled->row];
        // A click that finds the row running has nothing to announce.
        if (running(row)) {
            return {};
        }
        const std::string words = remainingWords(row);
        // While setting, remainingWords() already says so: "Event 3 setting, no duration".
        // Otherwise "setting left" is put in front, and stands alone when the row has no words.
        return eventName(toggled->row) + (setting(row) ? " " : " setting left") +
               (words.empty() ? "" : (setting(row) ? "" : ", ") + words);
    }
    if (const auto* moved = std::get_if<MoveDuration>(&input)) {
        const EventRow& row = board.rows[moved->row];
        // Read back from the board, not from the input, so the words tell what the row now holds.
        return durationWords(row.durationValue) + (armed(row) ? ", " + ringsAt(row) : "");
    }
    if (const auto* pressed = std::get_if<StartStop>(&input)) {
        const EventRow& row = board.rows[pressed->row];
        if (running(row)) {
            return eventName(pressed->row) + " started, " + remainingWords(row);
        }
        // Yellow after a press is taken as stopped; a row neither running nor setting gets no
        // words.
        if (setting(row)) {
            return eventName(pressed->row) + " stopped, keeps " + durationWords(row.durationValue);
        }
        return {};
    }
    if (const auto* cleared = std::get_if<ClearRow>(&input)) {
        return eventName(cleared->row) + " cleared";
    }
    if (std::holds_alternative<AcknowledgeAlarm>(input)) {
        return "alarm acknowledged";
    }
    if (std::holds_alternative<CancelAlarm>(input)) {
        // The input carries no row, so this relies on the notice still holding its row after the
        // cancel.
        return eventName(board.alarmNotice.row) + " cleared";
    }
    return {};
}

}  // namespace varnock
