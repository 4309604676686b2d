#include "windows/main_window.h"

#include "windows/accessible_interfaces.h"
#include "windows/alarm_dialog.h"
#include "desktop/alarm_notification.h"
#include "desktop/attention.h"
#include "board/board_changes.h"
#include "board/board_commands.h"
#include "board/needed_ticks.h"
#include "board/ticks.h"
#include "widgets/command_button.h"
#include "windows/description_dialog.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "app/phased_timer.h"
#include "widgets/twips.h"
#include "widgets/vscroll_bar.h"

#include <QCloseEvent>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <malloc.h>
#include <utility>

namespace varnock {

namespace {

constexpr std::uint32_t kAllFields = ~0u;

int rowTop(int k)
{
    return 600 + 360 * k;
}
constexpr int kRowHeight = 255;

Label* header(QWidget* parent, const char* caption, int left, int width)
{
    auto* label = new Label(parent);
    label->setGeometry(twipsRect(left, 0, width, 495));
    label->setCaption(QString::fromLatin1(caption));
    label->setBorder(true);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(designFont(8.25, true));
    label->fitCaption();
    return label;
}

// The timers tick on one beat from the window's creation. At a moment when both tick, the countdown
// runs first: the last-minute pulse turns bold as the second changes.
PhasedTimer* timer(QWidget* parent, const char* name, int periodMs, int lagMs)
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

// X11 tells a program when its window is minimized or restored; Wayland never does, and a Wayland
// program cannot restore a minimized window either: it can only map it afresh.
bool platformReportsMinimized()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// An expiry writes the expiry marker into the row that rang; nothing else does.
bool anExpiry(const BoardChanges& changes, const EventBoard& board)
{
    for (int k = 0; k < kRowCount; ++k) {
        if ((changes.rows[static_cast<std::size_t>(k)] & RowField::RemainingText) &&
            board.rows[k].remainingText == kExpiredText) {
            return true;
        }
    }
    return false;
}

QString eventName(int k, const char* what)
{
    return QStringLiteral("Event %1 %2").arg(k + 1).arg(QString::fromLatin1(what));
}

}  // namespace

MainWindow::MainWindow(const Clock& clock, AlarmSound& sound, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , clock_(clock)
    , sound_(sound)
{
    installAccessibleInterfaces();  // before any control has been presented to a screen reader
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Varnock"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4680, 4215));

    header(this, "Event:", 120, 1695)->setObjectName(QStringLiteral("Label1"));
    header(this, "Remaining Time", 1800, 975)->setObjectName(QStringLiteral("Label2"));
    header(this, "Finish Time", 2760, 975)->setObjectName(QStringLiteral("Label6"));

    hideButton_ = new CommandButton(QStringLiteral("Hide"), this);
    hideButton_->setObjectName(QStringLiteral("Command2"));
    hideButton_->setGeometry(twipsRect(3840, 120, 735, 375));
    hideButton_->setToolTip(
        QStringLiteral("Click this button to minimize program. It will pop open when timer elapses."));
    connect(hideButton_, &QPushButton::clicked, this, &MainWindow::onHideClicked);

    for (int k = 0; k < kRowCount; ++k) {
        buildRow(k);
    }
    // Tab runs through the cells of each row, row by row, and then on to the spin controls.
    for (int k = 0; k < kRowCount; ++k) {
        setTabOrder(rows_[k].description, rows_[k].remaining);
        setTabOrder(rows_[k].remaining, rows_[k].clear);
        if (k + 1 < kRowCount) {
            setTabOrder(rows_[k].clear, rows_[k + 1].description);
        }
    }
    setTabOrder(rows_[kRowCount - 1].clear, rows_[0].duration);
    for (int k = 0; k + 1 < kRowCount; ++k) {
        setTabOrder(rows_[k].duration, rows_[k + 1].duration);
    }
    setTabOrder(rows_[kRowCount - 1].duration, rows_[0].button);
    for (int k = 0; k + 1 < kRowCount; ++k) {
        setTabOrder(rows_[k].button, rows_[k + 1].button);
    }
    setTabOrder(rows_[kRowCount - 1].button, hideButton_);
    hideButton_->setFocus();

    showAll();

    countdownTimer_ = timer(this, "Timer1", 1000, 0);
    connect(countdownTimer_, &QTimer::timeout, this, &MainWindow::onCountdownTimer);
    blinkTimer_ = timer(this, "Timer2", 500, 1);
    connect(blinkTimer_, &QTimer::timeout, this, &MainWindow::onBlinkTimer);
    runNeededTimers();

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::onFocusWindowChanged);

    // Made at start-up: nothing between an expiry and its dialog may wait on the session bus.
    notification_ = new AlarmNotification(QDBusConnection::sessionBus(), this);
    connect(notification_, &AlarmNotification::acknowledgeInvoked, this, &MainWindow::onAcknowledgeClicked);
    connect(notification_, &AlarmNotification::cancelInvoked, this, &MainWindow::onAlarmCancelClicked);
    connect(notification_, &AlarmNotification::defaultInvoked, this, &MainWindow::onActivationRequested);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), size());
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
}

