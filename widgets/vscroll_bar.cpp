/*
 * Turns mouse, key and paint events into a two-arrow control, while QAbstractSlider keeps the
 * value, its range and the repeat timer. A left press records which half was hit, and that half is
 * painted sunken until the release. Printable keys without Ctrl, Alt or Meta gather into an entry
 * that is emitted whole after each key, for the receiver to interpret. The remaining keys go to
 * the slider.
 */
#include "widgets/vscroll_bar.h"

#include "widgets/focus_ring.h"
#include "widgets/look.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace varnock {

namespace {
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 50;
}  // namespace

VScrollBar::VScrollBar(QWidget* parent)
    : QAbstractSlider(parent)
{
    setOrientation(Qt::Vertical);
    setInvertedControls(true);  // the Up key does what the upper arrow does
    setFocusPolicy(Qt::StrongFocus);
}

QSize VScrollBar::sizeHint() const
{
    return {17, 17};
}

// Splits at the same height() / 2 as paintEvent, so the arrow hit is the arrow drawn: at 17 pixels
// high, y 0 to 7 is the upper one, 8 to 16 the lower.
VScrollBar::Arrow VScrollBar::arrowAt(const QPoint& position) const
{
    if (!rect().contains(position)) {
        return Arrow::None;
    }
    return position.y() < height() / 2 ? Arrow::Up : Arrow::Down;
}

void VScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = arrowAt(event->position().toPoint());
    const SliderAction action = pressed_ == Arrow::Up ? SliderSingleStepSub : SliderSingleStepAdd;
    // The first step is taken at once; the call after it only arms the timer, so a held arrow
    // steps again after 400 ms, then every 50 ms.
    triggerAction(action);
    setRepeatAction(action, kRepeatDelayMs, kRepeatIntervalMs);
    update();
}

void VScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setRepeatAction(SliderNoAction);
    pressed_ = Arrow::None;
    update();
}

void VScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Tested before the printable keys because Ctrl+V counts as a command there. Clearing the
    // entry keeps the next key from joining what was typed before the paste.
    if (event->matches(QKeySequence::Paste)) {
        typed_.clear();
        emit typed(QGuiApplication::clipboard()->text());
        return;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
        if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > kTypingPauseMs) {
            typed_.clear();
        }
        typed_ += text;
        // Restarted at each key, so the pause counts from the last one: "1", "2" and "5" typed 800
        // ms apart emit "1", "12" and "125".
        sinceTyped_.start();
        emit typed(typed_);
        return;
    }
    const int before = value();
    QAbstractSlider::keyPressEvent(event);
    const int key = event->key();
    const bool step = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                      key == Qt::Key_Home || key == Qt::Key_End;
    // The slider accepts a step key even at the end of its range, so only the unchanged value
    // tells: Up at the minimum ends here.
    if (step && event->isAccepted() && value() == before) {
        emit stepAtEnd();
    }
}

// Coming back to the control starts a new entry.
void VScrollBar::focusOutEvent(QFocusEvent* event)
{
    QAbstractSlider::focusOutEvent(event);
    typed_.clear();
}

// The value's words (a screen reader's description of the control) change with it.
void VScrollBar::sliderChange(SliderChange change)
{
    QAbstractSlider::sliderChange(change);
    if (change == SliderValueChange && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void VScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor face = palette().color(QPalette::Button);
    const QColor mark = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const int half = height() / 2;
    const QRect arrows[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const QRect& box = arrows[i];
        paintButtonFace(painter, box, face, palette(), pressed_ == (i == 0 ? Arrow::Up : Arrow::Down));
        // A small triangle, pointing up on the upper arrow and down on the lower one.
        const int size = std::max(1, std::min(box.width() / 4, box.height() / 2 - 1));
        const QPoint centre = box.center() + QPoint(1, 1);
        // A negative tip puts the base below the centre and the point above it. At 17 by 17 pixels
        // size is 3, and tip is -2 above, 1 below.
        const int tip = i == 0 ? -size / 2 - 1 : size / 2;
        const QPolygon triangle{{centre.x() - size, centre.y() - tip},
                                {centre.x() + size, centre.y() - tip},
                                {centre.x(), centre.y() + tip}};
        painter.setPen(mark);
        painter.setBrush(mark);
        painter.drawPolygon(triangle);
    }
    if (hasFocus()) {
        paintFocusRing(painter, rect().adjusted(1, 1, -1, -1), face);
    }
}

}  // namespace varnock
