#include "app/shell.h"

#include "app/phased_timer.h"
#include "board/board_changes.h"
#include "board/needed_ticks.h"
#include "board/spoken_words.h"
#include "desktop/alarm_notification.h"
#include "desktop/attention.h"
#include "desktop/colour_scheme.h"
#include "desktop/platform.h"
#include "desktop/quiet_restore.h"
#include "desktop/startup_id.h"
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

// How long a window manager has to carry out a quiet restore before the board asks to be activated
// instead; the ones that do it answered within a few milliseconds here.
constexpr std::chrono::milliseconds kQuietRestoreWait{500};

// How long the rest of the start waits for the board's first paint at most.
constexpr std::chrono::seconds kBoardUpAtTheLatest{1};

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

// Maps a window afresh, which is all a program can do for one minimized on Wayland; it takes the
// keyboard only if asked to.
void mapAfresh(QWidget* window, bool activate)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window->hide();
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// Whether one of the program's windows has the keyboard. An expiry takes it only then: typed for
// another program, keys would land in the alarm unseen.
bool userIsInProgram()
{
    return QGuiApplication::focusWindow() != nullptr;
}

}  // namespace

Shell::Shell(const Clock& clock, AlarmSound& sound, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , sound_(sound)
{
    mainWindow_ = new MainWindow;
    MainWindow* main = mainWindow_;
    connect(main, &MainWindow::descriptionClicked, this, &Shell::onDescriptionClicked);
    connect(main, &MainWindow::remainingClicked, this, [this](int k) { dispatch(ToggleSetting{k}); });
    connect(main, &MainWindow::durationMoved, this, [this](int k, int value) { dispatch(MoveDuration{k, value}); });
    connect(main, &MainWindow::startStopClicked, this, [this](int k) { dispatch(StartStop{k}); });
    connect(main, &MainWindow::clearClicked, this, [this](int k) { dispatch(ClearRow{k}); });
    connect(main, &MainWindow::hideClicked, this, [this] { dispatch(HideMain{}); });
    connect(main, &MainWindow::minimizedChanged, this, &Shell::onMainWindowMinimizedChanged);
    connect(main, &MainWindow::activated, this, &Shell::onMainWindowActivated);
    connect(main, &MainWindow::closing, this, &Shell::onMainWindowClosing);
    connect(main, &MainWindow::firstPainted, this, &Shell::onBoardUp, Qt::QueuedConnection);

    BoardChanges everything;
    everything.rows.fill(kAllFields);
    main->showRows(board_, everything);
    shown_ = board_;

    countdownTimer_ = timer(this, "Timer1", 1000, 0);
    connect(countdownTimer_, &QTimer::timeout, this, [this] { dispatch(CountdownTick{}); });
    blinkTimer_ = timer(this, "Timer2", 500, 1);
    connect(blinkTimer_, &QTimer::timeout, this, [this] { dispatch(BlinkTick{}); });
    runNeededTimers();
}

Shell::~Shell()
{
    delete alarmDialog_;
    delete mainWindow_;  // the description dialog with it
}

void Shell::show()
{
    mainWindow_->show();
    // Where the board is not painted soon, kept off the screen by the window manager, the rest of the
    // start does not wait for it.
    QTimer::singleShot(kBoardUpAtTheLatest, this, &Shell::onBoardUp);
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
    } else if (effects.alarmRang && !alarmDialog_ && boardHiddenUnreported()) {
        // A new alarm brings the board to the user; a later expiry only rewrites the dialog, and the
        // compositor decides what its request for attention does. It takes the keyboard only from
        // the program's own windows.
        mapBoardAfresh(userIsInProgram());
    } else if (effects.alarmRang && alarmDialogAloneHidden()) {
        // The dialog alone minimized (GNOME's Super+H), the board still drawn: the expiry brings it
        // back over the board.
        mapAlarmDialogAfresh(userIsInProgram());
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
    bringForward(activationToken, {});
}

void Shell::onStartedAgain(const QString& activationToken, const QString& startupId)
{
    // GNOME Shell 43 hands a launch only a startup id, and mutter takes that for a token as well.
    bringForward(activationToken.isEmpty() ? startupId : activationToken, startupId);
}

void Shell::bringForward(const QString& activationToken, const QString& startupId)
{
    dispatch(WindowStateChanged{WindowState::Normal});
    if (boardHiddenUnreported()) {
        mapBoardAfresh(true);
    } else if (alarmDialogAloneHidden()) {
        mapAlarmDialogAfresh(false);  // activated below, with the token
    }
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
    // On X11 the launch's time is what lets the window manager put the board over the window that
    // the user was in; Qt's request would carry the time of the board's own last input.
    if (!startupId.isEmpty() && activateForLaunch(front, startupId)) {
        return;
    }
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

void Shell::onDescriptionClicked(int row)
{
    // Where the desktop never reports a minimize, a description dialog it minimized has no task-bar
    // entry to come back from: a click on a description cell is the user asking for it again. One
    // just opened is not drawn yet either.
    const bool wasOpen = descriptionDialog_ != nullptr;
    dispatch(OpenDescription{row});
    if (wasOpen && descriptionDialog_ && hiddenUnreported(descriptionDialog_)) {
        mapAfresh(descriptionDialog_, true);
        descriptionDialog_->raise();
        descriptionDialog_->activateWindow();
        descriptionDialog_->focusShortText();
    }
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
    if (notification_) {  // none before the board was first on the screen
        notification_->withdraw();
    }
    sound_.stop();
}

// What the start leaves until the board is on the screen, out of the way of its first paint: the
// window manager's hint, two round trips to the X server, and the desktop's services, whose
// subscriptions wait on the bus's thread. Made at start-up all the same: nothing between an expiry and
// its dialog may wait on the bus.
void Shell::onBoardUp()
{
    if (notification_) {
        return;
    }
    // After the show: Qt writes the window-manager hints from the window's flags when it maps it.
    keepWindowFunction(mainWindow_, WindowFunction::Minimize);

    notification_ = new AlarmNotification(QDBusConnection::sessionBus(), this);
    connect(notification_, &AlarmNotification::acknowledgeInvoked, this, [this] { dispatch(AcknowledgeAlarm{}); });
    connect(notification_, &AlarmNotification::cancelInvoked, this, [this] { dispatch(CancelAlarm{}); });
    connect(notification_, &AlarmNotification::defaultInvoked, this, &Shell::onActivationRequested);

    // The board shows at once in the platform's palette, and in the dark once the desktop has said
    // that it prefers dark.
    colourScheme_ = new ColourScheme(QDBusConnection::sessionBus(), this);
    connect(colourScheme_, &ColourScheme::preferenceChanged, this, &Shell::onColourSchemeChanged);
}

void Shell::onColourSchemeChanged()
{
    followDarkPreference(colourScheme_->preference() == ColourScheme::Preference::Dark);
}

void Shell::alarmRang()
{
    bringAlarmDialogBack();
    // Once an alarm, on one window: GNOME makes an "is ready" notice of each request, beside the
    // alarm's own notification. The dialog is what the user is to see; the board where the window
    // manager cannot take a request on a window that closes as soon as it is answered.
    askForAttention(closingAWindowThatAsksIsSafe() ? static_cast<QWidget*>(alarmDialog_) : mainWindow_);
    if (notification_) {
        notification_->show(board_.alarmNotice);
    }
}

// Window managers give the alarm dialog a minimize button whatever it asks for, and nothing else
// would reach its buttons while the sound rings: every expiry brings it back, above the board.
void Shell::bringAlarmDialogBack()
{
    const bool minimized = alarmDialog_->isMinimized();
    const bool activate = userIsInProgram();
    if (minimized) {
        if (!activate) {
            askToRestoreQuietly(alarmDialog_);
        }
        unminimize(alarmDialog_);
    }
    alarmDialog_->raise();
    if (minimized && activate) {
        alarmDialog_->activateWindow();
    }
}

void Shell::alarmAnswered()
{
    stopAskingForAttention(mainWindow_);
    if (alarmDialog_) {
        stopAskingForAttention(alarmDialog_);
    }
    if (notification_) {  // none before the board was first on the screen
        notification_->withdraw();
    }
    // glibc keeps what a program frees for its next allocations, and a board may not ring again for
    // hours: once the dialog, the sound and the notification have gone, that memory goes back.
    QTimer::singleShot(std::chrono::seconds(1), this, [] { malloc_trim(0); });
}

// A timer whose rule cannot change the board sleeps: the program wakes only when something can change.
void Shell::runNeededTimers()
{
    const NeededTicks needed = neededTicks(board_);
    // Something can expire from now on: the sound gets ready while nothing rings.
    if (needed.countdown && !countdownTimer_->isActive()) {
        sound_.prepare();
    }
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
            mapBoardAfresh(userIsInProgram());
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
    // An expiry brings the window back; an alarm dialog already open goes above it and takes the focus,
    // if the user is in the program. Activating the main window too would not do: on X11 that waits
    // until the window is mapped again, and so would come after the dialog's. With the user elsewhere
    // the board is not raised either: openbox takes a raise for a request to activate, which the
    // board's last time stamp may grant.
    const bool activate = userIsInProgram();
    QWidget* active = alarmDialog_ ? static_cast<QWidget*>(alarmDialog_) : main;
    if (!activate) {
        askToRestoreQuietly(main);
    }
    main->setWindowState((main->windowState() & ~Qt::WindowMinimized) |
                         (activate && active == main ? Qt::WindowActive : Qt::WindowNoState));
    main->show();
    if (activate) {
        main->raise();
        active->raise();
        active->activateWindow();
    } else {
        if (active != main) {
            active->raise();
        }
        QTimer::singleShot(kQuietRestoreWait, main, [main] { activateIfStillMinimized(main); });
    }
}

// Where the desktop never says so, a window it minimized is known by its no longer being drawn: a
// compositor sends a hidden window no frame callbacks, and Qt then takes it as not exposed. The
// board counts only if the program did not minimize it itself.
bool Shell::boardHiddenUnreported() const
{
    return !hiddenUnreported_ && hiddenUnreported(mainWindow_);
}

bool Shell::hiddenUnreported(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return !desktopReportsMinimized() && window->isVisible() && handle && !handle->isExposed();
}

// Only the alarm dialog is no longer drawn. Both undrawn is another workspace or a minimized board,
// which a later expiry leaves to the compositor's answer to the request for attention.
bool Shell::alarmDialogAloneHidden() const
{
    return alarmDialog_ && hiddenUnreported(alarmDialog_) && !hiddenUnreported(mainWindow_);
}

void Shell::mapAlarmDialogAfresh(bool activate)
{
    mapAfresh(alarmDialog_, activate);
    alarmDialog_->raise();
    if (activate) {
        alarmDialog_->activateWindow();
    }
}

// A program cannot restore a window minimized on Wayland, only map it afresh. A compositor may hide
// a minimized window's transient children with it, and the alarm dialog is one there: it is mapped
// afresh after the board, as the new board's child, and goes above it, with the focus if asked.
void Shell::mapBoardAfresh(bool activate)
{
    mapAfresh(mainWindow_, activate);
    QWidget* active = mainWindow_;
    if (alarmDialog_ && alarmDialog_->isVisible()) {
        alarmDialog_->hide();
        alarmDialog_->show();
        active = alarmDialog_;
    }
    if (activate) {
        mainWindow_->raise();
        active->raise();
        active->activateWindow();
    }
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
        // On Wayland a window stays above the board only as its transient child. On X11 the dialog is
        // a window of its own, which keeps its task-bar entry and which no window manager minimizes
        // with the board.
        alarmDialog_ = new AlarmDialog(windowSystem() == WindowSystem::Wayland ? mainWindow_ : nullptr);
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
        // Where the user is in another program, the alarm shows without taking the keyboard (on X11
        // Qt maps it with a user time of 0, which window managers read as "do not focus") and asks
        // for attention instead; its buttons ignore input for a moment either way.
        const bool activate = userIsInProgram();
        alarmDialog_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        alarmDialog_->show();
        alarmDialog_->raise();
        if (activate) {
            alarmDialog_->activateWindow();
        }
    }
}

}  // namespace varnock