MainWindow::~MainWindow()
{
    delete alarmDialog_;
}

void MainWindow::buildRow(int k)
{
    const int top = rowTop(k);
    const auto suffix = QStringLiteral("_%1").arg(k);
    RowControls& row = rows_[static_cast<std::size_t>(k)];
    row.number = k + 1;

    row.description = new Label(this);
    row.description->setObjectName(QStringLiteral("Label3") + suffix);
    row.description->setGeometry(twipsRect(120, top, 1695, kRowHeight));
    row.description->setBorder(true);
    row.description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row.description->setAccessibleName(eventName(k, "description"));
    row.description->setClickable(true);
    connect(row.description, &Label::clicked, this, [this, k] { onDescriptionClicked(k); });

    row.remaining = new Label(this);
    row.remaining->setObjectName(QStringLiteral("Label4") + suffix);
    row.remaining->setGeometry(twipsRect(1800, top, 975, kRowHeight));
    row.remaining->setBorder(true);
    row.remaining->setAlignment(Qt::AlignCenter);
    row.remaining->setAccessibleName(eventName(k, "remaining time"));
    row.remaining->setClickable(true);
    connect(row.remaining, &Label::clicked, this, [this, k] { onRemainingClicked(k); });

    row.finish = new Label(this);
    row.finish->setObjectName(QStringLiteral("Label5") + suffix);
    row.finish->setGeometry(twipsRect(2760, top, 975, kRowHeight));
    row.finish->setBorder(true);
    row.finish->setAlignment(Qt::AlignCenter);
    row.finish->setAccessibleName(eventName(k, "finish time"));

    row.duration = new VScrollBar(this);
    row.duration->setObjectName(QStringLiteral("VScroll1") + suffix);
    row.duration->setGeometry(twipsRect(3720, top, 255, kRowHeight));
    row.duration->setRange(0, kNoDuration);
    row.duration->setSingleStep(1);
    row.duration->setPageStep(1);
    row.duration->setAccessibleName(eventName(k, "duration"));
    connect(row.duration, &QAbstractSlider::valueChanged, this, [this, k](int value) { onDurationChanged(k, value); });

    row.button = new CommandButton(QString(), this);
    row.button->setObjectName(QStringLiteral("Command1") + suffix);
    row.button->setGeometry(twipsRect(3960, top, 255, kRowHeight));
    row.button->setToolTip(QStringLiteral("Click to Start or Stiop Timer"));
    connect(row.button, &QPushButton::clicked, this, [this, k] { onStartStopClicked(k); });

    row.clear = new Label(this);
    row.clear->setObjectName(QStringLiteral("Label10") + suffix);
    row.clear->setGeometry(twipsRect(4200, top, 495, kRowHeight));
    row.clear->setCaption(QStringLiteral(" Clear"));
    row.clear->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row.clear->setToolTip(QStringLiteral("Click to clear timer (Must be stopped first by clicking on red button)"));
    row.clear->setAccessibleName(eventName(k, "clear"));
    row.clear->setClickable(true);
    if (k == 0) {
        row.clear->fitCaption();
    } else {
        row.clear->setFont(rows_[0].clear->font());  // the same caption in the same room: fitted once
    }
    connect(row.clear, &Label::clicked, this, [this, k] { onClearClicked(k); });
}

void MainWindow::onDescriptionClicked(int k)
{
    openDescription(board_, k);
    render();
}

void MainWindow::onRemainingClicked(int k)
{
    toggleSetting(board_, k, clock_);
    render();
}

void MainWindow::onDurationChanged(int k, int value)
{
    setDurationValue(board_, k, value, clock_);
    render();
}

void MainWindow::onStartStopClicked(int k)
{
    startStop(board_, k, clock_);
    render();
}

void MainWindow::onClearClicked(int k)
{
    clearRow(board_, k, clock_);
    render();
}

void MainWindow::onHideClicked()
{
    hideMain(board_);
    render();
}

void MainWindow::onCountdownTimer()
{
    countdownTick(board_, clock_, sound_);
    render();
}

