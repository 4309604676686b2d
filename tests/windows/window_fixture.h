#pragma once

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "support/fake_clock.h"

#include <QTest>
#include <QTimer>

#include <memory>

namespace varnock::testing {

// A main window on a fake clock, its timers stopped so that the tests tick it by hand.
struct WindowFixture {
    FakeClock clock{46378.5};  // 22 December 2026, 12:00
    CountingSound sound;
    std::unique_ptr<Form1> form = std::make_unique<Form1>(clock, sound);

    WindowFixture()
    {
        for (QTimer* timer : form->findChildren<QTimer*>()) {
            timer->stop();
        }
        form->show();
    }

    template <typename T>
    T* find(const QString& name) const
    {
        return form->findChild<T*>(name);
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
