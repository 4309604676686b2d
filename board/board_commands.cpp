/*
 * Carries out the user's commands on the rows, the description editor, the alarm and the window
 * state, and records in the effects what came of them. A new duration goes through
 * setDurationValue to durationChanged, which derives the finish moment, the shown texts and the
 * button from it. A row's buttonColour doubles as its state for startStop: green starts, red
 * stops, another colour does nothing. The editor keeps its texts apart from the row until
 * applyDescription. Both answers to the alarm go through answered, and cancelAlarm also runs
 * clearRow.
 */
#include "board/board_commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace varnock {

namespace {

// Sets the kind and row alone, so callers fill in secondsLeft or the refusal themselves. A later
// call replaces an earlier one, which cancelAlarm relies on.
void tell(Effects& effects, Outcome::Kind kind, int k)
{
    effects.outcome.kind = kind;
    effects.outcome.row = k;
}

// Until the row's finish moment, as its countdown rounds it (up, with a millisecond of tolerance).
long secondsLeft(const EventRow& row, const Clock& clock)
{
    if (!isArmed(row)) {
        return 0;
    }
    const double seconds = (dayNumberFromText(row.finishMoment) - clock.now()) * kSecondsPerDay;
    // With 60.0005 seconds to go, ceil(59.9995) gives 60 rather than 61; a moment already past
    // gives 0.
    return std::max(0L, static_cast<long>(std::ceil(seconds - 0.001)));
}

}  // namespace

void toggleSetting(EventBoard& board, int k, const Clock& clock, Effects& effects)
{
    EventRow& row = board.rows[k];
    if (isRunning(row)) {
        return;
    }
    if (isSetting(row)) {
        row.remainingColour = CellColour::ButtonFace;
        row.durationEnabled = false;
        // Entering setting mode wrote the current time into finishText; with no duration chosen it
        // is no finish time, so it goes.
        if (row.remainingText.empty()) {
            row.finishText.clear();
        }
        tell(effects, Outcome::Kind::SettingLeft, k);
        return;
    }
    tell(effects, Outcome::Kind::SettingEntered, k);
    row.remainingColour = CellColour::Yellow;
    row.durationEnabled = true;
    row.finishColour = CellColour::ButtonFace;
    row.finishText = timeOfDayText(clock.localTime(clock.now()), TimePattern::HoursMinutes);
}

void durationChanged(EventBoard& board, int k, const Clock& clock)
{
    EventRow& row = board.rows[k];
    if (row.durationValue == kNoDuration) {
        row.remainingText.clear();
        row.buttonColour = CellColour::ButtonFace;
        row.buttonEnabled = false;
        return;
    }
    const int minutes = durationMinutes(row.durationValue);
    // 90 minutes add 90 / 1440 = 0.0625 of a day. The time shown is read back from the stored
    // text, so the two agree.
    row.finishMoment = dayNumberText(clock.now() + minutes / kMinutesPerDay);
    row.finishText = timeOfDayText(clock.localTime(dayNumberFromText(row.finishMoment)), TimePattern::HoursMinutes);
    row.remainingText = std::to_string(minutes);
    row.buttonColour = CellColour::Green;
    row.buttonEnabled = true;
}

void setDurationValue(EventBoard& board, int k, int value, const Clock& clock)
{
    if (value < 0 || value > kNoDuration) {
        throw std::out_of_range("duration value " + std::to_string(value) + " is outside 0 to 1440");
    }
    EventRow& row = board.rows[k];
    // Running durationChanged for an unchanged value would move the finish moment to count from
    // now.
    if (row.durationValue == value) {
        return;
    }
    row.durationValue = value;
    durationChanged(board, k, clock);
}

void moveDuration(EventBoard& board, int k, int value, const Clock& clock, Effects& effects)
{
    const int before = board.rows[k].durationValue;
    setDurationValue(board, k, value, clock);
    // Repeating a value inside the range gives no outcome; only its two ends report that nothing
    // moved.
    if (value != before) {
        tell(effects, Outcome::Kind::DurationSet, k);
    } else if (value == 0 || value == kNoDuration) {
        tell(effects, Outcome::Kind::DurationAtEnd, k);
    }
}

void typeDuration(EventBoard& board, int k, const std::string& text, const Clock& clock, Effects& effects)
{
    static_cast<void>(board.rows[k]);  // a row outside 0 to 9 throws, whatever was typed
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // Blank text leaves first at the end and last at the beginning, so the test yields an empty
    // string instead of an invalid range.
    const std::string typed = first < last ? std::string(first, last) : std::string();
    const bool digits =
        !typed.empty() && std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
    // "007" becomes "7" and "000" becomes empty, which counts as 0 minutes. At most four digits
    // reach stoi, so it cannot overflow.
    const std::string number = digits ? typed.substr(std::min(typed.find_first_not_of('0'), typed.size())) : "";
    // More digits than 1440 has are more than a day, whatever they are.
    const int minutes = number.size() > 4 ? kNoDuration + 1 : number.empty() ? 0 : std::stoi(number);
    if (!digits || minutes < 1 || minutes > kNoDuration) {
        tell(effects, Outcome::Kind::DurationRefused, k);
        // Digits are tested first, since other text also has 0 minutes here: "abc" is NotMinutes,
        // "0" is NoTime, "1441" is OverADay.
        effects.outcome.refusal = !digits                 ? Outcome::Refusal::NotMinutes
                                  : minutes > kNoDuration ? Outcome::Refusal::OverADay
                                                          : Outcome::Refusal::NoTime;
        effects.outcome.refusedText = text;
        return;
    }
    setDurationValue(board, k, durationValueFor(minutes), clock);
    tell(effects, Outcome::Kind::DurationSet, k);
}

