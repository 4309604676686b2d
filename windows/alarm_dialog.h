#pragma once

#include "board/answer_guard.h"
#include "board/event_board.h"

#include <QColor>
#include <QWidget>

#include <cstdint>

class QTimer;

namespace varnock {

class Announcement;
class CommandButton;
class Label;

// The alarm dialog. It flashes its background from its own timer, which runs from its creation.
// A plain dialog window rather than a QDialog, so that Enter and Escape do nothing of their own.
// The keys and clicks on its buttons are reported for the answer guard to weigh
// (board/answer_guard.h); only a screen reader's press action clicks them.
class AlarmDialog : public QWidget {
    Q_OBJECT
public:
    // A dialog, or a window of its own (Qt makes a dialog without a parent transient for the
    // program's leader window on X11).
    AlarmDialog(QWidget* parent, Qt::WindowType type);

    // Shows the given fields (DialogField bits) of the notice.
    void showNotice(const AlarmNotice& notice, std::uint32_t fields);

    Label* headline() const { return headline_; }
    Label* details() const { return details_; }
    CommandButton* acknowledgeButton() const { return acknowledgeButton_; }
    CommandButton* cancelButton() const { return cancelButton_; }
    QTimer* flashTimer() const { return flashTimer_; }

signals:
    void flashTimerTicked();
    // A screen reader pressed a button.
    void acknowledgeClicked();
    void cancelClicked();
    void closeBoxClicked();
    // A key pressed in the dialog: Space on a button, or any other key (AlarmButton::None).
    void keyPressed(AlarmButton button);
    // A click on a button.
    void buttonClicked(AlarmButton button);
    // The window mapped: it opened, or came back from a minimize.
    void shown();
    // A click in the dialog, or the dialog lost the keyboard.
    void turnedTo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void describeButtons(const AlarmNotice& notice);
    AlarmButton buttonOf(const QObject* object) const;

    Label* headline_ = nullptr;
    Label* details_ = nullptr;
    CommandButton* acknowledgeButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
    QTimer* flashTimer_ = nullptr;
    Announcement* announcement_ = nullptr;
    QColor background_;
    bool textOnFixedColour_ = false;  // the texts' colour is the one for white and red
};

}  // namespace varnock
