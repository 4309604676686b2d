#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>

namespace varnock {

// A repeating timer that sleeps while its rule has nothing to do. Started again, it keeps the beat it
// would have kept had it run all along: it ticks at whole periods from its creation, plus a fixed lag.
// So a countdown started at any moment still ticks on the window's whole seconds and neither skips
// nor repeats one, and of two timers whose ticks fall together, the one with the smaller lag runs first.
class PhasedTimer : public QTimer {
    Q_OBJECT
public:
    PhasedTimer(std::chrono::milliseconds period, std::chrono::milliseconds lag, QObject* parent);

    std::chrono::milliseconds period() const { return period_; }

    // Starts the timer on its beat, or stops it; either only if it is not so already.
    void setRunning(bool running);

private:
    void startForNextBeat();

    std::chrono::milliseconds period_;
    std::chrono::milliseconds lag_;
    QElapsedTimer origin_;
};

// How long to wait, from the given time since the timer's creation, for its next beat strictly
// after now; rounded up, so that a tick never comes before its beat.
std::chrono::milliseconds waitForNextBeat(std::chrono::nanoseconds sinceCreation, std::chrono::milliseconds period,
                                          std::chrono::milliseconds lag);

}  // namespace varnock