void startStop(EventBoard& board, int k, const Clock& clock, Effects& effects)
{
    EventRow& row = board.rows[k];
    // Starting leaves finishMoment alone: it was fixed when the duration was set, so 10 minutes
    // set 2 minutes ago leave 8 to run.
    if (row.buttonColour == CellColour::Green) {
        row.descriptionColour = CellColour::Green;
        row.remainingColour = CellColour::Green;
        row.finishColour = CellColour::Green;
        row.durationEnabled = false;
        row.buttonColour = CellColour::Red;
        row.clearEnabled = false;
        tell(effects, Outcome::Kind::Started, k);
        effects.outcome.secondsLeft = secondsLeft(row, clock);
        return;
    }
    if (row.buttonColour == CellColour::Red) {
        // The time left is taken from the shown text, so seconds are dropped: "00:42:30" gives 60
        // * 0 + 42 = 42 minutes. buttonColour is written afterwards because durationChanged sets
        // it too.
        const HoursMinutes left = hoursAndMinutes(row.remainingText);
        setDurationValue(board, k, durationValueFor(60 * left.hours + left.minutes), clock);
        row.buttonColour = CellColour::Green;
        row.descriptionColour = CellColour::ButtonFace;
        row.remainingColour = CellColour::Yellow;
        row.finishColour = CellColour::ButtonFace;
        row.durationEnabled = true;
        row.clearEnabled = true;
        tell(effects, Outcome::Kind::Stopped, k);
        effects.outcome.secondsLeft = secondsLeft(row, clock);
    }
}

void clearRow(EventBoard& board, int k, const Clock& clock, Effects& effects)
{
    EventRow& row = board.rows[k];
    row.description = kFreeDescription;
    row.expandedDescription = "Click to set Event Description";
    row.remainingText.clear();
    row.finishText.clear();
    row.finishMoment.clear();
    row.descriptionColour = CellColour::ButtonFace;
    row.remainingColour = CellColour::ButtonFace;
    row.finishColour = CellColour::ButtonFace;
    row.buttonColour = CellColour::ButtonFace;
    row.buttonEnabled = false;
    // Runs nothing when the duration is already none, so the fields above are reset directly.
    // durationEnabled and clearEnabled stay as they were.
    setDurationValue(board, k, kNoDuration, clock);
    tell(effects, Outcome::Kind::Cleared, k);
}

void openDescription(EventBoard& board, int k)
{
    const EventRow& row = board.rows[k];
    DescriptionEditor& editor = board.descriptionEditor;
    if (row.description != kFreeDescription) {
        editor.shortText = row.description;
        editor.expandedText = row.expandedDescription;
    } else {
        editor.shortText.clear();
        editor.expandedText.clear();
    }
    editor.row = k;
    editor.title = "Description for " + eventName(k);
    editor.open = true;
}

void editDescription(EventBoard& board, std::string shortText, std::string expandedText)
{
    board.descriptionEditor.shortText = std::move(shortText);
    board.descriptionEditor.expandedText = std::move(expandedText);
}

void applyDescription(EventBoard& board)
{
    DescriptionEditor& editor = board.descriptionEditor;
    // The row index is the one openDescription stored, so that must have run first.
    EventRow& row = board.rows[editor.row];
    row.description = editor.shortText;
    row.expandedDescription = editor.expandedText;
    editor.open = false;
}

void closeDescription(EventBoard& board)
{
    board.descriptionEditor.open = false;
}

void hideMain(EventBoard& board)
{
    board.mainWindowState = WindowState::Minimized;
}

void windowStateChanged(EventBoard& board, WindowState state)
{
    board.mainWindowState = state;
}

namespace {

void answered(EventBoard& board, bool dialogWasOpen, Effects& effects)
{
    // An answer with no dialog open leaves the flag as it is; otherwise exchange resets it, so one
    // expiry's restore happens once.
    if (dialogWasOpen && std::exchange(board.alarmRestoredMainWindow, false)) {
        board.mainWindowState = WindowState::Normal;
    }
    effects.alarmAnswered = dialogWasOpen;
    effects.stopSound = true;  // an answered alarm is silent at once, however long its sound is
}

}  // namespace

void acknowledgeAlarm(EventBoard& board, Effects& effects)
{
    // Read before the dialog is closed below, since answered needs the earlier state.
    const bool wasOpen = board.alarmNotice.open;
    board.alarmPending = false;
    board.alarmNotice.open = false;
    answered(board, wasOpen, effects);
    tell(effects, Outcome::Kind::AlarmAcknowledged, board.alarmNotice.row);
}

void cancelAlarm(EventBoard& board, const Clock& clock, Effects& effects)
{
    const bool wasOpen = board.alarmNotice.open;
    board.alarmPending = false;
    const int r = board.alarmNotice.row;
    // startStop disabled clearing when the row started, and clearRow does not touch that field.
    board.rows[r].clearEnabled = true;
    clearRow(board, r, clock, effects);
    board.alarmNotice.open = false;
    answered(board, wasOpen, effects);
    // Replaces the Cleared outcome that clearRow recorded.
    tell(effects, Outcome::Kind::AlarmCancelled, r);
}

}  // namespace varnock
