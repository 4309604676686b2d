#include "windows/alarm_dialog.h"

#include "board/board_changes.h"
#include "board/spoken_words.h"
#include "widgets/announcement.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "widgets/twips.h"
#include "windows/placement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace varnock {

AlarmDialog::AlarmDialog(QWidget* parent, Qt::WindowType type)
    : QWidget(parent, type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AlarmDialog"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4230, 2625));
    setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent() fills it all

    headline_ = new Label(this);
    headline_->setObjectName(QStringLiteral("Label1"));
    headline_->setGeometry(twipsRect(120, 120, 3975, 375));
    headline_->setAlignment(Qt::AlignCenter);
    headline_->setFont(designFont(9.75, true));
    headline_->setOpaque(false);  // the flashing background shows through

    details_ = new Label(this);
    details_->setObjectName(QStringLiteral("Label2"));
    details_->setGeometry(twipsRect(120, 720, 3975, 1215));
    details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details_->setWordWrap(true);
    details_->setOpaque(false);

    acknowledgeButton_ = new CommandButton(QStringLiteral("Acknowledge"), this);
    acknowledgeButton_->setObjectName(QStringLiteral("Command1"));
    acknowledgeButton_->setGeometry(twipsRect(360, 2160, 1575, 375));
    cancelButton_ = new CommandButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    cancelButton_->setGeometry(twipsRect(2280, 2160, 1575, 375));
    setTabOrder(acknowledgeButton_, cancelButton_);
    acknowledgeButton_->setFocus(Qt::OtherFocusReason);

    connect(acknowledgeButton_, &QPushButton::clicked, this, &AlarmDialog::acknowledgeClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &AlarmDialog::cancelClicked);

    for (QWidget* button : {static_cast<QWidget*>(acknowledgeButton_), static_cast<QWidget*>(cancelButton_)}) {
        button->installEventFilter(this);
    }

    announcement_ = new Announcement(this);

    flashTimer_ = new QTimer(this);
    flashTimer_->setObjectName(QStringLiteral("Timer1"));
    flashTimer_->setInterval(400);
    connect(flashTimer_, &QTimer::timeout, this, &AlarmDialog::flashTimerTicked);
    flashTimer_->start();

    placeDialog(this, 5685, 4725);
}

void AlarmDialog::showNotice(const AlarmNotice& notice, std::uint32_t fields)
{
    if (fields & DialogField::Title) {
        setWindowTitle(QString::fromStdString(notice.title));
    }
    if (fields & DialogField::Texts) {
        const QString headline = QString::fromStdString(notice.headline);
        headline_->setCaption(headline);
        headline_->setTip(headline_->captionFits() ? QString() : headline);  // the whole of a shortened one
        details_->setCaption(QString::fromStdString(notice.details));
    }
    if (fields & (DialogField::Title | DialogField::Texts)) {
        describeButtons(notice);
    }
    if (fields & DialogField::Answerable) {
        acknowledgeButton_->setReady(notice.answerable);
        cancelButton_->setReady(notice.answerable);
    }
    if (fields & DialogField::Background) {
        background_ = cellColour(notice.background);
        update();
        // The texts show the background through: their colour goes with it. White and red take the
        // same one, so the labels change only between the button face and those.
        const bool onFixedColour = notice.background != CellColour::ButtonFace;
        if (onFixedColour != textOnFixedColour_) {
            textOnFixedColour_ = onFixedColour;
            headline_->setBackColour(notice.background);
            details_->setBackColour(notice.background);
        }
    }
}

// The buttons are described by the alarm they answer. A screen reader reads the alert out as it
// takes the keyboard, but not always when the user turns to an alarm that opened under another
// program (Orca then may find the alert already active and read only the focused button), nor when
// a later expiry rewrites it in place: that is announced.
void AlarmDialog::describeButtons(const AlarmNotice& notice)
{
    const QString description = QString::fromStdString(alarmWords(notice));
    acknowledgeButton_->setAccessibleDescription(description);
    cancelButton_->setAccessibleDescription(description);
    if (isVisible()) {
        announcement_->say(description);
    }
}

// The flash is painted rather than set as a palette: a new palette each phase would reach every
// child, and the style would cache a new button face for each.
void AlarmDialog::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
}

// Each time the window maps: when it opens, and when it comes back from a minimize.
void AlarmDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit shown();
}

AlarmButton AlarmDialog::buttonOf(const QObject* object) const
{
    if (object == acknowledgeButton_) {
        return AlarmButton::Acknowledge;
    }
    return object == cancelButton_ ? AlarmButton::Cancel : AlarmButton::None;
}

// Space and clicks on the buttons go to the answer guard instead of the buttons; other keys go on
// (Tab still moves between them) and are reported, since any key starts the guard again.
bool AlarmDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const bool space = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        emit keyPressed(space ? buttonOf(watched) : AlarmButton::None);
        return space;
    }
    case QEvent::KeyRelease: return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* button = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && button->rect().contains(mouse->position().toPoint())) {
            emit buttonClicked(buttonOf(watched));
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void AlarmDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        emit turnedTo();  // coming back to it is the user's own doing
    }
}

void AlarmDialog::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    emit turnedTo();
}

void AlarmDialog::closeEvent(QCloseEvent* event)
{
    // The window goes when the board says the notice is closed.
    event->ignore();
    emit closeBoxClicked();
}

}  // namespace varnock
