#include "app/phased_timer.h"

namespace varnock {

PhasedTimer::PhasedTimer(std::chrono::milliseconds period, std::chrono::milliseconds lag, QObject* parent)
    : QTimer(parent)
    , period_(period)
    , lag_(lag)
{
    setTimerType(Qt::PreciseTimer);  // a once-a-second display must not skip or repeat a second
    setSingleShot(true);             // each tick waits for the next beat afresh, so no error adds up
    origin_.start();
    // Connected before any other slot, so that a slot that stops the timer has the last word.
    connect(this, &QTimer::timeout, this, &PhasedTimer::startForNextBeat);
}

void PhasedTimer::setRunning(bool running)
{
    if (running && !isActive()) {
        startForNextBeat();
    } else if (!running && isActive()) {
        stop();
    }
}

void PhasedTimer::startForNextBeat()
{
    start(waitForNextBeat(std::chrono::nanoseconds(origin_.nsecsElapsed()), period_, lag_));
}

std::chrono::milliseconds waitForNextBeat(std::chrono::nanoseconds sinceCreation, std::chrono::milliseconds period,
                                          std::chrono::milliseconds lag)
{
    using namespace std::chrono;
    const nanoseconds beat = period;
    const nanoseconds sinceBeat = ((sinceCreation - lag) % beat + beat) % beat;
    return ceil<milliseconds>(beat - sinceBeat);
}

}  // namespace varnock
