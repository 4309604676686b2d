#pragma once

#include "board/event_board.h"

#include <QColor>
#include <QWidget>

#include <chrono>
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
    // How long its buttons take no keys and no clicks after the dialog maps and after each rewrite.
    // An alarm comes at a moment of its own, often while the user is typing or clicking in the
    // description dialog, which it opens over: a Space or a click already on its way would answer an
    // alarm never seen. About the second that browsers give their security prompts; a key in it
    // starts it again, so that typing on without looking never answers.
    static constexpr std::chrono::milliseconds kAnswerGuard{1000};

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
    // Runs while the buttons are guarded; its timeout ends the guard.
    QTimer* answerGuard() const { return answerGuard_; }

signals:
    void flashTimerTicked();
    void acknowledgeClicked();
    void cancelClicked();
    void closeBoxClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void describeButtons(const AlarmNotice& notice);
    void guardButtons();

    Label* headline_ = nullptr;
    Label* details_ = nullptr;
    CommandButton* acknowledgeButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
    QTimer* flashTimer_ = nullptr;
    QTimer* answerGuard_ = nullptr;
    bool guarded_ = false;
    // A key came in the moment: the user was typing for something else, in a window that the alarm
    // took the keyboard from (Wayland compositors give a new window the keyboard whatever it asks).
    // Keys count again once the user turns to the dialog: clicks in it, or leaves it and comes back.
    bool keysHeld_ = false;
    Announcement* announcement_ = nullptr;
    QColor background_;
    bool textOnFixedColour_ = false;  // the texts' colour is the one for white and red
};

}  // namespace varnock
