#include "widgets/label.h"

#include "widgets/focus_ring.h"
#include "widgets/look.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <cmath>
#include <utility>

namespace varnock {

namespace {

// Where the i-th glyph of a time text may put ink, from the run's origin: its advance and two pixels
// either side, for antialiasing and glyphs that overhang their advance.
QRectF glyphInk(const TimeTextRun& run, qsizetype i, const QRect& inside)
{
    constexpr qreal kSlop = 2;
    const qreal end = i + 1 < run.starts.size() ? run.starts[i + 1] : run.width;
    return {run.starts[i] - kSlop, qreal(inside.top()), end - run.starts[i] + 2 * kSlop + 1, qreal(inside.height())};
}

// A countdown repaints a digit or two a second: the other glyphs are left out rather than blended
// and clipped away.
QGlyphRun glyphsWithin(const TimeTextRun& run, const QRect& area)
{
    const qsizetype count = run.starts.size();
    const QRect all(area.left(), 0, area.width(), 1);
    qsizetype first = 0;
    while (first < count && glyphInk(run, first, all).right() < area.left()) {
        ++first;
    }
    qsizetype last = count;
    while (last > first && glyphInk(run, last - 1, all).left() > area.right() + 1) {
        --last;
    }
    if (first == 0 && last == count) {
        return run.glyphs;
    }
    QGlyphRun part = run.glyphs;
    part.setGlyphIndexes(run.glyphs.glyphIndexes().mid(first, last - first));
    part.setPositions(run.glyphs.positions().mid(first, last - first));
    return part;
}

}  // namespace

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setOpaque(true);
    showBackColour();
}

void Label::setTip(const QString& text)
{
    setToolTip(literalToolTip(text));
}

void Label::setBackColour(CellColour colour)
{
    if (colour == backColour_) {
        return;
    }
    backColour_ = colour;
    showBackColour();
}

// Set as the label's own colours, which a change of the application's palette leaves as they were:
// they are set again from the new one (the button face's, and its text's). The change event that
// setting them makes is the label's own, and is not answered.
void Label::showBackColour()
{
    QPalette colours = palette();
    setCellColours(colours, backColour_);
    settingColours_ = true;
    setPalette(colours);
    settingColours_ = false;
}

void Label::setBold(bool bold)
{
    QFont shown = font();
    shown.setBold(bold);
    setFont(shown);
}

// A countdown repaints its cell every second. The label fills its own background, with the painter
// that then draws the digits, rather than leaving it to the toolkit, which would open a painter of its
// own for it first.
void Label::setOpaque(bool opaque)
{
    opaque_ = opaque;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void Label::setBorder(bool single)
{
    setFrameStyle(single ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void Label::setCaption(const QString& text)
{
    if (text == caption_) {
        return;
    }
    const QString before = caption_;
    const std::optional<TimeTextRun> wasRun = std::exchange(run_, std::nullopt);
    caption_ = text;
    keepLabelText();
    if (!spokenText_) {
        accessibleTextChanged();
    }
    update(drawsTimeText() ? changedArea(before, wasRun) : contentsRect());
}

// QLabel's own text is never drawn, but a box whose buddy the label is takes its accessible name from
// it. It is kept where that costs nothing: given text, a label that takes the focus keeps a text
// document for it.
void Label::keepLabelText()
{
    if (clickable_) {
        if (!QLabel::text().isEmpty()) {
            QLabel::clear();
        }
    } else if (QLabel::text() != caption_) {
        QLabel::setText(caption_);
    }
}

// A single line that does not fit ends in "…" rather than being cut mid-glyph; the caption itself, for
// the tool tip and the accessible description, stays whole. Worked out as it is drawn, for the font
// and the room of that moment: a caption set before the window shows is measured once, not at every
// change of font or size on the way.
QString Label::shownText() const
{
    if (wordWrap() || captionFits()) {
        return caption_;
    }
    return fontMetrics().elidedText(caption_, Qt::ElideRight, captionRoom().width() - textIndent(nullptr));
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !settingColours_) {
        showBackColour();
    }
    if (event->type() == QEvent::FontChange) {
        run_.reset();
    }
}

const TimeTextRun& Label::captionRun() const
{
    if (!run_) {
        run_ = timeTextRun(caption_, font());
    }
    return *run_;
}

bool Label::drawsTimeText() const
{
    return !wordWrap() && isTimeText(caption_);
}

QPointF Label::timeTextOrigin(const TimeTextRun& run) const
{
    const QRect inside = contentsRect();
    const int indent = textIndent(&run);
    qreal x = inside.left() + indent;
    if (alignment() & Qt::AlignHCenter) {
        x = inside.left() + (inside.width() - run.width) / 2;
    } else if (alignment() & Qt::AlignRight) {
        x = inside.right() + 1 - indent - run.width;
    }
    const qreal top = alignment() & Qt::AlignTop ? inside.top() : inside.top() + (inside.height() - run.height) / 2;
    return {std::round(x), std::round(top + run.ascent)};
}

// A countdown changes a digit or two a second: only those are repainted, and the frame not at all.
QRect Label::changedArea(const QString& before, const std::optional<TimeTextRun>& wasRun) const
{
    const QRect inside = contentsRect();
    if (!isTimeText(before) || before.size() != caption_.size()) {
        return inside;
    }
    const TimeTextRun was = wasRun ? *wasRun : timeTextRun(before, font());
    const TimeTextRun& now = captionRun();
    if (was.starts != now.starts) {
        return inside;
    }
    const qreal left = timeTextOrigin(now).x();
    QRect changed;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        if (before[i] != caption_[i]) {
            changed |= glyphInk(now, i, inside).translated(left, 0).toAlignedRect();
        }
    }
    return changed & inside;
}

void Label::setClickable(bool clickable)
{
    clickable_ = clickable;
    setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
    keepLabelText();
}

void Label::click()
{
    if (isEnabled()) {
        emit clicked();
    }
}

void Label::setSpokenText(const QString& words)
{
    if (words != spokenText_) {
        spokenText_ = words;
        accessibleTextChanged();
    }
}

QString Label::accessibleText() const
{
    return spokenText_ ? *spokenText_ : caption_;
}

// The text is read from accessibleText() when asked for; this only says that it changed. A named
// label carries its text as its description, an unnamed one as its name.
void Label::accessibleTextChanged()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this,
                               accessibleName().isEmpty() ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// The focus ring goes under the caption, so that the text stays whole where the ring runs close to it.
void Label::paintBackground(QPainter& painter, const QRegion& region)
{
    if (opaque_) {
        const QBrush back = palette().brush(backgroundRole());
        for (const QRect& rect : region) {
            painter.fillRect(rect, back);
        }
    }
    if (hasFocus()) {
        const QRect inside =
            frameWidth() > 0 ? rect().adjusted(frameWidth(), frameWidth(), -frameWidth(), -frameWidth()) : rect();
        paintFocusRing(painter, inside & visiblePart(), palette().color(QPalette::Window));
    }
}

void Label::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintBackground(painter, event->region());
    if (!drawsTimeText()) {
        drawFrame(&painter);
        paintText(painter);
        return;
    }
    // The toolkit clips a repaint of a few digits to them, inside the frame. Only a whole repaint needs
    // a clip of its own, which would slow the drawing of every glyph down.
    const QRect inside = contentsRect();
    if (!inside.contains(event->rect())) {
        drawFrame(&painter);
        painter.setClipRect(inside);
    }
    const TimeTextRun& run = captionRun();
    const QPointF origin = timeTextOrigin(run);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawGlyphRun(origin, glyphsWithin(run, event->rect().translated(-origin.toPoint())));
}