void MainWindow::onBlinkTimer()
{
    blinkTick(board_);
    render();
}

void MainWindow::onDescriptionEdited(const QString& shortText, const QString& expandedText)
{
    editDescription(board_, shortText.toStdString(), expandedText.toStdString());
    render();
}

void MainWindow::onDescriptionOkClicked()
{
    applyDescription(board_);
    render();
}

void MainWindow::onDescriptionCancelClicked()
{
    closeDescription(board_);
    render();
}

void MainWindow::onAlarmFlashTimer()
{
    flashTick(board_);
    render();
}

void MainWindow::onAcknowledgeClicked()
{
    acknowledgeAlarm(board_, sound_);
    showBoardAfterAnswer();
    render();
}

void MainWindow::onAlarmCancelClicked()
{
    cancelAlarm(board_, clock_, sound_);
    showBoardAfterAnswer();
    render();
}

void MainWindow::onFocusWindowChanged()
{
    // Until the alarm is answered, its windows ask for attention whenever the user is elsewhere.
    if (alarmDialog_) {
        keepAskingForAttention(this);
        if (closingAWindowThatAsksIsSafe()) {
            keepAskingForAttention(alarmDialog_);
        }
    }
}

void MainWindow::showBoardAfterAnswer()
{
    // The dialog goes with the answer: if an expiry had to bring the board back, the board stays, so
    // that the program never ends up with no window on the screen.
    if (std::exchange(expiryAskedForBoard_, false)) {
        windowStateChanged(board_, WindowState::Normal);
    }
}

void MainWindow::onActivationRequested(const QString& activationToken)
{
    windowStateChanged(board_, WindowState::Normal);
    render();
    // Wayland activates a window only with a token that a launcher or the notification service
    // handed over; Qt takes it from the environment at the next activation. The alarm dialog, if
    // there is one, is what the user is to see, so it gets the token.
    QWidget* front = alarmDialog_ ? static_cast<QWidget*>(alarmDialog_) : this;
    raise();
    if (!activationToken.isEmpty() && !platformReportsMinimized()) {
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    }
    front->raise();
    front->activateWindow();
}

void MainWindow::showAll()
{
    for (int k = 0; k < kRowCount; ++k) {
        rows_[static_cast<std::size_t>(k)].show(board_.rows[k], kAllFields);
    }
    shown_ = board_;
}

void MainWindow::render()
{
    const BoardChanges changes = changesBetween(shown_, board_);
    if (!changes.any()) {
        return;
    }
    for (int k = 0; k < kRowCount; ++k) {
        if (const std::uint32_t fields = changes.rows[static_cast<std::size_t>(k)]) {
            rows_[static_cast<std::size_t>(k)].show(board_.rows[k], fields);
        }
    }
    shown_ = board_;
    if (changes.mainWindowStateChanged) {
        showWindowState();
    }
    if (changes.descriptionEditor) {
        showDescriptionEditor(changes.descriptionEditor);
    }
    // Before the dialog goes: a window manager is told that it asks no more while it still exists.
    const bool answered = (changes.alarmNotice & DialogField::Open) && !board_.alarmNotice.open;
    if (answered) {
        alarmAnswered();
    }
    if (changes.alarmNotice) {
        showAlarmNotice(changes.alarmNotice);
    }
    if (!answered && board_.alarmNotice.open && anExpiry(changes, board_)) {
        if (changes.mainWindowStateChanged) {
            expiryAskedForBoard_ = true;
        }
        alarmRang();
    }
    runNeededTimers();
}

void MainWindow::alarmRang()
{
    askForAttention(this);
    if (closingAWindowThatAsksIsSafe()) {
        askForAttention(alarmDialog_);
    }
    notification_->show(board_.alarmNotice);
}

void MainWindow::alarmAnswered()
{
    stopAskingForAttention(this);
    if (alarmDialog_) {
        stopAskingForAttention(alarmDialog_);
    }
    notification_->withdraw();
    // glibc keeps what a program frees for its next allocations, and a board may not ring again for
    // hours: once the dialog, the sound and the notification have gone, that memory goes back.
    QTimer::singleShot(std::chrono::seconds(1), this, [] { malloc_trim(0); });
}

// A timer whose rule cannot change the board sleeps: the window wakes only when something can change.
void MainWindow::runNeededTimers()
{
    const NeededTicks needed = neededTicks(board_);
    countdownTimer_->setRunning(needed.countdown);
    blinkTimer_->setRunning(needed.blink);
}

