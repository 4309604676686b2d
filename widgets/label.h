#pragma once

#include "board/event_board.h"
#include "widgets/time_glyph_cache.h"

#include <QLabel>

#include <optional>

class QPainter;
class QRegion;

namespace varnock {

// A label cell: shows user text literally (never as markup), takes a back colour exactly as set,
// and reports a click while enabled. Its caption is caption(), not QLabel::text(): the label draws
// it itself, a single-line time text ("00:04:59") glyph by glyph, repainting only the digits that
// change.
// A clickable one also takes the keyboard focus from Tab, and Space clicks it.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    void setCaption(const QString& text);
    const QString& caption() const { return caption_; }
    void setTip(const QString& text);
    void setBackColour(CellColour colour);
    void setBold(bool bold);
    void setBorder(bool single);
    // Whether the label paints its back colour (the default) or lets its parent's show through.
    void setOpaque(bool opaque);
    bool isOpaque() const { return opaque_; }

    void setClickable(bool clickable);
    bool isClickable() const { return clickable_; }
    // A click from elsewhere than the mouse (Space, an assistive technology); nothing while disabled.
    void click();

    // What a screen reader reads of the cell instead of its caption: the same in words, and what the
    // screen shows only by colour ("1 minute 59 seconds left, rings at 12:05").
    void setSpokenText(const QString& words);
    // What a screen reader reads as the cell's text: the spoken text, once one is set; else the caption.
    QString accessibleText() const;

    // For a fixed caption: narrows the font (never below 75 % of its width) until the caption fits
    // in the part of the label that shows, since the desktop's font may be wider than the design's.
    void fitCaption();

    // Whether the caption shows whole in the visible part of the label.
    bool captionFits() const;

signals:
    void clicked();

private:
    // QLabel's own text, never drawn: kept only where a box takes its accessible name from it. The
    // caption is caption().
    using QLabel::text;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showBackColour();
    bool drawsTimeText() const;
    QString shownText() const;
    void keepLabelText();
    void paintText(QPainter& painter) const;
    QPointF timeTextOrigin(const TimeTextRun& run) const;
    const TimeTextRun& captionRun() const;
    QRect changedArea(const QString& before, const std::optional<TimeTextRun>& wasRun) const;
    int textIndent(const TimeTextRun* run) const;
    QRect visiblePart() const;
    QRect captionRoom() const;
    QRect captionNeeds(const QRect& room) const;
    void paintBackground(QPainter& painter, const QRegion& region);
    void accessibleTextChanged();

    QString caption_;
    // The caption's glyphs as drawn, while it is a time text: laid out once per caption and font, for
    // the repaint and for finding what the next caption changes.
    mutable std::optional<TimeTextRun> run_;
    std::optional<QString> spokenText_;
    CellColour backColour_ = CellColour::ButtonFace;
    bool opaque_ = false;
    bool settingColours_ = false;  // the palette change under way is the label's own
    bool pressed_ = false;
    bool clickable_ = false;
    bool spacePressed_ = false;
};

// A tool tip shows rich text when the text looks like markup; this gives one that shows it literally.
QString literalToolTip(const QString& text);

}  // namespace varnock
