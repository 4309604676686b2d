#include "app/shell.h"

#include "app/phased_timer.h"
#include "board/board_changes.h"
#include "board/keep_awake.h"
#include "board/needed_ticks.h"
#include "board/spoken_words.h"
#include "desktop/alarm_notification.h"
#include "desktop/colour_scheme.h"
#include "desktop/running_desktop.h"
#include "desktop/sleep_inhibitor.h"
#include "desktop/task_bar.h"
#include "desktop/window_calls.h"
#include "desktop/window_functions.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "windows/alarm_dialog.h"
#include "windows/description_dialog.h"
#include "windows/main_window.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <utility>

namespace varnock {

namespace {

constexpr std::uint32_t kAllFields = ~0u;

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

// A dialog closes from its own signal handlers, so it is deleted once they have returned. It is
// forgotten first: hiding it can report input (the alarm's loss of the keyboard) that comes back here.
template <typename Dialog>
void discard(Dialog*& dialog)
{
    if (Dialog* gone = std::exchange(dialog, nullptr)) {
        gone->hide();
        gone->deleteLater();
    }
}

}  // namespace

Shell::Shell(const Clock& clock, AlarmSound& sound, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , sound_(sound)
    , policy_(runningDesktop())
{
    sleepInhibitor_ = new SleepInhibitor(
        QDBusConnection::sessionBus(), [] { return QDBusConnection::systemBus(); }, this);

    mainWindow_ = new MainWindow;
    MainWindow* main = mainWindow_;
    connect(main, &MainWindow::descriptionClicked, this, &Shell::onDescriptionClicked);
    connect(main, &MainWindow::remainingClicked, this, [this](int k) { dispatch(ToggleSetting{k}); });
    connect(main, &MainWindow::durationMoved, this, [this](int k, int value) { dispatch(MoveDuration{k, value}); });
    connect(main, &MainWindow::durationTyped, this, [this](int k, const QString& text) {
        dispatch(TypeDuration{k, text.toStdString()});
    });
    connect(main, &MainWindow::startStopClicked, this, [this](int k) { dispatch(StartStop{k}); });
    connect(main, &MainWindow::clearClicked, this, [this](int k) { dispatch(ClearRow{k}); });
    connect(main, &MainWindow::hideClicked, this, [this] { dispatch(HideMain{}); });
    connect(main, &MainWindow::minimizedChanged, this,
            [this](bool minimized) { minimizeReported(ProgramWindow::Board, minimized); });
    connect(main, &MainWindow::activated, this, &Shell::onMainWindowActivated);
    connect(main, &MainWindow::closing, this, &Shell::onMainWindowClosing);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (alarmDialog_ && window && window == alarmDialog_->windowHandle()) {
            policy_.alarmDialogActivated();
        }
    });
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
    // Asked before the alarm can map: a compositor may give it the keyboard.
    const bool alarmWasOpen = shown_.alarmNotice.open;
    const bool userInProgram = seen().userInProgram;
    const Effects effects = apply(board_, input, clock_);
    if (effects.stopSound) {
        sound_.stop();
    }
    if (effects.playSound) {
        sound_.play();
    }
    if (const BoardChanges changes = render(); changes.any()) {
        carryOut(effects, changes);
    }
    // A screen reader follows the focus, and hears nothing of what changes there: it is told. It
    // reads an alarm that opens with the keyboard as it takes it; one that opens without, under
    // another program's window, it would never read (a rewrite is announced by the dialog).
    mainWindow_->announce(QString::fromStdString(spokenChange(effects.outcome, board_)));
    if (effects.alarmRang && !alarmWasOpen && !userInProgram) {
        mainWindow_->announce(QString::fromStdString(alarmElsewhereWords(board_.alarmNotice)));
    }
}

// The board's changes in the windows: the rows, and the dialogs made and filled, a new one not yet mapped.
BoardChanges Shell::render()
{
    const BoardChanges changes = changesBetween(shown_, board_);
    if (!changes.any()) {
        return changes;
    }
    mainWindow_->showRows(board_, changes);
    shown_ = board_;
    if (changes.descriptionEditor) {
        showDescriptionEditor(changes.descriptionEditor);
    }
    if (changes.alarmNotice) {
        showAlarmNotice(changes.alarmNotice);
    }
    return changes;
}

// What the input did beyond the board's fields: the windows brought forward or hidden as the policy
// says, the notification, and the dialogs that closed discarded.
void Shell::carryOut(const Effects& effects, const BoardChanges& changes)
{
    BoardShown shown;
    if (changes.mainWindowStateChanged) {
        shown.boardState = board_.mainWindowState;
    }
    shown.alarmRang = effects.alarmRang.has_value();
    shown.alarmAnswered = effects.alarmAnswered;
    // A tick that only rewrites the rows asks nothing of the windows.
    if (shown.any()) {
        carryOut(policy_.show(shown, seen()));
    }
    if (effects.alarmAnswered) {
        alarmAnswered();
    }
    if (effects.alarmRang && notification_) {  // none before the board was first on the screen
        notification_->show(board_.alarmNotice);
    }
    discardClosedDialogs();
    runNeededTimers();
    keepAwakeWhileCounting(changes);
}

void Shell::carryOut(const WindowRequests& requests)
{
    varnock::carryOut(requests, windows());
}

WindowsSeen Shell::seen() const
{
    return seeWindows(windows());
}

