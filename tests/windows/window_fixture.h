#pragma once

#include "app/shell.h"
#include "sound/alarm_sound.h"
#include "support/fake_clock.h"
#include "windows/alarm_dialog.h"
#include "windows/description_dialog.h"
#include "windows/main_window.h"

#include <QTest>
#include <QTimer>

#include <memory>

namespace varnock::testing {

// Swallows the events of the timers it filters: they run as the window says, but never tick by
// themselves.
class HeldTimers : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

// Counts the alarm sound requests instead of playing them.
class CountingSound final : public AlarmSound {
public:
    void prepare() override { ++prepares; }
    void play() override { ++plays; }
    void stop() override { ++stops; }
    int prepares = 0;
    int plays = 0;
    int stops = 0;
};

// The program's windows on a fake clock, their timers held so that the tests tick them by hand.
struct WindowFixture {
    FakeClock clock{46378.5};  // 22 December 2026, 12:00
    CountingSound sound;
    HeldTimers held;
    std::unique_ptr<Shell> shell = std::make_unique<Shell>(clock, sound);
    MainWindow* main = shell->mainWindow();

    WindowFixture()
    {
        for (QTimer* timer : shell->findChildren<QTimer*>()) {
            timer->installEventFilter(&held);
        }
        shell->show();
    }

    // A tick of the main window's countdown timer or blink timer, as if it had fired.
    void countdownTick() const { fire(QStringLiteral("Timer1")); }
    void blinkTick() const { fire(QStringLiteral("Timer2")); }
    void fire(const QString& timer) const { QMetaObject::invokeMethod(find<QTimer>(timer), "timeout"); }

    // A timer of the shell's, or a control of the main window's.
    template <typename T>
    T* find(const QString& name) const
    {
        T* found = shell->findChild<T*>(name);
        return found ? found : main->findChild<T*>(name);
    }
};

// Lets the second pass after an alarm dialog maps or is rewritten in which its buttons take no
// input, so that the next click or key on them counts, and the dialog shows them ready.
inline void passAnswerGuard(WindowFixture& window)
{
    window.clock.advanceSeconds(kAnswerGuardSeconds);
    if (AlarmDialog* dialog = window.shell->alarmDialog()) {
        emit dialog->flashTimerTicked();
    }
}

inline void click(QWidget* widget, QPoint at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

inline QPoint upperArrow(QWidget* spin)
{
    return {spin->width() / 2, 2};
}
inline QPoint lowerArrow(QWidget* spin)
{
    return {spin->width() / 2, spin->height() - 3};
}

// The next widget that Tab moves to.
inline QWidget* nextTabStop(QWidget* widget)
{
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) {
        next = next->nextInFocusChain();
    }
    return next;
}

// Sets row k to a duration of the given minutes through its cells, as a user would.
void setMinutes(const WindowFixture& window, int k, int minutes);

}  // namespace varnock::testing
