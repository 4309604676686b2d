/*
 * Supplies the shared appearance: cell colours, the program's icon and font, and the bevelled face
 * of a button. The four signal colours are fixed, while ButtonFace is looked up in the desktop's
 * palette at each call, so a colour already handed out does not follow a later theme change.
 */
#include "look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace varnock {

QColor cellColour(CellColour colour)
{
    switch (colour) {
    case CellColour::Green: return QColor(0, 255, 0);
    case CellColour::Red: return QColor(255, 0, 0);
    case CellColour::Yellow: return QColor(255, 255, 0);
    case CellColour::White: return QColor(255, 255, 255);
    case CellColour::ButtonFace: break;
    }
    return QGuiApplication::palette().color(QPalette::Button);
}

void setCellColours(QPalette& palette, CellColour colour)
{
    palette.setColor(QPalette::Window, cellColour(colour));
    if (colour != CellColour::ButtonFace) {
        // Black stays readable on the bright fixed colours even when the desktop theme uses light
        // text. It applies to all three groups, so disabled text is black as well.
        palette.setColor(QPalette::WindowText, Qt::black);
        return;
    }
    const QPalette desktop = QGuiApplication::palette();
    // Copying group by group undoes an earlier black and brings back the desktop's own shade for
    // disabled text.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, desktop.color(group, QPalette::ButtonText));
    }
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/io.github.varnock.Varnock-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QFont designFont(double pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Draws an outline and, one pixel inside it, a bevel that is light at top left when raised and
// reversed when sunken. On a face 20 pixels wide the outline takes columns 0 and 19, the bevel 1
// and 18. The painter's pen and brush are left changed.
void paintButtonFace(QPainter& painter, const QRect& face, const QColor& colour, const QPalette& palette, bool sunken)
{
    painter.fillRect(face, colour);
    const QColor light = colour.lighter(150);
    const QColor dark = colour.darker(150);
    const QRect inner = face.adjusted(1, 1, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.color(QPalette::Shadow));
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size each way,
    // hence the -1.
    painter.drawRect(face.adjusted(0, 0, -1, -1));
    painter.setPen(sunken ? dark : light);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(sunken ? light : dark);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}

}  // namespace varnock
