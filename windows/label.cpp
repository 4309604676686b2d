/*
 * Turns QLabel into a coloured, clickable cell whose text is taken literally. The background is
 * the palette's Window colour, painted because the constructor turns the fill on. A click is put
 * together from a press and a release, with pressed_ carrying the state between them.
 */
#include "label.h"

#include "look.h"

#include <QMouseEvent>
#include <QTextDocument>

namespace varnock {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setBackColour(CellColour::ButtonFace);
}

void Label::setCaption(const QString& text)
{
    setText(text);
    setAccessibleDescription(text);  // a named label is read out by its name alone, so carry the text too
}

void Label::setTip(const QString& text)
{
    setToolTip(literalToolTip(text));
}

void Label::setBackColour(CellColour colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, cellColour(colour));
    setPalette(colours);
}

void Label::setBold(bool bold)
{
    QFont shown = font();
    shown.setBold(bold);
    setFont(shown);
}

void Label::setBorder(bool single)
{
    setFrameStyle(single ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

// The room is the inside of the label cut to what the parent shows. For a frameless label 30 wide
// at x = 290 in a parent 312 wide, columns 1 to 28 shrink to 1 to 21.
bool Label::captionFits() const
{
    QRect room = contentsRect().adjusted(1, 0, -1, 0);  // a pixel clear of the border
    if (const QWidget* parent = parentWidget()) {
        room &= QRect(mapFromParent(QPoint(0, 0)), parent->size());  // a cell may run past the window's edge
    }
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = fontMetrics().boundingRect(room, flags, text());
    return room.contains(needed);
}

// Tries stretches 100, 95 and so on down to 75, and stops at the first that fits; a caption too
// long even for 75 stays at 75. Caption, font, wrapping and geometry must be set beforehand, since
// they are what is measured.
void Label::fitCaption()
{
    QFont narrowed = font();
    for (int stretch = QFont::Unstretched; stretch >= 75 && !captionFits(); stretch -= 5) {
        narrowed.setStretch(stretch);
        setFont(narrowed);
    }
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // Both press and release must be of the left button, and the release inside the label, so
    // dragging off cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        emit clicked();
    }
}

QString literalToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    // Escaping makes a tip such as "<b>tea</b>" show its tags instead of bold text; the pre style
    // keeps its spaces and line breaks.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace varnock
