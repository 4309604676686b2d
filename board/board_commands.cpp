#include "board/board_commands.h"

#include <stdexcept>
#include <utility>

namespace varnock {

void toggleSetting(EventBoard& board, int k, const Clock& clock)
{
    EventRow& row = board.rows[k];
    if (row.remainingColour == CellColour::Green) {
        return;
    }
    if (row.remainingColour == CellColour::Yellow) {
        row.remainingColour = CellColour::ButtonFace;
        row.durationEnabled = false;
        if (row.remainingText.empty()) {
            row.finishText.clear();
        }
        return;
    }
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
    const int minutes = kNoDuration - row.durationValue;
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
    if (row.durationValue == value) {
        return;
    }
    row.durationValue = value;
    durationChanged(board, k, clock);
}

void startStop(EventBoard& board, int k, const Clock& clock)
{
    EventRow& row = board.rows[k];
    if (row.buttonColour == CellColour::Green) {
        row.descriptionColour = CellColour::Green;
        row.remainingColour = CellColour::Green;
        row.finishColour = CellColour::Green;
        row.durationEnabled = false;
        row.buttonColour = CellColour::Red;
        row.clearEnabled = false;
        return;
    }
    if (row.buttonColour == CellColour::Red) {
        const HoursMinutes left = hoursAndMinutes(row.remainingText);
        setDurationValue(board, k, kNoDuration - (60 * left.hours + left.minutes), clock);
        row.buttonColour = CellColour::Green;
        row.descriptionColour = CellColour::ButtonFace;
        row.remainingColour = CellColour::Yellow;
        row.finishColour = CellColour::ButtonFace;
        row.durationEnabled = true;
        row.clearEnabled = true;
    }
}

void clearRow(EventBoard& board, int k, const Clock& clock)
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
    setDurationValue(board, k, kNoDuration, clock);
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
    editor.title = "Description for Event " + std::to_string(k + 1);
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
    if (dialogWasOpen && std::exchange(board.alarmRestoredMainWindow, false)) {
        board.mainWindowState = WindowState::Normal;
    }
    effects.alarmAnswered = dialogWasOpen;
    effects.stopSound = true;  // an answered alarm is silent at once, however long its sound is
}

}  // namespace

void acknowledgeAlarm(EventBoard& board, Effects& effects)
{
    const bool wasOpen = board.alarmNotice.open;
    board.alarmPending = false;
    board.alarmNotice.open = false;
    answered(board, wasOpen, effects);
}

void cancelAlarm(EventBoard& board, const Clock& clock, Effects& effects)
{
    const bool wasOpen = board.alarmNotice.open;
    board.alarmPending = false;
    const int r = board.alarmNotice.row;
    board.rows[r].clearEnabled = true;
    clearRow(board, r, clock);
    board.alarmNotice.open = false;
    answered(board, wasOpen, effects);
}

}  // namespace varnock
