#include "board/ticks.h"

#include "board/answer_guard.h"

#include <string>

namespace varnock {

namespace {

// "Event # 3" for row 2.
std::string eventNumberText(int k)
{
    return "Event # " + std::to_string(k + 1);
}

void expire(EventBoard& board, int k, const Clock& clock, Effects& effects)
{
    EventRow& row = board.rows[k];
    AlarmNotice& notice = board.alarmNotice;
    row.remainingText = kExpiredText;
    row.remainingColour = CellColour::Red;
    if (row.description == kFreeDescription) {
        notice.headline = eventNumberText(k);
        notice.details = "No Description for this Event";
    } else {
        notice.headline = row.description;
        notice.details = row.expandedDescription;
    }
    board.alarmRestoredMainWindow = board.alarmRestoredMainWindow || board.mainWindowState == WindowState::Minimized;
    board.mainWindowState = WindowState::Normal;
    notice.title = eventNumberText(k);
    notice.row = k;
    board.alarmPending = true;
    if (!notice.open) {
        notice.open = true;
        notice.background = CellColour::ButtonFace;  // a new dialog starts unflashed
        notice.keysHeld = false;
    }
    guardAnswers(notice, clock);  // a rewrite is a new alarm, as unseen as the first
    effects.alarmRang = k;
}

void setCellColours(EventRow& row, CellColour colour)
{
    row.remainingColour = colour;
    row.descriptionColour = colour;
    row.finishColour = colour;
}

}  // namespace

void countdownTick(EventBoard& board, const Clock& clock, Effects& effects)
{
    for (int k = 0; k < kRowCount; ++k) {
        EventRow& row = board.rows[k];
        if (isRunning(row)) {
            row.remainingText = timeOfDayText(dayNumberFromText(row.finishMoment) - clock.now(),
                                              TimePattern::HoursMinutesSeconds, Rounding::Up);
        }
        if (!isArmed(row)) {
            continue;
        }
        const DayNumber t = clock.now();
        // The finish moment is kept as text, and the rule compares texts, not numbers: deliberately,
        // since both are written the same way, and day numbers keep their five whole digits from
        // 1927 to 2173, so text order is number order (a whole day, "46378", comes before "46378.5").
        const bool passed = dayNumberText(t) > row.finishMoment;
        if (passed) {
            expire(board, k, clock, effects);
        }
    }
    effects.playSound = board.alarmPending;
}

void blinkTick(EventBoard& board)
{
    for (EventRow& row : board.rows) {
        if (isExpired(row)) {
            if (row.remainingColour == CellColour::Red) {
                setCellColours(row, CellColour::ButtonFace);
            } else if (row.remainingColour == CellColour::ButtonFace) {
                setCellColours(row, CellColour::Red);
            }
        }
        if (isRunning(row)) {
            const HoursMinutes left = hoursAndMinutes(row.remainingText);
            if (left.hours == 0 && left.minutes == 0) {
                row.remainingBold = !row.remainingBold;
            } else {
                row.remainingBold = false;
            }
        }
    }
}

void flashTick(EventBoard& board, const Clock& clock)
{
    AlarmNotice& notice = board.alarmNotice;
    guardTick(notice, clock);
    notice.background = notice.background == CellColour::White ? CellColour::Red : CellColour::White;
}

}  // namespace varnock
