/*
 * Builds the main window and keeps it in step with board_, which holds the state of the rows, the
 * window and both dialogs. Each handler runs one operation on board_ and then calls render(),
 * which compares it with shown_ and updates what differs. Two paths write to both boards directly,
 * because the screen already shows the change: window state changes in changeEvent and typing in
 * the description dialog. The constructor fills the controls once through showAll() before it
 * starts the timers, and closing the window stops the timers before the dialogs are deleted.
 */
#include "form1.h"

#include "board/board_changes.h"
#include "board/board_commands.h"
#include "board/ticks.h"
#include "command_button.h"
#include "form2.h"
#include "form3.h"
#include "label.h"
#include "look.h"
#include "twips.h"
#include "vscroll_bar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace varnock {

namespace {

// Every bit is set, so whatever field bit a show function tests is found; used where a control or
// dialog has nothing on it yet.
constexpr std::uint32_t kAllFields = ~0u;

// The result is in twips: row 0 starts at 600, row 1 at 960 and row 9 at 3840. With kRowHeight
// added the tenth row ends at 4095, inside the window's height of 4215.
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

QTimer* timer(QWidget* parent, const char* name, int intervalMs)
{
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setTimerType(Qt::PreciseTimer);  // a once-a-second display must not skip or repeat a second
    t->setInterval(intervalMs);
    return t;
}

// A dialog closes from its own signal handlers, so it is deleted once they have returned.
template <typename Dialog>
void discard(Dialog*& dialog)
{
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
        // The pointer is taken by reference and cleared at once, although the object lives until
        // control returns to the event loop. If the board opens the dialog again before that, a
        // new one is made instead of reusing the one about to be deleted.
        dialog = nullptr;
    }
}

// Rows count from 0 in the code and from 1 in the spoken names: k = 0 with "duration" gives "Event
// 1 duration".
QString eventName(int k, const char* what)
{
    return QStringLiteral("Event %1 %2").arg(k + 1).arg(QString::fromLatin1(what));
}

}  // namespace

// The clock and the sound are kept as references, so both must outlive this window.
Form1::Form1(const Clock& clock, AlarmSound& sound, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , clock_(clock)
    , sound_(sound)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Varnock"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4680, 4215));

    header(this, "Event:", 120, 1695)->setObjectName(QStringLiteral("Label1"));
    header(this, "Remaining Time", 1800, 975)->setObjectName(QStringLiteral("Label2"));
    header(this, "Finish Time", 2760, 975)->setObjectName(QStringLiteral("Label6"));

    command2_ = new CommandButton(QStringLiteral("Hide"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(twipsRect(3840, 120, 735, 375));
    command2_->setToolTip(
        QStringLiteral("Click this button to minimize program. It will pop open when timer elapses."));
    connect(command2_, &QPushButton::clicked, this, &Form1::Command2_Click);

    for (int k = 0; k < kRowCount; ++k) {
        buildRow(k);
    }
    // Tab runs down all the duration controls first, then down all the start buttons, and ends at
    // "Hide". Each loop stops one row early because it links row k to row k + 1.
    for (int k = 0; k + 1 < kRowCount; ++k) {
        setTabOrder(rows_[k].duration, rows_[k + 1].duration);
    }
    setTabOrder(rows_[kRowCount - 1].duration, rows_[0].button);
    for (int k = 0; k + 1 < kRowCount; ++k) {
        setTabOrder(rows_[k].button, rows_[k + 1].button);
    }
    setTabOrder(rows_[kRowCount - 1].button, command2_);
    command2_->setFocus();

    // The first fill cannot go through render(): board_ and shown_ start out alike, so the
    // comparison would find nothing to draw.
    showAll();

    timer1_ = timer(this, "Timer1", 1000);
    connect(timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);
    timer2_ = timer(this, "Timer2", 500);
    connect(timer2_, &QTimer::timeout, this, &Form1::Timer2_Timer);
    timer1_->start();
    timer2_->start();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), size());
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
}

// The alarm dialog is created without a parent, so Qt does not delete it along with this window.
// The description dialog is a child and needs nothing here. After closeDialogs() the pointer is
// null and the delete does nothing.
Form1::~Form1()
{
    delete form3_;
}

