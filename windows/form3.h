#pragma once

#include "board/event_board.h"

#include <QWidget>

#include <cstdint>

class QTimer;

namespace varnock {

class CommandButton;
class Label;

// The alarm dialog. It flashes its background from its own timer, which runs from its creation.
// A plain dialog window rather than a QDialog, so that Enter and Escape do nothing of their own.
class Form3 : public QWidget {
    Q_OBJECT
public:
    Form3();

    // Shows the given fields (DialogField bits) of the notice.
    void showNotice(const AlarmNotice& notice, std::uint32_t fields);

    Label* headline() const { return label1_; }
    Label* details() const { return label2_; }
    CommandButton* acknowledgeButton() const { return command1_; }
    CommandButton* cancelButton() const { return command2_; }
    QTimer* flashTimerObject() const { return timer1_; }

signals:
    void flashTimer();
    void acknowledgeClicked();
    void cancelClicked();
    void closeBoxClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Label* label1_ = nullptr;
    Label* label2_ = nullptr;
    CommandButton* command1_ = nullptr;
    CommandButton* command2_ = nullptr;
    QTimer* timer1_ = nullptr;
};

}  // namespace varnock
