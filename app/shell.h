#pragma once

// The program's shell. It owns the board and is the one place that changes it: every input, a click
// reported by a window, a tick of a timer, a word from the desktop, becomes one Input, which the board
// applies. render() then shows the board's changes in the windows, making and filling the dialogs as
// the board says, and the shell carries out what the input did beyond the board: the sound, the
// desktop notification, and the window policy's requests (which window comes forward, with or without
// the keyboard, and asks for attention). It follows the desktop's preference for a dark style, and
// runs each timer only while its tick can change something.

#include "board/board_changes.h"
#include "board/clock.h"
#include "board/effects.h"
#include "board/event_board.h"
#include "board/input.h"
#include "sound/alarm_sound.h"
#include "window_policy/window_policy.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace varnock {

class AlarmDialog;
class AlarmNotification;
class ColourScheme;
class DescriptionDialog;
class MainWindow;
class PhasedTimer;
class SleepInhibitor;
struct ProgramWindows;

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
    void onMainWindowActivated();
    void onMainWindowClosing();
    void onDescriptionClicked(int row);
    void onColourSchemeChanged();
    void onBoardUp();

private:
    void dispatch(const Input& input);
    BoardChanges render();
    void carryOut(const Effects& effects, const BoardChanges& changes);
    void carryOut(const WindowRequests& requests);
    WindowsSeen seen() const;
    ProgramWindows windows() const;
    void runNeededTimers();
    void keepAwakeWhileCounting(const BoardChanges& changes);
    void showDescriptionEditor(std::uint32_t fields);
    void showAlarmNotice(std::uint32_t fields);
    void discardClosedDialogs();
    void bringForward(const Activation& activation);
    void minimizeReported(ProgramWindow window, bool minimized);
    void answerMinimize(ProgramWindow window, MinimizeAnswer answer, bool minimized);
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
    SleepInhibitor* sleepInhibitor_ = nullptr;
    WindowPolicy policy_;
};

}  // namespace varnock
