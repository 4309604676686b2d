#include "widgets/focus_ring.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace varnock {

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

QColor focusRingColour(const QColor& background)
{
    // On a background of relative luminance 0.18 black and white stand out equally (4.6:1);
    // above it black stands out more, below it white.
    return relativeLuminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

void paintFocusRing(QPainter& painter, const QRect& outer, const QColor& background)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(focusRingColour(background), 1));
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.drawRect(outer.adjusted(1, 1, -2, -2));
    painter.restore();
}

}  // namespace varnock