// Drawn where and as QLabel draws plain text, with its indent beside a frame, and clipped to that room
// as QLabel clips it for a label that takes the focus. Given the text, QLabel would keep a text
// document for such a label, and lay it out and repaint the label a second time at its first paint.
// Text that reads from right to left starts at the right, as far from the border as other text keeps
// from the left.
void Label::paintText(QPainter& painter) const
{
    const QString shown = shownText();
    if (shown.isEmpty()) {
        return;
    }
    const Qt::Alignment align =
        QStyle::visualAlignment(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment());
    QRect room = contentsRect();
    if (const int indent = textIndent(nullptr)) {
        room.adjust(align & Qt::AlignLeft ? indent : 0, align & Qt::AlignTop ? indent : 0,
                    align & Qt::AlignRight ? -indent : 0, align & Qt::AlignBottom ? -indent : 0);
    }
    QStyleOption option;
    option.initFrom(this);
    painter.setClipRect(room);
    const int flags = int(align) | Qt::TextExpandTabs | (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&painter, room, flags, option.palette, isEnabled(), shown, foregroundRole());
}

// A bordered label keeps its text clear of the border; a time text's run knows the indent already.
int Label::textIndent(const TimeTextRun* run) const
{
    if (frameWidth() <= 0) {
        return 0;
    }
    return run ? run->indent : textIndentOf(fontMetrics());
}

// A cell may run past the window's edge.
QRect Label::visiblePart() const
{
    const QWidget* parent = parentWidget();
    return parent ? rect() & QRect(mapFromParent(QPoint(0, 0)), parent->size()) : rect();
}

QRect Label::captionRoom() const
{
    return contentsRect().adjusted(1, 0, -1, 0) & visiblePart();  // a pixel clear of the border
}

QRect Label::captionNeeds(const QRect& room) const
{
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    return fontMetrics().boundingRect(room, flags, caption_);
}

bool Label::captionFits() const
{
    const QRect room = captionRoom();
    return room.contains(captionNeeds(room));
}

void Label::fitCaption()
{
    const QRect room = captionRoom();
    const QRect needed = captionNeeds(room);
    if (room.contains(needed)) {
        return;
    }
    // Each stretch tried is a font to look up, which is slow before the window first shows. Text
    // narrows about in proportion to the stretch, a little less with each glyph's advance rounded
    // to the pixel: a stretch at which it would still be too wide is passed over untried.
    QFont narrowed = font();
    for (int stretch = QFont::Unstretched - 5; stretch >= 75; stretch -= 5) {
        if (stretch > 75 && needed.width() * stretch / 100.0 > room.width()) {
            continue;
        }
        narrowed.setStretch(stretch);
        setFont(narrowed);
        if (captionFits()) {
            return;
        }
    }
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        emit clicked();
    }
}

void Label::keyPressEvent(QKeyEvent* event)
{
    if (clickable_ && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) {
            spacePressed_ = true;
        }
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

// As a button does: the click comes when Space is let go.
void Label::keyReleaseEvent(QKeyEvent* event)
{
    if (clickable_ && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        if (std::exchange(spacePressed_, false)) {
            click();
        }
        return;
    }
    QLabel::keyReleaseEvent(event);
}

void Label::focusOutEvent(QFocusEvent* event)
{
    spacePressed_ = false;
    QLabel::focusOutEvent(event);
}

QString literalToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace varnock
