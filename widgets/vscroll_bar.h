#pragma once

#include <QAbstractSlider>

namespace varnock {

// A scroll bar so short that only its two arrows show: a spin control. The upper arrow lowers the
// value by one step, the lower arrow raises it; holding an arrow repeats. valueChanged reports the
// user's changes; a value set from the board is set with the signals blocked.
class VScrollBar : public QAbstractSlider {
    Q_OBJECT
public:
    explicit VScrollBar(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    enum class Arrow { None, Up, Down };
    Arrow arrowAt(const QPoint& position) const;
    Arrow pressed_ = Arrow::None;
};

}  // namespace varnock
