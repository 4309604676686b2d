#pragma once

// The main window: the ten rows of the event board, "Hide", and the two timers.
//
// The flow is one way round. Every input, a click, a spin-control change, a timer tick, a text typed
// into the description dialog or the desktop minimizing the window, runs one command or tick of the
// board on board_. render() then compares board_ with shown_, the board as the controls show it, and
// touches only the controls whose fields changed, opening, refreshing or closing the two dialogs as the
// board says. The controls never decide anything and never write the board: they only report input.

#include "board/alarm_sound.h"
#include "board/clock.h"
#include "board/event_board.h"
#include "windows/row_controls.h"

#include <QWidget>

#include <array>

namespace varnock {

class CommandButton;
class PhasedTimer;
class DescriptionDialog;
class AlarmDialog;
class AlarmNotification;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(const Clock& clock, AlarmSound& sound, QWidget* parent = nullptr);
    ~MainWindow() override;

    const EventBoard& board() const { return board_; }
    const RowControls& row(int k) const { return rows_.at(static_cast<std::size_t>(k)); }
    CommandButton* hideButton() const { return hideButton_; }
    DescriptionDialog* descriptionDialog() const { return descriptionDialog_; }
    AlarmDialog* alarmDialog() const { return alarmDialog_; }

public slots:
    // The desktop asks for the board: the program was started again, or its notification was clicked.
    // The token, if any, lets a Wayland compositor activate the windows.
    void onActivationRequested(const QString& activationToken);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onDescriptionClicked(int k);
    void onRemainingClicked(int k);
    void onDurationChanged(int k, int value);
    void onStartStopClicked(int k);
    void onClearClicked(int k);
    void onHideClicked();
    void onCountdownTimer();
    void onBlinkTimer();
    void onDescriptionEdited(const QString& shortText, const QString& expandedText);
    void onDescriptionOkClicked();
    void onDescriptionCancelClicked();
    void onAlarmFlashTimer();
    void onAcknowledgeClicked();
    void onAlarmCancelClicked();
    void onFocusWindowChanged();

private:
    void buildRow(int k);
    void render();
    void showAll();
    void runNeededTimers();
    void showWindowState();
    void showDescriptionEditor(std::uint32_t fields);
    void showAlarmNotice(std::uint32_t fields);
    void closeDialogs();
    void alarmRang();
    void alarmAnswered();
    void showBoardAfterAnswer();

    const Clock& clock_;
    AlarmSound& sound_;
    EventBoard board_;
    EventBoard shown_;

    std::array<RowControls, kRowCount> rows_{};
    CommandButton* hideButton_ = nullptr;
    PhasedTimer* countdownTimer_ = nullptr;
    PhasedTimer* blinkTimer_ = nullptr;
    DescriptionDialog* descriptionDialog_ = nullptr;  // a child window, only while the editor is open
    // A window of its own (it has a task-bar entry), only while the notice is open.
    AlarmDialog* alarmDialog_ = nullptr;
    AlarmNotification* notification_ = nullptr;
    bool expiryAskedForBoard_ = false;  // an expiry brought the board back; its answer keeps it shown
    bool hiddenUnreported_ = false;     // minimized where the platform never says whether it still is
};

}  // namespace varnock
