#pragma once

// The main window: the ten rows of the event board, "Hide", and the two timers.
//
// The flow is one way round. A click, a spin-control change or a timer tick runs one command or tick
// of the board on board_; render() then compares board_ with shown_, the board as the controls show
// it, and touches only the controls whose fields changed, opening, refreshing or closing the two
// dialogs as the board says. The controls never decide anything: they only report input.

#include "board/alarm_sound.h"
#include "board/clock.h"
#include "board/event_board.h"
#include "row_controls.h"

#include <QWidget>

#include <array>

class QTimer;

namespace varnock {

class CommandButton;
class Form2;
class Form3;

class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(const Clock& clock, AlarmSound& sound, QWidget* parent = nullptr);
    ~Form1() override;

    const EventBoard& board() const { return board_; }
    const RowControls& row(int k) const { return rows_.at(static_cast<std::size_t>(k)); }
    CommandButton* hideButton() const { return command2_; }
    Form2* descriptionDialog() const { return form2_; }
    Form3* alarmDialog() const { return form3_; }

    // The handlers, one per control event. Label10_Click is also how a row is cleared from outside.
    void Label3_Click(int k);
    void Label4_Click(int k);
    void VScroll1_Change(int k, int value);
    void Command1_Click(int k);
    void Label10_Click(int k);
    void Command2_Click();
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRow(int k);
    void render();
    void showAll();
    void showWindowState();
    void showDescriptionEditor(std::uint32_t fields);
    void showAlarmNotice(std::uint32_t fields);
    void closeDialogs();

    const Clock& clock_;
    AlarmSound& sound_;
    EventBoard board_;
    EventBoard shown_;

    std::array<RowControls, kRowCount> rows_{};
    CommandButton* command2_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    Form2* form2_ = nullptr;  // a child window, only while the editor is open
    Form3* form3_ = nullptr;  // a window of its own (it has a task-bar entry), only while the notice is open
};

}  // namespace varnock