void Form1::buildRow(int k)
{
    const int top = rowTop(k);
    const auto suffix = QStringLiteral("_%1").arg(k);
    RowControls& row = rows_[static_cast<std::size_t>(k)];

    row.description = new Label(this);
    row.description->setObjectName(QStringLiteral("Label3") + suffix);
    row.description->setGeometry(twipsRect(120, top, 1695, kRowHeight));
    row.description->setBorder(true);
    row.description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row.description->setAccessibleName(eventName(k, "description"));
    // k is captured by value because the handler runs long after buildRow has returned; the same
    // holds for the other connections of the row.
    connect(row.description, &Label::clicked, this, [this, k] { Label3_Click(k); });

    row.remaining = new Label(this);
    row.remaining->setObjectName(QStringLiteral("Label4") + suffix);
    row.remaining->setGeometry(twipsRect(1800, top, 975, kRowHeight));
    row.remaining->setBorder(true);
    row.remaining->setAlignment(Qt::AlignCenter);
    row.remaining->setAccessibleName(eventName(k, "remaining time"));
    connect(row.remaining, &Label::clicked, this, [this, k] { Label4_Click(k); });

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
    connect(row.duration, &QAbstractSlider::valueChanged, this, [this, k](int value) { VScroll1_Change(k, value); });

    row.button = new CommandButton(QString(), this);
    row.button->setObjectName(QStringLiteral("Command1") + suffix);
    row.button->setGeometry(twipsRect(3960, top, 255, kRowHeight));
    row.button->setToolTip(QStringLiteral("Click to Start or Stiop Timer"));
    row.button->setAccessibleName(eventName(k, "start or stop"));
    connect(row.button, &QPushButton::clicked, this, [this, k] { Command1_Click(k); });

    row.clear = new Label(this);
    row.clear->setObjectName(QStringLiteral("Label10") + suffix);
    row.clear->setGeometry(twipsRect(4200, top, 495, kRowHeight));
    row.clear->setCaption(QStringLiteral(" Clear"));
    row.clear->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row.clear->setToolTip(QStringLiteral("Click to clear timer (Must be stopped first by clicking on red button)"));
    row.clear->setAccessibleName(eventName(k, "clear"));
    row.clear->fitCaption();
    connect(row.clear, &Label::clicked, this, [this, k] { Label10_Click(k); });
}

void Form1::Label3_Click(int k)
{
    openDescription(board_, k);
    render();
}

void Form1::Label4_Click(int k)
{
    toggleSetting(board_, k, clock_);
    render();
}

// QAbstractSlider emits valueChanged for values set by code as well as by the user, unless its
// signals are blocked.
void Form1::VScroll1_Change(int k, int value)
{
    setDurationValue(board_, k, value, clock_);
    render();
}

void Form1::Command1_Click(int k)
{
    startStop(board_, k, clock_);
    render();
}

void Form1::Label10_Click(int k)
{
    clearRow(board_, k, clock_);
    render();
}

void Form1::Command2_Click()
{
    hideMain(board_);
    render();
}

void Form1::Timer1_Timer()
{
    countdownTick(board_, clock_, sound_);
    render();
}

void Form1::Timer2_Timer()
{
    blinkTick(board_);
    render();
}

void Form1::showAll()
{
    for (int k = 0; k < kRowCount; ++k) {
        rows_[static_cast<std::size_t>(k)].show(board_.rows[k], kAllFields);
    }
    shown_ = board_;
}

void Form1::render()
{
    // A field is redrawn only if it differs from shown_, so a tick that leaves the board as it was
    // ends at the return below. Each row has its own mask of changed fields, and zero skips that
    // row.
    const BoardChanges changes = changesBetween(shown_, board_);
    if (!changes.any()) {
        return;
    }
    for (int k = 0; k < kRowCount; ++k) {
        if (const std::uint32_t fields = changes.rows[static_cast<std::size_t>(k)]) {
            rows_[static_cast<std::size_t>(k)].show(board_.rows[k], fields);
        }
    }
    // This comes before the windows are touched, because showing or minimizing one can bring
    // events back into this object. A nested render() then compares against the new state and does
    // not repeat the work already under way.
    shown_ = board_;
    if (changes.mainWindowState) {
        showWindowState();
    }
    if (changes.descriptionEditor) {
        showDescriptionEditor(changes.descriptionEditor);
    }
    if (changes.alarmNotice) {
        showAlarmNotice(changes.alarmNotice);
    }
}

