#include "board/answer_guard.h"

#include "board/board_commands.h"
#include "board/day_number.h"

namespace varnock {

namespace {

// Within the second since the buttons began to wait (to the microsecond: a day number's last digits
// are not whole). A clock that went back (only a faked one does) ends the guard rather than stretch it.
bool guarded(const AlarmNotice& notice, const Clock& clock)
{
    constexpr double kMicrosecond = 1e-6;
    const double since = (clock.now() - notice.guardFrom) * kSecondsPerDay;
    return since >= 0 && since + kMicrosecond < kAnswerGuardSeconds;
}

void showReadiness(AlarmNotice& notice, const Clock& clock)
{
    notice.answerable = notice.open && !notice.keysHeld && !guarded(notice, clock);
}

// A press that answered nothing tells the user, once an alarm, what to do.
void tellOnce(EventBoard& board, AlarmButton button, Effects& effects)
{
    AlarmNotice& notice = board.alarmNotice;
    if (button == AlarmButton::None || notice.toldHowToAnswer) {
        return;
    }
    notice.toldHowToAnswer = true;
    effects.outcome.kind = notice.keysHeld ? Outcome::Kind::AnswerHeldUntilTurnedTo : Outcome::Kind::AnswerTooSoon;
    effects.outcome.row = notice.row;
    effects.outcome.answer =
        button == AlarmButton::Acknowledge ? Outcome::Answer::Acknowledge : Outcome::Answer::Cancel;
}

void answer(EventBoard& board, AlarmButton button, const Clock& clock, Effects& effects)
{
    if (button == AlarmButton::Acknowledge) {
        acknowledgeAlarm(board, effects);
    } else if (button == AlarmButton::Cancel) {
        cancelAlarm(board, clock, effects);
    }
}

}  // namespace

void guardAnswers(AlarmNotice& notice, const Clock& clock)
{
    notice.guardFrom = clock.now();
    notice.toldHowToAnswer = false;
    showReadiness(notice, clock);
}

void alarmShown(EventBoard& board, bool keyboardFromElsewhere, const Clock& clock)
{
    AlarmNotice& notice = board.alarmNotice;
    if (!notice.open) {
        return;
    }
    notice.keyboardFromElsewhere = keyboardFromElsewhere;
    guardAnswers(notice, clock);
}

void alarmKey(EventBoard& board, AlarmButton button, const Clock& clock, Effects& effects)
{
    AlarmNotice& notice = board.alarmNotice;
    if (!notice.open) {
        return;
    }
    if (guarded(notice, clock)) {
        notice.guardFrom = clock.now();
        notice.keysHeld = notice.keysHeld || notice.keyboardFromElsewhere;
        showReadiness(notice, clock);
        tellOnce(board, button, effects);
        return;
    }
    if (notice.keysHeld) {
        tellOnce(board, button, effects);
        return;
    }
    answer(board, button, clock, effects);
}

void alarmClick(EventBoard& board, AlarmButton button, const Clock& clock, Effects& effects)
{
    AlarmNotice& notice = board.alarmNotice;
    if (!notice.open) {
        return;
    }
    notice.keysHeld = false;  // a click is the user's own doing, in the dialog
    if (guarded(notice, clock)) {
        showReadiness(notice, clock);
        return;
    }
    answer(board, button, clock, effects);
}

void alarmTurnedTo(EventBoard& board, const Clock& clock)
{
    AlarmNotice& notice = board.alarmNotice;
    notice.keysHeld = false;
    showReadiness(notice, clock);
}

void guardTick(AlarmNotice& notice, const Clock& clock)
{
    showReadiness(notice, clock);
}

}  // namespace varnock