void MainWindow::showWindowState()
{
    // A change the desktop made itself is already on the screen.
    const bool minimized = board_.mainWindowState == WindowState::Minimized;
    if (!platformReportsMinimized()) {
        if (minimized) {
            hiddenUnreported_ = true;
            showMinimized();
        } else if (std::exchange(hiddenUnreported_, false)) {
            hide();
            show();
            raise();
            activateWindow();
        }
        return;
    }
    if (minimized == isMinimized()) {
        return;
    }
    if (minimized) {
        showMinimized();
        return;
    }
    // An expiry brings the window back; an alarm dialog already open goes above it and takes the focus.
    // Activating the main window too would not do: on X11 that waits until the window is mapped again,
    // and so would come after the dialog's.
    QWidget* active = alarmDialog_ ? static_cast<QWidget*>(alarmDialog_) : this;
    setWindowState((windowState() & ~Qt::WindowMinimized) | (active == this ? Qt::WindowActive : Qt::WindowNoState));
    show();
    raise();
    active->raise();
    active->activateWindow();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && platformReportsMinimized()) {
        windowStateChanged(board_, isMinimized() ? WindowState::Minimized : WindowState::Normal);
        render();
    } else if (event->type() == QEvent::ActivationChange && !platformReportsMinimized() && isActiveWindow() &&
               hiddenUnreported_) {
        // Where minimizing goes unreported, a window the user has activated is evidently back.
        hiddenUnreported_ = false;
        windowStateChanged(board_, WindowState::Normal);
        render();
    }
    QWidget::changeEvent(event);
}

void MainWindow::showDescriptionEditor(std::uint32_t fields)
{
    const DescriptionEditor& editor = board_.descriptionEditor;
    if (!editor.open) {
        discard(descriptionDialog_);
        return;
    }
    const bool created = descriptionDialog_ == nullptr;
    if (created) {
        descriptionDialog_ = new DescriptionDialog(this);
        connect(descriptionDialog_, &DescriptionDialog::okClicked, this, &MainWindow::onDescriptionOkClicked);
        connect(descriptionDialog_, &DescriptionDialog::cancelClicked, this, &MainWindow::onDescriptionCancelClicked);
        // Window managers give it a close box whatever it asks for, and Alt+F4 closes it too: without
        // a handler it would hide for good, the editor still open. Either cancels.
        connect(descriptionDialog_, &DescriptionDialog::closeBoxClicked, this, &MainWindow::onDescriptionCancelClicked);
        connect(descriptionDialog_, &DescriptionDialog::textsEdited, this, &MainWindow::onDescriptionEdited);
        fields = kAllFields;
    }
    descriptionDialog_->showEditor(editor, fields);
    if (created) {
        descriptionDialog_->show();
    }
    // Opened, or opened for another row; not for the texts that the user is typing.
    if (created || (fields & DialogField::Title)) {
        descriptionDialog_->raise();
        descriptionDialog_->activateWindow();
        descriptionDialog_->focusShortText();
    }
}

void MainWindow::showAlarmNotice(std::uint32_t fields)
{
    const AlarmNotice& notice = board_.alarmNotice;
    if (!notice.open) {
        discard(alarmDialog_);
        return;
    }
    const bool created = alarmDialog_ == nullptr;
    if (created) {
        alarmDialog_ = new AlarmDialog();
        connect(alarmDialog_, &AlarmDialog::flashTimerTicked, this, &MainWindow::onAlarmFlashTimer);
        connect(alarmDialog_, &AlarmDialog::acknowledgeClicked, this, &MainWindow::onAcknowledgeClicked);
        connect(alarmDialog_, &AlarmDialog::cancelClicked, this, &MainWindow::onAlarmCancelClicked);
        // Without a handler the dialog would go while the sound repeats every second with no way
        // to stop it; its close box acknowledges the alarm.
        connect(alarmDialog_, &AlarmDialog::closeBoxClicked, this, &MainWindow::onAcknowledgeClicked);
        fields = kAllFields;
    }
    alarmDialog_->showNotice(notice, fields);
    if (created) {
        alarmDialog_->show();
        alarmDialog_->raise();
        alarmDialog_->activateWindow();
    }
}

void MainWindow::closeDialogs()
{
    delete descriptionDialog_;
    descriptionDialog_ = nullptr;
    delete alarmDialog_;
    alarmDialog_ = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program: the dialogs go with it, the sound stops at once, and
    // no tick plays it again.
    countdownTimer_->stop();
    blinkTimer_->stop();
    closeDialogs();
    notification_->withdraw();
    sound_.stop();
    event->accept();
}

}  // namespace varnock
