#include "windows/main_window.h"

#include "widgets/announcement.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "widgets/twips.h"
#include "widgets/vscroll_bar.h"
#include "windows/accessible_interfaces.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <optional>
#include <utility>

namespace varnock {

namespace {

// In twips. Row 0 starts at 600, below the headers that end at 495, and row 9 at 3840; with a
// height of 255 it ends at 4095, inside the window's 4215.
int rowTop(int k)
{
    return 600 + 360 * k;
}
constexpr int kRowHeight = 255;
constexpr int kPageStepMinutes = 10;  // PageUp and PageDown; the arrows move one minute

Label* header(QWidget* parent, const char* caption, int left, int width)
{
    auto* label = new Label(parent);
    label->setGeometry(twipsRect(left, 0, width, 495));
    label->setCaption(QString::fromLatin1(caption));
    label->setBorder(true);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(designFont(8.25, true));
    return label;
}

// "Event 3 duration": a control's name says its row.
QString controlName(int k, const char* what)
{
    return QString::fromStdString(eventName(k) + " " + what);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    installAccessibleInterfaces();  // before any control has been presented to a screen reader
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Varnock"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4680, 4215));

    headers_ = {header(this, "Event:", 120, 1695), header(this, "Remaining Time", 1800, 975),
                header(this, "Finish Time", 2760, 975)};
    headers_[0]->setObjectName(QStringLiteral("Label1"));
    headers_[1]->setObjectName(QStringLiteral("Label2"));
    headers_[2]->setObjectName(QStringLiteral("Label6"));

    hideButton_ = new CommandButton(QStringLiteral("Hide"), this);
    hideButton_->setObjectName(QStringLiteral("Command2"));
    hideButton_->setGeometry(twipsRect(3840, 120, 735, 375));
    hideButton_->setToolTip(
        QStringLiteral("Click this button to minimize program. It will pop open when timer elapses."));
    hideButton_->setAccessibleDescription(QStringLiteral("minimizes the board until an alarm rings"));
    connect(hideButton_, &QPushButton::clicked, this, &MainWindow::hideClicked);

    hideButton_->setFocus();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), size());
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
}

// The rows are made once the window has been mapped, before its first paint: the map does not wait
// for sixty controls, and the first paint has them all. Asked for before the window shows, they are
// made then.
void MainWindow::buildRows()
{
    rowsBuilt_ = true;
    for (int k = 0; k < kRowCount; ++k) {
        buildRow(k);
    }
    // Tab runs through each row's controls in turn, row by row, then on to "Hide".
    QWidget* previous = nullptr;
    for (const RowControls& row : rows_) {
        for (QWidget* control : row.inTabOrder()) {
            if (previous) {
                setTabOrder(previous, control);
            }
            previous = control;
        }
    }
    setTabOrder(previous, hideButton_);

    announcement_ = new Announcement(this);

    if (pendingBoard_) {
        showRows(*pendingBoard_, std::exchange(pendingChanges_, {}));
        pendingBoard_.reset();
    }
    if (isVisible()) {
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
                control->show();
            }
        }
    }
}

const RowControls& MainWindow::row(int k)
{
    if (!rowsBuilt_) {
        buildRows();
    }
    return rows_.at(static_cast<std::size_t>(k));
}