// The board's cells that say which row is which and how it stands: a new alarm leaves them in sight.
ProgramWindows Shell::windows() const
{
    const QRect cells =
        mainWindow_->row(0).description->geometry().united(mainWindow_->row(kRowCount - 1).finish->geometry());
    return {mainWindow_, alarmDialog_, descriptionDialog_, cells};
}

void Shell::onActivationRequested(const QString& activationToken)
{
    bringForward({activationToken.toStdString(), {}});
}

void Shell::onStartedAgain(const QString& activationToken, const QString& startupId)
{
    bringForward({activationToken.toStdString(), startupId.toStdString()});
}

void Shell::bringForward(const Activation& activation)
{
    dispatch(WindowStateChanged{WindowState::Normal});
    carryOut(policy_.bringForward(activation, seen()));
}

void Shell::minimizeReported(ProgramWindow window, bool minimized)
{
    answerMinimize(window, policy_.minimizeReported(window, minimized, board_), minimized);
}

void Shell::answerMinimize(ProgramWindow window, MinimizeAnswer answer, bool minimized)
{
    QWidget* widget = window == ProgramWindow::Board ? static_cast<QWidget*>(mainWindow_) : descriptionDialog_;
    switch (answer) {
    case MinimizeAnswer::Follow:
        dispatch(WindowStateChanged{minimized ? WindowState::Minimized : WindowState::Normal});
        break;
    case MinimizeAnswer::UndoSoon:
        QTimer::singleShot(0, widget, [this, window, widget] {
            const bool still = widget->isMinimized();
            answerMinimize(window, policy_.minimizeStill(window, still, board_), still);
        });
        break;
    case MinimizeAnswer::Undo: carryOut({{WindowAction::Restore, window, {}, {}}}); break;
    case MinimizeAnswer::Nothing: break;
    }
}

void Shell::onDescriptionClicked(int row)
{
    const bool wasOpen = descriptionDialog_ != nullptr;
    dispatch(OpenDescription{row});
    if (wasOpen && descriptionDialog_) {
        const WindowRequests requests = policy_.askedForDescriptionDialog(seen());
        carryOut(requests);
        if (!requests.empty()) {
            descriptionDialog_->focusShortText();
        }
    }
}

void Shell::onMainWindowActivated()
{
    if (policy_.activationRestoresBoard(board_)) {
        dispatch(WindowStateChanged{WindowState::Normal});
    }
    carryOut(policy_.boardActivated(seen()));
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

void Shell::alarmAnswered()
{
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

// The machine, on the other hand, stays awake while a row counts down. Which row rings first, and
// when, changes only with a row's colour (started, stopped, cleared, rung) or its finish time: the
// countdown's ticks leave the request as it is.
void Shell::keepAwakeWhileCounting(const BoardChanges& changes)
{
    constexpr std::uint32_t kRingingFields = RowField::RemainingColour | RowField::FinishText;
    if (std::any_of(changes.rows.begin(), changes.rows.end(),
                    [](std::uint32_t fields) { return (fields & kRingingFields) != 0; })) {
        sleepInhibitor_->keepAwake(QString::fromStdString(keepAwakeReason(board_)));
    }
}

void Shell::showDescriptionEditor(std::uint32_t fields)
{
    const DescriptionEditor& editor = board_.descriptionEditor;
    if (!editor.open) {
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
        connect(dialog, &DescriptionDialog::minimizedChanged, this,
                [this](bool minimized) { minimizeReported(ProgramWindow::DescriptionDialog, minimized); });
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
        return;
    }
    if (!alarmDialog_) {
        using AlarmWindow = WindowPolicy::AlarmWindow;
        const AlarmWindow kind = policy_.alarmWindow();
        alarmDialog_ = new AlarmDialog(kind == AlarmWindow::BoardsChild ? mainWindow_ : nullptr,
                                       kind == AlarmWindow::OwnWindow ? Qt::Window : Qt::Dialog);
        AlarmDialog* dialog = alarmDialog_;
        connect(dialog, &AlarmDialog::flashTimerTicked, this, [this] { dispatch(FlashTick{}); });
        connect(dialog, &AlarmDialog::acknowledgeClicked, this, [this] { dispatch(AcknowledgeAlarm{}); });
        connect(dialog, &AlarmDialog::cancelClicked, this, [this] { dispatch(CancelAlarm{}); });
        // Without a handler the dialog would go while the sound repeats every second with no way
        // to stop it; its close box acknowledges the alarm.
        connect(dialog, &AlarmDialog::closeBoxClicked, this, [this] { dispatch(AcknowledgeAlarm{}); });
        connect(dialog, &AlarmDialog::keyPressed, this, [this](AlarmButton button) { dispatch(AlarmKey{button}); });
        connect(dialog, &AlarmDialog::buttonClicked, this,
                [this](AlarmButton button) { dispatch(AlarmClick{button}); });
        connect(dialog, &AlarmDialog::shown, this, [this] { dispatch(AlarmShown{!seen().userInProgram}); });
        connect(dialog, &AlarmDialog::turnedTo, this, [this] { dispatch(AlarmTurnedTo{}); });
        fields = kAllFields;
    }
    alarmDialog_->showNotice(notice, fields);
}

// Once the window policy has had its say: a window manager hears that a dialog asks for no more
// attention while the dialog still exists.
void Shell::discardClosedDialogs()
{
    if (!board_.descriptionEditor.open) {
        discard(descriptionDialog_);
    }
    if (!board_.alarmNotice.open) {
        discard(alarmDialog_);
    }
}

}  // namespace varnock