void Form1::showWindowState()
{
    if (board_.mainWindowState == WindowState::Minimized) {
        showMinimized();
        return;
    }
    // Only the minimized bit is cleared, so other state bits survive; show() by itself would leave
    // a minimized window minimized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void Form1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // The window's state is the board's: the user may also restore it from the task bar.
        const WindowState state = isMinimized() ? WindowState::Minimized : WindowState::Normal;
        // Writing the state to both boards leaves no difference for the next render(), which would
        // otherwise answer the user's own minimizing or restoring with another call to
        // showWindowState().
        board_.mainWindowState = state;
        shown_.mainWindowState = state;
    }
    QWidget::changeEvent(event);
}

void Form1::showDescriptionEditor(std::uint32_t fields)
{
    const DescriptionEditor& editor = board_.descriptionEditor;
    if (!editor.open) {
        discard(form2_);
        return;
    }
    const bool created = form2_ == nullptr;
    if (created) {
        form2_ = new Form2(this);
        connect(form2_, &Form2::okClicked, this, [this] {
            applyDescription(board_);
            render();
        });
        connect(form2_, &Form2::cancelClicked, this, [this] {
            closeDescription(board_);
            render();
        });
        connect(form2_, &Form2::textsEdited, this, [this](const QString& shortText, const QString& expandedText) {
            // What the user types is the editor's state; the boxes already show it.
            board_.descriptionEditor.shortText = shortText.toStdString();
            board_.descriptionEditor.expandedText = expandedText.toStdString();
            // With both copies equal, a keystroke does not make the next render() refill the
            // boxes, raise the dialog and move the focus to the short text.
            shown_.descriptionEditor = board_.descriptionEditor;
        });
        // A new dialog is empty, so the mask of changed fields passed in is not enough to fill it.
        fields = kAllFields;
    }
    form2_->showEditor(editor, fields);
    if (created) {
        form2_->show();
    }
    form2_->raise();
    form2_->activateWindow();
    form2_->focusShortText();
}

void Form1::showAlarmNotice(std::uint32_t fields)
{
    const AlarmNotice& notice = board_.alarmNotice;
    if (!notice.open) {
        discard(form3_);
        return;
    }
    const bool created = form3_ == nullptr;
    if (created) {
        // No parent is given, so this window does not go down with the main window when that is
        // minimized; the price is that it must be deleted by hand.
        form3_ = new Form3();
        connect(form3_, &Form3::flashTimer, this, [this] {
            flashTick(board_);
            render();
        });
        connect(form3_, &Form3::acknowledgeClicked, this, [this] {
            acknowledgeAlarm(board_);
            render();
        });
        connect(form3_, &Form3::cancelClicked, this, [this] {
            cancelAlarm(board_, clock_);
            render();
        });
        // Without a handler the dialog would go while the sound repeats every second with no way
        // to stop it; its close box acknowledges the alarm.
        connect(form3_, &Form3::closeBoxClicked, this, [this] {
            acknowledgeAlarm(board_);
            render();
        });
        fields = kAllFields;
    }
    form3_->showNotice(notice, fields);
    // Only a new dialog is shown and raised. The changes made by flashTick also pass through here,
    // and raising on each of them would keep pulling the user back to the alarm.
    if (created) {
        form3_->show();
        form3_->raise();
        form3_->activateWindow();
    }
}

// The dialogs are deleted directly here, unlike in discard(), since the call comes from the main
// window's close event and not from a dialog's own signal. Clearing the pointers keeps the
// destructor from deleting the alarm dialog twice.
void Form1::closeDialogs()
{
    delete form2_;
    form2_ = nullptr;
    delete form3_;
    form3_ = nullptr;
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program: the dialogs go with it, and no tick plays a sound again.
    timer1_->stop();
    timer2_->stop();
    closeDialogs();
    event->accept();
}

}  // namespace varnock
