#pragma once

#include <QAbstractSlider>
#include <QElapsedTimer>
#include <QString>

namespace varnock {

// A scroll bar so short that only its two arrows show: a spin control. The upper arrow lowers the
// value by one step, the lower arrow raises it; holding an arrow repeats. valueChanged reports the
// user's changes; a value set from the board is set with the signals blocked.
class VScrollBar : public QAbstractSlider {
    Q_OBJECT
public:
    // Keys typed within this of each other make one entry ("1", then "15").
    static constexpr qint64 kTypingPauseMs = 1000;

    explicit VScrollBar(QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    // What the user has typed (or pasted) on the control since the last pause, for whoever reads it
    // as a value: a spin control of its own takes only its arrows.
    void typed(const QString& text);
    // A key that steps the value found it already at that end of the range.
    void stepAtEnd();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    enum class Arrow { None, Up, Down };
    Arrow arrowAt(const QPoint& position) const;
    Arrow pressed_ = Arrow::None;
    QString typed_;
    QElapsedTimer sinceTyped_;
};

}  // namespace varnock