void MainWindow::buildRow(int k)
{
    const int top = rowTop(k);
    const auto suffix = QStringLiteral("_%1").arg(k);
    RowControls& row = rows_[static_cast<std::size_t>(k)];
    row.index = k;

    row.description = new Label(this);
    row.description->setObjectName(QStringLiteral("Label3") + suffix);
    row.description->setGeometry(twipsRect(120, top, 1695, kRowHeight));
    row.description->setBorder(true);
    row.description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row.description->setAccessibleName(controlName(k, "description"));
    row.description->setClickable(true);
    connect(row.description, &Label::clicked, this, [this, k] { emit descriptionClicked(k); });

    row.remaining = new Label(this);
    row.remaining->setObjectName(QStringLiteral("Label4") + suffix);
    row.remaining->setGeometry(twipsRect(1800, top, 975, kRowHeight));
    row.remaining->setBorder(true);
    row.remaining->setAlignment(Qt::AlignCenter);
    row.remaining->setAccessibleName(controlName(k, "remaining time"));
    row.remaining->setClickable(true);
    connect(row.remaining, &Label::clicked, this, [this, k] { emit remainingClicked(k); });

    row.finish = new Label(this);
    row.finish->setObjectName(QStringLiteral("Label5") + suffix);
    row.finish->setGeometry(twipsRect(2760, top, 975, kRowHeight));
    row.finish->setBorder(true);
    row.finish->setAlignment(Qt::AlignCenter);
    row.finish->setAccessibleName(controlName(k, "finish time"));

    row.duration = new VScrollBar(this);
    row.duration->setObjectName(QStringLiteral("VScroll1") + suffix);
    row.duration->setGeometry(twipsRect(3720, top, 255, kRowHeight));
    row.duration->setRange(0, kNoDuration);
    row.duration->setSingleStep(1);
    row.duration->setPageStep(kPageStepMinutes);
    row.duration->setAccessibleName(controlName(k, "duration"));
    connect(row.duration, &QAbstractSlider::valueChanged, this, [this, k](int value) { emit durationMoved(k, value); });
    // A step that moves nothing is a move to where it is: the board says it is at the end.
    VScrollBar* duration = row.duration;
    connect(duration, &VScrollBar::stepAtEnd, this, [this, k, duration] { emit durationMoved(k, duration->value()); });
    connect(duration, &VScrollBar::typed, this, [this, k](const QString& text) { emit durationTyped(k, text); });

    row.button = new CommandButton(QString(), this);
    row.button->setObjectName(QStringLiteral("Command1") + suffix);
    row.button->setGeometry(twipsRect(3960, top, 255, kRowHeight));
    // The tool tip is written "Stiop" on purpose: that spelling is part of this program's text; the
    // accessible description below says what the button does in plain words.
    row.button->setToolTip(QStringLiteral("Click to Start or Stiop Timer"));
    row.button->setAccessibleDescription(QStringLiteral("starts and stops the countdown"));
    connect(row.button, &QPushButton::clicked, this, [this, k] { emit startStopClicked(k); });

    row.clear = new Label(this);
    row.clear->setObjectName(QStringLiteral("Label10") + suffix);
    row.clear->setGeometry(twipsRect(4200, top, 495, kRowHeight));
    row.clear->setCaption(QStringLiteral(" Clear"));
    row.clear->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row.clear->setToolTip(QStringLiteral("Click to clear timer (Must be stopped first by clicking on red button)"));
    row.clear->setAccessibleName(controlName(k, "clear"));
    row.clear->setClickable(true);
    connect(row.clear, &Label::clicked, this, [this, k] { emit clearClicked(k); });
}

void MainWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible && !rowsBuilt_) {
        buildRows();
    }
    if (visible && !captionsFitted_) {
        fitCaptions();
    }
}

void MainWindow::fitCaptions()
{
    captionsFitted_ = true;
    for (Label* label : headers_) {
        label->fitCaption();
    }
    rows_[0].clear->fitCaption();
    for (const RowControls& row : rows_) {
        row.clear->setFont(rows_[0].clear->font());  // the same caption in the same room: fitted once
    }
}

void MainWindow::showRows(const EventBoard& board, const BoardChanges& changes)
{
    if (!rowsBuilt_) {
        pendingBoard_ = board;
        for (int k = 0; k < kRowCount; ++k) {
            pendingChanges_.rows[static_cast<std::size_t>(k)] |= changes.rows[static_cast<std::size_t>(k)];
        }
        return;
    }
    for (int k = 0; k < kRowCount; ++k) {
        if (const std::uint32_t fields = changes.rows[static_cast<std::size_t>(k)]) {
            rows_[static_cast<std::size_t>(k)].show(board.rows[k], fields);
        }
    }
}

void MainWindow::announce(const QString& words)
{
    if (!rowsBuilt_) {
        buildRows();
    }
    announcement_->say(words);
}

void MainWindow::changeEvent(QEvent* event)
{
    // Sent for every change of state, not just minimizing, so the same value may be reported twice
    // running. isMinimized() already gives the new state here.
    if (event->type() == QEvent::WindowStateChange) {
        emit minimizedChanged(isMinimized());
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Qt sends ActivationChange on losing activation as well; the isActiveWindow() test lets
        // only the gain through.
        emit activated();
    }
    QWidget::changeEvent(event);
}

// The signal goes out before the event is accepted, so directly connected slots run while the
// window is still there. No slot can refuse the close, as accept() follows regardless.
void MainWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    event->accept();
}

// The window is painted before its controls, in the same turn of the event loop: what waits for the
// first paint to be done is connected to run at the next.
void MainWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!std::exchange(painted_, true)) {
        emit firstPainted();
    }
}

}  // namespace varnock
