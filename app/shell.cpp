#include "app/shell.h"

#include "app/phased_timer.h"
#include "board/board_changes.h"
#include "board/needed_ticks.h"
#include "board/spoken_words.h"
#include "desktop/alarm_notification.h"
#include "desktop/attention.h"
#include "desktop/colour_scheme.h"
#include "desktop/platform.h"
#include "desktop/task_bar.h"
#include "desktop/window_functions.h"
#include "widgets/look.h"
#include "windows/alarm_dialog.h"
#include "windows/description_dialog.h"
#include "windows/main_window.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <malloc.h>
#include <utility>

namespace varnock {

namespace {

constexpr std::uint32_t kAllFields = ~0u;

// The timers tick on one beat from the shell's creation. At a moment when both tick, the countdown
// runs first: the last-minute pulse turns bold as the second changes.
PhasedTimer* timer(QObject* parent, const char* name, int periodMs, int lagMs)
{
    auto* t = new PhasedTimer(std::chrono::milliseconds(periodMs), std::chrono::milliseconds(lagMs), parent);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

// A dialog closes from its own signal handlers, so it is deleted once they have returned.
template <typename Dialog>
void discard(Dialog*& dialog)
{
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
        dialog = nullptr;
    }
}

// Brings back a window that the desktop minimized (on X11 Qt maps it again).
void unminimize(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

}  // namespace

Shell::Shell(const Clock& clock, AlarmSound& sound, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , sound_(sound)
{
    // The desktop's services first: their subscriptions wait on the bus's thread, while the toolkit's
    // font database, which the window's captions need, is still being read on a thread of its own.
    // Made at start-up: nothing between an expiry and its dialog may wait on the session bus.
    notification_ = new AlarmNotification(QDBusConnection::sessionBus(), this);
    connect(notification_, &AlarmNotification::acknowledgeInvoked, this, [this] { dispatch(AcknowledgeAlarm{}); });
    connect(notification_, &AlarmNotification::cancelInvoked, this, [this] { dispatch(CancelAlarm{}); });
    connect(notification_, &AlarmNotification::defaultInvoked, this, &Shell::onActivationRequested);

    // The board shows at once in the platform's palette, and in the dark once the desktop has said
    // that it prefers dark.
    colourScheme_ = new ColourScheme(QDBusConnection::sessionBus(), this);
    connect(colourScheme_, &ColourScheme::preferenceChanged, this, &Shell::onColourSchemeChanged);

    mainWindow_ = new MainWindow;
    MainWindow* main = mainWindow_;
    connect(main, &MainWindow::descriptionClicked, this, [this](int k) { dispatch(OpenDescription{k}); });
    connect(main, &MainWindow::remainingClicked, this, [this](int k) { dispatch(ToggleSetting{k}); });
    connect(main, &MainWindow::durationMoved, this, [this](int k, int value) { dispatch(MoveDuration{k, value}); });
    connect(main, &MainWindow::startStopClicked, this, [this](int k) { dispatch(StartStop{k}); });
    connect(main, &MainWindow::clearClicked, this, [this](int k) { dispatch(ClearRow{k}); });
    connect(main, &MainWindow::hideClicked, this, [this] { dispatch(HideMain{}); });
    connect(main, &MainWindow::minimizedChanged, this, &Shell::onMainWindowMinimizedChanged);
    connect(main, &MainWindow::activated, this, &Shell::onMainWindowActivated);
    connect(main, &MainWindow::closing, this, &Shell::onMainWindowClosing);

    BoardChanges everything;
    everything.rows.fill(kAllFields);
    main->showRows(board_, everything);
    shown_ = board_;

    countdownTimer_ = timer(this, "Timer1", 1000, 0);
    connect(countdownTimer_, &QTimer::timeout, this, [this] { dispatch(CountdownTick{}); });
    blinkTimer_ = timer(this, "Timer2", 500, 1);
    connect(blinkTimer_, &QTimer::timeout, this, [this] { dispatch(BlinkTick{}); });
    runNeededTimers();

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Shell::onFocusWindowChanged);
}

Shell::~Shell()
{
    delete alarmDialog_;
    delete mainWindow_;  // the description dialog with it
}

void Shell::show()
{
    mainWindow_->show();
    // After the show: Qt writes the window-manager hints from the window's flags when it maps it.
    keepWindowFunction(mainWindow_, WindowFunction::Minimize);
}

void Shell::close()
{
    mainWindow_->close();
}

void Shell::dispatch(const Input& input)
{
    const Effects effects = apply(board_, input, clock_);
    carryOut(effects);
    render(effects);
    // A screen reader follows the focus, and hears nothing of what changes there: it is told.
    mainWindow_->announce(QString::fromStdString(spokenChange(input, board_)));
}

void Shell::render(const Effects& effects)
{
    const BoardChanges changes = changesBetween(shown_, board_);
    if (!changes.any()) {
        return;
    }
    mainWindow_->showRows(board_, changes);
    shown_ = board_;
    if (changes.mainWindowStateChanged) {
        showWindowState();
    }
    if (changes.descriptionEditor) {
        showDescriptionEditor(changes.descriptionEditor);
    }
    // Before the dialog goes: a window manager is told that it asks no more while it still exists.
    if (effects.alarmAnswered) {
        alarmAnswered();
    }
    if (changes.alarmNotice) {
        showAlarmNotice(changes.alarmNotice);
    }
    if (effects.alarmRang) {
        alarmRang();
    }
    runNeededTimers();
}

void Shell::carryOut(const Effects& effects)
{
    if (effects.stopSound) {
        sound_.stop();
    }
    if (effects.playSound) {
        sound_.play();
    }
    if (effects.mainWindowRestored) {
        expiryAskedForBoard_ = true;
    }
    // The dialog goes with the answer: if an expiry had to bring the board back, the board stays, so
    // that the program never ends up with no window on the screen.
    if (effects.alarmAnswered && std::exchange(expiryAskedForBoard_, false)) {
        apply(board_, WindowStateChanged{WindowState::Normal}, clock_);
    }
}

void Shell::onActivationRequested(const QString& activationToken)
{
    dispatch(WindowStateChanged{WindowState::Normal});
    // Wayland activates a window only with a token that a launcher or the notification service
    // handed over; Qt takes it from the environment at the next activation. The alarm dialog, if
    // there is one, is what the user is to see, so it gets the token.
    QWidget* front = alarmDialog_ ? static_cast<QWidget*>(alarmDialog_) : mainWindow_;
    if (alarmDialog_ && alarmDialog_->isMinimized()) {
        unminimize(alarmDialog_);
    }
    mainWindow_->raise();
    if (!activationToken.isEmpty() && windowSystem() == WindowSystem::Wayland) {
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    }
    front->raise();
    front->activateWindow();
}

void Shell::onMainWindowMinimizedChanged(bool minimized)
{
    // A change the desktop made itself; where it never reports one, only the program's own show.
    if (!desktopReportsMinimized()) {
        return;
    }
    // With the description dialog open a minimize the program did not ask for may be the dialog's,
    // which openbox passes on to the board: undone, as the dialog's is.
    if (minimized && descriptionDialog_ && board_.mainWindowState == WindowState::Normal) {
        undoMinimizeSoon(mainWindow_);
        return;
    }
    dispatch(WindowStateChanged{minimized ? WindowState::Minimized : WindowState::Normal});
}

void Shell::onDescriptionDialogMinimizedChanged(bool minimized)
{
    // Window managers give the dialog a minimize button whatever it asks for; minimized, it would be
    // lost (it has no task-bar entry) and under openbox take the board with it. It has no minimize:
    // one is undone at once. Only "Hide" hides it, with the board.
    if (minimized && board_.mainWindowState == WindowState::Normal) {
        undoMinimizeSoon(descriptionDialog_);
    }
}

// Once the state change that reported the minimize has run its course, and only if the description
// dialog is still open and "Hide" has not come meanwhile; a minimized board not brought back is
// minimized for the board too.
void Shell::undoMinimizeSoon(QWidget* window)
{
    QTimer::singleShot(0, window, [this, window] {
        if (!window->isMinimized()) {
            return;
        }
        if (descriptionDialog_ && board_.mainWindowState == WindowState::Normal) {
            unminimize(window);
        } else if (window == mainWindow_) {
            dispatch(WindowStateChanged{WindowState::Minimized});
        }
    });
}

void Shell::onMainWindowActivated()
{
    // Where minimizing goes unreported, a window the user has activated is evidently back.
    if (!desktopReportsMinimized() && std::exchange(hiddenUnreported_, false)) {
        dispatch(WindowStateChanged{WindowState::Normal});
    }
}

void Shell::onMainWindowClosing()
{
    // Closing the main window ends the program: the dialogs go with it, the sound stops at once, and
    // no tick plays it again.
    countdownTimer_->stop();
    blinkTimer_->stop();
    delete descriptionDialog_;
    descriptionDialog_ = nullptr;
    delete alarmDialog_;
    alarmDialog_ = nullptr;
    notification_->withdraw();
    sound_.stop();
}

void Shell::onFocusWindowChanged()
{
    // Until the alarm is answered, its windows ask for attention whenever the user is elsewhere.
    if (alarmDialog_) {
        keepAskingForAttention(mainWindow_);
        if (closingAWindowThatAsksIsSafe()) {
            keepAskingForAttention(alarmDialog_);
        }
    }
}

void Shell::onColourSchemeChanged()
{
    followDarkPreference(colourScheme_->preference() == ColourScheme::Preference::Dark);
}

void Shell::alarmRang()
{
    bringAlarmDialogBack();
    askForAttention(mainWindow_);
    if (closingAWindowThatAsksIsSafe()) {
        askForAttention(alarmDialog_);
    }
    notification_->show(board_.alarmNotice);
}

// Window managers give the alarm dialog a minimize button whatever it asks for, and nothing else
// would reach its buttons while the sound rings: every expiry brings it back, above the board.
void Shell::bringAlarmDialogBack()
{
    const bool minimized = alarmDialog_->isMinimized();
    if (minimized) {
        unminimize(alarmDialog_);
    }
    alarmDialog_->raise();
    if (minimized) {
        alarmDialog_->activateWindow();
    }
}

void Shell::alarmAnswered()
{
    stopAskingForAttention(mainWindow_);
    if (alarmDialog_) {
        stopAskingForAttention(alarmDialog_);
    }
    notification_->withdraw();
    // glibc keeps what a program frees for its next allocations, and a board may not ring again for
    // hours: once the dialog, the sound and the notification have gone, that memory goes back.
    QTimer::singleShot(std::chrono::seconds(1), this, [] { malloc_trim(0); });
}

// A timer whose rule cannot change the board sleeps: the program wakes only when something can change.
void Shell::runNeededTimers()
{
    const NeededTicks needed = neededTicks(board_);
    countdownTimer_->setRunning(needed.countdown);
    blinkTimer_->setRunning(needed.blink);
}

void Shell::showWindowState()
{
    MainWindow* main = mainWindow_;
    const bool minimized = board_.mainWindowState == WindowState::Minimized;
    if (!desktopReportsMinimized()) {
        if (minimized) {
            hiddenUnreported_ = true;
            main->showMinimized();
        } else if (std::exchange(hiddenUnreported_, false)) {
            main->hide();
            main->show();
            main->raise();
            main->activateWindow();
        }
        return;
    }
    // A change the desktop made itself is already on the screen.
    if (minimized == main->isMinimized()) {
        return;
    }
    if (minimized) {
        main->showMinimized();
        return;
    }
    // An expiry brings the window back; an alarm dialog already open goes above it and takes the focus.
    // Activating the main window too would not do: on X11 that waits until the window is mapped again,
    // and so would come after the dialog's.
    QWidget* active = alarmDialog_ ? static_cast<QWidget*>(alarmDialog_) : main;
    main->setWindowState((main->windowState() & ~Qt::WindowMinimized) |
                         (active == main ? Qt::WindowActive : Qt::WindowNoState));
    main->show();
    main->raise();
    active->raise();
    active->activateWindow();
}

void Shell::showDescriptionEditor(std::uint32_t fields)
{
    const DescriptionEditor& editor = board_.descriptionEditor;
    if (!editor.open) {
        discard(descriptionDialog_);
        return;
    }
    const bool created = descriptionDialog_ == nullptr;
    if (created) {
        descriptionDialog_ = new DescriptionDialog(mainWindow_);
        DescriptionDialog* dialog = descriptionDialog_;
        connect(dialog, &DescriptionDialog::okClicked, this, [this] { dispatch(ApplyDescription{}); });
        connect(dialog, &DescriptionDialog::cancelClicked, this, [this] { dispatch(CloseDescription{}); });
        // Window managers give it a close box whatever it asks for, and Alt+F4 closes it too: without
        // a handler it would hide for good, the editor still open. Either cancels.
        connect(dialog, &DescriptionDialog::closeBoxClicked, this, [this] { dispatch(CloseDescription{}); });
        connect(dialog, &DescriptionDialog::minimizedChanged, this, &Shell::onDescriptionDialogMinimizedChanged);
        connect(dialog, &DescriptionDialog::textsEdited, this,
                [this](const QString& shortText, const QString& expandedText) {
                    dispatch(EditDescription{shortText.toStdString(), expandedText.toStdString()});
                });
        leaveOutOfTaskBar(dialog);
        fields = kAllFields;
    }
    descriptionDialog_->showEditor(editor, fields);
    if (created) {
        // No close box is asked for, but Alt+F4 (and the close box a window manager draws anyway)
        // cancels it, as "Cancel" does. Given before the map, where a window manager reads it first,
        // and again after, since Qt may write the hints afresh as it maps the window.
        keepWindowFunction(descriptionDialog_, WindowFunction::Close);
        descriptionDialog_->show();
        keepWindowFunction(descriptionDialog_, WindowFunction::Close);
    }
    // Opened, or opened for another row; not for the texts that the user is typing.
    if (created || (fields & DialogField::Title)) {
        descriptionDialog_->raise();
        descriptionDialog_->activateWindow();
        descriptionDialog_->focusShortText();
    }
}

void Shell::showAlarmNotice(std::uint32_t fields)
{
    const AlarmNotice& notice = board_.alarmNotice;
    if (!notice.open) {
        discard(alarmDialog_);
        return;
    }
    const bool created = alarmDialog_ == nullptr;
    if (created) {
        alarmDialog_ = new AlarmDialog();
        AlarmDialog* dialog = alarmDialog_;
        connect(dialog, &AlarmDialog::flashTimerTicked, this, [this] { dispatch(FlashTick{}); });
        connect(dialog, &AlarmDialog::acknowledgeClicked, this, [this] { dispatch(AcknowledgeAlarm{}); });
        connect(dialog, &AlarmDialog::cancelClicked, this, [this] { dispatch(CancelAlarm{}); });
        // Without a handler the dialog would go while the sound repeats every second with no way
        // to stop it; its close box acknowledges the alarm.
        connect(dialog, &AlarmDialog::closeBoxClicked, this, [this] { dispatch(AcknowledgeAlarm{}); });
        fields = kAllFields;
    }
    alarmDialog_->showNotice(notice, fields);
    if (created) {
        alarmDialog_->show();
        alarmDialog_->raise();
        alarmDialog_->activateWindow();
    }
}

}  // namespace varnock
