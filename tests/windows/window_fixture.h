#pragma once

#include "windows/alarm_dialog.h"
#include "windows/description_dialog.h"
#include "windows/main_window.h"
#include "support/fake_clock.h"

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

// A main window on a fake clock, its timers held so that the tests tick it by hand.
struct WindowFixture {
    FakeClock clock{46378.5};  // 22 December 2026, 12:00
    CountingSound sound;
    HeldTimers held;
    std::unique_ptr<MainWindow> main = std::make_unique<MainWindow>(clock, sound);

    WindowFixture()
    {
        for (QTimer* timer : main->findChildren<QTimer*>()) {
            timer->installEventFilter(&held);
        }
        main->show();
    }

    // A tick of the main window's countdown timer or blink timer, as if it had fired.
    void countdownTick() const { fire(QStringLiteral("Timer1")); }
    void blinkTick() const { fire(QStringLiteral("Timer2")); }
    void fire(const QString& timer) const { QMetaObject::invokeMethod(find<QTimer>(timer), "timeout"); }

    template <typename T>
    T* find(const QString& name) const
    {
        return main->findChild<T*>(name);
    }
};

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
