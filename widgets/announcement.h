#pragma once

#include <QWidget>

namespace varnock {

// Words for a screen reader, said at once whatever has the focus. A screen reader follows the
// focused control, and hears of a change on it only through the toolkit, which sends the control
// rather than its new text, so a change is never spoken. What it does speak at once is a
// notification that shows: this is one, shown afresh with each thing to say. Nothing is drawn.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);

    void say(const QString& words);
};

}  // namespace varnock
