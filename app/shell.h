#pragma once

// The program's shell. It owns the board and is the one place that changes it: every input, a click
// reported by a window, a tick of a timer, a word from the desktop, becomes one Input, which the board
// applies. render() then shows the board's changes in the windows, opening and closing the dialogs
// as the board says, and the shell carries out what the input did beyond the board: the sound, the
// desktop notification, the requests for attention, bringing the windows forward. It follows the
// desktop's preference for a dark style, and runs each timer only while its tick can change something.

#include "board/clock.h"
#include "board/effects.h"
#include "board/event_board.h"
#include "board/input.h"
#include "sound/alarm_sound.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QWidget;

namespace varnock {

class AlarmDialog;
class AlarmNotification;
class ColourScheme;
class DescriptionDialog;
class MainWindow;
class PhasedTimer;

class Shell : public QObject {
    Q_OBJECT
public:
    Shell(const Clock& clock, AlarmSound& sound, QObject* parent = nullptr);
    ~Shell() override;

    const EventBoard& board() const { return board_; }
    MainWindow* mainWindow() const { return mainWindow_; }
    DescriptionDialog* descriptionDialog() const { return descriptionDialog_; }
    AlarmDialog* alarmDialog() const { return alarmDialog_; }

    void show();
    // Ends the program as the main window's close box does.
    void close();

public slots:
    // The desktop asks for the board: its notification was clicked. The token, if any, lets a
    // Wayland compositor activate the windows.
    void onActivationRequested(const QString& activationToken);
    // The program was started again, with what its launcher gave that start (either may be empty).
    void onStartedAgain(const QString& activationToken, const QString& startupId);

private slots:
    void onMainWindowMinimizedChanged(bool minimized);
    void onMainWindowActivated();
    void onMainWindowClosing();
    void onDescriptionClicked(int row);
    void onDescriptionDialogMinimizedChanged(bool minimized);
    void onColourSchemeChanged();
    void onBoardUp();

private:
    void dispatch(const Input& input);
    void carryOut(const Effects& effects);
    void render(const Effects& effects);
    void runNeededTimers();
    void showWindowState();
    bool boardHiddenUnreported() const;
    static bool hiddenUnreported(const QWidget* window);
    void mapBoardAfresh(bool activate);
    bool alarmDialogAloneHidden() const;
    void mapAlarmDialogAfresh(bool activate);
    void showDescriptionEditor(std::uint32_t fields);
    void showAlarmNotice(std::uint32_t fields);
    void alarmRang();
    void bringAlarmDialogBack();
    void bringForward(const QString& activationToken, const QString& startupId);
    void undoMinimizeSoon(QWidget* window);
    void alarmAnswered();

    const Clock& clock_;
    AlarmSound& sound_;
    EventBoard board_;
    EventBoard shown_;  // the board as the windows show it

    MainWindow* mainWindow_ = nullptr;
    PhasedTimer* countdownTimer_ = nullptr;
    PhasedTimer* blinkTimer_ = nullptr;
    DescriptionDialog* descriptionDialog_ = nullptr;  // a child window, only while the editor is open
    // Only while the notice is open: a window of its own on X11 (it has a task-bar entry), the
    // board's transient child on Wayland.
    AlarmDialog* alarmDialog_ = nullptr;
    AlarmNotification* notification_ = nullptr;
    ColourScheme* colourScheme_ = nullptr;
    bool expiryAskedForBoard_ = false;  // an expiry brought the board back; its answer keeps it shown
    bool hiddenUnreported_ = false;     // minimized where the desktop never says whether it still is
};

}  // namespace varnock
