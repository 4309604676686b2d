#pragma once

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
class AlarmDialog : public QWidget {
    Q_OBJECT
public:
    explicit AlarmDialog(QWidget* parent);

    // Shows the given fields (DialogField bits) of the notice.
    void showNotice(const AlarmNotice& notice, std::uint32_t fields);

    Label* headline() const { return headline_; }
    Label* details() const { return details_; }
    CommandButton* acknowledgeButton() const { return acknowledgeButton_; }
    CommandButton* cancelButton() const { return cancelButton_; }
    QTimer* flashTimer() const { return flashTimer_; }

signals:
    void flashTimerTicked();
    void acknowledgeClicked();
    void cancelClicked();
    void closeBoxClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void describeButtons(const AlarmNotice& notice);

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
